/*
 * Drives one hidden window whose web view moves into a popover when it is first shown there.
 * Shared() and closeEvent() work on the same static pointer, so one helper at a time is current.
 * Page text comes from a stored function that runs again when the appearance changes. Requests
 * from the page come up through the channel as a signal, while messages and answers go down as
 * channel signals. Closing runs both ways: a closing popover closes the helper, and a closing
 * helper closes the popover, with mClosed stopping the second round.
 */
#include "controls/web/HelpPopoverHelper.h"

#include "common/colors/Appearance.h"
#include "controls/web/PageBridge.h"
#include "controls/web/SuperHTMLViewer.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <algorithm>

namespace {

QPointer<HelpPopoverHelper> &TheHelper()
{
    // A QPointer turns null by itself if the helper is deleted without a close event, so Shared()
    // then makes a new one and does not return a dangling pointer.
    static QPointer<HelpPopoverHelper> helper;
    return helper;
}

// Shows the page it was given and nothing else (OwnPages::Given).
class GivenPage : public SuperHTMLPage
{
public:
    explicit GivenPage(QObject *parent)
        : SuperHTMLPage(OwnPages::Given, parent)
    {
        // Set on this page's own settings, so other pages of the profile keep theirs. The engine
        // allows local content to reach file addresses by default, so this line changes something.
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    }
};

} // namespace

QString HelpPopoverChannel::request(const QString &method, const QJsonArray &parameters)
{
    // Directly connected slots run before the return, and then the page's promise resolves with
    // the empty text. A real answer has to travel separately, through Resolve().
    emit JavaScriptRequest(method, parameters);
    return QString();
}

HelpPopoverHelper *HelpPopoverHelper::Shared()
{
    QPointer<HelpPopoverHelper> &helper = TheHelper();
    if (!helper)
        helper = new HelpPopoverHelper();
    return helper;
}

HelpPopoverHelper *HelpPopoverHelper::Current()
{
    return TheHelper();
}

HelpPopoverHelper::HelpPopoverHelper()
    : QWidget(nullptr)
{
    setWindowTitle(QStringLiteral("Untitled"));
    setAttribute(Qt::WA_DontShowOnScreen);
    setMinimumSize(64, 64);
    resize(kWidth, kHeight);
    mView = new SuperHTMLViewer(this);
    mView->setObjectName(QStringLiteral("HTMLView"));
    mView->setPage(new GivenPage(mView));
    mView->setPageName(QStringLiteral("The popover's page"));
    mView->setContextMenuPolicy(Qt::NoContextMenu);
    mChannel = new HelpPopoverChannel(this);
    // Must follow setPage(): the channel and script belong to the page, so a page set later would
    // have no bridge.
    PageBridge::Install(mView->page(), mChannel);
    connect(mChannel, &HelpPopoverChannel::JavaScriptRequest, this, &HelpPopoverHelper::JavaScriptRequest);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    // The flip loads a whole new document, so whatever state the page's scripts held is lost.
    connect(&Appearance::instance(), &Appearance::changed, this, [this] {
        if (mView && mMakePage && !mClosed)
            mView->ShowHTML(mMakePage());
    });
}

HelpPopoverHelper::~HelpPopoverHelper()
{
    if (mPopover)
        delete mPopover.data();
}

void HelpPopoverHelper::ShowPage(const QString &html)
{
    ShowPage([html] { return html; });
}

void HelpPopoverHelper::ShowPage(std::function<QString()> makePage)
{
    // An empty function is stored too: the page shown stays, and later appearance changes load
    // nothing.
    mMakePage = std::move(makePage);
    if (mView && mMakePage)
        mView->ShowHTML(mMakePage());
}

void HelpPopoverHelper::SendToPage(const QString &type, const QJsonArray &arguments)
{
    // Nothing is queued: this channel has no pageConnected, so a message sent before the page's
    // script has connected is lost.
    emit mChannel->message(type, arguments);
}

void HelpPopoverHelper::Resolve(const QJsonValue &value)
{
    emit mChannel->resolved(value);
}

void HelpPopoverHelper::MeasureContentHeight(const std::function<void(int)> &measured)
{
    if (!mView)
        return;
    // The answer comes later, so the callback is copied into the lambda. A result that is no
    // number is reported as 0.
    mView->page()->runJavaScript(QStringLiteral("document.querySelector('.wrapper').scrollHeight"),
                                 [measured](const QVariant &height) {
                                     if (measured)
                                         measured(height.toInt());
                                 });
}

void HelpPopoverHelper::ShowAsPopover(QWidget *anchor, QPoint at, Popover::Side side, QSize size)
{
    if (!anchor || !mView || mClosed)
        return;
    resize(size);
    // The first call hands the view over to the popover; later calls reuse that popover and only
    // change its size and place.
    if (!mPopover) {
        mPopover = new Popover(anchor);
        mPopover->setContent(mView);
        connect(mPopover, &Popover::closing, this, [this] { close(); });
    }
    mPopover->setContentSize(size);
    // The point stays inside the anchor.
    const QPoint point(std::clamp(at.x(), 0, anchor->width()), std::clamp(at.y(), 0, anchor->height()));
    // With an anchor of 200 by 100, a request at (250, -5) points at (200, 0).
    mPopover->ShowAt(anchor, side, QRect(point, QSize(1, 1)));
}

void HelpPopoverHelper::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (mClosed)
        return;
    // Set before anything is emitted or closed, so a further close event returns early and
    // DidClose is emitted once.
    mClosed = true;
    // Cleared before DidClose, so a slot that calls Shared() gets a new helper and not this
    // closing one.
    if (TheHelper() == this)
        TheHelper() = nullptr;
    emit DidClose();
    if (mPopover)
        mPopover->close();
    // Deferred because this may be running inside the popover's closing signal, with this object
    // still on the call stack.
    deleteLater();
}
