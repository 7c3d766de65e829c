/*
 * Makes the steps: each factory wraps its arguments in the matching class from FileQueueSteps and
 * returns it as the base type, so callers need not know those classes. Nothing is requested here;
 * that waits for Execute.
 */
#include "editor/filequeue/FileQueueItem.h"

#include "editor/filequeue/FileQueueSteps.h"

QString FileQueueItem::Description() const
{
    return QString();
}

bool FileQueueItem::Execute(EditorHost *)
{
    // A kind that does not override this counts as not started in FileQueue.
    return false;
}

FileQueueItemPtr FileQueueItem::Callback(CallbackMethod callback, const QVariant &userData)
{
    // The listener stays null, which is how FileQueue tells a callback step from a file step.
    return std::make_shared<FileQueueCallback>(std::move(callback), userData);
}

FileQueueItemPtr FileQueueItem::CopyLocalFile(const QString &srcFile, const QString &dstPath,
                                              MVWebDAVListener *listener)
{
    // The listener is kept as a plain pointer and not owned, so it must live until the step has
    // run.
    return std::make_shared<FileQueueCopyLocalFile>(srcFile, dstPath, listener);
}

FileQueueItemPtr FileQueueItem::CreateDirectory(const QString &dstPath, MVWebDAVListener *listener)
{
    return std::make_shared<FileQueueCreateDirectory>(dstPath, listener);
}

FileQueueItemPtr FileQueueItem::DeleteItem(const QString &path, MVWebDAVListener *listener)
{
    return std::make_shared<FileQueueDeleteItem>(path, listener);
}

FileQueueItemPtr FileQueueItem::LoadFile(const QString &srcPath, MVWebDAVListener *listener)
{
    return std::make_shared<FileQueueLoadFile>(srcPath, listener);
}

FileQueueItemPtr FileQueueItem::MoveItem(const QString &srcPath, const QString &dstPath,
                                         MVWebDAVListener *listener)
{
    return std::make_shared<FileQueueMoveItem>(srcPath, dstPath, listener);
}

FileQueueItemPtr FileQueueItem::StoreFile(const QString &dstPath, const std::shared_ptr<QByteArray> &data,
                                          MVWebDAVListener *listener)
{
    return std::make_shared<FileQueueStoreFile>(dstPath, data, listener);
}

FileQueueItemPtr FileQueueItem::StoreResource(const ResourcePtr &res, MVWebDAVListener *listener)
{
    return std::make_shared<FileQueueStoreResource>(res, listener);
}
