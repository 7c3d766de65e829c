/*
 * Checks which device class a model number leads to, which numbers yield no device, and the state
 * a new device starts in.
 */
#include "device/registry/DeviceFactory.h"

#include "common/values/Variant.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceFactory, MakesTheKindOfTheModel)
{
    // Different numbers can share a class: 1 and 8192 both give a Morvantis. Of the negative
    // numbers tried here, -1 gives a device and -2 gives none.
    EXPECT_TRUE(dynamic_cast<Morvantis *>(DeviceFactory::NewInstanceFromModel(1).get()));
    EXPECT_TRUE(dynamic_cast<Morvantis *>(DeviceFactory::NewInstanceFromModel(8192).get()));
    EXPECT_TRUE(dynamic_cast<Touchscreen *>(DeviceFactory::NewInstanceFromModel(4097).get()));
    EXPECT_TRUE(dynamic_cast<Node *>(DeviceFactory::NewInstanceFromModel(12289).get()));
    EXPECT_TRUE(dynamic_cast<UnknownDevice *>(DeviceFactory::NewInstanceFromModel(-1).get()));
    EXPECT_FALSE(DeviceFactory::NewInstanceFromModel(0));
    EXPECT_FALSE(DeviceFactory::NewInstanceFromModel(-2));
    EXPECT_FALSE(DeviceFactory::NewInstanceFromModel(16384));

    const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(4097);
    // The number picks the class but is not stored: model is still 0 after 4097, so callers set it
    // themselves.
    EXPECT_EQ(device->model, 0);
    EXPECT_TRUE(device->stateUnknown);
    EXPECT_EQ(device->unicastSuccessCounter, -1);
    EXPECT_EQ(device->deviceName->name(), "deviceName");
    EXPECT_EQ(device->deviceName->rootObject(), device.get());
    EXPECT_TRUE(Variant::IsNil(device->ipAddress->value()));
}

} // namespace
