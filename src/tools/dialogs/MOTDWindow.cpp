/*
 * Builds a window around a web view, a fallback label and two buttons. The constructor only
 * registers HTMLView_Opening; the address is checked and loaded when the view reports that it
 * opens. If no view could be made, or the address fails IsShowable, the label takes the page's
 * place. Don't Show Again stores the address through MOTDHiddenURLs before closing, and closing
 * deletes the window.
 */
#include "tools/dialogs/MOTDWindow.h"

#include "common/DebugExtensions.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/HTMLView.h"
#include "controls/buttons/SuperPushButton.h"
#include "tools/dialogs/DialogParts.h"
#include "tools/dialogs/MOTDHiddenURLs.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

MOTDWindow::MOTDWindow(const QString &url, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , mURL(url)
    , mTitle(title)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Message of the Day"));
    setMinimumSize(400, 400);
    resize(800, 600);

    // Before "::" the lookup passes over functions, so HTMLView here is the class and not this
    // window's method of that name. The result may be null, so the constructor tests it before
    // each use.
    mHTMLView = HTMLView::Make(HTMLView::Kind::MessageOfTheDay, this);
    if (mHTMLView)
        mHTMLView->widget()->setAccessibleName(QStringLiteral("Message of the day"));
    mMessageLabel = new QLabel(QStringLiteral("The message could not be shown."), this);
    mMessageLabel->setAlignment(Qt::AlignCenter);
    mMessageLabel->setVisible(!mHTMLView);
    mCloseButton = new SuperPushButton(QStringLiteral("Close"), this);
    mDontShowButton = new SuperPushButton(QStringLiteral("Don't Show Again"), this);
    QHBoxLayout *buttons = DialogParts::ButtonRow({ mDontShowButton, mCloseButton }, 160);
    mCloseButton->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(19);
    if (mHTMLView)
        layout->addWidget(mHTMLView->widget(), 1);
    layout->addWidget(mMessageLabel, 1);
    layout->addLayout(buttons);
    if (mHTMLView)
        setTabOrder(mHTMLView->widget(), mCloseButton);
    setTabOrder(mCloseButton, mDontShowButton);

    // Close is both the default and the cancel button; Ctrl+W closes as in every window.
    auto *escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    if (QAction *close = ActionRegistry::Action(QStringLiteral("FileClose")))
        addAction(close);
    connect(mCloseButton, &QPushButton::clicked, this, &QWidget::close);
    connect(mDontShowButton, &QPushButton::clicked, this, [this] {
        DontShowAgain();
        close();
    });
    if (mHTMLView)
        mHTMLView->OnOpening([this] { HTMLView_Opening(); });

    setWindowTitle(mTitle);
    // Centred on the screen of the frontmost window.
    const QWidget *front = QApplication::activeWindow();
    // Subtracting the window's own centre turns the screen's centre into a top left corner: screen
    // centre (959, 519) and an 800 by 600 window, whose centre is (399, 299), give (560, 220).
    if (QScreen *screen = front ? front->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget *MOTDWindow::HTMLView() const
{
    return mHTMLView ? mHTMLView->widget() : nullptr;
}

bool MOTDWindow::IsShowable(const QString &url)
{
    return IsShowable(QUrl(url));
}

bool MOTDWindow::IsShowable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // An address without a scheme fails here, as do file and javascript addresses.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void MOTDWindow::HTMLView_Opening()
{
    // The address comes from a reply over the network: never a local file or a script.
    if (!IsShowable(mURL)) {
        DebugExtensions::Log(QStringLiteral("MOTDWindow: not shown, not a web address: ") + mURL);
        // No null check is needed, since this runs as the callback registered on an existing view.
        mHTMLView->widget()->hide();
        mMessageLabel->show();
        return;
    }
    mHTMLView->LoadURL(QUrl(mURL));
}

void MOTDWindow::DontShowAgain()
{
    MOTDHiddenURLs::Hide(mURL);
}
