// The fields one touchscreen header position shows in rotation, as a 32-bit
// mask: bits 0 to 15 stand for one field each, bits 1 to 8 (0x01FE) being the
// one date/time format (8, 16 and 256 are other codes for 2, 4 and 128). Bits
// 16 to 31 mean nothing and pass through.
#pragma once

#include <QString>
#include <QtGlobal>

namespace HeaderMask {

inline constexpr quint32 kDateTimeGroup = 0x01FE;
inline constexpr int kFields = 16;

// The field a bit stands for as the button shows it; empty above bit 15.
QString FieldName(int bit);
// The date/time bits with the other codes taken as the editor's formats.
quint32 DateTimeFormat(quint32 mask);

} // namespace HeaderMask
