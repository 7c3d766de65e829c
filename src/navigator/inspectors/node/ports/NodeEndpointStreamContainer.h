// The editor of one stream endpoint of a node module (sACN, Art-Net, KiNET v1
// and v2, or the node's other module): protocol and universe, the channel
// range, the transmit method and, on I/O and relay modules, the channel patch.
// Every control is bound to the endpoint's values; the three bands collapse
// (range, transmit method, patch), and the panel's height follows its layout.
//
// Add and Delete change the node's endpoint slots and deliver its values; the
// pane then rebuilds every panel, this one included, on a later turn of the
// event loop, so a handler never runs on a panel that is already gone.
#pragma once

#include "device/node/Node.h"
#include <QPointer>
#include <QWidget>
#include <array>

class CaptionLabel;
class CollapseGroup;
class NodeEndpoint;
class NodeModule;
class RoundedPlacard;
class SuperCheckbox;
class SuperPopupMenu;
class SuperRadioButton;
class SuperRadioGroup;
class SuperSpriteButton;
class SuperTextField;
class ValueController;
class ValueDelegate;

class NodeEndpointStreamContainer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPatchRows = 8;

    // delegate: the ports pane, accepted and not kept. tint: the placard's.
    NodeEndpointStreamContainer(ValueDelegate *delegate, Node *node, qint64 moduleIndex, qint64 endpointIndex,
                                const QColor &tint, QWidget *parent = nullptr);
    ~NodeEndpointStreamContainer() override;

    // Brings the panel in line with the endpoint's protocol: the protocol list,
    // the protocol's bindings and controls. It shows what is held and writes
    // nothing: a report or a build makes no edit.
    // value: the endpoint's protocolType being pushed; module: the shown module.
    void HandleEndpointProtocolTypeChanged(ValueController *value, NodeModule *module);

    // ---- Handlers
    void DeleteButton_Action();
    void AddButton_Action();
    void BroadcastGroup_HeightChanged(qint64 delta);
    void PatchGroup_HeightChanged(qint64 delta);
    void RangeGroup_HeightChanged(qint64 delta);
    void PatchCheckbox_UserChanged(int index);
    void PatchField_TextChanged(int index);
    // The user's protocol choice: the universe fitted to the protocol.
    void ProtocolMenu_UserChanged();

signals:
    // The user chose a protocol and the panel fitted the endpoint to it.
    void ProtocolChosen();

public:
    // ---- Controls
    RoundedPlacard *MainPlacard() const { return mMainPlacard; }
    SuperPopupMenu *ProtocolMenu() const { return mProtocolMenu; }
    CaptionLabel *ProtocolLabel() const { return mProtocolLabel; }
    CaptionLabel *UniverseLabel() const { return mUniverseLabel; }
    CaptionLabel *SourceLabel() const { return mSourceLabel; }
    SuperTextField *UniverseField() const { return mUniverseField; }
    CaptionLabel *PriorityLabel() const { return mPriorityLabel; }
    SuperPopupMenu *PriorityMenu() const { return mPriorityMenu; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *AddButton() const { return mAddButton; }
    SuperPopupMenu *ChainMenu() const { return mChainMenu; }
    CaptionLabel *RangeOffsetLabel() const { return mRangeOffsetLabel; }
    CaptionLabel *RangeCountLabel() const { return mRangeCountLabel; }
    CaptionLabel *AddressLabel() const { return mAddressLabel; }
    SuperTextField *AddressField() const { return mAddressField; }
    CaptionLabel *BroadcastLabel() const { return mBroadcastLabel; }
    SuperRadioGroup *BroadcastRadioGroup() const { return mBroadcastRadioGroup; }
    SuperRadioButton *BroadcastMulticastButton() const { return mBroadcastMulticastButton; }
    SuperRadioButton *BroadcastUnicastButton() const { return mBroadcastUnicastButton; }
    SuperTextField *RangeOffsetField() const { return mRangeOffsetField; }
    SuperTextField *RangeCountField() const { return mRangeCountField; }
    CaptionLabel *RangeLabel() const { return mRangeLabel; }
    SuperRadioGroup *RangeRadioGroup() const { return mRangeRadioGroup; }
    SuperRadioButton *RangeAllButton() const { return mRangeAllButton; }
    SuperRadioButton *RangeLimitedButton() const { return mRangeLimitedButton; }
    CollapseGroup *BroadcastGroup() const { return mBroadcastGroup; }
    CaptionLabel *LocalModuleLabel() const { return mLocalModuleLabel; }
    SuperPopupMenu *LocalModuleMenu() const { return mLocalModuleMenu; }
    SuperCheckbox *UniverseAnyCheckbox() const { return mUniverseAnyCheckbox; }
    CaptionLabel *PortLabel() const { return mPortLabel; }
    SuperPopupMenu *PortMenu() const { return mPortMenu; }
    SuperCheckbox *ChromasicCheckbox() const { return mChromasicCheckbox; }
    CaptionLabel *PatchLabel(int index) const { return mPatchLabel.at(std::size_t(index)); }
    CaptionLabel *PatchHeading() const { return mPatchHeading; }
    SuperTextField *PatchField(int index) const { return mPatchField.at(std::size_t(index)); }
    CollapseGroup *PatchGroup() const { return mPatchGroup; }
    CollapseGroup *RangeGroup() const { return mRangeGroup; }
    SuperCheckbox *PatchCheckbox(int index) const { return mPatchCheckbox.at(std::size_t(index)); }
    CaptionLabel *RangeDstOffsetLabel() const { return mRangeDstOffsetLabel; }
    SuperTextField *RangeDstOffsetField() const { return mRangeDstOffsetField; }

    QPointer<Node> node;
    qint64 moduleIndex = 0;
    qint64 endpointIndex = 0;

private:
    // The endpoint the panel edits; none once its node is gone.
    NodeEndpoint *ShownEndpoint() const;
    void CreateControls();
    void LayOut();
    void Bind();

    // The protocol rows last built.
    QString mProtocolList;
    RoundedPlacard *mMainPlacard = nullptr;
    SuperPopupMenu *mProtocolMenu = nullptr;
    CaptionLabel *mProtocolLabel = nullptr;
    CaptionLabel *mUniverseLabel = nullptr;
    CaptionLabel *mSourceLabel = nullptr;
    SuperTextField *mUniverseField = nullptr;
    CaptionLabel *mPriorityLabel = nullptr;
    SuperPopupMenu *mPriorityMenu = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    SuperSpriteButton *mAddButton = nullptr;
    SuperPopupMenu *mChainMenu = nullptr;
    CaptionLabel *mRangeOffsetLabel = nullptr;
    CaptionLabel *mRangeCountLabel = nullptr;
    CaptionLabel *mAddressLabel = nullptr;
    SuperTextField *mAddressField = nullptr;
    CaptionLabel *mBroadcastLabel = nullptr;
    SuperRadioGroup *mBroadcastRadioGroup = nullptr;
    SuperRadioButton *mBroadcastMulticastButton = nullptr;
    SuperRadioButton *mBroadcastUnicastButton = nullptr;
    SuperTextField *mRangeOffsetField = nullptr;
    SuperTextField *mRangeCountField = nullptr;
    CaptionLabel *mRangeLabel = nullptr;
    SuperRadioGroup *mRangeRadioGroup = nullptr;
    SuperRadioButton *mRangeAllButton = nullptr;
    SuperRadioButton *mRangeLimitedButton = nullptr;
    CollapseGroup *mBroadcastGroup = nullptr;
    CaptionLabel *mLocalModuleLabel = nullptr;
    SuperPopupMenu *mLocalModuleMenu = nullptr;
    SuperCheckbox *mUniverseAnyCheckbox = nullptr;
    CaptionLabel *mPortLabel = nullptr;
    SuperPopupMenu *mPortMenu = nullptr;
    SuperCheckbox *mChromasicCheckbox = nullptr;
    std::array<CaptionLabel *, kPatchRows> mPatchLabel {};
    CaptionLabel *mPatchHeading = nullptr;
    std::array<SuperTextField *, kPatchRows> mPatchField {};
    CollapseGroup *mPatchGroup = nullptr;
    CollapseGroup *mRangeGroup = nullptr;
    std::array<SuperCheckbox *, kPatchRows> mPatchCheckbox {};
    CaptionLabel *mRangeDstOffsetLabel = nullptr;
    SuperTextField *mRangeDstOffsetField = nullptr;
};
