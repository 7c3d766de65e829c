/*
 * Defines the virtual destructor, so an implementation can be deleted through the interface.
 */
#include "device/values/ValueCheckTouchedDelegate.h"

ValueCheckTouchedDelegate::~ValueCheckTouchedDelegate() = default;
