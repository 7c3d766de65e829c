// One of the four endpoint slots of a node's module: a network stream (sACN,
// Art-Net, KiNET), the node's other module, or a station-bus hub, feeding the
// module's port (an input) or fed by it (an output). The objects never move:
// adding or deleting an endpoint moves values between the slots, and a slot is
// empty while its protocolType is 0.
#pragma once

#include "device/values/ValueWalkable.h"

#include <QtGlobal>

class NodeEndpoint : public ValueWalkable
{
public:
    // Direction codes.
    enum Direction : qint64 {
        DirectionUnset = 0,
        DirectionInput = 1,
        DirectionOutput = 2,
        DirectionStation = 3
    };
    // Protocol type codes: the configuration kind in the high byte.
    enum ProtocolType : qint64 {
        ProtocolNone = 0,
        ProtocolLocal = 257,
        ProtocolSACN = 258,
        ProtocolArtNet = 259,
        ProtocolKiNETv1 = 260,
        ProtocolKiNETv2 = 261,
        ProtocolOpalink = 770,
    };
    static constexpr int kPatchCount = 8;

    // root: the node, the root of every setting of the endpoint.
    NodeEndpoint(ValueWalkable *root, qint64 endpointIndex);
    ~NodeEndpoint() override;

    // The slot 0 to 3; it stays with the slot.
    qint64 endpointIndex = 0;

    std::optional<qint64> valueDumpEndpointIndex() const override { return endpointIndex; }

    // True for the stream kinds 257 to 261.
    static bool IsStreamProtocol(qint64 protocolType);

    // ---- Settings, in the order the walks and the list operations visit them
    ValueControllerSlot address;
    ValueControllerSlot broadcastType;
    ValueControllerSlot chainMode;
    ValueControllerSlot chromasic;
    ValueControllerSlot count;
    ValueControllerSlot customRange;
    ValueControllerSlot direction;
    ValueControllerSlot dstChannel;
    ValueControllerSlot hubID;
    ValueControllerArray patch; // 8, index 0 to 7
    ValueControllerArray patchEnabled; // 8, index 0 to 7
    ValueControllerSlot port;
    ValueControllerSlot protocolType;
    ValueControllerSlot startChannel;
    ValueControllerSlot txPriority;
    ValueControllerSlot universe;
    ValueControllerSlot universeAny;

    // The fifteen single settings in the order above (the patch tables apart).
    QList<ValueController *> Settings() const;
};
