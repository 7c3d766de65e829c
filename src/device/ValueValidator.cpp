#include "device/ValueValidator.h"

ValueValidator::~ValueValidator() = default;

bool ValueValidator::Validate(const QVariant &)
{
    return true;
}
