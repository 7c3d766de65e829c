/*
 * Runs DiscoverySockets against real multicast traffic on two veth pairs inside a private network.
 * Queries leave through mSockets on the near ends; a Python process on the far ends prints what it
 * hears, which ends up in mHeard, and may send replies, which come back as signals and are stored
 * in mText and mLintra. The tests then compare these lists with exact senders, counts and
 * interface indexes. Order matters: the double must have joined its groups and CheckInterfaces
 * must have built the sockets before a query is sent, because a multicast datagram without a
 * listener is lost.
 */
#include "device/registry/DiscoverySockets.h"

#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <set>

namespace {

// A device double on the far ends of the test's veth pairs, in Python: joined
// to both discovery groups on the given addresses and hearing only those
// interfaces. It prints "kind sender payload-in-hex" per datagram and answers
// each "#PING#" with `count` replies, one Lintra datagram and a last reply
// "#PING|end", all sent to the groups through its first address.
const char *kDeviceDouble = R"(
import select, socket, sys
count = int(sys.argv[1])
addresses = sys.argv[2:]
groups = {'text': ('239.255.204.2', 52737), 'lintra': ('239.255.205.0', 52738)}
IP_MULTICAST_ALL = 49
sockets = {}
for kind, (group, port) in groups.items():
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.setsockopt(socket.IPPROTO_IP, IP_MULTICAST_ALL, 0)
    s.bind((group, port))
    for address in addresses:
        s.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, socket.inet_aton(group) + socket.inet_aton(address))
    sockets[s] = kind
out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
out.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(addresses[0]))
out.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_LOOP, 0)
print('joined', flush=True)
serial = 0
while True:
    ready, _, _ = select.select(list(sockets), [], [], 60)
    if not ready:
        break
    for s in ready:
        data, (host, port) = s.recvfrom(65535)
        print(sockets[s], host, data.hex(), flush=True)
        if sockets[s] == 'text' and data == b'#PING#' and count > 0:
            for i in range(count):
                serial += 1
                out.sendto(('#PING|%d|%s' % (serial, addresses[0])).encode(), groups['text'])
            out.sendto(bytes.fromhex('544c000001000000ffffff7f21410000'), groups['lintra'])
            out.sendto(b'#PING|end', groups['text'])
)";

// One datagram as a signal of mSockets delivered it. The index is kept beside the sender so that a
// test can tell a reply heard on the right interface from a copy heard on another.
struct Received
{
    uint interfaceIndex;
    QString sender;
    QByteArray data;
};

// The program's side is lo, ovA0 and ovB0; ovA1 and ovB1, the far ends of the
// pairs, stand for the devices' network and are left out of its interface list.
class DiscoveryNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-built
        // network.
        ASSERT_TRUE(mNetwork.error().isEmpty()) << qPrintable(mNetwork.error());
        ASSERT_TRUE(mNetwork.addVethPair(QStringLiteral("ovA0"), QStringLiteral("10.77.0.1/24"),
                                         QStringLiteral("ovA1"), QStringLiteral("10.77.0.2/24")))
            << qPrintable(mNetwork.error());
        ASSERT_TRUE(mNetwork.addVethPair(QStringLiteral("ovB0"), QStringLiteral("10.78.0.1/24"),
                                         QStringLiteral("ovB1"), QStringLiteral("10.78.0.2/24")))
            << qPrintable(mNetwork.error());
        ASSERT_TRUE(
            mNetwork.ip({ QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("224.0.0.0/4"),
                          QStringLiteral("dev"), QStringLiteral("ovA0") }))
            << qPrintable(mNetwork.error());
        // The list is read afresh on each call, so addresses changed in the middle of a test are
        // seen. Dropping the names that end in 1 leaves lo, ovA0 and ovB0, which is where the
        // count of 3 in the tests comes from.
        mSockets.setInterfaceLister([] {
            QList<QNetworkInterface> programSide;
            for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
                if (!interface.name().endsWith(QLatin1Char('1')))
                    programSide.append(interface);
            }
            return programSide;
        });
        QObject::connect(&mSockets, &DiscoverySockets::TextDatagramReceived,
                         [this](uint index, const QHostAddress &sender, const QByteArray &data) {
                             // Left in, looped-back queries would add to mText and upset the exact
                             // reply counts the tests compare.
                             if (data != DiscoverySockets::kQuery) // our own query, looped back
                                 mText.append({ index, sender.toString(), data });
                         });
        QObject::connect(&mSockets, &DiscoverySockets::LintraDatagramReceived,
                         [this](uint index, const QHostAddress &sender, const QByteArray &data) {
                             mLintra.append({ index, sender.toString(), data });
                         });
    }

    // Returns once the double has reported that it joined its groups; a query sent earlier could
    // go unheard. The first address is also the one the double replies from. The ASSERT macros
    // only leave this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as
    // well.
    void startDouble(int replies, const QStringList &addresses)
    {
        ASSERT_TRUE(mDouble.start(kDeviceDouble, QStringList { QString::number(replies) } + addresses))
            << qPrintable(mDouble.errorString());
        ASSERT_TRUE(mDouble.waitForJoined())
            << "the double did not join: " << mDouble.readAllStandardError().constData();
    }

    // The condition normally looks at mHeard, which the handler of mDouble fills.
    bool waitForDouble(const std::function<bool()> &enough) { return mDouble.waitFor(enough); }

    // Senders of what the double heard of one kind and payload.
    std::multiset<QString> heardFrom(const QString &kind, const QByteArray &payload) const
    {
        std::multiset<QString> senders;
        for (const Heard &heard : mHeard) {
            if (heard.kind == kind && heard.payload == payload)
                senders.insert(heard.sender);
        }
        return senders;
    }

    // The double sends "#PING|end" after the numbered replies to the same group, so its arrival
    // marks the end of a burst. It says nothing about mLintra, whose datagram comes in on another
    // socket.
    bool lastReplyArrived() const
    {
        return std::any_of(mText.begin(), mText.end(),
                           [](const Received &r) { return r.data == "#PING|end"; });
    }

    static uint indexOf(const char *name)
    {
        return uint(QNetworkInterface::interfaceIndexFromName(QString::fromLatin1(name)));
    }

    // One printed line of the double, with the payload turned back from hex so that it can be
    // compared with the bytes that were sent.
    struct Heard
    {
        QString kind;
        QString sender;
        QByteArray payload;
    };

    // Members are built in this order and destroyed in reverse. The network has to come first, so
    // that the sockets and the double's process start inside it and are gone before it is.
    PrivateNetwork mNetwork;
    DiscoverySockets mSockets;
    QList<Heard> mHeard;
    MulticastListener mDouble { [this](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            mHeard.append({ QString::fromLatin1(parts[0]), QString::fromLatin1(parts[1]),
                            QByteArray::fromHex(parts[2]) });
    } };
    QList<Received> mText;
    QList<Received> mLintra;
};

// With a reply count of 0 the double listens on both far ends but does not answer, so this test is
// about outgoing traffic alone.
TEST_F(DiscoveryNetwork, QueriesLeaveThroughEveryInterfaceFromItsAddress)
{
    ASSERT_NO_FATAL_FAILURE(startDouble(0, { QStringLiteral("10.77.0.2"), QStringLiteral("10.78.0.2") }));
    ASSERT_TRUE(mSockets.CheckInterfaces());
    // One socket of each kind for lo, ovA0 and ovB0.
    ASSERT_EQ(mSockets.textSockets().size(), 3);
    ASSERT_EQ(mSockets.lintraSockets().size(), 3);

    // The kernel caps the request at net.core.rmem_max (and reports it doubled).
    QFile rmemMax(QStringLiteral("/proc/sys/net/core/rmem_max"));
    ASSERT_TRUE(rmemMax.open(QIODevice::ReadOnly));
    // The smaller of the wanted size and the system's cap is what the kernel must at least grant.
    // The check is "not less than" because the reported figure is doubled.
    const int floor = std::min(DiscoverySockets::kReceiveBufferSize, rmemMax.readAll().trimmed().toInt());
    for (QUdpSocket *socket : mSockets.textSockets() + mSockets.lintraSockets())
        EXPECT_GE(socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt(), floor);

    // The return value counts the interfaces the query went out on. It includes lo, where the
    // double does not listen, so 3 are sent and 2 are heard.
    EXPECT_EQ(mSockets.SendDiscoveryQuery(), 3);
    const QByteArray lintraQuery = DiscoverySockets::LintraDiscoveryQuery(0x11223344);
    // The hex pins the byte order on the wire: 0x11223344 stands as 44 33 22 11, lowest byte
    // first.
    EXPECT_EQ(lintraQuery.toHex(), QByteArray("544c000044332211ffffff7f3f410000"));
    EXPECT_EQ(mSockets.SendLintra(lintraQuery), 3);

    const std::multiset<QString> expected = { QStringLiteral("10.77.0.1"), QStringLiteral("10.78.0.1") };
    // Waiting for "at least 2" and comparing exactly afterwards lets a surplus or a wrong sender
    // show in the comparison, instead of ending in a timeout.
    ASSERT_TRUE(waitForDouble([&] {
        return heardFrom(QStringLiteral("text"), "#PING#").size() >= 2
            && heardFrom(QStringLiteral("lintra"), lintraQuery).size() >= 2;
    })) << mHeard.size()
        << " datagrams heard";
    EXPECT_EQ(heardFrom(QStringLiteral("text"), "#PING#"), expected);
    EXPECT_EQ(heardFrom(QStringLiteral("lintra"), lintraQuery), expected);
}

// Every socket hears only its own interface, so a reply to one query arrives
// once however many interfaces there are, with the interface it came in on;
// a burst of replies is read whole.
TEST_F(DiscoveryNetwork, EachReplyArrivesOnceWithTheInterfaceItCameIn)
{
    // The double adds one closing message to these, so 65 text datagrams are expected for one
    // query heard.
    constexpr int kReplies = 64;
    // The double joins on ovA1 alone, so of the three queries it hears the one from ovA0 and
    // answers once. Hearing two would give 130 text datagrams.
    ASSERT_NO_FATAL_FAILURE(startDouble(kReplies, { QStringLiteral("10.77.0.2") }));
    ASSERT_TRUE(mSockets.CheckInterfaces());
    EXPECT_EQ(mSockets.SendDiscoveryQuery(), 3);

    // Text and Lintra datagrams arrive on different sockets with no fixed order between them, so
    // both have to be waited for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return lastReplyArrived() && !mLintra.isEmpty(); }))
        << mText.size() << " replies";
    // A copy for another socket would be waiting there by now.
    for (QUdpSocket *socket : mSockets.textSockets() + mSockets.lintraSockets())
        EXPECT_FALSE(socket->hasPendingDatagrams()) << qPrintable(socket->multicastInterface().name());

    ASSERT_EQ(mText.size(), kReplies + 1);
    // The count alone could hide an error: one reply lost and another doubled still makes 65, but
    // the set would then hold 64.
    std::set<QByteArray> distinct;
    for (const Received &reply : std::as_const(mText)) {
        distinct.insert(reply.data);
        EXPECT_EQ(reply.interfaceIndex, indexOf("ovA0"));
        EXPECT_EQ(reply.sender, QStringLiteral("10.77.0.2"));
    }
    EXPECT_EQ(distinct.size(), size_t(kReplies + 1));
    ASSERT_EQ(mLintra.size(), 1);
    EXPECT_EQ(mLintra[0].interfaceIndex, indexOf("ovA0"));
    EXPECT_EQ(mLintra[0].data.toHex(), QByteArray("544c000001000000ffffff7f21410000"));
}

// A changed address with the same number of interfaces rebuilds the sockets;
// a second address on an interface still gives it one pair only.
TEST_F(DiscoveryNetwork, RebuildsWhenAnAddressChanges)
{
    ASSERT_NO_FATAL_FAILURE(startDouble(1, { QStringLiteral("10.77.0.2") }));
    ASSERT_TRUE(mSockets.CheckInterfaces());
    // The second call finds the same interfaces and addresses, so it reports that nothing was
    // rebuilt.
    EXPECT_FALSE(mSockets.CheckInterfaces());

    // One address goes before the other comes, so the number of interfaces and addresses ends up
    // as before and comparing counts would not notice the change.
    ASSERT_TRUE(mNetwork.ip({ QStringLiteral("addr"), QStringLiteral("del"), QStringLiteral("10.77.0.1/24"),
                              QStringLiteral("dev"), QStringLiteral("ovA0") }))
        << qPrintable(mNetwork.error());
    ASSERT_TRUE(mNetwork.ip({ QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.0.9/24"),
                              QStringLiteral("dev"), QStringLiteral("ovA0") }))
        << qPrintable(mNetwork.error());
    ASSERT_TRUE(mSockets.CheckInterfaces());
    EXPECT_EQ(mSockets.textSockets().size(), 3);
    EXPECT_EQ(mSockets.SendDiscoveryQuery(), 3);
    ASSERT_TRUE(waitForDouble([&] { return !heardFrom(QStringLiteral("text"), "#PING#").empty(); }));
    EXPECT_EQ(heardFrom(QStringLiteral("text"), "#PING#"),
              std::multiset<QString> { QStringLiteral("10.77.0.9") });
    ASSERT_TRUE(TestSupport::waitFor([&] { return lastReplyArrived(); }));
    // One numbered reply and the closing "#PING|end".
    EXPECT_EQ(mText.size(), 2);

    // Without this, the closing message of the first query would satisfy lastReplyArrived before
    // the second query is answered.
    mText.clear();
    ASSERT_TRUE(mNetwork.ip({ QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.0.10/24"),
                              QStringLiteral("dev"), QStringLiteral("ovA0") }))
        << qPrintable(mNetwork.error());
    // The added address counts as a change and causes a rebuild, although the interfaces are the
    // same three.
    ASSERT_TRUE(mSockets.CheckInterfaces());
    EXPECT_EQ(mSockets.textSockets().size(), 3);
    EXPECT_EQ(mSockets.lintraSockets().size(), 3);
    EXPECT_EQ(mSockets.SendDiscoveryQuery(), 3);
    ASSERT_TRUE(TestSupport::waitFor([&] { return lastReplyArrived(); }));
    // A second pair on ovA0 would have received its own copy of the replies, either waiting here
    // or already counted in mText below.
    for (QUdpSocket *socket : mSockets.textSockets())
        EXPECT_FALSE(socket->hasPendingDatagrams()) << qPrintable(socket->multicastInterface().name());
    EXPECT_EQ(mText.size(), 2);
}

} // namespace
