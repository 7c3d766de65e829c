// The eight kinds of file queue step; made by FileQueueItem's factories.
#pragma once

#include "editor/filequeue/FileQueueItem.h"

// Gives a function its turn in the chain. It runs to its end inside Execute, and the step itself
// sends no request.
class FileQueueCallback : public FileQueueItem
{
public:
    FileQueueCallback(CallbackMethod callback, const QVariant &userData);
    QString Description() const override;
    bool Execute(EditorHost *window) override;
    CallbackMethod callback;
    QVariant userData;
};

// The answer carries dstPath as its user data.
class FileQueueCreateDirectory : public FileQueueItem
{
public:
    FileQueueCreateDirectory(const QString &dstPath, MVWebDAVListener *listener);
    QString Description() const override;
    bool Execute(EditorHost *window) override;
    QString dstPath;
};

// Keeps the path and not the contents, so changes made to the local file before the step's turn
// are stored too.
class FileQueueCopyLocalFile : public FileQueueItem
{
public:
    FileQueueCopyLocalFile(const QString &srcFile, const QString &dstPath, MVWebDAVListener *listener);
    QString Description() const override;
    // The local file is read now; one that cannot be read throws RuntimeException.
    bool Execute(EditorHost *window) override;
    QString dstPath;
    QString srcFile;
};

class FileQueueDeleteItem : public FileQueueItem
{
public:
    FileQueueDeleteItem(const QString &path, MVWebDAVListener *listener);
    QString Description() const override;
    bool Execute(EditorHost *window) override;
    QString path;
};

// The answer's user data is srcPath, a bar and dstPath, so neither path alone matches it.
class FileQueueMoveItem : public FileQueueItem
{
public:
    FileQueueMoveItem(const QString &srcPath, const QString &dstPath, MVWebDAVListener *listener);
    QString Description() const override;
    bool Execute(EditorHost *window) override;
    QString dstPath;
    QString srcPath;
};

class FileQueueStoreFile : public FileQueueItem
{
public:
    FileQueueStoreFile(const QString &dstPath, const std::shared_ptr<QByteArray> &data, MVWebDAVListener *listener);
    QString Description() const override;
    bool Execute(EditorHost *window) override;
    // Shared with the caller, who can still fill it while earlier steps run.
    std::shared_ptr<QByteArray> data;
    QString dstPath;
};

// The step keeps nothing of what is loaded; the request names the listener as receiver and srcPath
// as user data.
class FileQueueLoadFile : public FileQueueItem
{
public:
    FileQueueLoadFile(const QString &srcPath, MVWebDAVListener *listener);
    QString Description() const override;
    bool Execute(EditorHost *window) override;
    QString srcPath;
};

// The answer has no user data, so a listener cannot tell two such steps apart by it.
class FileQueueStoreResource : public FileQueueItem
{
public:
    FileQueueStoreResource(const ResourcePtr &res, MVWebDAVListener *listener);
    QString Description() const override;
    bool Execute(EditorHost *window) override;
    ResourcePtr res;
};
