#include "device/values/ValueValidator.h"

ValueValidator::~ValueValidator() = default;

bool ValueValidator::Validate(const QVariant &)
{
    return true;
}
