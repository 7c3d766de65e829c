/*
 * Turns a stored step into one call on the editor window. The file steps keep their arguments and
 * listener until Execute, then return the request's own result, which tells FileQueue whether the
 * step was started. Steps that work on paths also send them as user data, so the listener can tell
 * which step an answer belongs to. Execute uses the window unchecked; FileQueue calls it with a
 * live one.
 */
#include "editor/filequeue/FileQueueSteps.h"

#include "common/Exception.h"
#include "common/text/StringExtensions.h"
#include "editor/EditorHost.h"

#include <QFile>
#include <QFileInfo>

FileQueueCallback::FileQueueCallback(CallbackMethod callback, const QVariant &userData)
    : callback(std::move(callback))
    , userData(userData)
{ }

QString FileQueueCallback::Description() const
{
    return QStringLiteral("Callback");
}

bool FileQueueCallback::Execute(EditorHost *)
{
    // Runs inside Execute, so a callback that calls Next starts the following step before this one
    // returns.
    if (callback)
        callback(userData);
    return true;
}

FileQueueCreateDirectory::FileQueueCreateDirectory(const QString &dstPath, MVWebDAVListener *listener)
    : dstPath(dstPath)
{
    this->listener = listener;
}

QString FileQueueCreateDirectory::Description() const
{
    // The device tools have always written it so.
    return QStringLiteral("Create directoty ") + dstPath;
}

bool FileQueueCreateDirectory::Execute(EditorHost *window)
{
    // dstPath goes out twice: as the target and as the answer's user data.
    return window->RequestCreateDirectory(dstPath, listener, dstPath);
}

FileQueueCopyLocalFile::FileQueueCopyLocalFile(const QString &srcFile, const QString &dstPath,
                                               MVWebDAVListener *listener)
    : dstPath(dstPath)
    , srcFile(srcFile)
{
    this->listener = listener;
}

QString FileQueueCopyLocalFile::Description() const
{
    // The local side is cut to the file's name; dstPath is shown whole.
    return QStringLiteral("Copy ") + StringExtensions::PathLeaf(QFileInfo(srcFile).absoluteFilePath())
        + QStringLiteral(" to ") + dstPath;
}

bool FileQueueCopyLocalFile::Execute(EditorHost *window)
{
    QFile file(srcFile);
    // The throw ends in FileQueue::Next, which logs it and treats the step as not started.
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeException(QStringLiteral("The file cannot be read: ") + srcFile);
    const QByteArray bytes = file.readAll();
    file.close();
    return window->RequestStoreFile(dstPath, bytes, listener, dstPath);
}

FileQueueDeleteItem::FileQueueDeleteItem(const QString &path, MVWebDAVListener *listener)
    : path(path)
{
    this->listener = listener;
}

QString FileQueueDeleteItem::Description() const
{
    return QStringLiteral("Delete ") + path;
}

bool FileQueueDeleteItem::Execute(EditorHost *window)
{
    return window->RequestDeletePath(path, listener, path);
}

FileQueueMoveItem::FileQueueMoveItem(const QString &srcPath, const QString &dstPath, MVWebDAVListener *listener)
    : dstPath(dstPath)
    , srcPath(srcPath)
{
    this->listener = listener;
}

QString FileQueueMoveItem::Description() const
{
    return QStringLiteral("Move ") + srcPath + QStringLiteral(" to ") + dstPath;
}

bool FileQueueMoveItem::Execute(EditorHost *window)
{
    // Both paths are joined by a bar: "a/x|b/x" for a move from a/x to b/x.
    return window->RequestMoveFile(srcPath, dstPath, listener, srcPath + QLatin1Char('|') + dstPath);
}

FileQueueStoreFile::FileQueueStoreFile(const QString &dstPath, const std::shared_ptr<QByteArray> &data,
                                       MVWebDAVListener *listener)
    : data(data)
    , dstPath(dstPath)
{
    this->listener = listener;
}

QString FileQueueStoreFile::Description() const
{
    return QStringLiteral("Store ") + dstPath;
}

bool FileQueueStoreFile::Execute(EditorHost *window)
{
    // Read at this moment through the shared pointer; a null one stores an empty file.
    return window->RequestStoreFile(dstPath, data ? *data : QByteArray(), listener, dstPath);
}

FileQueueLoadFile::FileQueueLoadFile(const QString &srcPath, MVWebDAVListener *listener)
    : srcPath(srcPath)
{
    this->listener = listener;
}

QString FileQueueLoadFile::Description() const
{
    return QStringLiteral("Load ") + srcPath;
}

bool FileQueueLoadFile::Execute(EditorHost *window)
{
    return window->RequestLoadFile(srcPath, listener, srcPath);
}

FileQueueStoreResource::FileQueueStoreResource(const ResourcePtr &res, MVWebDAVListener *listener)
    : res(res)
{
    this->listener = listener;
}

QString FileQueueStoreResource::Description() const
{
    // FileQueue logs the text of a step that did not start, so a null res must not be dereferenced
    // here.
    return QStringLiteral("Store resource ") + StringExtensions::PathLeaf(res ? res->Path() : QString());
}

bool FileQueueStoreResource::Execute(EditorHost *window)
{
    // The one file step whose answer carries no user data.
    return window->RequestStoreResource(res, listener, QVariant());
}
