/*
 * Opens the popovers a page asks for and passes their results back to it. DisplayPopover picks by
 * kind between a script editor in a Popover of its own and an HTML page in the shared
 * HelpPopoverHelper. For the HTML kind, mRequests and mClosed hold the connections to that helper:
 * ShowHTMLPopover replaces them and HelpPopoverDidClose drops them. Requests from inside the
 * popover arrive at PopoverJavaScriptRequest, which handles three names itself and forwards the
 * others to the page.
 */
#include "tools/webui/WebLibPopovers.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpExtensions.h"
#include "controls/web/HelpPopoverHelper.h"
#include "controls/web/SuperHTMLViewer.h"
#include "pickers/MVScriptWindow.h"
#include "tools/webui/WebLibBridge.h"
#include "tools/webui/WebLibDispatch.h"
#include "tools/webui/WebLibMenus.h"

#include <QJsonDocument>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <memory>

WebLibPopovers::WebLibPopovers(WebLibBridge &bridge)
    : mBridge(bridge)
{ }

WebLibPopovers::~WebLibPopovers()
{
    // The lambdas behind these connections capture this, but their context object is the bridge;
    // without the disconnect a signal could still reach a deleted object.
    QObject::disconnect(mRequests);
    QObject::disconnect(mClosed);
}

// Any text other than the three names, "bottom" included, gives Bottom.
Popover::Side WebLibPopovers::SideOf(const QString &location)
{
    if (location.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0)
        return Popover::Top;
    if (location.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0)
        return Popover::Left;
    if (location.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0)
        return Popover::Right;
    return Popover::Bottom;
}

QString WebLibPopovers::ScriptLines(const QString &script)
{
    // "\r\n" stands first so that the pair becomes one line break: "a\r\nb\rc" gives "a\nb\nc".
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r"));
    return QString(script).replace(lineEnd, QStringLiteral("\n"));
}

QString WebLibPopovers::DisplayPopover(qint64 kind, const QJsonObject &settings, const QJsonValue &uuid)
{
    // A missing coordinate counts as 0.
    const QPoint at(int(WebLibJSON::Integer(settings.value(QLatin1String("x")))),
                    int(WebLibJSON::Integer(settings.value(QLatin1String("y")))));
    const QJsonValue location = settings.value(QLatin1String("location"));
    const Popover::Side side = SideOf(location.isUndefined() ? QStringLiteral("bottom") : WebLibJSON::Text(location));
    switch (kind) {
    case 1:
        ShowScriptPopover(settings, uuid, at, side);
        break;
    // Kinds 2 and 3 are shown alike.
    case 2:
    case 3:
        ShowHTMLPopover(settings, uuid, at, side);
        break;
    default:
        DebugExtensions::Log(QStringLiteral("Received popover message from WebLib with invalid 'type' parameter"));
        return QString();
    }
    // Reached only when a popover was shown: an invalid kind returns earlier, and a missing view
    // throws past this line.
    mBridge.Reply(QStringLiteral("handlePopoverDidOpen"));
    return QString();
}

void WebLibPopovers::ShowScriptPopover(const QJsonObject &settings, const QJsonValue &uuid, QPoint at,
                                       Popover::Side side)
{
    QWidget *view = mBridge.view();
    if (!view)
        throw RuntimeException(QStringLiteral("No view for the popover"));
    const QString identifier = WebLibJSON::Text(uuid);
    const QString script = WebLibJSON::Text(settings.value(QLatin1String("script")));
    // The Test button is hidden: nothing here would run the test.
    auto *window = new MVScriptWindow(view, script, false, 0, 0, -1, -1, true, identifier);
    auto *popover = new Popover(view);
    popover->setContent(window);
    popover->setContentSize(QSize(MVScriptWindow::kWidth, MVScriptWindow::kHeight));
    // The popover belongs to the view, not to the bridge, so its signals check that the bridge
    // still exists.
    QPointer<WebLibBridge> bridge(&mBridge);
    QObject::connect(window, &MVScriptWindow::ChangeScript, popover, [bridge, identifier](const QString &text) {
        if (bridge)
            bridge->Reply(QStringLiteral("handlePopoverDidClose"), { identifier, ScriptLines(text) });
    });
    // The editor cannot close the popover around it by itself; its wish to close is passed on.
    QObject::connect(window, &MVScriptWindow::WillBeClosing, popover, &QWidget::close);
    // The closing reply has the same name as the one with the script, with "-1" in the script's
    // place.
    QObject::connect(popover, &Popover::closing, popover, [bridge, identifier] {
        if (bridge)
            bridge->Reply(QStringLiteral("handlePopoverDidClose"), { identifier, QStringLiteral("-1") });
    });
    mScriptWindow = window;
    // Keeps the anchor within the view: in a view 800 wide, x 5000 becomes 800 and x -20 becomes
    // 0.
    const QPoint point(std::clamp(at.x(), 0, view->width()), std::clamp(at.y(), 0, view->height()));
    popover->ShowAt(view, side, QRect(point, QSize(1, 1)));
    window->scriptTextArea()->setFocus();
}

void WebLibPopovers::ShowHTMLPopover(const QJsonObject &settings, const QJsonValue &uuid, QPoint at,
                                     Popover::Side side)
{
    QWidget *view = mBridge.view();
    if (!view)
        throw RuntimeException(QStringLiteral("No view for the popover"));
    // The page's size, bounded to the screen: a page's 100,000 square would be
    // an image of 40 GB.
    const QSize screen
        = view->screen() ? view->screen()->availableGeometry().size() : QSize(kDefaultWidth, kDefaultHeight);
    // Bounded while still 64 bits wide, so 5,000,000,000 becomes the screen's width instead of
    // wrapping round in an int. A missing width takes the default, zero or less becomes 1, and
    // qMax keeps the upper limit from falling below the lower one, which std::clamp requires.
    const int width
        = int(std::clamp<qint64>(WebLibJSON::Integer(settings.value(QLatin1String("width")), kDefaultWidth),
                                 1, qMax(1, screen.width())));
    const int height
        = int(std::clamp<qint64>(WebLibJSON::Integer(settings.value(QLatin1String("height")), kDefaultHeight),
                                 1, qMax(1, screen.height())));
    const QString content = WebLibJSON::Text(settings.value(QLatin1String("content")));
    HelpPopoverHelper *helper = HelpPopoverHelper::Shared();
    // Kept on the helper until HelpPopoverDidClose reads it back as the identifier of the closing
    // reply.
    helper->userData = WebLibJSON::Text(uuid);
    helper->ShowPage([content] { return HelpExtensions::HelpTextTemplate(content); });
    // The helper is shared and outlasts each popover; connections left from an earlier one would
    // handle every request twice.
    QObject::disconnect(mRequests);
    QObject::disconnect(mClosed);
    mRequests = QObject::connect(helper, &HelpPopoverHelper::JavaScriptRequest, &mBridge,
                                 [this, helper](const QString &method, const QJsonArray &parameters) {
                                     PopoverJavaScriptRequest(helper, method, parameters);
                                 });
    mClosed = QObject::connect(helper, &HelpPopoverHelper::DidClose, &mBridge,
                               [this, helper] { HelpPopoverDidClose(helper); });
    helper->ShowAsPopover(view, at, side, QSize(width, height));
}

// Goes to whatever page the shared helper holds; the payload is sent as text, an object as compact
// JSON.
void WebLibPopovers::Relay(const QString &type, const QJsonValue &payload)
{
    HelpPopoverHelper::Shared()->SendToPage(type, { WebLibJSON::Text(payload) });
}

void WebLibPopovers::HelpPopoverDidClose(HelpPopoverHelper *helper)
{
    const QString identifier = helper->userData;
    // Disconnected before the reply, so that connections made by a new popover opened in answer to
    // it would not be cut.
    QObject::disconnect(mClosed);
    QObject::disconnect(mRequests);
    mBridge.Reply(QStringLiteral("handlePopoverDidClose"), { identifier });
}

void WebLibPopovers::PopoverJavaScriptRequest(HelpPopoverHelper *helper, const QString &method,
                                              const QJsonArray &parameters)
{
    // A request without parameters reads as an empty text, so the branches below need no check of
    // their own. Later parameters are ignored.
    const QJsonValue first = parameters.isEmpty() ? QJsonValue(QString()) : parameters.at(0);
    if (method.compare(QLatin1String("openURL"), Qt::CaseInsensitive) == 0) {
        const QUrl url(WebLibJSON::Text(first));
        const QString scheme = url.scheme().toLower();
        // As from every view: the browser only on the user's click or key in the popover.
        if (url.isValid()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                || scheme == QLatin1String("mailto"))) {
            if (SuperHTMLViewer *view = helper->HTMLView())
                view->OpenOutside(url);
        } else
            DebugExtensions::Log(QStringLiteral("A popover asked to open an address that is not a web or mail "
                                                "address: ")
                                 + url.toString());
        return;
    }
    if (method.compare(QLatin1String("close"), Qt::CaseInsensitive) == 0) {
        helper->close();
        return;
    }
    if (method.compare(QLatin1String("popupMenu"), Qt::CaseInsensitive) == 0) {
        PopoverMenu(helper, first);
        return;
    }
    // Other names go to the page under the name the popover used, with the first parameter as
    // text.
    mBridge.Reply(method, { WebLibJSON::Text(first) });
}

// Answers the popover in every case while the helper exists: the result text for a choice, null
// when the menu was dismissed or could not be built.
void WebLibPopovers::PopoverMenu(HelpPopoverHelper *helper, const QJsonValue &request)
{
    // The menu waits for the user, and the helper may be deleted in the meantime.
    QPointer<HelpPopoverHelper> guard(helper);
    QJsonValue value = QJsonValue::Null;
    try {
        // The request may be an object or a text holding one; toObject gives an empty object for a
        // text, which is then parsed.
        QJsonObject data = request.toObject();
        if (!request.isObject()) {
            const QJsonDocument document = QJsonDocument::fromJson(WebLibJSON::Text(request).toUtf8());
            if (!document.isObject())
                throw RuntimeException(QStringLiteral("not a JSON object"));
            data = document.object();
        }
        QWidget *parent = helper->HTMLView() ? static_cast<QWidget *>(helper->HTMLView()) : mBridge.view();
        std::unique_ptr<QMenu> menu(WebLibMenus::BuildMenuFromJSON(data.value(QLatin1String("menu")), parent));
        // Missing coordinates read as 0 and put the menu at the screen's origin; the page must
        // send -1 for both to get the mouse position.
        if (QAction *chosen = WebLibMenus::Popup(menu.get(), WebLibJSON::Integer(data.value(QLatin1String("x"))),
                                                 WebLibJSON::Integer(data.value(QLatin1String("y")))))
            value = WebLibMenus::ResultText(chosen);
    } catch (const std::exception &) {
        DebugExtensions::Log(QStringLiteral("Error occurred while parsing JSON menu data from a popover"));
    }
    if (guard)
        guard->Resolve(value);
}
