// The data flow of the selected module: its sources, its header and its
// destinations, rebuilt whole from the module's pending values.
#include "navigator/inspectors/node/ports/NodePortsInspector.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/RoundedPlacard.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/ports/EndpointPanelList.h"
#include "navigator/inspectors/node/ports/NodeEndpointPortContainer.h"
#include "navigator/inspectors/node/ports/NodeEndpointStationContainer.h"
#include "navigator/inspectors/node/ports/NodeEndpointStreamContainer.h"
#include "navigator/inspectors/node/ports/NodePortUnsupportedSourceContainer.h"
#include "navigator/inspectors/node/ports/PortsControls.h"

#include <QTimer>

namespace {

qint64 UserInt(const ValueControllerSlot &value)
{
    return Variant::ToInt64(value->userValue());
}

// The functions whose sources, from the second on, offer a choice of how they combine with the one
// before. AddStreamPanel uses it to show the chain menu.
bool Chains(qint64 fn)
{
    return fn == NodeModule::FunctionDMXOutput || fn == NodeModule::FunctionIO || fn == NodeModule::FunctionRelay;
}

} // namespace

// The flag folds all requests made before the timer fires into one rebuild.
void NodePortsInspector::QueueRebuild()
{
    if (mRebuildQueued)
        return;
    mRebuildQueued = true;
    // Runs after the delivery, and the handler that started it, have returned;
    // not at all once the pane is gone.
    QTimer::singleShot(0, this, [this] { RunQueuedRebuild(); });
}

void NodePortsInspector::RunQueuedRebuild()
{
    // The panels' build shows what is held and typed; it types nothing.
    const ValueController::NotTheUser building;
    // Cleared before the early return and before the rebuild. Otherwise a run without a selected
    // module would block all later requests, and a request made while rebuilding would be dropped
    // instead of queued.
    mRebuildQueued = false;
    if (!SelectedModule())
        return;
    // The rebuild comes first because it links the new controls that the update then fills.
    RebuildEndpointPanels();
    // The values the new panels linked reach their controls, and this pane.
    ValueController::UpdateAllValues(mNode.data(), false, 0);
}

void NodePortsInspector::TearDownPanels()
{
    // The panels are deleted later, so the guarded pointers would still reach them for a while.
    // Resetting them by hand makes the accessors return none at once.
    mPanelList->Clear();
    mPortContainer = nullptr;
    mNoticeContainer = nullptr;
    for (QPointer<QWidget> &slot : mEndpointContainer)
        slot = nullptr;
}

// Builds from top to bottom: sources, the header, then destinations. Use QueueRebuild from a
// panel's handler or a delivery. Without a selected module the pane is left empty and
// EndpointPanelsRebuilt is not emitted.
void NodePortsInspector::RebuildEndpointPanels()
{
    TearDownPanels();
    NodeModule *selected = SelectedModule();
    if (!selected) {
        FitHeight();
        return;
    }
    NodeModule &module = *selected;
    const qint64 type = UserInt(module.type);
    const qint64 fn = UserInt(module.fn);
    const qint64 count = module.EndpointCount();

    // Covers all slots, not just the first count, so that a slot no longer in use does not stay
    // linked to a discarded panel's controls. It must come before the new panels are built.
    for (const std::unique_ptr<NodeEndpoint> &endpoint : module.endpoint)
        ValueController::UnlinkAllValues(endpoint.get(), mNode.data(), 0);

    const bool rate = fn == NodeModule::FunctionDMXOutput;
    mDMXRateLabel->setVisible(rate);
    mDMXRateMenu->setVisible(rate);
    if (rate)
        module.portRate->LinkToControl(mDMXRateMenu, mDMXRateLabel);
    // Both conditions are needed: Station Bus on a type 30 module shows no threshold field.
    const bool threshold = fn == NodeModule::FunctionStationBus && type == 31;
    mStationThresholdLabel->setVisible(threshold);
    mStationThresholdField->setVisible(threshold);
    if (threshold)
        module.portThreshold->LinkToControl(mStationThresholdField, mStationThresholdLabel);

    bool headerBuilt = false;
    if (type == 22 || type == 24) {
        // A module of a type not served yet shows its notice and no endpoint.
        mNoticeContainer = new NodePortUnsupportedSourceContainer(this);
        mPanelList->Append(mNoticeContainer);
    } else {
        // Slot order is display order. Source, source, destination gives two panels, the header,
        // then the last panel. A slot that is neither a stream nor on the Station Bus gets no
        // panel, and its container stays null.
        for (qint64 j = 0; j < count; ++j) {
            NodeEndpoint &endpoint = *module.endpoint.at(std::size_t(j));
            const qint64 protocol = UserInt(endpoint.protocolType);
            const qint64 direction = UserInt(endpoint.direction);
            // The header goes in ahead of the first destination only. The flag is set before that
            // destination's own panel is built, which uses it to decide on its arrow.
            if (direction == NodeEndpoint::DirectionOutput && !headerBuilt) {
                AddHeader(module, count, true);
                headerBuilt = true;
            }
            if (NodeEndpoint::IsStreamProtocol(protocol)) {
                AddStreamPanel(module, j, fn, type, direction, count, headerBuilt);
            } else if (fn == NodeModule::FunctionStationBus) {
                auto *panel = new NodeEndpointStationContainer(this, mNode.data(), mSelectedModuleIndex, j,
                                                               PortsControls::StationTint(), this);
                mEndpointContainer[std::size_t(j)] = panel;
                mPanelList->Append(panel);
            }
        }
    }
    // Without a destination the header closes the list and has no arrow, as nothing follows it.
    // This also covers the notice and a module with no endpoints.
    if (!headerBuilt)
        AddHeader(module, count, false);
    // Sized before the signal, so listeners find the pane at its final height.
    FitHeight();
    emit EndpointPanelsRebuilt();
}

void NodePortsInspector::AddHeader(NodeModule &module, qint64 count, bool hasArrow)
{
    auto *header = new NodeEndpointPortContainer(this, mNode.data(), mSelectedModuleIndex,
                                                 PortsControls::HeaderTint(), hasArrow, this);
    // True while at least one slot is free: with four slots, three endpoints leave room and four
    // do not. A full module disables the add buttons, while a direction the module cannot have
    // hides its button.
    const bool room = count <= NodeModule::kEndpointCount - 1;
    header->AddInputButton()->setVisible(module.CanHaveInputs());
    header->AddInputButton()->setEnabled(room);
    header->AddOutputButton()->setVisible(module.CanHaveOutputs());
    header->AddOutputButton()->setEnabled(room);
    mPortContainer = header;
    mPanelList->Append(header);
}

void NodePortsInspector::AddStreamPanel(NodeModule &, qint64 j, qint64 fn, qint64 type, qint64 direction,
                                        qint64 count, bool headerBuilt)
{
    auto *panel = new NodeEndpointStreamContainer(this, mNode.data(), mSelectedModuleIndex, j,
                                                  PortsControls::StreamTint(), this);
    mEndpointContainer[std::size_t(j)] = panel;
    connect(panel, &NodeEndpointStreamContainer::ProtocolChosen, this, &NodePortsInspector::ProtocolChosen);

    // Slot 0 has no source before it to combine with, and destinations do not chain.
    const bool chains = Chains(fn) && j >= 1 && direction != NodeEndpoint::DirectionOutput;
    // The slot index j doubles as the number of the previous source counted from one: the panel in
    // slot 1 offers "Merge With Source 1", which is slot 0.
    if (chains)
        panel->ChainMenu()->BuildMenu(PortsControls::Lines(
            { QStringLiteral("0|Merge With Source ") + QString::number(j), QStringLiteral("1|Use If Above Offline") }));
    panel->ChainMenu()->setVisible(chains);

    // An arrow shows when something follows below. With two sources and no destination, slot 1
    // still gets one because the header comes next; as a destination in last place it gets none.
    panel->MainPlacard()->hasArrow = j < count - 1 || !headerBuilt;
    panel->MainPlacard()->hasArrowPlaceholder = true;
    panel->BroadcastGroup()->setVisible(direction == NodeEndpoint::DirectionOutput);

    if (type == 20 || type == 21) {
        // The panel has a fixed set of patch rows. Type 20 uses eight and type 21 four; the rest
        // are hidden below.
        const int rows = type == 20 ? 8 : 4;
        const QString word = type == 20 ? QStringLiteral("I/O ") : QStringLiteral("Relay ");
        for (int i = 0; i < NodeEndpointStreamContainer::kPatchRows; ++i) {
            if (i < rows) {
                const QString caption = word + QString::number(i + 1);
                panel->PatchLabel(i)->setText(caption);
                // The caption above the field names it, and stays current.
                panel->PatchLabel(i)->setBuddy(panel->PatchField(i));
                panel->PatchCheckbox(i)->setCaptionLabel(panel->PatchLabel(i), QStringLiteral(" enabled"));
            } else {
                panel->PatchLabel(i)->setVisible(false);
                panel->PatchCheckbox(i)->setVisible(false);
                panel->PatchField(i)->setVisible(false);
            }
        }
        // Patch and range are alternatives: I/O and relay modules map single channels, other types
        // show the range. Both are set in either branch, so the result does not depend on the
        // panel's initial state.
        panel->PatchGroup()->setVisible(true);
        panel->RangeGroup()->setVisible(false);
    } else {
        panel->PatchGroup()->setVisible(false);
        panel->RangeGroup()->setVisible(true);
    }

    panel->DeleteButton()->setEnabled(true);
    // The same room rule as the header's add buttons.
    panel->AddButton()->setEnabled(count <= NodeModule::kEndpointCount - 1);
    // Appending fixes the panel's place, so calls must come in display order.
    mPanelList->Append(panel);
}
