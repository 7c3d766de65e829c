/*
 * Begins zeroed and lists no multi-byte fields, so swapping leaves it alone.
 */
#include "transport/LintraPortConfigDMXStruct.h"

namespace LintraDefinitions {

LintraPortConfigDMXStruct::LintraPortConfigDMXStruct()
    : BinaryRecord(Size, {})
{ }

} // namespace LintraDefinitions
