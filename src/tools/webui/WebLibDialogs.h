// The native message dialog a page asks for ("displayDialog"): its icon by
// type (1 caution, 2 note, 3 question, 4 stop, others none), its texts and
// one to three buttons from the payload, answered with "handleDialogResult"
// (the request's uuid, the pressed button's caption).
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class WebLibBridge;

namespace WebLibDialogs {

// Modal; replies before it returns the empty text.
QString DisplayDialog(WebLibBridge &bridge, qint64 type, const QJsonObject &payload, const QJsonValue &uuid);

} // namespace WebLibDialogs
