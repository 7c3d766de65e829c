// A member of a request that carries several settings, what the user calls
// it, and how the user gives it on the page: typed into a field, set through
// a sheet (the clock's Set…), else chosen (a menu, a button, a box).
// ValueController::UnknownAmong lists those not known.
#pragma once

#include <QString>

class ValueController;

struct RequestMember
{
    enum Entry { Chosen, Typed, Set };

    ValueController *controller = nullptr;
    QString name;
    Entry entry = Chosen;
};
