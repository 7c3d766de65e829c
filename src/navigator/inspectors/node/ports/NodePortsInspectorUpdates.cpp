// What the pane does with a value the node delivers: the button row and its
// LEDs, rebuilding the data flow when a function or type changes, and the
// endpoint panels' own states.
#include "navigator/inspectors/node/ports/NodePortsInspector.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/ModulePushbutton.h"
#include "controls/drawing/IndicatorCore.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/ports/NodeEndpointStreamContainer.h"

#include <QLabel>

namespace {

// The node's byte arrays (module map, LEDs); an entry past the end reads as none.
QList<qint64> Bytes(const ValueControllerSlot &value)
{
    return Variant::IntegerElements(value->value());
}

} // namespace

void NodePortsInspector::ValueUpdated(ValueController *value)
{
    if (!value || !mNode || value->rootObject() != static_cast<ValueWalkable *>(mNode.data()))
        return;
    const QString &name = value->name();
    // Heard here as well as in ValueTouched: another pane of the node may be
    // the one its edit state is told to.
    if (IsSelectedModulesEndpoint(value))
        ShowDataFlowState();

    if (name == QLatin1String("moduleCount")) {
        ModuleCountUpdated(value);
    } else if (name == QLatin1String("moduleMap")) {
        const QList<qint64> map = Bytes(mNode->moduleMap);
        for (qint64 j = 0; j < ShownModuleCount(); ++j) {
            const quint8 id = j < map.size() ? quint8(map.at(j)) : MorvantisDeviceExtensions::kModuleUnknown;
            ModuleButton(int(j + mButtonOffset))
                ->setModuleType(quint8(MorvantisDeviceExtensions::ConvertModuleIDToPortType(id) & 0xFF));
        }
        UpdateTypeWarningIcon();
    } else if (name == QLatin1String("moduleLED")) {
        const QList<qint64> leds = Bytes(mNode->moduleLED);
        for (qint64 k = 0; k < qMin<qint64>(mModuleCount, mModuleFlashType.size()); ++k) {
            // A slot the array does not reach keeps its last state.
            if (k >= leds.size())
                break;
            QColor on, off;
            quint8 mode = 0;
            IndicatorCore::GetLEDInfoFromPCBValue(quint8(leds.at(k)), on, off, mode);
            mModuleOnColor[k] = on;
            mModuleOffColor[k] = off;
            mModuleFlashType[k] = mode;
        }
    } else if (name == QLatin1String("name")) {
        const qint64 b = value->index() + mButtonOffset;
        // Only a module's name carries its slot; a label being edited leaves the button alone.
        if (dynamic_cast<NodeModule *>(value->parentObject()) && b >= 0 && b < kButtonCount)
            ModuleButton(int(b))->setLabel(Variant::ToString(value->value()));
    } else if (name == QLatin1String("fn")) {
        // A delivery shows; the endpoints follow only the user's choice (FunctionChosen).
        if (NodeModule *module = SelectedModule(); module && value == module->fn.get())
            UpdateFunctionMenu();
        QueueRebuild();
    } else if (name == QLatin1String("type")) {
        UpdateTypeMenu();
        UpdateFunctionMenu();
        QueueRebuild();
        UpdateTypeWarningIcon();
    } else if (name == QLatin1String("portRate")) {
        UpdateRateMenu();
    } else if (name == QLatin1String("protocolType")) {
        if (NodeEndpointStreamContainer *panel = StreamPanelFor(value, nullptr))
            panel->HandleEndpointProtocolTypeChanged(value, SelectedModule());
    } else if (name == QLatin1String("customRange")) {
        if (NodeEndpointStreamContainer *panel = StreamPanelFor(value, nullptr)) {
            const bool custom = Variant::ToInt64(value->userValue()) != 0;
            for (QWidget *control : { static_cast<QWidget *>(panel->RangeOffsetLabel()),
                                      static_cast<QWidget *>(panel->RangeOffsetField()),
                                      static_cast<QWidget *>(panel->RangeCountLabel()),
                                      static_cast<QWidget *>(panel->RangeCountField()),
                                      static_cast<QWidget *>(panel->RangeDstOffsetLabel()),
                                      static_cast<QWidget *>(panel->RangeDstOffsetField()) })
                control->setVisible(custom);
        }
    } else if (name == QLatin1String("broadcastType")) {
        if (NodeEndpointStreamContainer *panel = StreamPanelFor(value, nullptr)) {
            const bool unicast = Variant::ToInt64(value->userValue()) != 0;
            const bool shown = unicast && !panel->BroadcastGroup()->isCollapsed();
            panel->AddressLabel()->setVisible(shown);
            panel->AddressField()->setVisible(shown);
        }
    } else if (name == QLatin1String("universeAny")) {
        NodeEndpoint *shown = nullptr;
        if (NodeEndpointStreamContainer *panel = StreamPanelFor(value, &shown)) {
            if (Variant::ToBool(value->userValue())) {
                panel->UniverseField()->setEnabled(false);
                panel->UniverseField()->setMText(QString());
            } else {
                panel->UniverseField()->setEnabled(true);
                panel->UniverseField()->setMText(Variant::ToString(shown->universe->userValue()));
            }
        }
    } else if (name == QLatin1String("patch")) {
        PatchUpdated(value);
    } else if (name == QLatin1String("patchEnabled")) {
        PatchEnabledUpdated(value);
    }
}

void NodePortsInspector::ModuleCountUpdated(ValueController *value)
{
    mModuleCount = Variant::ToInt64(value->value());
    mButtonOffset = mModuleCount == 2 ? 1 : 0;
    const qint64 shown = ShownModuleCount();
    // A button shows a slot or nothing; a pane reused for another node starts over.
    for (int b = 0; b < kButtonCount; ++b)
        ModuleButton(b)->setVisible(b >= mButtonOffset && b < mButtonOffset + shown);
    const qsizetype entries = qsizetype(qMax<qint64>(0, mModuleCount));
    mModuleOnColor.resize(entries, QColor(Qt::black));
    mModuleOffColor.resize(entries, QColor(Qt::black));
    mModuleFlashType.resize(entries, 0);
    for (qint64 i = 0; i < ShownModuleCount(); ++i)
        UpdateModuleButton(i);

    // A slot the node does not have (another node's, modules not arrived yet)
    // is clamped to its slots; with none the pane waits for them.
    const qint64 available = ShownModuleCount();
    ShowWaiting(available == 0);
    if (available == 0) {
        mSelectedModuleIndex = -1;
        TearDownPanels();
        return;
    }
    if (mSelectedModuleIndex >= available)
        mSelectedModuleIndex = -1;
    if (mModuleIndexToAutoSelect >= 0)
        SelectModule(qBound(qint64(0), mModuleIndexToAutoSelect, available - 1));
}

bool NodePortsInspector::IsSelectedModulesEndpoint(ValueController *value) const
{
    auto *endpoint = dynamic_cast<NodeEndpoint *>(value->parentObject());
    NodeModule *module = SelectedModule();
    if (!endpoint || !module || endpoint->endpointIndex < 0 || endpoint->endpointIndex >= NodeModule::kEndpointCount)
        return false;
    return module->endpoint.at(std::size_t(endpoint->endpointIndex)).get() == endpoint;
}

NodeEndpointStreamContainer *NodePortsInspector::StreamPanelFor(ValueController *value, NodeEndpoint **shown) const
{
    if (!IsSelectedModulesEndpoint(value))
        return nullptr;
    auto *endpoint = static_cast<NodeEndpoint *>(value->parentObject());
    auto *panel = qobject_cast<NodeEndpointStreamContainer *>(EndpointContainer(int(endpoint->endpointIndex)));
    // A panel of the module shown before a selection, until the queued rebuild replaces it.
    if (!panel || panel->moduleIndex != mSelectedModuleIndex || panel->endpointIndex != endpoint->endpointIndex)
        return nullptr;
    if (shown)
        *shown = endpoint;
    return panel;
}

void NodePortsInspector::PatchUpdated(ValueController *value)
{
    if (NodeEndpointStreamContainer *panel = StreamPanelFor(value, nullptr)) {
        const int i = int(value->index());
        if (i >= 0 && i < NodeEndpointStreamContainer::kPatchRows)
            panel->PatchField(i)->setMText(Variant::ToString(value->userValue()));
    }
    // The pane alone keeps the patch field in step with its enable flag.
    value->setAutoUpdateControl(false);
}

void NodePortsInspector::PatchEnabledUpdated(ValueController *value)
{
    if (NodeEndpointStreamContainer *panel = StreamPanelFor(value, nullptr)) {
        const int i = int(value->index());
        if (i >= 0 && i < NodeEndpointStreamContainer::kPatchRows) {
            // Not known shows no choice, as the value model's push shows it.
            SuperCheckbox *box = panel->PatchCheckbox(i);
            if (Variant::IsNil(value->userValue()))
                box->setValueStateNotKnown();
            else
                box->setSelected(Variant::ToBool(value->userValue()));
        }
    }
    value->setAutoUpdateControl(false);
}
