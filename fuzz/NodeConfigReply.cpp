// A node configuration ("NC") from the network, read by a node that has seen
// its first discovery reply: nothing crashes.
#include "FuzzSupport.h"
#include "device/node/Node.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <cstdint>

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
    header.setMessageCode(Node::kCodeNodeConfig);
    node.HandleLintraMessage(header, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
