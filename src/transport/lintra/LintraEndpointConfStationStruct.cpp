#include "transport/lintra/LintraEndpointConfStationStruct.h"

namespace LintraDefinitions {

LintraEndpointConfStationStruct::LintraEndpointConfStationStruct()
    : BinaryRecord(Size, {})
{ }

} // namespace LintraDefinitions
