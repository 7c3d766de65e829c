// A listener of the device registry: told synchronously, in registration
// order, of every change to the device list and its devices.
#pragma once

class Device;

class DeviceManagerDelegate
{
public:
    virtual ~DeviceManagerDelegate() = default;

    // The device's online state differs from the one before.
    virtual void DeviceChangedState(Device *device) = 0;
    // Devices were added, replaced or removed.
    virtual void DeviceListUpdated() = 0;
    // The device's refresh count ran out.
    virtual void DeviceTimedOut(Device *device) = 0;
    // The device's data changed, or it came online over its live connection.
    virtual void DeviceUpdated(Device *device) = 0;
    // Once, in the second discovery tick: from then on "no device found" may be told.
    virtual void EnableNoDevicesMessage() = 0;
};
