#include "device/MorvantisDeviceExtensions.h"

#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sched.h>
#include <set>

using namespace MorvantisDeviceExtensions;

namespace {

TEST(DravishDatagrams, ComposedFromCommandAndFields)
{
    struct Case
    {
        QString command;
        QStringList fields;
        QString text;
    };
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
    for (const Case &c : cases)
        EXPECT_EQ(ComposeDravishDatagram(c.command, c.fields), c.text)
            << qPrintable(c.fields.join(QLatin1Char(',')));
}

// A network namespace of the test's own: datagrams sent here never reach the
// machine's interfaces, nor another test's.
class PrivateNetwork : public ::testing::Test
{
protected:
    struct Datagram
    {
        QString source;
        QByteArray payload;
    };

    void SetUp() override
    {
        ASSERT_EQ(::unshare(CLONE_NEWNET), 0)
            << "cannot make a network namespace (" << std::strerror(errno)
            << "): run the tests through ./test.sh or as root under unshare --net";
        mIp = QStandardPaths::findExecutable(QStringLiteral("ip"),
                                             { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/bin"), QStringLiteral("/bin") });
        ASSERT_FALSE(mIp.isEmpty()) << "iproute2's ip is missing";
    }

    void TearDown() override
    {
        if (mListener.state() != QProcess::NotRunning) {
            mListener.kill();
            mListener.waitForFinished(5000);
        }
    }

    void ip(const QString &arguments)
    {
        QProcess process;
        process.start(mIp, arguments.split(QLatin1Char(' ')));
        ASSERT_TRUE(process.waitForFinished(10000)) << "ip " << qPrintable(arguments);
        ASSERT_EQ(process.exitCode(), 0)
            << "ip " << qPrintable(arguments) << ": " << process.readAllStandardError().constData();
    }

    void loopback()
    {
        ip(QStringLiteral("link set lo up"));
        ip(QStringLiteral("link set lo multicast on"));
    }

    void vethPair()
    {
        ip(QStringLiteral("link add ovd0 type veth peer name ovd1"));
        ip(QStringLiteral("addr add 10.77.0.1/24 dev ovd0"));
        ip(QStringLiteral("addr add 10.77.1.1/24 dev ovd1"));
        ip(QStringLiteral("link set ovd0 up"));
        ip(QStringLiteral("link set ovd1 up"));
    }

    // An independent receiver: Python's socket, joined to the group on each
    // address, printing "source port payload-in-hex" per datagram.
    void listen(const QStringList &addresses)
    {
        static const char *script = R"(
import socket, sys
group = '239.255.204.2'
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind((group, 52737))
for address in sys.argv[1:]:
    s.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, socket.inet_aton(group) + socket.inet_aton(address))
print('joined', flush=True)
s.settimeout(60)
while True:
    data, (host, port) = s.recvfrom(65535)
    print(host, port, data.hex(), flush=True)
)";
        mListener.start(TestSupport::systemPython(),
                        QStringList { QStringLiteral("-c"), QString::fromLatin1(script) } + addresses);
        ASSERT_TRUE(mListener.waitForStarted(5000)) << qPrintable(mListener.errorString());
        const bool joined = TestSupport::waitFor([&] {
            readLines();
            return mJoined || mListener.state() == QProcess::NotRunning;
        });
        ASSERT_TRUE(joined && mJoined)
            << "the listener did not join the group: " << mListener.readAllStandardError().constData();
    }

    bool waitForDatagrams(const std::function<bool()> &enough)
    {
        const bool done = TestSupport::waitFor([&] {
            readLines();
            return enough() || mListener.state() == QProcess::NotRunning;
        });
        return done && mListener.state() == QProcess::Running;
    }

    void readLines()
    {
        mBuffer += mListener.readAllStandardOutput();
        qsizetype end;
        while ((end = mBuffer.indexOf('\n')) >= 0) {
            const QList<QByteArray> parts = mBuffer.left(end).split(' ');
            mBuffer.remove(0, end + 1);
            if (parts.size() == 1 && parts[0] == "joined")
                mJoined = true;
            else if (parts.size() == 3)
                mReceived.append({ QString::fromLatin1(parts[0]), QByteArray::fromHex(parts[2]) });
        }
    }

    QString mIp;
    QProcess mListener;
    QByteArray mBuffer;
    bool mJoined = false;
    QList<Datagram> mReceived;
};

TEST_F(PrivateNetwork, OneDatagramLeavesThroughEveryInterface)
{
    loopback();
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
    ASSERT_TRUE(waitForDatagrams([&] {
        sources.clear();
        for (const Datagram &datagram : mReceived)
            sources.insert(datagram.source);
        return sources.size() == 3;
    })) << "received from "
        << mReceived.size() << " datagrams only";
    EXPECT_EQ(sources, std::set<QString>(addresses.begin(), addresses.end()));
    for (const Datagram &datagram : mReceived)
        EXPECT_EQ(datagram.payload, text.toUtf8()) << qPrintable(datagram.source);
}

TEST_F(PrivateNetwork, RefusedTextsSendNothing)
{
    loopback();
    ASSERT_NO_FATAL_FAILURE(listen({ QStringLiteral("127.0.0.1") }));

    EXPECT_FALSE(SendDravishUDPMulticast(QString()));
    EXPECT_FALSE(SendDravishUDPMulticast(QStringLiteral("#SET|2301|Left") + QChar(0) + QStringLiteral("|x")));
    EXPECT_TRUE(SendDravishUDPMulticast(QStringLiteral("#IDEN|2301|1")));

    ASSERT_TRUE(waitForDatagrams([&] { return !mReceived.isEmpty(); }));
    EXPECT_EQ(mReceived.first().payload, QByteArray("#IDEN|2301|1"));
}

TEST_F(PrivateNetwork, NoInterfaceWithAnAddressMeansNotSent)
{
    // A fresh namespace's loopback is down and has no address.
    EXPECT_FALSE(SendDravishUDPMulticast(QStringLiteral("#IDEN|2301|0")));
}

} // namespace
