/*
 * Starts as all zeros; with no multi-byte fields listed, EndianSwap changes nothing.
 */
#include "transport/LintraEndpointConfStationStruct.h"

namespace LintraDefinitions {

LintraEndpointConfStationStruct::LintraEndpointConfStationStruct()
    : BinaryRecord(Size, {})
{ }

} // namespace LintraDefinitions
