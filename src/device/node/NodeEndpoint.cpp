#include "device/node/NodeEndpoint.h"

#include "device/values/ValueController.h"

NodeEndpoint::NodeEndpoint(ValueWalkable *root, qint64 slot)
{
    patch.resize(kPatchCount);
    patchEnabled.resize(kPatchCount);
    VC_VALUE(address);
    VC_VALUE(broadcastType);
    VC_VALUE(chainMode);
    VC_VALUE(chromasic);
    VC_VALUE(count);
    VC_VALUE(customRange);
    VC_VALUE(direction);
    VC_VALUE(dstChannel);
    VC_VALUE(hubID);
    VC_VALUES(patch);
    VC_VALUES(patchEnabled);
    VC_VALUE(port);
    VC_VALUE(protocolType);
    VC_VALUE(startChannel);
    VC_VALUE(txPriority);
    VC_VALUE(universe);
    VC_VALUE(universeAny);
    ValueController::InitializeAllValues(this, root);

    address->setValue(QStringLiteral("0.0.0.0"));
    broadcastType->setValue(qint64(0));
    chainMode->setValue(qint64(0));
    chromasic->setValue(false);
    count->setValue(qint64(0));
    customRange->setValue(qint64(0));
    direction->setValue(qint64(0));
    hubID->setValue(qint64(0));
    port->setValue(qint64(0));
    protocolType->setValue(quint64(0));
    startChannel->setValue(qint64(1));
    txPriority->setValue(qint64(0));
    universe->setValue(qint64(0));
    universeAny->setValue(false);
    for (int i = 0; i < kPatchCount; ++i) {
        patch[i]->setIndex(i);
        patchEnabled[i]->setIndex(i);
    }
    endpointIndex = slot;
}

NodeEndpoint::~NodeEndpoint() = default;

bool NodeEndpoint::IsStreamProtocol(qint64 type)
{
    return type >= ProtocolLocal && type <= ProtocolKiNETv2;
}

QList<ValueController *> NodeEndpoint::Settings() const
{
    return { address.get(),      broadcastType.get(), chainMode.get(),  chromasic.get(), count.get(),
             customRange.get(),  direction.get(),     dstChannel.get(), hubID.get(),     port.get(),
             protocolType.get(), startChannel.get(),  txPriority.get(), universe.get(),  universeAny.get() };
}
