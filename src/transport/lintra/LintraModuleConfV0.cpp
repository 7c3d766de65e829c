#include "transport/lintra/LintraModuleConfV0.h"

namespace LintraDefinitions {

namespace {
constexpr int EndpointsOffset = 12;
}

// Only the endpoints are records of their own, and swapping them changes nothing.
LintraModuleConfV0::LintraModuleConfV0()
    : BinaryRecord(Size, {})
{ }

LintraPortEndpointStruct LintraModuleConfV0::endpoints(int index) const
{
    return record<LintraPortEndpointStruct>("endpoints", EndpointsOffset, index, EndpointCount);
}

void LintraModuleConfV0::setEndpoints(int index, const LintraPortEndpointStruct &endpoint)
{
    setRecord("endpoints", EndpointsOffset, index, EndpointCount, endpoint);
}

QList<LintraPortEndpointStruct> LintraModuleConfV0::endpoints() const
{
    return records<LintraPortEndpointStruct>("endpoints", EndpointsOffset, EndpointCount);
}

} // namespace LintraDefinitions
