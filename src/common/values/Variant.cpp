/*
 * Sorts QVariant values into a small set of type codes and defines equality and conversion to
 * text, numbers and truth on top of them. TypeCode looks at the metatype alone, and Equals and the
 * To functions branch on its result before they read the content. Equality recurses through
 * untyped arrays, and through dictionaries by way of Dictionary's operator==, which calls back
 * into Equals. Text is read as a number from its start only, and counts as 0 when no number stands
 * there.
 */
#include "common/values/Variant.h"

#include "common/values/Dictionary.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace Variant {

namespace {

// Ties one exact list type to the code of its elements and the name reported for it. TypeCode adds
// elementCode to Array; the untyped list has Nil there, and Equals recognises it by the bare Array
// code.
struct ArrayType
{
    QMetaType type;
    int elementCode;
    const char *name;
};

const QList<ArrayType> &arrayTypes()
{
    // Built once, on first use. Several types share an element code: UInt8() and Int8() both
    // become Array + Integer, and only their metatypes tell them apart.
    static const QList<ArrayType> types {
        { QMetaType::fromType<QList<quint8>>(), Integer, "UInt8()" },
        { QMetaType::fromType<QList<quint16>>(), Integer, "UInt16()" },
        { QMetaType::fromType<QList<quint32>>(), Integer, "UInt32()" },
        { QMetaType::fromType<QList<qint8>>(), Integer, "Int8()" },
        { QMetaType::fromType<QList<qint16>>(), Integer, "Int16()" },
        { QMetaType::fromType<QList<qint32>>(), Integer, "Int32()" },
        { QMetaType::fromType<QList<qint64>>(), Int64, "Int64()" },
        { QMetaType::fromType<QList<quint64>>(), Int64, "UInt64()" },
        { QMetaType::fromType<QList<float>>(), Single, "Single()" },
        { QMetaType::fromType<QList<double>>(), Double, "Double()" },
        { QMetaType::fromType<QStringList>(), String, "String()" },
        { QMetaType::fromType<QList<bool>>(), Boolean, "Boolean()" },
        { QMetaType::fromType<QVariantList>(), Nil, "Variant()" },
    };
    return types;
}

// The result points into the static table, so it stays valid and must not be freed. Types match
// exactly; a list type that is not in the table gives nullptr.
const ArrayType *arrayType(const QVariant &value)
{
    for (const ArrayType &type : arrayTypes()) {
        if (type.type == value.metaType())
            return &type;
    }
    return nullptr;
}

// The cast keeps each value except a quint64 above 2^63 - 1, which keeps its 64 bits and reads as
// negative: 2^64 - 1 gives -1.
template<typename T> QList<qint64> widen(const QVariant &value)
{
    QList<qint64> result;
    for (const T element : value.value<QList<T>>())
        result.append(qint64(element));
    return result;
}

// ULong is a metatype of its own beside ULongLong, so both are tested. UInt needs no test, as its
// values fit a qint64.
bool isUnsigned64(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::ULongLong || id == QMetaType::ULong;
}

bool isNumber(int code)
{
    return code == Integer || code == Int64 || code == Single || code == Double;
}

// Compares by mathematical value. A plain == between the two types would convert -1 to 2^64 - 1
// and call them equal; cmp_equal keeps them apart.
bool integerEquals(const QVariant &a, const QVariant &b)
{
    if (isUnsigned64(a))
        return isUnsigned64(b) ? a.toULongLong() == b.toULongLong()
                               : std::cmp_equal(a.toULongLong(), b.toLongLong());
    return isUnsigned64(b) ? std::cmp_equal(a.toLongLong(), b.toULongLong())
                           : a.toLongLong() == b.toLongLong();
}

bool integerEqualsDouble(const QVariant &integer, double d)
{
    // Exact: 2^53 + 1 is no double, so it must not compare equal to 2^53.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -0x1p63 || d >= 0x1p64)
        return false;
    // From 2^63 up no signed value can match, so only an unsigned integer is compared. The range
    // test above keeps this cast defined.
    if (d >= 0x1p63)
        return isUnsigned64(integer) && integer.toULongLong() == quint64(d);
    // Here d is whole and fits a qint64, so the cast is exact.
    return isUnsigned64(integer) ? std::cmp_equal(integer.toULongLong(), qint64(d))
                                 : integer.toLongLong() == qint64(d);
}

// Floats compare as doubles: a Single 0.5 equals a Double 0.5, but a Single 0.1 differs from a
// Double 0.1, as the two were rounded differently. NaN equals nothing.
bool numberEquals(const QVariant &a, int codeA, const QVariant &b, int codeB)
{
    const bool floatA = codeA == Single || codeA == Double;
    const bool floatB = codeB == Single || codeB == Double;
    if (!floatA && !floatB)
        return integerEquals(a, b);
    if (floatA && floatB)
        return a.toDouble() == b.toDouble();
    return floatA ? integerEqualsDouble(b, a.toDouble()) : integerEqualsDouble(a, b.toDouble());
}

// Bytes are decoded as UTF-8, so a QByteArray and a QString with the same text compare and convert
// alike.
QString textOf(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                          : value.toString();
}

// Without a precision, to_chars writes the fewest digits that read back as the same T. This is why
// ToString passes a float as a float: 0.1f gives "0.1", while widened to double it would give
// "0.10000000149011612". No NUL is written, so the length comes from result.ptr.
template<typename T> QString shortest(T number)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Casting a double outside the range of qint64 is undefined, so NaN and both limits are caught
// first. The upper test includes 2^63, which is a double but one more than the largest qint64. The
// rest is cut toward zero: -2.7 gives -2.
qint64 saturate(double d)
{
    if (std::isnan(d))
        return 0;
    if (d <= -0x1p63)
        return std::numeric_limits<qint64>::min();
    if (d >= 0x1p63)
        return std::numeric_limits<qint64>::max();
    return qint64(d);
}

// The decimal number at the start of a text, after leading blanks.
double leadingNumber(const QString &text)
{
    // Held in a named variable because begin, end and digits point into its buffer.
    const QByteArray bytes = text.trimmed().toLatin1();
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    const char *digits = begin + ((begin != end && (*begin == '-' || *begin == '+')) ? 1 : 0);
    // Needed because from_chars would also take "inf", "nan" or a second minus; with this test
    // "--5" gives 0.
    if (digits == end || !(std::isdigit(uchar(*digits)) || *digits == '.'))
        return 0;
    double result = 0;
    // from_chars takes no "+"; the sign is put back afterwards.
    const auto parsed = std::from_chars(digits, end, result, std::chars_format::fixed);
    // On this error from_chars leaves result untouched, so infinity is stored by hand and gets its
    // sign below. The fixed format reads no exponent: "1e5" gives 1.
    if (parsed.ec == std::errc::result_out_of_range)
        result = std::numeric_limits<double>::infinity();
    else if (parsed.ec != std::errc())
        return 0;
    return *begin == '-' ? -result : result;
}

} // namespace

int TypeCode(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return Nil;
    case QMetaType::Bool:
        return Boolean;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
        return Integer;
    // Long and ULong count as Int64 whatever their width on the platform.
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Int64;
    case QMetaType::Float:
        return Single;
    case QMetaType::Double:
        return Double;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return String;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Date;
    case QMetaType::QColor:
        return Color;
    default:
        break;
    }
    // The table is searched only after the built-in ids have failed; what neither knows is an
    // Object.
    if (const ArrayType *type = arrayType(value))
        return Array + type->elementCode;
    return Object;
}

bool IsArray(const QVariant &value)
{
    return arrayType(value) != nullptr;
}

QString ArrayElementTypeName(const QVariant &value)
{
    const ArrayType *type = arrayType(value);
    return type ? QString::fromLatin1(type->name) : QString();
}

// Lists of floats, texts, booleans or variants give an empty result, which looks the same as an
// empty integer list; IsArray does not tell these cases apart.
QList<qint64> IntegerElements(const QVariant &value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QList<quint8>>())
        return widen<quint8>(value);
    if (type == QMetaType::fromType<QList<quint16>>())
        return widen<quint16>(value);
    if (type == QMetaType::fromType<QList<quint32>>())
        return widen<quint32>(value);
    if (type == QMetaType::fromType<QList<qint8>>())
        return widen<qint8>(value);
    if (type == QMetaType::fromType<QList<qint16>>())
        return widen<qint16>(value);
    if (type == QMetaType::fromType<QList<qint32>>())
        return widen<qint32>(value);
    if (type == QMetaType::fromType<QList<qint64>>())
        return value.value<QList<qint64>>();
    if (type == QMetaType::fromType<QList<quint64>>())
        return widen<quint64>(value);
    return {};
}

// Numbers compare by value across their kinds, so an Integer 1 equals a Double 1.0. Any other pair
// must share a code: neither true nor the text "1" equals the number 1.
bool Equals(const QVariant &a, const QVariant &b)
{
    const int codeA = TypeCode(a);
    const int codeB = TypeCode(b);
    if (isNumber(codeA) && isNumber(codeB))
        return numberEquals(a, codeA, b, codeB);
    if (codeA != codeB)
        return false;
    if (codeA == Array) {
        // Untyped arrays: element by element, by this same equality.
        const QVariantList left = a.value<QVariantList>();
        const QVariantList right = b.value<QVariantList>();
        if (left.size() != right.size())
            return false;
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!Equals(left.at(i), right.at(i)))
                return false;
        }
        return true;
    }
    switch (codeA) {
    case Nil:
        return true;
    case String:
        // Two byte arrays are compared raw, since decoding replaces invalid UTF-8 and could make
        // different bytes look alike.
        if (a.metaType() == b.metaType() && a.metaType().id() == QMetaType::QByteArray)
            return a.toByteArray() == b.toByteArray();
        return textOf(a) == textOf(b);
    case Object:
        if (Dictionary::isDictionary(a) && Dictionary::isDictionary(b))
            return a.value<Dictionary>() == b.value<Dictionary>();
        break;
    // Booleans, dates, colours and typed arrays are settled by the last line, so an Int8() and a
    // UInt8() list differ even with the same elements.
    default:
        break;
    }
    // Same kind: one type's own equality, never a conversion between types.
    return a.metaType() == b.metaType() && a == b;
}

QString ToString(const QVariant &value)
{
    switch (TypeCode(value)) {
    case Nil:
        return {};
    case String:
        return textOf(value);
    case Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Integer:
    case Int64:
        // Read as unsigned where the type is, or values above 2^63 - 1 would print as negative.
        return isUnsigned64(value) ? QString::number(value.toULongLong())
                                   : QString::number(value.toLongLong());
    case Single:
        return shortest(value.toFloat());
    case Double:
        return shortest(value.toDouble());
    default:
        return value.toString();
    }
}

// Reads an optional sign and the digits after it, and saturates instead of overflowing: "12abc"
// gives 12, and "-" or an empty text gives 0.
qint64 LeadingInteger(QStringView text)
{
    // As the Latin-1 bytes of the trimmed text are read: a character beyond
    // Latin-1 ends the digits like any other non-digit.
    const QStringView trimmed = text.trimmed();
    const auto isDigit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    const qsizetype end = trimmed.size();
    const bool negative = end > 0 && trimmed[0] == u'-';
    qsizetype p = (end > 0 && (trimmed[0] == u'-' || trimmed[0] == u'+')) ? 1 : 0;
    // Gathered without sign because the negative side reaches 2^63, one further than the positive
    // side.
    quint64 magnitude = 0;
    for (; p != end && isDigit(trimmed[p]); ++p) {
        const quint64 next = magnitude * 10 + quint64(trimmed[p].unicode() - u'0');
        // The first test looks at the value before the multiplication, as next may already have
        // wrapped. Either test pins the magnitude at 2^63 and ends the reading, since further
        // digits cannot change the result.
        if (magnitude > (std::numeric_limits<quint64>::max() - 9) / 10 || next > (quint64(1) << 63)) {
            magnitude = quint64(1) << 63;
            break;
        }
        magnitude = next;
    }
    // 2^63 has no positive qint64 to negate, so it maps straight to the minimum.
    if (negative)
        return magnitude >= (quint64(1) << 63) ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return magnitude >= (quint64(1) << 63) ? std::numeric_limits<qint64>::max() : qint64(magnitude);
}

qint64 ToInt64(const QVariant &value)
{
    switch (TypeCode(value)) {
    case Nil:
        return 0;
    case Boolean:
        return value.toBool() ? 1 : 0;
    case Integer:
    case Int64:
        return value.toLongLong();
    case Single:
    case Double:
        return saturate(value.toDouble());
    case String:
        // Stops at a decimal point or exponent: "12.9" gives 12 and "1e3" gives 1.
        return LeadingInteger(textOf(value));
    default:
        return value.toLongLong();
    }
}

double ToDouble(const QVariant &value)
{
    switch (TypeCode(value)) {
    case Nil:
        return 0;
    case Boolean:
        return value.toBool() ? 1 : 0;
    case Integer:
    case Int64:
        // Unsigned values take their own path, or 2^64 - 1 would arrive as -1. Beyond 2^53 the
        // double may be rounded.
        return isUnsigned64(value) ? double(value.toULongLong()) : double(value.toLongLong());
    case String:
        return leadingNumber(textOf(value));
    default:
        return value.toDouble();
    }
}

bool ToBool(const QVariant &value)
{
    switch (TypeCode(value)) {
    case Nil:
        return false;
    case Boolean:
        return value.toBool();
    case String: {
        const QString text = textOf(value).trimmed();
        // "TRUE" and "0.5 m" are true; "0", "yes" and the empty text are false.
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || leadingNumber(text) != 0;
    }
    default:
        // NaN differs from 0 and so counts as true.
        return ToDouble(value) != 0;
    }
}

} // namespace Variant
