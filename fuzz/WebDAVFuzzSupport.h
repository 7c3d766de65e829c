// A device object and a listener for the WebDAV fuzz targets, and a socket
// that takes reply bytes straight from the target.
#pragma once

#include "FuzzSupport.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSocket.h"
#include "transport/webdav/MVWebDAVSocketOwner.h"

#include <QCoreApplication>

namespace WebDAVFuzz {

class Device : public MVWebDAVSocketOwner
{
public:
    // Loopback only: nothing listens there, and no event loop runs to notice.
    QString GetPreferredAddress() const override { return QStringLiteral("127.0.0.1:9"); }
    void ReleaseWebDAVSocket(MVWebDAVSocket *) override { }
    QString httpAuthCache() const override { return mAuth; }
    void setHttpAuthCache(const QString &credentials) override { mAuth = credentials; }
    bool httpUnlocked() const override { return mUnlocked; }
    void setHttpUnlocked(bool unlocked) override { mUnlocked = unlocked; }
    qint64 authFailCount() const override { return mFails; }
    void setAuthFailCount(qint64 count) override { mFails = count; }

private:
    QString mAuth;
    bool mUnlocked = false;
    qint64 mFails = 0;
};

class Listener : public MVWebDAVListener
{
public:
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { ++calls; }
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool,
                                   const QVariant &) override
    {
        calls += int(name.size() >= 0);
    }
    void FILE_ReceiveError(qint64, const QString &, const QVariant &) override { ++calls; }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &) override
    {
        calls += int(object.toByteArray().size() >= 0);
    }
    int calls = 0;
};

class Socket : public MVWebDAVSocket
{
public:
    using MVWebDAVSocket::Event_Error;
    using MVWebDAVSocket::MVWebDAVSocket;
    using MVWebDAVSocket::ReceiveBytes;
};

// Hands the reply to a fresh socket in the given fragments, then closes the connection.
template<typename Start> void Converse(const QString &prefix, Start start, const QList<QByteArray> &fragments)
{
    Device device;
    Listener listener;
    auto *socket = new Socket(&device, prefix);
    start(*socket, &listener);
    for (const QByteArray &fragment : fragments)
        if (!socket->released())
            socket->ReceiveBytes(fragment);
    if (!socket->released())
        socket->Event_Error(QAbstractSocket::RemoteHostClosedError);
    // Released sockets delete themselves on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace WebDAVFuzz
