// Record files come from devices and disks: reading strings and numbers in any order
// from any position never reads outside the data and always moves on or says why not.
#include "common/bytes/ResourceExtensions.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray record(reinterpret_cast<const char *>(data), qsizetype(size));
    const qint64 length = record.size();
    // The first byte picks a start, sometimes before or after the data.
    qint64 position = size > 0 ? qint64(int8_t(data[0])) : 1;
    for (size_t step = 0; step < size + 4; ++step) {
        const qint64 before = position;
        const bool readString = step < size ? (data[step] & 1) : (step % 2 == 0);
        if (readString) {
            const QByteArray text = ResourceExtensions::GetNextCString(record, position);
            if (position <= before || text.contains('\0'))
                std::abort();
            if (!text.isEmpty()) {
                const qint64 start = qMax<qint64>(before, 1);
                if (record.mid(start - 1, text.size()) != text || position != start + text.size() + 1
                    || record.at(position - 2) != '\0')
                    std::abort();
            }
        } else {
            const qint16 value = ResourceExtensions::GetNextInt16(record, position, -7);
            if (position == before) {
                if (value != -7 || (before >= 1 && before < length))
                    std::abort();
            } else {
                const auto *at = reinterpret_cast<const uchar *>(record.constData() + before - 1);
                if (position != before + 2 || value != qint16(at[0] | (at[1] << 8)))
                    std::abort();
            }
        }
    }
    return 0;
}
