/*
 * Parses JSON text and reads its members leniently: simple values are converted to the wanted
 * type, absent ones become empty or false, and only arrays and objects are refused by an
 * exception.
 */
#include "show/resources/JSONMembers.h"

#include "common/Exception.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>

namespace JSONMembers {

QJsonObject Object(const QByteArray &text)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw RuntimeException(QStringLiteral("Not JSON: ") + error.errorString());
    // Well-formed text can still be the wrong kind: "[1]" parses without error but is refused
    // here.
    if (!document.isObject())
        throw RuntimeException(QStringLiteral("The JSON text holds no object"));
    return document.object();
}

QString Text(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // Shortest digits that read back as the same number: 1.2345678 stays whole, where the
        // default six digits would give "1.23457".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    // Undefined is what value() returns for a missing key.
    case QJsonValue::Undefined:
        return QString();
    default:
        throw RuntimeException(QStringLiteral("\"") + key + QStringLiteral("\" is not text"));
    }
}

bool Boolean(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0;
    case QJsonValue::String:
        // Other texts, "1" and "yes" included, give false instead of throwing.
        return value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return false;
    default:
        throw RuntimeException(QStringLiteral("\"") + key + QStringLiteral("\" is not true or false"));
    }
}

} // namespace JSONMembers
