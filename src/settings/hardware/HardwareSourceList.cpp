// How the hardware settings' source list is painted: the model tile over
// rows 1 to 5 (the target model's picture, code and name, and a marker that
// warns when the connected device is of another model), the page rows with
// their icons and the Ports row's warning, and the tile's selection as one.
#include "settings/hardware/HardwareEditorPanel.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "editor/EditorHost.h"
#include "editor/panels/PanelLabels.h"
#include "show/config/ShowConfig.h"

#include <QPainter>

namespace {

// Keeps the first and third hex digits of a 16-bit model number: 0x1234 becomes 0x1030.
constexpr qint64 kModelMask = 0xF0F0;

// A model's small picture: its own, else its product picture; the shared
// unknown picture (white on the selection) for a model without one.
QString ThumbnailName(qint64 model, bool selected)
{
    // The name is settled in steps, each working on the result of the one before. A missing
    // "X_Tiny" is tried as "X_80H" (the five characters of "_Tiny" are cut off), and if that is
    // missing too the unknown picture is used.
    QString name = DeviceExtensions::GetThumbnailFromID(model);
    if (!Pictures::Exists(name) && name.endsWith(QLatin1String("_Tiny"))
        && Pictures::Exists(name.chopped(5) + QStringLiteral("_80H")))
        name = name.chopped(5) + QStringLiteral("_80H");
    if (!Pictures::Exists(name))
        name = QStringLiteral("Unknown_Tiny");
    // Tested by name, so it also covers a model whose own thumbnail name is the unknown picture.
    if (name == QLatin1String("Unknown_Tiny") && selected)
        name = QStringLiteral("Unknown_Tiny_White");
    return name;
}

} // namespace

qint64 HardwareEditorPanel::WorkingModel() const
{
    ShowConfig *tree = config();
    // Read from this panel's config(), while the Ports row asks the window's show config; the two
    // rows can therefore follow different trees. The result is 0 without a config or a stored
    // model.
    return tree ? tree->GetIntValue(QStringLiteral("preferredModel"), 0) : 0;
}

bool HardwareEditorPanel::ModelMismatch() const
{
    Morvantis *device = morvantis();
    // Only the device's number is masked; the stored one is compared as it is. A device reporting
    // 0x1234 thus matches a stored 0x1030. Without a device, or with one that is not real, there
    // is no mismatch.
    return device && device->isRealDevice && WorkingModel() != (qint64(device->model) & kModelMask);
}

QString HardwareEditorPanel::ModelMarkerName() const
{
    if (ModelMismatch())
        return QStringLiteral("Bullet_Warning");
    return Appearance::IsDark() ? QStringLiteral("Chevron_Normal_Dark") : QStringLiteral("Chevron_Normal");
}

QString HardwareEditorPanel::PortsRowLabel() const
{
    EditorHost *window = editorWindow();
    ShowConfig *shown = window ? window->showConfig() : nullptr;
    const qint64 model = shown ? shown->PreferredModel() : 0;
    // Without a model it cannot be told whether the device takes modules, so the label names both.
    if (model == 0)
        return QStringLiteral("Ports/Modules");
    return MorvantisDeviceExtensions::IsDeviceModuleBased(model) ? QStringLiteral("Modules")
                                                                 : QStringLiteral("DMX Ports");
}

bool HardwareEditorPanel::PortsWarning() const
{
    EditorHost *window = editorWindow();
    ShowConfig *shown = window ? window->showConfig() : nullptr;
    if (!shown)
        return false;
    // Slots without a report go in as kUnknownModule, so the warning also depends on what
    // WebSocketMessage has stored so far.
    const QList<quint8> modules(mModuleMap.begin(), mModuleMap.end());
    return shown->PortWarnings(-1, modules) != 0;
}

bool HardwareEditorPanel::SettingListBox_PaintCellBackground(QPainter *g, int row, int column)
{
    const int width = SettingListBox()->viewport()->width();
    const int height = SettingListBox()->defaultRowHeight();
    const bool selected = IsRowSelected(row);
    if (selected)
        g->fillRect(QRect(0, 0, width, height), ColorExtensions::UIColor(31));
    // The blank text marks a tile row. The row test comes first so that CellText is not asked for
    // a row past the end. The result is true whenever something was painted here, and false for an
    // unselected ordinary row.
    if (row < SettingListBox()->RowCount() && SettingListBox()->CellText(row, column) == QLatin1String(" ")) {
        PaintModelBlock(g, row, width);
        return true;
    }
    return selected;
}

void HardwareEditorPanel::PaintModelBlock(QPainter *g, int row, int width)
{
    const qreal h = SettingListBox()->defaultRowHeight();
    // Each tile row draws the whole tile, moved up so that its own slice lands in the row. With
    // rows 20 high, row 3 starts at -40 and shows the tile from 40 to 60.
    const qreal top = -h * (row - FirstModelRow);
    const qreal w = width;
    const qint64 model = WorkingModel();
    const QString name = ThumbnailName(model, IsRowSelected(row));
    const QSizeF size = Pictures::Size(name);
    // A picture without a size is skipped, which also keeps the divisions below from dividing by
    // zero.
    if (size.height() > 0 && size.width() > 0) {
        // The picture is scaled to 2.6 rows high, but to no more than 80% of the width. With rows
        // of 20 and a width of 110, a 100 by 52 picture gets scale 1, is then too wide, and ends
        // at 0.88.
        qreal scale = 2.6 * h / size.height();
        if (size.width() * scale >= 0.8 * w)
            scale = 0.8 * w / size.width();
        const qreal dw = size.width() * scale;
        const qreal dh = size.height() * scale;
        qreal py = 7;
        // A picture cut down for its width is centred in the 2.6-row band, below a 7-pixel margin:
        // at 45.76 high in a band of 52, it starts at 10.12.
        if (2.6 * h > dh)
            py = (2.6 * h - dh) / 2 + 7;
        Pictures::Draw(g, QRectF((w - dw) / 2, top + py, dw, dh), name);
    }
    // The pen and font are put back afterwards, so the texts drawn next with this painter keep
    // their own.
    g->save();
    g->setPen(ColorExtensions::UIColor(22));
    QFont font = SettingListBox()->font();
    font.setBold(true);
    g->setFont(font);
    const int x = int(w / 2);
    // The two texts are placed from the tile's bottom edge: with rows of 20 the code is at 73 and
    // the name at 85.
    GraphicsExtensions::DrawCenteredString(*g, DeviceExtensions::GetModelFromID(model), x, int(top + 5 * h - 27));
    font.setBold(false);
    g->setFont(PanelLabels::Sized(font, 10));
    GraphicsExtensions::DrawCenteredString(*g, DeviceExtensions::GetNameFromID(model), x, int(top + 5 * h - 15));
    g->restore();
    const QString marker = ModelMarkerName();
    const QSizeF markerSize = Pictures::Size(marker);
    // Centred over all five rows, not in one of them: with rows of 20, a marker 16 high runs from
    // 42 to 58.
    Pictures::Draw(g,
                   QRectF(w - markerSize.width() - 2, top + (5 * h - markerSize.height()) / 2, markerSize.width(),
                          markerSize.height()),
                   marker);
}

bool HardwareEditorPanel::SettingListBox_PaintCellText(QPainter *g, int row)
{
    const QString text = SettingListBox()->CellText(row, 0);
    QString icon;
    QString label = text;
    if (text.compare(QLatin1String("Audio"), Qt::CaseInsensitive) == 0) {
        icon = QStringLiteral("Nav_Setting_Audio");
    } else if (text.compare(QLatin1String("Display"), Qt::CaseInsensitive) == 0) {
        icon = QStringLiteral("Nav_Setting_LCD");
    } else if (text.compare(QLatin1String("Ports"), Qt::CaseInsensitive) == 0) {
        icon = QStringLiteral("Nav_Setting_DMX");
        // Only the drawn label differs. The cell keeps the name "Ports", by which the page is
        // found and remembered.
        label = PortsRowLabel();
    } else {
        // Headings and tile rows draw nothing here; the tile was drawn with the background.
        return false;
    }
    const QSizeF iconSize = Pictures::Size(icon);
    Pictures::Draw(g, QRectF(QPointF(4, 2), iconSize), icon);
    g->drawText(30, 14, label);
    // The icon name serves as the mark of the Ports row, so changing the icon above means changing
    // this test too.
    if (icon == QLatin1String("Nav_Setting_DMX") && PortsWarning()) {
        const QSizeF bullet = Pictures::Size(QStringLiteral("Bullet_Warning"));
        Pictures::Draw(g, QRectF(QPointF(SettingListBox()->viewport()->width() - 18, 2), bullet),
                       QStringLiteral("Bullet_Warning"));
    }
    return true;
}

std::optional<QString> HardwareEditorPanel::SpokenRowText(int row) const
{
    // The tile's five rows read the same text. The RowCount test matters while the list is still
    // empty, before BuildSourceList has run.
    if (row >= FirstModelRow && row <= LastModelRow && row < SettingListBox()->RowCount()) {
        const qint64 model = WorkingModel();
        QString text = QStringLiteral("Target model: %1, %2")
                           .arg(DeviceExtensions::GetModelFromID(model), DeviceExtensions::GetNameFromID(model));
        if (ModelMismatch())
            text += QStringLiteral(" (the connected device is another model)");
        return text;
    }
    // This goes by the row number where painting goes by the cell's name, so a row inserted above
    // Ports must be added to the Row enum as well.
    if (row == PortsRow && row < SettingListBox()->RowCount())
        return PortsWarning() ? PortsRowLabel() + QStringLiteral(" (warning)") : PortsRowLabel();
    return std::nullopt;
}
