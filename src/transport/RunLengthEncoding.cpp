#include "RunLengthEncoding.h"

#include <algorithm>
#include <cstring>

namespace RunLengthEncoding {

void RLEDecode(QByteArray &destination, const QByteArray &source)
{
    if (source.isEmpty() || destination.isEmpty())
        return;
    const auto *in = reinterpret_cast<const unsigned char *>(source.constData());
    const qsizetype inSize = source.size();
    char *out = destination.data();
    const qsizetype outSize = destination.size();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < inSize && j < outSize) {
        const unsigned char control = in[i++];
        if (control >= 0x80) {
            const qsizetype count = std::min({ qsizetype(control & 0x7F) + 1, inSize - i, outSize - j });
            std::memcpy(out + j, in + i, size_t(count));
            i += count;
            j += count;
        } else {
            // A repeat run needs its byte; a control byte at the very end has none.
            if (i >= inSize)
                break;
            const qsizetype count = std::min(qsizetype(control) + 2, outSize - j);
            std::memset(out + j, in[i++], size_t(count));
            j += count;
        }
    }
}

} // namespace RunLengthEncoding
