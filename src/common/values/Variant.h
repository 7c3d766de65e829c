// The one layer over QVariant that gives the value model's type codes, its
// ordinary equality and its conversions. Nothing else compares or converts
// variants with QVariant's own operators: Qt's == says "5" == 5 and true == 1.
//
// Representation:
// - nil: an invalid QVariant (or one holding nullptr); a held "" or 0 is not nil.
// - integers of at most 32 bits (signed or unsigned, 8 to 32 bits): code 2;
//   64-bit integers (qint64, quint64, long): code 3; float 4; double 5;
//   QDate/QTime/QDateTime 7; QString and QByteArray 8; Boolean 11; QColor 16;
//   Dictionary, QObject pointers and every other type: code 9 (object).
// - typed arrays are QLists of their element type: QList<quint8> "UInt8()",
//   QList<quint16> "UInt16()", QList<quint32> "UInt32()", QList<qint8>
//   "Int8()", QList<qint16> "Int16()", QList<qint32> "Int32()" (all 4098),
//   QList<qint64>/QList<quint64> 4099, QList<float> 4100, QList<double> 4101,
//   QStringList 4104, QList<bool> 4107; a QVariantList is an untyped array, 4096.
//
// Ordinary equality (Equals), pinned here:
// - nil equals only nil;
// - numbers of any width compare by exact value (5 == 5LL == 5.0; 2^53 + 1 is
//   not the double 2^53), Booleans only with Booleans;
// - texts compare with letter case significant; a text never equals a number;
// - arrays equal when their element types match and their elements are equal
//   one by one; dictionaries by their own equality; objects by identity;
// - values of different kinds are never equal; other values of one type by
//   that type's own equality.
//
// Conversions: nil gives "", 0 and false. A text read as a number takes the
// decimal number at its start (0 when there is none) and cuts a fraction
// toward zero; a floating-point value read as an integer is cut toward zero.
#pragma once

#include <QString>
#include <QVariant>

namespace Variant {

enum Code : int {
    Nil = 0,
    Integer = 2,
    Int64 = 3,
    Single = 4,
    Double = 5,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
    Color = 16,
    Array = 4096,
};

int TypeCode(const QVariant &value);
// TypeCode's first case, without its look-ups: asked for every controller of
// every walk and at every value a device is given, so it is inline.
inline bool IsNil(const QVariant &value)
{
    // isValid is inline, the type's look-up is not.
    return !value.isValid() || value.metaType().id() == QMetaType::Nullptr;
}
bool IsArray(const QVariant &value);

// "UInt8()", "Int32()", "Int64()", "String()" ...; empty for a non-array.
QString ArrayElementTypeName(const QVariant &value);
// The elements of an integer array widened to 64 bits (empty for other values).
QList<qint64> IntegerElements(const QVariant &value);

bool Equals(const QVariant &a, const QVariant &b);

QString ToString(const QVariant &value);
qint64 ToInt64(const QVariant &value);
// What ToInt64 reads of a text: the whole number at its start after blanks,
// saturated at 64 bits; 0 when there is none.
qint64 LeadingInteger(QStringView text);
double ToDouble(const QVariant &value);
bool ToBool(const QVariant &value);

} // namespace Variant
