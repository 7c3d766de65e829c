// What a queued file operation and a file-backed resource need of the window of
// their show: its queue of file operations, and the file requests of its
// device connection with the show's own folder put in front of every path.
// The show editor window implements it; it must also be a QObject, because
// items and resources hold it weakly through a QPointer to that QObject.
#pragma once

#include "common/Exception.h"
#include "show/records/Resource.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class AsyncItem;
class MVWebDAVListener;
class MVWebDAVSink;

class ShowFileHost
{
public:
    virtual ~ShowFileHost() = default;

    // ---- Queue
    // Sets the item's window to this one, puts it at the head (atFront) or the
    // end of the queue, then AsyncContinue(false), so an idle queue starts it
    // at once. The queue runs each item with AsyncItem::Start.
    virtual void AsyncAdd(const std::shared_ptr<AsyncItem> &item, bool atFront) = 0;
    // finished false: starts the next item only when none is running.
    // finished true (an item has completed): the next item starts on a
    // deferred call, the queue staying marked running until then.
    virtual void AsyncContinue(bool finished) = 0;

    // ---- File requests, on show-relative paths; true when started
    virtual bool GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                             const QVariant &userData)
        = 0;
    virtual bool RequestCreateDirectory(const QString &path, MVWebDAVListener *listener,
                                        const QVariant &userData)
        = 0;
    virtual bool RequestDeletePath(const QString &path, MVWebDAVListener *listener, const QVariant &userData)
        = 0;
    virtual bool RequestLoadFile(const QString &path, MVWebDAVListener *listener, const QVariant &userData)
        = 0;
    // RequestLoadFile into sink, a piece at a time; once all came, FILE_ReceiveACK.
    virtual bool RequestFetchFileInto(const QString &path, MVWebDAVSink *sink, MVWebDAVListener *listener,
                                      const QVariant &userData)
        = 0;
    virtual bool RequestLoadResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                                     const QVariant &userData)
        = 0;
    virtual bool RequestMoveFile(const QString &source, const QString &destination,
                                 MVWebDAVListener *listener, const QVariant &userData)
        = 0;
    virtual bool RequestStoreFile(const QString &path, const QByteArray &data, MVWebDAVListener *listener,
                                  const QVariant &userData)
        = 0;
    // RequestStoreFile for a local file, read a piece at a time while it is sent.
    virtual bool RequestStoreLocalFile(const QString &path, const QString &sourceFile, MVWebDAVListener *listener,
                                       const QVariant &userData)
        = 0;
    virtual bool RequestStoreResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                                      const QVariant &userData)
        = 0;
};

// The host behind a weak window reference; none when it is gone or is no host.
inline ShowFileHost *ShowFileHostOf(const QPointer<QObject> &window)
{
    return dynamic_cast<ShowFileHost *>(window.data());
}

// The host a resource's files go through; without one the resource cannot
// go on: "<subject> has no editor window" is thrown.
inline ShowFileHost *RequiredShowFileHost(const QPointer<QObject> &window, const QString &subject)
{
    ShowFileHost *host = ShowFileHostOf(window);
    if (!host)
        throw RuntimeException(subject + QStringLiteral(" has no editor window"));
    return host;
}

// The QObject through which a host is held weakly.
inline QObject *ShowFileHostObject(ShowFileHost *host)
{
    return dynamic_cast<QObject *>(host);
}
