// The SETTINGS item "Hardware": a source list of the target model (a five-row
// tile) and the pages Audio, Display and Ports, the chosen page hosted beside
// it, and one Apply and Revert for the whole of show.cfg (the section shell).
// Every row visit makes a new page. While active it follows the device's
// module map ("STAT") for the tile and the Ports row. The list's painting is
// HardwareSourceList.cpp.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "settings/SettingsSectionPanel.h"

#include <array>

class QPainter;

class HardwareEditorPanel : public SettingsSectionPanel, public WebSocketObserver
{
    Q_OBJECT

public:
    // The list's rows: a heading, the model tile, a heading and three pages.
    enum Row { ModelHeadingRow = 0, FirstModelRow = 1, LastModelRow = 5, SettingsHeadingRow, AudioRow, DisplayRow,
               PortsRow };
    // A slot the device has reported nothing for.
    static constexpr quint8 kUnknownModule = 240;

    explicit HardwareEditorPanel(QWidget *parent = nullptr);
    ~HardwareEditorPanel() override;

    const std::array<quint8, 8> &moduleMap() const { return mModuleMap; }
    bool allowPanelScrolling() const { return mAllowPanelScrolling; }

    void ApplyChanges() override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    void ActivatePanel(bool active) override;
    void AdjustLayout();
    void BuildSourceList() override;
    MVEditorPanel *GetPanelForRow(const QString &name);
    bool IsRowSelected(int row) const;
    void RedrawModelBlock();

    // ---- Painting (HardwareSourceList.cpp)
    bool SettingListBox_PaintCellBackground(QPainter *g, int row, int column);
    bool SettingListBox_PaintCellText(QPainter *g, int row);
    // The tile's marker: a warning when a live device is of another model.
    bool ModelMismatch() const;
    QString ModelMarkerName() const;
    // The label the Ports row shows for the window's preferred model.
    QString PortsRowLabel() const;
    bool PortsWarning() const;
    // What a reader hears for a painted row; none for a row showing its text.
    std::optional<QString> SpokenRowText(int row) const;

protected:
    void ConfigPanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;
    void PageShown() override;
    QString *RememberedPage() override;
    MVEditorPanel *MakePage(const QString &name) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SettingListBox_UserChanged();
    void PanelHeightChanged();
    void PaintModelBlock(QPainter *g, int row, int width);
    qint64 WorkingModel() const;

    std::array<quint8, 8> mModuleMap {};
    bool mAllowPanelScrolling = false;
    bool mRegistered = false;
};
