#include "transport/webdav/MVWebDAVKeptConnections.h"

#include <unistd.h>

MVWebDAVKeptConnections::MVWebDAVKeptConnections(QObject *parent)
    : QObject(parent)
{
    mIdleTimer.setSingleShot(true);
    connect(&mIdleTimer, &QTimer::timeout, this, &MVWebDAVKeptConnections::CloseIdle);
}

MVWebDAVKeptConnections::~MVWebDAVKeptConnections()
{
    CloseAll();
}

void MVWebDAVKeptConnections::Keep(const QString &host, quint16 port, qintptr descriptor)
{
    if (descriptor < 0)
        return;
    if (mKept.size() >= kMaxKept) {
        ::close(int(mKept.front().descriptor));
        mKept.removeFirst();
    }
    Kept kept { host, port, descriptor, {} };
    kept.since.start();
    mKept.append(kept);
    if (!mIdleTimer.isActive())
        mIdleTimer.start(kMaxIdleMs);
}

qintptr MVWebDAVKeptConnections::Take(const QString &host, quint16 port)
{
    CloseIdle();
    // The newest first: the one least likely to have been closed by the server.
    for (qsizetype i = mKept.size() - 1; i >= 0; --i) {
        if (mKept[i].port != port || mKept[i].host.compare(host, Qt::CaseInsensitive) != 0)
            continue;
        const qintptr descriptor = mKept[i].descriptor;
        mKept.removeAt(i);
        return descriptor;
    }
    return -1;
}

void MVWebDAVKeptConnections::CloseAll()
{
    for (const Kept &kept : std::as_const(mKept))
        ::close(int(kept.descriptor));
    mKept.clear();
    mIdleTimer.stop();
}

void MVWebDAVKeptConnections::CloseIdle()
{
    while (!mKept.isEmpty() && mKept.front().since.hasExpired(kMaxIdleMs)) {
        ::close(int(mKept.front().descriptor));
        mKept.removeFirst();
    }
    if (mKept.isEmpty())
        mIdleTimer.stop();
    else if (!mIdleTimer.isActive())
        mIdleTimer.start(int(qMax<qint64>(1, kMaxIdleMs - mKept.front().since.elapsed())));
}
