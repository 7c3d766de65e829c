// Painting helpers shared by list cells, buttons and canvases: centred text and
// circles, picture tiling, and a small text printer.
//
// The printer writes pieces of plain, bold or italic text along a line from a
// cursor. A piece that would pass the line's right-hand limit is cut with "…";
// the two characters backslash and n inside a text ("\\n" in C++) start a new
// line at the block's left edge. Usage, in a paint handler:
//
//     GraphicsExtensions::PrintOrigin(p, 4, 14, width() - 8);
//     GraphicsExtensions::PrintBold(p, QStringLiteral("Cue 12 "));
//     GraphicsExtensions::Print(p, description);          // cut at the limit; ends the line
//     GraphicsExtensions::Print(p, QStringLiteral("\\nSecond line"));
//
// A piece with width -1 runs to the line's limit, and once cut, the rest of the
// line is skipped until the next line break. A piece with a positive width is
// cut at its own width and does not stop the line. wrap true wraps the piece at
// width instead. The state is one per program and used from the GUI thread
// only: print each block from PrintOrigin to its last piece without another in between.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QImage;
class QPainter;
class QPixmap;
class QPoint;
class QRect;

namespace GraphicsExtensions {

// The text with its baseline at y and centred on x; returns half its width
// (whole pixels).
int DrawCenteredString(QPainter &g, const QString &text, int x, int y);
// The same, centred vertically on y as well.
int DrawFullyCenteredString(QPainter &g, const QString &text, int x, int y);
// The drawing colour is the pen's colour: the outline is drawn with the pen,
// the fill takes the pen's colour.
void DrawCenteredCircle(QPainter &g, int x, int y, int radius);
void FillCenteredCircle(QPainter &g, int x, int y, int radius);
QRect OffsetCopy(const QRect &rect, const QPoint &offset);
// Covers the painter's device with copies of the picture at its own size.
void TilePicture(QPainter &g, const QPixmap &picture);
// Where the keys are: a one-pixel outline just inside bounds, in the focus
// ring's colour taken to 3:1 on each of grounds (what it is drawn over, what
// surrounds it and the face it encloses), the one sign of focus of rows and
// painted buttons.
void DrawFocusOutline(QPainter &g, const QRect &bounds, const QList<QColor> &grounds);
// That outline's colour, for a round control that strokes its own.
QColor FocusOutlineColor(const QList<QColor> &grounds);

void PrintOrigin(QPainter &g, int x, int y, int width);
void Print(QPainter &g, const QString &text, int width = -1, bool wrap = false);
void PrintBold(QPainter &g, const QString &text, int width = -1, bool wrap = false);
void PrintItalic(QPainter &g, const QString &text, int width = -1, bool wrap = false);
// Moves the cursor by n pixels (back for a negative n).
void PrintSpace(QPainter &g, int n);

// The printer's state, for callers that place things after the printed text.
struct PrinterState
{
    double originX = 0;
    double originY = 0;
    double printX = 0; // where the next piece starts
    double printY = 0; // baseline of the current line
    int limitX = 0;
    bool truncated = false; // the current line was cut
};
const PrinterState &Printer();

// The longest start of text that, followed by "…", is narrower than room
// (measured with measure); "…" alone when nothing fits. The whole text when
// it fits as it is. Found by bisection over a start that is known to be too
// wide, so a long text costs a few measurements of short ones.
template<typename Measure> QString Elide(const QString &text, double room, Measure measure);

} // namespace GraphicsExtensions

// ---- implementation of the template

namespace GraphicsExtensions {

template<typename Measure> QString Elide(const QString &text, double room, Measure measure)
{
    if (text.isEmpty())
        return text;
    // Widths grow with length: a start that is already too wide bounds the
    // cut, so long texts are never measured whole.
    qsizetype probe = 16;
    while (probe < text.size() && measure(text.left(probe)) < room)
        probe *= 2;
    if (probe >= text.size()) {
        if (measure(text) < room)
            return text;
        probe = text.size();
    }
    static const QString kEllipsis(QChar(0x2026));
    // Largest k in [1, probe - 1] whose cut fits.
    qsizetype fits = 0;
    qsizetype low = 1;
    qsizetype high = probe - 1;
    while (low <= high) {
        const qsizetype k = low + (high - low) / 2;
        if (measure(text.left(k) + kEllipsis) < room) {
            fits = k;
            low = k + 1;
        } else {
            high = k - 1;
        }
    }
    // Never split a character made of two UTF-16 units.
    if (fits > 0 && text.at(fits - 1).isHighSurrogate())
        --fits;
    return text.left(fits) + kEllipsis;
}

} // namespace GraphicsExtensions
