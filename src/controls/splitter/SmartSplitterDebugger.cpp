/*
 * Lays an overlay across a window and draws debug marks on it: boxes round controls, and a
 * splitter's limits and offsets with labels. Marks go into two screen-sized images, one for colour
 * and one a grey mask whose darkness becomes opacity; paintEvent joins them over the window. Both
 * marking methods do nothing until createP has allocated the images, which needs debug on. The
 * drawing helpers take their colour from mColor and don't check the images themselves.
 */
#include "controls/splitter/SmartSplitterDebugger.h"

#include "common/SystemHooks.h"
#include "controls/splitter/SmartSplitter.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

SmartSplitterDebugger::SmartSplitterDebugger(QWidget *window) : QWidget(window)
{
    // The overlay covers the whole window, so clicks have to pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Splitter debug overlay"));
    // A child isn't told when its parent resizes; the filter lets eventFilter follow the window's
    // size.
    if (window)
        window->installEventFilter(this);
}

void SmartSplitterDebugger::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWidget *window = parentWidget())
        setGeometry(0, 0, window->width(), window->height());
    boxHeight = 11;
    // Puts the overlay above its siblings, which would otherwise hide the marks.
    raise();
}

bool SmartSplitterDebugger::eventFilter(QObject *watched, QEvent *event)
{
    // Locked to all four edges of its window.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    // The base class returns false here, so the window still handles its own events.
    return QWidget::eventFilter(watched, event);
}

// Allocates the images on first use while debug is on, and returns true when there is no buffer to
// draw on, not when it succeeds.
bool SmartSplitterDebugger::createP()
{
    bool created = false;
    if (debug && p.isNull()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize(1024, 768);
        p = QImage(size, QImage::Format_RGB32);
        mask = QImage(size, QImage::Format_Grayscale8);
        // Both images are dropped if either fails, so p.isNull() alone answers for the pair.
        if (p.isNull() || mask.isNull()) {
            p = QImage();
            mask = QImage();
        } else {
            created = true;
        }
    }
    if (debug && p.isNull() && !alreadyWarned) {
        // Set before the message goes up, so a repaint arriving meanwhile can't raise a second
        // one.
        alreadyWarned = true;
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Stop;
        message.text = QStringLiteral("CanvasSmartSplitterDebugger can not be initialized.   Not enough available memory.");
        SystemHooks::ShowMessage(message);
    } else if (created) {
        mFont = QFont(QStringLiteral("Geneva"));
        mFont.setPointSize(9);
        mFont.setBold(true);
    }
    return p.isNull();
}

void SmartSplitterDebugger::clearP()
{
    if (createP())
        return;
    QPainter buffer(&p);
    buffer.fillRect(0, 0, width(), height(), Qt::white);
    QPainter maskPainter(&mask);
    maskPainter.fillRect(0, 0, width(), height(), Qt::white);
    // The bounds start inside out, minimum at the far edge and maximum at 0. The first rectangle
    // then sets them, and until then paintEvent finds nothing to draw.
    minXdrawn = width();
    minYdrawn = height();
    maxXdrawn = 0;
    maxYdrawn = 0;
}

void SmartSplitterDebugger::paintEvent(QPaintEvent *)
{
    if (debug && !p.isNull() && maxXdrawn > minXdrawn && maxYdrawn > minYdrawn) {
        const QRect region(minXdrawn, minYdrawn, maxXdrawn - minXdrawn, maxYdrawn - minYdrawn);
        // ARGB32 holds colours that aren't premultiplied, as qRgba builds them in the loop. White
        // mask (255) gives alpha 0, an outline's 68 gives 187 and a label's 34 gives 221.
        QImage part = p.copy(region).convertToFormat(QImage::Format_ARGB32);
        const QImage grey = mask.copy(region);
        for (int y = 0; y < part.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(part.scanLine(y));
            const uchar *alpha = grey.constScanLine(y);
            for (int x = 0; x < part.width(); ++x)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - alpha[x]);
        }
        QPainter painter(this);
        painter.drawImage(region.topLeft(), part);
    }
    // A new size empties the images after this paint has shown the old marks; they stay gone until
    // the marking methods run again.
    if (width() != lastWidth || height() != lastHeight)
        clearP();
    lastWidth = width();
    lastHeight = height();
}

void SmartSplitterDebugger::drawRect(qint64 x, qint64 y, qint64 w, qint64 h)
{
    {
        QPainter buffer(&p);
        buffer.setPen(QPen(mColor, 2));
        buffer.drawRect(QRectF(x, y, w, h));
        QPainter maskPainter(&mask);
        maskPainter.setPen(QColor(68, 68, 68));
        maskPainter.drawRect(QRectF(x, y, w, h));
    }
    minXdrawn = int(qMin<qint64>(minXdrawn, x));
    minYdrawn = int(qMin<qint64>(minYdrawn, y));
    maxXdrawn = int(qMax<qint64>(maxXdrawn, x + w));
    maxYdrawn = int(qMax<qint64>(maxYdrawn, y + h));
}

// Unlike drawRect, this leaves the drawn bounds alone, so a line shows only within the area
// rectangles have spanned.
void SmartSplitterDebugger::drawLine(qint64 x1, qint64 y1, qint64 x2, qint64 y2)
{
    QPainter buffer(&p);
    buffer.setPen(QPen(mColor, 2));
    buffer.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    QPainter maskPainter(&mask);
    maskPainter.setPen(QColor(68, 68, 68));
    maskPainter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Alignment 0 puts the box's left edge at x, 1 centres it and 2 puts its right edge there: with bw
// 60 and x 200, left is 200, 170 or 140.
void SmartSplitterDebugger::drawBoxedString(const QString &text, qint64 x, qint64 y, int alignment)
{
    const qint64 bw = qint64(QFontMetricsF(mFont).horizontalAdvance(text) + 2);
    qint64 left = x;
    if (alignment == 1)
        left = qint64(double(x) - double(bw) / 2);
    else if (alignment == 2)
        left = x - bw;
    QPainter buffer(&p);
    buffer.fillRect(QRectF(left, y, bw, boxHeight), mColor);
    QPainter maskPainter(&mask);
    maskPainter.fillRect(QRectF(left, y, bw, boxHeight), QColor(34, 34, 34));
    buffer.setFont(mFont);
    buffer.setPen(QColor::fromHsvF(0, 0, 0.94));
    buffer.drawText(QPointF(left + 1, y + 9), text);
}

// Gives the control's rectangle in window coordinates, which match the overlay's own because it
// sits at 0,0. The control must be a descendant of the window for mapTo.
QRect SmartSplitterDebugger::controlRect(QWidget *control) const
{
    const QPoint origin = parentWidget() ? control->mapTo(parentWidget(), QPoint(0, 0)) : control->pos();
    return QRect(origin, control->size());
}

void SmartSplitterDebugger::drawBox(QWidget *control)
{
    const QRect r = controlRect(control);
    drawRect(r.x(), r.y(), r.width(), r.height());
    // isVisible is also false when an ancestor is hidden, so such controls get the cross too.
    if (!control->isVisible())
        drawX(control);
}

void SmartSplitterDebugger::drawX(QWidget *control)
{
    const QRect r = controlRect(control);
    const int L = r.x(), T = r.y(), W = r.width(), H = r.height();
    drawLine(L, T, L + W - 2, T + H - 2);
    drawLine(L, T + H - 2, L + W - 2, T);
}

void SmartSplitterDebugger::markControl(QWidget *control)
{
    if (p.isNull() || !control)
        return;
    mColor = QColor(200, 0, 0);
    drawBox(control);
}

void SmartSplitterDebugger::markSplitter(SmartSplitter *splitter, qint64 lo, qint64 hi, bool vertical)
{
    if (p.isNull() || !splitter)
        return;
    // The bar is the splitter's handle between its panes.
    QWidget *bar = splitter->count() >= 2 ? static_cast<QWidget *>(splitter->handle(1)) : splitter;
    // Handle 1 lies between the first two panes; QSplitter keeps handle 0 hidden.
    const QRect r = controlRect(bar);
    const qint64 L = r.x(), T = r.y(), W = r.width(), H = r.height();
    const qint64 mo = splitter->MinLimitOffset, xo = splitter->MaxLimitOffset, bh = boxHeight;
    const QString mos = QString::number(mo), xos = QString::number(xo);
    const QColor green(0, 150, 0), blue(0, 0, 150);
    mColor = green;
    drawBox(bar);
    mColor = blue;
    // Here the limits run along x and the bar supplies the height. With lo 100, hi 500 and offsets
    // 30 and 40, the offset lines stand at 130 and 460.
    if (vertical) {
        drawLine(lo + mo, T, lo + mo, T + H - 2);
        drawBoxedString(QStringLiteral("minLOffset=") + mos, lo + mo, qint64(H / 2.0) + T - bh, 0);
        drawLine(hi - xo, T, hi - xo, T + H - 2);
        // This label starts at mid-height, where the minimum's label ends, so the two don't
        // overlap when their lines are close.
        drawBoxedString(QStringLiteral("maxLOffset=") + xos, hi - xo, qint64(H / 2.0) + T, 2);
        mColor = green;
        drawRect(lo, T, hi - lo, H);
        drawLine(lo + 20, T, hi - 22, T + H - 2);
        drawBoxedString(QStringLiteral("minLimit=") + QString::number(lo), lo, T, 0);
        drawBoxedString(QStringLiteral("maxLimit=") + QString::number(hi), hi, T + H - bh, 2);
    } else {
        drawLine(L, lo + mo, L + W - 2, lo + mo);
        drawBoxedString(QStringLiteral("minLOffset=") + mos, qint64(W / 2.0) + L, lo + mo, 1);
        drawLine(L, hi - xo, L + W - 2, hi - xo);
        // Sits on its line with a small overlap: for a line at 460 and a box height of 11, the
        // label covers 451 to 462.
        drawBoxedString(QStringLiteral("maxLOffset=") + xos, qint64(W / 2.0) + L, hi - xo - bh + 2, 1);
        mColor = green;
        drawRect(L, lo, W, hi - lo);
        drawLine(L + 20, lo, L + W - 22, hi - 2);
        drawBoxedString(QStringLiteral("minLimit=") + QString::number(lo), L, lo, 0);
        drawBoxedString(QStringLiteral("maxLimit=") + QString::number(hi), L + W, hi - bh, 2);
    }
}
