#include "device/DeviceResource.h"

std::optional<DeviceResource::ByteRange> DeviceResource::Range() const
{
    return std::nullopt;
}

QString DeviceResource::StoreRefusal() const
{
    return QString();
}

std::optional<DeviceResource::ByteRange> DeviceResource::StoreRange() const
{
    return Range();
}
