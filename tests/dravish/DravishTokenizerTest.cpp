// Reading scripts: every kind of token, line numbers, the context that makes
// a number fade times or a dotted decimal and a word an implied string, the
// remainder where reading stops; the reading does not depend on what was read
// before, nesting is bounded, and quoting by the writer reads back whole.
#include "DravishText.h"
#include "device/DravishStrings.h"

#include <gtest/gtest.h>

using DravishText::Tokens;

namespace {

// Leaving out the last field is itself an expectation: the whole text must have been read.
struct Case
{
    const char16_t *text;
    const char16_t *tokens;
    const char16_t *unparsed = u"";
};

// Compares the remainder as well as the tokens, because reading stops quietly at text it cannot
// use; the tokens alone would not reveal it.
void ExpectReads(std::span<const Case> cases)
{
    for (const Case &c : cases) {
        const Dravish script(QString::fromUtf16(c.text));
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Tokens(script), QString::fromUtf16(c.tokens)) << text.toStdString();
        EXPECT_EQ(script.unparsedStr, QString::fromUtf16(c.unparsed)) << text.toStdString();
    }
}

// Wraps inner in matching pairs: Nested(2, "GO 5") is "((GO 5))".
QString Nested(int levels, const QString &inner)
{
    return QString(levels, QLatin1Char('(')) + inner + QString(levels, QLatin1Char(')'));
}

} // namespace

// The expected texts use the notation of DravishText: @2 is a line number, printed when it is not
// 1, and ✗ a warning mark.
TEST(DravishTokenizer, EveryKindOfToken)
{
    // Context decides how digits read: 3 is a number after GO, fade times after FADE and an
    // address after BUTTON, and it holds for further numbers, so FADE 3 5 gives two fade times.
    // Unclosed input is treated in two ways: a string is kept and marked, whereas an array or a
    // parenthesis is left unread from its opening character. An address part too large for 64 bits
    // stops at 9223372036854775807. After LOAD, a bare word runs on across the line end, but a
    // line end directly after LOAD lets GO be read as a keyword.
    const Case cases[] = {
        { u"", u"" },
        { u" \t ", u"" },
        { u"GO 5 // start", u"K:Go N:5 LC:// start" },
        { u"GO\nSTOP", u"K:Go K:Stop@2" },
        { u"GO\r\nSTOP", u"K:Go K:Stop@3" },
        { u"// x\nGO", u"LC:// x K:Go" },
        { u"/* a\nb */ GO\nSTOP", u"BC:/* a\nb */ K:Go K:Stop@2" },
        { u"/* open", u"BC:/* open" },
        { u"FADE 3", u"K:Fade F:3" },
        { u"FADE 2-5/3", u"K:Fade F:2-5/3" },
        { u"TIME 5/2-3", u"K:Time F:5/2-3" },
        { u"FADE 3 5", u"K:Fade F:3 F:5" },
        { u"FADE FL", u"K:Fade K:FL" },
        { u"FADE 3/FL", u"K:Fade F:3/100" },
        { u"FADE 2-", u"K:Fade F:2 K:-" },
        { u"BUTTON 2.14", u"K:Button D:2.14" },
        { u"BUTTON 1.*", u"K:Button D:1.*" },
        { u"BUTTON 3.X", u"K:Button D:3 K:.", u"X" },
        { u"BUTTON 1.2 3.4", u"K:Button D:1.2 D:3.4" },
        { u"OUTPUT 99999999999999999999999", u"K:Output D:9223372036854775807" },
        { u"GO 50%", u"K:Go N:50%" },
        { u"#255", u"N:#255" },
        { u"$FF", u"N:$FF" },
        { u"$ff", u"N:$FF" },
        { u"FL", u"K:FL" },
        { u"1.5", u"N:1.5" },
        { u".5", u"N:0.5" },
        { u".", u"N:0" },
        { u"1.2.3", u"N:1.5" },
        { u"-5", u"K:- N:5" },
        { u"#X", u"", u"#X" },
        { u"$", u"", u"$" },
        { u"%", u"K:%" },
        { u"{1, #2, $10, 50%, 'a b'}", u"A:{1,#2,$10,50%,'a b'}" },
        { u"{FL}", u"A:{100%}" },
        { u"{}", u"A:{}" },
        { u"{1 2,}", u"A:{1,2}" },
        { u"{1, \"a\"}", u"", u"{1, \"a\"}" },
        { u"{1", u"", u"{1" },
        { u"DELETE old.txt", u"K:Delete S:old.txt" },
        { u"DELETE 'my file'", u"K:Delete S:'my file'" },
        { u"SET level 50", u"K:Set S:level N:50" },
        { u"P1 SET 5", u"K:Playback N:1 K:Set N:5" },
        { u"LOAD x\nGO", u"K:Load S:x\nGO" },
        { u"LOAD\nGO", u"K:Load K:Go@2" },
        { u"(GO 5)", u"X:(K:Go N:5)" },
        { u"(GO\nSTOP) GO", u"X:(K:Go K:Stop@2) K:Go" },
        { u"((A)", u"", u"((A)" },
        { u"()", u"X:()" },
        { u"\"abc", u"S:\"abc\"✗" },
        { u"\"a\\\"b\" GO", u"S:\"a\\\"b\" K:Go" },
        { u"\"a\\", u"S:\"a\\\"✗" },
        { u"[a[b]c]", u"S:[a[b]c]" },
        { u"[a[b]", u"S:[a[b]]✗" },
        { u"'var' `other`", u"S:'var' S:`other`" },
        { u"GO & STOP", u"K:Go", u"& STOP" },
        { u"  GO 1  \t", u"K:Go N:1" },
        { u"CUE5", u"K:Cue N:5" },
    };
    ExpectReads(cases);
}

// The probe holds a whole number, a dotted one and another whole number, so leftover fade or
// address context would change at least one token's kind.
TEST(DravishTokenizer, ReadingDoesNotDependOnTheScriptReadBefore)
{
    // A script ending in FADE or BUTTON left the next one reading numbers as
    // fade times or addresses; every script now starts afresh.
    const QString probe = QStringLiteral("5 1.2 3");
    const QString expected = Tokens(Dravish(probe));
    // Pins the baseline to plain numbers; without it, the comparisons below could agree on a wrong
    // reading.
    EXPECT_EQ(expected, QStringLiteral("N:5 N:1.2 N:3"));
    // Covers both contexts, at the top level and inside parentheses, and then reads the probe bare
    // and nested.
    for (const char *before : { "GO FADE", "BUTTON", "(GO FADE)", "(BUTTON)", "TIME", "X FADE" }) {
        const Dravish earlier(QString::fromLatin1(before));
        EXPECT_EQ(Tokens(Dravish(probe)), expected) << before;
        EXPECT_EQ(Tokens(Dravish(QStringLiteral("(") + probe + QStringLiteral(")"))), QStringLiteral("X:(") + expected + QStringLiteral(")")) << before;
    }
    // Inside one script a nested script shares the reading context both ways.
    const Case cases[] = {
        { u"(GO FADE) 5", u"X:(K:Go K:Fade) F:5" },
        { u"FADE (3) 4", u"K:Fade X:(F:3) F:4" },
        { u"BUTTON (1.2)", u"K:Button X:(D:1.2)" },
    };
    // The context passes through the parentheses: in (GO FADE) 5 the 5 outside becomes fade times,
    // and in FADE (3) 4 both numbers do.
    ExpectReads(cases);
}

TEST(DravishTokenizer, NestingIsBounded)
{
    const QString inner = QStringLiteral("GO 5");
    const Dravish deepest(Nested(Dravish::kMaxNesting, inner));
    EXPECT_TRUE(deepest.unparsedStr.isEmpty());
    // Points into the tokens that deepest owns, so the script has to stay alive during the walk.
    const Dravish *level = &deepest;
    // Each step asserts a single nested token before following it, so a level that was read
    // differently ends the test instead of leading to a null pointer.
    for (int depth = 0; depth < Dravish::kMaxNesting; ++depth) {
        ASSERT_EQ(level->tokens.size(), 1) << depth;
        ASSERT_TRUE(level->tokens.first().IsNestedScript()) << depth;
        level = level->tokens.first().nestedScript.get();
    }
    EXPECT_EQ(Tokens(*level), QStringLiteral("K:Go N:5"));
    // One step down adds one to the depth, so the innermost script sits exactly at the limit.
    EXPECT_EQ(level->depth(), Dravish::kMaxNesting);

    // One level more: the innermost "(" is not opened; reading stops there.
    const Dravish tooDeep(Nested(Dravish::kMaxNesting + 1, inner));
    level = &tooDeep;
    for (int depth = 0; depth < Dravish::kMaxNesting; ++depth)
        level = level->tokens.first().nestedScript.get();
    // The script at the limit exists but holds no tokens; the refused parenthesis stays in its own
    // unparsedStr, not in that of the outermost script.
    EXPECT_TRUE(level->tokens.isEmpty());
    EXPECT_EQ(level->unparsedStr, QStringLiteral("(GO 5)"));

    // A pasted line of 100,000 parentheses reads without exhausting the stack.
    const Dravish pasted(Nested(100000, inner) + QStringLiteral(" GO"));
    // Two tokens mean that the closing parenthesis of the whole group was still matched, so the GO
    // behind it is read although most of the levels were not opened.
    ASSERT_EQ(pasted.tokens.size(), 2);
    EXPECT_EQ(pasted.tokens.last().id(), quint32(DravishKeywords::Go));
    EXPECT_FALSE(pasted.GetCommands().isEmpty());
}

// Ties DravishStrings::Escape to the tokenizer: whatever a name contains, it must not end the
// string early or swallow the closing quote.
TEST(DravishTokenizer, NamesQuotedByTheWriterReadAsOneString)
{
    for (const char16_t *name : { u"plain", u"say \"hi\"", u"back\\slash", u"ends with \\", u"\\\"", u"\"", u"",
                                  u"two\nlines", u"(paren", u"it's" }) {
        // Escape supplies the inside of the string, the quotes are added here. A name ending in a
        // backslash is the hard case: left as it is, the backslash would escape the closing quote
        // and the string would read as unclosed.
        const QString text = QStringLiteral("LOAD SHOW \"") + DravishStrings::Escape(QString::fromUtf16(name)) + QLatin1Char('"');
        const Dravish script(text);
        // LOAD, SHOW and the string; an early end of the string would leave extra tokens or unread
        // text.
        ASSERT_EQ(script.tokens.size(), 3) << text.toStdString();
        const DravishToken &string = script.tokens.at(2);
        EXPECT_EQ(string.type, DravishToken::String);
        EXPECT_EQ(string.strType, QStringLiteral("\""));
        EXPECT_FALSE(string.valueWarning()) << text.toStdString();
        EXPECT_TRUE(script.unparsedStr.isEmpty());
        // The command in front takes 10 characters, so this compares from the opening quote on.
        // The token keeps the escaped spelling rather than the original name.
        EXPECT_EQ(string.ToStr(), text.mid(10));
    }
}
