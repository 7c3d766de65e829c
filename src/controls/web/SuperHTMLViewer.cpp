#include "controls/web/SuperHTMLViewer.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/colors/Appearance.h"
#include "controls/web/HTMLViewerTexts.h"
#include "controls/web/HiddenPageAccessible.h"
#include "controls/web/PageStoppedNotice.h"
#include "controls/web/WebFocusEvents.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <utility>

namespace {

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl Document(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

// Scheme, host and port of a web address; any other address (file:, qrc:,
// data:) has no origin beyond its document.
bool SameOrigin(const QUrl &a, const QUrl &b)
{
    if (!IsWebAddress(a) || !IsWebAddress(b))
        return Document(a) == Document(b);
    const auto port = [](const QUrl &url) {
        return url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80);
    };
    return a.scheme().toLower() == b.scheme().toLower() && a.host().toLower() == b.host().toLower()
        && port(a) == port(b);
}

QString Origin(const QUrl &url)
{
    return IsWebAddress(url)
        ? url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
              .toString()
        : url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// What a new window would show goes to the system's browser when it is a web
// address; the window itself never opens, and this page goes.
class NewWindowPage : public QWebEnginePage
{
public:
    NewWindowPage(QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
    { }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        auto *opener = qobject_cast<QWebEnginePage *>(parent());
        auto *viewer = opener ? qobject_cast<SuperHTMLViewer *>(QWebEngineView::forPage(opener)) : nullptr;
        if (isMainFrame && IsWebAddress(url)) {
            if (viewer)
                viewer->OpenOutside(url);
        } else
            DebugExtensions::Log(QStringLiteral("A new window for %1 did not open")
                                     .arg(url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment)));
        deleteLater();
        return false;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
};

} // namespace

SuperHTMLPage::SuperHTMLPage(OwnPages own, QObject *parent)
    : QWebEnginePage(parent)
    , mOwnPages(own)
{
    FollowLoads();
}

SuperHTMLPage::SuperHTMLPage(OwnPages own, QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
    , mOwnPages(own)
{
    FollowLoads();
}

void SuperHTMLPage::FollowLoads()
{
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            DebugExtensions::Log(QStringLiteral("The page %1 could not be loaded: %2 (%3)")
                                     .arg(info.url().toDisplayString(), info.errorString(),
                                          QString::number(info.errorCode())));
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        mArriving = false;
        // Told after the load's end, as a failed load is: the owner's
        // DocumentComplete for it comes first. A redirect that the program's
        // document refused once it had come (its script, a refresh) leaves it shown.
        const QUrl to = std::exchange(mSentAwayTo, QUrl());
        if (to.isEmpty() || Document(url()) == Document(mOwn))
            return;
        if (auto *viewer = qobject_cast<SuperHTMLViewer *>(QWebEngineView::forPage(this)))
            viewer->PageSentAway(to);
    });
}

bool SuperHTMLPage::IsOwn(const QUrl &url, bool isMainFrame) const
{
    switch (mOwnPages) {
    case OwnPages::Given:
        return isMainFrame
            && (url.scheme() == QLatin1String("data") || (!mGivenBase.isEmpty() && url == mGivenBase));
    case OwnPages::Document:
        return isMainFrame && !mOwn.isEmpty() && Document(url) == Document(mOwn);
    case OwnPages::Origin:
        return !mOwn.isEmpty() && SameOrigin(url, mOwn);
    }
    return false;
}

bool SuperHTMLPage::TakeNavigation(const QUrl &, NavigationType, bool)
{
    return false;
}

bool SuperHTMLPage::Accepts(const QUrl &url, NavigationType type, bool isMainFrame)
{
    switch (type) {
    case NavigationTypeTyped:
        // Only the program loads by address: that address is the page's own.
        if (!isMainFrame)
            return false;
        if (mOwnPages == OwnPages::Given)
            return IsOwn(url, true);
        mOwn = url;
        mArriving = true;
        mSentAwayTo.clear();
        return true;
    case NavigationTypeReload:
        if (!IsOwn(url, isMainFrame))
            return false;
        if (isMainFrame) {
            mArriving = true;
            mSentAwayTo.clear();
        }
        return true;
    case NavigationTypeRedirect:
        // The program's load sent on within the origin: its document comes.
        if (isMainFrame && mArriving && mOwnPages == OwnPages::Document && SameOrigin(url, mOwn)) {
            mOwn = url;
            emit Redirected(url);
            return true;
        }
        if (!IsOwn(url, isMainFrame) || mOwnPages == OwnPages::Given)
            return false;
        if (isMainFrame && mArriving) {
            mOwn = url;
            emit Redirected(url);
        }
        return true;
    case NavigationTypeFormSubmitted:
        return mOwnPages == OwnPages::Origin && IsOwn(url, isMainFrame);
    case NavigationTypeLinkClicked:
        // A given page's links lead out, whatever they name.
        return mOwnPages != OwnPages::Given && IsOwn(url, isMainFrame);
    default:
        return IsOwn(url, isMainFrame);
    }
}

bool SuperHTMLPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (TakeNavigation(url, type, isMainFrame))
        return false;
    auto *viewer = qobject_cast<SuperHTMLViewer *>(QWebEngineView::forPage(this));
    if (Accepts(url, type, isMainFrame)) {
        if (isMainFrame) {
            mRefused.clear();
            // What the user asked of the page before does not carry to the next one.
            if (viewer)
                viewer->mUserAsked = false;
        }
        return true;
    }
    if (isMainFrame)
        mRefused = url;
    DebugExtensions::Log(QStringLiteral("%1 did not go to %2: not its own page")
                             .arg(viewer ? viewer->shownPageName() : QStringLiteral("The page"),
                                  url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment)));
    if (type == NavigationTypeLinkClicked && IsWebAddress(url) && viewer)
        viewer->OpenOutside(url);
    // The program's document never came: the view says where it was sent.
    if (isMainFrame && type == NavigationTypeRedirect && mArriving)
        mSentAwayTo = url;
    return false;
}

QWebEnginePage *SuperHTMLPage::createWindow(WebWindowType)
{
    return new NewWindowPage(profile(), this);
}

void SuperHTMLPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                             int line, const QString &source)
{
    if (level == ErrorMessageLevel)
        DebugExtensions::Log(QStringLiteral("Script error in the page %1:%2: %3")
                                 .arg(source.left(200), QString::number(line), message));
}

namespace {

// The engine draws each page into a widget of Qt Quick, which, without Qt's
// shared contexts, rebuilds its scene when it comes into a window and loses
// which item of the page has the focus: the keys that enter the page would
// reach no control. The plug-in comes after the application, so Qt's note
// that the attribute should have come before it is no news.
void KeepPageFocusAcrossWindows()
{
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        return;
    static QtMessageHandler previous = nullptr;
    previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
              if (!text.contains(QLatin1String("AA_ShareOpenGLContexts")) && previous)
                  previous(type, context, text);
          });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(previous);
}

} // namespace

SuperHTMLViewer::SuperHTMLViewer(QWidget *parent)
    : QWebEngineView(parent)
{
    KeepPageFocusAcrossWindows();
    WebFocusEvents::Install();
    // After the engine's, which the view's making installed.
    HiddenPageAccessible::Install();
    setPage(new SuperHTMLPage(OwnPages::Origin, this));
    setAccessibleName(QStringLiteral("Web page"));
    // Set before the first page loads, whoever opens it.
    QWebEngineProfile::defaultProfile()->setHttpUserAgent(HTMLViewerTexts::UserAgent());
    connect(this, &QWebEngineView::loadFinished, this, &SuperHTMLViewer::View_LoadFinished);
    connect(this, &QWebEngineView::renderProcessTerminated, this,
            &SuperHTMLViewer::View_RenderProcessTerminated);
    // Any load, Load Again's or an owner's, brings a page back in a new process.
    connect(this, &QWebEngineView::loadStarted, this, &SuperHTMLViewer::HideStoppedNotice);
}

SuperHTMLViewer::~SuperHTMLViewer()
{
    // The page's process ends with the view: no notice for a view that goes.
    disconnect(this, &QWebEngineView::renderProcessTerminated, this, nullptr);
    disconnect(this, &QWebEngineView::loadStarted, this, nullptr);
    StopKeepingKeys();
    delete mStoppedNotice.data();
}

void SuperHTMLViewer::setPageName(const QString &name)
{
    mPageName = name;
    if (mStoppedNotice && mStopped)
        mStoppedNotice->SetPage(name);
}

QString SuperHTMLViewer::shownPageName() const
{
    return mPageName.isEmpty() ? QStringLiteral("The page") : mPageName;
}

bool SuperHTMLViewer::OpenOutside(const QUrl &url)
{
    // A script may move or open windows as often as it likes; the browser
    // comes up only as often as the user asked.
    if (!std::exchange(mUserAsked, false)) {
        DebugExtensions::Log(
            QStringLiteral("%1 did not open %2 in the browser: no click or key of the user's asked for it")
                .arg(shownPageName(), url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment)));
        return false;
    }
    SystemHooks::OpenUrl(url);
    return true;
}

void SuperHTMLViewer::PageSentAway(const QUrl &to)
{
    const QString reason = QStringLiteral("its address sent it on to another site, %1").arg(Origin(to));
    ShowFailure(shownPageName() + QStringLiteral(" cannot be shown: %1.").arg(reason));
    emit SentAway(reason);
}

PageStoppedNotice *SuperHTMLViewer::stoppedNotice() const
{
    return mStoppedNotice;
}

bool SuperHTMLViewer::pageStopped() const
{
    return mStopped;
}

void SuperHTMLViewer::View_RenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int)
{
    if (status == QWebEnginePage::NormalTerminationStatus || mStopped)
        return;
    // A failed load's notice may be up already: it now says the page stopped.
    const bool shown = std::exchange(mFailed, false);
    mStopped = true;
    if (!shown)
        ShowStoppedNotice();
    mStoppedNotice->SetPage(mPageName);
    emit PageStopped();
}

bool SuperHTMLViewer::pageFailed() const
{
    return mFailed;
}

void SuperHTMLViewer::ShowFailure(const QString &text)
{
    // The load that a process's end cut short fails too: the end is the news.
    if (mStopped)
        return;
    if (!std::exchange(mFailed, true))
        ShowStoppedNotice();
    mStoppedNotice->SetText(text);
}

// The notice stands beside the view, over it, in the view's parent: the
// engine's accessible view lists only the page, so readers reach a child of
// the view by focus alone, never the text.
void SuperHTMLViewer::ShowStoppedNotice()
{
    // The engine's widget for a page mostly goes with its process; the focus it
    // held is then nobody's in an active window.
    QWidget *engine = focusProxy();
    const bool focused
        = engine ? engine->hasFocus() : hasFocus() || (isActiveWindow() && !QApplication::focusWidget());
    if (!mStoppedNotice) {
        mStoppedNotice = new PageStoppedNotice(parentWidget() ? parentWidget() : this);
        connect(mStoppedNotice, &PageStoppedNotice::LoadAgain, this, &SuperHTMLViewer::LoadAgain);
    }
    QPushButton *button = mStoppedNotice->loadAgainButton();
    // Tab goes from the view's place to Load Again and on to what follows the
    // view; an engine's widget left under the notice takes no keys meanwhile.
    mPageWidget = engine;
    if (engine) {
        mPageWidgetPolicy = engine->focusPolicy();
        engine->setFocusPolicy(Qt::NoFocus);
    }
    // setTabOrder follows proxies and passes over widgets that take no focus:
    // for the move the view is a plain stop.
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusProxy(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    setTabOrder(this, button);
    setFocusPolicy(policy);
    setFocusProxy(button);
    PlaceStoppedNotice();
    if (focused)
        button->setFocus(Qt::OtherFocusReason);
}

void SuperHTMLViewer::PlaceStoppedNotice()
{
    if (!mStoppedNotice)
        return;
    const bool beside = mStoppedNotice->parentWidget() != this;
    mStoppedNotice->setGeometry(beside ? geometry() : rect());
    const bool shown = mStopped || mFailed;
    mStoppedNotice->setVisible(shown && (!beside || !isHidden()));
    if (shown)
        mStoppedNotice->raise();
}

void SuperHTMLViewer::HideStoppedNotice()
{
    if (!mStopped && !mFailed)
        return;
    const bool stopped = std::exchange(mStopped, false);
    mFailed = false;
    const bool focused = mStoppedNotice->loadAgainButton()->hasFocus();
    // The engine may have made a new widget for the page meanwhile, its proxy then.
    if (focusProxy() == mStoppedNotice->loadAgainButton())
        setFocusProxy(mPageWidget);
    if (mPageWidget)
        mPageWidget->setFocusPolicy(mPageWidgetPolicy);
    PlaceStoppedNotice();
    if (focused)
        setFocus(Qt::OtherFocusReason);
    else if (stopped)
        KeepKeysWhereTheyAre();
}

// The engine gives the page that comes back after its process ended the
// keyboard, wherever the user had it (the row chosen in a list beside it, whose
// choice brought the page): until the page has loaded, a move into the view
// that no key or press of the user's made goes back.
void SuperHTMLViewer::KeepKeysWhereTheyAre()
{
    QWidget *keys = QApplication::focusWidget();
    if (!keys || keys == this || isAncestorOf(keys))
        return;
    if (!mKeysElsewhere)
        qApp->installEventFilter(this);
    mKeysElsewhere = keys;
}

void SuperHTMLViewer::StopKeepingKeys()
{
    if (!mKeysElsewhere)
        return;
    mKeysElsewhere = nullptr;
    qApp->removeEventFilter(this);
}

namespace {

// The filter also sees the web engine's own objects, whose classes carry no
// type information for the sanitizer's check: only their parent is read.
__attribute__((no_sanitize("vptr"))) bool IsChildOf(const QObject *object, const QObject *parent)
{
    return object->parent() == parent;
}

} // namespace

bool SuperHTMLViewer::eventFilter(QObject *watched, QEvent *event)
{
    // The user's own click or key in the page (the engine's widget for it).
    if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress)
        && IsChildOf(watched, this)) {
        if (event->type() == QEvent::MouseButtonRelease) {
            mUserAsked = true;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
                mUserAsked = true;
        }
    }
    if (event->type() != QEvent::FocusIn || !mKeysElsewhere)
        return QWebEngineView::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QWebEngineView::eventFilter(watched, event);
    switch (static_cast<QFocusEvent *>(event)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        // The user went into the page.
        StopKeepingKeys();
        break;
    default: {
        // After the engine's move has ended.
        QPointer<QWidget> keys = mKeysElsewhere;
        StopKeepingKeys();
        QTimer::singleShot(0, keys, [keys] {
            if (keys && keys->isVisible())
                keys->setFocus(Qt::OtherFocusReason);
        });
        break;
    }
    }
    return QWebEngineView::eventFilter(watched, event);
}

void SuperHTMLViewer::LoadAgain()
{
    HideStoppedNotice();
    emit LoadingAgain();
    // A load sent away showed nothing, and the engine may have nothing to
    // reload: what the owner asked for loads again.
    auto *own = qobject_cast<SuperHTMLPage *>(page());
    const QUrl asked = own ? own->ownAddress() : QUrl();
    if (url().isEmpty() && !asked.isEmpty())
        load(asked);
    else
        reload();
}

bool SuperHTMLViewer::event(QEvent *event)
{
    const bool handled = QWebEngineView::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        PlaceStoppedNotice();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        PlaceStoppedNotice();
        HiddenPageAccessible::Follow(this);
        break;
    case QEvent::ChildAdded:
        // The engine's widget for the page: the user's clicks and keys reach it.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType()) {
            child->installEventFilter(this);
            KeepWindowKeysAcrossNewSurface();
        }
        break;
    case QEvent::ParentChange:
        if (mStoppedNotice && mStoppedNotice->parentWidget() != this)
            mStoppedNotice->setParent(parentWidget() ? parentWidget() : this);
        PlaceStoppedNotice();
        break;
    default:
        break;
    }
    return handled;
}

void SuperHTMLViewer::KeepWindowKeysAcrossNewSurface()
{
    // The engine's widget draws through OpenGL: when it joins a window that
    // is already shown with another surface, Qt destroys the window's native
    // window and makes a new one. The new one never gets the keys where no
    // window manager hands them out, and a keyboard user is left in nothing.
    QWidget *top = window();
    if (!top || !top->testAttribute(Qt::WA_WState_Created) || !top->isActiveWindow())
        return;
    const WId before = top->internalWinId();
    QPointer<QWidget> window = top;
    QPointer<QWidget> keys = top->focusWidget();
    QTimer::singleShot(0, window, [window, keys, before] {
        if (!window || !window->isVisible() || window->internalWinId() == before)
            return;
        window->activateWindow();
        if (keys && window->isAncestorOf(keys))
            keys->setFocus(Qt::ActiveWindowFocusReason);
    });
}

void SuperHTMLViewer::LoadURL(const QUrl &url)
{
    load(url);
}

void SuperHTMLViewer::RunJavaScript(const QString &script)
{
    page()->runJavaScript(script);
}

void SuperHTMLViewer::ShowHTML(const QString &html)
{
    setHtml(html);
}

void SuperHTMLViewer::OnOpening(std::function<void()> opening)
{
    connect(this, &SuperHTMLViewer::Opening, this, std::move(opening));
}

void SuperHTMLViewer::OnLoaded(std::function<void()> loaded)
{
    connect(this, &QWebEngineView::loadFinished, this, [loaded = std::move(loaded)](bool) { loaded(); });
}

void SuperHTMLViewer::showEvent(QShowEvent *event)
{
    QWebEngineView::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Opening();
    }
}

void SuperHTMLViewer::View_LoadFinished(bool ok)
{
    StopKeepingKeys();
    // A load that ends after the page's process did completed no document the
    // user sees: the notice stays over whatever the engine finished meanwhile.
    if (mStopped)
        return;
    // A navigation the page refused ends as a failed load, though the
    // document shown stays: none completed.
    auto *own = qobject_cast<SuperHTMLPage *>(page());
    if (own && !ok && own->lastNavigationRefused())
        return;
    // Every page that completes, whatever its origin, reloads included.
    page()->runJavaScript(HTMLViewerTexts::ColorSchemeScript(Appearance::IsDark()));
    emit DocumentComplete(url().toString());
}

bool SuperHTMLViewer::IsEditCommand(const QString &name)
{
    return name == QLatin1String("EditClear") || name == QLatin1String("EditCopy")
        || name == QLatin1String("EditCut") || name == QLatin1String("EditPaste")
        || name == QLatin1String("EditSelectAll");
}

bool SuperHTMLViewer::RunEditCommand(const QString &name)
{
    if (name == QLatin1String("EditCopy"))
        triggerPageAction(QWebEnginePage::Copy);
    else if (name == QLatin1String("EditCut"))
        triggerPageAction(QWebEnginePage::Cut);
    else if (name == QLatin1String("EditPaste"))
        triggerPageAction(QWebEnginePage::Paste);
    else if (name == QLatin1String("EditSelectAll"))
        triggerPageAction(QWebEnginePage::SelectAll);
    else if (name == QLatin1String("EditClear"))
        page()->runJavaScript(QStringLiteral("document.execCommand('delete');"));
    else
        return false;
    return true;
}
