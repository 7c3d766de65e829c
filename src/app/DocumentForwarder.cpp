/*
 * Passes document paths from a newly started process to the one already running, over a local
 * socket named after the user id. The sender connects, writes one message and closes; the close is
 * what marks the message as complete. The receiver collects the bytes of each connection in a
 * property on its socket, parses them on disconnection and emits DocumentsArrived. No answer is
 * sent back, so the sender learns that its bytes were written, not that they were accepted.
 */
#include "app/DocumentForwarder.h"

#include "common/DebugExtensions.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>
#include <unistd.h>

namespace {

const QByteArray kHeader = QByteArrayLiteral("OVDOCS 1\n");

} // namespace

DocumentForwarder::DocumentForwarder(QObject *parent)
    : QObject(parent)
{ }

DocumentForwarder::~DocumentForwarder() = default;

QString DocumentForwarder::DefaultName()
{
    return QStringLiteral("ostrand-vavazi-") + QString::number(::getuid());
}

QByteArray DocumentForwarder::MakeMessage(const QStringList &paths)
{
    QByteArray message = kHeader;
    // Made absolute here because the receiver may have another working directory: "../b.mv2" sent
    // from /home/u/a goes out as /home/u/b.mv2.
    for (const QString &path : paths)
        message += QDir::cleanPath(QDir::current().absoluteFilePath(path)).toUtf8() + '\n';
    return message;
}

std::optional<QStringList> DocumentForwarder::ParseMessage(const QByteArray &message)
{
    if (message.size() > kMaxMessageBytes || !message.startsWith(kHeader) || !message.endsWith('\n'))
        return std::nullopt;
    QStringList paths;
    const QByteArray body = message.mid(kHeader.size());
    // A header alone is a valid message without paths, unlike a malformed one, which gives
    // nullopt.
    if (body.isEmpty())
        return paths;
    // The last newline is cut off first, or split would add an empty line at the end, which the
    // loop refuses. "/a\n/b\n" gives two lines.
    const QList<QByteArray> lines = body.chopped(1).split('\n');
    if (lines.size() > kMaxPaths)
        return std::nullopt;
    for (const QByteArray &line : lines) {
        // One bad line refuses the whole message; no partial list is returned.
        if (line.isEmpty() || line.size() > kMaxPathBytes || !line.startsWith('/'))
            return std::nullopt;
        for (const char c : line) {
            // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be
            // negative there and count as control characters.
            if (uchar(c) < 0x20 || c == 0x7f)
                return std::nullopt;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString path = decoder.decode(line);
        if (decoder.hasError())
            return std::nullopt;
        paths.append(path);
    }
    return paths;
}

bool DocumentForwarder::SendToRunning(const QStringList &paths, const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    socket.write(MakeMessage(paths));
    if (!socket.waitForBytesWritten(kTimeoutMs))
        return false;
    socket.disconnectFromServer();
    // The disconnect may already be finished, and then there is nothing to wait for.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kTimeoutMs);
    return true;
}

bool DocumentForwarder::Listen(const QString &name)
{
    // Already listening counts as success, whatever name is passed.
    if (mServer)
        return true;
    auto *server = new QLocalServer(this);
    // Only the user's own processes may reach it.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // A socket left by a crashed instance answers nobody.
        QLocalSocket probe;
        // The name being taken does not tell a live instance from a leftover socket file, so a
        // connection is tried. Removing the file without that would cut a live instance off from
        // later starts.
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            delete server;
            return false;
        }
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            DebugExtensions::Log(QStringLiteral("DocumentForwarder: ") + server->errorString());
            delete server;
            return false;
        }
    }
    mServer = server;
    connect(server, &QLocalServer::newConnection, this, &DocumentForwarder::Accept);
    return true;
}

void DocumentForwarder::Accept()
{
    while (QLocalSocket *socket = mServer->nextPendingConnection()) {
        socket->setParent(this);
        // Each connection has its own buffer, so messages sent at the same time do not mix.
        socket->setProperty("buffer", QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Fetches what arrived since the last readyRead, before the message is judged.
            Read(socket);
            const std::optional<QStringList> paths = ParseMessage(socket->property("buffer").toByteArray());
            socket->deleteLater();
            if (!paths) {
                DebugExtensions::Log(QStringLiteral("DocumentForwarder: a message was refused"));
                return;
            }
            if (!paths->isEmpty())
                emit DocumentsArrived(*paths);
        });
        // A writer that never ends its message is dropped.
        QTimer::singleShot(kTimeoutMs * 2, socket, [socket] { socket->abort(); });
        // Bytes may have come in before readyRead was connected, and no signal would follow for
        // them.
        Read(socket);
    }
}

void DocumentForwarder::Read(QLocalSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray();
    // Reads at most one byte over the limit, 65537 in all: enough to tell a message that is too
    // long from one that just fits, without storing more.
    buffer += socket->read(kMaxMessageBytes + 1 - buffer.size());
    socket->setProperty("buffer", buffer);
    if (buffer.size() > kMaxMessageBytes)
        socket->abort();
}
