/*
 * Writes and reads the profile form in which an empty array appears as {}. Item produces that form
 * and ArrayMember undoes it; ObjectMember and ArrayMember go through Member, so a missing name is
 * reported before a wrong kind.
 */
#include "show/profile/ProfileJSON.h"

#include "common/Exception.h"

namespace ProfileJSON {

QJsonValue Item(const QJsonArray &array)
{
    return array.isEmpty() ? QJsonValue(QJsonObject()) : QJsonValue(array);
}

// A member whose value is null counts as present here; ObjectMember and ArrayMember then reject it
// by its kind.
QJsonValue Member(const QJsonObject &object, const QString &key)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        throw RuntimeException(QStringLiteral("The profile has no member \"%1\"").arg(key));
    return found.value();
}

QJsonObject ObjectMember(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = Member(object, key);
    if (!value.isObject())
        throw RuntimeException(QStringLiteral("The profile member \"%1\" is not an object").arg(key));
    return value.toObject();
}

QJsonArray ArrayMember(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = Member(object, key);
    if (value.isObject() && value.toObject().isEmpty())
        return QJsonArray();
    if (!value.isArray())
        throw RuntimeException(QStringLiteral("The profile member \"%1\" is not an array").arg(key));
    return value.toArray();
}

QJsonValue Element(const QJsonArray &array, qsizetype index)
{
    // QJsonArray::at would answer a wrong index with an undefined value instead of an error.
    if (index < 0 || index >= array.size())
        throw RuntimeException(QStringLiteral("Out of bounds"));
    return array.at(index);
}

} // namespace ProfileJSON
