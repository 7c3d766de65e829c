// Doubles for the WebDAV socket tests: a device object, a recording listener and
// a raw TCP peer that answers exactly the bytes a test gives it.
#pragma once

#include "RecordingWebDAVListener.h"
#include "TestSupport.h"
#include "transport/webdav/MVWebDAVKeptConnections.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSocket.h"
#include "transport/webdav/MVWebDAVSocketOwner.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

class FakeMorvantis : public QObject, public MVWebDAVSocketOwner
{
public:
    MVWebDAVKeptConnections *keptConnections() override { return kept; }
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
    // None: every request connects anew.
    MVWebDAVKeptConnections *kept = nullptr;
};

using RecordingListener = RecordingWebDAVListener;

// Accepts connections, keeps each request's bytes and answers with the reply a
// test set (then closes, unless told to hang). A connection left open answers
// each further request on it alike.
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
        while (!mDone.contains(connection)) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            qint64 length = 0;
            for (const QByteArray &line : buffer.left(end).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer.size() < end + 4 + length)
                return;
            requests << buffer.left(end + 4 + length);
            buffer.remove(0, end + 4 + length);
            if (!answer || closeAfterReply)
                mDone << connection;
            if (!answer)
                return;
            connection->write(reply);
            if (closeAfterReply)
                connection->disconnectFromHost();
        }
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
