/*
 * Gives indexed access to the endpoint records embedded in the module's byte image. Elements are
 * copied in and out, so a changed endpoint reaches the image only through setEndpoints.
 */
#include "transport/LintraModuleConfV0.h"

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
    CheckIndex("endpoints", index, EndpointCount);
    LintraPortEndpointStruct endpoint;
    // Passing true copies the bytes unswapped, as the image holds them; index 2 starts at 12 plus
    // twice the endpoint size.
    endpoint.SetStringValue(
        true,
        bytes(EndpointsOffset + index * LintraPortEndpointStruct::Size, LintraPortEndpointStruct::Size));
    return endpoint;
}

void LintraModuleConfV0::setEndpoints(int index, const LintraPortEndpointStruct &endpoint)
{
    // The check precedes the write, so a bad index throws with the image unchanged.
    CheckIndex("endpoints", index, EndpointCount);
    setBytes(EndpointsOffset + index * LintraPortEndpointStruct::Size, LintraPortEndpointStruct::Size,
             endpoint.StringValue(true));
}

QList<LintraPortEndpointStruct> LintraModuleConfV0::endpoints() const
{
    QList<LintraPortEndpointStruct> all;
    for (int i = 0; i < EndpointCount; ++i)
        all.append(endpoints(i));
    return all;
}

} // namespace LintraDefinitions
