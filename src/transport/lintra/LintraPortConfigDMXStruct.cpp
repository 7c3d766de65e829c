#include "transport/lintra/LintraPortConfigDMXStruct.h"

namespace LintraDefinitions {

LintraPortConfigDMXStruct::LintraPortConfigDMXStruct()
    : BinaryRecord(Size, {})
{ }

} // namespace LintraDefinitions
