// Datagrams from the sACN groups: any bytes fill the record, whose fields are
// then read and whose swap must give the datagram back.
#include "transport/SACNPacket.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    SACNProtocol::SACNPacket packet;
    packet.Clear();
    packet.SetStringValue(false, bytes);
    const QByteArray expected = bytes.left(SACNProtocol::SACNPacket::Size)
        + QByteArray(SACNProtocol::SACNPacket::Size - qMin(SACNProtocol::SACNPacket::Size, int(bytes.size())),
                     '\0');
    if (packet.StringValue(false) != expected || packet.data().size() != 512
        || packet.sourceName().size() != 64)
        std::abort();
    volatile unsigned sum = packet.universe() + packet.priority() + packet.sequenceNumber()
        + packet.propertyValueCount() + packet.rootVector() + packet.framingVector();
    (void)sum;
    packet.EndianSwap();
    if (packet.StringValue(true) != expected)
        std::abort();
    return 0;
}
