/*
 * Has the show window store a resource and passes the result to the delegate together with the
 * resource. Execute starts the request; the answer, taken only while answering() holds, goes
 * through Complete with status 0 or the error code.
 */
#include "show/async/AsyncStoreResource.h"

#include "show/async/ShowFileHost.h"

AsyncStoreResource::AsyncStoreResource(const ResourcePtr &res_, StoreResourceDelegate delegate,
                                       const QVariant &userData_)
    : res(res_)
    , storeResourceDelegate(std::move(delegate))
    , userData(userData_)
{ }

QString AsyncStoreResource::Description() const
{
    return QStringLiteral("Store Resource ") + RequestPath();
}

bool AsyncStoreResource::Execute()
{
    ShowFileHost *window = editorWindow();
    return window && res && window->RequestStoreResource(res, this, userData);
}

void AsyncStoreResource::FILE_ReceiveACK(const QString &, qint64, const QVariant &)
{
    if (!answering())
        return;
    Complete([this] {
        if (storeResourceDelegate)
            storeResourceDelegate(res, 0, userData);
    });
}

void AsyncStoreResource::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &)
{
    if (!answering())
        return;
    // Set before Complete, so the delegate can already read which path the error named.
    answeredPath = path;
    Complete([this, code] {
        if (storeResourceDelegate)
            storeResourceDelegate(res, code, userData);
    });
}
