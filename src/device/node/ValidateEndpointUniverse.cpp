#include "device/node/ValidateEndpointUniverse.h"

#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"

ValidateEndpointUniverse::ValidateEndpointUniverse(NodeModule *module, qint64 slot)
    : m(module)
    , endpointIndex(slot)
{ }

namespace {

// A typed universe arrives as text: "5" is universe 5.
bool SameUniverse(const QVariant &held, const QVariant &entry)
{
    if (Variant::TypeCode(entry) == Variant::String && StringExtensions::IsAnInteger(Variant::ToString(entry)))
        return Variant::ToInt64(held) == Variant::ToInt64(entry);
    return Variant::Equals(held, entry);
}

} // namespace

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
            && SameUniverse(other.universe->userValue(), value))
            return false;
    }
    return true;
}
