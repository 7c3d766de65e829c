/*
 * Shows an HTML message in a fixed-size dialog with an icon and an OK button. setHTML wraps the
 * message in the page built by Page and gives the viewer's palette the same background. Clicked
 * links come back through anchorClicked to Viewer_CancelLoad, which decides what is handed to the
 * system.
 */
#include "tools/update/UpdateWindow.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

UpdateWindow::UpdateWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // Closing deletes the window, OK included, so a creator can drop its pointer after show() and
    // must not use it after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Software Update"));
    setFixedSize(600, 280);
    auto *icon = new QLabel(this);
    icon->setFixedSize(64, 64);
    icon->setAccessibleName(QStringLiteral("Ostrand Vavazi"));
    Pictures::SetPixmap(icon, QStringLiteral("App_Icon_64"));
    mViewer = new QTextBrowser(this);
    mViewer->setAccessibleName(QStringLiteral("Update message"));
    // With link opening off, the browser only emits anchorClicked and stays on its page; the
    // handler connected below relies on that.
    mViewer->setOpenLinks(false);
    mViewer->setFrameShape(QFrame::NoFrame);
    mViewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mViewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wheel events reach a scroll area through its viewport, so the filter sits there and not on
    // the viewer itself.
    mViewer->viewport()->installEventFilter(this);
    connect(mViewer, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { Viewer_CancelLoad(url); });
    mOKButton = new SuperPushButton(QStringLiteral("OK"), this);
    mOKButton->setDefault(true);
    mOKButton->setFixedWidth(80);
    connect(mOKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setHorizontalSpacing(12);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(mViewer, 0, 1);
    layout->addWidget(mOKButton, 1, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
}

QString UpdateWindow::Page(const QString &message)
{
    const QString text = ColorExtensions::MakeWebColor(ColorExtensions::UIColor(22));
    const QString link = ColorExtensions::MakeWebColor(ColorExtensions::UIColor(23));
    const QString back = ColorExtensions::MakeWebColor(ColorExtensions::UIColor(17));
    // The message goes in as markup, unescaped, so the caller must escape plain values first, as
    // VersionChecker's Part does.
    return QStringLiteral("<html><head><style>body{font-size:10pt; color:") + text + QStringLiteral("}</style>")
           + QStringLiteral("<style>a{color:") + link + QStringLiteral("}</style>")
           + QStringLiteral("</head><body bgcolor=") + back + QLatin1Char('>') + message
           + QStringLiteral("</body></html>");
}

void UpdateWindow::setHTML(const QString &message)
{
    QPalette palette = mViewer->palette();
    // Must be the same colour number as the page's bgcolor in Page, or the panel shows two
    // backgrounds.
    palette.setColor(QPalette::Base, ColorExtensions::UIColor(17));
    mViewer->setPalette(palette);
    mMessage = message;
    mViewer->setHtml(Page(message));
}

bool UpdateWindow::Viewer_CancelLoad(const QUrl &url)
{
    const QString text = url.toString();
    if (text.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0
        || text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return false;
    // Other schemes open nothing yet still return true: mailto: is opened and cancelled, file: is
    // only cancelled.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        SystemHooks::OpenUrl(url);
    return true;
}

bool UpdateWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The message is one fixed panel: the wheel does not scroll it.
    if (event->type() == QEvent::Wheel)
        return true;
    return QDialog::eventFilter(watched, event);
}
