// Told by a controller that some setting of the graph may have changed its edit state.
#pragma once

class ValueCheckTouchedDelegate
{
public:
    virtual ~ValueCheckTouchedDelegate();
    virtual void ValueCheckTouched() = 0;
};
