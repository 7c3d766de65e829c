// "MODD" messages from the network, taken apart for every module kind: a
// message holding its head is decoded, complete only when it holds all the
// records it is read for, else with those lying wholly inside it.
#include "device/controller/messages/ModuleStatusMessage.h"

#include "FuzzSupport.h"

#include <cstdint>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const quint8 kind : { 2, 20, 21, 22, 24, 30, 0, 0xFF }) {
        const std::optional<ModuleStatusMessage> decoded = ModuleStatusMessage::Decode(message, kind);
        if (!decoded) {
            Check(message.size() < ModuleStatusMessage::MessageSize(kind));
            continue;
        }
        Check(message.size() >= 16);
        if (decoded->complete && decoded->head.moduleOn() != 0)
            Check(message.size() >= ModuleStatusMessage::MessageSize(kind));
        if (!decoded->complete)
            Check(message.size() < ModuleStatusMessage::MessageSize(kind));
        const int rows = int(decoded->midiLog.size() + decoded->serialLog.size());
        Check(rows <= 64);
        for (const int index : decoded->midiStatus.LogIndexes())
            Check(index >= 0 && index < 64);
        for (const int index : decoded->serialStatus.LogIndexes())
            Check(index >= 0 && index < 64);
        for (const MIDILog &entry : decoded->midiLog)
            Check(entry.message().size() <= 64);
        Check(decoded->dmxPacket.dmxSlots().size() <= 516);
        Check(decoded->io8Channels.size() <= 8);
        Check(decoded->stations.size() <= 64);
    }
    return 0;
}
