#include "PinnedTZ.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/registry/DeviceListStore.h"
#include "device/values/ValueController.h"
#include "navigator/DeviceFilter.h"

#include <gtest/gtest.h>

using namespace DeviceFilter;

namespace {

const QDateTime kNow(QDate(2026, 3, 31), QTime(12, 0));

Facts Make(Kind kind, QString name, QString ip, QString serial, QString mac, qint64 tag, bool connected,
           QDateTime lastSeen = kNow)
{
    return {kind, std::move(name), std::move(ip), std::move(serial), std::move(mac), tag, connected, lastSeen};
}

const Facts kController = Make(Kind::Morvantis, "Stage Left", "10.0.1.5", "1001", "00:AA:00:00:00:01", 0, true);
const Facts kNode = Make(Kind::Node, "lobby node", "10.0.2.7", "2002", "00:AA:00:00:00:02", 4, false);
const Facts kScreen = Make(Kind::Touchscreen, "Panel", "192.168.0.9", "3003", "00:aa:00:00:00:03", 7, true);
const Facts kUnknown = Make(Kind::Unknown, "", "10.0.3.1", "", "", 0, false, QDateTime());

const QStringList kGroups = {"Booth,00:AA:00:00:00:01,00:aa:00:00:00:03", "Stage,00:AA:00:00:00:01"};

struct PredicateCase
{
    const char *what;
    State state;
    Facts device;
    bool hidden;
};

State Search(const char *text)
{
    State s;
    s.search = QString::fromUtf8(text);
    return s;
}
State Type(qint64 mask)
{
    State s;
    s.type = mask;
    return s;
}
State Tag(qint64 mask)
{
    State s;
    s.tag = mask;
    return s;
}
State Connected(qint64 mask)
{
    State s;
    s.connected = mask;
    return s;
}
State Groups(QStringList names)
{
    State s;
    s.checkedGroups = names;
    s.group = names.join(QLatin1Char(','));
    return s;
}
State LastSeen(qint64 id)
{
    State s;
    s.lastSeen = id;
    return s;
}

} // namespace

TEST(DeviceFilterPredicate, Cases)
{
    const Facts seen59 = Make(Kind::Node, "n", "", "", "", 0, true, kNow.addSecs(-59 * 60));
    const Facts seen61 = Make(Kind::Node, "n", "", "", "", 0, true, kNow.addSecs(-61 * 60));
    const Facts seenHourAgo = Make(Kind::Node, "n", "", "", "", 0, true, kNow.addSecs(-3600));
    // A calendar month is neither 30 nor 31 fixed days.
    const Facts seenMarch1 = Make(Kind::Node, "n", "", "", "", 0, true, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    const Facts seenFeb28 = Make(Kind::Node, "n", "", "", "", 0, true, QDateTime(QDate(2026, 2, 28), QTime(12, 0)));
    const std::vector<PredicateCase> cases = {
        {"no filter shows all", State(), kUnknown, false},
        {"address prefix", Search("10.0"), kNode, false},
        {"address prefix elsewhere", Search("10.0"), kScreen, true},
        {"capitals find small letters", Search("LOBBY"), kNode, false},
        {"serial is searched", Search("3003"), kScreen, false},
        {"MAC is not searched", Search("00:AA"), kController, true},
        {"search is not trimmed", Search(" Panel"), kScreen, true},
        {"type filter hides others", Type(kTypeMorvantis), kNode, true},
        {"type filter shows its kind", Type(kTypeNode | kTypeTouchscreen), kScreen, false},
        {"all four types like none", Type(27), kUnknown, false},
        {"tag filter hides untagged", Tag(0x7f), kController, true},
        {"tag 7 needs the seventh button", Tag(0x3f), kScreen, true},
        {"tag 7 with the seventh button", Tag(0x40), kScreen, false},
        {"tag 4 is bit 8", Tag(8), kNode, false},
        {"connected only", Connected(kConnected), kNode, true},
        {"not connected only", Connected(kNotConnected), kNode, false},
        {"both connection boxes", Connected(3), kNode, false},
        {"member of both groups", Groups({"booth", "STAGE"}), kController, false},
        {"member of one of two", Groups({"Booth", "Stage"}), kScreen, true},
        {"unknown group name sets nothing", Groups({"Nowhere"}), kNode, false},
        // The old rule adopted a device with no MAC into every group.
        {"empty MAC is in no group", Groups({"Booth"}), kUnknown, true},
        {"1 hour, 59 minutes ago", LastSeen(1), seen59, false},
        {"1 hour, 61 minutes ago", LastSeen(1), seen61, true},
        {"1 hour, exactly", LastSeen(1), seenHourAgo, false},
        {"never seen with a choice", LastSeen(1), kUnknown, true},
        {"never seen with Any", LastSeen(0), kUnknown, false},
        {"1 month is a calendar month", LastSeen(6), seenMarch1, false},
        {"1 month from February is 28 days", LastSeen(6), seenFeb28, true},
        {"identifier above 7 adds nothing", LastSeen(9), seen59, true},
    };
    for (const PredicateCase &c : cases)
        EXPECT_EQ(IsHidden(c.device, c.state, kGroups, kNow), c.hidden) << c.what;
}

// A group whose name looks like a MAC does not take in that device.
TEST(DeviceFilterPredicate, GroupNamedLikeAMacAdoptsNoDevice)
{
    const QStringList groups = {"00:AA:00:00:00:02,00:AA:00:00:00:01"};
    EXPECT_TRUE(IsHidden(kNode, Groups({"00:AA:00:00:00:02"}), groups, kNow));
    EXPECT_FALSE(IsHidden(kController, Groups({"00:AA:00:00:00:02"}), groups, kNow));
    EXPECT_EQ(Count({kNode, kController}, groups).groups, QList<qint64>({1}));
}

TEST(DeviceFilterOptions, ClearButtonAndOptionCounts)
{
    EXPECT_FALSE(ClearEnabled(State()));
    EXPECT_FALSE(ClearEnabled(Search("x")));
    EXPECT_TRUE(ClearEnabled(Connected(3)));
    EXPECT_TRUE(ClearEnabled(LastSeen(2)));
    State remote;
    remote.remote = kRemote;
    EXPECT_TRUE(ClearEnabled(remote));
    EXPECT_TRUE(ClearEnabled(Groups({"a"})));

    EXPECT_EQ(CountOptions(27), 4);
    EXPECT_EQ(CountNames(""), 0);
    EXPECT_EQ(CountNames("a"), 1);
    EXPECT_EQ(CountNames("a,b"), 2);
    EXPECT_EQ(TagBit(0), 0);
    EXPECT_EQ(TagBit(8), 0);
    EXPECT_EQ(TagBit(-1), 0);
    EXPECT_EQ(TagBit(7), 64);
}

TEST(DeviceFilterCounts, KindsTagsConnectionAndGroups)
{
    const Facts tagged = Make(Kind::Morvantis, "x", "", "", "00:AA:00:00:00:03", 7, false);
    const Counts counts = Count({kController, kNode, kScreen, kUnknown, tagged}, kGroups);
    EXPECT_EQ(counts.morvantis, 2);
    EXPECT_EQ(counts.node, 1);
    EXPECT_EQ(counts.touchscreen, 1);
    EXPECT_EQ(counts.unknown, 1);
    EXPECT_EQ(counts.connected, 2);
    EXPECT_EQ(counts.notConnected, 3);
    EXPECT_EQ(counts.tags, (std::array<qint64, 7> {0, 0, 0, 1, 0, 0, 2}));
    // One device in two groups counts for each; the empty MAC counts for none.
    EXPECT_EQ(counts.groups, QList<qint64>({3, 1}));
    EXPECT_EQ(CountText(0), "(0)");

    State state = Search("Stage");
    EXPECT_TRUE(CountsConnectionOverAll(state));
    state.remote = kLocal;
    EXPECT_FALSE(CountsConnectionOverAll(state));
    EXPECT_FALSE(CountsConnectionOverAll(Groups({"Booth"})));

    Counts all = counts;
    CountConnectionOverAll(all, {kController, kNode, kScreen, kUnknown}, 1, kNow);
    EXPECT_EQ(all.connected, 2);
    EXPECT_EQ(all.notConnected, 1); // the never-seen device falls out
}

TEST(DeviceFilterLastSeen, MenuLinesIntervalsAndTimer)
{
    EXPECT_EQ(LastSeenMenuLines().size(), 9);
    EXPECT_EQ(LastSeenMenuLines().at(1), "-");
    EXPECT_EQ(LastSeenMenuLines().last(), "7|6 Months");
    const QDateTime end(QDate(2026, 8, 31), QTime(9, 0));
    EXPECT_EQ(AddCalendarInterval(end, LastSeenInterval(7)), QDateTime(QDate(2027, 2, 28), QTime(9, 0)));
    EXPECT_EQ(AddCalendarInterval(end, LastSeenInterval(4)), end.addDays(7));
    const std::vector<std::pair<qint64, int>> periods = {{-1, 0}, {0, 0}, {1, 1000}, {2, 60000}, {3, 3600000}, {7, 3600000}};
    for (const auto &[id, period] : periods)
        EXPECT_EQ(LastSeenTimerPeriod(id), period) << id;
}

// A last-seen time read from the device list and stepped by a Last Seen
// choice lands where the list's times landed when they were read on the
// local clock: also where the step ends in an hour a change to summer time
// skips (coming from winter and from summer), where it ends in the hour
// shown twice, and on a change day of a year the zone file has no row for. The device is shown until that moment and hidden after it.
TEST(DeviceFilterLastSeen, AReadTimeStepsAsOnTheLocalClock)
{
    const struct
    {
        const char *zone;
        const char *stored; // as the list keeps it, on the local clock
        qint64 choice;
        const char *landsAt; // in UTC
    } cases[] = {
        { "Europe/Berlin", "2022-03-24 02:58:12", 3, "2022-03-27T01:58:12Z" },
        { "Europe/Berlin", "2022-03-26 02:59:59", 2, "2022-03-27T01:59:59Z" },
        { "Europe/Berlin", "2022-03-13 02:10:00", 5, "2022-03-27T01:10:00Z" },
        { "Europe/Berlin", "2022-02-27 02:30:00", 6, "2022-03-27T01:30:00Z" },
        { "Europe/Berlin", "2021-09-27 02:30:00", 7, "2022-03-27T01:30:00Z" },
        { "Europe/Berlin", "2022-10-29 02:30:00", 2, "2022-10-30T00:30:00Z" },
        { "Europe/Berlin", "2022-06-01 12:00:00", 4, "2022-06-08T10:00:00Z" },
        { "America/New_York", "2022-03-06 02:15:00", 4, "2022-03-13T07:15:00Z" },
        // Change days past the zone file's rows, where the zone gives the
        // winter offset after the spring change and the local clock does not.
        { "Europe/Berlin", "2038-03-25 16:57:14", 3, "2038-03-28T14:57:14Z" },
        { "America/New_York", "2037-09-14 16:06:22", 7, "2038-03-14T20:06:22Z" },
    };
    const QByteArray row = "00:50:C2:00:00:01,2301,2A1,Rack,10.0.0.5,255.0.0.0,1,10.0.0.1,,0,1,14004C01,"
                           "2,2,A,B,10.0.0.5,,255.0.0.0,,1,0,";
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.stored + " choice " + std::to_string(c.choice));
        const PinnedTZ zone(c.zone);
        const DeviceListStore::ReadResult read
            = DeviceListStore::ReadText(DeviceListStore::Header().toUtf8() + "\r\n" + row + c.stored);
        ASSERT_EQ(read.records.size(), 1);
        const QDateTime seen = read.records[0].lastSeen;
        ASSERT_TRUE(seen.isValid());
        const auto landing = [&](const QDateTime &from) {
            return AddCalendarInterval(from, LastSeenInterval(c.choice)).toUTC().toString(Qt::ISODate).toStdString();
        };
        EXPECT_EQ(landing(seen), c.landsAt);
        // The same from a date on the local clock, as a device heard from has it.
        EXPECT_EQ(landing(seen.toLocalTime()), c.landsAt);
        const QDateTime landsAt = QDateTime::fromString(QString::fromLatin1(c.landsAt), Qt::ISODate);
        EXPECT_TRUE(PassesLastSeen(seen, c.choice, landsAt));
        EXPECT_FALSE(PassesLastSeen(seen, c.choice, landsAt.addSecs(1)));
    }
}

TEST(DeviceFilterFacts, ReadsTheDevice)
{
    Touchscreen screen;
    screen.deviceName->setValue(QStringLiteral("Lobby"));
    screen.ipAddress->setValue(QStringLiteral("10.1.1.1"));
    screen.serial = QStringLiteral("77");
    screen.macAddress = QStringLiteral("00:11:22:33:44:55");
    screen.tag = 3;
    const Facts facts = FactsOf(screen);
    EXPECT_EQ(facts.kind, Kind::Touchscreen);
    EXPECT_EQ(facts.name, "Lobby");
    EXPECT_EQ(facts.ip, "10.1.1.1");
    EXPECT_EQ(facts.serial, "77");
    EXPECT_EQ(facts.mac, "00:11:22:33:44:55");
    EXPECT_EQ(facts.tag, 3);
    EXPECT_FALSE(facts.connected);
    EXPECT_FALSE(facts.lastSeen.isValid());

    UnknownDevice unknown;
    EXPECT_EQ(FactsOf(unknown).kind, Kind::Unknown);
}

// A ping refused after a reading leaves the requests without the name, not
// the filter: the device stays found by the name last read.
TEST(DeviceFilterFacts, APingRefusedAfterAReadingKeepsWhatWasLastRead)
{
    Touchscreen screen;
    screen.deviceName->setValue(QStringLiteral("Lobby"));
    screen.ForgetPingReading();
    ASSERT_FALSE(screen.deviceName->valueKnown());
    EXPECT_EQ(FactsOf(screen).name, "Lobby");
}
