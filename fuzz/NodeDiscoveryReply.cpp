// A node's discovery reply ("AR") from the network: nothing crashes, the
// modules stay within the reply's 16 slots, and the same reply again changes
// no tag.
#include "FuzzSupport.h"
#include "device/node/Node.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray payload(reinterpret_cast<const char *>(data), qsizetype(size));
    LintraDefinitions::LintraPacketHeader header;
    header.setSenderID(1);
    header.setMessageCode(Node::kCodeDiscoveryReply);
    // No network: every request fails and is logged.
    Node node;
    node.HandleLintraMessage(header, payload);
    const QList<qint64> tags = node.moduleETags();
    node.HandleLintraMessage(header, payload);
    if (node.modules.size() > size_t(Node::kMaxModules) || node.moduleETags() != tags)
        std::abort();
    return 0;
}
