/*
 * Draws text, circles, tiled pictures and focus outlines straight onto a painter, and runs a small
 * text printer on top of one shared cursor. The circle helpers save and restore the painter, while
 * the printer leaves its last font set. A printed piece passes from its style to line breaks, then
 * to the cut at the room left, then to drawing, and lastly moves the cursor. That state outlives a
 * paint, so a block has to begin by setting its origin.
 */
#include "controls/drawing/GraphicsExtensions.h"

#include "common/colors/ColorExtensions.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QTextLayout>
#include <cmath>

namespace GraphicsExtensions {

namespace {

PrinterState sPrinter;

const QString kLineBreak = QStringLiteral("\\n");
// Serves both as the width handed on for unwrapped pieces and as the threshold that selects
// drawing from the baseline point.
constexpr int kNoWrap = 99999;

double TextWidth(const QPainter &g, const QString &text)
{
    return QFontMetricsF(g.font()).horizontalAdvance(text);
}

// The painter's area in its own coordinates: images and pixmaps count their
// pixels, widgets their logical size.
QSizeF DeviceSize(const QPainter &g)
{
    const QPaintDevice *device = g.device();
    if (!device)
        return {};
    if (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap)
        return QSizeF(device->width(), device->height()) / device->devicePixelRatioF();
    return QSizeF(device->width(), device->height());
}

// The printer's cut: the rule of Elide, with the bisection run over the
// advances of one layout of the text's start and the answer then checked (and
// moved by a character where kerning differs) with exact measurements.
// Remembers the last two widths measured, so the piece's own width after its
// cut is not measured again.
class Measurer
{
public:
    explicit Measurer(const QFont &font)
        : mMetrics(font)
    { }
    double operator()(const QString &text)
    {
        for (const Entry &entry : mLast)
            if (entry.text.size() == text.size() && entry.text == text)
                return entry.width;
        const double width = mMetrics.horizontalAdvance(text);
        // Overwrites the older of the two entries. Two are needed because the check of a cut
        // usually ends on a measurement one character too long, which must not push out the
        // accepted one.
        mLast[mNext] = { text, width };
        mNext = 1 - mNext;
        return width;
    }

private:
    struct Entry
    {
        QString text;
        double width = 0;
    };
    QFontMetricsF mMetrics;
    Entry mLast[2];
    int mNext = 0;
};

// With 100 characters of 7 units, an ellipsis of 10 and room 300, the probe stops at 64 (448 is
// too wide), and the bisection settles on 41, since 287 + 10 fits and 294 + 10 does not.
QString ElideForPrint(const QString &text, double room, const QFont &font, Measurer &measurer)
{
    const auto measure = [&measurer](const QString &s) { return measurer(s); };
    if (text.size() <= 24)
        return Elide(text, room, measure);
    qsizetype probe = 32;
    while (probe < text.size() && measure(text.left(probe)) < room)
        probe *= 2;
    if (probe >= text.size()) {
        if (measure(text) < room)
            return text;
        probe = text.size();
    }
    static const QString kEllipsis(QChar(0x2026));
    const double ellipsis = measure(kEllipsis);
    QTextLayout layout(text.left(probe), font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the line does not wrap, so cursorToX(k) is the advance of the first k
    // characters.
    line.setLineWidth(1e9);
    layout.endLayout();
    qsizetype low = 1;
    qsizetype high = probe - 1;
    qsizetype fits = 0;
    while (low <= high) {
        const qsizetype k = low + (high - low) / 2;
        if (line.cursorToX(int(k)) + ellipsis < room) {
            fits = k;
            low = k + 1;
        } else {
            high = k - 1;
        }
    }
    while (fits > 0 && measure(text.left(fits) + kEllipsis) >= room)
        --fits;
    while (fits + 1 < probe && measure(text.left(fits + 1) + kEllipsis) < room)
        ++fits;
    // A cut between the halves of a surrogate pair would leave half a character before the
    // ellipsis.
    if (fits > 0 && text.at(fits - 1).isHighSurrogate())
        --fits;
    return text.left(fits) + kEllipsis;
}

void PrintCR(QPainter &g)
{
    sPrinter.printX = sPrinter.originX;
    sPrinter.printY += QFontMetricsF(g.font()).height();
    sPrinter.truncated = false;
}

void PrintPiece(QPainter &g, const QString &text, int pieceWidth, int wrapWidth)
{
    // Breaks are handled before the truncated test: on a line already cut, the first part is
    // skipped, but the break clears the flag and the next part prints. The parts hold no further
    // break, so the recursion goes one level deep.
    if (text.contains(kLineBreak)) {
        const QStringList parts = text.split(kLineBreak);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                PrintCR(g);
            PrintPiece(g, parts.at(i), pieceWidth, kNoWrap);
        }
        return;
    }
    if (sPrinter.truncated)
        return;
    double limit = sPrinter.limitX;
    // The cut demands a width strictly below the room, hence the extra unit: from 10 with width 50
    // the limit is 61, and a text exactly 50 wide stays whole.
    if (pieceWidth > 0)
        limit = std::trunc(sPrinter.printX + pieceWidth + 1);
    Measurer measure(g.font());
    const QString shown = ElideForPrint(text, limit - sPrinter.printX, g.font(), measure);
    if (pieceWidth < 0 && shown != text)
        sPrinter.truncated = true;
    if (!shown.isEmpty()) {
        if (wrapWidth >= kNoWrap) {
            g.drawText(QPointF(sPrinter.printX, sPrinter.printY), shown);
        } else {
            // The box starts one ascent above the baseline, so the first wrapped line sits level
            // with unwrapped pieces.
            const QRectF box(sPrinter.printX, sPrinter.printY - QFontMetricsF(g.font()).ascent(), wrapWidth, 1e6);
            g.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        }
    }
    sPrinter.printX += measure(shown);
}

void PrintStyled(QPainter &g, const QString &text, int width, bool wrap, bool bold, bool italic)
{
    // Both flags are set for each piece, so bold or italic does not carry over from the piece
    // before, nor from the caller's font.
    QFont font = g.font();
    if (font.bold() != bold || font.italic() != italic) {
        font.setBold(bold);
        font.setItalic(italic);
        g.setFont(font);
    }
    if (wrap)
        PrintPiece(g, text, -1, width);
    else
        PrintPiece(g, text, width, kNoWrap);
}

} // namespace

int DrawCenteredString(QPainter &g, const QString &text, int x, int y)
{
    // The width is truncated before halving: 31.7 becomes 31, the text starts 15.5 left of x, and
    // 15 is returned.
    const int w = int(TextWidth(g, text));
    g.drawText(QPointF(x - w / 2.0, y), text);
    return w / 2;
}

int DrawFullyCenteredString(QPainter &g, const QString &text, int x, int y)
{
    const QFontMetricsF metrics(g.font());
    const int w = int(metrics.horizontalAdvance(text));
    // With ascent 12 and height 16 the baseline lands at y + 4, so the line spans y - 8 to y + 8.
    g.drawText(QPointF(x - w / 2.0, y + metrics.ascent() - metrics.height() / 2.0), text);
    return w / 2;
}

void DrawCenteredCircle(QPainter &g, int x, int y, int radius)
{
    g.save();
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRect(x - radius, y - radius, 2 * radius, 2 * radius));
    g.restore();
}

void FillCenteredCircle(QPainter &g, int x, int y, int radius)
{
    g.save();
    // The pen's colour must be read before the next line removes the pen.
    g.setBrush(g.pen().color());
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRect(x - radius, y - radius, 2 * radius, 2 * radius));
    g.restore();
}

QRect OffsetCopy(const QRect &rect, const QPoint &offset)
{
    return rect.translated(offset);
}

void TilePicture(QPainter &g, const QPixmap &picture)
{
    const QSizeF area = DeviceSize(g);
    const QSizeF tile = picture.deviceIndependentSize();
    // A null picture has no size, and a step of zero would keep the loops below from ending.
    if (tile.width() <= 0 || tile.height() <= 0)
        return;
    for (double y = 0; y < area.height(); y += tile.height())
        for (double x = 0; x < area.width(); x += tile.width())
            g.drawPixmap(QPointF(x, y), picture);
}

QColor FocusOutlineColor(const QList<QColor> &grounds)
{
    // The ring's own blue reads at 1.5:1 on a light row: a sign of state needs 3:1.
    return ColorExtensions::LegibleOn(ColorExtensions::UIColor(21), grounds, 3.0);
}

void DrawFocusOutline(QPainter &g, const QRect &bounds, const QList<QColor> &grounds)
{
    const QColor ring = FocusOutlineColor(grounds);
    // Filled, not stroked: a pen's line at twice the scale falls half a unit
    // outside the bounds on two sides and half inside on the others.
    const QRect r = bounds.normalized();
    if (r.isEmpty())
        return;
    g.fillRect(QRect(r.left(), r.top(), r.width(), 1), ring);
    g.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ring);
    // The sides leave out the corner rows already filled: a height of 6 gives sides of 4.
    g.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), ring);
    g.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), ring);
}

void PrintOrigin(QPainter &, int x, int y, int width)
{
    sPrinter.originX = sPrinter.printX = x;
    sPrinter.originY = sPrinter.printY = y;
    sPrinter.limitX = x + width;
    sPrinter.truncated = false;
}

void Print(QPainter &g, const QString &text, int width, bool wrap)
{
    PrintStyled(g, text, width, wrap, false, false);
}

void PrintBold(QPainter &g, const QString &text, int width, bool wrap)
{
    PrintStyled(g, text, width, wrap, true, false);
}

void PrintItalic(QPainter &g, const QString &text, int width, bool wrap)
{
    PrintStyled(g, text, width, wrap, false, true);
}

void PrintSpace(QPainter &, int n)
{
    sPrinter.printX += n;
}

// The reference is to the live state, so copy any value needed after further printing.
const PrinterState &Printer()
{
    return sPrinter;
}

} // namespace GraphicsExtensions
