#include "device/ValueDelegate.h"

ValueDelegate::~ValueDelegate() = default;
