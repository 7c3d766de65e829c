#include "tools/transfers/TFTPWriter.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

namespace {

constexpr quint16 kWriteRequest = 2;
constexpr quint16 kData = 3;
constexpr quint16 kAcknowledgement = 4;
constexpr quint16 kError = 5;
constexpr qint64 kBlockSize = 512;

quint16 Word(const QByteArray &datagram, int offset)
{
    return qFromBigEndian<quint16>(datagram.constData() + offset);
}

QByteArray WordBytes(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

TFTPWriter::TFTPWriter(QObject *parent)
    : QObject(parent)
    , mTimeout(new QTimer(this))
{
    mTimeout->setSingleShot(true);
    mTimeout->setInterval(kTimeoutMs);
    connect(mTimeout, &QTimer::timeout, this, &TFTPWriter::TimedOut);
}

TFTPWriter::~TFTPWriter()
{
    Stop();
}

bool TFTPWriter::Start(const QByteArray &data, const QHostAddress &node, quint16 port)
{
    if (data.size() > kMaxFileSize) {
        mError = QStringLiteral("the file is %1 bytes long; a node takes at most %2").arg(data.size()).arg(kMaxFileSize);
        return false;
    }
    mSocket = new QUdpSocket(this);
    // The node is on the local network: a proxy set for the program would leave the socket unbound.
    mSocket->setProxy(QNetworkProxy::NoProxy);
    if (!mSocket->bind(QHostAddress::AnyIPv4, 0)) {
        mError = mSocket->errorString();
        delete mSocket;
        mSocket = nullptr;
        return false;
    }
    mSocket->setSocketOption(QAbstractSocket::MulticastTtlOption, 32);
    mSocket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    connect(mSocket, &QUdpSocket::readyRead, this, &TFTPWriter::DataAvailable);
    connect(mSocket, &QUdpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { emit SocketError(qint64(error), mSocket->errorString()); });
    mData = data;
    mNode = node;
    mPort = port;
    mPortFollowed = false;
    mBlock = 0;
    mLastPacket = false;
    Send(WordBytes(kWriteRequest) + QByteArray("firmware.bin", 12) + '\0' + QByteArray("octet", 5) + '\0');
    ResetTimeout();
    return true;
}

void TFTPWriter::Stop()
{
    mTimeout->stop();
    if (mSocket) {
        mSocket->disconnect(this);
        mSocket->close();
        mSocket->deleteLater();
        mSocket = nullptr;
    }
}

void TFTPWriter::Send(const QByteArray &packet)
{
    if (mSocket)
        mSocket->writeDatagram(packet, mNode, mPort);
}

void TFTPWriter::ResetTimeout()
{
    mTimeout->start();
}

void TFTPWriter::DataAvailable()
{
    while (mSocket && mSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mSocket->receiveDatagram();
        if (!datagram.isValid() || !datagram.senderAddress().isEqual(mNode, QHostAddress::TolerantConversion))
            continue;
        if (mPortFollowed && datagram.senderPort() != mPort)
            continue; // another transfer's port
        if (datagram.data().size() < 4)
            continue; // too short for an opcode and a number
        const quint16 opcode = Word(datagram.data(), 0);
        if ((opcode == kAcknowledgement || opcode == kError) && !mPortFollowed) {
            mPortFollowed = true;
            mPort = quint16(datagram.senderPort());
        }
        if (Handle(datagram.data()))
            return; // what waits stays for the next notification
    }
}

bool TFTPWriter::Handle(const QByteArray &datagram)
{
    const quint16 opcode = Word(datagram, 0);
    if (opcode == kAcknowledgement) {
        const qint64 acknowledged = Word(datagram, 2);
        if (acknowledged == mBlock && !mLastPacket) {
            SendBlock(acknowledged + 1);
        } else if (acknowledged == mBlock) {
            // The transfer ends once: later repeats of this acknowledgement are not heard.
            Stop();
            emit Completed();
        } else if (mBlock > 0 && acknowledged == mBlock - 1) {
            // The server repeated the acknowledgement it sent before: it is still waiting.
        } else {
            emit WrongAcknowledgement(acknowledged, mBlock);
        }
        return true;
    }
    if (opcode == kError) {
        QByteArray text = datagram.mid(4);
        const qsizetype end = text.indexOf('\0');
        if (end >= 0)
            text.truncate(end);
        // An error ends the transfer: nothing more is sent, no later answer is heard.
        Stop();
        emit NodeError(Word(datagram, 2), QString::fromUtf8(text));
        return true;
    }
    emit UnexpectedOpcode(opcode);
    return false;
}

void TFTPWriter::SendBlock(qint64 number)
{
    const qint64 offset = (number - 1) * kBlockSize;
    const qint64 size = qMin(kBlockSize, qMax<qint64>(mData.size() - offset, 0));
    mBlock = number;
    if (size < kBlockSize)
        mLastPacket = true;
    Send(WordBytes(kData) + WordBytes(quint16(number)) + mData.mid(offset, size));
    ResetTimeout();
    emit Progress(mData.isEmpty() ? 100 : int((offset + size) * 100 / mData.size()));
}
