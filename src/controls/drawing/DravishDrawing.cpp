/*
 * Lays out and paints a parsed command as a row of styled text runs on one line. A layout pass
 * walks the tokens, opens nested scripts by recursion and appends each run to the parallel lists
 * of Runs while adding up the width; the drawing pass then fills the box and prints the runs with
 * the same gaps. Both passes must agree on kRunGap and on the font, or text and box drift apart.
 * ScriptDisplayLine stands apart and only works on text.
 */
#include "controls/drawing/DravishDrawing.h"

#include "dravish/Dravish.h"

#include <QFontMetricsF>
#include <QPainter>

namespace DravishDrawing {

namespace {

constexpr int kRunGap = 6;
constexpr int kPadding = 4;
// The box starts 12 px above the baseline and, being 16 high, ends 4 below it.
constexpr int kBoxRise = 12;
constexpr int kBoxHeight = 16;

// These values index kColours, so both must keep the same order.
enum Colour { CommandBox, Plain, Warning, Comment, Hint, UnparsedBox, UnparsedText };

struct Shades
{
    quint32 light;
    quint32 dark;
};

// RRGGBB, opaque.
constexpr Shades kColours[] = {
    { 0xDDDDDD, 0x444444 }, // command box
    { 0x222222, 0xCCCCCC }, // plain run
    { 0xC09900, 0xFFCC00 }, // warning run
    { 0x337380, 0x5CCFE5 }, // comment run
    { 0x888888, 0x888888 }, // hint run
    { 0xE5CF73, 0x806600 }, // unparsed box
    { 0x333333, 0xCCCCCC }, // unparsed text
};

QColor ColourOf(Colour colour, bool light)
{
    const quint32 rgb = light ? kColours[colour].light : kColours[colour].dark;
    return QColor(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

void SetStyle(QPainter &g, bool bold, bool italic)
{
    QFont font = g.font();
    if (font.bold() == bold && font.italic() == italic)
        return;
    font.setBold(bold);
    font.setItalic(italic);
    g.setFont(font);
}

// The result holds the painter by reference and must not outlive it. Measuring leaves the painter
// in the style last measured.
Measure PainterMeasure(QPainter &g)
{
    return [&g](const QString &text, bool bold, bool italic) {
        SetStyle(g, bold, italic);
        return qint64(QFontMetricsF(g.font()).horizontalAdvance(text));
    };
}

// Every list grows by one here, which keeps index i the same run in all of them. The width is
// returned so that callers can add it to their total.
qint64 Append(Runs &runs, const QString &text, qint64 width, bool bold, bool italic, qint64 code)
{
    runs.texts << text;
    runs.widths << width;
    runs.bolds << bold;
    runs.italics << italic;
    runs.colourCodes << code;
    return width;
}

} // namespace

qint64 AddParamsForToken(const Measure &measure, const DravishToken &token, Runs &runs, int depth)
{
    // Past the nesting limit the token falls through and prints as a single run, which bounds the
    // recursion.
    if (token.IsNestedScript() && token.nestedScript && depth < Dravish::kMaxNesting) {
        const QList<DravishCommand> commands = token.nestedScript->GetCommands();
        const QString open = QStringLiteral("("), close = QStringLiteral(")");
        qint64 total = Append(runs, open, measure(open, false, false), false, false, PlainRun) + kRunGap;
        for (const DravishCommand &command : commands)
            total += AddTokensForCommand(measure, command, runs, depth + 1);
        // Gaps between commands. With brackets 4 wide and commands of 20 and 30, the total is 4 +
        // 6 + 50 + 6 + 4 + 6 = 76. With no commands this adds -6, leaving the one gap between the
        // brackets.
        total += kRunGap * (qint64(commands.size()) - 1);
        total += Append(runs, close, measure(close, false, false), false, false, PlainRun) + kRunGap;
        return total;
    }
    QString text = token.ToStr();
    // A hint prints between two "#"; a lone "#" is an empty hint.
    const bool hint = text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#'));
    if (hint)
        text = QLatin1Char('<') + text.mid(1, qMax<qsizetype>(text.size() - 2, 0)) + QLatin1Char('>');
    // Bold goes by the token's type alone. For the colour, a hint wins over a warning and a
    // warning over a comment.
    const bool bold = token.type == DravishToken::Keyword;
    qint64 code = PlainRun;
    if (hint)
        code = HintRun;
    else if (token.valueWarning())
        code = WarningRun;
    else if (token.type == DravishToken::LineComment || token.type == DravishToken::BlockComment)
        code = CommentRun;
    return Append(runs, text, measure(text, bold, hint), bold, hint, code);
}

qint64 AddTokensForCommand(const Measure &measure, const DravishCommand &command, Runs &runs, int depth)
{
    qint64 total = 0;
    for (qsizetype i = 0; i < command.params.size(); ++i) {
        total += AddParamsForToken(measure, command.params.at(i), runs, depth);
        if (i + 1 < command.params.size())
            total += kRunGap;
    }
    return total;
}

qint64 AddParamsForToken(QPainter &g, const DravishToken &token, Runs &runs)
{
    return AddParamsForToken(PainterMeasure(g), token, runs);
}

qint64 AddTokensForCommand(QPainter &g, const DravishCommand &command, Runs &runs)
{
    return AddTokensForCommand(PainterMeasure(g), command, runs);
}

void DrawDravishCommand(QPainter &g, int &x, const int &y, const DravishCommand &command, bool light)
{
    Runs runs;
    // The whole width is needed first, because the box has to be filled before the text is drawn
    // over it.
    const qint64 total = AddTokensForCommand(g, command, runs);
    g.fillRect(QRect(x, y - kBoxRise, int(total) + 2 * kPadding, kBoxHeight), ColourOf(CommandBox, light));
    x += kPadding;
    static constexpr Colour kRunColours[] = { Plain, Warning, Comment, Hint };
    for (qsizetype i = 0; i < runs.texts.size(); ++i) {
        SetStyle(g, runs.bolds.at(i), runs.italics.at(i));
        const qint64 code = runs.colourCodes.at(i);
        // Guards the index into kRunColours; another code would keep the pen of the run before.
        if (code >= 0 && code <= 3)
            g.setPen(ColourOf(kRunColours[code], light));
        g.drawText(x, y, runs.texts.at(i));
        x += int(runs.widths.at(i));
        if (i + 1 < runs.texts.size())
            x += kRunGap;
    }
    // The box ends kPadding past the last run, so this gap leaves x 2 px beyond it.
    x += kRunGap;
}

void DrawUnparsedString(QPainter &g, const QString &text, int &x, const int &y, bool light)
{
    // Comes before the measuring below, since a command drawn earlier may have left the font bold
    // or italic.
    SetStyle(g, false, false);
    if (text.isEmpty())
        return;
    const int width = int(QFontMetricsF(g.font()).horizontalAdvance(text));
    g.fillRect(QRect(x, y - kBoxRise, width + 2 * kPadding, kBoxHeight), ColourOf(UnparsedBox, light));
    g.setPen(ColourOf(UnparsedText, light));
    x += kPadding;
    g.drawText(x, y, text);
}

ScriptLine ScriptDisplayLine(const QString &text, qint64 selectionStart, qint64 selectionLength)
{
    const qint64 size = text.size();
    const qint64 first = qBound<qint64>(0, selectionStart, size);
    const qint64 last = qBound<qint64>(0, selectionStart + qMax<qint64>(selectionLength - 1, 0), size);
    // Walk the lines; each ends after its break (LF, CR, CR LF, or the
    // paragraph and line separators a text document may hand over).
    qint64 lineStart = 0;
    qint64 line = 0;
    qint64 firstLine = -1;
    for (qint64 i = 0; i <= size; ++i) {
        qint64 breakLength = 0;
        if (i < size) {
            const char16_t c = text.at(i).unicode();
            if (c == u'\r')
                breakLength = i + 1 < size && text.at(i + 1) == u'\n' ? 2 : 1;
            else if (c == u'\n' || c == u'\u2029' || c == u'\u2028')
                breakLength = 1;
            else
                continue;
        }
        const qint64 lineEnd = i + breakLength; // past the break
        const bool lastLine = i == size;
        if (firstLine < 0 && (first < lineEnd || lastLine))
            firstLine = line;
        if (last < lineEnd || lastLine) {
            ScriptLine result;
            if (firstLine != line) {
                result.overrideString = QStringLiteral("Multiple Line Selection");
                return result;
            }
            result.lineNumber = line + 1;
            // The break counts for finding the line but is left out of its text.
            result.codeString = text.mid(lineStart, i - lineStart);
            return result;
        }
        ++line;
        // The loop's own increment then lands on lineEnd, so a CR LF pair is passed as one break.
        i = lineEnd - 1;
        lineStart = lineEnd;
    }
    return ScriptLine();
}

} // namespace DravishDrawing
