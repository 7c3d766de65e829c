// A member of a request that carries several settings, what the user calls
// it, and whether the user types it into a field (else chooses it: a menu, a
// button, a box). ValueController::UnknownAmong lists those not known.
#pragma once

#include <QString>

class ValueController;

struct RequestMember
{
    ValueController *controller = nullptr;
    QString name;
    bool typed = false;
};
