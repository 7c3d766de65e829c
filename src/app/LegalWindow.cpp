/*
 * Shows one local HTML page in a single window that deletes itself when closed. The constructor
 * styles the view and then loads the page through Opening(). Clicks come back through
 * HTMLView_CancelLoad(), which uses LoadsInView() to choose between the view and the system's
 * opener.
 */
#include "app/LegalWindow.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/FileExtensions.h"
#include "controls/actions/ActionRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the closed window is deleted, so the next instance() builds a new
// one.
QPointer<LegalWindow> gWindow;
const QString kNotices = QStringLiteral("LegalNotices.html");

} // namespace

LegalWindow *LegalWindow::instance()
{
    if (!gWindow)
        gWindow = new LegalWindow;
    return gWindow;
}

bool LegalWindow::isOpen()
{
    return !gWindow.isNull();
}

LegalWindow::LegalWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Legal Notices"));
    setAccessibleName(QStringLiteral("Legal Notices"));
    resize(600, 400);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    mView = new QTextBrowser(this);
    mView->setObjectName(QStringLiteral("HTMLView"));
    mView->setAccessibleName(QStringLiteral("Legal notices text"));
    // The browser follows no link itself; anchorClicked below leaves the choice to this class.
    mView->setOpenLinks(false);
    mView->setFrameShape(QFrame::NoFrame);
    // White in both appearances: the page is printed matter. Its links take
    // the light appearance's link colour, which stands out from white; the
    // page's parser would colour them with the current palette's.
    const QColor link = ColorExtensions::UIColor(23, false);
    QPalette palette = mView->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Link, link);
    mView->setPalette(palette);
    // Has to be set before Opening() loads the page, since a default style sheet counts only for
    // HTML parsed after it.
    mView->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1 }").arg(ColorExtensions::MakeWebColor(link)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    connect(mView, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        // A relative link is made absolute against the page now shown before it is judged.
        HTMLView_CancelLoad(mView->source().resolved(link));
    });
    // No bar of its own: Ctrl+W still closes it.
    if (QAction *close = ActionRegistry::Action(QStringLiteral("FileClose")))
        addAction(close);
    Opening();
}

void LegalWindow::Opening()
{
    const QString resources = FileExtensions::GetResourcesFolder();
    if (resources.isEmpty())
        return;
    // canonicalFilePath() is empty for a missing file; the window then stays blank.
    const QString file = QFileInfo(QDir(resources).filePath(kNotices)).canonicalFilePath();
    if (file.isEmpty())
        return;
    mView->setSource(QUrl::fromLocalFile(file));
}

bool LegalWindow::LoadsInView(const QUrl &address)
{
    QString text = address.toString();
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QString leaf = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    return leaf.compare(kNotices, Qt::CaseInsensitive) == 0;
}

bool LegalWindow::HTMLView_CancelLoad(const QUrl &address)
{
    if (LoadsInView(address)) {
        // Only a page on disk can be shown here; the browser shows no other.
        if (address.isLocalFile())
            mView->setSource(address);
        return false;
    }
    SystemHooks::OpenUrl(address);
    return true;
}

void LegalWindow::ShowInFront()
{
    show();
    raise();
    activateWindow();
}

bool LegalWindow::HandlesCommand(const QString &name) const
{
    return name == QLatin1String("FileClose");
}

bool LegalWindow::RunCommand(const QString &name, int)
{
    if (name != QLatin1String("FileClose"))
        return false;
    // Closing also deletes the window, by WA_DeleteOnClose, once control is back in the event
    // loop.
    close();
    return true;
}
