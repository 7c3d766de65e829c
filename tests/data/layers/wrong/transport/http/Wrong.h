// A transport class reaching up into the device layer: the layer check must refuse it.
#pragma once
#include "device/Device.h"
