/*
 * Gives variants a display text and a stricter comparison, both resting on the variant layer's
 * type codes. MakeString prints integer elements and names the code of other arrays.
 * StrictlyEquals settles pairs of texts and pairs of small integer arrays itself and hands the
 * rest to Variant::Equals.
 */
#include "common/values/VariantExtensions.h"

#include "common/values/Variant.h"

#include <QStringList>

namespace VariantExtensions {

namespace {

bool isSmallIntegerArray(const QString &elementTypeName)
{
    static const QStringList names { QStringLiteral("UInt8()"),  QStringLiteral("UInt16()"),
                                     QStringLiteral("UInt32()"), QStringLiteral("Int8()"),
                                     QStringLiteral("Int16()"),  QStringLiteral("Int32()") };
    return names.contains(elementTypeName);
}

} // namespace

QString MakeString(const QVariant &value)
{
    if (Variant::IsNil(value))
        return QStringLiteral("(nil)");
    const int code = Variant::TypeCode(value);
    if (code < Variant::Array)
        return Variant::ToString(value);
    // The low byte is the element's own code: 4098 gives 2, 4099 gives 3, and an untyped array's
    // 4096 gives 0, which takes the branch below.
    const int elementCode = code & 0xFF;
    if (elementCode != Variant::Int64 && elementCode != Variant::Integer)
        return QStringLiteral("Unbknown Array Type ") + QString::number(elementCode);
    QStringList parts;
    // Code 2 covers unsigned elements too, and the cast reads them as signed 32 bits: a UInt32
    // 4294967295 prints as -1.
    for (const qint64 element : Variant::IntegerElements(value))
        parts.append(QString::number(elementCode == Variant::Integer ? qint64(qint32(element)) : element));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

bool StrictlyEquals(const QVariant &value, const QVariant &other)
{
    const int code = Variant::TypeCode(value);
    const int otherCode = Variant::TypeCode(other);
    if (code == Variant::String && otherCode == Variant::String) {
        if (value.metaType().id() == QMetaType::QByteArray && other.metaType().id() == QMetaType::QByteArray)
            return value.toByteArray() == other.toByteArray();
        return Variant::ToString(value) == Variant::ToString(other);
    }
    const int smallArray = Variant::Array + Variant::Integer;
    if (code == smallArray && otherCode == smallArray) {
        // All six small element types share code 4098, so only the names tell a UInt8 array from
        // an Int32 one.
        const QString name = Variant::ArrayElementTypeName(value);
        if (name == Variant::ArrayElementTypeName(other) && isSmallIntegerArray(name))
            return Variant::IntegerElements(value) == Variant::IntegerElements(other);
    }
    return Variant::Equals(value, other);
}

} // namespace VariantExtensions
