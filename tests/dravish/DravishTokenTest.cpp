// Tokens: kinds, marks that only rise, shared contents of copies, the range
// test with its percent scale, the kind predicates and the printing.
#include "dravish/Dravish.h"

#include <gtest/gtest.h>

using namespace DravishKeywords;

namespace {

// strType is the opening delimiter: a double quote or [ for strings, ' or ` for variables, # for
// hints, and empty for a bare word.
DravishToken Str(const QString &text, const char *strType)
{
    return DravishToken(text, QString::fromLatin1(strType));
}

} // namespace

// The identifier passed to the constructor decides the type, and id() reports it back for keywords
// alone; a newline token reports 0.
TEST(DravishToken, KindsAndMarks)
{
    const DravishToken newline { quint32(NewlineKind) };
    EXPECT_EQ(newline.type, DravishToken::Newline);
    EXPECT_EQ(newline.id(), 0u);
    const DravishToken keyword { quint32(And) };
    EXPECT_EQ(keyword.type, DravishToken::Keyword);
    EXPECT_EQ(keyword.id(), quint32(And));
    EXPECT_EQ(DravishToken(QStringLiteral("// x"), quint32(LineCommentKind)).type, DravishToken::LineComment);
    EXPECT_EQ(DravishToken(QStringLiteral("/* x */"), quint32(BlockCommentKind)).type, DravishToken::BlockComment);
    // Text together with an identifier that is no comment kind still gives a keyword token, but
    // its id() is 0, so it does not pass for Go.
    const DravishToken odd(QStringLiteral("x"), quint32(Go));
    EXPECT_EQ(odd.type, DravishToken::Keyword);
    EXPECT_EQ(odd.id(), 0u);

    // Clearing has no effect once the mark is set, so a later check that accepts the token cannot
    // wipe out an earlier finding. The copy carries the mark along.
    DravishToken marked(5, DravishToken::Plain);
    marked.setValueWarning(true);
    marked.setValueWarning(false);
    EXPECT_TRUE(marked.valueWarning());
    EXPECT_TRUE(DravishToken(marked).valueWarning());

    // Compares addresses, not contents: a copy that duplicated the list would hold equal strings
    // and still fail. Sharing works because the list is const.
    const DravishToken array(std::make_shared<const QStringList>(QStringList { "1", "2" }));
    const DravishToken copy(array);
    EXPECT_EQ(copy.arrayValues.get(), array.arrayValues.get());
}

// Both bounds are inclusive, as the range 1 to 1 shows. The scale argument says how a plain number
// is to be understood; a token with its own unit keeps that unit.
TEST(DravishToken, InRange)
{
    struct Case
    {
        DravishToken token;
        double min, max;
        DravishToken::ValueType scale;
        bool in;
    };
    // The percent rows fit a scale where 100% is 255: 12% gives 30.6 and lies within 32, 13% gives
    // 33.15 and does not. For the same reason 50% is outside 0 to 100. Variables and nested
    // scripts pass even the impossible range 5 to 4, so no bound is applied to them, while quoted
    // strings and keywords fail however wide the range is.
    const Case cases[] = {
        { DravishToken(100, DravishToken::Plain), 0, 255, DravishToken::Percent, true },
        { DravishToken(101, DravishToken::Plain), 0, 255, DravishToken::Percent, false },
        { DravishToken(255, DravishToken::Absolute), 0, 255, DravishToken::Percent, true },
        { DravishToken(50, DravishToken::Percent), 0, 100, DravishToken::Plain, false },
        { DravishToken(12, DravishToken::Percent), 0, 32, DravishToken::Plain, true },
        { DravishToken(13, DravishToken::Percent), 0, 32, DravishToken::Plain, false },
        { DravishToken(0xFFFF, DravishToken::Hexadecimal), 0, 65535, DravishToken::Percent, true },
        { DravishToken(1, DravishToken::Plain), 1, 1, DravishToken::Plain, true },
        { Str("abc", "\""), 0, 1e9, DravishToken::Plain, false },
        { Str("v", "'"), 5, 4, DravishToken::Plain, true },
        { Str("v", "`"), 5, 4, DravishToken::Plain, true },
        { DravishToken(std::make_shared<const Dravish>(QStringLiteral("GO"))), 5, 4, DravishToken::Plain, true },
        { DravishToken(quint32(Go)), 0, 1e9, DravishToken::Plain, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.token.InRange(c.min, c.max, c.scale), c.in) << c.token.ToStr().toStdString();
}

// The predicates overlap on purpose: one token may be accepted in several roles, so code that
// branches on them depends on the order in which it asks.
TEST(DravishToken, KindPredicates)
{
    // String, implied string, variable, number, array, dotted decimal, fade time.
    struct Case
    {
        DravishToken token;
        const char *expected; // one letter per predicate that holds
    };
    // A variable passes for every role except a nested script, a nested script for string and
    // number but not for variable. A bare word or a hint is an implied string without being a
    // string. Fade times and dotted decimals do not count as numbers, even though they are read
    // from digits.
    const Case cases[] = {
        { Str("a", "\""), "S I" },
        { Str("a", "["), "S I" },
        { Str("a", "'"), "S I V N A D F" },
        { Str("a", "`"), "S I V N A D F" },
        { Str("a", ""), "I" },
        { Str("value", "#"), "I" },
        { DravishToken(std::make_shared<const Dravish>(QString())), "S I N X" },
        { DravishToken(1, DravishToken::Plain), "N" },
        { DravishToken(std::make_shared<const QStringList>()), "A" },
        { DravishToken(DravishDottedDecimal {}), "D" },
        { DravishToken(FadeTimes {}), "F" },
        { DravishToken(quint32(Go)), "" },
    };
    for (const Case &c : cases) {
        QStringList held;
        const DravishToken &t = c.token;
        // The order here must match the order of the letters in the expected texts, since the held
        // letters are joined and compared as one string.
        const std::pair<bool, const char *> predicates[] = {
            { t.IsString(), "S" }, { t.IsImpliedString(), "I" }, { t.IsVariable(), "V" }, { t.IsNumber(), "N" },
            { t.IsArray(), "A" },  { t.IsDottedDecimal(), "D" }, { t.IsFadeTime(), "F" },  { t.IsNestedScript(), "X" },
        };
        for (const auto &[holds, letter] : predicates) {
            if (holds)
                held << QLatin1String(letter);
        }
        EXPECT_EQ(held.join(QLatin1Char(' ')), QLatin1String(c.expected)) << t.ToStr().toStdString();
    }
}

TEST(DravishToken, Printing)
{
    // Arguments follow the field order of FadeTimes, time before delay, whereas the printed text
    // puts the delay first: 3, 1, 5, 0 prints as 1-3/5.
    auto fade = [](float upTime, float upDelay, float downTime, float downDelay) {
        return DravishToken(FadeTimes { upTime, upDelay, downTime, downDelay });
    };
    // A part of -1 ends the address: 1, 2, -1, 4 prints as 1.2 and the 4 is dropped.
    auto dotted = [](qint64 a, qint64 b, qint64 c, qint64 d) { return DravishToken(DravishDottedDecimal { { a, b, c, d } }); };
    struct Case
    {
        DravishToken token;
        const char16_t *text;
    };
    // Equal up and down halves collapse into one, so 3, 0, 3, 0 prints as 3, and a zero delay is
    // left out. Numbers print without an exponent at either extreme. A nested script yields a
    // fixed message, so a caller that wants its contents has to walk nestedScript itself.
    const Case cases[] = {
        { Str("abc", "["), u"[abc]" },
        { Str("abc", "'"), u"'abc'" },
        { Str("abc", ""), u"abc" },
        { Str("cue number", "#"), u"#cue number#" },
        { DravishToken(std::make_shared<const QStringList>(QStringList { "1", "2", "3" })), u"{1,2,3}" },
        { DravishToken(std::make_shared<const QStringList>()), u"{}" },
        { fade(3, 0, 3, 0), u"3" },
        { fade(3, 1, 5, 0), u"1-3/5" },
        { fade(5, 0, 3, 2), u"5/2-3" },
        { fade(0.5f, 0, 0.5f, 0), u"0.5" },
        { dotted(1, 2, -1, 4), u"1.2" },
        { dotted(1, Star, -1, -1), u"1.*" },
        { dotted(1, 2, 3, 4), u"1.2.3.4" },
        { DravishToken(50, DravishToken::Percent), u"50%" },
        { DravishToken(50, DravishToken::Absolute), u"#50" },
        { DravishToken(255, DravishToken::Hexadecimal), u"$FF" },
        { DravishToken(0.1, DravishToken::Plain), u"0.1" },
        { DravishToken(1e21, DravishToken::Plain), u"1000000000000000000000" },
        { DravishToken(1e-7, DravishToken::Plain), u"0.0000001" },
        { DravishToken(quint32(Assign)), u"=" },
        { DravishToken(quint32(FL)), u"FL" },
        { DravishToken(quint32(NewlineKind)), u"\n" },
        { DravishToken(QStringLiteral("// c"), quint32(LineCommentKind)), u"// c" },
        { DravishToken(std::make_shared<const Dravish>(QString())), u"(Can't ToStr Nested Script Directly)" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.token.ToStr(), QString::fromUtf16(c.text));
}

TEST(DravishToken, NumbersPrintBackToTheSameValue)
{
    // The printed text is read again by the tokenizer.
    for (double value : { 0.0, 0.1, 0.3, 1.5, 2.0 / 3, 123456.789, 1e15, 9007199254740993.0, 1e300, 1e-300 }) {
        // Goes through the text and back, so a digit lost in printing or a form the tokenizer
        // cannot read both show up here.
        const Dravish script(DravishToken(value, DravishToken::Plain).ToStr());
        // Stops the test before first() would touch an empty list; it also catches a number that
        // was split into several tokens.
        ASSERT_EQ(script.tokens.size(), 1) << value;
        // Exact equality is intended: 2.0 / 3 has to come back to the last bit, not merely close.
        EXPECT_EQ(script.tokens.first().value, value);
    }
    // The last value is 2 to the power 68, a 1 followed by 17 zeros in hexadecimal. It does not
    // fit 64 bits, so neither direction may pass through a 64-bit integer.
    for (double value : { 0.0, 255.0, 65535.0, 18446744073709551616.0 * 16 }) {
        const Dravish script(DravishToken(value, DravishToken::Hexadecimal).ToStr());
        ASSERT_EQ(script.tokens.size(), 1) << value;
        EXPECT_EQ(script.tokens.first().value, value);
    }
}

TEST(DravishToken, DottedDecimalBytes)
{
    // Four parts of eight bytes each make the 32 bytes. An absent part, -1, is written as eight ff
    // bytes instead of being skipped, so offsets stay fixed, and Star goes out as its keyword
    // identifier.
    const DravishDottedDecimal value { { 1, -1, 0x0102, Star } };
    const QByteArray little = value.toBytes();
    ASSERT_EQ(little.size(), 32);
    EXPECT_EQ(little.mid(0, 8), QByteArray::fromHex("0100000000000000"));
    EXPECT_EQ(little.mid(8, 8), QByteArray::fromHex("ffffffffffffffff"));
    EXPECT_EQ(little.mid(16, 8), QByteArray::fromHex("0201000000000000"));
    // Big-endian order reverses the bytes within a part but not the parts themselves: 0x0102 is
    // still found at offset 16.
    EXPECT_EQ(value.toBytes(false).mid(16, 8), QByteArray::fromHex("0000000000000102"));
    EXPECT_EQ(value.toBytes(false).mid(24, 8), QByteArray::fromHex("000000007fff0070"));
}
