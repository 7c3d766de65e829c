// The ports table's painting: the column layout and headings, each row's
// background, the two header rows, and the Port, Label, Type and Function
// cells. Warning cells record their tool-tip areas as they are painted.
#include "settings/ports/PortSettingsPanel.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/HeadingLabel.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/IndicatorCore.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/Polygons.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceExtensions.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "show/config/ShowConfig.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The column numbers under which painted cells file their tool-tip areas in mToolTips. The label
// cell files none.
enum Cell { PortCell, LabelCell, TypeCell, FunctionCell };

void SetFont(QPainter &g, qreal points, bool bold)
{
    QFont font = g.font();
    font.setPointSizeF(points);
    font.setBold(bold);
    g.setFont(font);
}

// Takes its colour from the current pen, so the cell's text colour must be set before this is
// called.
void FillMenuTriangle(QPainter &g, int w, int y)
{
    g.fillPath(Polygons::MenuTriangle(w - 10, y), g.pen().color());
}

// Where a function cell's text starts, and the height of its first line's middle:
// the cell's menu triangle sits there, beside the short first line.
constexpr int kFunctionTextLeft = 44;
constexpr int kFunctionFirstLine = 13;

} // namespace

// Starts again from the list's width on each call, so the shifts below never add up over several
// resizes. For a list 384 wide, w is 354: the port column gets 35 (15% of 234), the label column
// 81 (35%), the type column 120, and the function column starts at 248 with 106 left.
void PortSettingsPanel::LayoutColumns()
{
    const int w = mPortList->width() - 30;
    portColumnWidth = int((w - 120) * 0.15);
    labelColumnWidth = int((w - 120) * 0.35);
    typeColumnWidth = 120;
    portColumnLeft = 0;
    labelColumnLeft = portColumnLeft + portColumnWidth + 4;
    typeColumnLeft = labelColumnLeft + labelColumnWidth + 4;
    functionColumnLeft = typeColumnLeft + 120 + 4;
    functionColumnWidth = w - functionColumnLeft;
    // A DMX output's second line ("Universe: 12, Speed: 40Hz") fits its cell: the
    // port column's spare room and then the label column, whose names elide, make it.
    QFont font = mPortList->font();
    font.setPointSizeF(10);
    const QFontMetrics plain(font);
    font.setBold(true);
    const QFontMetrics bold(font);
    // Measures the line as it is painted, plain captions with bold values, using "99" as the
    // widest universe and "40Hz" as the speed.
    const int dmxLine = kFunctionTextLeft + plain.horizontalAdvance(QStringLiteral("Universe: , Speed: "))
                        + bold.horizontalAdvance(QStringLiteral("99")) + bold.horizontalAdvance(QStringLiteral("40Hz"))
                        + 2;
    // Zero when the line already fits; the columns then keep their first widths.
    const int wanted = std::max(0, dmxLine - functionColumnWidth);
    // The port's letter and LED need 52 px; the label column gives the rest.
    const int fromPort = std::clamp(wanted, 0, std::max(0, portColumnWidth - 52));
    // The label column gives way until it is as narrow as the port column was before shrinking, so
    // this must run before the widths change. With a port column of 60, a label column of 140 and
    // 30 wanted, the port column gives 8 and the label column 22.
    const int shift = fromPort + std::clamp(wanted - fromPort, 0, std::max(0, labelColumnWidth - portColumnWidth));
    portColumnWidth -= fromPort;
    labelColumnLeft -= fromPort;
    // The label column loses just its own share, but the columns to its right move by the whole
    // shift. The function column grows by as much as it moves, so its right edge stays in place.
    labelColumnWidth -= shift - fromPort;
    typeColumnLeft -= shift;
    functionColumnLeft -= shift;
    functionColumnWidth += shift;
    // Turns row coordinates into panel coordinates for the headings, which are children of the
    // panel and not of the list.
    const int base = mPortList->x() + 4;
    const auto centre = [base](QWidget *label, int left, int width) {
        label->move(int(base + left + width / 2.0 - label->width() / 2.0), label->y());
    };
    centre(mPortLabel, portColumnLeft, portColumnWidth);
    centre(mTypeLabel, typeColumnLeft, typeColumnWidth);
    // Placed from the Type heading's right edge, so that heading must be centred first.
    mTypeSyncButton->move(mTypeLabel->x() + mTypeLabel->width(), mTypeSyncButton->y());
    centre(mLabelLabel, labelColumnLeft, labelColumnWidth);
    centre(mFunctionLabel, functionColumnLeft, functionColumnWidth);
}

// The 4 px taken off above and below match the offset and clip of PortList_PaintCellText: row 2
// gives y = 100 and a height of 40.
QRect PortSettingsPanel::CellArea(int row, int left, int width) const
{
    // Content coordinates: not moved by scrolling.
    return QRect(left, row * kRowHeight + 4, width, kRowHeight - 8);
}

QColor PortSettingsPanel::CellTextColor(bool open) const
{
    return open && !Appearance::IsDark() ? QColor(Qt::white) : ColorExtensions::UIColor(22);
}

bool PortSettingsPanel::PortList_PaintCellBackground(QPainter *g, int row)
{
    const int width = mPortList->viewport()->width();
    // The list also asks for the empty space below its rows. The first such row draws the line
    // that closes the table; nothing else is painted there.
    if (row >= mPortList->RowCount()) {
        if (row == mPortList->RowCount()) {
            g->setPen(ColorExtensions::UIColor(1));
            g->drawLine(0, 0, width - 1, 0);
        }
        return false;
    }
    const qint64 tag = mModel.TagOfRow(row);
    // Negative tags are the header rows; ports have tags from 0 up.
    if (tag < 0) {
        DrawSpecialHeader(*g, tag, width);
        return true;
    }
    // Stripes follow the port's tag, not its row, so a header row in between does not upset their
    // alternation.
    int colour = tag % 2 ? 1 : 2;
    // An open menu or popover outranks the selection, so its row keeps the same colour whether or
    // not the window is in front.
    if (row == mSelectedLabelRow || row == mSelectedTypeRow || row == mSelectedFunctionRow)
        colour = 46;
    else if (mPortList->RowSelected(row))
        colour = mPortList->hasFocus() || mPortList->isActiveWindow() ? 30 : 46;
    g->fillRect(0, 0, width, kRowHeight, ColorExtensions::UIColor(colour));
    if (!mModel.Available(tag)) {
        // Without the save and restore, the faint opacity and the clip would carry over to
        // whatever is painted next with this painter.
        g->save();
        g->setOpacity(0.05);
        g->setClipRect(0, 0, width, kRowHeight);
        GraphicsExtensions::TilePicture(*g, Pictures::Get(QStringLiteral("Stripes_48"), this));
        g->restore();
    }
    return true;
}

void PortSettingsPanel::DrawSpecialHeader(QPainter &g, qint64 tag, int width)
{
    const int h = kRowHeight;
    g.save();
    g.fillRect(0, 0, width, 16, ColorExtensions::UIColor(2));
    g.fillRect(0, 16, width, h - 16, ColorExtensions::UIColor(1));
    QPen rule(ColorExtensions::UIColor(42), 2);
    // Dash lengths count in pen widths: with a 2 px pen, dashes and gaps are 4 px long.
    rule.setDashPattern({ 2, 2 });
    g.setPen(rule);
    g.drawLine(0, 14, width, 14);
    g.setPen(ColorExtensions::UIColor(22));
    SetFont(g, QFont().pointSizeF(), true);
    if (tag == PortTableModel::kUnavailableHeader) {
        g.drawText(12, 36, QStringLiteral("Configured Ports Unavailable on ")
                               + DeviceExtensions::GetModelFromID(mModel.modelID()));
        const QPixmap sprite = Pictures::Get(QStringLiteral("Delete_Sprite"), this);
        // The pixmap's width is in device pixels and the target in logical ones: a sprite 32 wide
        // at a ratio of 2 is drawn 16 wide. The source rectangle is as high as it is wide, which
        // takes the topmost square of the sprite.
        const int side = int(sprite.width() / sprite.devicePixelRatio());
        g.drawPixmap(QRect(width - 26, 22, side, side), sprite,
                     QRect(0, 0, sprite.width(), sprite.width()));
    } else if (tag == PortTableModel::kFixedTerminalsHeader) {
        g.drawText(12, 36, QStringLiteral("Fixed Terminals"));
    }
    g.restore();
}

bool PortSettingsPanel::PortList_PaintCellText(QPainter *g, int row)
{
    const qint64 tag = mModel.TagOfRow(row);
    // A header row counts as done, since its background pass has already written its text. A port
    // row without a configuration returns false.
    if (tag < 0 || !mModel.config())
        return tag < 0;
    ++mPaintCount;
    const int h = kRowHeight - 8;
    // An LED step repaints its cell alone: the other cells are left out.
    const QRegion dirty = g->paintEngine() ? g->paintEngine()->systemClip() : QRegion();
    // An empty clip region means the dirty area is unknown, so the cell is drawn. Otherwise the
    // cell is mapped to device coordinates first, because the system clip is given in those.
    const auto cell = [&](int left, int width, auto draw) {
        if (!dirty.isEmpty() && !dirty.intersects(g->deviceTransform().mapRect(QRect(left, 0, width, kRowHeight))))
            return;
        // Each cell draws from its own origin, and the restore undoes its pen, font, opacity and
        // clip, so the cells can be drawn or left out independently.
        g->save();
        g->translate(left, 4);
        g->setClipRect(0, 0, width, h);
        (this->*draw)(*g, row, tag, width, h);
        g->restore();
    };
    cell(portColumnLeft, portColumnWidth, &PortSettingsPanel::DrawPortColumn);
    cell(labelColumnLeft, labelColumnWidth, &PortSettingsPanel::DrawLabelColumn);
    cell(typeColumnLeft, typeColumnWidth, &PortSettingsPanel::DrawTypeColumn);
    cell(functionColumnLeft, functionColumnWidth, &PortSettingsPanel::DrawFunctionColumn);
    return true;
}

void PortSettingsPanel::DrawPortColumn(QPainter &g, int row, qint64 port, int w, int h)
{
    // The painter has been moved to the cell by now, but the area is recorded in the list's
    // content coordinates, hence CellArea and not the local width and height.
    mToolTips.Record(row, PortCell, CellArea(row, portColumnLeft, w), mModel.PortToolTip(port));
    g.setPen(ColorExtensions::UIColor(22));
    // On this model the first four ports show a connector name in two lines instead of a letter:
    // port 2 reads "DMX" over "2 In".
    if (mModel.modelID() == 224 && port < 4) {
        static const char *const kNames[] = { "1 In", "1 Out", "2 In", "2 Out" };
        SetFont(g, 10, false);
        GraphicsExtensions::DrawFullyCenteredString(g, QStringLiteral("DMX"), int(w / 2.0 - 18), int(h / 2.0 - 5));
        GraphicsExtensions::DrawFullyCenteredString(g, QString::fromLatin1(kNames[port]), int(w / 2.0 - 18),
                                                    int(h / 2.0 + 5));
    } else {
        SetFont(g, 22, true);
        GraphicsExtensions::DrawFullyCenteredString(g, PortTableModel::PortLetter(port), int(w / 2.0 - 14),
                                                    int(h / 2.0));
    }
    // A dashed ring takes the LED's place when the window is not live or the model lacks the port,
    // so an unknown state does not look like an LED that is off.
    if (mIsActive && mModel.Available(port)) {
        IndicatorCore::DrawLED(g, LiveLEDColor(port), int(w / 2.0 + 14), int(h / 2.0), 10);
    } else {
        QPen ring(ColorExtensions::UIColor(42));
        ring.setDashPattern({ 4, 4 });
        g.setPen(ring);
        GraphicsExtensions::DrawCenteredCircle(g, int(w / 2.0 + 14), int(h / 2.0), 10);
    }
}

void PortSettingsPanel::DrawLabelColumn(QPainter &g, int row, qint64 port, int w, int h)
{
    const bool open = row == mSelectedLabelRow;
    MorvantisUIHelpers::DrawPanelBackground(g, 0, 0, w, h, open, -1);
    g.setPen(CellTextColor(open));
    // Drawn before the opacity is lowered, so the triangle keeps its full strength beside a dimmed
    // placeholder name.
    if (open || mPortList->RowSelected(row))
        FillMenuTriangle(g, w, h / 2);
    SetFont(g, 14, true);
    bool placeholder = false;
    const QString name = mModel.LabelText(port, placeholder);
    if (placeholder)
        g.setOpacity(0.5);
    // Elide measures with the painter's current font, so the font must be set before this. The 12
    // px kept free are shared by both sides of the centred name.
    const QString shown = GraphicsExtensions::Elide(name, w - 12, [&](const QString &text) {
        return g.fontMetrics().horizontalAdvance(text);
    });
    GraphicsExtensions::DrawFullyCenteredString(g, shown, w / 2, h / 2);
    g.setOpacity(1);
}

void PortSettingsPanel::DrawTypeColumn(QPainter &g, int row, qint64 port, int w, int h)
{
    const bool open = row == mSelectedTypeRow;
    const qint64 type = mModel.EffectiveType(port);
    // Just the two type warnings count here; a direction warning belongs to the function cell.
    const bool warned = (mModel.Warnings(port) & (ShowConfig::TypeNotAllowedByModel
                                                  | ShowConfig::TypeDoesNotSuitModule)) != 0;
    MorvantisUIHelpers::DrawPanelBackground(g, 0, 0, w, h, open, warned ? 0.1 : -1);
    g.setPen(CellTextColor(open));
    mToolTips.Record(row, TypeCell, CellArea(row, typeColumnLeft, w), mModel.TypeToolTip(port));
    // The warning sign takes the place of the menu triangle, which would sit at the same right
    // edge.
    if (warned) {
        const QPixmap warning = Pictures::Get(QStringLiteral("Bullet_Warning"), this);
        // Halves the picture's logical height to centre it: 32 device pixels at a ratio of 2 are
        // 16 high, so in a cell of 40 the top lands at 12.
        g.drawPixmap(w - 18, int(h / 2.0 - warning.height() / warning.devicePixelRatio() / 2), warning);
    } else if (open || mPortList->RowSelected(row)) {
        FillMenuTriangle(g, w, h / 2);
    }
    g.drawPixmap(5, 5, Pictures::Get(MorvantisDeviceExtensions::GetPortTypeThumbnail(type), this));
    SetFont(g, 10, false);
    QString line1;
    QString line2;
    MorvantisDeviceExtensions::GetPortTypeLabels(type, line1, line2);
    // The middle of the space right of the thumbnail: with a column of 120 the text is centred at
    // 42 + 32 = 74, between 42 and 106.
    const int x = 42 + (typeColumnWidth - 56) / 2;
    if (line2.isEmpty()) {
        GraphicsExtensions::DrawFullyCenteredString(g, line1, x, h / 2);
    } else {
        GraphicsExtensions::DrawFullyCenteredString(g, line1, x, h / 2 - 6);
        GraphicsExtensions::DrawFullyCenteredString(g, line2, x, h / 2 + 6);
    }
}

void PortSettingsPanel::DrawFunctionColumn(QPainter &g, int row, qint64 port, int w, int h)
{
    const qint64 type = mModel.EffectiveType(port);
    const QString tip = mModel.FunctionToolTip(port);
    // Recorded before the early returns, so a cell that stays empty still has its tool-tip area.
    mToolTips.Record(row, FunctionCell, CellArea(row, functionColumnLeft, w), tip);
    if (type == 0)
        return;
    const bool open = row == mSelectedFunctionRow;
    const bool dmx = PortTableModel::IsDMXFamily(type);
    const bool directionWarning = dmx && (mModel.Warnings(port) & ShowConfig::DirectionNotOnConnector);
    MorvantisUIHelpers::DrawPanelBackground(g, 0, 0, w, h, open, directionWarning ? 0.1 : -1);
    g.setPen(CellTextColor(open));
    // A type outside this list gets its panel background but no picture, text or triangle.
    const bool hasPopover = dmx || type == 20 || type == 21 || type == 22 || type == 24;
    if (!hasPopover)
        return;
    // The sign follows the tool tip, while the background follows the direction warning alone, so
    // a cell can show the sign on an ordinary background.
    if (!tip.isEmpty()) {
        const QPixmap warning = Pictures::Get(QStringLiteral("Bullet_Warning"), this);
        g.drawPixmap(w - 18, int(h / 2.0 - warning.height() / warning.devicePixelRatio() / 2), warning);
    } else if (open || mPortList->RowSelected(row)) {
        FillMenuTriangle(g, w, kFunctionFirstLine);
    }
    const QString picture = mModel.FunctionPicture(port);
    // A picture name without a matching picture is skipped, and the text stays where it is.
    if (!picture.isEmpty() && Pictures::Exists(picture))
        g.drawPixmap(5, 5, Pictures::Get(picture, this));
    SetFont(g, 10, false);
    // The blocks are laid out for this cell's width, each with its own origin; the runs within a
    // block continue one another, which allows a bold value after a plain caption.
    for (const PortTableModel::Block &block : mModel.FunctionBlocks(port, w)) {
        GraphicsExtensions::PrintOrigin(g, block.x, block.y, 99999);
        for (const PortTableModel::Run &run : block.runs) {
            QString text = run.text;
            // The printer breaks lines at its own two-character marker.
            text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
            if (run.bold)
                GraphicsExtensions::PrintBold(g, text);
            else
                GraphicsExtensions::Print(g, text);
        }
    }
}

// Reads the same model methods as the cell painters, so a change to what a cell shows has to be
// made here too. Cells are joined with "; " and parts within a cell with ", ".
QString PortSettingsPanel::SpokenRowText(int row) const
{
    const qint64 tag = mModel.TagOfRow(row);
    if (tag == PortTableModel::kUnavailableHeader)
        return QStringLiteral("Configured Ports Unavailable on ") + DeviceExtensions::GetModelFromID(mModel.modelID());
    if (tag == PortTableModel::kFixedTerminalsHeader)
        return QStringLiteral("Fixed Terminals");
    // An empty result makes PortListModel fall back to the list's own text.
    if (!mModel.config())
        return QString();
    QStringList cells;
    QString port = PortTableModel::PortLetter(tag);
    // The same condition under which DrawPortColumn paints an LED; where it paints the dashed
    // ring, no LED state is spoken.
    if (mIsActive && mModel.Available(tag)) {
        const QColor led = LiveLEDColor(tag);
        port += led == UnlitLEDColor()
            ? QStringLiteral(", LED off")
            : QStringLiteral(", LED %1").arg(ColorExtensions::MakeWebColor(led));
    }
    cells << port;
    // The flag is not used here: a placeholder label is spoken like a name that was entered.
    bool placeholder = false;
    cells << mModel.LabelText(tag, placeholder);
    const qint64 type = mModel.EffectiveType(tag);
    QString typeText = MorvantisDeviceExtensions::GetPortTypeLabel(type);
    const quint8 module = mModel.ModuleAt(tag);
    if (module != PortTableModel::kUnknownModule)
        typeText += QStringLiteral(", installed: ") + MorvantisDeviceExtensions::GetModuleIDName(module);
    const QString typeTip = mModel.TypeToolTip(tag);
    if (!typeTip.isEmpty())
        typeText += QStringLiteral(" (") + typeTip + QLatin1Char(')');
    cells << typeText;
    QString function;
    // Uses the column's width, as painting does, so the spoken text comes from the same layout as
    // the painted one.
    for (const PortTableModel::Block &block : mModel.FunctionBlocks(tag, functionColumnWidth))
        for (const PortTableModel::Run &run : block.runs)
            function += run.text;
    // Trimmed before the line breaks are replaced, or a break at either end would leave a stray
    // comma.
    function = function.trimmed().replace(QLatin1Char('\n'), QLatin1String(", "));
    if (!function.isEmpty())
        cells << function;
    return cells.join(QStringLiteral("; "));
}
