/*
 * Builds a modal message box from the page's JSON and sends the pressed button's caption back
 * through the bridge. The captions go into one list, and the index the box returns is looked up in
 * that same list, so the order of the appends and the recorded cancel index must stay in step.
 */
#include "tools/webui/WebLibDialogs.h"

#include "common/SystemHooks.h"
#include "tools/webui/WebLibBridge.h"
#include "tools/webui/WebLibDispatch.h"

namespace WebLibDialogs {

namespace {

SystemHooks::MessageIcon IconOf(qint64 type)
{
    switch (type) {
    case 1: return SystemHooks::MessageIcon::Caution;
    case 2: return SystemHooks::MessageIcon::Note;
    case 3: return SystemHooks::MessageIcon::Question;
    case 4: return SystemHooks::MessageIcon::Stop;
    default: return SystemHooks::MessageIcon::None;
    }
}

} // namespace

QString DisplayDialog(WebLibBridge &bridge, qint64 type, const QJsonObject &payload, const QJsonValue &uuid)
{
    const auto text = [&payload](const char *key) { return WebLibJSON::Text(payload.value(QLatin1String(key))); };
    SystemHooks::Message message;
    message.icon = IconOf(type);
    message.text = text("message");
    message.explanation = text("explanation");
    message.buttons << (payload.contains(QLatin1String("actionButton")) ? text("actionButton") : QStringLiteral("OK"));
    if (payload.contains(QLatin1String("cancelButton"))) {
        // Taken before the append, so it is the index the caption is about to get: with the action
        // button at 0, cancel is 1 and the alternative 2. Without a cancel button the alternative
        // is 1.
        message.cancelButton = int(message.buttons.size());
        message.buttons << text("cancelButton");
    }
    if (payload.contains(QLatin1String("altButton")))
        message.buttons << text("altButton");
    const int answer = SystemHooks::ShowMessage(message);
    // Dismissed without a button: the cancel button's answer, or the only one.
    const int pressed = answer >= 0 && answer < message.buttons.size()
        ? answer
        : (message.cancelButton >= 0 ? message.cancelButton : 0);
    bridge.Reply(QStringLiteral("handleDialogResult"),
                 { WebLibJSON::Text(uuid), message.buttons.at(pressed) });
    return QString();
}

} // namespace WebLibDialogs
