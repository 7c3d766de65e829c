/*
 * Checks the two encoders and the decoder. Characters up to 255 become one escape of their code,
 * while those above become the escapes of their UTF-8 bytes. URLDecode() turns each escape into
 * one character, so the round trip is exact up to 255 only.
 */
#include "transport/URLEncoding.h"

#include <gtest/gtest.h>

using namespace URLEncoding;

namespace {

struct Case
{
    QString input;
    QString expected;
};

// Letters, digits and "-._~" stay and a space becomes '+'. U+00E9 gives %E9, but U+0100 gives
// %C4%80. A surrogate pair is encoded as one character: U+1F600 gives four escapes, not two groups
// of three.
TEST(URLEncoding, EncodeStringTable)
{
    const QList<Case> cases = {
        { "", "" },
        { "a b&c=d", "a+b%26c%3Dd" },
        { "AZaz09-._~", "AZaz09-._~" },
        { "/'+%\n", "%2F%27%2B%25%0A" },
        { QStringLiteral("\u00E9\u00FF\u0000"), QStringLiteral("%E9%FF%00") },
        { QStringLiteral("\u0100\u20AC\U0001F600"), "%C4%80%E2%82%AC%F0%9F%98%80" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(URLEncodeString(c.input), c.expected) << c.input.toStdString();
}

// Unlike URLEncodeString(), the path form keeps '/' and the apostrophe and writes a space as %20.
// A '+' must be escaped, since URLDecode() reads a bare one as a space.
TEST(URLEncoding, EncodePathTable)
{
    const QList<Case> cases = {
        { "", "" },
        { "/shows/My Show/a'b.cfg", "/shows/My%20Show/a'b.cfg" },
        { "100%+#?", "100%25%2B%23%3F" },
        { QStringLiteral("F\u00EAte/\u03A9.cue"), "F%EAte/%CE%A9.cue" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(URLEncodePath(c.input), c.expected) << c.input.toStdString();
}

TEST(URLEncoding, DecodeTable)
{
    const QList<Case> cases = {
        { "", "" },
        { "a+b%26c", "a b&c" },
        { "%2f%41", "/A" },
        // One escape is one character, even when a run of them is UTF-8 for another.
        { "%E9%C3%A9", QStringLiteral("\u00E9\u00C3\u00A9") },
        { "Fu%DF%B2.cue", QStringLiteral("Fu\u00DF\u00B2.cue") },
        { "%CE%A9%e2%82%ac", QStringLiteral("\u00CE\u00A9\u00E2\u0082\u00AC") },
        { "%F0%9F%98%80", QStringLiteral("\u00F0\u009F\u0098\u0080") },
        { "%E0%80%80", QStringLiteral("\u00E0\u0080\u0080") },
        { "%ED%A0%80", QStringLiteral("\u00ED\u00A0\u0080") },
        { "%E2%82", QStringLiteral("\u00E2\u0082") },
        // Malformed escapes are kept as written.
        { "%", "%" },
        { "%4", "%4" },
        { "%zz9", "%zz9" },
        { "%%41", "%%41" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(URLDecode(c.input), c.expected) << c.input.toStdString();
}

TEST(URLEncoding, DecodingUndoesEncoding)
{
    // Every code that fits one escape, including NUL, the control characters and '%' itself.
    QString latin1;
    for (int code = 0; code < 256; ++code)
        latin1 += QChar(code);
    EXPECT_EQ(URLDecode(URLEncodePath(latin1)), latin1);
    QString noPlus = latin1;
    noPlus.remove(QLatin1Char('+'));
    EXPECT_EQ(URLDecode(URLEncodeString(noPlus)), noPlus);
    // Texts that a run of UTF-8 escapes would swallow.
    for (const QString &text :
         { QStringLiteral("Fu\u00DF\u00B2.cue"), QStringLiteral("\u00C3\u00A9\u00E2\u0082\u00AC") })
        EXPECT_EQ(URLDecode(URLEncodePath(text)), text) << text.toStdString();
    // Above 255 a character goes out as its UTF-8 bytes and comes back one character per byte.
    const QString above = QStringLiteral("\u0100\u03A9\u20AC\uFFFD\U0001F600");
    const QString wide = latin1 + above;
    // U+0100, for example, goes out as %C4%80 and comes back as the two characters U+00C4 and
    // U+0080, which is what fromLatin1() makes of its UTF-8 bytes.
    EXPECT_EQ(URLDecode(URLEncodePath(wide)), latin1 + QString::fromLatin1(above.toUtf8()));
    for (const QString &encoded : { URLEncodePath(wide), URLEncodeString(wide) })
        for (QChar c : encoded)
            EXPECT_LT(c.unicode(), 128);
}

} // namespace
