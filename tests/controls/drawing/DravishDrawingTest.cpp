// Dravish drawn into an image with the test font: the boxes' geometry, the
// runs' styles and the colours that reach the pixels, nested scripts, the
// unread rest, and the line the one-line display shows for a selection.
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/drawing/DravishDrawing.h"
#include "dravish/Dravish.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace DravishDrawing;

namespace {

// Opaque white in the form QImage::pixel gives back from an RGB32 image, alpha 0xFF included, so
// it compares directly with a pixel read.
constexpr QRgb kBackground = 0xFFFFFFFF;
// The boxes hang on this line: 12 rows above it and 4 from it down, so rows 8 to 23 of the 40,
// with white left above and below for ExpectBox to read.
constexpr int kBaseline = 20;

QRgb Opaque(quint32 rgb)
{
    return 0xFF000000 | rgb;
}

// The parsed Dravish lives only for this statement, so the command is handed back by value. The
// text must hold at least one command, since first() may not be called on an empty list.
DravishCommand FirstCommand(const QString &text)
{
    return Dravish(text).GetCommands().first();
}

// A painter on a white image; unsmoothed text so that every text pixel has
// exactly the run's colour.
class DravishCanvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        image = QImage(600, 40, QImage::Format_RGB32);
        image.fill(kBackground);
        painter = std::make_unique<QPainter>(&image);
        Prepare();
    }
    void Prepare()
    {
        // Runs again after each begin(), which resets the painter's font and hints. With smoothing
        // left on, blended edge pixels would add colours and the exact sets compared with
        // ColoursIn would fail.
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::NoAntialias);
        painter->setFont(font);
        painter->setRenderHint(QPainter::TextAntialiasing, false);
    }
    // Pixels are read with the painter closed; it comes back in its first state.
    void Reopen()
    {
        painter->begin(&image);
        Prepare();
    }
    void TearDown() override { painter.reset(); }

    // Both ends of the area are read, as QRect's bottom() and right() lie inside it: a top of 8
    // and a height of 16 read rows 8 to 23. The area must lie within the image. Reopening drops
    // the font the last drawing left.
    QSet<QRgb> ColoursIn(const QRect &area)
    {
        painter->end();
        QSet<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                colours.insert(image.pixel(x, y));
        }
        Reopen();
        return colours;
    }
    qint64 Width(const QString &text, bool bold, bool italic)
    {
        QFont font = painter->font();
        font.setBold(bold);
        font.setItalic(italic);
        // Cut to whole pixels for one run at a time, so 12.7 counts as 12. The width of several
        // runs is therefore the sum of separate calls plus the gaps, not one call on the joined
        // text.
        return qint64(QFontMetricsF(font).horizontalAdvance(text));
    }
    // The box of a command drawn at x: its colour inside, white right after it.
    void ExpectBox(int left, qint64 width, QRgb colour)
    {
        painter->end();
        // Two opposite corners inside the box, then one pixel beyond its right, top and bottom
        // sides. At left 10 and width 8, columns 10 to 17 are coloured and 18 is white. The column
        // left of the box is not read.
        EXPECT_EQ(image.pixel(left, kBaseline - 12), colour);
        EXPECT_EQ(image.pixel(left + int(width) - 1, kBaseline + 3), colour);
        EXPECT_EQ(image.pixel(left + int(width), kBaseline - 12), kBackground);
        EXPECT_EQ(image.pixel(left, kBaseline - 13), kBackground);
        EXPECT_EQ(image.pixel(left, kBaseline + 4), kBackground);
        Reopen();
    }

    // Declared before the painter that draws on it, so that it is destroyed after it; TearDown
    // closes the painter earlier still.
    QImage image;
    std::unique_ptr<QPainter> painter;
};

} // namespace

TEST_F(DravishCanvas, CommandWithoutTokensIsAnEmptyBox)
{
    DravishCommand command = FirstCommand(QStringLiteral("Go"));
    command.params.clear();
    int x = 10;
    int y = kBaseline;
    DrawDravishCommand(*painter, x, y, command, true);
    // With no text the box is its padding alone, 8 wide, and x goes 2 further for the gap: 10 + 8
    // + 2 = 20.
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, kBaseline);
    ExpectBox(10, 8, Opaque(0xDDDDDD));
}

TEST_F(DravishCanvas, RunsTakeTheirStyleAndColour)
{
    struct Case
    {
        const char16_t *script;
        int param;
        bool mark;
        const char16_t *text;
        bool bold, italic;
        qint64 code;
        quint32 light, dark;
    };
    // The mark does not decide the colour alone. A marked hint stays grey, while a marked comment
    // or command word turns to the warning colour; "Audio 5" has a warning run although its mark
    // is false.
    const Case cases[] = {
        { u"Cue", 1, false, u"<cue number|*|?>", false, true, HintRun, 0x888888, 0x888888 },
        { u"Cue", 1, true, u"<cue number|*|?>", false, true, HintRun, 0x888888, 0x888888 },
        { u"Go", 0, true, u"Go", true, false, WarningRun, 0xC09900, 0xFFCC00 },
        { u"Go", 0, false, u"Go", true, false, PlainRun, 0x222222, 0xCCCCCC },
        { u"5", 0, false, u"5", false, false, PlainRun, 0x222222, 0xCCCCCC },
        { u"// note", 0, false, u"// note", false, false, CommentRun, 0x337380, 0x5CCFE5 },
        { u"/* note */", 0, true, u"/* note */", false, false, WarningRun, 0xC09900, 0xFFCC00 },
        { u"Audio 5", 1, false, u"5", false, false, WarningRun, 0xC09900, 0xFFCC00 },
        { u"DELETE #", 0, false, u"<>", false, true, HintRun, 0x888888, 0x888888 },
    };
    for (const Case &c : cases) {
        const QString script = QString::fromUtf16(c.script);
        for (bool light : { true, false }) {
            const QList<DravishCommand> commands = Dravish(script).GetCommands();
            DravishCommand command = commands.last();
            DravishToken token = command.params.at(c.param);
            token.setValueWarning(c.mark);
            // The token is a copy, so the marked one has to be put back. Leaving it as the only
            // one gives a single run, whose width holds no gap.
            command.params = { token };

            Runs runs;
            const qint64 width = AddTokensForCommand(*painter, command, runs);
            // Stops the test here if there is no run, as the first() calls below need one.
            ASSERT_EQ(runs.texts.size(), 1);
            EXPECT_EQ(runs.texts.first(), QString::fromUtf16(c.text)) << script.toStdString();
            EXPECT_EQ(runs.bolds.first(), c.bold) << script.toStdString();
            EXPECT_EQ(runs.italics.first(), c.italic) << script.toStdString();
            EXPECT_EQ(runs.colourCodes.first(), c.code) << script.toStdString();
            EXPECT_EQ(width, Width(runs.texts.first(), c.bold, c.italic)) << script.toStdString();

            // Wipes the light pass or the case before: a wider box left behind would break the
            // white check to the right of this one.
            image.fill(kBackground);
            int x = 0;
            int y = kBaseline;
            DrawDravishCommand(*painter, x, y, command, light);
            // The font has to be checked before ExpectBox, which reopens the painter with the
            // plain font.
            EXPECT_EQ(painter->font().bold(), c.bold);
            EXPECT_EQ(painter->font().italic(), c.italic);
            const QRgb box = Opaque(light ? 0xDDDDDD : 0x444444);
            ExpectBox(0, width + 8, box);
            EXPECT_EQ(x, width + 10);
            // The sets must be equal, so this also shows that text was drawn and that no white is
            // left inside the box.
            EXPECT_EQ(ColoursIn(QRect(0, kBaseline - 12, int(width) + 8, 16)),
                      (QSet<QRgb> { box, Opaque(light ? c.light : c.dark) }))
                << script.toStdString() << (light ? " light" : " dark");
        }
    }
}

TEST_F(DravishCanvas, CommandsFollowEachOtherTwoPixelsApart)
{
    const QList<DravishCommand> commands = Dravish(QStringLiteral("Channel 5 At 50")).GetCommands();
    ASSERT_EQ(commands.size(), 2);
    int x = 3;
    int y = kBaseline;
    const int first = x;
    DrawDravishCommand(*painter, x, y, commands.at(0), true);
    const int second = x;
    DrawDravishCommand(*painter, x, y, commands.at(1), true);
    // Runs inside one command stand 6 apart. If the two measured 50 and 8, the text would take 64,
    // the box 72, and the next command would start 74 further on.
    const qint64 channelWidth = Width(QStringLiteral("Channel"), true, false) + 6 + Width(QStringLiteral("5"), false, false);
    EXPECT_EQ(second, first + channelWidth + 10);
    ExpectBox(first, channelWidth + 8, Opaque(0xDDDDDD));
    // The second box's width is worked back from where x ended, less the gap of 2.
    ExpectBox(second, x - second - 2, Opaque(0xDDDDDD));
}

TEST_F(DravishCanvas, NestedScriptOpensInParentheses)
{
    const DravishCommand command = FirstCommand(QStringLiteral("At (Go Stop)"));
    Runs runs;
    const qint64 total = AddTokensForCommand(*painter, command, runs);
    EXPECT_EQ(runs.texts, (QStringList { "At", "(", "Go", "Stop", ")" }));
    EXPECT_EQ(runs.bolds, (QList<bool> { true, false, true, true, false }));
    qint64 sum = 0;
    for (qint64 width : runs.widths)
        sum += width;
    // A gap lies between runs but not after the last: five runs have four gaps, 24 pixels.
    EXPECT_EQ(total, sum + 6 * (runs.texts.size() - 1));

    const DravishCommand empty = FirstCommand(QStringLiteral("()"));
    Runs emptyRuns;
    EXPECT_EQ(AddTokensForCommand(*painter, empty, emptyRuns),
              Width(QStringLiteral("("), false, false) + 6 + Width(QStringLiteral(")"), false, false));

    int x = 0;
    int y = kBaseline;
    DrawDravishCommand(*painter, x, y, command, true);
    ExpectBox(0, total + 8, Opaque(0xDDDDDD));
    EXPECT_EQ(x, total + 10);
}

TEST_F(DravishCanvas, DeepNestingLaysOutWithinTheBound)
{
    const QString deep = QString(Dravish::kMaxNesting, QLatin1Char('(')) + QStringLiteral("Go")
        + QString(Dravish::kMaxNesting, QLatin1Char(')'));
    Runs runs;
    AddTokensForCommand(*painter, FirstCommand(deep), runs);
    // One run for each bracket and one for the word. The opening brackets take the indices below
    // kMaxNesting, so "Go" stands exactly at that index.
    EXPECT_EQ(runs.texts.size(), 2 * Dravish::kMaxNesting + 1);
    EXPECT_EQ(runs.texts.at(Dravish::kMaxNesting), QStringLiteral("Go"));

    // A hand-made token nested beyond the bound is drawn as its printed text.
    DravishToken token(std::make_shared<const Dravish>(QStringLiteral("Go")));
    Runs bounded;
    // Counts one unit for each character, so this part needs neither painter nor font.
    const Measure oneEach = [](const QString &text, bool, bool) { return qint64(text.size()); };
    // The last argument starts the depth at the bound already, so the nested script is not opened
    // into brackets and runs.
    AddParamsForToken(oneEach, token, bounded, Dravish::kMaxNesting);
    EXPECT_EQ(bounded.texts, QStringList { token.ToStr() });
}

TEST_F(DravishCanvas, UnparsedRest)
{
    QFont font = painter->font();
    font.setBold(true);
    font.setItalic(true);
    painter->setFont(font);
    int x = 7;
    int y = kBaseline;
    // An empty rest draws nothing and leaves x alone, yet must still clear the bold and italic set
    // above.
    DrawUnparsedString(*painter, QString(), x, y, true);
    EXPECT_EQ(x, 7);
    EXPECT_FALSE(painter->font().bold());
    EXPECT_FALSE(painter->font().italic());
    EXPECT_EQ(ColoursIn(image.rect()), QSet<QRgb> { kBackground });
    // ColoursIn reopened the painter with the plain font; bold italic is put back so that the
    // first drawing below has to clear it itself.
    painter->setFont(font);

    const QString rest = QStringLiteral("& STOP");
    const qint64 width = Width(rest, false, false);
    for (bool light : { true, false }) {
        image.fill(kBackground);
        x = 7;
        DrawUnparsedString(*painter, rest, x, y, light);
        // x moves by 4 only, not past the box as after a command, so the rest has to be the last
        // thing drawn on a line.
        EXPECT_EQ(x, 11);
        const QRgb box = Opaque(light ? 0xE5CF73 : 0x806600);
        ExpectBox(7, width + 8, box);
        EXPECT_EQ(ColoursIn(QRect(7, kBaseline - 12, int(width) + 8, 16)),
                  (QSet<QRgb> { box, Opaque(light ? 0x333333 : 0xCCCCCC) }));
    }
}

TEST(DravishScriptDisplayLine, SelectionInAPlainTextEdit)
{
    struct Case
    {
        const char16_t *text;
        int start;
        int length;
        qint64 line;
        const char16_t *code;
        bool multiple;
    };
    const Case cases[] = {
        { u"GO 1\nSTOP\n\nFADE 3", 1, 2, 1, u"GO 1", false },
        { u"GO 1\nSTOP\n\nFADE 3", 6, 0, 2, u"STOP", false },
        { u"GO 1\nSTOP\n\nFADE 3", 4, 0, 1, u"GO 1", false },  // at the end of the line
        { u"GO 1\nSTOP\n\nFADE 3", 0, 5, 1, u"GO 1", false },  // the line with its break
        { u"GO 1\nSTOP\n\nFADE 3", 10, 0, 3, u"", false },     // the empty line
        { u"GO 1\nSTOP\n\nFADE 3", 17, 0, 4, u"FADE 3", false }, // the end of the text
        { u"GO 1\nSTOP\n\nFADE 3", 2, 4, 0, u"", true },
        { u"GO 1\nSTOP\n\nFADE 3", 0, 17, 0, u"", true },
        { u"GO\n", 3, 0, 2, u"", false },
        { u"", 0, 0, 1, u"", false },
    };
    QPlainTextEdit edit;
    for (const Case &c : cases) {
        edit.setPlainText(QString::fromUtf16(c.text));
        QTextCursor cursor(edit.document());
        cursor.setPosition(c.start);
        cursor.setPosition(c.start + c.length, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        const QTextCursor selection = edit.textCursor();
        const ScriptLine shown = ScriptDisplayLine(edit.toPlainText(), selection.selectionStart(),
                                                   selection.selectionEnd() - selection.selectionStart());
        const std::string label = QString::fromUtf16(c.text).toStdString() + " @" + std::to_string(c.start);
        if (c.multiple) {
            EXPECT_EQ(shown.overrideString, QStringLiteral("Multiple Line Selection")) << label;
            continue;
        }
        EXPECT_TRUE(shown.overrideString.isEmpty()) << label;
        EXPECT_EQ(shown.lineNumber, c.line) << label;
        EXPECT_EQ(shown.codeString, QString::fromUtf16(c.code)) << label;
        // The line the text edit itself puts the selection's start on.
        EXPECT_EQ(shown.lineNumber, edit.document()->findBlock(selection.selectionStart()).blockNumber() + 1) << label;
    }
    // Other line breaks a text may hold.
    const ScriptLine crlf = ScriptDisplayLine(QStringLiteral("A\r\nB"), 3, 1);
    EXPECT_EQ(crlf.lineNumber, 2);
    EXPECT_EQ(crlf.codeString, QStringLiteral("B"));
    const ScriptLine paragraph = ScriptDisplayLine(QStringLiteral("A\u2029B"), 0, 1);
    EXPECT_EQ(paragraph.codeString, QStringLiteral("A"));
}

TEST_F(DravishCanvas, Screenshots)
{
    const QString script = QStringLiteral("Channel 5 At 101 // too high\nCue If (Channel 1 == 5) Then Record Fade 3 Group & rest");
    const Dravish parsed(script);
    for (const auto &[light, ratio] : { std::pair { true, 1 }, std::pair { false, 1 }, std::pair { true, 2 }, std::pair { false, 2 } }) {
        // The pixels grow with the ratio while the drawing keeps its 1200 by 40 units: at 2 the
        // picture is 2400 by 80. The ratio has to be set before the painter opens.
        QImage picture(1200 * ratio, 40 * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(light ? 0xFFFFFFFF : 0xFF202020);
        QPainter g(&picture);
        g.setFont(QApplication::font());
        int x = 4;
        int y = kBaseline;
        // Each call moves x on to where the next command starts, so the order of the calls is the
        // order on the line.
        for (const DravishCommand &command : parsed.GetCommands())
            DrawDravishCommand(g, x, y, command, light);
        DrawUnparsedString(g, parsed.unparsedStr, x, y, light);
        g.end();
        // Only the saving is checked; how the pictures look is left to whoever opens them.
        EXPECT_TRUE(picture.save(TestSupport::screenshotFolder()
                                 + QStringLiteral("/dravish-%1@%2x.png").arg(light ? "light" : "dark").arg(ratio)));
    }
}
