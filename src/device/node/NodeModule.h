// One module slot of a node: the port module plugged into it, its function,
// port settings and label, and exactly four endpoint slots. Every setting holds
// the value last read from the node and the user's pending edit; the counts,
// the function tests and the summary read user values, so pending edits count.
#pragma once

#include "device/node/NodeEndpoint.h"
#include "device/values/ValueWalkable.h"

#include <QString>
#include <memory>
#include <vector>

class NodeModule : public ValueWalkable
{
public:
    static constexpr int kEndpointCount = 4;

    // Module function codes.
    enum Function : qint64 {
        FunctionOff = 0,
        FunctionDMXInput = 1,
        FunctionDMXOutput = 2,
        FunctionIO = 20,
        FunctionRelay = 21,
        FunctionStationBus = 30,
    };

    // parent: the node, root of every setting of the module and its endpoints.
    NodeModule(ValueWalkable *parent, qint64 index);
    ~NodeModule() override;

    virtual bool CanHaveInputs();
    virtual bool CanHaveOutputs();
    virtual qint64 EndpointCount();
    virtual qint64 EndpointCountInputs();
    virtual qint64 EndpointCountOutputs();
    // The 1-based number of the slot among the used endpoints of the direction; 0 when it is none.
    virtual qint64 EndpointIndexOf(qint64 slot, qint64 direction);
    // The one-line summary of the endpoints, e.g. sACN 1+2>Art-Net 5.
    virtual QString GetEndpointSummary();
    // "+" or ">": how slot 1 to 3 joins the slot before it.
    virtual QString GetEndpointConjunction(qint64 slot);
    virtual QString GetEndpointToken(qint64 slot, bool sameAsPrevious);

    // True once a module configuration ("MC") of this slot has been read; an
    // "M!" built before that would wipe the node's endpoints.
    bool configLoaded() const { return mConfigLoaded; }
    void setConfigLoaded(bool loaded) { mConfigLoaded = loaded; }

    // ---- Members, in the order the walks visit them
    std::vector<std::unique_ptr<NodeEndpoint>> endpoint; // always 4
    ValueControllerSlot fn;
    // The module slot, from 0: slot 0 is module "A", slot 1 module "B".
    qint64 index = 0;
    ValueControllerSlot name;
    ValueControllerSlot portRate;
    ValueControllerSlot portThreshold;
    ValueControllerSlot type;

private:
    bool mConfigLoaded = false;
};
