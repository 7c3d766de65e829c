/*
 * Keeps two sets of colours per key: the on and off colours with a pattern, which the setters only
 * store, and the colour currently shown, which LEDTimer picks from them and paintEvent draws. The
 * panel joins the blink clock when shown and leaves it when hidden. Painting and hit testing both
 * lay the keys out afresh, so they agree after a resize. A press remembers its key as the
 * highlighted one until the release.
 */
#include "controls/deviceviews/FunctionButtonPanel.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Checks against all eight keys, not the button count, so keys that are not painted can still be
// given colours. Out of range, setters do nothing and getters return an invalid colour, an empty
// rectangle or pattern 0.
bool Valid(int index)
{
    return index >= 0 && index < FunctionButtonPanel::kKeys;
}

} // namespace

FunctionButtonPanel::FunctionButtonPanel(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Function Buttons"));
    // A default QColor is invalid; black gives the keys a real colour to paint before the first
    // tick.
    mOnColor.fill(Qt::black);
    mOffColor.fill(Qt::black);
    mLEDedColor.fill(Qt::black);
}

void FunctionButtonPanel::setButtonCount(int count)
{
    mButtonCount = qBound(0, count, kKeys);
    update();
}

QColor FunctionButtonPanel::onColor(int index) const
{
    return Valid(index) ? mOnColor[size_t(index)] : QColor();
}

void FunctionButtonPanel::setOnColor(int index, const QColor &color)
{
    if (Valid(index))
        mOnColor[size_t(index)] = color;
}

QColor FunctionButtonPanel::offColor(int index) const
{
    return Valid(index) ? mOffColor[size_t(index)] : QColor();
}

void FunctionButtonPanel::setOffColor(int index, const QColor &color)
{
    if (Valid(index))
        mOffColor[size_t(index)] = color;
}

quint8 FunctionButtonPanel::flash(int index) const
{
    return Valid(index) ? mFlash[size_t(index)] : 0;
}

void FunctionButtonPanel::setFlash(int index, quint8 pattern)
{
    if (Valid(index))
        mFlash[size_t(index)] = pattern;
}

QColor FunctionButtonPanel::shownColor(int index) const
{
    return Valid(index) ? mLEDedColor[size_t(index)] : QColor();
}

void FunctionButtonPanel::LayoutButtons()
{
    const qint64 gap = MorvantisUIHelpers::Pin(width() / 64, 4, 16);
    // Seven gaps separate eight keys. A width of 640 gives a gap of 10 and keys 71.25 wide, so the
    // second key starts at 81.25.
    const double w = (width() - 7.0 * double(gap)) / 8.0;
    for (int i = 0; i < kKeys; ++i) {
        const double left = i * (w + double(gap));
        mButton[size_t(i)] = QRectF(left, 0, w, height());
    }
}

QRectF FunctionButtonPanel::buttonRect(int index) const
{
    return Valid(index) ? mButton[size_t(index)] : QRectF();
}

int FunctionButtonPanel::IndexForCoordinates(int x, int y)
{
    LayoutButtons();
    for (int i = 0; i < mButtonCount; ++i) {
        const QRectF &r = mButton[size_t(i)];
        // Right and bottom edges are exclusive and the gaps belong to no key: at a width of 640, x
        // = 71 hits key 0, 72 hits none and 82 hits key 1.
        if (x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom())
            return i;
    }
    return -1;
}

bool FunctionButtonPanel::GetFunctionFlashState(quint8 pattern, int step)
{
    return FlashPatterns::IsLit(pattern, step);
}

void FunctionButtonPanel::LEDTimer(int phase)
{
    // The step is the clock's own phase rather than a local count, so a panel shown later falls in
    // with the others.
    mLEDFlashStep = phase;
    bool changed = false;
    for (size_t i = 0; i < size_t(mButtonCount); ++i) {
        const QColor &next = GetFunctionFlashState(mFlash[i], mLEDFlashStep) ? mOnColor[i] : mOffColor[i];
        if (next != mLEDedColor[i]) {
            mLEDedColor[i] = next;
            changed = true;
        }
    }
    if (changed)
        update();
}

void FunctionButtonPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    BlinkClock::instance().Listen(this, [this](int phase) { LEDTimer(phase); });
}

void FunctionButtonPanel::hideEvent(QHideEvent *event)
{
    BlinkClock::instance().Unlisten(this);
    QWidget::hideEvent(event);
}

void FunctionButtonPanel::paintEvent(QPaintEvent *)
{
    LayoutButtons();
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < mButtonCount; ++i) {
        const bool pressed = i == mHighlightedButton;
        // A copy, so that shrinking a pressed key leaves its hit area alone.
        QRectF r = mButton[size_t(i)];
        if (pressed)
            r.adjust(1, 1, -1, -1);
        QColor fill = mLEDedColor[size_t(i)];
        if (pressed)
            fill = ColorExtensions::Mix(fill, Qt::black, 0.5);
        QColor border = ColorExtensions::UIColor(22);
        if (pressed)
            border = ColorExtensions::Mix(border, Qt::black, 0.25);
        g.setPen(border);
        g.setBrush(fill);
        // The half-pixel inset centres the one-pixel border on whole pixels inside the key instead
        // of spilling over its edge.
        g.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);

        QFont font = g.font();
        font.setBold(true);
        font.setPixelSize(pressed ? 26 : 28);
        g.setFont(font);
        // Judged on the fill after any darkening, so a pressed key can switch to light ink.
        // valueF() is the strongest of the three components, which makes pure blue count as bright
        // and take dark ink.
        QColor ink = fill.valueF() < 0.4 ? QColor(0xDD, 0xDD, 0xDD) : QColor(0x22, 0x22, 0x22);
        if (pressed)
            ink = ColorExtensions::Mix(ink, Qt::black, 0.4);
        g.setPen(ink);
        GraphicsExtensions::DrawFullyCenteredString(g, QString::number(i + 1), int(r.center().x()), int(r.center().y()));
    }
}

void FunctionButtonPanel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    const int i = IndexForCoordinates(at.x(), at.y());
    // Sent before the highlight moves, so a directly connected slot still reads the old
    // highlightedButton(). A press in a gap sends nothing and clears the highlight.
    if (i >= 0)
        emit ButtonEvent(i, true);
    if (i != mHighlightedButton) {
        mHighlightedButton = i;
        update();
    }
}

void FunctionButtonPanel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (mHighlightedButton < 0)
        return;
    // Reports the highlighted key, not the one under the pointer, so dragging off a key before
    // letting go still releases the key that was pressed.
    emit ButtonEvent(mHighlightedButton, false);
    mHighlightedButton = -1;
    update();
}
