// A test of its own that a setting adds to its controller's built-in one.
#pragma once

#include <QVariant>

class ValueValidator
{
public:
    virtual ~ValueValidator();
    // True when the entry is accepted; the base accepts every value.
    virtual bool Validate(const QVariant &value);
};
