// The JSON values of fixture profiles. An array that never got an element is
// written as an empty object, {} (devices' web interface reads profiles in that
// form); a missing member read without a default is an error.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace ProfileJSON {

// The array, or {} when it has no element.
QJsonValue Item(const QJsonArray &array);
// The member; throws RuntimeException when the object has none of that name.
QJsonValue Member(const QJsonObject &object, const QString &key);
// The member as an object or array; throws when it is missing or of another kind
// ({} counts as an empty array).
QJsonObject ObjectMember(const QJsonObject &object, const QString &key);
QJsonArray ArrayMember(const QJsonObject &object, const QString &key);
// Element index of an array; throws when it does not exist.
QJsonValue Element(const QJsonArray &array, qsizetype index);

} // namespace ProfileJSON
