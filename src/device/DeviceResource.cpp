#include "device/DeviceResource.h"

std::optional<DeviceResource::ByteRange> DeviceResource::Range() const
{
    return std::nullopt;
}
