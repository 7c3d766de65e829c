#include "show/async/AsyncCallback.h"

AsyncCallback::AsyncCallback(CallbackDelegate callback_, const QVariant &userData_)
    : callback(std::move(callback_))
    , userData(userData_)
{ }

QString AsyncCallback::Description() const
{
    return QStringLiteral("Callback");
}

bool AsyncCallback::Execute()
{
    Complete([this] {
        if (callback)
            callback(userData);
    });
    return true;
}
