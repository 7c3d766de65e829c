// A module configuration ("MC") from the network, read by a node of two
// modules: nothing crashes, and reading it twice gives the same module
// configuration back.
#include "FuzzSupport.h"
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    LintraDefinitions::LintraARPReplyMessage reply;
    reply.setModuleCount(2);
    LintraDefinitions::LintraPacketHeader header;
    header.setSenderID(1);
    header.setMessageCode(Node::kCodeDiscoveryReply);
    Node node;
    node.HandleLintraMessage(header, reply.StringValue(true) + QByteArray(1, '\0'));
    header.setMessageCode(Node::kCodeModuleConfig);
    const QByteArray payload(reinterpret_cast<const char *>(data), qsizetype(size));
    node.HandleLintraMessage(header, payload);
    QList<QByteArray> first;
    for (const auto &module : node.modules)
        first.append(node.GenerateModuleConfig(module.get()));
    node.HandleLintraMessage(header, payload);
    for (size_t i = 0; i < node.modules.size(); ++i)
        if (node.GenerateModuleConfig(node.modules[i].get()) != first[qsizetype(i)])
            std::abort();
    return 0;
}
