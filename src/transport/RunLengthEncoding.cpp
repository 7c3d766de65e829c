/*
 * Expands run-length data into a buffer whose size the caller sets beforehand; the buffer never
 * grows. A false result means a run was cut short or did not fit, and the bytes decoded until then
 * stay in the destination.
 */
#include "transport/RunLengthEncoding.h"

#include <algorithm>
#include <cstring>

namespace RunLengthEncoding {

bool RLEDecode(QByteArray &destination, const QByteArray &source)
{
    if (source.isEmpty())
        return true;
    if (destination.isEmpty())
        return false;
    const auto *in = reinterpret_cast<const unsigned char *>(source.constData());
    const qsizetype inSize = source.size();
    char *out = destination.data();
    const qsizetype outSize = destination.size();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < inSize) {
        if (j >= outSize)
            return false;
        const unsigned char control = in[i++];
        if (control >= 0x80) {
            // A literal run: 0x82 copies the next 3 bytes.
            const qsizetype wanted = qsizetype(control & 0x7F) + 1;
            const qsizetype count = std::min({ wanted, inSize - i, outSize - j });
            std::memcpy(out + j, in + i, size_t(count));
            i += count;
            j += count;
            if (count < wanted)
                return false;
        } else {
            // A repeat run needs its byte; a control byte at the very end has none.
            if (i >= inSize)
                return false;
            // A repeat run: 0x03 writes the next byte 5 times.
            const qsizetype wanted = qsizetype(control) + 2;
            const qsizetype count = std::min(wanted, outSize - j);
            std::memset(out + j, in[i++], size_t(count));
            j += count;
            if (count < wanted)
                return false;
        }
    }
    // Success means the source was used up; destination bytes past the last run keep their earlier
    // values.
    return true;
}

} // namespace RunLengthEncoding
