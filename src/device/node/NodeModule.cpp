#include "device/node/NodeModule.h"

#include "common/values/Variant.h"
#include "device/values/ValueController.h"

namespace {

qint64 UserInt(const ValueControllerSlot &controller)
{
    return Variant::ToInt64(controller->userValue());
}

} // namespace

NodeModule::NodeModule(ValueWalkable *parent, qint64 slot)
{
    VC_CHILDREN(endpoint);
    VC_VALUE(fn);
    VC_VALUE(name);
    VC_VALUE(portRate);
    VC_VALUE(portThreshold);
    VC_VALUE(type);
    index = slot;
    // The endpoints are not there yet: each initialises its own settings.
    ValueController::InitializeAllValues(this, parent);
    for (int i = 0; i < kEndpointCount; ++i)
        endpoint.push_back(std::make_unique<NodeEndpoint>(parent ? parent : this, i));
}

NodeModule::~NodeModule() = default;

bool NodeModule::CanHaveInputs()
{
    const qint64 function = UserInt(fn);
    return function == FunctionDMXOutput || function == FunctionIO || function == FunctionRelay;
}

bool NodeModule::CanHaveOutputs()
{
    const qint64 function = UserInt(fn);
    return function == FunctionDMXInput || function == FunctionIO;
}

qint64 NodeModule::EndpointCount()
{
    qint64 n = 0;
    for (const auto &e : endpoint) {
        if (UserInt(e->protocolType) == 0)
            break;
        ++n;
    }
    return n;
}

qint64 NodeModule::EndpointCountInputs()
{
    qint64 n = 0;
    for (const auto &e : endpoint) {
        if (UserInt(e->protocolType) == 0 || UserInt(e->direction) != NodeEndpoint::DirectionInput)
            break;
        ++n;
    }
    return n;
}

qint64 NodeModule::EndpointCountOutputs()
{
    qint64 n = 0;
    for (const auto &e : endpoint) {
        if (UserInt(e->protocolType) == 0)
            break;
        if (UserInt(e->direction) == NodeEndpoint::DirectionOutput)
            ++n;
    }
    return n;
}

qint64 NodeModule::EndpointIndexOf(qint64 slot, qint64 direction)
{
    qint64 n = 0;
    for (qint64 i = 0; i < qint64(endpoint.size()); ++i) {
        const auto &e = endpoint[size_t(i)];
        if (UserInt(e->protocolType) == 0)
            return 0;
        if (UserInt(e->direction) == direction) {
            ++n;
            if (i == slot)
                return n;
        }
    }
    return 0;
}

QString NodeModule::GetEndpointSummary()
{
    QString summary;
    qint64 previous = -1;
    for (qint64 i = 0; i < qint64(endpoint.size()); ++i) {
        const qint64 protocol = qint64(Variant::ToInt64(endpoint[size_t(i)]->protocolType->userValue()));
        if (protocol == 0)
            break;
        if (i > 0)
            summary += GetEndpointConjunction(i);
        summary += GetEndpointToken(i, protocol == previous);
        previous = protocol;
    }
    return summary;
}

QString NodeModule::GetEndpointConjunction(qint64 slot)
{
    return UserInt(endpoint.at(size_t(slot))->chainMode) != 0 ? QStringLiteral(">") : QStringLiteral("+");
}

QString NodeModule::GetEndpointToken(qint64 slot, bool sameAsPrevious)
{
    const NodeEndpoint &e = *endpoint.at(size_t(slot));
    const qint64 protocol = UserInt(e.protocolType);
    const QString universe = Variant::ToString(e.universe->userValue());
    const auto word = [&](const QString &kind) {
        return sameAsPrevious ? universe : kind + universe;
    };
    switch (protocol) {
    case NodeEndpoint::ProtocolNone:
        return {};
    case NodeEndpoint::ProtocolLocal: {
        const QString module
            = QLatin1Char('"') + QChar(char16_t(u'A' + UserInt(e.universe))) + QLatin1Char('"');
        return sameAsPrevious ? module : QStringLiteral("Local ") + module;
    }
    case NodeEndpoint::ProtocolSACN:
        return word(QStringLiteral("sACN "));
    case NodeEndpoint::ProtocolArtNet:
        return word(QStringLiteral("Art-Net "));
    case NodeEndpoint::ProtocolKiNETv1:
    case NodeEndpoint::ProtocolKiNETv2:
        return word(QStringLiteral("KiNET "));
    case NodeEndpoint::ProtocolOpalink: {
        const qint64 hub = UserInt(e.hubID);
        return hub == 0 ? QStringLiteral("All HubIDs") : QStringLiteral("HubID ") + QString::number(hub);
    }
    default:
        return QStringLiteral("Unknown Endpoint ") + QString::number(protocol);
    }
}
