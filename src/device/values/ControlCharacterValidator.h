// Refuses a user-typed name or source that holds a control character: such a
// character ("|" aside, which the datagram composer refuses itself) would break
// the "|"-separated datagrams and the lists that show the text.
#pragma once

#include "device/values/ValueValidator.h"

class ControlCharacterValidator : public ValueValidator
{
public:
    // Rejects C0 controls (NUL to US), DEL and the C1 controls in the entry's text.
    bool Validate(const QVariant &value) override;
};
