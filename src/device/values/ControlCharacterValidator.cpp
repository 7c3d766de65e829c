/*
 * Tests the value's text one UTF-16 unit at a time, stopping at the first control character; empty
 * text passes.
 */
#include "device/values/ControlCharacterValidator.h"

#include "common/values/Variant.h"

bool ControlCharacterValidator::Validate(const QVariant &value)
{
    const QString text = Variant::ToString(value);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            return false;
    }
    return true;
}
