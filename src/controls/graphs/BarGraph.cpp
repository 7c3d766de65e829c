/*
 * Paints three Qt widgets that show a quantity, and lets the user pick a value in the numbered
 * one. Setters store a number and ask for a repaint, and the paint code works out the picture from
 * the stored state. In the numbered widget, presses and drags share one hit test and one pick
 * step, which caps the value at the limit before signalling; painting and hit testing use the same
 * segment rectangles. The meter instead paints with a stored segment width, which has to be
 * recalculated when its size or border changes.
 */
#include "controls/graphs/BarGraph.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

// ---- BarGraph

BarGraph::BarGraph(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Level"));
}

void BarGraph::setValue(float value)
{
    mValue = value;
    update();
}

void BarGraph::setBarColor(const QColor &color)
{
    mBarColor = color;
    update();
}

// The thresholds are tested from the highest down, so the first one reached decides the colour.
// With the default levels 0.7 is yellow and 0.9 red; the bar's own colour needs a value below
// levelGreen, so it stays unseen until that level is raised above 0.
QColor BarGraph::FillColor() const
{
    if (mValue >= levelRed)
        return QColor(0xFF, 0x00, 0x22);
    if (mValue >= levelYellow)
        return QColor(0xFF, 0xDD, 0x00);
    if (mValue >= levelGreen)
        return QColor(0x00, 0xFF, 0x44);
    return mBarColor;
}

void BarGraph::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const int w = width(), h = height();
    g.setPen(palette().color(QPalette::WindowText));
    g.drawRect(0, 0, w - 1, h - 1);
    if (border == 2)
        g.drawRect(1, 1, w - 3, h - 3);
    // Only the drawn length is clamped to 0 to 1; mValue keeps what was set, and the colour is
    // chosen from it. At a width of 104 a value of 0.5 fills 50 of the 100 inner pixels.
    const double f = qBound(0.0, double(mValue), 1.0);
    g.fillRect(QRectF(2, 2, (w - 4) * f, h - 4), FillColor());
}

// ---- BarGraphControl

BarGraphControl::BarGraphControl(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Count"));
}

void BarGraphControl::setValue(int value)
{
    // The cap comes before the comparison, so asking for 9 with the limit and the value both at 5
    // changes nothing and emits no ValueChanged. There is no lower bound here.
    value = qMin(value, mLimitIndex);
    if (value == mValue)
        return;
    mValue = value;
    emit ValueChanged();
    update();
}

void BarGraphControl::setLimitIndex(int limit)
{
    // Lowering the limit takes a larger value down with it, without ValueChanged. Raising it again
    // does not bring the old value back.
    mLimitIndex = limit;
    if (limit < mValue)
        mValue = limit;
    update();
}

QRect BarGraphControl::SegmentRect(int index) const
{
    if (segments <= 0)
        return QRect();
    // The edges are cut from the exact pitch, so rounding does not add up over many segments. All
    // but the last segment are one pixel wider, to share a border column with the next: at width
    // 400 with 10 segments, the first covers x 0 to 40, the second starts at 40 and the last ends
    // at 399.
    const float pitch = float(double(width()) / double(segments));
    const int left = int(pitch * index);
    const int right = int(pitch * (index + 1));
    const int w = index == segments - 1 ? right - left : right - left + 1;
    return QRect(left, 12, w, 24);
}

int BarGraphControl::FindSegmentForXY(int x, int y) const
{
    // The rectangle is stretched to the widget's full height, so a click on the arrows above or
    // below the strip also picks. A shared border column belongs to the left segment, which is
    // found first.
    for (int i = 0; i < segments; ++i) {
        QRect r = SegmentRect(i);
        r.setTop(0);
        r.setHeight(height());
        if (r.contains(x, y))
            return i;
    }
    return -1;
}

QFont BarGraphControl::LabelFont() const
{
    QFont font = this->font();
    // Without segments the rectangle is empty and the small font is used. At width 396, 24
    // segments are 17 px wide and get 9 points.
    if (SegmentRect(0).width() < 18) {
        font.setFamily(QStringLiteral("Helvetica Neue"));
        font.setPointSize(9);
    } else {
        font.setPointSize(10);
    }
    font.setBold(true);
    return font;
}

void BarGraphControl::Pick(int index)
{
    // A negative index is a point outside the segments and leaves the value alone, so a drag that
    // leaves the strip keeps the last pick.
    if (index < 0 || index == mValue)
        return;
    setValue(index);
    // Also when the limit keeps the value: the user pointed at another segment.
    emit UserChanged();
}

void BarGraphControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint p = event->position().toPoint();
    const int index = FindSegmentForXY(p.x(), p.y());
    if (index < 0)
        return;
    // The flags are set before the pick, so a handler of its signals already finds dragging()
    // true.
    mDragging = mHighlighted = true;
    Pick(index);
    update();
}

void BarGraphControl::mouseMoveEvent(QMouseEvent *event)
{
    if (!mDragging)
        return;
    const QPoint p = event->position().toPoint();
    Pick(FindSegmentForXY(p.x(), p.y()));
}

void BarGraphControl::mouseReleaseEvent(QMouseEvent *)
{
    if (!mDragging)
        return;
    mDragging = mHighlighted = false;
    update();
}

void BarGraphControl::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setFont(LabelFont());
    g.fillRect(rect(), ColorExtensions::UIColor(48));
    const bool dark = Appearance::IsDark();
    const QColor label = ColorExtensions::UIColor(22);
    QColor faint = label;
    faint.setAlphaF(0.25);
    const QFontMetrics metrics(g.font());
    // Painted from right to left, so that in a column shared by two segments the left one's border
    // is drawn last and stays.
    for (int i = segments - 1; i >= 0; --i) {
        const bool picked = i == mValue;
        double saturation = picked ? 1.0 : (dark ? 0.35 : 0.25);
        double v = dark ? (picked && mHighlighted ? 0.6 : 0.75) : (picked && mHighlighted ? 0.75 : 1.0);
        double hue = 0.3333;
        const bool beyond = i > mLimitIndex;
        // Segments above the limit lose their saturation and turn grey; their outline and number
        // use the faint label colour.
        if (beyond) {
            hue = 0;
            saturation = 0;
            v *= dark ? 0.3 : 0.9;
        }
        const QRect r = SegmentRect(i);
        g.fillRect(r, QColor::fromHsvF(float(hue), float(saturation), float(v)));
        g.setPen(beyond ? faint : label);
        g.drawRect(r.adjusted(0, 0, -1, -1));
        // The labels count from 1 while the value and the limit count from 0.
        const QString text = QString::number(i + 1);
        g.setPen(beyond ? faint : QColor(0x27, 0x27, 0x27));
        const int advance = metrics.horizontalAdvance(text);
        const int y = int(r.top() + (r.height() - metrics.height()) / 2.0 + metrics.ascent());
        // The narrow face the labels were drawn for is not on every system: a
        // wider substitute is squeezed into the segment rather than spilling over.
        const int room = r.width() - 2;
        if (advance > room && room > 0) {
            g.save();
            // The origin moves to the segment's centre first, so the squeeze keeps the number
            // centred. A text 20 px wide with room for 15 is scaled to 0.75.
            g.translate(r.left() + r.width() / 2.0, y);
            g.scale(double(room) / advance, 1.0);
            g.drawText(QPointF(-advance / 2.0, 0), text);
            g.restore();
        } else {
            const int x = int(std::lround(r.left() + r.width() / 2.0 - advance / 2.0));
            g.drawText(x, y, text);
        }
    }
    if (segments <= 0)
        return;
    // The arrows above and below the picked segment.
    QRect r = SegmentRect(qBound(0, mValue, segments - 1));
    // A value outside the segments puts the arrows where its segment would lie instead of on the
    // clamped one. With ten segments of 40 px, a value of 12 puts them at x 480, past the right
    // edge, where they are not seen.
    if (mValue < 0 || mValue >= segments) {
        const float pitch = float(double(width()) / double(segments));
        r = QRect(int(pitch * mValue), 12, int(pitch) + 1, 24);
    }
    // The arrows use the 12 px above the strip and the 12 px below it, which with the strip's 24
    // px make up the 48 px of the size hint. Both point at the strip.
    r.setHeight(12);
    r.translate(0, -12);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(label);
    const int c = int(r.left() + r.width() / 2.0);
    QPolygon down;
    down << QPoint(c - 5, r.top()) << QPoint(c + 5, r.top()) << QPoint(c, r.top() + r.height());
    g.drawPolygon(down);
    r.translate(0, 36);
    QPolygon up;
    up << QPoint(c - 5, r.top() + r.height()) << QPoint(c + 5, r.top() + r.height()) << QPoint(c, r.top());
    g.drawPolygon(up);
}

// ---- SegmentedBarGraph

SegmentedBarGraph::SegmentedBarGraph(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Meter"));
}

void SegmentedBarGraph::setSegments(int segments)
{
    mSegments = segments;
    CalcSegmentWidth();
    update();
}

void SegmentedBarGraph::setMinimum(double minimum)
{
    mMinimum = minimum;
    update();
}

void SegmentedBarGraph::setMaximum(double maximum)
{
    mMaximum = maximum;
    update();
}

void SegmentedBarGraph::setValue(float value)
{
    mValue = value;
    update();
}

void SegmentedBarGraph::CalcSegmentWidth()
{
    if (mSegments <= 0) {
        mSegmentWidth = 0;
        return;
    }
    // One pixel of each pitch is left as the gap, and rounding down leaves any rest empty at the
    // right. Without a border, 32 segments in 320 px are 9 px wide and start at 0, 10, 20 and so
    // on. A change of border or width after the first show counts only once this runs again.
    mSegmentWidth = border ? int((width() - 3) / double(mSegments) - 1) : int(width() / double(mSegments) - 1);
}

QList<QPair<int, bool>> SegmentedBarGraph::Segments() const
{
    QList<QPair<int, bool>> result;
    if (mSegments <= 0)
        return result;
    const double step = (mMaximum - mMinimum) / mSegments;
    // The threshold is a segment's upper edge, and the value must exceed it. From 0 to 1 in four
    // segments, 0.6 lights two and exactly 0.5 lights one.
    double threshold = mMinimum + step;
    int x = border ? 3 : 0;
    for (int i = 0; i < mSegments; ++i) {
        result.append({ x, threshold < mValue });
        threshold += step;
        x += mSegmentWidth + 1;
    }
    return result;
}

void SegmentedBarGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The width is worked out at the first show, when the widget has its size; later shows keep
    // it.
    if (!mOpened) {
        mOpened = true;
        CalcSegmentWidth();
    }
}

void SegmentedBarGraph::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const int top = border ? 3 : 0;
    const int h = border ? height() - 6 : height();
    if (border) {
        g.setPen(ColorExtensions::UIColor(42));
        g.drawRect(0, 0, width() - 1, height() - 1);
    }
    // A disabled meter paints all its segments in one colour, lit or not.
    for (const auto &[x, lit] : Segments())
        g.fillRect(x, top, mSegmentWidth, h, !isEnabled() ? ColorExtensions::UIColor(42) : lit ? onColor : offColor);
}
