#include "E131Packets.h"
#include "OlaPeer.h"
#include "PrivateNetwork.h"
#include "ReceiveCalls.h"
#include "TestSupport.h"
#include "TwoSenders.h"
#include "common/colors/Appearance.h"
#include "controls/SuperPopupMenu.h"
#include "controls/containers/WindowRoles.h"
#include "controls/deviceviews/UniverseVisualizer.h"
#include "controls/lists/SuperListBox.h"
#include "tools/monitors/SACNMonitorWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using E131Packets::DataPacket;

namespace {

QByteArray Levels(int count, char value = char(0x80))
{
    return QByteArray(count, value);
}

// A packet of another kind: the synchronisation packet (root vector 8, framing vector 1).
QByteArray SyncPacket(quint16 universe)
{
    QByteArray packet = DataPacket(universe, 100, 1, Levels(8));
    packet.replace(18, 4, E131Packets::BigEndian32(8));
    packet.replace(40, 4, E131Packets::BigEndian32(1));
    return packet;
}

QByteArray WithStartCode(QByteArray packet, char code)
{
    packet[125] = code;
    return packet;
}

// The monitor in a namespace of its own, with two senders behind 10.1.2.30
// (two CIDs) and one at 10.1.2.31; the probe clock and the time stepped by hand.
class SACNNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString failure = mNet.SetUp();
        ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
        SACNReceiver::Settings settings;
        settings.firstUniverse = 1;
        settings.lastUniverse = 12;
        settings.runTimer = false;
        settings.clock = [this] { return now; };
        WindowRoles::Install();
        window = new SACNMonitorWindow(settings, [](const QString &address) -> std::optional<QString> {
            if (address == QLatin1String("10.1.2.30"))
                return QStringLiteral("Rack FOH");
            return std::nullopt;
        });
        window->show();
    }
    void TearDown() override { delete window; }

    void send(int sender, quint16 group, const QByteArray &packet)
    {
        ASSERT_EQ(mNet.senders[sender].writeDatagram(packet, QHostAddress(SACNReceiver::GroupOf(group)), SACNReceiver::kPort),
                  packet.size());
    }
    // Everything sent so far has been read.
    void settle()
    {
        ASSERT_TRUE(TestSupport::waitFor([&] {
            return !window->receiver()->discoverySocket()->hasPendingDatagrams()
                   && !window->receiver()->universeSocket()->hasPendingDatagrams();
        }));
    }
    QStringList universes() const
    {
        QStringList rows;
        for (const SACNUniverse &universe : window->receiver()->universes())
            rows << QString::number(universe.number) + (universe.active ? "+" : "-");
        return rows;
    }
    void select(qint64 universe)
    {
        window->universeList()->setSelectedRow(window->universeList()->FindRowByName(QString::number(universe), 0));
        QApplication::processEvents();
    }

    TwoSenders mNet;
    QPointer<SACNMonitorWindow> window;
    double now = 1000000;
};

} // namespace

TEST_F(SACNNetwork, ProbesFindTheUniversesInTurnAndSortThemAsNumbers)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
    SACNReceiver *receiver = window->receiver();
    for (qint64 u = 1; u <= 8; ++u)
        EXPECT_TRUE(receiver->probing(u)) << u;
    EXPECT_FALSE(receiver->probing(9));
    send(0, 2, DataPacket(2, 100, 1, Levels(16)));
    // Not valid, or another universe's number: nothing is found.
    send(0, 5, SyncPacket(5));
    send(0, 6, DataPacket(6, 100, 1, Levels(16)).left(120));
    send(0, 7, DataPacket(9, 100, 1, Levels(16)));
    settle();
    EXPECT_EQ(universes(), QStringList({ "2+" }));
    EXPECT_FALSE(receiver->probing(2));
    EXPECT_TRUE(receiver->probing(9)); // the found probe started the next
    for (int tick = 0; tick < 3; ++tick)
        receiver->Tick();
    EXPECT_TRUE(receiver->probing(10));
    send(0, 10, DataPacket(10, 100, 1, Levels(16)));
    settle();
    EXPECT_EQ(universes(), QStringList({ "2+", "10+" }));
    // Universe 2 goes quiet: its next probe runs out and it turns inactive.
    for (int tick = 0; tick < 12 && receiver->universes()[0].active; ++tick)
        receiver->Tick();
    EXPECT_EQ(universes(), QStringList({ "2-", "10+" }));
    // Above the probed range nothing is ever found.
    send(0, 20, DataPacket(20, 100, 1, Levels(16)));
    settle();
    EXPECT_EQ(universes().size(), 2);
}

// A found universe stays joined while it is live: the probes pass it over
// instead of leaving and joining again at its packets, and its socket, read
// at the tick, does not wake the program as they come. Quiet for a probe's
// length, it is let go, listed as found until its next probe runs out.
TEST_F(SACNNetwork, ALiveUniverseStaysJoinedAndIsLetGoOnceQuiet)
{
    SACNReceiver *receiver = window->receiver();
    send(0, 2, DataPacket(2, 100, 1, Levels(16)));
    settle();
    EXPECT_TRUE(receiver->holding(2));
    ASSERT_EQ(receiver->holdingSockets().size(), 1);
    QUdpSocket *held = receiver->holdingSockets()[0];
    int wakes = 0;
    QObject::connect(held, &QUdpSocket::readyRead, window, [&] { ++wakes; });
    for (int tick = 0; tick < 20; ++tick) {
        send(0, 2, DataPacket(2, 100, quint8(tick + 2), Levels(16)));
        // Read at the tick, not as it comes.
        ASSERT_TRUE(TestSupport::waitFor([&] { return held->hasPendingDatagrams(); }));
        QCoreApplication::processEvents();
        receiver->Tick();
        EXPECT_FALSE(held->hasPendingDatagrams()) << tick;
        EXPECT_TRUE(receiver->holding(2)) << tick;
        EXPECT_FALSE(receiver->probing(2)) << tick;
    }
    EXPECT_EQ(universes(), QStringList({ "2+" }));
    // Its notifications are never answered: they stop once unanswered.
    EXPECT_LE(wakes, 1);
    for (int tick = 0; tick < 3; ++tick)
        receiver->Tick();
    EXPECT_FALSE(receiver->holding(2));
    EXPECT_EQ(universes(), QStringList({ "2+" }));
    for (int tick = 0; tick < 12 && receiver->universes()[0].active; ++tick)
        receiver->Tick();
    EXPECT_EQ(universes(), QStringList({ "2-" }));
}

// A burst of more datagrams than one read takes is all taken at one read of
// the shown universe's socket (a frame's), or at one tick of a holding socket:
// none is lost or left waiting, and they come a batch a call, not one call each.
TEST_F(SACNNetwork, ABurstIsReadWholeInBatchesAtOneRead)
{
    SACNReceiver *receiver = window->receiver();
    send(0, 5, DataPacket(5, 100, 1, Levels(24)));
    send(0, 6, DataPacket(6, 100, 1, Levels(24)));
    settle();
    ASSERT_TRUE(receiver->holding(6));
    ASSERT_EQ(receiver->holdingSockets().size(), 1);
    select(5);
    send(0, 5, DataPacket(5, 100, 2, Levels(24)));
    settle();
    ASSERT_EQ(window->sourceList()->RowCount(), 1);
    int shown = 0;
    QObject::connect(receiver, &SACNReceiver::DisplayedSourceData, window, [&] { ++shown; });
    // The window's frames held back: the reads below are the only ones.
    struct : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Timer; }
    } noFrames;
    window->installEventFilter(&noFrames);
    constexpr int kBurst = 80;
    const struct
    {
        const char *name;
        quint16 universe;
        QUdpSocket *socket;
    } cases[] = {
        { "the shown universe", 5, receiver->universeSocket() },
        { "a held universe", 6, receiver->holdingSockets()[0] },
    };
    for (const auto &c : cases) {
        // What the holding socket heard of the shown universe is read first.
        receiver->Tick();
        const qint64 callsBefore = ReceiveCalls::On(c.socket->socketDescriptor());
        for (int i = 0; i < kBurst; ++i)
            send(0, c.universe, DataPacket(c.universe, 100, quint8(3 + i), Levels(24)));
        if (c.socket == receiver->universeSocket()) {
            receiver->ReadDisplayed();
            EXPECT_EQ(shown, kBurst) << c.name;
        } else {
            receiver->Tick();
        }
        const qint64 calls = ReceiveCalls::On(c.socket->socketDescriptor()) - callsBefore;
        EXPECT_LE(calls, 6) << c.name;
        EXPECT_FALSE(c.socket->hasPendingDatagrams()) << c.name;
        EXPECT_TRUE(receiver->holding(c.universe)) << c.name;
    }
    EXPECT_EQ(shown, kBurst);
    // The row shows the burst's last packet.
    window->removeEventFilter(&noFrames);
    EXPECT_TRUE(TestSupport::waitFor(
        [&] { return window->sourceList()->CellText(0, 2) == QString::number(3 + kBurst - 1); }));
}

// The shown universe is read in the window's frames: its socket's
// notifications are left unanswered, so packets that come one at a time wake
// nobody. Each packet is timed at its arrival, not at the read: with the
// frames' clock standing still, a burst read at once still gives a rate.
TEST_F(SACNNetwork, TheShownUniverseIsReadInFramesEachPacketTimedAtItsArrival)
{
    SACNReceiver *receiver = window->receiver();
    send(0, 5, DataPacket(5, 100, 1, Levels(24)));
    settle();
    select(5);
    send(0, 5, DataPacket(5, 100, 2, Levels(24)));
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->sourceList()->RowCount() == 1; }));
    int wakes = 0;
    QObject::connect(receiver->universeSocket(), &QUdpSocket::readyRead, window, [&] { ++wakes; });
    int shown = 0;
    QObject::connect(receiver, &SACNReceiver::DisplayedSourceData, window, [&] { ++shown; });
    constexpr int kOneByOne = 8;
    for (int i = 0; i < kOneByOne; ++i) {
        send(0, 5, DataPacket(5, 100, quint8(3 + i), Levels(24)));
        ASSERT_TRUE(TestSupport::waitFor([&] { return shown == i + 1; })) << i;
    }
    EXPECT_LE(wakes, 1);
    EXPECT_EQ(window->sourceList()->CellText(0, 2), QString::number(3 + kOneByOne - 1));
    // The fixture's clock never moves.
    constexpr int kBurst = 40;
    for (int i = 0; i < kBurst; ++i)
        send(0, 5, DataPacket(5, 100, quint8(3 + kOneByOne + i), Levels(24)));
    ASSERT_TRUE(TestSupport::waitFor([&] { return shown == kOneByOne + kBurst; }));
    EXPECT_TRUE(window->updateRateField()->text().endsWith(" Hz")) << qPrintable(window->updateRateField()->text());
    EXPECT_LE(wakes, 1);
}

namespace {

// Which paint pass of the window each watched widget painted in.
class PaintPasses : public QObject
{
public:
    explicit PaintPasses(QWidget *window) { window->installEventFilter(this); }
    void watch(QWidget *widget) { widget->installEventFilter(this); }

    int pass = 0;
    QMap<QObject *, QSet<int>> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++pass;
        else if (event->type() == QEvent::Paint)
            painted[watched].insert(pass);
        return false;
    }
};

} // namespace

// The shown source's levels paint in the rows' frame, with its row: a packet
// of another source between them does not split them into two paints.
TEST_F(SACNNetwork, LevelsAndRowsShowInOnePaint)
{
    send(0, 5, DataPacket(5, 100, 1, Levels(24)));
    settle();
    select(5);
    SuperListBox *list = window->sourceList();
    send(0, 5, DataPacket(5, 100, 2, Levels(24)));
    send(1, 5, DataPacket(5, 100, 50, Levels(24)));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->RowCount() == 2 && list->CellText(1, 2) == "50"; }));
    PaintPasses passes(window);
    passes.watch(window->visualizer());
    passes.watch(list->viewport());
    for (int round = 0; round < 4; ++round) {
        const quint8 sequence = quint8(3 + round);
        send(0, 5, DataPacket(5, 100, sequence, Levels(24, char(0x10 * (round + 1)))));
        ASSERT_TRUE(TestSupport::waitFor([&] { return list->CellText(0, 2) == QString::number(sequence); })) << round;
        send(1, 5, DataPacket(5, 100, quint8(60 + round), Levels(24)));
        ASSERT_TRUE(TestSupport::waitFor([&] { return list->CellText(1, 2) == QString::number(60 + round); })) << round;
    }
    ASSERT_TRUE(TestSupport::waitFor([&] { return passes.painted.value(window->visualizer()).size() >= 4; }));
    const QSet<int> levels = passes.painted.value(window->visualizer());
    const QSet<int> rows = passes.painted.value(list->viewport());
    EXPECT_TRUE(rows.contains(levels)) << levels.size() << " paints of the levels, " << rows.size() << " of the rows";
}

// More live universes than one socket may join: each is found and held.
TEST(SACNReceiver, ManyLiveUniversesAreHeldOverSeveralSockets)
{
    TwoSenders net;
    const QString failure = net.SetUp();
    ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
    SACNReceiver::Settings settings;
    settings.firstUniverse = 1;
    settings.lastUniverse = 40;
    settings.runTimer = false;
    SACNReceiver receiver(settings, {});
    receiver.Start();
    constexpr qint64 live = 2 * SACNReceiver::kGroupsPerSocket + 3;
    const auto allHeld = [&] {
        for (qint64 u = 1; u <= live; ++u)
            if (!receiver.holding(u))
                return false;
        return true;
    };
    for (int round = 0; round < 3 * live && !allHeld(); ++round) {
        for (qint64 u = 1; u <= live; ++u) {
            const QByteArray packet = DataPacket(quint16(u), 100, quint8(round), Levels(4));
            ASSERT_EQ(net.senders[0].writeDatagram(packet, QHostAddress(SACNReceiver::GroupOf(u)), SACNReceiver::kPort),
                      packet.size());
        }
        QTest::qWait(20);
    }
    EXPECT_TRUE(allHeld());
    EXPECT_EQ(receiver.universes().size(), live);
    EXPECT_GE(receiver.holdingSockets().size(), 3);
}

TEST_F(SACNNetwork, SourcesAreAddressAndPriorityAndOnlyTheirUniverseCounts)
{
    send(0, 5, DataPacket(5, 100, 1, Levels(16)));
    settle();
    ASSERT_EQ(universes(), QStringList({ "5+" }));
    select(5);
    EXPECT_EQ(window->sourceLabel()->text(), "sACN Universe 5:");
    const QByteArray otherCID = QByteArray::fromHex("ffeeddccbbaa99887766554433221100");
    send(0, 5, DataPacket(5, 100, 10, Levels(512), "Desk A"));
    send(0, 5, DataPacket(5, 100, 11, Levels(24, char(0x40)), "Desk B", otherCID));
    send(0, 5, DataPacket(5, 120, 12, Levels(512), "Desk A"));
    send(1, 5, DataPacket(5, 100, 13, Levels(512), "Backup"));
    // Another universe's packet on this group, and another group the host has joined.
    send(1, 5, DataPacket(6, 100, 14, Levels(512), "Stray"));
    send(1, 6, DataPacket(6, 100, 15, Levels(512), "Stray"));
    send(1, 5, WithStartCode(DataPacket(5, 100, 16, Levels(8, char(0x10)), "Backup"), char(0xDD)));
    send(1, 5, DataPacket(5, 100, 17, Levels(8)).left(125));
    send(1, 5, SyncPacket(5));
    settle();
    SuperListBox *list = window->sourceList();
    ASSERT_EQ(list->RowCount(), 3);
    // Rows show their latest packets at a frame rate, not at each packet.
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->CellText(2, 2) == "16" && list->CellText(0, 2) == "11"; }));
    EXPECT_EQ(list->CellText(0, 0), "10.1.2.30 (Rack FOH)");
    EXPECT_EQ(list->CellText(0, 1), "100");
    EXPECT_EQ(list->CellText(0, 2), "11");
    EXPECT_EQ(list->CellText(0, 3), "Desk B");
    EXPECT_EQ(list->CellText(1, 1), "120");
    EXPECT_EQ(list->CellText(2, 0), "10.1.2.31");
    EXPECT_EQ(list->CellText(2, 2), "16");
    // The first source shows at once: 24 channels of the second CID's packet.
    EXPECT_EQ(window->receiver()->displayedSource(), 0);
    EXPECT_TRUE(list->RowSelected(0));
    EXPECT_EQ(window->channelsField()->text(), "24");
    EXPECT_EQ(window->visualizer()->data(), Levels(24, char(0x40)));

    // The backup's start codes: 0, then 221, whose levels are not drawn.
    list->setSelectedRow(2);
    QApplication::processEvents();
    send(1, 5, DataPacket(5, 100, 18, Levels(8, char(0x22))));
    send(1, 5, WithStartCode(DataPacket(5, 100, 19, Levels(8, char(0x33))), char(0xDD)));
    settle();
    EXPECT_EQ(window->startCodesField()->text(), "0, 221");
    EXPECT_EQ(window->visualizer()->data(), Levels(8, char(0x22)));
    EXPECT_EQ(window->channelsField()->text(), "8");

    // Another universe: the sources go, the heading follows.
    send(0, 7, DataPacket(7, 100, 1, Levels(16)));
    settle();
    select(7);
    EXPECT_EQ(window->sourceLabel()->text(), "sACN Universe 7:");
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_TRUE(window->channelsField()->text().isEmpty());
    window->universeList()->setSelectedRow(-1);
    QApplication::processEvents();
    EXPECT_EQ(window->sourceLabel()->text(), "No sACN Universe Selected");
}

TEST_F(SACNNetwork, LooksNamesAndViewModes)
{
    send(0, 3, DataPacket(3, 100, 1, Levels(16)));
    send(0, 11, DataPacket(11, 100, 1, Levels(16)));
    settle();
    for (int tick = 0; tick < 3; ++tick)
        window->receiver()->Tick();
    send(0, 11, DataPacket(11, 100, 1, Levels(16)));
    settle();
    select(11);
    QByteArray ramp;
    for (int i = 0; i < 512; ++i)
        ramp += char(i % 256);
    send(0, 11, DataPacket(11, 100, 2, ramp, "Console"));
    settle();
    const struct
    {
        int row;
        qint64 mode;
    } modes[] = { { 3, 2 }, { 1, 2 }, { 0, 0 }, { 5, 4 }, { 2, 1 } };
    for (const auto &row : modes) {
        window->viewPopupMenu()->setCurrentIndex(row.row);
        emit window->viewPopupMenu()->activated(row.row);
        EXPECT_EQ(window->visualizer()->mode(), row.mode) << row.row;
    }
    window->viewPopupMenu()->setCurrentIndex(0);
    emit window->viewPopupMenu()->activated(0);
    for (QWidget *named : { static_cast<QWidget *>(window->universeList()), static_cast<QWidget *>(window->sourceList()),
                            static_cast<QWidget *>(window->visualizer()) })
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name).isEmpty());
    // The values read as shown, their captions as descriptions.
    const struct
    {
        QLabel *value;
        const char *caption;
    } values[] = { { window->channelsField(), "Channels" },
                   { window->startCodesField(), "Start Codes" },
                   { window->updateRateField(), "Update Rate" } };
    for (const auto &v : values) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(v.value);
        if (!v.value->text().isEmpty()) { // an empty one reads its caption
            EXPECT_EQ(face->text(QAccessible::Name), v.value->text()) << v.caption;
        }
        EXPECT_EQ(face->text(QAccessible::Description), v.caption);
    }
    EXPECT_EQ(window->channelsField()->text(), "512");
    TestSupport::saveScreenshot(*window, TestSupport::screenshotFolder() + "/sacn-light.png");
    const QPalette light = QApplication::palette();
    QApplication::setPalette(Appearance::DarkPalette());
    {
        SACNReceiver::Settings settings;
        settings.runTimer = false;
        SACNMonitorWindow dark(settings, {});
        dark.setAttribute(Qt::WA_DeleteOnClose, false);
        dark.show();
        TestSupport::saveScreenshot(dark, TestSupport::screenshotFolder() + "/sacn-dark.png");
    }
    QApplication::setPalette(light);
    EXPECT_TRUE(window->RunCommand("FileClose", -1));
    EXPECT_TRUE(TestSupport::waitFor([&] { return window.isNull(); }));
}

TEST(SACNStatistics, TheRateCountsSequenceStepsAndSettlesItsWindow)
{
    SACNSource source;
    SACNReceiver::ResetStatistics(source);
    double now = 0;
    auto packet = [&](int sequence, double afterMicros) {
        source.packet.SetStringValue(false, DataPacket(1, 100, quint8(sequence), Levels(4)).leftJustified(638, '\0'));
        now += afterMicros;
        return SACNReceiver::UpdateRate(source, now);
    };
    EXPECT_FALSE(packet(250, 0)); // the first after a reset takes no sample
    EXPECT_FALSE(packet(5, 1000000)); // 11 steps in a second: window 8
    EXPECT_EQ(source.sampleWindow, 8);
    EXPECT_DOUBLE_EQ(source.samples[0], 11.0);
    SACNReceiver::ResetStatistics(source);
    source.sampleIndex = 0;
    packet(255, 0);
    // 44 packets a second: the window settles at 16, an average every 16th packet.
    int shown = 0;
    std::optional<double> last;
    for (int i = 1; i <= 32; ++i) {
        if (std::optional<double> average = packet((255 + i) % 256, 1000000.0 / 44)) {
            ++shown;
            last = average;
        }
    }
    EXPECT_EQ(source.sampleWindow, 16);
    EXPECT_EQ(shown, 2);
    ASSERT_TRUE(last);
    EXPECT_NEAR(*last, 44.0, 0.01);
    // Two packets on one clock reading give no sample (no division by zero).
    const auto before = source.samples;
    EXPECT_FALSE(packet(40, 0));
    EXPECT_EQ(source.samples, before);
    EXPECT_EQ(SACNReceiver::RateText(44.0), "44.0 Hz");
    EXPECT_EQ(SACNReceiver::RateText(0.5), ".5 Hz");
    std::array<bool, 256> flags {};
    EXPECT_EQ(SACNReceiver::StartCodesString(flags), "");
    flags[221] = flags[0] = true;
    EXPECT_EQ(SACNReceiver::StartCodesString(flags), "0, 221");
    EXPECT_EQ(SACNReceiver::GroupOf(300), "239.255.1.44");
}

TEST(SACNPackets, OnlyValidDataPacketsAreRead)
{
    const QByteArray good = DataPacket(5, 100, 1, Levels(24));
    QByteArray longRoot = good;
    longRoot.replace(16, 2, E131Packets::BigEndian16(quint16(0x7000 | (good.size() - 16 + 4))));
    QByteArray manySlots = good;
    manySlots.replace(123, 2, E131Packets::BigEndian16(26));
    QByteArray badDMP = good;
    badDMP[117] = 3;
    const struct
    {
        const char *name;
        QByteArray datagram;
        bool read;
    } rows[] = {
        { "full", DataPacket(5, 100, 1, Levels(512)), true }, { "24 slots", good, true },
        { "no slots", DataPacket(5, 100, 1, {}), true },     { "header only", good.left(125), false },
        { "sync", SyncPacket(5), false },                   { "root length past the end", longRoot, false },
        { "count past the end", manySlots, false },         { "DMP vector", badDMP, false },
        { "empty", {}, false },
    };
    for (const auto &row : rows)
        EXPECT_EQ(SACNReceiver::ReadPacket(row.datagram).has_value(), row.read) << row.name;
    const auto packet = SACNReceiver::ReadPacket(good);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->data(), Levels(24) + QByteArray(512 - 24, '\0'));
}

namespace {

// OLA's olad as the source: universes 1 and 3 sent from 10.77.0.1 over a veth
// pair; the monitor joins its groups on the other end.
class SACNFromOlad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << qPrintable(mNetwork.error());
        ASSERT_TRUE(mNetwork.addVethPair("ovA", "10.77.0.1/24", "ovB", "10.77.0.2/24")) << qPrintable(mNetwork.error());
        ASSERT_TRUE(mNetwork.ip({ "route", "add", "239.0.0.0/8", "dev", "ovA" })) << qPrintable(mNetwork.error());
        OlaOptions options;
        options.ip = QStringLiteral("10.77.0.1");
        options.outputPorts = 2;
        ASSERT_TRUE(mOla.start(options));
        ASSERT_TRUE(mOla.patch(0, 1));
        ASSERT_TRUE(mOla.patch(1, 3));
    }

    PrivateNetwork mNetwork;
    OlaPeer mOla;
};

} // namespace

TEST_F(SACNFromOlad, FindsOlasUniversesAndShowsItsLevels)
{
    SACNReceiver::Settings settings;
    settings.firstUniverse = 1;
    settings.lastUniverse = 4;
    settings.runTimer = false;
    settings.interface = QNetworkInterface::interfaceFromName("ovB");
    SACNMonitorWindow window(settings, {});
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    SACNReceiver *receiver = window.receiver();
    QByteArray levels;
    for (int i = 0; i < 48; ++i)
        levels += char(i * 5);
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            mOla.setDmx(1, levels);
            mOla.setDmx(3, levels.left(12));
            return receiver->universes().size() == 2;
        }));
    EXPECT_EQ(receiver->universes()[0].number, 1);
    EXPECT_EQ(receiver->universes()[1].number, 3);
    receiver->DisplayUniverse(1);
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            mOla.setDmx(1, levels);
            return window.visualizer()->data() == levels;
        }));
    ASSERT_EQ(window.sourceList()->RowCount(), 1);
    EXPECT_EQ(window.sourceList()->CellText(0, 0), "10.77.0.1");
    EXPECT_EQ(window.sourceList()->CellText(0, 3), "OLA Server");
    EXPECT_EQ(window.channelsField()->text(), "48");
    EXPECT_EQ(window.startCodesField()->text(), "0");
}
