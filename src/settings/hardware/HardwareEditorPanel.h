// The SETTINGS item "Hardware": a source list of the target model (a five-row
// tile) and the pages Audio, Display and Ports, the chosen page hosted beside
// it, and one Apply and Revert for the whole of show.cfg, which the container
// holds and its pages edit through parentPanel. Every row visit makes a new
// page; leaving a page, or the item, while touched applies first. While active
// it follows the device's module map ("STAT") for the tile and the Ports row.
// The list's painting is HardwareSourceList.cpp.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "editor/panels/MVConfigEditorPanel.h"

#include <QPointer>
#include <array>

class EditorPanelScrollContainer;
class HelpRegionControl;
class QLabel;
class QPainter;
class SuperListBox;
class SuperPushButton;

class HardwareEditorPanel : public MVConfigEditorPanel, public WebSocketObserver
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

    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    SuperListBox *SettingListBox() const { return mSettingListBox; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    EditorPanelScrollContainer *ScrollView() const { return mScrollView; }
    // The page last handed to the scroll view.
    MVEditorPanel *page() const { return mPanel.data(); }
    const std::array<quint8, 8> &moduleMap() const { return mModuleMap; }
    bool allowPanelScrolling() const { return mAllowPanelScrolling; }

    void ApplyChanges() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool flag) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    void ActivatePanel(bool active) override;
    void AdjustLayout();
    void BuildSourceList();
    void DoRevert();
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
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyButton_Pressed();
    void RevertButton_Pressed();
    void SettingListBox_UserChanged();
    void Event_TouchedChanged(bool touched);
    void PanelHeightChanged();
    void ShowPage(MVEditorPanel *page);
    void PaintModelBlock(QPainter *g, int row, int width);
    qint64 WorkingModel() const;

    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mIconCanvas = nullptr;
    QLabel *mTitleLabel = nullptr;
    SuperListBox *mSettingListBox = nullptr;
    EditorPanelScrollContainer *mScrollView = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    SuperPushButton *mApplyButton = nullptr;

    QPointer<MVEditorPanel> mPanel;
    qint64 mLastRow = -1;
    std::array<quint8, 8> mModuleMap {};
    bool mAllowPanelScrolling = false;
    bool mRegistered = false;
    // The last apply was refused by the page (it told the user why).
    bool mApplyRefused = false;
};
