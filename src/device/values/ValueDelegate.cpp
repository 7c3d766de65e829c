#include "device/values/ValueDelegate.h"

ValueDelegate::~ValueDelegate() = default;
