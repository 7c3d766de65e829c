// A member of a request that carries several settings, what the user calls
// it, whether the user types it into a field (else chooses it: a menu, a
// button, a box), and for a text the most bytes of UTF-8 the request's form
// carries (0: any length). ValueController::UnknownAmong lists those not
// known, ValueController::CutAmong those the form would cut.
#pragma once

#include <QString>

class ValueController;

struct RequestMember
{
    ValueController *controller = nullptr;
    QString name;
    bool typed = false;
    qsizetype bytes = 0;
};
