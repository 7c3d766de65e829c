// The one running instance per user: a second start hands its file arguments
// to the first through a local socket and ends. Any local process of the user
// may write to the socket, so the reader takes only well-formed messages of
// absolute paths, within fixed limits.
#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

class QLocalServer;
class QLocalSocket;

class DocumentForwarder : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxMessageBytes = 64 * 1024;
    static constexpr qsizetype kMaxPaths = 256;
    static constexpr qsizetype kMaxPathBytes = 4096;
    static constexpr int kTimeoutMs = 2000;

    explicit DocumentForwarder(QObject *parent = nullptr);
    ~DocumentForwarder() override;

    // The socket name of this user's instance.
    static QString DefaultName();
    // "OVDOCS 1\n", then each path on a line of its own.
    static QByteArray MakeMessage(const QStringList &paths);
    // The paths of a message; none for anything else.
    static std::optional<QStringList> ParseMessage(const QByteArray &message);
    // Hands the paths to a running instance; false when none answers.
    static bool SendToRunning(const QStringList &paths, const QString &name = DefaultName());

    // Becomes the running instance; false when another one already is.
    bool Listen(const QString &name = DefaultName());

signals:
    void DocumentsArrived(const QStringList &paths);

private:
    void Accept();
    void Read(QLocalSocket *socket);

    QLocalServer *mServer = nullptr;
};
