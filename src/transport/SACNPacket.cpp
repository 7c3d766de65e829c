#include "transport/SACNPacket.h"

namespace SACNProtocol {

// The big-endian fields of E1.31; the two bytes at 109 stay as they are.
SACNPacket::SACNPacket()
    : BinaryRecord(Size,
                   { { 0, 2 },
                     { 2, 2 },
                     { 16, 2 },
                     { 18, 4 },
                     { 38, 2 },
                     { 40, 4 },
                     { 113, 2 },
                     { 115, 2 },
                     { 119, 2 },
                     { 121, 2 },
                     { 123, 2 } })
{ }

} // namespace SACNProtocol
