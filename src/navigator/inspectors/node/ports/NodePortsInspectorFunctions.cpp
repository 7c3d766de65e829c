// The selected module's type, function and endpoints kept consistent with
// each other and with the module the node reports as installed. Only the
// user's choice fits them: what the node reports, or a build shows, is shown
// as it is and makes no edit.
#include "navigator/inspectors/node/ports/NodePortsInspector.h"

#include "common/values/Variant.h"
#include "controls/SuperPopupMenu.h"
#include "controls/display/WarningIconCanvas.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/ports/PortsControls.h"

#include <QStringList>
#include <optional>

namespace {

// One module type's menu: the rows as "id|label" with a lone "-" as separator, whether the menu
// can be opened, the function codes that may stay, and the code set when the pending one may not.
// In each case below the replacement is itself allowed, so fitting a second time changes nothing.
struct FunctionCase
{
    QStringList items;
    bool enabled = true;
    QList<qint64> allowed;
    qint64 replacement = 0;
};

// The functions a module type offers; none for a type that keeps the menu as it is.
std::optional<FunctionCase> FunctionCaseFor(qint64 type)
{
    const QString off = QStringLiteral("0|Off");
    const QString sep = QStringLiteral("-");
    // The first two groups allow the same four functions and differ only in row order: type 30
    // lists Station Bus ahead of the DMX rows.
    switch (type) {
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 23:
        return FunctionCase { { off, sep, QStringLiteral("1|DMX Input"), QStringLiteral("2|DMX Output"), sep,
                                QStringLiteral("30|Station Bus") },
                              true,
                              { 0, 1, 2, 30 },
                              0 };
    case 30:
        return FunctionCase { { off, sep, QStringLiteral("30|Station Bus"), sep, QStringLiteral("1|DMX Input"),
                                QStringLiteral("2|DMX Output") },
                              true,
                              { 0, 1, 2, 30 },
                              0 };
    case 31:
        // No DMX functions here, so a pending 1 or 2 falls back to 0 when the user picks this
        // type.
        return FunctionCase { { off, sep, QStringLiteral("30|Station Bus") }, true, { 0, 30 }, 0 };
    case 20:
        // The replacement is the type's single function, not Off: going from DMX Output (2) to
        // type 20 sets 20.
        return FunctionCase { { QStringLiteral("20|I/O") }, true, { 20 }, 20 };
    case 21:
        return FunctionCase { { QStringLiteral("21|Relay") }, true, { 21 }, 21 };
    case 22:
    case 24:
        return FunctionCase { { off }, false, { 0 }, 0 };
    case 0:
        return FunctionCase { { QStringLiteral("0|None") }, false, { 0 }, 0 };
    default:
        // For a type not listed, UpdateFunctionMenu offers the full function list and
        // FitFunctionToType leaves the function alone.
        return std::nullopt;
    }
}

// Reads the map the node delivered, not a pending edit. A slot past its end counts as unknown, for
// example slot 2 of a two-entry map, or any slot of an empty one. Only the upper end is checked,
// so slot must not be negative.
quint8 InstalledModuleID(Node &node, qint64 slot)
{
    const QList<qint64> map = Variant::IntegerElements(node.moduleMap->value());
    return slot < map.size() ? quint8(map.at(slot)) : MorvantisDeviceExtensions::kModuleUnknown;
}

// The pending value, so the rules below see a choice before it is applied.
qint64 UserInt(const ValueControllerSlot &value)
{
    return Variant::ToInt64(value->userValue());
}

void SetUser(const ValueControllerSlot &value, qint64 number)
{
    value->setUserValue(true, number);
}

} // namespace

// Mixes two states on purpose: the rows follow the pending type, the extra row comes from the
// function the node holds, and the selection is the pending function. It edits nothing.
void NodePortsInspector::UpdateFunctionMenu()
{
    NodeModule *module = SelectedModule();
    if (!module)
        return;
    const std::optional<FunctionCase> found = FunctionCaseFor(UserInt(module->type));
    // A function the node holds that the type does not offer is a row of its
    // own, named: the page shows what the node holds, sends it back as read,
    // and changes it only on the user's choice.
    ShowHeld(mFunctionMenu, found ? found->items : FunctionLines(), module->fn->value(), FunctionLines(),
             QStringLiteral("Function %1"));
    mFunctionMenu->setEnabled(found ? found->enabled : true);
    // Takes the function code, such as 30, not a row position, so the differing row orders do not
    // matter.
    mFunctionMenu->setItemIndex(UserInt(module->fn));
}

// Writes only when the pending function is not allowed. With type 31, function 2 becomes 0 while
// 30 is kept and no edit is made.
void NodePortsInspector::FitFunctionToType()
{
    NodeModule *module = SelectedModule();
    if (!module)
        return;
    if (const std::optional<FunctionCase> found = FunctionCaseFor(UserInt(module->type)))
        if (!found->allowed.contains(UserInt(module->fn)))
            SetUser(module->fn, found->replacement);
}

// Works on pending values only and covers all slots, including those beyond EndpointCount(). A
// function without a case leaves the endpoints as they are.
void NodePortsInspector::UpdateEndpointsForFunction()
{
    NodeModule *module = SelectedModule();
    if (!module)
        return;
    const qint64 s = mSelectedModuleIndex;
    const auto slot = [&](int i) -> NodeEndpoint & { return *module->endpoint.at(std::size_t(i)); };
    const qint64 f = UserInt(module->fn);
    switch (f) {
    case NodeModule::FunctionDMXInput:
    case NodeModule::FunctionDMXOutput:
    case NodeModule::FunctionIO:
    case NodeModule::FunctionRelay:
        // First pass: remove endpoints that carry no stream. It runs from the last slot down, so a
        // deletion that moved later endpoints could not disturb the lower slots still to be
        // visited. Protocol 0 is an empty slot and is skipped.
        for (int i = NodeModule::kEndpointCount - 1; i >= 0; --i) {
            const qint64 protocol = UserInt(slot(i).protocolType);
            if (protocol != 0 && !NodeEndpoint::IsStreamProtocol(protocol))
                mNode->DoDeleteEndpointFromModule(s, i);
        }
        // Second pass: protocols are read afresh, because the deletions above may have changed the
        // slots.
        for (int i = 0; i < NodeModule::kEndpointCount; ++i) {
            NodeEndpoint &endpoint = slot(i);
            const qint64 protocol = UserInt(endpoint.protocolType);
            if (NodeEndpoint::IsStreamProtocol(protocol)) {
                // DMX Input feeds destinations; DMX Output and Relay take sources; I/O keeps both.
                if (f != NodeModule::FunctionIO)
                    SetUser(endpoint.direction, f == NodeModule::FunctionDMXInput ? 2 : 1);
                // Only a source can take the other module's data.
                if (protocol == NodeEndpoint::ProtocolLocal
                    && UserInt(endpoint.direction) != NodeEndpoint::DirectionInput) {
                    // The test above sees the direction just set, so choosing DMX Input turns a
                    // Local source into an sACN destination. Under I/O the direction is untouched,
                    // and only a Local endpoint that is not an input is converted.
                    SetUser(endpoint.protocolType, NodeEndpoint::ProtocolSACN);
                    // Raises the universe to at least 1: 0 becomes 1, 7 stays 7.
                    SetUser(endpoint.universe, qMax(qint64(1), UserInt(endpoint.universe)));
                }
                if (protocol == NodeEndpoint::ProtocolKiNETv1 || protocol == NodeEndpoint::ProtocolKiNETv2)
                    SetUser(endpoint.broadcastType, 1);
            } else {
                // Clears any direction left on a slot without a stream.
                SetUser(endpoint.direction, 0);
            }
        }
        break;
    case NodeModule::FunctionStationBus:
        // Only a threshold of 0 gets the default; a value already chosen survives.
        if (UserInt(module->portThreshold) == 0)
            SetUser(module->portThreshold, 1800);
        // Station Bus needs an Opalink endpoint in slot 0. One that is there is kept with its
        // settings; otherwise the slot is emptied before the new endpoint is asked for.
        if (module->EndpointCount() == 0 || UserInt(slot(0).protocolType) != NodeEndpoint::ProtocolOpalink) {
            SetUser(slot(0).protocolType, 0);
            mNode->DoCreateEndpointForModule(s, -1);
        }
        // Starts at 1 to spare the endpoint in slot 0 that was just kept or created.
        for (int i = 1; i < NodeModule::kEndpointCount; ++i) {
            SetUser(slot(i).protocolType, 0);
            SetUser(slot(i).direction, 0);
        }
        break;
    case NodeModule::FunctionOff:
        // Off empties slot 0 as well, unlike Station Bus. Other endpoint values, such as the
        // universe, are not touched.
        for (int i = 0; i < NodeModule::kEndpointCount; ++i) {
            SetUser(slot(i).protocolType, 0);
            SetUser(slot(i).direction, 0);
        }
        break;
    default:
        break;
    }
}

// Compares module IDs, converting the pending type to one, so the icon follows the user's choice
// before Apply.
void NodePortsInspector::UpdateTypeWarningIcon()
{
    NodeModule *module = SelectedModule();
    if (!module)
        return;
    const quint8 installed = InstalledModuleID(*mNode, mSelectedModuleIndex);
    const quint8 expected = MorvantisDeviceExtensions::ConvertPortTypeToModuleID(UserInt(module->type));
    if (installed == expected) {
        // The icon is touched only when its visibility has to change, so repeated calls with the
        // same outcome do nothing.
        if (!TypeWarningIcon()->isHidden())
            TypeWarningIcon()->setShow(false);
        return;
    }
    if (TypeWarningIcon()->isHidden()) {
        TypeWarningIcon()->setToolTip(QStringLiteral("The installed Module (")
                                      + MorvantisDeviceExtensions::GetModuleIDName(installed)
                                      + QStringLiteral(") does not match the current selection. Click to change to "
                                                       "the installed Module type."));
        TypeWarningIcon()->setShow(true);
    }
}

bool NodePortsInspector::TypeWarningIcon_MouseDown()
{
    NodeModule *module = SelectedModule();
    if (!module)
        return true;
    const quint8 installed = InstalledModuleID(*mNode, mSelectedModuleIndex);
    // The reverse of the conversion in UpdateTypeWarningIcon. It is a pending edit like a choice
    // from the type menu.
    SetUser(module->type, MorvantisDeviceExtensions::ConvertModuleIDToPortType(installed));
    mNode->moduleMap->setNeedsUpdate(true);
    // Must follow the new type, since what depends on the type is fitted to the pending value.
    TypeChosen();
    return true;
}
