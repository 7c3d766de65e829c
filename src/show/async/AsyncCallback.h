// A queued call: runs when every item queued before it has completed,
// whatever their outcome.
#pragma once

#include "show/async/AsyncItem.h"

class AsyncCallback : public AsyncItem
{
public:
    AsyncCallback(CallbackDelegate callback, const QVariant &userData);

    QString Description() const override;
    bool Execute() override;

    CallbackDelegate callback;
    QVariant userData;

protected:
    QString RequestPath() const override { return QString(); }
};
