/*
 * Sends Lintra messages through SendLintraMessage and compares the datagrams that really arrive
 * with expected bytes. A fake node supplies the serial, success counter and address, a fake
 * network supplies the source ID and the sockets, and a listener on the Lintra port collects what
 * comes in. The node's counter picks the path: -1 and 0 go out through the group sockets, 1 and 5
 * go by unicast. The private network must be ready before a socket is bound, and the group sockets
 * must be handed to the fake network before a message is sent.
 */
#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraInterfaceSockets.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraTarget.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace LintraDefinitions;

namespace {

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

class FakeNode : public LintraTarget
{
public:
    QString serial = QStringLiteral("305419896"); // 0x12345678
    // The default of -1 selects the group path, so a test that wants unicast has to set a positive
    // value first.
    qint64 counter = -1;
    QString address = QStringLiteral("127.0.0.1");

    QString lintraSerial() const override { return serial; }
    qint64 lintraUnicastSuccessCounter() const override { return counter; }
    QString lintraIPAddress() const override { return address; }
};

class FakeNetwork : public LintraNetwork
{
public:
    // Four different bytes make the byte order visible: on the wire this reads d4 c3 b2 a1, least
    // significant byte first.
    quint32 sourceID = 0xA1B2C3D4;
    QUdpSocket *unicast = nullptr;
    QList<QUdpSocket *> group;

    quint32 lintraSourceID() const override { return sourceID; }
    QUdpSocket *lintraUnicastSocket() const override { return unicast; }
    QList<QUdpSocket *> lintraGroupSockets() const override { return group; }
};

// Collects what arrives at the Lintra port: on the group, joined on the given
// interfaces, or at 127.0.0.1.
class Listener
{
public:
    explicit Listener(const QList<QNetworkInterface> &groupInterfaces)
    {
        // The interface sockets under test are bound to the same port in the same process, so
        // without address sharing this bind would fail.
        const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
        if (groupInterfaces.isEmpty()) {
            EXPECT_TRUE(mSocket.bind(QHostAddress::LocalHost, LintraPort, mode))
                << mSocket.errorString().toStdString();
            return;
        }
        // On Linux a socket bound to the group address receives only what was sent to that
        // address, so unicast to the same port cannot be counted by mistake.
        EXPECT_TRUE(mSocket.bind(QHostAddress(LintraGroup()), LintraPort, mode))
            << mSocket.errorString().toStdString();
        for (const QNetworkInterface &interface : groupInterfaces)
            EXPECT_TRUE(mSocket.joinMulticastGroup(QHostAddress(LintraGroup()), interface))
                << interface.name().toStdString() << ": " << mSocket.errorString().toStdString();
    }

    QList<QNetworkDatagram> waitFor(int count)
    {
        // Drains the socket on each poll and keeps the datagrams in a member, so the count
        // includes those from earlier polls. A timeout is a non-fatal failure and returns a short
        // list, which is why callers assert the size before they index it.
        EXPECT_TRUE(TestSupport::waitFor([&] {
            while (mSocket.hasPendingDatagrams())
                mReceived.append(mSocket.receiveDatagram());
            return mReceived.size() >= count;
        })) << "received "
            << mReceived.size() << " of " << count;
        return mReceived;
    }

private:
    QUdpSocket mSocket;
    QList<QNetworkDatagram> mReceived;
};

class LintraSender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << mNetwork.error().toStdString();
        // Port 0 lets the system choose a free port. It identifies this socket later, when the
        // unicast test compares it with the sender's port.
        ASSERT_TRUE(mUnicast.bind(QHostAddress::LocalHost, 0));
        mFakeNetwork.unicast = &mUnicast;
    }

    // Declared before the sockets, so it is constructed before them and destroyed after them.
    PrivateNetwork mNetwork;
    QUdpSocket mUnicast;
    FakeNetwork mFakeNetwork;
    FakeNode mNode;
};

} // namespace

TEST_F(LintraSender, GroupMessageLeavesThroughEveryInterfaceSocketWithNoSender)
{
    LintraInterfaceSockets sockets;
    // Naming loopback twice gives two sockets on one interface. The group path must use both, so
    // each message is expected twice.
    sockets.Build({ PrivateNetwork::loopback(), PrivateNetwork::loopback() });
    ASSERT_EQ(sockets.sockets().size(), 2);
    mFakeNetwork.group = sockets.sockets();
    Listener listener({ PrivateNetwork::loopback() });

    // Both values mean that unicast has not succeeded: two messages through two sockets make the
    // four datagrams awaited below.
    for (const qint64 counter : { -1, 0 }) {
        mNode.counter = counter;
        SendLintraMessage(mFakeNetwork, mNode, MessageCode('I', '+'), QByteArray());
    }
    const QList<QNetworkDatagram> received = listener.waitFor(4);
    ASSERT_EQ(received.size(), 4);
    for (const QNetworkDatagram &datagram : received) {
        // Numbers are little-endian. After the first four bytes come ffffff7f (0x7FFFFFFF) in
        // place of the source ID, 78563412 for serial 0x12345678, 2b49 for '+' and 'I', and a zero
        // length.
        EXPECT_EQ(datagram.data().toHex(), Hex("544c0000ffffff7f785634122b490000").toHex());
        EXPECT_EQ(datagram.senderPort(), LintraPort); // an interface socket, not the program's own
    }
}

TEST_F(LintraSender, UnicastWhileItWorksCarriesTheSourceID)
{
    Listener listener({});
    mNode.counter = 5;
    SendLintraMessage(mFakeNetwork, mNode, MessageCode('I', '+'), QByteArray());
    const QList<QNetworkDatagram> received = listener.waitFor(1);
    ASSERT_EQ(received.size(), 1);
    // Differs from the group message only in the third group of four bytes, which now holds the
    // source ID 0xA1B2C3D4.
    EXPECT_EQ(received[0].data().toHex(), Hex("544c0000d4c3b2a1785634122b490000").toHex());
    EXPECT_EQ(received[0].senderPort(), mUnicast.localPort());
}

TEST_F(LintraSender, PayloadFollowsTheHeaderAndSetsItsLength)
{
    Listener listener({});
    mNode.counter = 1;
    // A serial that does not parse still lets the message go out, with 0 as the target ID.
    mNode.serial = QStringLiteral("not a number");
    SendLintraMessage(mFakeNetwork, mNode, MessageCode('N', '!'), QByteArray(128, '\x5A'));
    const QList<QNetworkDatagram> received = listener.waitFor(1);
    ASSERT_EQ(received.size(), 1);
    const QByteArray data = received[0].data();
    ASSERT_EQ(data.size(), 144);
    // The last two bytes, 8000, are the payload length 128 (0x0080) in little-endian order. With
    // the 16 header bytes that makes the 144 checked above.
    EXPECT_EQ(data.left(16).toHex(), Hex("544c0000d4c3b2a100000000214e8000").toHex());
    EXPECT_EQ(data.mid(16), QByteArray(128, '\x5A'));
}

TEST(LintraSerial, IsItsDecimalNumberOrZero)
{
    // Only a whole decimal number that fits 32 bits counts. 4294967295 is the largest accepted and
    // one more gives 0, as do a sign, trailing letters and a hex prefix; "12ab" is not read as 12.
    const struct
    {
        const char *serial;
        quint32 id;
    } cases[] = { { "305419896", 0x12345678 },
                  { "4294967295", 0xFFFFFFFF },
                  { "0", 0 },
                  { "4294967296", 0 },
                  { "-1", 0 },
                  { "12ab", 0 },
                  { "", 0 },
                  { "0x10", 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(SerialToID(QString::fromLatin1(c.serial)), c.id) << c.serial;
}

// Each interface with an IPv4 address gets one socket, sending through that
// interface with multicast loop off; an interface without one gets none.
TEST_F(LintraSender, DefaultSocketsSendThroughTheirOwnInterfaces)
{
    ASSERT_TRUE(mNetwork.addVethPair(QStringLiteral("ovA"), QStringLiteral("10.77.0.1/24"),
                                     QStringLiteral("ovB"), QStringLiteral("10.77.0.2/24")))
        << mNetwork.error().toStdString();
    // This pair has no addresses, so neither ovC nor ovD may appear among the socket names below.
    ASSERT_TRUE(mNetwork.addVethPair(QStringLiteral("ovC"), QString(), QStringLiteral("ovD"), QString()))
        << mNetwork.error().toStdString();

    LintraInterfaceSockets sockets;
    sockets.Build();
    QStringList names;
    for (QUdpSocket *socket : sockets.sockets()) {
        names << socket->multicastInterface().name();
        EXPECT_EQ(socket->localPort(), LintraPort);
        EXPECT_EQ(socket->socketOption(QAbstractSocket::MulticastLoopbackOption).toInt(), 0);
    }
    // Sorted because the order in which the interfaces were enumerated is not part of what is
    // tested.
    names.sort();
    EXPECT_EQ(names, (QStringList { QStringLiteral("lo"), QStringLiteral("ovA"), QStringLiteral("ovB") }));

    mFakeNetwork.group = sockets.sockets();
    const QList<QNetworkInterface> joined { PrivateNetwork::loopback(),
                                            QNetworkInterface::interfaceFromName(QStringLiteral("ovA")),
                                            QNetworkInterface::interfaceFromName(QStringLiteral("ovB")) };
    // With multicast loop off, what leaves through ovA is seen arriving at ovB and the other way
    // round, so the listener has to join on both ends.
    Listener listener(joined);
    SendLintraMessage(mFakeNetwork, mNode, MessageCode('I', '-'), QByteArray());
    QStringList senders;
    for (const QNetworkDatagram &datagram : listener.waitFor(3))
        senders << datagram.senderAddress().toString();
    senders.sort();
    EXPECT_EQ(senders,
              (QStringList { QStringLiteral("10.77.0.1"), QStringLiteral("10.77.0.2"),
                             QStringLiteral("127.0.0.1") }));
}
