// One file operation of a chain that must run in order (applying a station,
// adding or deleting pages), built in advance with its arguments and the
// listener that hears its answer, started later against the show's editor
// window, and able to describe itself in one line. The factories make each of
// the eight kinds; FileQueue runs them one at a time.
#pragma once

#include "show/records/Resource.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class EditorHost;
class MVWebDAVListener;

class FileQueueItem;
using FileQueueItemPtr = std::shared_ptr<FileQueueItem>;

class FileQueueItem
{
public:
    using CallbackMethod = std::function<void(const QVariant &userData)>;

    virtual ~FileQueueItem() = default;

    virtual QString Description() const;
    // Starts the step: true when its one request was started (a callback step
    // runs its delegate and answers true).
    virtual bool Execute(EditorHost *window);

    // The receiver of the step's answer; none for a callback step.
    MVWebDAVListener *listener = nullptr;

    static FileQueueItemPtr Callback(CallbackMethod callback, const QVariant &userData);
    static FileQueueItemPtr CopyLocalFile(const QString &srcFile, const QString &dstPath,
                                          MVWebDAVListener *listener);
    static FileQueueItemPtr CreateDirectory(const QString &dstPath, MVWebDAVListener *listener);
    static FileQueueItemPtr DeleteItem(const QString &path, MVWebDAVListener *listener);
    static FileQueueItemPtr LoadFile(const QString &srcPath, MVWebDAVListener *listener);
    static FileQueueItemPtr MoveItem(const QString &srcPath, const QString &dstPath, MVWebDAVListener *listener);
    // data is shared, not copied: a change before the step runs is written.
    static FileQueueItemPtr StoreFile(const QString &dstPath, const std::shared_ptr<QByteArray> &data,
                                      MVWebDAVListener *listener);
    static FileQueueItemPtr StoreResource(const ResourcePtr &res, MVWebDAVListener *listener);
};
