#include "controls/drawing/GraphicsExtensions.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <cmath>

namespace GraphicsExtensions {

namespace {

PrinterState sPrinter;

const QString kLineBreak = QStringLiteral("\\n");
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

void PrintCR(QPainter &g)
{
    sPrinter.printX = sPrinter.originX;
    sPrinter.printY += QFontMetricsF(g.font()).height();
    sPrinter.truncated = false;
}

void PrintPiece(QPainter &g, const QString &text, int pieceWidth, int wrapWidth)
{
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
    if (pieceWidth > 0)
        limit = std::trunc(sPrinter.printX + pieceWidth + 1);
    const QFontMetricsF metrics(g.font());
    const auto measure = [&metrics](const QString &s) { return metrics.horizontalAdvance(s); };
    const QString shown = Elide(text, limit - sPrinter.printX, measure);
    if (pieceWidth < 0 && shown != text)
        sPrinter.truncated = true;
    if (!shown.isEmpty()) {
        if (wrapWidth >= kNoWrap) {
            g.drawText(QPointF(sPrinter.printX, sPrinter.printY), shown);
        } else {
            const QRectF box(sPrinter.printX, sPrinter.printY - metrics.ascent(), wrapWidth, 1e6);
            g.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        }
    }
    sPrinter.printX += measure(shown);
}

void PrintStyled(QPainter &g, const QString &text, int width, bool wrap, bool bold, bool italic)
{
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
    const int w = int(TextWidth(g, text));
    g.drawText(QPointF(x - w / 2.0, y), text);
    return w / 2;
}

int DrawFullyCenteredString(QPainter &g, const QString &text, int x, int y)
{
    const QFontMetricsF metrics(g.font());
    const int w = int(metrics.horizontalAdvance(text));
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
    if (tile.width() <= 0 || tile.height() <= 0)
        return;
    for (double y = 0; y < area.height(); y += tile.height())
        for (double x = 0; x < area.width(); x += tile.width())
            g.drawPixmap(QPointF(x, y), picture);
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

const PrinterState &Printer()
{
    return sPrinter;
}

} // namespace GraphicsExtensions
