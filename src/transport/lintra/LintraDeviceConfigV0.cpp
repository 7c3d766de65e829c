#include "transport/lintra/LintraDeviceConfigV0.h"

namespace LintraDefinitions {

LintraDeviceConfigV0::LintraDeviceConfigV0()
    : BinaryRecord(Size, { { 0, 4 }, { 4, 4 }, { 8, 4 } })
{ }

} // namespace LintraDefinitions
