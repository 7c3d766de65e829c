/*
 * Keeps the mask of one header position and paints a row for each set field bit, lowest bit first.
 * The field window starts from a copy of the mask and sends back whole new masks, which
 * ChangeHeaderMask stores, announces and repaints.
 */
#include "pickers/touchscreen/MVHeaderButton.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Polygons.h"
#include "pickers/touchscreen/HeaderMask.h"
#include "pickers/touchscreen/MVHeaderWindow.h"

#include <QPainter>
#include <QPainterPath>

MVHeaderButton::MVHeaderButton(QWidget *parent) : PickerButton(Kind { false, false, true }, parent)
{
    setAccessibleName(QStringLiteral("Header fields"));
}

void MVHeaderButton::setHeaderMask(quint32 mask)
{
    mHeaderMask = mask;
    update();
}

MVHeaderWindow *MVHeaderButton::headerWindow() const
{
    return qobject_cast<MVHeaderWindow *>(editor());
}

QWidget *MVHeaderButton::CreateEditor()
{
    auto *window = new MVHeaderWindow(this, mHeaderMask);
    connect(window, &MVHeaderWindow::ChangeHeaderMask, this, &MVHeaderButton::ChangeHeaderMask);
    return window;
}

// The window reports once more as it closes, so UserChanged can come with the mask unchanged.
void MVHeaderButton::ChangeHeaderMask(quint32 value)
{
    mHeaderMask = value;
    emit UserChanged();
    update();
}

void MVHeaderButton::Paint(QPainter &g)
{
    const bool enabled = isEnabled();
    // A disabled face is the same pale grey in both appearances.
    g.fillRect(QRect(0, 0, width(), height()), enabled ? ColorExtensions::UIColor(2) : QColor(249, 249, 249));
    g.setPen(enabled ? ColorExtensions::UIColor(42) : QColor(217, 217, 217));
    g.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    // This pen colours the text and, through g.pen() in DrawHeaderRow, the arrows too.
    g.setPen(enabled ? ColorExtensions::UIColor(22) : QColor(144, 144, 144));
    QFont font = g.font();
    font.setPointSize(9);
    g.setFont(font);
    const int x = width() / 2;
    int y = 12;
    for (int bit = 0; bit < HeaderMask::kFields; ++bit)
        if (mHeaderMask & (1u << bit))
            DrawHeaderRow(g, x, y, HeaderMask::FieldName(bit));
}

// Advances y for the next row. The first text stands at 12 and each later one 18 px further down,
// at 30, then 48; y > 18 tells the later rows, which need an arrow, from the first.
void MVHeaderButton::DrawHeaderRow(QPainter &g, int x, int &y, const QString &text)
{
    if (y > 18) {
        g.fillPath(Polygons::MenuTriangle(x, y - 4), g.pen().color());
        y += 8;
    }
    GraphicsExtensions::DrawCenteredString(g, text, x, y);
    y += 10;
}

void MVHeaderButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}
