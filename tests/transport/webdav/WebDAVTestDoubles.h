// Doubles for the WebDAV socket tests: a device object, a recording listener and
// a raw TCP peer that answers exactly the bytes a test gives it.
#pragma once

#include "TestSupport.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSocket.h"
#include "transport/webdav/MVWebDAVSocketOwner.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

class FakeMorvantis : public QObject, public MVWebDAVSocketOwner
{
public:
    QString GetPreferredAddress() const override { return address; }
    void ReleaseWebDAVSocket(MVWebDAVSocket *socket) override { releasedSockets << socket; }
    QString httpAuthCache() const override { return authCache; }
    void setHttpAuthCache(const QString &credentials) override { authCache = credentials; }
    bool httpUnlocked() const override { return unlocked; }
    void setHttpUnlocked(bool value) override { unlocked = value; }
    qint64 authFailCount() const override { return failCount; }
    void setAuthFailCount(qint64 count) override { failCount = count; }

    QString address;
    QString authCache;
    bool unlocked = false;
    qint64 failCount = 0;
    QList<MVWebDAVSocket *> releasedSockets;
};

// One line per call, so that a test compares the whole conversation at once.
class RecordingListener : public QObject, public MVWebDAVListener
{
public:
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override
    {
        calls << QStringLiteral("ACK %1 %2 [%3]").arg(kind).arg(path, userData.toString());
    }
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override
    {
        calls << QStringLiteral("ITEM %1 %2 %3 [%4]")
                     .arg(name.isEmpty() ? QStringLiteral("<end>") : name)
                     .arg(size)
                     .arg(isFolder ? QStringLiteral("folder") : QStringLiteral("file"), userData.toString());
        dates << modified;
    }
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override
    {
        calls << QStringLiteral("ERROR %1 %2 [%3]").arg(code).arg(path, userData.toString());
    }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override
    {
        calls << QStringLiteral("DATA %1 [%2]")
                     .arg(QString::fromUtf8(object.toByteArray()), userData.toString());
        objects << object;
    }

    QStringList calls;
    QList<QDateTime> dates;
    QVariantList objects;
};

// Accepts connections, keeps each request's bytes and answers with the reply a
// test set (then closes, unless told to hang).
class RawPeer : public QObject
{
public:
    RawPeer()
    {
        EXPECT_TRUE(mServer.listen(QHostAddress::LocalHost)) << "raw peer cannot listen";
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *connection = mServer.nextPendingConnection()) {
                connections << connection;
                connect(connection, &QTcpSocket::readyRead, this, [this, connection] { read(connection); });
            }
        });
    }

    quint16 port() const { return mServer.serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    // The whole request once its head and Content-Length body have arrived.
    bool waitForRequest(int count = 1)
    {
        return TestSupport::waitFor([&] { return requests.size() >= count; });
    }
    QByteArray requestHead(int index = 0) const
    {
        const QByteArray request = requests.value(index);
        return request.left(request.indexOf("\r\n\r\n") + 4);
    }

    QByteArray reply;
    bool closeAfterReply = true;
    bool answer = true;
    QList<QByteArray> requests;
    QList<QTcpSocket *> connections;

private:
    void read(QTcpSocket *connection)
    {
        QByteArray &buffer = mBuffers[connection];
        buffer += connection->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0 || mDone.contains(connection))
            return;
        qint64 length = 0;
        for (const QByteArray &line : buffer.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length)
            return;
        mDone << connection;
        requests << buffer;
        if (!answer)
            return;
        connection->write(reply);
        if (closeAfterReply)
            connection->disconnectFromHost();
    }

    QTcpServer mServer;
    QHash<QTcpSocket *, QByteArray> mBuffers;
    QSet<QTcpSocket *> mDone;
};

// Lets a test hand reply bytes to a socket in fragments of its choosing.
class FeedableSocket : public MVWebDAVSocket
{
public:
    using MVWebDAVSocket::Event_Error;
    using MVWebDAVSocket::MVWebDAVSocket;
    using MVWebDAVSocket::ReceiveBytes;
};
