// A member of a request that carries several settings, what the user calls
// it, how the user gives it on the page (typed into a field, set through a
// sheet such as the clock's Set…, else chosen: a menu, a button, a box), and
// for a text the most bytes of UTF-8 the request's form carries (0: any
// length). ValueController::UnknownAmong lists those not known,
// ValueController::CutAmong those the form would cut.
#pragma once

#include <QString>

class ValueController;

struct RequestMember
{
    enum Entry { Chosen, Typed, Set };

    ValueController *controller = nullptr;
    QString name;
    Entry entry = Chosen;
    qsizetype bytes = 0;
};
