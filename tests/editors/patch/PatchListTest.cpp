// The patch list without widgets: universe layout, fitting, proposals, the three
// views with their special rows, and the outdated check of a profile.
#include "editors/patch/PatchList.h"

#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace PatchList;

namespace {

// The uuid is the key into the ProfileTable of a test, so a fixture with a uuid that was never
// inserted there has no profile. The index is what Lines prints after "#", which lets an expected
// list name a fixture whatever its number or channel.
PatchedFixture Fixture(qint64 index, qint64 number, qint64 channel, quint32 uuid, const QString &name = {})
{
    PatchedFixture fixture;
    fixture.index = index;
    fixture.fixtureNumber = number;
    fixture.startChannel = channel;
    fixture.uuid = uuid;
    fixture.name = name;
    return fixture;
}

// Marks the profile as loaded. The unread case needs a default ProfileFacts instead, as in
// NextNumberAndChannel.
ProfileFacts Facts(const QString &name, qint64 channels)
{
    ProfileFacts facts;
    facts.name = name;
    facts.mode = QStringLiteral("Std");
    facts.channelCount = channels;
    facts.loaded = true;
    return facts;
}

// One line per row: "U1" universe header line, "S33+480" empty slot, "F3"
// fixture header, "E3+2" empty fixture, "T7" type header, "Y7" empty type,
// "#5" the fixture with patch index 5. Headers give one line for both rows.
QStringList Lines(const Rows &rows)
{
    QStringList lines;
    for (const Row &row : rows.rows) {
        if (!row.special) {
            lines << QStringLiteral("#%1").arg(row.patchIndex);
            continue;
        }
        const SpecialRow &s = *row.special;
        if (s.line == 1) {
            EXPECT_EQ(s.lineCount, 2);
            continue;
        }
        switch (s.kind) {
        case kUniverseHeader: lines << QStringLiteral("U%1").arg(s.value); break;
        // The start comes from the cell and the length from the value. In the channel view cell 1
        // holds the channel, while the empty fixture row below takes its number from cell 0.
        case kEmptySlot: lines << QStringLiteral("S%1+%2").arg(row.cells[1]).arg(s.value); break;
        case kFixtureHeader: lines << QStringLiteral("F%1").arg(s.value); break;
        case kEmptyFixture: lines << QStringLiteral("E%1+%2").arg(row.cells[0]).arg(s.value); break;
        case kTypeHeader: lines << QStringLiteral("T%1").arg(s.value); break;
        case kEmptyType: lines << QStringLiteral("Y%1").arg(s.value); break;
        // An unknown kind gives a text that no expected list holds, so the comparison fails
        // instead of losing the row.
        default: lines << QStringLiteral("?"); break;
        }
    }
    return lines;
}

TEST(PatchList, AProfileCountsItsChannelCountOrOneWithoutIt)
{
    // A missing count and one of the wrong JSON type both fall back to 1, and the string "12" is
    // not converted. A stated 0 is a number and stays 0.
    const struct
    {
        const char *name;
        QJsonObject json;
        qint64 channels;
    } cases[] = {
        { "eight", { { "channelCount", 8 } }, 8 },
        { "none said", { { "name", "Par" } }, 1 },
        { "zero as its data says", { { "channelCount", 0 } }, 0 },
        { "not a number", { { "channelCount", "12" } }, 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProfileChannelCount(c.json), c.channels) << c.name;
}

} // namespace

TEST(PatchUniverseLayout, RangesIndexesAndFitting)
{
    // Channels are numbered through all universes: 1 to 512 for the first, then 513 to 612 for the
    // one with 100 channels, which becomes universe 2.
    const UniverseLayout two({ 512, 0, 100 });
    EXPECT_EQ(two.count(), 2) << "a universe without channels takes no part";
    struct Range
    {
        qint64 u, first, last;
    };
    // Universe numbers start at 1. Anything below gives 0 and 0, anything above the last gives the
    // first channel after all universes, here 512 + 100 + 1 = 613, with -1 as an open end.
    for (const Range &r : { Range { -1, 0, 0 }, Range { 0, 0, 0 }, Range { 1, 1, 512 }, Range { 2, 513, 612 },
                            Range { 3, 613, -1 }, Range { 9, 613, -1 } }) {
        // No expected range holds -7, so an output that was left unwritten shows up.
        qint64 first = -7, last = -7;
        two.GetUniverseChannels(r.u, first, last);
        EXPECT_EQ(first, r.first) << r.u;
        EXPECT_EQ(last, r.last) << r.u;
    }
    qint64 first = -7, last = -7;
    UniverseLayout().GetUniverseChannels(1, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, -1);

    struct Index
    {
        qint64 channel, index;
    };
    // The index counts from 0, unlike the universe number above. Channels below 1 fall into index
    // 0, and those past 612 give 2, which equals count() and is no valid universe.
    for (const Index &i : { Index { -3, 0 }, Index { 0, 0 }, Index { 1, 0 }, Index { 512, 0 }, Index { 513, 1 },
                            Index { 612, 1 }, Index { 613, 2 }, Index { 100000, 2 } })
        EXPECT_EQ(two.GetUniverseIndex(i.channel), i.index) << i.channel;
    EXPECT_EQ(UniverseLayout().GetUniverseIndex(50), 0);

    struct Fit
    {
        qint64 channel, count;
        bool fits;
        qint64 fitted;
    };
    // A block that crosses the end of its universe moves to the start of the next one: 505 + 12
    // channels would end at 516, so it goes to 513. The new place is not checked again, as 513
    // channels from 1 also land on 513, where only 100 are left. Channels outside all universes
    // never fit and stay where they are.
    for (const Fit &f : { Fit { 1, 512, true, 1 }, Fit { 1, 513, false, 513 }, Fit { 505, 12, false, 513 },
                          Fit { 513, 100, true, 513 }, Fit { 601, 200, false, 613 }, Fit { 613, 1, false, 613 },
                          Fit { 0, 1, false, 0 }, Fit { -4, 2, false, -4 } }) {
        EXPECT_EQ(two.DoChannelsFitInUniverse(f.channel, f.count), f.fits) << f.channel << "+" << f.count;
        qint64 channel = f.channel;
        two.MakeChannelFitInUniverse(channel, f.count);
        EXPECT_EQ(channel, f.fitted) << f.channel << "+" << f.count;
    }
}

TEST(PatchProposals, NextNumberAndChannel)
{
    ProfileTable profiles;
    profiles.insert(16, Facts("Spot", 16));
    profiles.insert(8, Facts("Wash", 8));
    ProfileFacts unread;
    profiles.insert(99, unread);
    EXPECT_EQ(NextFixtureNumber({}), 1);
    EXPECT_EQ(NextChannel({}, profiles), 1);
    const std::vector<PatchedFixture> patch { Fixture(0, 12, 1, 16), Fixture(1, 7, 100, 8) };
    // The result is 7 + 1 from the last entry, not 12 + 1 from the highest number.
    EXPECT_EQ(NextFixtureNumber(patch), 8) << "the last entry by position";
    // The fixture at 100 takes 8 channels, 100 to 107, so 108 is the next one.
    EXPECT_EQ(NextChannel(patch, profiles), 108);
    // Uuid 5 is not in the table, so the fixture at 500 is passed over and the other gives 1 + 16
    // = 17.
    EXPECT_EQ(NextChannel({ Fixture(0, 1, 1, 16), Fixture(1, 2, 500, 5) }, profiles), 17)
        << "a fixture without a listed profile does not count";
    EXPECT_EQ(NextChannel({ Fixture(0, 1, 300, 99) }, profiles), 301) << "an unread profile counts one channel";
}

TEST(PatchProposals, PlacingFixturesByStep)
{
    const auto channels = [](const std::vector<Placement> &placements) {
        QList<qint64> starts;
        for (const Placement &p : placements)
            starts << p.startChannel;
        return starts;
    };
    const UniverseLayout two({ 512, 512 });
    // The arguments are first number, first channel, how many, the step between starts, the
    // channels of one fixture and the layout. The 42nd starts at 1 + 41 * 12 = 493 and ends at
    // 504. The next start, 505, moves to 513, and later steps count on from there.
    const std::vector<Placement> tight = Place(1, 1, 45, 12, 12, two);
    ASSERT_EQ(tight.size(), 45u);
    EXPECT_EQ(tight[41], (Placement { 42, 493 }));
    EXPECT_EQ(tight[42], (Placement { 43, 513 })) << "the 43rd would end at 516";
    EXPECT_EQ(tight[43].startChannel, 525);
    EXPECT_EQ(tight[44], (Placement { 45, 537 }));
    EXPECT_EQ(channels(Place(1, 1, 3, 16, 12, two)), QList<qint64>({ 1, 17, 33 })) << "skipping 4";
    EXPECT_EQ(channels(Place(1, 9, 3, 0, 12, two)), QList<qint64>({ 9, 9, 9 })) << "advancing 0";
    // 505 + 12 channels would end at 516, yet the first start is taken as given. Only the starts
    // derived from it are fitted.
    EXPECT_EQ(channels(Place(1, 505, 2, 12, 12, two)), QList<qint64>({ 505, 517 }))
        << "the first keeps its channel";
    // 401 stays although it runs past 512. The next start, 601, would end at 800 while universe 2
    // ends at 612, so it moves to 613. Beyond the last universe there is nothing left to fit into,
    // and 813 is just 613 + 200.
    EXPECT_EQ(channels(Place(1, 401, 3, 200, 200, UniverseLayout({ 512, 100 }))), QList<qint64>({ 401, 613, 813 }));
    EXPECT_TRUE(Place(1, 1, 0, 12, 12, two).empty());
    EXPECT_TRUE(Place(1, 1, -2, 12, 12, two).empty());
}

TEST(PatchViews, TheRowsOfEachView)
{
    // P (16 channels) named "Spot", Q (8 channels) named "Beam", sorting first.
    ProfileTable profiles;
    // The T and Y lines print these uuids in decimal: 0xA is 10 and 0xB is 11.
    profiles.insert(0xA, Facts("Spot", 16));
    profiles.insert(0xB, Facts("beam", 8));
    // Position, number and channel give different orders here, so a view that kept the patch order
    // would fail.
    const std::vector<PatchedFixture> three { Fixture(0, 5, 600, 0xB), Fixture(1, 1, 1, 0xA), Fixture(2, 2, 17, 0xA) };
    const UniverseLayout two({ 512, 512 });
    struct Case
    {
        const char *what;
        std::vector<PatchedFixture> patch;
        UniverseLayout layout;
        View view;
        QStringList lines;
    };
    // In the first case the fixtures fill 1 to 16 and 17 to 32, leaving 33 to 512, which is 480
    // channels. In universe 2 the fixture at 600 takes 8 channels, so 87 are free before it and
    // 417 from 608 to 1024. The fixture view shows missing numbers the same way, 3 and 4 as
    // "E3+2", and ends with a row of length 0 for the number after the last.
    const Case table[] = {
        { "channel", three, two, View::Channel,
          { "U1", "#1", "#2", "S33+480", "U2", "S513+87", "#0", "S608+417" } },
        { "fixture", three, two, View::Fixture, { "F3", "#1", "#2", "E3+2", "#0", "E6+0" } },
        { "type", three, two, View::Type, { "T11", "#0", "Y11", "T10", "#1", "#2", "Y10" } },
        { "empty channel", {}, two, View::Channel, { "U1", "S1+512", "U2", "S513+512" } },
        { "empty fixture", {}, two, View::Fixture, { "F0", "E1+0" } },
        { "empty type", {}, two, View::Type, { "F0", "Y0" } },
        { "no universes", three, UniverseLayout(), View::Channel, { "U1", "#1", "#2", "#0" } },
        { "no universes, no fixture", {}, UniverseLayout(), View::Channel, {} },
        { "beyond the last universe",
          { Fixture(0, 1, 1, 0xA), Fixture(1, 2, 2000, 0xA), Fixture(2, 3, 3000, 0xA) },
          UniverseLayout({ 512 }), View::Channel, { "U1", "#0", "S17+496", "U2", "#1", "#2" } },
        { "running past its universe", { Fixture(0, 1, 510, 0xA) }, two, View::Channel,
          { "U1", "S1+509", "#0", "U2", "S513+512" } },
        { "overlapping and touching", { Fixture(0, 1, 1, 0xA), Fixture(1, 2, 10, 0xB), Fixture(2, 3, 18, 0xB) },
          UniverseLayout({ 512 }), View::Channel, { "U1", "#0", "#1", "#2", "S26+487" } },
        { "at or below channel 0", { Fixture(0, 1, 5, 0xB), Fixture(1, 2, -3, 0xB) }, UniverseLayout({ 512 }),
          View::Channel, { "U1", "#1", "#0", "S13+500" } },
        { "duplicate numbers", { Fixture(0, 4, 1, 0xA), Fixture(1, 4, 20, 0xA) }, two, View::Fixture,
          { "F2", "E1+3", "#0", "#1", "E5+0" } },
        { "one name, two profiles",
          { Fixture(0, 3, 1, 0xC), Fixture(1, 2, 1, 0xD), Fixture(2, 1, 1, 0xC) }, two, View::Type,
          { "T12", "#2", "Y12", "T13", "#1", "Y13", "T12", "#0", "Y12" } },
        { "a missing profile sorts as an empty name", { Fixture(0, 1, 1, 0xA), Fixture(1, 2, 1, 0xE) }, two,
          View::Type, { "T14", "#1", "Y14", "T10", "#0", "Y10" } },
    };
    // These two names differ only in case and sort as equal, so their fixtures come out by number.
    // A header starts wherever the uuid changes, which is why T12 appears twice. Uuid 0xE is left
    // out on purpose of the table for the missing profile case.
    profiles.insert(0xC, Facts("Twin", 4));
    profiles.insert(0xD, Facts("TWIN", 4));
    // Fixtures past the last universe share one extra header and get no empty slots. One that runs
    // over the end of its universe, 510 to 525, does not shorten the free slot of the next, which
    // still starts at 513.
    for (const Case &c : table)
        EXPECT_EQ(Lines(Build(c.view, c.patch, profiles, c.layout)), c.lines) << c.what;
}

TEST(PatchViews, CellsTagsAndTheRememberedFixture)
{
    ProfileTable profiles;
    profiles.insert(7, Facts("Spot", 16));
    // The last argument is the fixture number to look for, and foundRow is its position among all
    // rows. Two header rows, the fixture at 1 and the slot at 17 come first, so number 9 is in row
    // 4. The slot after it makes six rows.
    const Rows rows = Build(View::Channel, { Fixture(0, 9, 20, 7, "Left"), Fixture(1, 4, 1, 7) }, profiles,
                            UniverseLayout({ 512 }), 9);
    ASSERT_EQ(rows.rows.size(), 6u);
    // The values are kind, number of lines, line within the header, and value: the universe number
    // here, the free channels 17 to 19 for the slot below.
    EXPECT_EQ(rows.rows[0].special, (SpecialRow { kUniverseHeader, 2, 0, 1 }));
    EXPECT_EQ(rows.rows[1].special, (SpecialRow { kUniverseHeader, 2, 1, 1 }));
    EXPECT_EQ(rows.rows[3].special, (SpecialRow { kEmptySlot, 1, 0, 3 }));
    // The channel view uses an en dash, while the fixture and type views checked below use a plain
    // hyphen.
    EXPECT_EQ(rows.rows[3].cells[0], QStringLiteral(" \u2013 "));
    EXPECT_EQ(rows.rows[3].cells[1], "17");
    const Row &left = rows.rows[4];
    EXPECT_FALSE(left.special);
    EXPECT_EQ(left.patchIndex, 0);
    EXPECT_EQ(QStringList({ left.cells[0], left.cells[1], left.cells[2], left.cells[3] }),
              QStringList({ "9", "20", "Left", "7" }));
    EXPECT_EQ(rows.foundRow, 4);
    EXPECT_EQ(Build(View::Channel, {}, profiles, UniverseLayout({ 512 }), 9).foundRow, -1);

    // Rows 0 and 1 are the header, so row 2 is the gap before number 3 and starts at number 1.
    const Rows fixtureRows = Build(View::Fixture, { Fixture(0, 3, 1, 7) }, profiles, UniverseLayout());
    EXPECT_EQ(fixtureRows.rows[2].cells[0], "1");
    EXPECT_EQ(fixtureRows.rows[2].cells[1], " - ");
    const Rows typeRows = Build(View::Type, {}, profiles, UniverseLayout());
    EXPECT_EQ(typeRows.rows[2].cells[0], " - ");
    EXPECT_EQ(typeRows.rows[2].cells[1], " - ");
}

TEST(PatchProfiles, TheOutdatedCheck)
{
    const QDateTime library(QDate(2024, 5, 1), QTime(12, 0));
    // This equals the date that a profile without a readable srcDate is compared with. An equal
    // date is not outdated, so such a profile passes against this revision but fails against the
    // library date.
    const QDateTime noDate(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    struct Case
    {
        QJsonObject json;
        std::optional<QDateTime> revision;
        bool outdated;
        qint64 version;
    };
    // The version is the whole number after "GDTF ", so "4.5" gives 4, and text without a number
    // there gives 0. Below 4 a profile is outdated whatever its date, as the one from 2030 shows.
    // From 4 on it is outdated only if its date is earlier than the revision, by as little as one
    // second. Without a revision the version alone decides.
    const Case table[] = {
        { {}, std::nullopt, true, 0 },
        { { { "srcType", "GDTF 3.9" }, { "srcDate", "2030-01-01 00:00:00" } }, library, true, 3 },
        { { { "srcType", "GDTF 4.5" }, { "srcDate", "2024-05-01 12:00:00" } }, library, false, 4 },
        { { { "srcType", "GDTF" } }, library, true, 0 },
        { { { "srcType", "GDTF x4" } }, library, true, 0 },
        { { { "srcType", "GDTF 5" }, { "srcDate", "2024-05-01 11:59:59" } }, library, true, 5 },
        { { { "srcType", "GDTF 4" }, { "srcDate", "2024-05-01 12:00:01" } }, library, false, 4 },
        { { { "srcType", "GDTF 4" } }, library, true, 4 },
        { { { "srcType", "GDTF 4" } }, noDate, false, 4 },
        { { { "srcType", "GDTF 4" }, { "srcDate", "1 May" } }, library, true, 4 },
        { { { "srcType", "GDTF 4" } }, std::nullopt, false, 4 },
        { { { "srcType", "GDTF 2" } }, std::nullopt, true, 2 },
    };
    for (const Case &c : table) {
        EXPECT_EQ(ProfileFormatVersion(c.json), c.version) << c.json.value("srcType").toString().toStdString();
        EXPECT_EQ(IsOutdated(c.json, c.revision), c.outdated)
            << c.json.value("srcType").toString().toStdString() << " "
            << c.json.value("srcDate").toString().toStdString();
    }
}
