#include "tools/webui/WebLibViewer.h"

#include "common/DebugExtensions.h"
#include "common/colors/Appearance.h"
#include "controls/actions/CommandTarget.h"
#include "controls/web/PageBridge.h"
#include "controls/web/PageStoppedNotice.h"
#include "controls/web/SuperHTMLViewer.h"
#include "device/controller/Morvantis.h"
#include "tools/webui/WebLibBridge.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <algorithm>
#include <utility>

namespace {

QUrl &TheEntryPage()
{
    static QUrl page(QStringLiteral("qrc:/weblib/index.html"));
    return page;
}

constexpr double kZoomStep = 1.1;

// The page's view: the Edit menu's items act on the page.
class WebLibWebView : public SuperHTMLViewer, public CommandTarget
{
public:
    using SuperHTMLViewer::SuperHTMLViewer;
    bool HandlesCommand(const QString &name) const override { return IsEditCommand(name); }
    bool RunCommand(const QString &name, int) override { return RunEditCommand(name); }

protected:
    // The page hands the keyboard on past its first or last control, after its
    // key went by: the move is the keyboard's, and the widget it reaches shows it.
    bool focusNextPrevChild(bool next) override
    {
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return SuperHTMLViewer::focusNextPrevChild(next);
    }
};

QString SchemeName(bool dark)
{
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

} // namespace

WebLibViewer::WebLibViewer(QWidget *parent)
    : WebLibPage(parent)
    , mView(new WebLibWebView(this))
    , mBridge(new WebLibBridge(mView))
{
    // The page shows only the document the viewer launched: a document of
    // another origin would have the whole bridge (the show's files among it).
    auto *page = new SuperHTMLPage(OwnPages::Document, mView);
    mView->setPage(page);
    // A launch sent on within its origin: the document that comes is the one
    // the bridge awaits.
    connect(page, &SuperHTMLPage::Redirected, this, [this](const QUrl &url) { mBridge->AwaitPage(url); });
    QWebEngineSettings *settings = mView->page()->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    PageBridge::Install(mView->page(), mBridge);
    mBridge->setHostFinder([this] { return host(); });
    mBridge->setZoom([this](int step) {
        const double factor = step > 0 ? mView->zoomFactor() * kZoomStep : mView->zoomFactor() / kZoomStep;
        mView->setZoomFactor(std::clamp(factor, 0.25, 5.0));
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    setFocusProxy(mView);
    mView->installEventFilter(this);

    connect(mBridge, &WebLibBridge::WebLibMessage, this, &WebLibPage::WebLibMessage);
    connect(mBridge, &WebLibBridge::UnreadableMessage, this, &WebLibPage::UnreadableMessage);
    connect(mView, &QWebEngineView::titleChanged, this, &WebLibPage::TitleChanged);
    connect(mView, &SuperHTMLViewer::DocumentComplete, this, &WebLibPage::DocumentComplete);
    // Chromium's own error page never shows: the view's notice says what
    // failed instead, and offers Load Again.
    connect(page, &QWebEnginePage::loadingChanged, this, [this, page](const QWebEngineLoadingInfo &info) {
        // A navigation the page refused loads nothing: the page shown still listens.
        if (page->Refused(info.url()))
            return;
        mLoading = info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
        if (mLoading)
            mBridge->HoldMessages();
        // A load that the page's process took with it: its end was told.
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || mView->pageStopped())
            return;
        mBridge->DropMessages();
        const QString reason = info.errorString().isEmpty() ? QStringLiteral("the page could not be loaded")
                                                            : info.errorString();
        ShowFailure(reason);
        emit LoadFailed(info.errorCode() ? info.errorCode() : -1, reason);
    });
    // Load Again brings a new page, which the engine may not tell as a new
    // load: it gets what is sent from now on once it listens.
    connect(mView, &SuperHTMLViewer::LoadingAgain, this, [this] {
        mLoading = true;
        mBridge->HoldMessages();
    });
    // A launch sent out of its own pages fails: its notice is up.
    connect(mView, &SuperHTMLViewer::SentAway, this, [this](const QString &reason) {
        mLoading = false;
        mBridge->DropMessages();
        emit LoadFailed(-1, reason);
    });
    // Nothing reaches a page whose process ended; a new load brings it back.
    connect(mView, &SuperHTMLViewer::PageStopped, this, [this] {
        mLoading = false;
        mBridge->DropMessages();
        emit PageStopped();
    });
    // A launch that only changes the route on the page shown navigates inside
    // the document: its address changes and no load starts or ends.
    connect(mView, &QWebEngineView::urlChanged, this, [this] {
        if (!mView->page()->isLoading())
            mLoading = false;
    });
    // The page hears where the keyboard went: a painted view's engine may keep
    // its field focused (ring and caret) after Qt moved the focus away.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inView = [this](QWidget *widget) {
            return widget && (widget == mView || mView->isAncestorOf(widget));
        };
        // A window that only went inactive keeps its page's focus, as the engine does.
        if (inView(old) == inView(now) || !now)
            return;
        // Only a return after a departure is news to the page.
        if (inView(now) && !mKeyboardAway)
            return;
        mKeyboardAway = !inView(now);
        Tell(QStringLiteral("keyboardFocus"), inView(now));
    });
    connect(&Appearance::instance(), &Appearance::changed, this,
            [this](bool dark) { Tell(QStringLiteral("colorScheme"), SchemeName(dark)); });
}

WebLibViewer::~WebLibViewer()
{
    // The view's children go after this body: their focus changes are no page's.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool WebLibViewer::eventFilter(QObject *watched, QEvent *event)
{
    // The engine's widget for a page comes as the view's child; the view makes
    // it its focus proxy after it came.
    if (watched == mView && event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, &WebLibViewer::KeepViewInTabOrder, Qt::QueuedConnection);
    return WebLibPage::eventFilter(watched, event);
}

// Qt puts the widget the engine makes for a page last in the window's tab
// order and moves the view beside it, away from this viewer, which the
// window's layout placed: the page would then hand Tab on past its last
// control to the window's first widget, and Shift+Tab from the widget after
// the page would pass it by. The viewer, the view and the engine's widget go
// back together where the viewer stands, so the keys leave and enter the page
// there; Qt's own tab walk does the rest.
void WebLibViewer::KeepViewInTabOrder()
{
    QWidget *engine = mView->focusProxy();
    if (!engine)
        return;
    const QWidget *const group[] = { this, mView, engine };
    int links = 0;
    for (const QWidget *widget : group)
        links += int(std::count(std::begin(group), std::end(group), widget->nextInFocusChain()));
    if (links == 2)
        return;
    // setTabOrder follows focus proxies and passes over widgets that take no
    // focus: for the move the viewer and the view are plain stops.
    const Qt::FocusPolicy viewerPolicy = focusPolicy();
    const Qt::FocusPolicy viewPolicy = mView->focusPolicy();
    setFocusProxy(nullptr);
    mView->setFocusProxy(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    mView->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(this, mView);
    setTabOrder(mView, engine);
    // The policies before the proxies: a policy set goes on to the proxy.
    setFocusPolicy(viewerPolicy);
    mView->setFocusPolicy(viewPolicy);
    mView->setFocusProxy(engine);
    setFocusProxy(mView);
}

void WebLibViewer::SetEntryPage(const QUrl &page)
{
    TheEntryPage() = page.isEmpty() ? QUrl(QStringLiteral("qrc:/weblib/index.html")) : page;
}

QUrl WebLibViewer::EntryPage()
{
    return TheEntryPage();
}

EditorHost *WebLibViewer::host() const
{
    if (EditorHost *given = EditorHostOf(mEditorWindow))
        return given;
    return EditorHostOf(QPointer<QObject>(window()));
}

QUrl WebLibViewer::LaunchURL(const QString &address, const QString &route) const
{
    const QString shown = address.isEmpty() ? QStringLiteral("0") : address;
    EditorHost *window = host();
    const QString showPath = window && shown != QLatin1String("0") ? window->showPath() : QStringLiteral("/");
    const QString text = EntryPage().toString(QUrl::RemoveFragment) + QStringLiteral("#/") + route
        + QStringLiteral("?ip=") + shown + QStringLiteral("&path=")
        + QString::fromLatin1(QUrl::toPercentEncoding(showPath));
    return QUrl(text, QUrl::TolerantMode);
}

void WebLibViewer::Launch(const QString &address, const QString &route)
{
    mRoute = route;
    mView->setPageName(shownName());
    mLoading = true;
    const QUrl url = LaunchURL(address, route);
    mBridge->AwaitPage(url);
    // Another route of the document shown stays the same listening document,
    // unless its process ended or its load failed.
    if (mView->pageStopped() || mView->pageFailed()
        || url.adjusted(QUrl::RemoveFragment) != mView->url().adjusted(QUrl::RemoveFragment))
        mBridge->HoldMessages();
    mView->load(url);
}

void WebLibViewer::setPageName(const QString &name)
{
    WebLibPage::setPageName(name);
    mView->setPageName(shownName());
}

QString WebLibViewer::shownName() const
{
    return pageName().isEmpty() ? QStringLiteral("The device page \"%1\"").arg(mRoute) : pageName();
}

void WebLibViewer::ShowFailure(const QString &reason)
{
    mView->ShowFailure(shownName() + QStringLiteral(" cannot be shown: %1.").arg(reason));
}

QString WebLibViewer::failureText() const
{
    return mView->pageStopped() || mView->pageFailed() ? mView->stoppedNotice()->text() : QString();
}

void WebLibViewer::SendMessage(const QString &type, const QJsonValue &argument)
{
    // The owner shows the page something (the next cue, another tab): a page
    // whose process ended, or whose load failed, loads again and gets it once
    // it listens.
    if (mView->pageStopped() || mView->pageFailed())
        mView->LoadAgain();
    Tell(type, argument);
}

void WebLibViewer::Tell(const QString &type, const QJsonValue &argument)
{
    mBridge->Reply(type, argument.isUndefined() ? QJsonArray() : QJsonArray { argument });
}

void WebLibViewer::setMorvantis(Morvantis *morvantis)
{
    mMorvantis = morvantis;
}

void WebLibViewer::setEditorWindow(EditorHost *window)
{
    mEditorWindow = EditorHostObject(window);
}

WebLibPage *ov_make_weblib_view(QWidget *parent)
{
    return new WebLibViewer(parent);
}
