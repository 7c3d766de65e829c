// Reading the JSON files of resources member by member: a value that cannot
// be taken as asked throws RuntimeException, which the reader catches, keeping
// what it read before.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace JSONMembers {

// The top-level object of UTF-8 JSON text.
QJsonObject Object(const QByteArray &text);
// A member as text: strings as they are, numbers in their shortest form, true
// and false as words, null and a missing member as empty text; arrays and
// objects throw.
QString Text(const QJsonObject &object, const QString &key);
// A member as a boolean: true, a non-zero number or the text "true" (any letter
// case); null and a missing member give false; arrays and objects throw.
bool Boolean(const QJsonObject &object, const QString &key);

} // namespace JSONMembers
