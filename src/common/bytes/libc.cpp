/*
 * Swaps the bytes on a little-endian host and returns the value unchanged on a big-endian one.
 */
#include "common/bytes/libc.h"

#include <QtEndian>

namespace libc {

quint32(htonl)(quint32 value)
{
    return qToBigEndian(value);
}

quint16(htons)(quint16 value)
{
    return qToBigEndian(value);
}

quint32(ntohl)(quint32 value)
{
    return qFromBigEndian(value);
}

quint16(ntohs)(quint16 value)
{
    return qFromBigEndian(value);
}

} // namespace libc
