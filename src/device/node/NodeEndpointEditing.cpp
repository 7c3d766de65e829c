// Editing a module's endpoint list in memory: inserting, creating, adding and
// deleting endpoints. The endpoint objects never move; their values move from
// slot to slot as pending user edits, which Apply sends and Cancel drops.
#include "common/values/Variant.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"

#include <algorithm>

namespace {

constexpr qint64 kSlotCount = NodeModule::kEndpointCount;

QVariant I64(qint64 value)
{
    return QVariant::fromValue(value);
}
QVariant U64(quint64 value)
{
    return QVariant::fromValue(value);
}

// Written as a user would type it, without the setting's validation.
void Edit(ValueController *setting, const QVariant &value)
{
    setting->setUserValue(false, value);
}

void MoveEndpoint(NodeEndpoint &source, NodeEndpoint &target)
{
    const QList<ValueController *> from = source.Settings();
    const QList<ValueController *> to = target.Settings();
    for (qsizetype i = 0; i < from.size(); ++i)
        Edit(to[i], from[i]->userValue());
    for (std::size_t j = 0; j < target.patch.size(); ++j) {
        Edit(target.patch[j].get(), source.patch[j]->userValue());
        Edit(target.patchEnabled[j].get(), source.patchEnabled[j]->userValue());
    }
}

void ClearPatch(NodeEndpoint &endpoint)
{
    for (std::size_t j = 0; j < endpoint.patch.size(); ++j) {
        Edit(endpoint.patch[j].get(), QString());
        Edit(endpoint.patchEnabled[j].get(), false);
    }
}

// The next universe, kept within what the stream editor allows for the protocol.
qint64 NextUniverse(const NodeEndpoint &endpoint)
{
    const qint64 next = Variant::ToInt64(endpoint.universe->userValue()) + 1;
    if (Variant::ToInt64(endpoint.protocolType->userValue()) == NodeEndpoint::ProtocolSACN)
        return std::clamp<qint64>(next, 1, 63999);
    return std::clamp<qint64>(next, 0, 65535);
}

void AnnounceFunction(NodeModule &module)
{
    module.fn->setNeedsUpdate(true);
}

} // namespace

void Node::DoInsertEndpointForModule(qint64 moduleIndex, qint64 insertIndex)
{
    NodeModule &module = *modules.at(moduleIndex);
    // Downwards, so that every endpoint moves before its own slot is overwritten.
    for (qint64 i = kSlotCount - 2; i >= insertIndex; --i)
        MoveEndpoint(*module.endpoint.at(i), *module.endpoint.at(i + 1));
    AnnounceFunction(module);
}

void Node::DoCreateEndpointForModule(qint64 moduleIndex, qint64 direction)
{
    NodeModule &module = *modules.at(moduleIndex);
    // A full module has no slot to give: the fourth endpoint would be lost.
    if (module.EndpointCount() >= kSlotCount)
        return;
    const qint64 function = Variant::ToInt64(module.fn->userValue());

    qint64 slot = 0;
    if (direction == NodeEndpoint::DirectionOutput) {
        slot = module.EndpointCount();
    } else {
        // A new input lands after the inputs and before the outputs.
        slot = module.EndpointCountInputs();
        DoInsertEndpointForModule(moduleIndex, slot);
    }
    NodeEndpoint &e = *module.endpoint.at(slot);

    switch (function) {
    case NodeModule::FunctionDMXInput:
    case NodeModule::FunctionDMXOutput:
    case NodeModule::FunctionIO:
    case NodeModule::FunctionRelay: {
        Edit(e.address.get(), QStringLiteral("0.0.0.0"));
        Edit(e.broadcastType.get(), I64(0));
        Edit(e.chainMode.get(), I64(0));
        Edit(e.chromasic.get(), false);
        Edit(e.count.get(), I64(512));
        Edit(e.customRange.get(), I64(0));
        if (function == NodeModule::FunctionDMXInput)
            Edit(e.direction.get(), I64(NodeEndpoint::DirectionOutput));
        else
            Edit(e.direction.get(), I64(direction == -1 ? NodeEndpoint::DirectionInput : direction));
        Edit(e.dstChannel.get(), I64(1));
        Edit(e.hubID.get(), I64(0));
        Edit(e.port.get(), I64(0));
        Edit(e.protocolType.get(), U64(NodeEndpoint::ProtocolSACN));
        Edit(e.startChannel.get(), I64(1));
        Edit(e.txPriority.get(), I64(100));
        Edit(e.universe.get(), I64(1));
        Edit(e.universeAny.get(), false);
        if (function != NodeModule::FunctionDMXInput)
            ClearPatch(e);
        break;
    }
    case NodeModule::FunctionStationBus:
        Edit(e.direction.get(), I64(NodeEndpoint::DirectionStation));
        Edit(e.hubID.get(), I64(0));
        Edit(e.protocolType.get(), U64(NodeEndpoint::ProtocolOpalink));
        break;
    default:
        break;
    }
    AnnounceFunction(module);
}

void Node::DoAddEndpointToModule(qint64 moduleIndex, qint64 endpointIndex)
{
    NodeModule &module = *modules.at(moduleIndex);
    // A full module has no slot for the copy: the fourth endpoint would be lost.
    if (module.EndpointCount() >= kSlotCount)
        return;
    DoInsertEndpointForModule(moduleIndex, endpointIndex + 1);
    NodeEndpoint &source = *module.endpoint.at(endpointIndex);
    NodeEndpoint &target = *module.endpoint.at(endpointIndex + 1);

    const QList<ValueController *> from = source.Settings();
    const QList<ValueController *> to = target.Settings();
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (to[i] == target.universe.get())
            Edit(to[i], I64(NextUniverse(source)));
        else
            Edit(to[i], from[i]->userValue());
    }
    ClearPatch(target);
    AnnounceFunction(module);
}

void Node::DoDeleteEndpointFromModule(qint64 moduleIndex, qint64 endpointIndex)
{
    NodeModule &module = *modules.at(moduleIndex);
    const qint64 last = qint64(module.endpoint.size()) - 1;
    // Upwards, so that every endpoint is read before its own slot is overwritten.
    for (qint64 i = endpointIndex; i < last; ++i)
        MoveEndpoint(*module.endpoint.at(i + 1), *module.endpoint.at(i));

    // The freed slot is written as edits too, so that Apply sends it and Cancel
    // brings back what stood there.
    NodeEndpoint &freed = *module.endpoint.at(last);
    Edit(freed.address.get(), QStringLiteral("0.0.0.0"));
    Edit(freed.broadcastType.get(), I64(0));
    Edit(freed.chainMode.get(), I64(0));
    Edit(freed.chromasic.get(), false);
    Edit(freed.count.get(), I64(0));
    Edit(freed.customRange.get(), I64(0));
    Edit(freed.direction.get(), I64(0));
    Edit(freed.dstChannel.get(), I64(0));
    Edit(freed.hubID.get(), I64(0));
    Edit(freed.port.get(), I64(0));
    Edit(freed.protocolType.get(), U64(0));
    Edit(freed.startChannel.get(), I64(0));
    Edit(freed.txPriority.get(), I64(0));
    Edit(freed.universe.get(), I64(0));
    Edit(freed.universeAny.get(), false);
    ClearPatch(freed);
    // Its panel goes away.
    ValueController::UnlinkAllValues(&freed, this, 0);
    AnnounceFunction(module);
}
