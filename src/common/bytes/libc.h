// The C library's byte-order conversions between host order and network (big-endian)
// order, as the timer record writes and reads some of its fields.
#pragma once

#include <QtGlobal>

namespace libc {

// The names are parenthesised because <arpa/inet.h> may define them as macros; a
// caller that includes that header writes (libc::htonl)(value).
quint32(htonl)(quint32 value);
quint16(htons)(quint16 value);
quint32(ntohl)(quint32 value);
quint16(ntohs)(quint16 value);

} // namespace libc
