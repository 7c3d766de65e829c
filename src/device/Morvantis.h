// The device object of a show controller. A minimal form so that the factory can
// make it: the later work on show controllers completes it.
#pragma once

#include "Device.h"

class Morvantis : public Device
{
    Q_OBJECT

public:
    Morvantis() = default;
};
