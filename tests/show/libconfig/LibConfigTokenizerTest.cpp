// The token rules, including strings that end at their closing quote and the
// block cutter that skips quoted strings and comments.
#include "show/libconfig/Config.h"
#include "show/libconfig/LibConfig.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

namespace {

// Takes its text by value because GetNextToken cuts each token off the front of its argument; an
// empty token means nothing is left to cut.
QByteArrayList Tokens(QByteArray text)
{
    QByteArrayList tokens;
    // The bound ends the test if a call ever returned a token without shortening the text. It also
    // caps a case at 1000 tokens.
    for (int guard = 0; guard < 1000; ++guard) {
        const QByteArray token = LibConfig::GetNextToken(text);
        if (token.isEmpty())
            break;
        tokens << token;
    }
    return tokens;
}

struct TokenCase
{
    const char *text;
    QByteArrayList tokens;
};

} // namespace

TEST(LibConfigTokenizer, CutsTheTokensOfEachKind)
{
    const TokenCase cases[] = {
        { "a = 1; # note", { "a", "=", "1", ";", "# note" } },
        { "-5 and 1.5 and 1e-05 and 0x1F and TRUE and ch-1.a_b",
          { "-5", "and", "1.5", "and", "1e-05", "and", "0x1F", "and", "TRUE", "and", "ch-1.a_b" } },
        { "1e+05", { "1e", "05" } },
        { "+5", { "5" } },
        { "/* one */", { "/* one */" } },
        { "/* one\ntwo */ x", { "/* one\ntwo */", "x" } },
        { "/* a * b */", { "a", "b" } },
        { "// rest of line\nx", { "// rest of line", "x" } },
        { "{ x = ( 1, 2 ); }", { "{ x = ( 1, 2 ); }" } },
        { "( {a = 1;}, {b = 2;} )", { "( {a = 1;}, {b = 2;} )" } },
        { "{ a = 1;", { "{ a = 1;" } },
        { "a stray } or )", { "a", "stray", "or" } },
        { "s = \"x\"; # say \"hi", { "s", "=", "\"x\"", ";", "# say \"hi" } },
        { "\"a\", \"b\"", { "\"a\"", ",", "\"b\"" } },
        { "b = \"Hello\"; c = \"S\";", { "b", "=", "\"Hello\"", ";", "c", "=", "\"S\"", ";" } },
        { "s = \"a\\\"b\";", { "s", "=", "\"a\\\"b\"", ";" } },
        { "(\"a\", \"b\")", { "(\"a\", \"b\")" } },
        // A quote its line does not close: a string token to the line end.
        { "x \" y\nz", { "x", "\" y", "z" } },
        { "a = \"b\\\"\n;", { "a", "=", "\"b\\\"", ";" } },
        { "", {} },
        { "  \n\t\r\n", {} },
        { ": [ ] + ' ! é", {} },
    };
    for (const TokenCase &c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(LibConfigTokenizer, BlockCutterSkipsQuotedStringsAndComments)
{
    // Brackets inside quoted strings and comments no longer end the block.
    const TokenCase cases[] = {
        { "{ n = \"a}b\"; } tail", { "{ n = \"a}b\"; }", "tail" } },
        { "( \"(x\", 2 ) tail", { "( \"(x\", 2 )", "tail" } },
        { "{ s = \"q\\\"}\"; } t", { "{ s = \"q\\\"}\"; }", "t" } },
        { "{ # a } here\n x = 1; } t", { "{ # a } here\n x = 1; }", "t" } },
        { "{ // }\n x = 1; } t", { "{ // }\n x = 1; }", "t" } },
        { "{ /* } */ x = 1; } t", { "{ /* } */ x = 1; }", "t" } },
        // An unclosed quote on its line is an ordinary byte.
        { "{ a = \"open\n} t", { "{ a = \"open\n}", "t" } },
        // "/* * }" is no comment, so its brace counts.
        { "{ /* * } t", { "{ /* * }", "t" } },
    };
    for (const TokenCase &c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(LibConfigTokenizer, AStringTokenIsUnterminatedWhenItsClosingQuoteIsMissing)
{
    // The closing quote must be the last byte and not escaped. In the third case the backslash
    // before the quote is itself escaped, so the string is closed; in the fifth the backslash
    // escapes the quote, so it stays open. Text after the closing quote counts as unterminated
    // too, and a token that does not start with a quote never does.
    const struct
    {
        const char *token;
        bool unterminated;
    } cases[] = {
        { "\"b\"", false },     { "\"\"", false },   { "\"a\\\\\"", false },
        { "\"", true },         { "\"b\\\"", true }, { "\"open", true },
        { "\"a\" tail", true }, { "x", false },      { "", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(LibConfig::IsUnterminatedString(c.token), c.unterminated) << c.token;
}

TEST(LibConfigTokenizer, GetNextTokenLeavesTheRestAndIndentPrefixesBlanks)
{
    // The token is removed in place, and the blank after it stays for the next call to skip.
    QByteArray text = "name = 1;";
    EXPECT_EQ(LibConfig::GetNextToken(text), "name");
    EXPECT_EQ(text, " = 1;");

    // Each level is four blanks, put before the first line only: level 2 gives eight, and the "b"
    // after the line break is not moved.
    EXPECT_EQ(LibConfig::Indent("a\nb", 2), "        a\nb");
    EXPECT_EQ(LibConfig::Indent("a", 0), "a");

    LibConfig::Config node;
    EXPECT_TRUE(node.IsComment("# x"));
    EXPECT_TRUE(node.IsComment("// x"));
    EXPECT_TRUE(node.IsComment("/* x */"));
    EXPECT_FALSE(node.IsComment("/x"));
    EXPECT_FALSE(node.IsComment(""));
}
