// The device object of an address whose model is not yet known. A minimal form
// so that the factory can make it: the later work on device discovery completes it.
#pragma once

#include "Device.h"

class UnknownDevice : public Device
{
    Q_OBJECT

public:
    UnknownDevice() = default;
};
