#include "transport/lintra/LintraPacketHeader.h"

namespace LintraDefinitions {

LintraPacketHeader::LintraPacketHeader()
    : BinaryRecord(Size, { { 0, 2 }, { 2, 2 }, { 4, 4 }, { 8, 4 }, { 12, 2 }, { 14, 2 } })
{ }

} // namespace LintraDefinitions
