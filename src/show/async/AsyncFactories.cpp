// The factories of AsyncItem: each builds one kind; none queues it.
#include "show/async/AsyncCallback.h"
#include "show/async/AsyncCreateDirectory.h"
#include "show/async/AsyncDeleteFile.h"
#include "show/async/AsyncFetchFile.h"
#include "show/async/AsyncGetDirectory.h"
#include "show/async/AsyncLoadFile.h"
#include "show/async/AsyncMovePath.h"
#include "show/async/AsyncStoreFile.h"
#include "show/async/AsyncStoreResource.h"

AsyncItemPtr AsyncItem::Callback(CallbackDelegate callback, const QVariant &userData)
{
    return std::make_shared<AsyncCallback>(std::move(callback), userData);
}

AsyncItemPtr AsyncItem::CreateDirectory(const QString &path, CreateDirectoryDelegate delegate,
                                        const QVariant &userData)
{
    return std::make_shared<AsyncCreateDirectory>(std::move(delegate), path, userData);
}

AsyncItemPtr AsyncItem::DeleteFile(const QString &path, const QVariant &userData, DeleteFileDelegate delegate)
{
    return std::make_shared<AsyncDeleteFile>(std::move(delegate), path, userData);
}

AsyncItemPtr AsyncItem::GetDirectory(const QString &path, GetDirectoryDelegate delegate,
                                     const QVariant &userData)
{
    return std::make_shared<AsyncGetDirectory>(std::move(delegate), path, userData);
}

AsyncItemPtr AsyncItem::LoadFile(const QString &path, LoadFileDelegate delegate, const QVariant &userData)
{
    return std::make_shared<AsyncLoadFile>(std::move(delegate), path, userData);
}

AsyncItemPtr AsyncItem::FetchFile(const QString &path, qint64 maxBytes, FetchFileDelegate delegate,
                                  const QVariant &userData)
{
    return std::make_shared<AsyncFetchFile>(std::move(delegate), path, maxBytes, userData);
}

AsyncItemPtr AsyncItem::MovePath(const QString &sourcePath, const QString &destinationPath,
                                 MovePathDelegate delegate, const QVariant &userData)
{
    return std::make_shared<AsyncMovePath>(sourcePath, destinationPath, std::move(delegate), userData);
}

AsyncItemPtr AsyncItem::StoreFile(const QString &path, const QByteArray &data, const QVariant &userData,
                                  StoreFileDelegate delegate)
{
    return std::make_shared<AsyncStoreFile>(data, path, std::move(delegate), userData);
}

AsyncItemPtr AsyncItem::StoreLocalFile(const QString &path, const QString &sourceFile, const QVariant &userData,
                                       StoreFileDelegate delegate)
{
    auto item = std::make_shared<AsyncStoreFile>(QByteArray(), path, std::move(delegate), userData);
    item->sourceFile = sourceFile;
    return item;
}

AsyncItemPtr AsyncItem::StoreResource(const ResourcePtr &resource, const QVariant &userData,
                                      StoreResourceDelegate delegate)
{
    return std::make_shared<AsyncStoreResource>(resource, std::move(delegate), userData);
}
