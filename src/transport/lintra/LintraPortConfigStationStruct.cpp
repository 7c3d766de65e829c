#include "transport/lintra/LintraPortConfigStationStruct.h"

namespace LintraDefinitions {

LintraPortConfigStationStruct::LintraPortConfigStationStruct()
    : BinaryRecord(Size, { { 0, 2 } })
{ }

} // namespace LintraDefinitions
