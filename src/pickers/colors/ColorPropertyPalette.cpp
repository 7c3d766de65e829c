/*
 * Holds one indicator colour both as a value and as a framed cell, and turns mouse positions, key
 * codes and colours set from code into that pair. Positions go through SelectCell and colours
 * through ChooseCellByColor, which keep the selection fields and mValue in step. User changes emit
 * ChangeColor, while setValue stays silent. MouseDown records the selection that Restore returns
 * to, so it has to run before MouseDrag and MouseUp.
 */
#include "pickers/colors/ColorPropertyPalette.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/drawing/Pictures.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Each channel scaled to 0-255 with the fraction dropped.
QColor FromHsv(double hue, double saturation, double value)
{
    // With full saturation and value, hue 1/12 gives h6 = 0.5, sector 0 and f = 0.5, so t = 0.5
    // and the result is (255, 127, 0).
    const double h6 = hue * 6.0;
    const double sector = std::floor(h6);
    const double f = h6 - sector;
    const double p = value * (1.0 - saturation);
    const double q = value * (1.0 - saturation * f);
    const double t = value * (1.0 - saturation * (1.0 - f));
    double r = value, g = t, b = p;
    switch (int(sector) % 6) {
    case 0: r = value; g = t; b = p; break;
    case 1: r = q; g = value; b = p; break;
    case 2: r = p; g = value; b = t; break;
    case 3: r = p; g = q; b = value; break;
    case 4: r = t; g = p; b = value; break;
    default: r = value; g = p; b = q; break;
    }
    // 127.5 becomes 127, not 128. kKeyColors in the window holds these truncated bytes, so
    // rounding here would stop some of its keys from matching a cell.
    const auto channel = [](double c) { return qBound(0, int(c * 255.0), 255); };
    return QColor(channel(r), channel(g), channel(b));
}

bool SameRgb(const QColor &a, const QColor &b)
{
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue();
}

} // namespace

ColorPropertyPalette::ColorPropertyPalette(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Colour palette"));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            mColors[size_t(row * kColumns + column)] = GetColor(column, row);
}

QColor ColorPropertyPalette::GetColor(qint64 column, qint64 row)
{
    const double hue = double(column) / 12.0;
    if (row <= 2)
        return FromHsv(hue, 0.25 * double(row + 1), 1.0);
    if (row == 3)
        return FromHsv(hue, 1.0, 1.0);
    if (row <= 6)
        return FromHsv(hue, 1.0, 0.75 - 0.25 * double(row - 4));
    // The last row is grey, from white in column 0 to black in column 11; column 6 gives 5/11 *
    // 255 = 115.9, stored as 115.
    return FromHsv(0.0, 0.0, double(11 - column) / 11.0);
}

void ColorPropertyPalette::setValue(const QColor &color)
{
    // ColorPropertyWindow answers ChangeColor by passing the same value back through DisplayColor.
    // Returning here keeps the frame where the user put it, for example on "Other…" while the
    // value is still a grid colour.
    if (color == mValue)
        return;
    mValue = color;
    ChooseCellByColor(color);
}

// The default pattern byte selects the "Default" cell whatever the RGB, an exact RGB match selects
// a grid cell, and the rest counts as a custom colour under "Other…". Alpha plays no part in the
// match.
void ColorPropertyPalette::ChooseCellByColor(const QColor &color)
{
    mSelX = mSelY = -1;
    if (FlashPatterns::PatternOf(color) == FlashPatterns::kDefaultByte) {
        mSelZ = DefaultCell;
        mValue = FlashPatterns::DefaultColor();
        mCustomColor = false;
    } else {
        const auto hit = std::find_if(mColors.begin(), mColors.end(),
                                      [&color](const QColor &cell) { return SameRgb(cell, color); });
        mValue = color;
        if (hit != mColors.end()) {
            const qint64 index = hit - mColors.begin();
            mSelX = index % kColumns;
            mSelY = index / kColumns;
            mSelZ = GridCell;
            mCustomColor = false;
        } else {
            mSelZ = OtherCell;
            mCustomColor = true;
        }
    }
    update();
}

void ColorPropertyPalette::SelectCellByColor(const QColor &color)
{
    const qint64 x = mSelX, y = mSelY, z = mSelZ;
    const QColor was = mValue;
    ChooseCellByColor(color);
    if (x != mSelX || y != mSelY || z != mSelZ || was != mValue) {
        update();
        emit ChangeColor(mValue);
    }
}

void ColorPropertyPalette::MoveSelection(qint64 key)
{
    if (key == 8 || key == 127) {
        SelectCellByColor(FlashPatterns::DefaultColor());
        return;
    }
    if (key == 30 && mSelZ == DefaultCell) {
        SelectCellByColor(QColor(255, 255, 255));
        return;
    }
    if (key < 28 || key > 31 || mSelZ != GridCell)
        return;
    const qint64 c = Pitch();
    // Moves as a pixel inside the cell and lets SelectCell turn it back. At a pitch of 11, column
    // 11 gives px = 123; a step right makes 134, past 132, so px becomes 0 and lands in column 0.
    // A step left from column 0 gives -9, so px becomes 132, which is column 11.
    qint64 px = c * mSelX + 2;
    qint64 py = c * mSelY + 2;
    switch (key) {
    case 29: px = 12 * c < px + c ? 0 : px + c; break;
    case 28: px = px - c < 0 ? 12 * c : px - c; break;
    case 31: py = 8 * c < py + c ? 0 : py + c; break;
    default: py = py - c < 0 ? 8 * c : py - c; break;
    }
    SelectCell(px, py);
}

// Goes back to what MouseDown saved, for a position outside the cells, a refused "Default" or a
// cancelled chooser. It emits nothing itself; SelectCell reports the difference.
void ColorPropertyPalette::Restore()
{
    mSelX = mPrevX;
    mSelY = mPrevY;
    mSelZ = mPrevZ;
    mCustomColor = mPrevZ == OtherCell;
    // The value is always the framed cell's: a grid colour set by the drag
    // must not reach the property while "Default" or "Other…" is framed.
    if (mPrevZ == GridCell && mPrevX >= 0 && mPrevY >= 0)
        mValue = GetColor(mPrevX, mPrevY);
    else if (mPrevZ == DefaultCell)
        mValue = FlashPatterns::DefaultColor();
    else
        mValue = mPrevValue;
}

void ColorPropertyPalette::SelectCell(qint64 x, qint64 y)
{
    const qint64 wasX = mSelX, wasY = mSelY, wasZ = mSelZ;
    const QColor was = mValue;
    const int c = Pitch();
    if (c <= 0)
        return;
    // Truncation goes towards zero, so the margin left of the grid counts as column 0: at a pitch
    // of 11, x = 0 gives -2 / 11, which becomes 0. MoveSelection depends on this when it wraps to
    // 0.
    const qint64 column = qint64(std::trunc(double(x - 2) / c));
    const qint64 row = qint64(std::trunc(double(y - 2) / c));
    const bool inColumns = column >= 0 && column < kColumns;
    if (inColumns && row >= 0 && row < kRows) {
        mSelX = column;
        mSelY = row;
        mSelZ = GridCell;
        const quint8 pattern = FlashPatterns::PatternOf(mValue);
        mValue = FlashPatterns::WithPattern(GetColor(column, row),
                                            pattern < FlashPatterns::kDefaultByte ? pattern : 0);
        mCustomColor = false;
    } else if (inColumns && (row == 8 || row == 9)) {
        // Rows 8 and 9 together cover the strip, which is taller than one pitch. "Other…" only
        // moves the frame here; the value waits for the chooser.
        mSelX = mSelY = -1;
        mSelZ = x < width() / 2 ? DefaultCell : OtherCell;
        if (mSelZ == DefaultCell) {
            if (allowsDefault) {
                mValue = FlashPatterns::DefaultColor();
                mCustomColor = false;
            } else {
                Restore();
            }
        }
    } else {
        Restore();
    }
    if (wasX != mSelX || wasY != mSelY || wasZ != mSelZ || was != mValue) {
        update();
        emit ChangeColor(mValue);
    }
}

void ColorPropertyPalette::ColorPopup()
{
    const QColor start = mValue;
    // ChooseColor returns with the user's answer, so the two signals bracket the time the chooser
    // is up, whether or not a colour comes back.
    emit ShowingColorPicker(true);
    const std::optional<QColor> chosen = SystemHooks::ChooseColor(start, QStringLiteral("Choose a Color"));
    emit ShowingColorPicker(false);
    if (chosen) {
        // The chosen colour keeps the current pattern (none after "Default").
        const quint8 pattern = FlashPatterns::PatternOf(start);
        QColor opaque = *chosen;
        opaque.setAlpha(255);
        setValue(FlashPatterns::WithPattern(opaque, pattern < FlashPatterns::kDefaultByte ? pattern : 0));
        emit ChangeColor(mValue);
        return;
    }
    // Cancelled: back to the selection from before the press, silently.
    Restore();
    update();
}

bool ColorPropertyPalette::MouseDown(int x, int y)
{
    mPrevX = mSelX;
    mPrevY = mSelY;
    mPrevZ = mSelZ;
    mPrevValue = mValue;
    SelectCell(x, y);
    // A press on "Other…" opens the chooser at once; returning false keeps mousePressEvent from
    // arming the release, which could open it a second time.
    if (mSelZ == OtherCell) {
        ColorPopup();
        return false;
    }
    return true;
}

void ColorPropertyPalette::MouseDrag(int x, int y)
{
    SelectCell(x, y);
}

void ColorPropertyPalette::MouseUp(int x, int y)
{
    SelectCell(x, y);
    // Reached when a drag that began on another cell ends on "Other…".
    if (mSelZ == OtherCell)
        ColorPopup();
}

void ColorPropertyPalette::Paint(QPainter &g) const
{
    const int c = Pitch();
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            g.fillRect(2 + c * column, 2 + c * row, c - 1, c - 1, mColors[size_t(row * kColumns + column)]);
    QFont font = g.font();
    font.setPointSize(10);
    g.setFont(font);
    const QFontMetricsF metrics(font);
    const int stripTop = 8 * c + 2;
    const int baseline = 8 * c + 15;

    g.fillRect(2, stripTop, 6 * c - 1, 18, ColorExtensions::UIColor(5));
    const QString defaultLabel = QStringLiteral("Default");
    const int tw = int(metrics.horizontalAdvance(defaultLabel));
    const int middle = int(2 + (6 * c - 1) / 2.0 - tw / 2.0);
    g.setPen(ColorExtensions::UIColor(allowsDefault ? 22 : 18));
    g.drawText(middle - 10, baseline, defaultLabel);
    const QPixmap picture = Pictures::Get(QStringLiteral("Default"), this);
    if (!picture.isNull())
        g.drawPixmap(middle + tw - 4, 8 * c + 4, picture);

    // mCustomColor is still false when a drag reaches "Other…" from a grid cell, so the cell keeps
    // its plain fill until a colour has been chosen.
    const bool showCustom = mCustomColor && mSelZ == OtherCell;
    QColor otherFill = ColorExtensions::UIColor(5);
    if (showCustom) {
        otherFill = mValue;
        otherFill.setAlpha(255);
    }
    g.fillRect(6 * c + 2, stripTop, 6 * c - 1, 18, otherFill);
    const QString otherLabel = QStringLiteral("Other\u2026");
    g.setPen(showCustom && otherFill.valueF() < 0.75 ? QColor(0xF0, 0xF0, 0xF0) : ColorExtensions::UIColor(22));
    g.drawText(int(6 * c + 2 + (6 * c - 1) / 2.0 - int(metrics.horizontalAdvance(otherLabel)) / 2.0), baseline,
               otherLabel);

    QPen frame(QColor(255, 255, 255));
    frame.setWidth(2);
    g.setPen(frame);
    g.setBrush(Qt::NoBrush);
    if (mSelX >= 0 && mSelY >= 0)
        g.drawRect(int(c * mSelX), int(c * mSelY), c + 3, c + 3);
    else if (mSelZ == DefaultCell)
        g.drawRect(0, 8 * c, 6 * c + 3, 22);
    else if (mSelZ == OtherCell)
        g.drawRect(6 * c, 8 * c, 6 * c + 3, 22);
}

void ColorPropertyPalette::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}

void ColorPropertyPalette::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    mPressTaken = event->button() == Qt::LeftButton && MouseDown(at.x(), at.y());
}

void ColorPropertyPalette::mouseMoveEvent(QMouseEvent *event)
{
    if (mPressTaken)
        MouseDrag(event->position().toPoint().x(), event->position().toPoint().y());
}

void ColorPropertyPalette::mouseReleaseEvent(QMouseEvent *event)
{
    if (!mPressTaken)
        return;
    // Cleared before MouseUp, which may wait in the chooser while other mouse events arrive.
    mPressTaken = false;
    MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}
