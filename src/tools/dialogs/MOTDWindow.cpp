#include "tools/dialogs/MOTDWindow.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/web/SuperHTMLViewer.h"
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
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The page of the message: it loads its own address and what it embeds; a
// navigation away from it, or a new window, goes to the browser.
class MOTDPage : public QWebEnginePage
{
public:
    MOTDPage(QWebEngineProfile *profile, QObject *parent, bool forwardOnly = false)
        : QWebEnginePage(profile, parent)
        , mForwardOnly(forwardOnly)
    {
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!IsWebAddress(url))
            return false;
        const bool own = !mForwardOnly
            && (!isMainFrame || type == NavigationTypeTyped || type == NavigationTypeRedirect
                || type == NavigationTypeReload);
        if (own)
            return true;
        SystemHooks::OpenUrl(url);
        // A page made only for a new window has done its work.
        if (mForwardOnly)
            deleteLater();
        return false;
    }

    QWebEnginePage *createWindow(WebWindowType) override { return new MOTDPage(profile(), parent(), true); }

private:
    bool mForwardOnly;
};

} // namespace

MOTDWindow::MOTDWindow(const QString &url, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , mURL(url)
    , mTitle(title)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Message of the Day"));
    setMinimumSize(400, 400);
    resize(800, 600);

    mHTMLView = new SuperHTMLViewer(this);
    // The page is set before the view makes one of its own.
    mHTMLView->setPage(new MOTDPage(QWebEngineProfile::defaultProfile(), mHTMLView));
    mHTMLView->setAccessibleName(QStringLiteral("Message of the day"));
    mMessageLabel = new QLabel(QStringLiteral("The message could not be shown."), this);
    mMessageLabel->setAlignment(Qt::AlignCenter);
    mMessageLabel->hide();
    mCloseButton = new QPushButton(QStringLiteral("Close"), this);
    mDontShowButton = new QPushButton(QStringLiteral("Don't Show Again"), this);
    QHBoxLayout *buttons = DialogParts::ButtonRow({ mDontShowButton, mCloseButton }, 160);
    mCloseButton->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(19);
    layout->addWidget(mHTMLView, 1);
    layout->addWidget(mMessageLabel, 1);
    layout->addLayout(buttons);
    setTabOrder(mHTMLView, mCloseButton);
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
    connect(mHTMLView, &SuperHTMLViewer::Opening, this, &MOTDWindow::HTMLView_Opening);

    setWindowTitle(mTitle);
    // Centred on the screen of the frontmost window.
    const QWidget *front = QApplication::activeWindow();
    if (QScreen *screen = front ? front->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool MOTDWindow::IsShowable(const QString &url)
{
    return IsWebAddress(QUrl(url));
}

void MOTDWindow::HTMLView_Opening()
{
    // The address comes from a reply over the network: never a local file or a script.
    if (!IsShowable(mURL)) {
        DebugExtensions::Log(QStringLiteral("MOTDWindow: not shown, not a web address: ") + mURL);
        mHTMLView->hide();
        mMessageLabel->show();
        return;
    }
    mHTMLView->load(QUrl(mURL));
}

void MOTDWindow::DontShowAgain()
{
    MOTDHiddenURLs::Hide(mURL);
}
