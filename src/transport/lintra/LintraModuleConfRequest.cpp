#include "transport/lintra/LintraModuleConfRequest.h"

namespace LintraDefinitions {

LintraModuleConfRequest::LintraModuleConfRequest()
    : BinaryRecord(Size, {})
{ }

} // namespace LintraDefinitions
