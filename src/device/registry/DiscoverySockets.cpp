/*
 * Keeps one text socket and one Lintra socket per network interface, and moves datagrams both ways
 * through them. CheckInterfaces compares the present addresses with those of the last build and,
 * when they differ, runs Release and then Build. Build ties the readyRead signal of each socket to
 * ReadPending, which emits one signal per datagram read. The sending methods share Send, which
 * works on whichever socket list it is given. A text query before the first CheckInterfaces
 * therefore finds an empty list and returns 0.
 */
#include "device/registry/DiscoverySockets.h"

#include "common/DebugExtensions.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraInterfaceSockets.h"
#include "transport/lintra/LintraPacketHeader.h"
#include "transport/multicast/MulticastSockets.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>

DiscoverySockets::DiscoverySockets(QObject *parent)
    : QObject(parent)
    , mInterfaceLister([] { return QNetworkInterface::allInterfaces(); })
    , mLintraDiscoverySockets(new LintraInterfaceSockets(this))
{ }

DiscoverySockets::~DiscoverySockets()
{
    // The Lintra sockets object is a child of this one and is deleted by the QObject destructor,
    // after this body, so Release can still use it.
    Release();
}

const QList<QUdpSocket *> &DiscoverySockets::lintraSockets() const
{
    return mLintraDiscoverySockets->sockets();
}

void DiscoverySockets::setInterfaceLister(InterfaceLister lister)
{
    // Takes effect at the next CheckInterfaces. The lister must be callable, since an empty
    // std::function throws when called there.
    mInterfaceLister = std::move(lister);
}

DiscoverySockets::InterfaceAddresses DiscoverySockets::AddressesOf(const QList<QNetworkInterface> &interfaces)
{
    InterfaceAddresses pairs;
    for (const QNetworkInterface &interface : interfaces) {
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            // IPv6 addresses are left out, so one that comes or goes causes no rebuild.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                pairs.append({ interface.index(), entry.ip().toIPv4Address() });
        }
    }
    return pairs;
}

bool DiscoverySockets::CheckInterfaces()
{
    const QList<QNetworkInterface> interfaces = mInterfaceLister();
    // An address that changes while the number of interfaces stays the same
    // needs new sockets as much as a new interface does.
    const InterfaceAddresses addresses = AddressesOf(interfaces);
    // Without mBuilt, a first call on a machine with no IPv4 address would compare two empty lists
    // and report that nothing was built.
    if (mBuilt && addresses == mLastAddresses)
        return false;
    mBuilt = true;
    mLastAddresses = addresses;
    // Build appends to the text list, so the old sockets must be gone first or both generations
    // would stay in it.
    Release();
    Build(interfaces);
    return true;
}

void DiscoverySockets::Build(const QList<QNetworkInterface> &interfaces)
{
    MulticastSockets::Settings text;
    text.port = kTextPort;
    text.receiveBufferSize = kReceiveBufferSize;
    text.group = QHostAddress(QString::fromLatin1(kTextGroup));
    text.onlyJoinedInterfaces = true;

    // One pair per interface, however many IPv4 addresses it has: memberships
    // are per interface, and a second pair would hear every datagram again.
    for (const QNetworkInterface &interface : interfaces) {
        const uint index = uint(interface.index());
        // A null result leaves the interface without a text socket, and the others are still
        // built.
        if (QUdpSocket *socket = MulticastSockets::MakeInterfaceSocket(interface, text, this)) {
            // The captured index is what ReadPending falls back on. With this object as the
            // receiver, the disconnect in Release cuts the connection.
            connect(socket, &QUdpSocket::readyRead, this,
                    [this, socket, index] { ReadPending(socket, index, false); });
            mMorvantisDiscoverySockets.append(socket);
        }
    }
    mLintraDiscoverySockets->Build(interfaces);
    for (QUdpSocket *socket : mLintraDiscoverySockets->sockets()) {
        const uint index = uint(socket->multicastInterface().index());
        connect(socket, &QUdpSocket::readyRead, this,
                [this, socket, index] { ReadPending(socket, index, true); });
    }
}

void DiscoverySockets::Release()
{
    const QHostAddress group(QString::fromLatin1(kTextGroup));
    while (!mMorvantisDiscoverySockets.isEmpty()) {
        QUdpSocket *socket = mMorvantisDiscoverySockets.takeLast();
        socket->leaveMulticastGroup(group, socket->multicastInterface());
        // Deletion waits for the event loop, so the connection is cut now and no late readyRead
        // can reach ReadPending.
        socket->disconnect(this);
        // Closing also takes the socket out of the bound state, which ends a ReadPending loop
        // still running on it.
        socket->close();
        // A receiver of the last datagram may have rebuilt the sockets while
        // the socket is still reading.
        socket->deleteLater();
    }
    mLintraDiscoverySockets->Clear();
}

void DiscoverySockets::ReadPending(QUdpSocket *socket, uint interfaceIndex, bool lintra)
{
    // Every datagram waiting: the socket tells of new ones only once the
    // waiting ones are read.
    const QPointer<QUdpSocket> guard(socket);
    // The signals below may run a receiver that calls CheckInterfaces and so releases this very
    // socket. Both the guard and the state are therefore tested again before each read.
    while (guard && socket->state() == QAbstractSocket::BoundState && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        // Qt gives index 0 when the system did not tell the arrival interface; the socket's own
        // interface then stands in.
        const uint arrivedOn = datagram.interfaceIndex() != 0 ? datagram.interfaceIndex() : interfaceIndex;
        if (lintra)
            emit LintraDatagramReceived(arrivedOn, datagram.senderAddress(), datagram.data());
        else
            emit TextDatagramReceived(arrivedOn, datagram.senderAddress(), datagram.data());
    }
}

int DiscoverySockets::SendDiscoveryQuery()
{
    return SendText(QByteArray(kQuery));
}

int DiscoverySockets::SendText(const QByteArray &datagram)
{
    return Send(mMorvantisDiscoverySockets, datagram, QHostAddress(QString::fromLatin1(kTextGroup)),
                kTextPort);
}

int DiscoverySockets::SendLintra(const QByteArray &datagram)
{
    return Send(mLintraDiscoverySockets->sockets(), datagram, QHostAddress(LintraDefinitions::LintraGroup()),
                LintraDefinitions::LintraPort);
}

int DiscoverySockets::Send(const QList<QUdpSocket *> &sockets, const QByteArray &datagram,
                           const QHostAddress &group, quint16 port)
{
    int sent = 0;
    for (QUdpSocket *socket : sockets) {
        // A failed write returns -1, which never equals the size. With three sockets and one
        // failure the result is 2.
        if (socket->writeDatagram(datagram, group, port) == datagram.size())
            ++sent;
        else
            DebugExtensions::Log(QStringLiteral("Discovery datagram not sent on %1: %2")
                                     .arg(socket->multicastInterface().name(), socket->errorString()));
    }
    return sent;
}

QByteArray DiscoverySockets::LintraDiscoveryQuery(quint32 sourceID)
{
    LintraDefinitions::LintraPacketHeader header;
    header.setMagic(LintraDefinitions::LintraMagic);
    header.setReserved(0);
    header.setSenderID(sourceID);
    header.setTargetID(LintraDefinitions::LintraNoID);
    header.setMessageCode(LintraDefinitions::MessageCode('A', '?'));
    // The query is a header alone, with no payload after it.
    header.setPayloadLength(0);
    return header.StringValue(true);
}
