/*
 * A zero-filled record without multi-byte fields, identical in either byte order.
 */
#include "transport/LintraModuleConfRequest.h"

namespace LintraDefinitions {

LintraModuleConfRequest::LintraModuleConfRequest()
    : BinaryRecord(Size, {})
{ }

} // namespace LintraDefinitions
