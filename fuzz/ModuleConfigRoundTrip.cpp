// Module configurations from the network: read into a node, written back as
// "M!", and that payload read into a second node must write the same bytes.
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "transport/lintra/LintraPacketHeader.h"

#include "FuzzSupport.h"

#include <QtEndian>
#include <cstdint>
#include <memory>

using FuzzSupport::Check;

namespace {

LintraDefinitions::LintraPacketHeader Header(quint16 code, qsizetype size)
{
    LintraDefinitions::LintraPacketHeader header;
    header.setMagic(0x4C54);
    header.setSenderID(1);
    header.setTargetID(0x7FFFFFFF);
    header.setMessageCode(code);
    header.setPayloadLength(quint16(size));
    return header;
}

// A node with every module slot, made by its first discovery reply.
std::unique_ptr<Node> MakeNode()
{
    auto node = std::make_unique<Node>();
    QByteArray reply(84, '\0');
    qToLittleEndian<quint16>(0x3410, reply.data());
    reply[2] = char(Node::kMaxModules);
    reply += "Node";
    reply += '\0';
    node->HandleLintraMessage(Header(Node::kCodeDiscoveryReply, reply.size()), reply);
    return node;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::unique_ptr<Node> received = MakeNode();
    static const std::unique_ptr<Node> written = MakeNode();
    if (size == 0)
        return 0;
    const QByteArray payload(reinterpret_cast<const char *>(data), qsizetype(size));
    received->HandleLintraMessage(Header(Node::kCodeModuleConfig, payload.size()), payload);

    const std::size_t index = quint8(payload.at(0)) % std::size_t(Node::kMaxModules);
    const QByteArray first = received->GenerateModuleConfig(received->modules.at(index).get());
    written->HandleLintraMessage(Header(Node::kCodeModuleConfig, first.size()), first);
    const QByteArray second = written->GenerateModuleConfig(written->modules.at(index).get());
    Check(first == second);
    return 0;
}
