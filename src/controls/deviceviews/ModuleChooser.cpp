/*
 * Draws a row of module tiles and turns mouse input into a selected index, where -1 means none.
 * Painting and hit testing both rebuild the tile rectangles first, so a changed count or width
 * needs no separate layout call. Normally a press selects and reports; in button mode a press only
 * highlights, and the release reports and clears. Display mode ignores presses and releases and
 * leaves out the type labels.
 */
#include "controls/deviceviews/ModuleChooser.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/IndicatorCore.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/MorvantisDeviceExtensions.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Right and bottom edges are exclusive, so a point in the gap between two tiles belongs to
// neither.
bool Holds(const QRectF &r, int x, int y)
{
    return x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom();
}

} // namespace

ModuleChooser::ModuleChooser(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Modules"));
}

void ModuleChooser::setSelectedIndex(int index)
{
    // Emits nothing, so a selection set by code does not come back as SelectionChanged. An index
    // without a tile simply highlights none.
    mSelectedIndex = index;
    update();
}

void ModuleChooser::LayoutModules()
{
    // Emptied before the count is checked, so a count of zero leaves no stale tiles to paint or
    // hit, and the division below is never reached.
    mButton.clear();
    if (moduleCount <= 0)
        return;
    const qint64 gap = MorvantisUIHelpers::Pin(width() / 64, 4, 16);
    // Four modules in a width of 640 have gaps of 10 and tiles 152.5 wide; the second starts at
    // 162.5 and the last ends at 640.
    const double w = (width() - double(gap) * (moduleCount - 1)) / moduleCount;
    for (int i = 0; i < moduleCount; ++i)
        mButton.append(QRectF(i * (w + double(gap)), 0, w, height()));
}

QRectF ModuleChooser::tileRect(int index) const
{
    return index >= 0 && index < mButton.size() ? mButton.at(index) : QRectF();
}

int ModuleChooser::IndexForCoordinates(int x, int y)
{
    LayoutModules();
    for (int i = 0; i < mButton.size(); ++i) {
        if (Holds(mButton.at(i), x, y))
            return i;
    }
    return -1;
}

void ModuleChooser::paintEvent(QPaintEvent *)
{
    LayoutModules();
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const bool dark = Appearance::IsDark();
    for (int i = 0; i < mButton.size(); ++i)
        paintTile(g, i, dark);
}

void ModuleChooser::paintTile(QPainter &g, int i, bool dark)
{
    const QRectF &r = mButton.at(i);
    const int cx = int(r.center().x());
    const int bottom = int(r.bottom());
    const bool selected = i == mSelectedIndex;
    // A tile without a type entry counts as -1, not 0, so it still gets the offset letter and, if
    // a colour is given, an LED.
    const qint64 kind = i < moduleType.size() ? moduleType.at(i) : -1;
    // Makes room for the LED: the letter moves 12 left of centre and the LED sits 12 right of it
    // on the same line.
    const int offset = kind != 0 ? 12 : 0;

    MorvantisUIHelpers::DrawPanelBackground(g, int(r.left()), int(r.top()), int(r.width()), int(r.height()), selected, -1);
    const QColor ink = selected && !dark ? QColor(Qt::white) : ColorExtensions::UIColor(22);

    QFont font = g.font();
    font.setBold(true);
    font.setPixelSize(20);
    g.setFont(font);
    g.setPen(ink);
    const QString letter(QChar(65 + i));
    // With no type labels in display mode, the letter takes their place at the bottom and the LED
    // is centred at the top.
    if (displayMode)
        GraphicsExtensions::DrawFullyCenteredString(g, letter, cx, bottom - 18);
    else
        GraphicsExtensions::DrawFullyCenteredString(g, letter, cx - offset, 18);

    if (kind != 0 && i < ledColors.size())
        IndicatorCore::DrawLED(g, ledColors.at(i), displayMode ? cx : cx + 12, 18, 9);

    font.setPixelSize(10);
    g.setFont(font);
    if (!label.isEmpty()) {
        // Once there are labels, each tile gets a pill; one without an entry gets an empty pill 24
        // wide.
        const QString text = i < label.size() ? label.at(i) : QString();
        // 12 of padding on each side: a text 40 wide gives a pill of 64, starting 32 left of
        // centre.
        const int p = int(g.fontMetrics().horizontalAdvance(text)) + 24;
        const QRectF pill(cx - p / 2.0, 32, p, 16);
        const QColor selectedMix = ColorExtensions::UIColor(30);
        const QColor toward = dark ? QColor(Qt::black) : QColor(Qt::white);
        g.setBrush(selected ? ColorExtensions::Mix(selectedMix, toward, 0.1) : dark ? QColor(0x33, 0x33, 0x33) : QColor(0xCC, 0xCC, 0xCC));
        g.setPen(selected ? ColorExtensions::Mix(selectedMix, toward, 0.25) : dark ? QColor(0x44, 0x44, 0x44) : QColor(0xBB, 0xBB, 0xBB));
        g.drawRoundedRect(pill, 8, 8);
        g.setPen(ink);
        GraphicsExtensions::DrawFullyCenteredString(g, text, cx, 40);
    }

    const QPixmap picture = Pictures::Get(MorvantisDeviceExtensions::GetPortTypeThumbnail(kind), this);
    if (!picture.isNull()) {
        // The size in logical units keeps a high-density picture centred; its raw pixel size would
        // shift it up and left.
        const QSizeF size = picture.deviceIndependentSize();
        g.drawPixmap(QPointF(cx - size.width() / 2, bottom - 52 - size.height() / 2), picture);
    }

    if (!displayMode) {
        QString line1;
        QString line2;
        MorvantisDeviceExtensions::GetPortTypeLabels(kind, line1, line2);
        g.setPen(ink);
        if (!line2.isEmpty()) {
            GraphicsExtensions::DrawFullyCenteredString(g, line1, cx, bottom - 24);
            GraphicsExtensions::DrawFullyCenteredString(g, line2, cx, bottom - 12);
        } else {
            GraphicsExtensions::DrawFullyCenteredString(g, line1, cx, bottom - 18);
        }
    }
}

void ModuleChooser::mousePressEvent(QMouseEvent *event)
{
    if (displayMode) {
        // An ignored mouse event goes on to the parent widget, so the tiles do not block clicks
        // meant for it.
        event->ignore();
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    const int i = IndexForCoordinates(at.x(), at.y());
    // A press between tiles gives -1 and so clears the selection. The index is stored before the
    // signal, so a slot reads the new one.
    if (i != mSelectedIndex) {
        setSelectedIndex(i);
        if (!buttonMode)
            emit SelectionChanged(i);
    }
}

void ModuleChooser::mouseReleaseEvent(QMouseEvent *event)
{
    if (!buttonMode || displayMode) {
        event->ignore();
        return;
    }
    event->accept();
    // Reports the tile that was pressed, wherever the pointer is now, and clears it only after the
    // slots have run.
    emit SelectionChanged(mSelectedIndex);
    setSelectedIndex(-1);
}

void ModuleChooser::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    const int i = IndexForCoordinates(at.x(), at.y());
    // Without the first test, a double click in a gap with nothing selected would match, as both
    // are -1. In button mode the first release has already cleared the selection, so the second
    // test fails.
    if (i >= 0 && i == mSelectedIndex)
        emit DoublePressed(i);
}
