// What the owner of a graph of settings (the device) hears from its controllers.
#pragma once

#include <QtGlobal>

class ValueController;

class ValueDelegate
{
public:
    virtual ~ValueDelegate();
    // The edit state of the whole device: 0 nothing pending, 1 edits pending,
    // 2 a rejected entry held.
    virtual void ValueTouched(qint64 state) = 0;
    // This controller has just been refreshed.
    virtual void ValueUpdated(ValueController *controller) = 0;
};
