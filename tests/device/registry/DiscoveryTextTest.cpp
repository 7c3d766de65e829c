/*
 * Checks how Parse sorts a text datagram by its marker and works out the LAN index from the
 * sender's address, and how DiscoveryTimer stretches its period from tick to tick. The parsing
 * tests run tables of datagrams, many built by Reply, through the same call. The timer tests call
 * Start and then CompleteTick by hand, so they need no waiting.
 */
#include "device/registry/DiscoveryText.h"
#include "device/registry/DiscoveryTimer.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace DiscoveryText;

namespace {

// A reply of 15 fields after the marker: LAN A at position 1, the port count
// at 13, LAN B at 14.
QByteArray Reply(const char *portCount, int fieldCount = 15, const char *lanA = "10.0.0.5",
                 const char *lanB = "10.0.1.5")
{
    // Positions that are not set stay empty. The count must be at least 2, because the first two
    // fields are written without a check.
    QStringList fields(fieldCount, QString());
    fields[0] = QStringLiteral("2301");
    fields[1] = QString::fromLatin1(lanA);
    // With 14 fields the port count is there but LAN B is not; the table below uses this to show
    // that such a reply gets no index.
    if (fieldCount > 13)
        fields[13] = QString::fromLatin1(portCount);
    if (fieldCount > 14)
        fields[14] = QString::fromLatin1(lanB);
    return (QStringLiteral("#PING|") + fields.join(QLatin1Char('|'))).toUtf8();
}

TEST(DiscoveryText, DatagramsByTheirMarker)
{
    // The fields and the MAC are compared for each row, so a row that leaves them empty also
    // states that Parse must not fill them.
    struct Case
    {
        QByteArray data;
        Kind kind;
        QStringList fields;
        QString mac;
    };
    // Markers match in upper or lower case, while the text after them is kept as sent. Empty
    // fields count: "#ping|2301||x|" gives four, the second and the last empty. A bare "#PING" is
    // still a reply, but "#FACTORY" without an address is ignored. The last row passes its length
    // because it holds a zero byte.
    const Case cases[] = {
        { "#PING#", Kind::Ignored, {}, {} },
        { "#PING|2301|10.0.0.5", Kind::Reply, { "2301", "10.0.0.5" }, {} },
        { "#ping|2301||x|", Kind::Reply, { "2301", "", "x", "" }, {} },
        { "#PING", Kind::Reply, {}, {} },
        { "#PING|B\xC3\xBChne", Kind::Reply, { QStringLiteral("B\u00fchne") }, {} },
        { "#FACTORY|00:50:c2:11:22:33", Kind::FactoryNotice, {}, "00:50:c2:11:22:33" },
        { "#factory|00:50:C2:11:22:33|x", Kind::FactoryNotice, {}, "00:50:C2:11:22:33" },
        { "#FACTORY", Kind::Ignored, {}, {} },
        { "#FACTORY|", Kind::Ignored, {}, {} },
        { "#SET|2301|Stage", Kind::Ignored, {}, {} },
        { "", Kind::Ignored, {}, {} },
        { QByteArray("\xff\x00|", 3), Kind::Ignored, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        const Datagram datagram = Parse(c.data, QStringLiteral("10.0.0.5"));
        EXPECT_EQ(datagram.kind, c.kind);
        EXPECT_EQ(datagram.fields, c.fields);
        EXPECT_EQ(datagram.macAddress, c.mac);
    }
}

TEST(DiscoveryText, LanIndexFromTheSendersAddress)
{
    struct Case
    {
        QByteArray data;
        const char *sender;
        qint64 lanIndex;
    };
    // Index 1 means that the sender is the address at position 1, index 2 the one at position 14,
    // and 0 that it is undecided. A match counts only with exactly two ports and at least 15
    // fields.
    const Case cases[] = {
        { Reply("2"), "10.0.0.5", 1 },
        { Reply("2"), "10.0.1.5", 2 },
        { Reply("2"), "10.0.9.9", 0 },
        // One port in use: not determined, even from LAN A's address.
        { Reply("1"), "10.0.0.5", 0 },
        { Reply("2", 14), "10.0.0.5", 0 },
        { Reply("2", 20), "10.0.1.5", 2 },
        // The port count and addresses read as the controller reads them:
        // "2x" ports are none, blanks and a line end around are no part.
        { Reply("2x"), "10.0.0.5", 0 },
        { Reply("02x"), "10.0.1.5", 0 },
        { Reply(" 2\t"), "10.0.1.5", 2 },
        { Reply(""), "10.0.0.5", 0 },
        { Reply("3"), "10.0.0.5", 0 },
        // LAN A's and B's addresses are read as addresses: the blanks and
        // line end around them are no part.
        { Reply("2", 15, " 10.0.0.5\t"), "10.0.0.5", 1 },
        { Reply("2", 15, "10.0.0.5", "10.0.1.5\r\n"), "10.0.1.5", 2 },
        { Reply("2", 15, "10.0.0.5", " 10.0.1.5 "), "10.0.1.5", 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toStdString() + " from " + c.sender);
        EXPECT_EQ(Parse(c.data, QString::fromLatin1(c.sender)).lanIndex, c.lanIndex);
    }
}

TEST(DiscoveryTimer, PeriodGrowsPerTickUpTo3500AndTheStartupEndsInTheSecond)
{
    // In manual mode Start emits the first tick but leaves no timer running, so the loop below
    // alone decides when a tick is complete.
    DiscoveryTimer timer(DiscoveryTimer::Mode::Manual);
    QSignalSpy ticks(&timer, &DiscoveryTimer::Tick);
    timer.Start();
    EXPECT_EQ(ticks.count(), 1); // the first tick at once
    EXPECT_FALSE(timer.isActive());

    QList<int> periods;
    QList<int> startupEnds;
    for (int tick = 1; tick <= 30; ++tick) {
        // True is returned for the tick that ends the startup, here the second, and not again in
        // the 28 that follow.
        if (timer.CompleteTick())
            startupEnds.append(tick);
        periods.append(timer.period());
    }
    EXPECT_EQ(startupEnds, QList<int> { 2 });
    // After n ticks the period is 1000 + 100 * n: 1100 after the first and 3400 after the 24th.
    // The 25th reaches 3500, where it stays.
    EXPECT_EQ(periods[0], 1100);
    EXPECT_EQ(periods[23], 3400);
    EXPECT_EQ(periods[24], 3500);
    EXPECT_EQ(periods[29], 3500);
    EXPECT_EQ(timer.startupCount(), 0);
}

TEST(DiscoveryTimer, RunningTimerRepeatsAtItsPeriod)
{
    DiscoveryTimer timer;
    timer.Start();
    EXPECT_TRUE(timer.isActive());
    timer.CompleteTick();
    // The timer inside is found as a child object. Its interval must follow the new period after
    // one completed tick, and it must repeat by itself.
    EXPECT_EQ(timer.findChild<QTimer *>()->interval(), 1100);
    EXPECT_FALSE(timer.findChild<QTimer *>()->isSingleShot());
}

} // namespace
