// The editor window's side of the file operations, as the tests (and the
// benchmark) need it: a queue that starts each item with AsyncItem::Start and
// the next one on a deferred call, over a real Morvantis with the show's base
// path in front of every request, live or in local-folder mode.
#pragma once

#include "ProgramWait.h"
#include "show/async/AsyncItem.h"
#include "show/async/ShowFileHost.h"

#include <QObject>
#include <QStringList>
#include <deque>

class Morvantis;

class ShowTestHost : public QObject, public virtual ShowFileHost
{
public:
    ShowTestHost(Morvantis *controller, const QString &basePath);

    void AsyncAdd(const std::shared_ptr<AsyncItem> &item, bool atFront) override;
    void AsyncContinue(bool finished) override;

    bool GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData) override;
    bool RequestCreateDirectory(const QString &path, MVWebDAVListener *listener,
                                const QVariant &userData) override;
    bool RequestDeletePath(const QString &path, MVWebDAVListener *listener,
                           const QVariant &userData) override;
    bool RequestLoadFile(const QString &path, MVWebDAVListener *listener, const QVariant &userData) override;
    bool RequestFetchFileInto(const QString &path, MVWebDAVSink *sink, MVWebDAVListener *listener,
                              const QVariant &userData) override;
    bool RequestLoadResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                             const QVariant &userData) override;
    bool RequestMoveFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                         const QVariant &userData) override;
    bool RequestStoreFile(const QString &path, const QByteArray &data, MVWebDAVListener *listener,
                          const QVariant &userData) override;
    bool RequestStoreLocalFile(const QString &path, const QString &sourceFile, MVWebDAVListener *listener,
                               const QVariant &userData) override;
    bool RequestStoreResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                              const QVariant &userData) override;

    bool running() const { return mRunning; }
    qsizetype waiting() const { return qsizetype(mQueue.size()); }
    // Runs the event loop until the queue is idle and empty.
    bool waitForIdle(int timeoutMs = TestSupport::kProgramWaitMs) const;

    // The descriptions of the items in the order they started.
    QStringList started;
    // Requests the host refuses as a connection-less window would.
    bool disconnected = false;

private:
    void StartNext();

    Morvantis *mController;
    QString mBasePath;
    std::deque<std::shared_ptr<AsyncItem>> mQueue;
    bool mRunning = false;
    bool mStartPending = false;
};
