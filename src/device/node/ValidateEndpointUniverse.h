// Keeps two outputs of one protocol in a module from sharing a universe: an
// entered universe is refused when an earlier output slot of the same protocol
// already holds it.
#pragma once

#include "device/values/ValueValidator.h"

class NodeModule;

class ValidateEndpointUniverse : public ValueValidator
{
public:
    // Holds the module and the slot, not the endpoint: it checks whatever
    // endpoint is in that slot. The module outlives the validator.
    ValidateEndpointUniverse(NodeModule *module, qint64 endpointIndex);

    bool Validate(const QVariant &value) override;

    NodeModule *m = nullptr;
    qint64 endpointIndex = 0;
};
