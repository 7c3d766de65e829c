#include "device/node/ValidateEndpointUniverse.h"

#include "common/values/Variant.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"

ValidateEndpointUniverse::ValidateEndpointUniverse(NodeModule *module, qint64 slot)
    : m(module)
    , endpointIndex(slot)
{ }

bool ValidateEndpointUniverse::Validate(const QVariant &value)
{
    const NodeEndpoint &e = *m->endpoint.at(size_t(endpointIndex));
    if (Variant::ToInt64(e.direction->userValue()) != NodeEndpoint::DirectionOutput)
        return true;
    const qint64 protocol = Variant::ToInt64(e.protocolType->userValue());
    for (qint64 i = 0; i < endpointIndex; ++i) {
        const NodeEndpoint &other = *m->endpoint.at(size_t(i));
        if (Variant::ToInt64(other.direction->userValue()) == NodeEndpoint::DirectionOutput
            && Variant::ToInt64(other.protocolType->userValue()) == protocol
            && Variant::Equals(other.universe->userValue(), value))
            return false;
    }
    return true;
}
