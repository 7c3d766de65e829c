// Dravish drawn syntax-coloured on one line: each command a shaded box of
// runs (keywords bold, comments and marked tokens coloured, hints in italics
// between "<" and ">", nested scripts opened), the unread rest highlighted.
// Everything draws with the painter's current font, which the caller sets.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DravishCommand;
class DravishToken;
class QPainter;

namespace DravishDrawing {

enum ColourCode : qint64 { PlainRun = 0, WarningRun = 1, CommentRun = 2, HintRun = 3 };

// One entry per text run, in drawing order.
struct Runs
{
    QStringList texts;
    QList<qint64> widths;
    QList<bool> bolds;
    QList<bool> italics;
    QList<qint64> colourCodes;
};

// A run's width in pixels in the given style, truncated towards zero.
using Measure = std::function<qint64(const QString &text, bool bold, bool italic)>;

// The layout pass: appends the runs and returns their width with 6 px
// between neighbours. The painter forms switch bold and italic in g as they go.
qint64 AddParamsForToken(QPainter &g, const DravishToken &token, Runs &runs);
qint64 AddTokensForCommand(QPainter &g, const DravishCommand &command, Runs &runs);
qint64 AddParamsForToken(const Measure &measure, const DravishToken &token, Runs &runs, int depth = 0);
qint64 AddTokensForCommand(const Measure &measure, const DravishCommand &command, Runs &runs, int depth = 0);

// Draws the command's box with its left edge at x and the text on baseline y;
// x ends 2 px right of the box.
void DrawDravishCommand(QPainter &g, int &x, const int &y, const DravishCommand &command, bool light);
// Draws the unread rest in its box; x ends at the start of the text.
void DrawUnparsedString(QPainter &g, const QString &text, int &x, const int &y, bool light);

// What the one-line display shows for a selection in a script text: the line
// (counted from 1) and its text, or only the override "Multiple Line
// Selection" when the selection spans lines. A line's break belongs to it.
struct ScriptLine
{
    qint64 lineNumber = 0;
    QString codeString;
    QString overrideString;
};
ScriptLine ScriptDisplayLine(const QString &text, qint64 selectionStart, qint64 selectionLength);

} // namespace DravishDrawing
