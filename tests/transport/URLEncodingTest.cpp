#include "transport/URLEncoding.h"

#include <gtest/gtest.h>

using namespace URLEncoding;

namespace {

struct Case
{
    QString input;
    QString expected;
};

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
        // One escape per character up to 255, even when the run is UTF-8 for one of them.
        { "%E9%C3%A9", QStringLiteral("\u00E9\u00C3\u00A9") },
        // Above 255 a valid UTF-8 run is one character.
        { "%CE%A9%e2%82%ac%F0%9F%98%80", QStringLiteral("\u03A9\u20AC\U0001F600") },
        // Invalid runs stay one character per escape: overlong, surrogate, cut short.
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
    QString latin1;
    for (int code = 0; code < 256; ++code)
        latin1 += QChar(code);
    const QString wide = latin1 + QStringLiteral("\u0100\u03A9\u20AC\uFFFD\U0001F600");
    EXPECT_EQ(URLDecode(URLEncodePath(wide)), wide);
    QString noPlus = wide;
    noPlus.remove(QLatin1Char('+'));
    EXPECT_EQ(URLDecode(URLEncodeString(noPlus)), noPlus);
    for (const QString &encoded : { URLEncodePath(wide), URLEncodeString(wide) })
        for (QChar c : encoded)
            EXPECT_LT(c.unicode(), 128);
}

} // namespace
