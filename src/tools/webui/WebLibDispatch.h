// The method table of the web interface's requests: each handled name with
// its log lines for a wrong parameter count and for a parameter that cannot
// be read, the values it takes from its one JSON object, and the handler it
// calls. Names are compared without regard to case; any other name goes to
// the page's owner as WebLibMessage.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class WebLibBridge;

namespace WebLibDispatch {

QString Dispatch(WebLibBridge &bridge, const QString &method, const QJsonArray &parameters);

// The log line of a handled name's wrong count, or of its unreadable
// parameter; empty for a name that has none.
QString WrongCountLine(const QString &method);
QString ParseFailureLine(const QString &method);

} // namespace WebLibDispatch

// The readings of request values the handlers share.
namespace WebLibJSON {

// A text as it stands, a number in decimal, true or false, an object or an
// array as compact JSON; empty for null or a missing value.
QString Text(const QJsonValue &value);
// A number (a numeric text too) as a whole number; fallback otherwise.
qint64 Integer(const QJsonValue &value, qint64 fallback = 0);
bool Boolean(const QJsonValue &value, bool fallback);
// The value as the page sent it; the empty text for a missing one.
QJsonValue Identifier(const QJsonValue &value);
// An object for a text that parses as one and begins with "{", else the text.
QJsonValue TextOrObject(const QString &text);

} // namespace WebLibJSON
