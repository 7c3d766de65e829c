// The popovers a page asks for ("popover"): kind 1 a Dravish script picker
// (MVScriptWindow) in a Popover, kinds 2 and 3 an HTML page in the shared
// HelpPopoverHelper; the requests of that page ("openURL", "close",
// "popupMenu", anything else forwarded to the main page); and "relay", from
// the main page to the popover's page. Popovers cannot be detached.
#pragma once

#include "controls/drawing/Popover.h"
#include "pickers/MVScriptWindow.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class HelpPopoverHelper;
class WebLibBridge;

class WebLibPopovers
{
public:
    static constexpr int kDefaultWidth = 300;
    static constexpr int kDefaultHeight = 90;

    explicit WebLibPopovers(WebLibBridge &bridge);
    ~WebLibPopovers();

    // Shows the popover and replies "handlePopoverDidOpen"; an unknown kind
    // is logged and shows nothing. Answers the empty text.
    QString DisplayPopover(qint64 kind, const QJsonObject &settings, const QJsonValue &uuid);
    // The main page's message to the popover's page (made when none is open).
    void Relay(const QString &type, const QJsonValue &payload);

    // "top", "left", "right" (any case); anything else is below.
    static Popover::Side SideOf(const QString &location);
    // Line ends (CR LF, CR, LF) as line feeds.
    static QString ScriptLines(const QString &script);

    void PopoverJavaScriptRequest(HelpPopoverHelper *helper, const QString &method, const QJsonArray &parameters);
    void HelpPopoverDidClose(HelpPopoverHelper *helper);

    // The last script picker shown, while it is open.
    MVScriptWindow *scriptWindow() const { return mScriptWindow; }

private:
    void ShowScriptPopover(const QJsonObject &settings, const QJsonValue &uuid, QPoint at, Popover::Side side);
    void ShowHTMLPopover(const QJsonObject &settings, const QJsonValue &uuid, QPoint at, Popover::Side side);
    void PopoverMenu(HelpPopoverHelper *helper, const QJsonValue &request);

    WebLibBridge &mBridge;
    QPointer<MVScriptWindow> mScriptWindow;
    QMetaObject::Connection mRequests;
    QMetaObject::Connection mClosed;
};
