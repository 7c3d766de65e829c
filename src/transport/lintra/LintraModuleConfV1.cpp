#include "transport/lintra/LintraModuleConfV1.h"

#include "transport/lintra/LintraModuleConfV0.h"

namespace LintraDefinitions {

namespace {
constexpr int EndpointsOffset = 48;
}

// Only the endpoints are records of their own, and swapping them changes nothing.
LintraModuleConfV1::LintraModuleConfV1()
    : BinaryRecord(Size, {})
{ }

LintraModuleConfV1 LintraModuleConfV1::FromPayload(const QByteArray &payload)
{
    if (payload.size() > 3 && payload.at(3) != '\0') {
        LintraModuleConfV1 current;
        current.SetStringValue(true, payload);
        return current;
    }
    LintraModuleConfV0 old;
    old.SetStringValue(true, payload);
    return FromV0(old);
}

LintraModuleConfV1 LintraModuleConfV1::FromV0(const LintraModuleConfV0 &old)
{
    LintraModuleConfV1 current;
    current.setModuleIndex(old.moduleIndex());
    current.setModuleType(old.moduleType());
    current.setPortFunction(old.portFunction());
    current.setLayoutVersion(old.layoutVersion());
    current.setPortConfigData(old.portConfigData());
    for (int i = 0; i < EndpointCount; ++i)
        current.setEndpoints(i, old.endpoints(i));
    return current;
}

LintraPortEndpointStruct LintraModuleConfV1::endpoints(int index) const
{
    return record<LintraPortEndpointStruct>("endpoints", EndpointsOffset, index, EndpointCount);
}

void LintraModuleConfV1::setEndpoints(int index, const LintraPortEndpointStruct &endpoint)
{
    setRecord("endpoints", EndpointsOffset, index, EndpointCount, endpoint);
}

QList<LintraPortEndpointStruct> LintraModuleConfV1::endpoints() const
{
    return records<LintraPortEndpointStruct>("endpoints", EndpointsOffset, EndpointCount);
}

} // namespace LintraDefinitions
