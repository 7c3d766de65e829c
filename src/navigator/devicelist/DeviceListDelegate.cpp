/*
 * Draws what DeviceListCells::LookOf decides and adds the parts that belong to the list as a
 * whole. PaintText asks the model for the cell's input, adds the spinner step and turns the
 * resulting look into pen, font, picture and text. Cell painting returns a bool telling the list
 * whether the cell is finished, while the banner is drawn across the list's width.
 */
#include "navigator/devicelist/DeviceListDelegate.h"

#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "navigator/devicelist/MVDeviceListBox.h"

#include <QHeaderView>
#include <QPainter>

// The list is also the QObject parent, so it deletes the delegate along with itself.
DeviceListDelegate::DeviceListDelegate(MVDeviceListBox *list)
    : QObject(list)
    , mList(list)
{ }

bool DeviceListDelegate::PaintText(QPainter &g, int row, int column, int x, int y, bool selected)
{
    using DeviceListCells::CellLook;
    DeviceListCells::CellInput in = mList->deviceModel()->InputFor(row, column, selected);
    // A connecting device's spinner turns with the list's tick.
    in.spinnerStep = mList->spinnerStep();
    const CellLook look = DeviceListCells::LookOf(in);
    if (!look.painted)
        return false;
    const int width = mList->header()->sectionSize(column);
    QColor colour = look.colour == DeviceListCells::kWarningColour
        ? ColorExtensions::ToneColor(ColorExtensions::Tone::Warning)
        : ColorExtensions::UIColor(look.colour);
    colour.setAlpha(look.alpha);
    g.setPen(colour);
    // The font is changed before the metrics below are made, so the text is shortened by its
    // italic width.
    if (look.italic) {
        QFont font = g.font();
        font.setItalic(true);
        g.setFont(font);
    }
    const QPixmap picture = look.picture.isEmpty() ? QPixmap() : Pictures::Get(look.picture, mList);
    const int pictureWidth = int(picture.deviceIndependentSize().width());
    switch (look.place) {
    case CellLook::Place::Centered:
        // In a column 40 wide, a picture 16 wide with shift -6 starts at 12 - 6 = 6. In a column
        // 20 wide the sum is -4, and the limit of 0 keeps the picture's left edge inside the cell.
        if (!picture.isNull())
            g.drawPixmap(std::max(0, (width - pictureWidth) / 2 + look.pictureShift), look.pictureTop, picture);
        break;
    case CellLook::Place::BeforeText:
        if (!picture.isNull()) {
            g.drawPixmap(x, look.pictureTop, picture);
            // Moving x also narrows the room given to Truncate below.
            x += 22;
        }
        break;
    case CellLook::Place::AfterText:
        break;
    }
    if (look.drawText) {
        const QFontMetricsF metrics(g.font());
        const QString text = StringExtensions::Truncate(
            look.text, [&metrics](const QString &t) { return metrics.horizontalAdvance(t); }, width - 8 - x);
        g.drawText(x, y, text);
        if (look.place == CellLook::Place::AfterText && !picture.isNull())
            g.drawPixmap(x + int(metrics.horizontalAdvance(look.text)) + 6, look.pictureTop, picture);
    }
    return true;
}

// True is returned for the drop highlight only; after drawing a separator the result is still
// false.
bool DeviceListDelegate::PaintBackground(QPainter &g, int row, int column)
{
    const int height = mList->defaultRowHeight();
    const int width = mList->header()->sectionSize(column);
    if (row == mList->dragHighlightRow()) {
        QColor blue = ColorExtensions::UIColor(35);
        blue.setAlphaF(0.25f);
        g.fillRect(0, 0, width, height, blue);
        return true;
    }
    if (row >= mList->RowCount())
        return false;
    const int left = mList->header()->sectionPosition(column);
    const int total = mList->header()->length();
    const int right = std::max(mList->viewport()->width() - 24, total);
    g.setPen(ColorExtensions::UIColor(42));
    // The line is laid out for the whole row and shifted into cell coordinates, so the pieces in
    // neighbouring columns meet: for a column at 100 it starts at 12 - 100 = -88.
    g.drawLine(12 - left, height - 1, right - left, height - 1);
    return false;
}

void DeviceListDelegate::PaintBanner(QPainter &g, int listWidth, bool devicesKnown)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    QColor fill = ColorExtensions::UIColor(devicesKnown ? 41 : 38);
    fill.setAlphaF(0.25f);
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(20, 32, listWidth - 40, 43), 16, 16);
    g.setPen(ColorExtensions::UIColor(22));
    QFont font = g.font();
    font.setPixelSize(12);
    font.setBold(true);
    font.setItalic(true);
    g.setFont(font);
    // The middle of the rounded box: a list 400 wide has a box 360 wide starting at 20, and its
    // centre is 200.
    const int centre = int(20 + (listWidth - 40) / 2.0);
    GraphicsExtensions::DrawCenteredString(g, devicesKnown ? QStringLiteral("No matches.") : QStringLiteral("No online devices."),
                                           centre, 50);
    GraphicsExtensions::DrawCenteredString(
        g, devicesKnown ? QStringLiteral("Try using different filters.") : QStringLiteral("Searching the local network\u2026"),
        centre, 64);
    g.restore();
}
