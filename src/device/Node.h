// The device object of a network node. A minimal form so that the factory can
// make it: the later work on nodes completes it.
#pragma once

#include "Device.h"

class Node : public Device
{
    Q_OBJECT

public:
    Node() = default;
};
