// The TFTP write of a node's firmware (RFC 1350, "octet" mode, the name
// "firmware.bin"): 512-byte blocks in lock-step, each awaited for 1000 ms
// without retransmission. It sends from a port the system gives (port 69
// needs privileges), to port 69 of the node, and follows the port that the
// first answer comes from, as servers answer from a port of their own. A
// server that resends its last acknowledgement while it waits is no error:
// a repeat of the block acknowledged before is ignored. An error packet or the
// acknowledgement of the last block ends the transfer (Stop) before it is
// reported, so it ends once and nothing follows. Reports go to the
// window through signals; the writer decides nothing the window shows.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class QTimer;
class QUdpSocket;

class TFTPWriter : public QObject
{
    Q_OBJECT

public:
    // Block numbers are 16 bits: blocks 1 to 65535 with a short last one.
    static constexpr qint64 kMaxFileSize = 65535LL * 512 - 1; // 33,553,919 bytes
    static constexpr int kTimeoutMs = 1000;

    explicit TFTPWriter(QObject *parent = nullptr);
    ~TFTPWriter() override;

    // Sends the write request; false (nothing sent) when the data is too large
    // or no socket could be opened, with the reason in errorString().
    bool Start(const QByteArray &data, const QHostAddress &node, quint16 port = 69);
    // Stops the time-out and closes the socket; the node is not told.
    void Stop();
    QString errorString() const { return mError; }
    // True from Start until the transfer ended or was stopped.
    bool running() const { return mSocket != nullptr; }

    qint64 block() const { return mBlock; }
    bool lastPacketSent() const { return mLastPacket; }

signals:
    // The share of the file sent, counting the block just sent.
    void Progress(int percent);
    // The acknowledgement of the last block.
    void Completed();
    void WrongAcknowledgement(qint64 received, qint64 expected);
    void NodeError(qint64 code, const QString &message);
    void UnexpectedOpcode(qint64 opcode);
    void SocketError(qint64 number, const QString &message);
    void TimedOut();

private:
    void DataAvailable();
    // True when the datagram ended the notification's work (an acknowledgement or an error).
    bool Handle(const QByteArray &datagram);
    void SendBlock(qint64 number);
    void Send(const QByteArray &packet);
    void ResetTimeout();

    QUdpSocket *mSocket = nullptr;
    QTimer *mTimeout;
    QByteArray mData;
    QHostAddress mNode;
    quint16 mPort = 69;
    bool mPortFollowed = false;
    qint64 mBlock = 0;
    bool mLastPacket = false;
    QString mError;
};
