// The "Modules" pane of a Quelbox node: a button per module slot with its
// live LED, the selected slot's label, type, function, output rate and station
// threshold, and below "Data Flow Settings" the slot's endpoint panels. Every
// control edits a pending value of the node; Apply sends them.
//
// The pane hears every value the node delivers (ValueUpdated). A rebuild of
// the endpoint panels asked for while a delivery or a panel's handler runs is
// queued: one deferred RebuildEndpointPanels, however many were asked for, so
// no panel is destroyed under its own handler. Panels leave by deleteLater.
#pragma once

#include "device/node/Node.h"
#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <array>

class CaptionLabel;
class CollapseGroup;
class EndpointPanelList;
class ModulePushbutton;
class NodeEndpoint;
class NodeEndpointPortContainer;
class NodeEndpointStreamContainer;
class NodeModule;
class NodePortUnsupportedSourceContainer;
class QLabel;
class RoundedPlacard;
class SuperPopupMenu;
class SuperTextField;
class ModuleTypeWarningIcon;
class ValueController;
class WarningIconCanvas;

class NodePortsInspector : public InspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    static constexpr int kButtonCount = 4;
    static constexpr int kWidth = 536;

    explicit NodePortsInspector(QWidget *parent = nullptr);
    ~NodePortsInspector() override;

    // ---- InspectorPane
    void InitializeInspector(Device *device) override;
    void InitializeInspectorForModule(Device *device, qint64 moduleIndex) override;
    bool HasOwnApply() const override { return true; }
    void InspectorApply() override;
    void InspectorCancel() override;

    // ---- ValueDelegate
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *value) override;

    void SelectModule(qint64 moduleIndex);
    void UpdateModuleButton(qint64 moduleIndex);
    // Throws the panels away and builds them again for the selected module.
    void RebuildEndpointPanels();
    // The function menu the module type offers, showing the function held.
    void UpdateFunctionMenu();
    // The type and output rate menus, with a row naming a value the node
    // holds that they do not offer (PortsControls::WithHeld).
    void UpdateTypeMenu();
    void UpdateRateMenu();
    // The menus' rows as the node's codes ("id|label").
    static QStringList TypeLines();
    static QStringList FunctionLines();
    static QStringList RateLines();
    // The user's type choice: a function the type does not allow is replaced.
    void FitFunctionToType();
    // The user's function or protocol choice: the selected module's endpoints
    // fitted to its function.
    void UpdateEndpointsForFunction();
    void UpdateTypeWarningIcon();
    // Sets the type to the installed module's; true: the press is handled.
    bool TypeWarningIcon_MouseDown();
    // One tick of the blink clock.
    void LEDTimer();

    // ---- Handlers
    void TypeMenu_UserChanged();
    void FunctionMenu_UserChanged();
    void DMXRateMenu_UserChanged();
    // What follows from the user's choice of a type (the menu, the warning
    // icon), a function, or an endpoint's protocol; a report or a build makes
    // no edit.
    void TypeChosen();
    void FunctionChosen();
    void ProtocolChosen();
    void ModuleButton_SelectionChanged(qint64 moduleIndex);

    // ---- Controls
    ModulePushbutton *ModuleButton(int index) const { return mModuleButton.at(std::size_t(index)); }
    CaptionLabel *ModuleSettingsLabel() const { return mModuleSettingsLabel; }
    CollapseGroup *ModuleInfoGroup() const { return mModuleInfoGroup; }
    RoundedPlacard *ModuleInfoPlacard() const { return mModuleInfoPlacard; }
    CaptionLabel *NameLabel() const { return mNameLabel; }
    SuperTextField *NameField() const { return mNameField; }
    CaptionLabel *TypeLabel() const { return mTypeLabel; }
    SuperPopupMenu *TypeMenu() const { return mTypeMenu; }
    WarningIconCanvas *TypeWarningIcon() const;
    CaptionLabel *FunctionLabel() const { return mFunctionLabel; }
    SuperPopupMenu *FunctionMenu() const { return mFunctionMenu; }
    CaptionLabel *DMXRateLabel() const { return mDMXRateLabel; }
    SuperPopupMenu *DMXRateMenu() const { return mDMXRateMenu; }
    CaptionLabel *StationThresholdLabel() const { return mStationThresholdLabel; }
    SuperTextField *StationThresholdField() const { return mStationThresholdField; }
    CaptionLabel *DataFlowLabel() const { return mDataFlowLabel; }
    QLabel *WaitingLabel() const { return mWaitingLabel; }

    // ---- State
    Node *node() const { return mNode.data(); }
    qint64 selectedModuleIndex() const { return mSelectedModuleIndex; }
    qint64 moduleCount() const { return mModuleCount; }
    qint64 buttonOffset() const { return mButtonOffset; }
    // The panel of endpoint slot j, none when the slot has none.
    QWidget *EndpointContainer(int slot) const;
    NodeEndpointPortContainer *PortContainer() const;
    NodePortUnsupportedSourceContainer *NoticeContainer() const;
    EndpointPanelList *panelList() const { return mPanelList; }
    // A rebuild is queued for the next turn of the event loop.
    bool rebuildQueued() const { return mRebuildQueued; }

signals:
    // The data-flow panels were built again.
    void EndpointPanelsRebuilt();

protected:
    bool event(QEvent *event) override;

private:
    void CreateControls();
    NodeModule *SelectedModule() const;
    // The slots that have a module and a button.
    qint64 ShownModuleCount() const;
    // The stream panel that shows the value's endpoint of the selected module;
    // none for an endpoint of another module or a slot without such a panel.
    NodeEndpointStreamContainer *StreamPanelFor(ValueController *value, NodeEndpoint **shown) const;
    bool IsSelectedModulesEndpoint(ValueController *value) const;
    void ModuleCountUpdated(ValueController *value);
    void PatchUpdated(ValueController *value);
    void PatchEnabledUpdated(ValueController *value);
    void QueueRebuild();
    void RunQueuedRebuild();
    void TearDownPanels();
    void AddStreamPanel(NodeModule &module, qint64 slot, qint64 fn, qint64 type, qint64 direction, qint64 count,
                        bool headerBuilt);
    void AddHeader(NodeModule &module, qint64 count, bool hasArrow);
    void ShowWaiting(bool waiting);
    void ShowDataFlowState();
    static void ShowHeld(SuperPopupMenu *menu, const QStringList &lines, const QVariant &held,
                         const QStringList &names, const QString &fallback);
    void FitHeight();

    QPointer<Node> mNode;
    qint64 mSelectedModuleIndex = -1;
    qint64 mModuleIndexToAutoSelect = -1;
    qint64 mModuleCount = 0;
    qint64 mButtonOffset = 0;
    QList<QColor> mModuleOnColor;
    QList<QColor> mModuleOffColor;
    QList<quint8> mModuleFlashType;
    qint64 mLEDFlashStep = 0;
    std::array<QPointer<QWidget>, 4> mEndpointContainer {};
    QPointer<NodeEndpointPortContainer> mPortContainer;
    QPointer<NodePortUnsupportedSourceContainer> mNoticeContainer;
    bool mRebuildQueued = false;
    // What the data flow heading shows: the selected module's endpoints as they stand (0), edited (1),
    // invalid (2).
    qint64 mDataFlowState = 0;

    std::array<ModulePushbutton *, kButtonCount> mModuleButton {};
    CaptionLabel *mModuleSettingsLabel = nullptr;
    CollapseGroup *mModuleInfoGroup = nullptr;
    RoundedPlacard *mModuleInfoPlacard = nullptr;
    CaptionLabel *mNameLabel = nullptr;
    SuperTextField *mNameField = nullptr;
    CaptionLabel *mTypeLabel = nullptr;
    SuperPopupMenu *mTypeMenu = nullptr;
    ModuleTypeWarningIcon *mTypeWarningIcon = nullptr;
    CaptionLabel *mFunctionLabel = nullptr;
    SuperPopupMenu *mFunctionMenu = nullptr;
    CaptionLabel *mDMXRateLabel = nullptr;
    SuperPopupMenu *mDMXRateMenu = nullptr;
    CaptionLabel *mStationThresholdLabel = nullptr;
    SuperTextField *mStationThresholdField = nullptr;
    CaptionLabel *mDataFlowLabel = nullptr;
    QLabel *mWaitingLabel = nullptr;
    EndpointPanelList *mPanelList = nullptr;
};
