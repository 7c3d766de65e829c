// The ping tool's output: a reply is found only on a line that is one.
#include "transport/http/NetworkUtilities.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray output(reinterpret_cast<const char *>(data), qsizetype(size));
    bool expected = false;
    for (const QByteArray &line : output.split('\n'))
        expected = expected || (line.contains("icmp_seq=") && line.contains(" bytes from "));
    if (NetworkUtilities::HasReplyLine(output) != expected)
        std::abort();
    return 0;
}
