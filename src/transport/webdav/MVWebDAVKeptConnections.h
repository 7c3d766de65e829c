// Connections a device's WebDAV sockets left open after a read, for the next
// read to the same address: a chain of small reads then costs one request
// each, not a new connection each. A connection is kept only for a moment
// (kMaxIdleMs), fewer than any server's own keep-alive time, and is closed
// unused after that; a socket that finds it closed anyway sends again on a
// fresh connection.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class MVWebDAVKeptConnections : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxIdleMs = 1000;
    static constexpr int kMaxKept = 8;

    explicit MVWebDAVKeptConnections(QObject *parent = nullptr);
    ~MVWebDAVKeptConnections() override;

    // Takes the descriptor of an open, idle connection to host and port.
    void Keep(const QString &host, quint16 port, qintptr descriptor);
    // The descriptor of a kept connection to host and port, now the caller's; -1 when none.
    qintptr Take(const QString &host, quint16 port);
    qsizetype count() const { return mKept.size(); }
    // Closes every kept connection.
    void CloseAll();

private:
    struct Kept
    {
        QString host;
        quint16 port = 0;
        qintptr descriptor = -1;
        QElapsedTimer since;
    };
    void CloseIdle();

    QList<Kept> mKept;
    QTimer mIdleTimer;
};
