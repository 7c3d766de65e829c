/*
 * Pins how values of mixed types are classified, compared, converted and printed, as tables run
 * row by row. The rules differ from Qt's own QVariant behaviour, notably in equality, so each
 * table mixes ordinary values with the borders: nil against empty, signed against unsigned, and
 * integers a double cannot hold. Variant supplies the type codes, equality and conversions;
 * VariantExtensions supplies a display text and a second equality, which is checked with some of
 * the same pairs.
 */
#include "common/values/Variant.h"
#include "common/values/Dictionary.h"
#include "common/values/VariantExtensions.h"

#include <QObject>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One pair for the two equality tests; the name goes into the failure trace, as the values alone
// would not tell which row failed.
struct Case
{
    const char *name;
    QVariant a;
    QVariant b;
    bool expected;
};

// Builds a typed array of bytes. This is not the same as a QByteArray, which these tests expect to
// be classed and compared as text.
QVariant bytes(std::initializer_list<quint8> values)
{
    return QVariant::fromValue(QList<quint8>(values));
}

} // namespace

TEST(Variant, TypeCodesAndElementTypes)
{
    // An array's code is 4096 plus the code of its elements: bytes have 2 and give 4098, texts
    // have 8 and give 4104, and a list of variants gives plain 4096. A null QString is still text
    // (8) and a null QObject pointer still an object (9); only an invalid variant and nullptr are
    // nil.
    const struct
    {
        QVariant value;
        int code;
        const char *elementType;
    } cases[] = {
        { QVariant(), 0, "" },
        { QVariant::fromValue(nullptr), 0, "" },
        { QString(), 8, "" },
        { QStringLiteral(""), 8, "" },
        { QByteArray("x"), 8, "" },
        { 0, 2, "" },
        { QVariant::fromValue(qint8(-1)), 2, "" },
        { QVariant::fromValue(quint16(1)), 2, "" },
        { QVariant::fromValue(quint32(1)), 2, "" },
        { QVariant::fromValue(qint64(1)), 3, "" },
        { QVariant::fromValue(quint64(1)), 3, "" },
        { 1.5, 5, "" },
        { 1.5f, 4, "" },
        { true, 11, "" },
        { Dictionary().toVariant(), 9, "" },
        { QVariant::fromValue(static_cast<QObject *>(nullptr)), 9, "" },
        { bytes({ 1 }), 4098, "UInt8()" },
        { QVariant::fromValue(QList<quint16>()), 4098, "UInt16()" },
        { QVariant::fromValue(QList<quint32>()), 4098, "UInt32()" },
        { QVariant::fromValue(QList<qint8>()), 4098, "Int8()" },
        { QVariant::fromValue(QList<qint16>()), 4098, "Int16()" },
        { QVariant::fromValue(QList<qint32>()), 4098, "Int32()" },
        { QVariant::fromValue(QList<qint64>()), 4099, "Int64()" },
        { QStringList(), 4104, "String()" },
        { QVariantList(), 4096, "Variant()" },
    };
    for (const auto &c : cases) {
        // An invalid variant has no type name, and a null pointer must not reach the trace.
        SCOPED_TRACE(c.value.typeName() ? c.value.typeName() : "nil");
        EXPECT_EQ(Variant::TypeCode(c.value), c.code);
        EXPECT_EQ(Variant::ArrayElementTypeName(c.value), QLatin1String(c.elementType));
        EXPECT_EQ(Variant::IsNil(c.value), c.code == 0);
    }
}

TEST(Variant, OrdinaryEqualityIsPinnedUnlikeQtsOwn)
{
    QObject object;
    QObject other;
    // The first whole number a double cannot hold: 9007199254740993 becomes 9007199254740992.
    // Comparing both sides as doubles would wrongly find them equal.
    const qint64 big = (qint64(1) << 53) + 1;
    // Numbers compare by value across widths and kinds, but never equal a text or a boolean. The
    // largest quint64 and -1 share their bits and must still differ. Lists and dictionaries apply
    // the same rule to their elements, so 5 matches 5.0 inside them while "5" does not match 5;
    // dictionary keys match without regard to case.
    const Case cases[] = {
        { "nil nil", QVariant(), QVariant(), true },
        { "nil empty text", QVariant(), QStringLiteral(""), false },
        { "nil zero", QVariant(), 0, false },
        { "nil false", QVariant(), false, false },
        { "text digit and integer", QStringLiteral("5"), 5, false },
        { "true and 1", true, 1, false },
        { "false and 0", false, 0, false },
        { "booleans", true, true, true },
        { "int and int64", 5, QVariant::fromValue(qint64(5)), true },
        { "int and double", 5, 5.0, true },
        { "int and fraction", 5, 5.5, false },
        { "2^53+1 and its nearest double", QVariant::fromValue(big), double(big), false },
        { "uint64 max and -1", QVariant::fromValue(std::numeric_limits<quint64>::max()),
          QVariant::fromValue(qint64(-1)), false },
        { "uint64 max and itself as double", QVariant::fromValue(quint64(1) << 63), 0x1p63, true },
        { "texts differing in case", QStringLiteral("abc"), QStringLiteral("ABC"), false },
        { "text and its UTF-8 bytes", QStringLiteral("é"), QByteArray("\xc3\xa9"), true },
        { "date and text", QDate(2024, 1, 2), QStringLiteral("2024-01-02"), false },
        { "byte arrays", bytes({ 1, 2 }), bytes({ 1, 2 }), true },
        { "byte and 16-bit arrays", bytes({ 1, 2 }), QVariant::fromValue(QList<qint16> { 1, 2 }), false },
        { "variant lists compare by this equality", QVariantList { QStringLiteral("5") }, QVariantList { 5 },
          false },
        { "variant lists", QVariantList { 5, QStringLiteral("a") }, QVariantList { 5.0, QStringLiteral("a") },
          true },
        { "dictionaries by content", Dictionary { { QStringLiteral("a"), 1 } }.toVariant(),
          Dictionary { { QStringLiteral("A"), 1.0 } }.toVariant(), true },
        { "dictionaries holding text and number",
          Dictionary { { QStringLiteral("a"), QStringLiteral("1") } }.toVariant(),
          Dictionary { { QStringLiteral("a"), 1 } }.toVariant(), false },
        { "same object", QVariant::fromValue(&object), QVariant::fromValue(&object), true },
        { "other object", QVariant::fromValue(&object), QVariant::fromValue(&other), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Variant::Equals(c.a, c.b), c.expected);
        // Swapped as well, since the two sides may have different types and the answer must not
        // depend on which comes first.
        EXPECT_EQ(Variant::Equals(c.b, c.a), c.expected);
    }
}

TEST(Variant, Conversions)
{
    // A text gives the whole number at its start, after spaces and a sign: " 42.9abc" gives 42 and
    // "abc" gives 0. Texts and doubles too large stop at the qint64 limits, but the largest
    // quint64 keeps its bits and becomes -1. The boolean does not follow from the integer: "0.5"
    // and "True" both give 0 yet are true.
    const struct
    {
        QVariant value;
        const char *text;
        qint64 integer;
        bool boolean;
    } cases[] = {
        { QVariant(), "", 0, false },
        { QStringLiteral(""), "", 0, false },
        { QStringLiteral(" 42.9abc"), " 42.9abc", 42, true },
        { QStringLiteral("-7x"), "-7x", -7, true },
        { QStringLiteral("abc"), "abc", 0, false },
        { QStringLiteral("True"), "True", 0, true },
        { QStringLiteral("0.5"), "0.5", 0, true },
        { QStringLiteral("99999999999999999999"), "99999999999999999999", std::numeric_limits<qint64>::max(),
          true },
        { QStringLiteral("-99999999999999999999"), "-99999999999999999999", std::numeric_limits<qint64>::min(),
          true },
        { QStringLiteral(" +12 "), " +12 ", 12, true },
        // Digits of other scripts end the number like any other character.
        { QString::fromUtf8("1\u00B23"), "1\u00B23", 1, true },
        { QString::fromUtf8("\u0663"), "\u0663", 0, false },
        { true, "true", 1, true },
        { 3.9, "3.9", 3, true },
        { -3.9, "-3.9", -3, true },
        { 0.1f, "0.1", 0, true },
        { 1e30, "1e+30", std::numeric_limits<qint64>::max(), true },
        { QVariant::fromValue(std::numeric_limits<qint64>::min()), "-9223372036854775808",
          std::numeric_limits<qint64>::min(), true },
        { QVariant::fromValue(std::numeric_limits<quint64>::max()), "18446744073709551615", -1, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Read as UTF-8 because some rows hold characters outside Latin-1.
        EXPECT_EQ(Variant::ToString(c.value), QString::fromUtf8(c.text));
        EXPECT_EQ(Variant::ToInt64(c.value), c.integer);
        // LeadingInteger takes a text, so only the text rows can be put to it; there it must agree
        // with ToInt64.
        if (c.value.metaType().id() == QMetaType::QString) {
            EXPECT_EQ(Variant::LeadingInteger(c.value.toString()), c.integer);
        }
        EXPECT_EQ(Variant::ToBool(c.value), c.boolean);
    }
    // The number ends at the first character that cannot belong to it, so the unit is ignored; nil
    // counts as zero.
    EXPECT_EQ(Variant::ToDouble(QStringLiteral("2.5kg")), 2.5);
    EXPECT_EQ(Variant::ToDouble(QVariant()), 0);
}

TEST(VariantExtensions, MakeString)
{
    // Elements of 32 and 64 bits print as signed even from unsigned lists: 4294967295 becomes -1
    // and 2^63 becomes -9223372036854775808. Bytes stay unsigned, so 255 is 255. Lists of texts or
    // variants are not printed; their message ends in the element's type code, 8 or 0.
    const struct
    {
        QVariant value;
        const char *text;
    } cases[] = {
        { QVariant(), "(nil)" },
        { QVariant::fromValue(QList<qint64>()), "[]" },
        { QVariant::fromValue(QList<qint64> { 1, -2, 3 }), "[1,-2,3]" },
        { QVariant::fromValue(QList<quint64> { quint64(1) << 63 }), "[-9223372036854775808]" },
        { QVariant::fromValue(QList<quint32> { 4294967295u, 7 }), "[-1,7]" },
        { QVariant::fromValue(QList<qint8> { -5 }), "[-5]" },
        { bytes({ 255 }), "[255]" },
        { QStringList { QStringLiteral("a") }, "Unbknown Array Type 8" },
        { QVariantList { 1 }, "Unbknown Array Type 0" },
        { QStringLiteral("hello"), "hello" },
        { 42, "42" },
        { QStringLiteral(""), "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VariantExtensions::MakeString(c.value), QLatin1String(c.text));
    }
}

TEST(VariantExtensions, StrictlyEquals)
{
    // Arrays must agree in element type as well as content, so bytes 1, 2 differ from the same
    // numbers in 16 bits, while single integers of different widths are equal. Letter case counts
    // for texts and for bytes.
    const Case cases[] = {
        { "abc and ABC", QStringLiteral("abc"), QStringLiteral("ABC"), false },
        { "abc and abc", QStringLiteral("abc"), QStringLiteral("abc"), true },
        { "text and bytes", QStringLiteral("abc"), QByteArray("abc"), true },
        { "bytes differing in case", QByteArray("abc"), QByteArray("aBc"), false },
        { "byte arrays 1 2 3", bytes({ 1, 2, 3 }), bytes({ 1, 2, 3 }), true },
        { "byte arrays of different lengths", bytes({ 1, 2 }), bytes({ 1, 2, 3 }), false },
        { "byte arrays differing in the last element", bytes({ 1, 2, 3 }), bytes({ 1, 2, 4 }), false },
        { "empty byte arrays", bytes({}), bytes({}), true },
        { "16-bit arrays", QVariant::fromValue(QList<qint16> { -1, 300 }),
          QVariant::fromValue(QList<qint16> { -1, 300 }), true },
        { "byte and 16-bit arrays", bytes({ 1, 2 }), QVariant::fromValue(QList<quint16> { 1, 2 }), false },
        { "digit text and integer", QStringLiteral("5"), 5, false },
        { "nil and empty text", QVariant(), QStringLiteral(""), false },
        { "integers of different widths", 5, QVariant::fromValue(qint64(5)), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VariantExtensions::StrictlyEquals(c.a, c.b), c.expected);
    }
}
