/*
 * Checks how Dravish datagrams are composed and that sending one puts it on the multicast group
 * through each interface. Composition is a plain table of cases. Sending runs in a fixture where a
 * separate Python process joins the group and reports each datagram as text, which the fixture
 * turns into a list of source and payload. Interfaces must be set up before the listener starts,
 * and the listener must have joined before anything is sent, because a multicast datagram sent
 * earlier is lost to it.
 */
#include "transport/multicast/DravishDatagram.h"

#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"

#include <QNetworkProxy>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <set>

using namespace DravishDatagram;

namespace {

TEST(DravishDatagrams, ComposedFromCommandAndFields)
{
    struct Case
    {
        QString command;
        QStringList fields;
        QString text;
    };
    // An empty field keeps its separator, hence the "||" in the third case, so later fields stay
    // in position. Refusal is reported as an empty text, never as a shortened or escaped one.
    const Case cases[] = {
        { QStringLiteral("SET"),
          { QStringLiteral("2301"), QStringLiteral("Stage Left") },
          QStringLiteral("#SET|2301|Stage Left") },
        { QStringLiteral("FACTORY"),
          { QStringLiteral("00:50:C2:11:22:33") },
          QStringLiteral("#FACTORY|00:50:C2:11:22:33") },
        { QStringLiteral("SET"),
          { QStringLiteral("2301"), QString(), QStringLiteral("x") },
          QStringLiteral("#SET|2301||x") },
        // A line feed is ordinary field content.
        { QStringLiteral("TIME"),
          { QStringLiteral("2301"), QStringLiteral("a\nb") },
          QStringLiteral("#TIME|2301|a\nb") },
        // A "|" would shift every later field; a NUL would cut the text short.
        { QStringLiteral("SET"),
          { QStringLiteral("2301"), QStringLiteral("Left|Right"), QStringLiteral("10.0.0.9") },
          QString() },
        { QStringLiteral("SET"), { QStringLiteral("2301"), QStringLiteral("Left") + QChar(0) }, QString() },
        { QStringLiteral("IDEN"), { QStringLiteral("|") }, QString() },
    };
    // The fields are printed on failure because the refused cases share the same empty expected
    // text.
    for (const Case &c : cases)
        EXPECT_EQ(ComposeDravishDatagram(c.command, c.fields), c.text)
            << qPrintable(c.fields.join(QLatin1Char(',')));
}

// Each test in a network namespace of its own: datagrams sent there never reach
// the machine's interfaces, nor another test's.
class DravishMulticast : public ::testing::Test
{
protected:
    struct Datagram
    {
        QString source;
        QByteArray payload;
    };

    void SetUp() override { ASSERT_TRUE(mNetwork.error().isEmpty()) << qPrintable(mNetwork.error()); }

    void vethPair()
    {
        // The two ends are in different subnets, so with loopback there are three interfaces with
        // three distinct source addresses to tell apart.
        ASSERT_TRUE(mNetwork.addVethPair(QStringLiteral("ovd0"), QStringLiteral("10.77.0.1/24"),
                                         QStringLiteral("ovd1"), QStringLiteral("10.77.1.1/24")))
            << qPrintable(mNetwork.error());
    }

    // An independent receiver: Python's socket, joined to the group on each
    // address, printing "source port payload-in-hex" per datagram.
    void listen(const QStringList &addresses)
    {
        ASSERT_TRUE(mListener.start(MulticastListener::kDravishGroupListener, addresses))
            << qPrintable(mListener.errorString());
        // Waiting here is what makes it valid for a test to send as soon as listen() returns.
        ASSERT_TRUE(mListener.waitForJoined())
            << "the listener did not join the group: " << mListener.readAllStandardError().constData();
    }

    bool waitForDatagrams(const std::function<bool()> &enough) { return mListener.waitFor(enough); }

    PrivateNetwork mNetwork;
    QList<Datagram> mReceived;
    // A line with any other number of parts is ignored. The middle part, the source port, is not
    // kept. The callback writes to mReceived, which is declared earlier and therefore outlives the
    // listener.
    MulticastListener mListener { [this](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            mReceived.append({ QString::fromLatin1(parts[0]), QByteArray::fromHex(parts[2]) });
    } };
};

TEST_F(DravishMulticast, OneDatagramLeavesThroughEveryInterface)
{
    // An ASSERT inside a helper only leaves the helper, so this wrapper is needed to stop the test
    // itself.
    ASSERT_NO_FATAL_FAILURE(vethPair());
    const QStringList addresses
        = { QStringLiteral("127.0.0.1"), QStringLiteral("10.77.0.1"), QStringLiteral("10.77.1.1") };
    ASSERT_NO_FATAL_FAILURE(listen(addresses));

    // Longer than the pair's 1500-byte frames, yet one datagram; the name travels as UTF-8.
    const QString text
        = ComposeDravishDatagram(QStringLiteral("SET"),
                                 { QStringLiteral("2301"), QStringLiteral("B\u00fchne links"),
                                   QString(3000, QLatin1Char('x')), QStringLiteral("10.0.0.9") });
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(SendDravishUDPMulticast(text));

    std::set<QString> sources;
    // Waits for distinct sources, not for a number of datagrams, so a datagram that arrives more
    // than once cannot end the wait early. The set is rebuilt on each poll from everything
    // received so far.
    ASSERT_TRUE(waitForDatagrams([&] {
        sources.clear();
        for (const Datagram &datagram : mReceived)
            sources.insert(datagram.source);
        return sources.size() == 3;
    })) << "received from "
        << mReceived.size() << " datagrams only";
    EXPECT_EQ(sources, std::set<QString>(addresses.begin(), addresses.end()));
    // The u-umlaut takes two bytes, so 3031 characters become 3032 bytes. IP has to fragment them,
    // and each source must still deliver the whole text.
    for (const Datagram &datagram : mReceived)
        EXPECT_EQ(datagram.payload, text.toUtf8()) << qPrintable(datagram.source);
}

TEST_F(DravishMulticast, RefusedTextsSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(listen({ QStringLiteral("127.0.0.1") }));

    EXPECT_FALSE(SendDravishUDPMulticast(QString()));
    EXPECT_FALSE(SendDravishUDPMulticast(QStringLiteral("#SET|2301|Left") + QChar(0) + QStringLiteral("|x")));
    // A valid datagram sent last stands in for waiting on silence: if a refused text had gone out,
    // it would have been received first.
    EXPECT_TRUE(SendDravishUDPMulticast(QStringLiteral("#IDEN|2301|1")));

    ASSERT_TRUE(waitForDatagrams([&] { return !mReceived.isEmpty(); }));
    EXPECT_EQ(mReceived.first().payload, QByteArray("#IDEN|2301|1"));
}

// No proxy carries multicast: a SOCKS proxy set for the whole program (here
// one that answers nobody) must leave the interface sockets working.
TEST_F(DravishMulticast, AProxySetForTheProgramIsNotAskedToCarryMulticast)
{
    ASSERT_NO_FATAL_FAILURE(listen({ QStringLiteral("127.0.0.1") }));
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1));
    const bool sent = SendDravishUDPMulticast(QStringLiteral("#IDEN|2301|1"));
    // The proxy is global to the process, so it is put back before any check that could leave the
    // test early.
    QNetworkProxy::setApplicationProxy(before);
    EXPECT_TRUE(sent);
    ASSERT_TRUE(waitForDatagrams([&] { return !mReceived.isEmpty(); }));
    EXPECT_EQ(mReceived.first().payload, QByteArray("#IDEN|2301|1"));
}

TEST_F(DravishMulticast, NoInterfaceUpMeansNotSent)
{
    // No veth pair is added in this test, so with loopback down there is nothing left to send
    // through.
    ASSERT_TRUE(mNetwork.ip(
        { QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("down") }));
    EXPECT_FALSE(SendDravishUDPMulticast(QStringLiteral("#IDEN|2301|0")));
}

} // namespace
