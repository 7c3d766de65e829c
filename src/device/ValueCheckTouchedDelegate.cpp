#include "device/ValueCheckTouchedDelegate.h"

ValueCheckTouchedDelegate::~ValueCheckTouchedDelegate() = default;
