#include "device/registry/DeviceFactory.h"

#include "device/DeviceExtensions.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"

namespace DeviceFactory {

std::shared_ptr<Device> NewInstanceFromModel(qint64 model)
{
    if (DeviceExtensions::IsMorvantis(model))
        return std::make_shared<Morvantis>();
    if (DeviceExtensions::IsVeyra(model))
        return std::make_shared<Touchscreen>();
    if (DeviceExtensions::IsQuelbox(model))
        return std::make_shared<Node>();
    if (model == -1)
        return std::make_shared<UnknownDevice>();
    return nullptr;
}

} // namespace DeviceFactory
