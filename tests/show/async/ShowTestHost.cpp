/*
 * Runs queued items one at a time and hands their file requests to the controller with the show's
 * base path. AsyncAdd starts an item at once if none is running; AsyncContinue(true) ends the
 * running one and posts StartNext to the event loop, so the queue moves on only while events are
 * processed, as waitForIdle does. mRunning stays true from an item's start until StartNext finds
 * the queue empty, which covers the gap between two items. The request methods do not touch the
 * queue.
 */
#include "async/ShowTestHost.h"

#include "device/controller/Morvantis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

ShowTestHost::ShowTestHost(Morvantis *controller, const QString &basePath)
    : mController(controller)
    , mBasePath(basePath)
{ }

void ShowTestHost::AsyncAdd(const std::shared_ptr<AsyncItem> &item, bool atFront)
{
    if (!item)
        return;
    // The item needs its host before AsyncContinue below, which may call Start on it before
    // returning.
    item->setEditorWindow(this);
    if (atFront)
        mQueue.push_front(item);
    else
        mQueue.push_back(item);
    AsyncContinue(false);
}

void ShowTestHost::AsyncContinue(bool finished)
{
    // An added item waits here: with A running and B added, B starts only after
    // AsyncContinue(true).
    if (mRunning && !finished)
        return;
    if (!finished) {
        StartNext();
        return;
    }
    // The finished item's answer is still on the stack: the next starts later.
    if (mStartPending)
        return;
    // Set until the timer fires, so a second AsyncContinue(true) in the same turn cannot start two
    // items.
    mStartPending = true;
    QTimer::singleShot(0, this, [this] {
        mStartPending = false;
        StartNext();
    });
}

void ShowTestHost::StartNext()
{
    if (mQueue.empty()) {
        mRunning = false;
        return;
    }
    // The local pointer keeps the item alive through Start, since the queue has let go of it.
    const std::shared_ptr<AsyncItem> item = mQueue.front();
    mQueue.pop_front();
    // Set before Start, so items added from inside Start are queued instead of being started
    // within it.
    mRunning = true;
    started << item->Description();
    item->Start();
}

bool ShowTestHost::waitForIdle(int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    // Idle on entry returns true without processing events. The time is checked only between
    // rounds, so a slow event handler can push the return past timeoutMs.
    while (mRunning || !mQueue.empty() || mStartPending) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// While disconnected, this and the requests below return false before the controller is reached,
// and the host itself tells the listener nothing.
bool ShowTestHost::GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                               const QVariant &userData)
{
    return !disconnected && mController->GetDirectoryListingFromPath(mBasePath, path, listener, userData);
}

bool ShowTestHost::RequestCreateDirectory(const QString &path, MVWebDAVListener *listener,
                                          const QVariant &userData)
{
    return !disconnected && mController->RequestCreateDirectory(mBasePath, path, listener, userData);
}

bool ShowTestHost::RequestDeletePath(const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData)
{
    return !disconnected && mController->RequestDeletePath(mBasePath, path, listener, userData);
}

bool ShowTestHost::RequestLoadFile(const QString &path, MVWebDAVListener *listener, const QVariant &userData)
{
    return !disconnected && mController->RequestLoadFile(mBasePath, path, listener, userData);
}

bool ShowTestHost::RequestFetchFileInto(const QString &path, MVWebDAVSink *sink, MVWebDAVListener *listener,
                                        const QVariant &userData)
{
    return !disconnected && mController->RequestFetchFileInto(mBasePath, path, sink, listener, userData);
}

bool ShowTestHost::RequestLoadResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                                       const QVariant &userData)
{
    return !disconnected && mController->RequestLoadResource(mBasePath, resource, listener, userData);
}

bool ShowTestHost::RequestMoveFile(const QString &source, const QString &destination,
                                   MVWebDAVListener *listener, const QVariant &userData)
{
    return !disconnected && mController->RequestMoveFile(mBasePath, source, destination, listener, userData);
}

bool ShowTestHost::RequestStoreFile(const QString &path, const QByteArray &data, MVWebDAVListener *listener,
                                    const QVariant &userData)
{
    return !disconnected && mController->RequestStoreFile(mBasePath, path, data, listener, userData);
}

bool ShowTestHost::RequestStoreLocalFile(const QString &path, const QString &sourceFile,
                                         MVWebDAVListener *listener, const QVariant &userData)
{
    return !disconnected && mController->RequestStoreLocalFile(mBasePath, path, sourceFile, listener, userData);
}

bool ShowTestHost::RequestStoreResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                                        const QVariant &userData)
{
    return !disconnected && mController->RequestStoreResource(mBasePath, resource, listener, userData);
}
