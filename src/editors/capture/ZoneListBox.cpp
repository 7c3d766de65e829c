/*
 * Hooks into SuperListBox at three points, sorting, cell text and painting, and leaves to the base
 * list whatever it does not handle itself. What a row looks like comes from its record in the
 * ZoneListModel, which the constructor creates and hands to the base.
 */
#include "editors/capture/ZoneListBox.h"

#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "editor/panels/PanelLabels.h"
#include "editors/capture/ZoneListModel.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The grey of a row still loading.
const QColor kLoadingText(0xBB, 0xBB, 0xBB);

} // namespace

ZoneListBox::ZoneListBox(QWidget *parent)
    : SuperListBox(new ZoneListModel, parent)
    , mZones(static_cast<ZoneListModel *>(listModel()))
{ }

// False means no result was set, which leaves the number columns to the sort keys the model gives
// them.
bool ZoneListBox::RowComparison(int row1, int row2, int column, int &result)
{
    if (column != ZoneListModel::Name)
        return false;
    result = StringExtensions::NaturalSort(CellText(row1, column), CellText(row2, column));
    return true;
}

bool ZoneListBox::PaintCellText(QPainter *g, int row, int column, int x, int y, bool drag)
{
    const ZoneListRowDataRef zone = mZones->Zone(row);
    if (!zone || !zone->loading || column >= ZoneListModel::ColumnCount)
        return SuperListBox::PaintCellText(g, row, column, x, y, drag);
    g->setPen(kLoadingText);
    g->drawText(x, y, CellText(row, column));
    return true;
}

void ZoneListBox::paintEvent(QPaintEvent *event)
{
    SuperListBox::paintEvent(event);
    if (RowCount() > 0)
        return;
    QPainter g(viewport());
    g.setRenderHint(QPainter::Antialiasing);
    const int width = viewport()->width();
    QColor green = ColorExtensions::UIColor(38);
    green.setAlphaF(0.25f);
    QPainterPath box;
    box.addRoundedRect(QRectF(20, 32, width - 40, 43), 16, 16);
    g.fillPath(box, green);
    QFont font = PanelLabels::Sized(g.font(), 12);
    font.setBold(true);
    font.setItalic(true);
    g.setFont(font);
    g.setPen(ColorExtensions::UIColor(22));
    const QRect first(20, 36, width - 40, 18);
    const QRect second(20, 52, width - 40, 18);
    g.drawText(first, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("No zones."));
    g.drawText(second, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Press the \"+\" button below to add a zone."));
}
