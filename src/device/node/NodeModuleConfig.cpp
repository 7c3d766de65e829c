// The "MC" reading: a module configuration from the node into its module and
// the module's four endpoints, as device values.
#include "common/DebugExtensions.h"
#include "common/text/StringConversions.h"
#include "device/ReplyField.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraEndpointConfStationStruct.h"
#include "transport/lintra/LintraEndpointConfStreamStruct.h"
#include "transport/lintra/LintraModuleConfV0.h"
#include "transport/lintra/LintraModuleConfV1.h"
#include "transport/lintra/LintraPortConfigDMXStruct.h"
#include "transport/lintra/LintraPortConfigStationStruct.h"
#include "transport/lintra/LintraPortEndpointStruct.h"

using namespace LintraDefinitions;

namespace {

constexpr int kWholeUniverse = 512;

QVariant U32(quint32 value)
{
    return QVariant::fromValue(value);
}
QVariant I64(qint64 value)
{
    return QVariant::fromValue(value);
}
QVariant U64(quint64 value)
{
    return QVariant::fromValue(value);
}

void ReadStream(NodeEndpoint &endpoint, const LintraPortEndpointStruct &record, quint16 protocol)
{
    LintraEndpointConfStreamStruct stream;
    stream.SetStringValue(true, record.endpointConfig());

    if (protocol == LintraPortEndpointStruct::SACN)
        endpoint.txPriority->setValue(U32(stream.options()));
    else
        endpoint.txPriority->setValue(I64(0));

    if (protocol == LintraPortEndpointStruct::KiNETv1 || protocol == LintraPortEndpointStruct::KiNETv2) {
        // KiNET's universe 0 is "any universe".
        if (stream.universe() == 0) {
            endpoint.universe->setValue(I64(1));
            endpoint.universeAny->setValue(true);
        } else {
            endpoint.universe->setValue(U32(stream.universe()));
            endpoint.universeAny->setValue(false);
        }
        endpoint.port->setValue(U64(stream.options() & 0x0F));
        endpoint.chromasic->setValue((stream.options() & 0x80) != 0);
    } else {
        endpoint.universe->setValue(U32(stream.universe()));
        endpoint.port->setValue(I64(0));
        endpoint.chromasic->setValue(false);
    }

    endpoint.startChannel->setValue(I64(qint64(stream.startChannel()) + 1));
    endpoint.count->setValue(U32(stream.count()));
    endpoint.dstChannel->setValue(I64(qint64(stream.dstChannel()) + 1));
    endpoint.address->setValue(StringConversions::IPToString(stream.address()));
    const bool custom
        = stream.startChannel() != 0 || stream.count() != kWholeUniverse || stream.dstChannel() != 0;
    endpoint.customRange->setValue(I64(custom ? 1 : 0));
    endpoint.broadcastType->setValue(I64(stream.address() != 0 ? 1 : 0));

    for (std::size_t i = 0; i < endpoint.patch.size(); ++i) {
        const quint16 entry = stream.patch(int(i));
        if (entry != 0) {
            endpoint.patch[i]->setValue(QString::number(entry));
            endpoint.patchEnabled[i]->setValue(true);
        } else {
            endpoint.patch[i]->setValue(QString());
            endpoint.patchEnabled[i]->setValue(false);
        }
    }
}

void ReadStation(NodeEndpoint &endpoint, const LintraPortEndpointStruct &record)
{
    LintraEndpointConfStationStruct station;
    station.SetStringValue(true, record.endpointConfig());
    endpoint.hubID->setValue(U32(station.hubID()));
}

} // namespace

void Node::ReadModuleConfig(NodeModule &module, const LintraModuleConfV1 &config,
                            const std::optional<QString> &name)
{
    // A name cut off (no NUL) is not read: the module's "M!" would send it.
    ReplyField::Store(*module.name, name ? QVariant(*name) : QVariant());
    module.type->setValue(U32(config.moduleType()));
    module.fn->setValue(U32(config.portFunction()));

    switch (config.portFunction()) {
    case NodeModule::FunctionDMXInput:
    case NodeModule::FunctionDMXOutput: {
        LintraPortConfigDMXStruct port;
        port.SetStringValue(true, config.portConfigData());
        module.portThreshold->setValue(I64(0));
        module.portRate->setValue(U32(port.portRate()));
        break;
    }
    case NodeModule::FunctionStationBus: {
        LintraPortConfigStationStruct port;
        port.SetStringValue(true, config.portConfigData());
        module.portThreshold->setValue(U32(port.portThreshold()));
        module.portRate->setValue(I64(0));
        break;
    }
    default:
        module.portThreshold->setValue(I64(0));
        module.portRate->setValue(I64(0));
        break;
    }

    int previousChainLevel = 255;
    for (int i = 0; i < LintraModuleConfV1::EndpointCount; ++i) {
        NodeEndpoint &endpoint = *module.endpoint.at(i);
        const LintraPortEndpointStruct record = config.endpoints(i);
        const quint16 protocol = record.protocol();
        endpoint.protocolType->setValue(I64(protocol));
        endpoint.direction->setValue(U32(record.direction()));
        // A lower level than the record above marks a fall-back to it.
        endpoint.chainMode->setValue(I64(record.chainIndex() < previousChainLevel ? 1 : 0));
        previousChainLevel = record.chainIndex();

        switch (protocol) {
        case LintraPortEndpointStruct::Local:
        case LintraPortEndpointStruct::SACN:
        case LintraPortEndpointStruct::ArtNet:
        case LintraPortEndpointStruct::KiNETv1:
        case LintraPortEndpointStruct::KiNETv2:
            ReadStream(endpoint, record, protocol);
            break;
        case LintraPortEndpointStruct::Opalink:
            ReadStation(endpoint, record);
            break;
        case LintraPortEndpointStruct::NoEndpoint:
            break;
        default:
            DebugExtensions::Log(QStringLiteral("Unknown Endpoint Protocol ")
                                 + QString::number(record.protocolLow()));
            break;
        }
    }
}
