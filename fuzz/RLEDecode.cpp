// The run-length decoder on random command-context blocks and destination sizes.
#include "transport/RunLengthEncoding.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the destination's size, up to the caller's 2048.
    const qsizetype destinationSize = ((data[0] << 8) | data[1]) % 2049;
    QByteArray destination(destinationSize, '\x5A');
    const QByteArray source(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    RunLengthEncoding::RLEDecode(destination, source);
    if (destination.size() != destinationSize)
        std::abort();
    return 0;
}
