// Nodes for the node tests: made as the device registry makes them, by a first
// discovery reply, and fed "MC" payloads as the node sends them.
#pragma once

#include "common/values/Variant.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QByteArray>
#include <QStringList>
#include <QtEndian>
#include <memory>

namespace NodeTestSupport {

inline LintraDefinitions::LintraPacketHeader Header(quint16 code, int payloadSize)
{
    LintraDefinitions::LintraPacketHeader header;
    header.setMagic(0x4C54);
    header.setSenderID(305419896);
    header.setTargetID(0x7FFFFFFF);
    header.setMessageCode(code);
    header.setPayloadLength(quint16(payloadSize));
    return header;
}

// A discovery reply of a node with the module count, all tags 0.
inline QByteArray DiscoveryReply(int moduleCount)
{
    QByteArray reply(84, '\0');
    qToLittleEndian<quint16>(0x3410, reply.data());
    reply[2] = char(moduleCount);
    qToLittleEndian<quint32>((2u << 26) | (1u << 20) | (3u << 12), reply.data() + 4);
    qToLittleEndian<quint32>(0x7F000001, reply.data() + 8);
    return reply + "Node" + '\0';
}

// A node with one module per name, each name its device value.
inline std::shared_ptr<Node> MakeNode(const QStringList &moduleNames)
{
    auto node = std::make_shared<Node>();
    const QByteArray reply = DiscoveryReply(int(moduleNames.size()));
    node->HandleLintraMessage(Header(Node::kCodeDiscoveryReply, int(reply.size())), reply);
    for (qsizetype i = 0; i < moduleNames.size(); ++i)
        node->modules.at(std::size_t(i))->name->setValue(moduleNames.at(i));
    return node;
}

inline void ReceiveModuleConfig(Node &node, const QByteArray &payload)
{
    node.HandleLintraMessage(Header(Node::kCodeModuleConfig, int(payload.size())), payload);
}

inline NodeEndpoint &Endpoint(Node &node, int module, int slot)
{
    return *node.modules.at(std::size_t(module))->endpoint.at(std::size_t(slot));
}

inline qint64 UserInt(const ValueControllerSlot &setting)
{
    return Variant::ToInt64(setting->userValue());
}

} // namespace NodeTestSupport
