/*
 * Tables of inputs and expected results fix the behaviour of the text helpers: character classes,
 * case folding, hex and number tests, backward search, CSV, paths, natural order, trimming and
 * shortening. Most table texts are UTF-8 literals that u8 turns into QString, so rows can hold
 * characters that take two UTF-16 units and must still count as one. Case folding is checked
 * against Qt's own results, and CSV by writing fields and reading them back. Helpers that take a
 * pattern must throw RuntimeException when it is invalid.
 */
#include "common/text/StringExtensions.h"
#include "common/Exception.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace StringExtensions;

namespace {

// The name does not clash with the u8 literal prefix, which applies only directly before a quote
// mark. The text ends at its first NUL, so data with embedded NULs needs a QByteArray with a
// length instead.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList u8List(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << u8(text);
    return list;
}

// A metric with fixed advances: "." and most characters 10, a space 2, "…" 10.
qreal fixedWidth(const QString &text)
{
    qreal width = 0;
    // toUcs4 yields one entry per character, so a surrogate pair such as "𝄞" is 10 wide and not
    // 20. The truncation rows with pairs depend on this.
    for (const char32_t c : text.toUcs4())
        width += c == U' ' ? 2 : 10;
    return width;
}

} // namespace

TEST(StringExtensions, CharacterClasses)
{
    // The naming dialogs' class: + ? ` : ; / " and a doubled backslash.
    const char *unsafe = "+?`:;/\"\\\\";
    // Classes are written as inside regular expression brackets: "0-9" is a range, while a "-" at
    // the end stands for itself. An empty text contains nothing from the class yet consists only
    // of it, hence false and true. A line end at the end counts as a character, so "abc\n" is not
    // only letters.
    struct Case
    {
        const char *text;
        const char *characterClass;
        bool contains;
        bool only;
    };
    const Case cases[] = {
        { "Name_1", "0-9A-Za-z_", true, true }, { "Name 1", "0-9A-Za-z_", true, false },
        { "", "0-9A-Za-z_", false, true },      { "x=1, y.2-z", "0-9A-Za-z_ ,.=-", true, true },
        { "abc\n", "a-z", true, false },        { "a?b", unsafe, true, false },
        { "show\\name", unsafe, true, false },  { "say \"hi\"", unsafe, true, false },
        { "plain name", unsafe, false, false }, { "::", unsafe, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.characterClass);
        EXPECT_EQ(ContainsChars(u8(c.text), u8(c.characterClass)), c.contains);
        EXPECT_EQ(OnlyContainsChars(u8(c.text), u8(c.characterClass)), c.only);
    }
    // A range that runs backward is an error and must not pass silently as "no match".
    EXPECT_THROW(ContainsChars(u8("abc"), u8("z-a")), RuntimeException);
    EXPECT_THROW(OnlyContainsChars(u8("abc"), u8("z-a")), RuntimeException);
}

// Capitals, neighbours of the ASCII letters, and letters that fold to other lengths.
const char16_t *const kCaseTexts[] = {
    u"00:1A:2B:3C:4D:5E", u"00:1a:2b:3c:4d:5e", u"00:1A:2B:3C:4D:5F", u"00:1A:2B:3C:4D:5", u"",
    u"[", u"{", u"@", u"`", u"k", u"K", u"\u212A", u"stra\u00DFe", u"STRA\u00DFE", u"STRASSE",
    u"\u00C4x", u"\u00E4X", u"\u0130", u"i", u"\u03A3", u"\u03C3", u"\u03C2",
};

TEST(StringExtensions, EqualsIgnoringCaseAgreesWithQt)
{
    // Every text meets every other in both orders, and itself. "[" and "{", like "@" and "`",
    // differ by 0x20 just as "K" and "k" do, so a comparison that simply ignored that bit would
    // wrongly call them equal. U+212A folds to "k" although it lies outside ASCII.
    for (const char16_t *a : kCaseTexts)
        for (const char16_t *b : kCaseTexts) {
            const QString x = QString::fromUtf16(a);
            const QString y = QString::fromUtf16(b);
            EXPECT_EQ(EqualsIgnoringCase(x, y), x.compare(y, Qt::CaseInsensitive) == 0)
                << qPrintable(x) << " / " << qPrintable(y);
        }
}

TEST(StringExtensions, FoldCaseAgreesWithQt)
{
    for (const char16_t *a : kCaseTexts) {
        const QString x = QString::fromUtf16(a);
        EXPECT_EQ(FoldCase(x), x.toCaseFolded()) << qPrintable(x);
        // Repeats the check on a view that starts inside a string; for texts of at most one
        // character that view is empty.
        EXPECT_EQ(FoldCase(QStringView(x).mid(1)), QStringView(x).mid(1).toString().toCaseFolded()) << qPrintable(x);
    }
}

TEST(StringExtensions, HexValueReadsLeadingDigits)
{
    // Reading stops at the first character that is no hex digit, so "0x1F" gives the 0 before the
    // "x". Without a leading digit the result is -1. Only the low 64 bits are kept: sixteen F also
    // come out as -1, and of "123456789ABCDEF01" with its 17 digits the first is lost.
    const std::pair<const char *, qint64> cases[] = {
        { "1F", 31 },
        { "ffz", 255 },
        { "aBc", 2748 },
        { "G1", -1 },
        { "", -1 },
        { " 1F", -1 },
        { "0x1F", 0 },
        { "7FFFFFFFFFFFFFFF", std::numeric_limits<qint64>::max() },
        { "FFFFFFFFFFFFFFFF", -1 },
        { "10000000000000000", 0 },
        { "123456789ABCDEF01", 0x23456789ABCDEF01 },
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(HexValue(u8(text)), expected) << text;
}

TEST(StringExtensions, InStrRevFindsLastOccurrenceWithinLimit)
{
    // Positions count from 1, and 0 means not found, also for an empty search text. A limit of 0
    // or -1 covers the whole text; otherwise the match must end within that many characters. In
    // "abcabc" the last "bc" takes 5 and 6, so limit 5 yields 2 and limit 6 yields 5. Case is
    // ignored, and "𝄞" counts as one position.
    struct Case
    {
        const char *text;
        qint64 limit;
        const char *find;
        qint64 expected;
    };
    const Case cases[] = {
        { "a/b/c", 0, "/", 4 }, { "a/b/c", 3, "/", 2 }, { "a/b/c", -1, "/", 4 },  { "aaa", 0, "aa", 2 },
        { "abc", 0, "x", 0 },   { "A.b.C", 0, "c", 5 }, { "abcabc", 5, "bc", 2 }, { "abcabc", 6, "BC", 5 },
        { "𝄞/𝄞/x", 0, "/", 4 }, { "", 0, "/", 0 },      { "abc", 0, "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.limit) + " / " + c.find);
        EXPECT_EQ(InStrRev(u8(c.text), c.limit, u8(c.find)), c.expected);
    }
}

TEST(StringExtensions, IntegerAndNumberTests)
{
    // An integer is an optional "-" and ASCII digits of any length, so "+5" fails. The number test
    // reads the leading value and accepts it unless it is 0, which is why "12abc" and "1-2" pass.
    // The exact text "0" is the one zero accepted: "00", "-0" and "0.0" are refused.
    struct Case
    {
        const char *text;
        bool integer;
        bool number;
    };
    const Case cases[] = {
        { "-12", true, true },   { "007", true, true },     { "0", true, true },
        { "-", false, false },   { "", false, false },      { "1-2", false, true },
        { "+5", false, true },   { "5.0", false, true },    { "1e3", false, true },
        { "1 2", false, true },  { "00", true, false },     { "-0", true, false },
        { "0.0", false, false }, { "0.0.5", false, false }, { "0e5", false, false },
        { ".5", false, true },   { "12abc", false, true },  { "abc", false, false },
        { "3.5", false, true },  { "٣", false, false },     { "123456789012345678901234567890", true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAnInteger(u8(c.text)), c.integer);
        EXPECT_EQ(IsANumber(u8(c.text)), c.number);
    }
}

TEST(StringExtensions, MakeCSVQuotesOnlyWhereNeeded)
{
    // A comma, a quote mark or a line end calls for quotes, and quote marks inside are doubled.
    // Outer spaces do not, so " padded " is written bare.
    const std::pair<const char *, const char *> cases[] = {
        { "a,b", "\"a,b\"" },
        { "say \"hi\"", "\"say \"\"hi\"\"\"" },
        { "two\nlines", "\"two\nlines\"" },
        { "cr\r", "\"cr\r\"" },
        { " padded ", " padded " },
        { "plain", "plain" },
        { "", "" },
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(MakeCSV(u8(text)), u8(expected)) << text;
}

TEST(StringExtensions, ParseCSVSplitsOneLine)
{
    // Quotes may open in the middle of a field: ab"c,d"e is one field, "abc,de". An unclosed quote
    // runs to the end of the line. White space is trimmed after the quotes are resolved, so even a
    // quoted " x " becomes "x", but a no-break space stays. An empty line is one empty field, and
    // a comma at the end adds another.
    struct Case
    {
        const char *line;
        QStringList fields;
    };
    const Case cases[] = {
        { "", u8List({ "" }) },
        { "a,", u8List({ "a", "" }) },
        { "a,,b", u8List({ "a", "", "b" }) },
        { "a,  \"b, c\"  ,d", u8List({ "a", "b, c", "d" }) },
        { "\"say \"\"hi\"\"\"", u8List({ "say \"hi\"" }) },
        { "a,\"b,c", u8List({ "a", "b,c" }) },
        { "ab\"c,d\"e,f", u8List({ "abc,de", "f" }) },
        { "\" x \"", u8List({ "x" }) },
        { "\ta\r\n, b\n", u8List({ "a", "b" }) },
        { "\"\"", u8List({ "" }) },
        { "\"a\"\"", u8List({ "a\"" }) },
        { "a;b\tc", u8List({ "a;b\tc" }) },
        { "𝄞,\xC2\xA0x", u8List({ "𝄞", "\xC2\xA0x" }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseCSV(u8(c.line)), c.fields);
    }
}

// The reader's form: views into the line, or into the unquoted text of fields
// with quotes, which stay valid while every field of a long line is pieced
// together; both lists start afresh with each line.
TEST(StringExtensions, ParseCSVViewsHoldForTheWholeLine)
{
    QList<QStringView> fields;
    QString unquoted;
    QStringList quotedFields;
    QStringList written;
    // Each field holds quote marks and a comma, so each must be pieced together in the shared
    // unquoted text. Should that text move while growing, views made for earlier fields would
    // point at freed memory.
    for (int i = 0; i < 40; ++i) {
        quotedFields << QStringLiteral("field \"%1\", quoted").arg(i);
        written << MakeCSV(quotedFields.last());
    }
    const QString longLine = written.join(u',') + QStringLiteral(",  plain  ,\"\"");
    const QStringList expected = quotedFields + QStringList { QStringLiteral("plain"), QString() };
    // The short line between two long ones reuses the same lists, so fields left over from the
    // line before would show up as extra entries.
    for (const QString &line : { longLine, QStringLiteral("a,\"b\""), longLine }) {
        SCOPED_TRACE(line.left(20).toStdString());
        ParseCSV(line, fields, unquoted);
        QStringList texts;
        for (const QStringView field : std::as_const(fields))
            texts << field.toString();
        EXPECT_EQ(texts, ParseCSV(line));
        EXPECT_EQ(texts, line == longLine ? expected : QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
    }
}

TEST(StringExtensions, CSVFieldsSurviveWriteAndRead)
{
    const QStringList fields = u8List({ "00:1A:2B:3C:4D:5E", "Stage, left", "the \"main\" rack", " padded ",
                                        "", "two\r\nlines", "\"", ",", "Zürich 𝄞" });
    QStringList written;
    for (const QString &field : fields)
        written << MakeCSV(field);
    QStringList expected = fields;
    // The one field that does not survive: MakeCSV adds no quotes for outer spaces, and the reader
    // trims them.
    expected[3] = u8("padded");
    expected[5] = u8("two\r\nlines");
    EXPECT_EQ(ParseCSV(written.join(u',')), expected);
}

TEST(StringExtensions, PadTo4ByteAlignmentAppendsNuls)
{
    // A length is passed where the data holds NULs, because the constructor from plain text stops
    // at the first one. Lengths that are multiples of 4, including 0, stay as they are; 5 bytes
    // grow to 8.
    const std::pair<QByteArray, QByteArray> cases[] = {
        { "", "" },
        { "abcd", "abcd" },
        { "abcde", QByteArray("abcde\0\0\0", 8) },
        { "abcdef", QByteArray("abcdef\0\0", 8) },
        { QByteArray("\0\1\2", 3), QByteArray("\0\1\2\0", 4) },
        { "abcdefgh", "abcdefgh" },
    };
    for (const auto &[data, expected] : cases)
        EXPECT_EQ(PadTo4ByteAlignment(data), expected) << data.toHex().toStdString();
}

TEST(StringExtensions, PathParts)
{
    // In every row dir followed by file gives the path again. The leaf ignores one slash at the
    // end, so "a/b/" has the leaf "b" but an empty file. The extension follows the last dot of the
    // file: ".hidden" is all extension, while "name." has none and keeps its dot. A backslash does
    // not part folders, yet at the end it marks a directory and is stripped; forcing a slash still
    // adds one after it.
    struct Case
    {
        const char *path;
        const char *dir;
        const char *file;
        const char *leaf;
        const char *extension;
        const char *noExtension;
        bool isDirectory;
        const char *forced;
        const char *stripped;
    };
    const Case cases[] = {
        { "a/b/c.txt", "a/b/", "c.txt", "c.txt", "txt", "c", false, "a/b/c.txt/", "a/b/c.txt" },
        { "a/b/", "a/b/", "", "b", "", "", true, "a/b/", "a/b" },
        { "c.txt", "", "c.txt", "c.txt", "txt", "c", false, "c.txt/", "c.txt" },
        { "/", "/", "", "", "", "", true, "/", "" },
        { "a//", "a//", "", "", "", "", true, "a//", "a/" },
        { "", "", "", "", "", "", false, "/", "" },
        { "a/x.tar.gz", "a/", "x.tar.gz", "x.tar.gz", "gz", "x.tar", false, "a/x.tar.gz/", "a/x.tar.gz" },
        { ".hidden", "", ".hidden", ".hidden", "hidden", "", false, ".hidden/", ".hidden" },
        { "name.", "", "name.", "name.", "", "name.", false, "name./", "name." },
        { "a.b/c", "a.b/", "c", "c", "", "c", false, "a.b/c/", "a.b/c" },
        { "a\\", "", "a\\", "a\\", "", "a\\", true, "a\\/", "a" },
        { "/sdcard/show 1/", "/sdcard/show 1/", "", "show 1", "", "", true, "/sdcard/show 1/",
          "/sdcard/show 1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = u8(c.path);
        EXPECT_EQ(PathDir(path), u8(c.dir));
        EXPECT_EQ(PathFile(path), u8(c.file));
        EXPECT_EQ(PathLeaf(path), u8(c.leaf));
        EXPECT_EQ(PathExtension(path), u8(c.extension));
        EXPECT_EQ(PathFileNoExtension(path), u8(c.noExtension));
        EXPECT_EQ(PathIsDirectory(path), c.isDirectory);
        EXPECT_EQ(PathForceTrailingSlash(path), u8(c.forced));
        EXPECT_EQ(PathStripTrailingSlash(path), u8(c.stripped));
        // The path comes back unchanged for every row, the one with a backslash included.
        EXPECT_EQ(PlatformPath(path), path);
    }
}

TEST(StringExtensions, PathCombineJoinsWithOneSlash)
{
    // One slash or backslash is taken from the end of the first part and one slash from the start
    // of the second, then "/" is put between them. Further slashes stay, so "a/" and "//b" give
    // "a//b". Empty parts get the slash too: "" and "b" give "/b".
    const std::tuple<const char *, const char *, const char *> cases[] = {
        { "a/", "b", "a/b" },    { "a", "/b", "a/b" },
        { "", "b", "/b" },       { "a", "", "a/" },
        { "a/", "//b", "a//b" }, { "a\\", "b", "a/b" },
        { "a//", "b", "a//b" },  { "/sdcard/", "show.cfg", "/sdcard/show.cfg" },
    };
    for (const auto &[a, b, expected] : cases)
        EXPECT_EQ(PathCombine(u8(a), u8(b)), u8(expected)) << a << " + " << b;
}

TEST(StringExtensions, SplitRegExKeepsOnlyMatches)
{
    // The pattern describes the pieces to keep, not what parts them: in "Cue 10-b2" the space and
    // the "-" match nothing and vanish.
    const QString runs = u8("[A-Za-z]+|\\d+");
    EXPECT_EQ(SplitRegEx(u8("abc12def"), runs), u8List({ "abc", "12", "def" }));
    EXPECT_EQ(SplitRegEx(u8("Cue 10-b2"), runs), u8List({ "Cue", "10", "b", "2" }));
    EXPECT_EQ(SplitRegEx(u8("--"), runs), QStringList());
    EXPECT_EQ(SplitRegEx(QString(), runs), QStringList());
    EXPECT_THROW(SplitRegEx(u8("abc"), u8("(")), RuntimeException);
}

TEST(StringExtensions, NaturalSortComparesRunsOfLettersAndDigits)
{
    // Digit runs compare by value, so "007" equals "7" and 2 comes before 10. If all shared runs
    // agree, the text with fewer runs comes first: "A1" before "A1B". A result of 0 does not mean
    // identical texts, as "Spot-2" and "Spot2" show.
    struct Case { const char *a; const char *b; int expected; };
    const Case cases[] = {
        { "Fixture 2", "Fixture 10", -1 }, { "fixture10", "Fixture 10", 0 }, { "A1", "A1B", -1 },
        { "007", "7", 0 },                 { "Spot-2", "Spot2", 0 },        { "B", "a", 1 },
        { "99999999999999999999", "100000000000000000000", -1 }, // beyond 64 bits: by value still
        // Spaces join a run, other characters part it; a digit run sorts before a letter run.
        { "ab c", "a bc", 0 },             { "a-b", "ab", -1 },             { "Cue 1", "Cue A", -1 },
        { "", "", 0 },                     { "--", "", 0 },                 { "", "0", -1 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NaturalSort(u8(c.a), u8(c.b)), c.expected) << c.a << " / " << c.b;
        // Swapping the arguments must turn the sign around; a sort that uses the comparison needs
        // this to give a consistent order.
        EXPECT_EQ(NaturalSort(u8(c.b), u8(c.a)), -c.expected) << c.b << " / " << c.a;
    }
}

TEST(StringExtensions, TrimRemovesSetFromBothEnds)
{
    // The second text is a set of characters and not a word, and letters in it match in either
    // case: "AbaA" without "a" leaves "b". Trimming stops at the first character outside the set,
    // so in "\tgo \t" the tabs shield the space. An empty set removes nothing.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        { " \tab\t ", " \t", "ab" },
        { " ", " \t", "" },
        { "a b", " ", "a b" },
        { "ab ", "", "ab " },
        { "", " ", "" },
        { "AbaA", "a", "b" },
        { "𝄞x𝄞", "𝄞", "x" },
        { "\tgo \t", " ", "\tgo \t" },
    };
    for (const auto &[text, characters, expected] : cases)
        EXPECT_EQ(Trim(u8(text), u8(characters)), u8(expected)) << text << " / " << characters;
}

TEST(StringExtensions, TruncateFitsWithEllipsis)
{
    // Widths come from fixedWidth: "Hello World" is 10 * 10 + 2 = 102. At 100 it must be cut, and
    // "Hello Worl…" would again be 102, so "Hello Wor…" with 92 is the longest that fits. A text
    // exactly as wide as the limit is left whole, and even an empty one is too wide for -1.
    struct Case
    {
        const char *text;
        qint64 width;
        const char *expected;
    };
    const Case cases[] = {
        { "Hello World", 0, "…" },
        { "Hello", 50, "Hello" },
        { "Hello World", 65, "Hello…" }, // first cut "Hello ": the space goes before "…"
        { "Hello World", 100, "Hello Wor…" }, // shortened one character at a time
        { "Hello", 5, "…" }, // nothing fits: "…" even though wider
        { "", 0, "" },
        { "", -1, "…" },
        { "a𝄞𝄞b", 35, "a𝄞…" }, // a pair is one character
        { "ab\t\tcd", 45, "ab\t…" }, // tabs are not spaces
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.width));
        EXPECT_EQ(Truncate(u8(c.text), fixedWidth, c.width), u8(c.expected));
    }
    // A font whose "." has no width still gives a fitting result.
    const auto noDot = [](const QString &text) {
        // Only a lone "." measures 0; longer texts keep their fixed widths. "Hel…" is then exactly
        // 40 and fits, while "Hell…" would be 50.
        return text == u"." ? 0.0 : fixedWidth(text);
    };
    EXPECT_EQ(Truncate(u8("Hello World"), noDot, 40), u8("Hel…"));
}
