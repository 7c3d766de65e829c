// A folder's pages over HTTP on 127.0.0.1, as a device serves the web
// interface, with the answer for one file held back until the test lets it
// go, or refused (the connection closed unanswered): the moments of a page's
// load a test stops it at. A file may be answered by a redirect (302), and
// every request's path is kept.
#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <utility>

class PageFileServer : public QObject
{
public:
    explicit PageFileServer(const QString &folder)
        : mFolder(folder)
    {
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = mServer.nextPendingConnection())
                Serve(socket);
        });
    }
    ~PageFileServer() override { Reset(); }

    bool start() { return mServer.listen(QHostAddress::LocalHost); }
    QUrl url(const QString &file) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(mServer.serverPort()).arg(file));
    }
    // The next request for file waits until ReleaseHeld; the one after is answered.
    void HoldNext(const QString &file) { mHold = file; }
    // The next request for file has its connection closed unanswered.
    void RefuseNext(const QString &file) { mRefuse = file; }
    // Every request for file is answered "302 Found" to location.
    void Redirect(const QString &file, const QUrl &location) { mRedirects.insert(file, location); }
    // The paths asked for, in order ("/page.html").
    QStringList requests() const { return mRequests; }
    void ForgetRequests() { mRequests.clear(); }
    // Held requests go unanswered, and nothing is held or refused next.
    void Reset()
    {
        for (const QPointer<QTcpSocket> &socket : std::exchange(mHeld, {}))
            if (socket)
                socket->abort();
        mHeldFiles.clear();
        mHold.clear();
        mRefuse.clear();
    }
    // A held request has come and waits.
    bool holding() const { return !mHeld.isEmpty(); }
    void ReleaseHeld()
    {
        const auto held = std::exchange(mHeld, {});
        for (const QPointer<QTcpSocket> &socket : held)
            if (socket)
                Answer(socket, mHeldFiles.takeFirst());
        mHeldFiles.clear();
    }

private:
    void Serve(QTcpSocket *socket)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &head = mHeads[socket];
            head += socket->readAll();
            if (!head.contains("\r\n\r\n"))
                return;
            const QString path = QString::fromLatin1(head.split(' ').value(1));
            mHeads.remove(socket);
            const QString file = QUrl(path).path().mid(1);
            mRequests << QUrl(path).path();
            if (mRedirects.contains(file)) {
                socket->write(
                    "HTTP/1.1 302 Found\r\nLocation: " + mRedirects.value(file).toEncoded()
                    + "\r\nContent-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            } else if (file == mHold) {
                mHold.clear();
                mHeld << socket;
                mHeldFiles << file;
            } else if (file == mRefuse) {
                mRefuse.clear();
                socket->abort();
            } else {
                Answer(socket, file);
            }
        });
    }
    void Answer(QTcpSocket *socket, const QString &file)
    {
        QFile source(QDir(mFolder).filePath(file));
        const bool found = !file.contains(QLatin1String("..")) && source.open(QIODevice::ReadOnly);
        const QByteArray body = found ? source.readAll() : QByteArray("not here");
        const QByteArray type = file.endsWith(QLatin1String(".html")) ? "text/html; charset=utf-8"
            : file.endsWith(QLatin1String(".js"))                     ? "text/javascript; charset=utf-8"
            : file.endsWith(QLatin1String(".css"))                    ? "text/css; charset=utf-8"
                                                                      : "text/plain";
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Content-Type: ") + type
                      + "\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QString mFolder;
    QTcpServer mServer;
    QHash<QTcpSocket *, QByteArray> mHeads;
    QString mHold;
    QString mRefuse;
    QList<QPointer<QTcpSocket>> mHeld;
    QStringList mHeldFiles;
    QHash<QString, QUrl> mRedirects;
    QStringList mRequests;
};
