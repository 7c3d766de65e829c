// The universe entries over a show.cfg tree alone: numbering and channel
// ranges, the painted summaries, add and delete with the output hand-over,
// the details' apply by protocol, and the address and parent look-ups.
#include "editors/universes/UniverseEntries.h"
#include "show/config/ShowConfig.h"

#include <gtest/gtest.h>
#include <memory>

using namespace UniverseEntries;

namespace {

// One key a line, as show files hold them (a string runs to the line's last quote).
std::unique_ptr<ShowConfig> Tree(QByteArray text)
{
    // The break goes after every semicolon, one between quotes included, so the strings in a
    // test's text must hold none.
    text.replace(";", ";\n");
    auto tree = std::make_unique<ShowConfig>();
    // A failed parse is reported with its text, yet the tree is still returned: GoogleTest's
    // ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(tree->AddDataToConfig(text)) << text.constData();
    return tree;
}

// A show whose entries hold these channel keys ("" leaves the key out).
std::unique_ptr<ShowConfig> Channels(const QStringList &channels, const QByteArray &extra = {})
{
    // The extra keys are pasted in as they stand, so each must bring its own semicolon.
    // universeCount matches the number of entries here; a test that needs the two to disagree
    // writes its text by hand.
    QByteArray text
        = "dmx = { " + extra + " universeCount = " + QByteArray::number(channels.size()) + "; universes = ( ";
    // For { "512", "" } the loop yields "{ channels = 512; }, { }". No channels at all leave an
    // empty pair of parentheses, a list without entries.
    for (qsizetype i = 0; i < channels.size(); ++i)
        text += (i ? ", " : "")
            + (channels[i].isEmpty() ? QByteArray("{ }") : "{ channels = " + channels[i].toUtf8() + "; }");
    return Tree(text + " ); };");
}

// The entry's keys in their order, one line each, however the tree holds it.
QByteArray Entry(ShowConfig &tree, qint64 index)
{
    // The entry's text is parsed into a tree of its own and printed from there, so the expected
    // strings do not depend on how deep the entry lies in the show or how its text was spaced.
    ShowConfig copy;
    copy.AddDataToConfig(tree.GetConfigValue(QStringLiteral("dmx,universes,%1").arg(index))->StringValue(0));
    return copy.StringValue(0);
}

} // namespace

TEST(UniverseEntries, NumbersRangesAndTheCaption)
{
    struct Case
    {
        QStringList channels;
        QList<qint64> numbers, offsets;
        qint64 total;
        QString caption;
    };
    // A count of 0 makes an extra output: it takes the number of the universe above and adds
    // nothing to the offset. For 512, 0, 0, 256 the offsets run 0, 512, 512, 512 and the total is
    // 768. A missing key counts as 512, so the third case sums 512 + 512 + 0 + 100 = 1124. An
    // extra output at the very top has no universe above and gets number 0. The caption leaves out
    // extra outputs when there are none and drops the plural s for one.
    const Case table[] = {
        { {}, {}, {}, 0, "0 Channels, 0 Universes" },
        { { "512", "0", "0", "256" },
          { 1, 1, 1, 2 },
          { 0, 512, 512, 512 },
          768,
          "768 Channels, 2 Universes, 2 Extra Outputs" },
        { { "512", "", "0", "100" },
          { 1, 2, 2, 3 },
          { 0, 512, 1024, 1024 },
          1124,
          "1124 Channels, 3 Universes, 1 Extra Output" },
        { { "0", "700", "1" }, { 0, 1, 2 }, { 0, 0, 700 }, 701, "701 Channels, 2 Universes, 1 Extra Output" },
        { { "512" }, { 1 }, { 0 }, 512, "512 Channels, 1 Universe" },
    };
    for (const Case &c : table) {
        auto tree = Channels(c.channels);
        const Survey survey = Take(*tree);
        QList<qint64> numbers, offsets;
        // Gathering the rows into lists lets one comparison check their number along with their
        // values.
        for (const Row &row : survey.rows) {
            numbers << row.number;
            offsets << row.offset;
        }
        EXPECT_EQ(numbers, c.numbers) << c.caption.toStdString();
        EXPECT_EQ(offsets, c.offsets) << c.caption.toStdString();
        EXPECT_EQ(survey.totalChannels, c.total);
        EXPECT_EQ(CaptionText(survey), c.caption);
    }
}

// Counts a device or an editor never writes: the sums do not overflow.
TEST(UniverseEntries, HugeChannelCountsAreBoundedBeforeTheyAreSummed)
{
    // The bound is taken from the header, so the expected sums follow it if it changes.
    const qint64 most = kMostChannels;
    // 9223372036854775807 is the largest qint64, so adding two such counts unbounded would
    // overflow. 4294967296 is 2 to the 32nd: cut to 32 bits it would become 0 and turn a universe
    // into an extra output.
    auto tree = Channels({ "9223372036854775807", "9223372036854775807", "4294967296", "512" },
                         "channelCount = 9223372036854775807;");
    const Survey survey = Take(*tree);
    // This must stop the test on failure, because rows.at(3) below needs four rows.
    ASSERT_EQ(survey.count(), 4);
    QList<qint64> offsets, channels;
    for (const Row &row : survey.rows) {
        offsets << row.offset;
        channels << row.channels;
    }
    // Only counts above the bound are replaced; the ordinary 512 comes through unchanged.
    EXPECT_EQ(channels, (QList<qint64> { most, most, most, 512 }));
    EXPECT_EQ(offsets, (QList<qint64> { 0, most, 2 * most, 3 * most }));
    EXPECT_EQ(survey.totalChannels, 3 * most + 512);
    EXPECT_EQ(survey.universes, 4);
    // The allocation here is itself the largest qint64, so the comparison against it has to hold
    // up at that end of the range too. The bounded total lies far below it.
    EXPECT_FALSE(survey.over());
    EXPECT_FALSE(survey.beyondAllocation(3));
    // A row's end is its offset plus its own channels, which for the last universe equals the
    // total.
    EXPECT_EQ(survey.rows.at(3).end(), 3 * most + 512);
}

// No "dmx,channelCount": no limit is known, so nothing warns.
TEST(UniverseEntries, TheWarningNeedsAnAllocation)
{
    struct Case
    {
        QByteArray allocation;
        bool over;
        bool secondBeyond;
    };
    // Two universes of 512 end at 512 and 1024. An allocation of exactly 1024 holds both, and one
    // channel less puts the patch over and the second universe beyond it. At 512 the second still
    // lies beyond while the first just fits.
    const Case table[] = { { "", false, false },
                           { "channelCount = 1024;", false, false },
                           { "channelCount = 1023;", true, true },
                           { "channelCount = 512;", true, true },
                           { "channelCount = 511;", true, true } };
    for (const Case &c : table) {
        auto tree = Channels({ "512", "512" }, c.allocation);
        const Survey survey = Take(*tree);
        EXPECT_EQ(survey.over(), c.over) << c.allocation.constData();
        EXPECT_EQ(survey.beyondAllocation(1), c.secondBeyond) << c.allocation.constData();
    }
    // With 511 channels even the first universe, which ends at 512, passes the allocation. A row
    // counts as beyond by where it ends, not by where it starts.
    auto tree = Channels({ "512", "512" }, "channelCount = 511;");
    EXPECT_TRUE(Take(*tree).beyondAllocation(0));
    // The number is painted with a thousands separator, and an allocation of 0 still gives a full
    // sentence.
    EXPECT_EQ(WarningText(1536), "Only 1,536 channels allocated in \"Resources\"");
    EXPECT_EQ(WarningText(0), "Only 0 channels allocated in \"Resources\"");
}

// A missing protocol and an unknown code both give an empty text, while code 0 gives "Off", so the
// list can tell an entry that was switched off from one with nothing known about it. Input and
// output are read from separate keys and do not affect each other.
TEST(UniverseEntries, SummariesAsPainted)
{
    struct Case
    {
        QByteArray entry;
        QString input, output;
    };
    const Case table[] = {
        { "rx_protocol = 0; tx_protocol = 0;", "Off", "Off" },
        { "", "", "" },
        { "rx_protocol = 7; tx_protocol = 2147483647;", "", "" },
        { "tx_protocol = 3; tx_offset = 0; tx_count = 170; tx_universe = 2; tx_port = 1; tx_flags = 1; "
          "tx_ip = \"10.0.3.101\";",
          "", "KiNET v2 / Chan: 1-170, Univ: 2, Port: 1, Chromasic / IP: 10.0.3.101" },
        { "tx_protocol = 3; tx_portout = \"x\"; tx_port = 2; tx_universe = -1; tx_flags = 3; tx_offset = "
          "600;",
          "", "KiNET v2  (update required) / Chan: 512-512, Port: 2, Chromasic, Sync / IP: 0.0.0.0" },
        { "rx_protocol = 1; rx_universe = 5; tx_protocol = 1; tx_universe = 9; tx_priority = 100;",
          "sACN / Universe: 5 / Priority: All", "sACN / Universe: 9 / Priority: 100" },
        { "rx_protocol = 1; rx_universe = -1; rx_priority_low = 10; rx_priority_high = 150;",
          "sACN / Universe: -1 / Priority: 10 to 150", "" },
        { "rx_protocol = 1; rx_priority_low = 100; rx_priority_high = 100;",
          "sACN / Universe: -1 / Priority: 100", "" },
        { "rx_protocol = 2; tx_protocol = 2; tx_universe = 4; tx_ip = \"10.0.3\";",
          "KiNET v1 / Universe: Any", "KiNET v1 / Universe: 4 / IP: 10.0.3.0" },
        { "rx_protocol = 3; rx_universe = 3; rx_port = 16;", "KiNET v2 / Universe: 3, Port: 16", "" },
        { "rx_protocol = 4; rx_universe = 4660; tx_protocol = 4; tx_universe = 291; tx_mode = 0; tx_ip = "
          "\"10.1.2.3\";",
          "Art-Net / Address: 12:3:4", "Art-Net / Address: 1:2:3 / IP: Limited Broadcast" },
        { "rx_protocol = 4; tx_protocol = 4; tx_universe = 32767; tx_ip = \"255.255.255.254\";",
          "Art-Net / Address: 7F:F:F", "Art-Net / Address: 7F:F:F / IP: Directed Broadcast" },
        { "tx_protocol = 4; tx_mode = 2; tx_ip = \"10.0.0.5\";", "",
          "Art-Net / Address: 7F:F:F / IP: 10.0.0.5" },
    };
    for (const Case &c : table) {
        // Each entry stands alone in its list, so index 0 is the one under test.
        auto tree = Tree("dmx = { universeCount = 1; universes = ( { " + c.entry + " } ); };");
        EXPECT_EQ(InputSummary(*tree, 0).Text(), c.input) << c.entry.constData();
        EXPECT_EQ(OutputSummary(*tree, 0).Text(), c.output) << c.entry.constData();
    }
    // Port 0 brings the notice by itself here, without the tx_portout key that brought it in the
    // table above. The tree also has no universeCount, and the summary is still read from the
    // entry.
    auto tree = Tree("dmx = { universes = ( { tx_protocol = 3; tx_port = 0; } ); };");
    const PanelText text = OutputSummary(*tree, 0);
    // alertRun is used as an index into the runs below, so a negative one has to end the test
    // first.
    ASSERT_GE(text.alertRun, 0);
    EXPECT_EQ(text.runs.at(text.alertRun).text, "  (update required)") << "only the notice is red";
}

// Entries differ in which keys they hold, so a move that copied known keys one by one would show
// up as added or lost keys. The checks therefore compare whole entries, absent keys included.
TEST(UniverseEntries, InsertMovesWholeEntriesAndStopsAt128)
{
    auto tree
        = Tree("dmx = { universeCount = 3; universes = ( { name = \"A\"; channels = 10; rx_port = 3; }, "
               "{ name = \"B\"; }, { channels = 0; tx_ip = \"1.2.3.4\"; } ); };");
    qint64 at = -1;
    // Inserting at 1 puts the new universe between A and B and pushes the two entries from there
    // on down by one. The index written to the last argument is the place really used.
    EXPECT_EQ(Insert(*tree, 1, false, &at), AddResult::Added);
    EXPECT_EQ(at, 1);
    EXPECT_EQ(Entry(*tree, 1),
              "name = \"Untitled Universe\";\nchannels = 512;\nrx_protocol = 0;\ntx_protocol = 0;\n");
    EXPECT_EQ(Entry(*tree, 2), "name = \"B\";\n");
    EXPECT_EQ(Entry(*tree, 3), "channels = 0;\ntx_ip = \"1.2.3.4\";\n");
    // The third argument asks for an extra output: it gets channels = 0, which marks it as one,
    // and no name.
    EXPECT_EQ(Insert(*tree, 999, true, &at), AddResult::Added);
    EXPECT_EQ(at, 4) << "past the end appends";
    EXPECT_EQ(Entry(*tree, 4), "channels = 0;\nrx_protocol = 0;\ntx_protocol = 0;\n");
    // Three entries to begin with and two added: the count key has to follow the list.
    EXPECT_EQ(Count(*tree), 5);

    // With no dmx group at all, Insert has to make the group, the list and the count itself.
    auto empty = Tree("");
    EXPECT_EQ(Insert(*empty, 999, false, &at), AddResult::Added);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(Count(*empty), 1);

    QStringList full;
    for (int i = 0; i < 127; ++i)
        full << "512";
    auto big = Channels(full);
    EXPECT_EQ(Insert(*big, 999, true), AddResult::Added) << "the 128th entry";
    // The whole tree is kept as text, so that a refused insert which had already changed the count
    // or moved an entry would be noticed.
    const QByteArray before = big->StringValue(0);
    EXPECT_EQ(Insert(*big, 0, false), AddResult::Full);
    EXPECT_EQ(big->StringValue(0), before) << "a 129th changes nothing";
}

// Whether the output is handed over depends on the entry after the deleted one. If that one has
// channels = 0, its output settings move into the selected entry and it is the one removed;
// otherwise the selected entry goes.
TEST(UniverseEntries, DeleteHandsAnExtraOutputsSettingsToItsUniverse)
{
    const QByteArray universe
        = "{ name = \"U\"; channels = 256; rx_protocol = 1; rx_universe = 7; tx_protocol = 1; "
          "tx_universe = 3; tx_priority = 90; tx_mode = 1; tx_offset = 2; tx_count = 9; "
          "tx_portout = \"old\"; }";
    struct Case
    {
        QByteArray entries;
        qint64 selected;
        DeleteResult result;
        QList<QByteArray> after;
    };
    // In the first case tx_protocol goes from 1 to 3 and tx_universe from 3 to 12, while
    // tx_priority disappears because the extra output has none. tx_mode, tx_offset, tx_count and
    // tx_portout keep the universe's own values, and the name and input stay. In the last case the
    // selected entry is itself an extra output with another below, and the hand-over runs all the
    // same: it gains tx_protocol 4, and the -1 in tx_flags counts as no value, so that key is
    // dropped.
    const Case table[] = {
        // The first extra output's output moves up; what it lacks goes, a missing tx_flags becomes 0.
        { universe
              + ", { channels = 0; tx_protocol = 3; tx_ip = \"10.0.0.9\"; tx_port = 4; tx_universe = 12; }, "
                "{ }",
          0,
          DeleteResult::Removed,
          { "name = \"U\";\nchannels = 256;\nrx_protocol = 1;\nrx_universe = 7;\ntx_protocol = "
            "3;\ntx_universe = 12;\n"
            "tx_mode = 1;\ntx_offset = 2;\ntx_count = 9;\ntx_portout = \"old\";\ntx_flags = 0;\ntx_ip = "
            "\"10.0.0.9\";\n"
            "tx_port = 4;\n",
            "" } },
        // A following universe, or one without "channels", is no extra output: the entry itself goes.
        { universe + ", { channels = 5; }", 0, DeleteResult::Removed, { "channels = 5;\n" } },
        { universe + ", { name = \"N\"; }", 0, DeleteResult::Removed, { "name = \"N\";\n" } },
        { universe + ", { channels = 0; tx_protocol = 2; }", 1, DeleteResult::Removed, { universe } },
        { "{ channels = 0; tx_flags = -1; }, { channels = 0; tx_flags = -1; tx_protocol = 4; }",
          0,
          DeleteResult::Removed,
          { "channels = 0;\ntx_protocol = 4;\n" } },
    };
    for (const Case &c : table) {
        // Each entry has exactly one closing brace, so counting braces counts entries.
        const qint64 count = c.entries.count("}");
        auto tree = Tree("dmx = { universeCount = " + QByteArray::number(count) + "; universes = ( "
                         + c.entries + " ); };");
        EXPECT_EQ(Delete(*tree, c.selected), c.result) << c.entries.constData();
        EXPECT_EQ(Count(*tree), count - 1);
        for (qsizetype i = 0; i < c.after.size(); ++i) {
            QByteArray expected = c.after.at(i);
            // The untouched universe is written on one line with braces. It has to go through the
            // same parse and print as Entry() before the two texts can be equal; mid() takes off
            // the outer braces.
            if (expected == universe) {
                ShowConfig single;
                single.AddDataToConfig(universe.mid(1, universe.size() - 2).replace(";", ";\n"));
                expected = single.StringValue(0);
            }
            EXPECT_EQ(Entry(*tree, i), expected) << c.entries.constData() << " entry " << i;
        }
    }
    // The count key decides which entries exist: with a count of 0, index 0 is out of range
    // although the list holds an entry.
    auto disagree = Tree("dmx = { universeCount = 0; universes = ( { } ); };");
    EXPECT_EQ(Delete(*disagree, 0), DeleteResult::Refused);
    // A count of 1 over a list of three leaves none after the delete, so the two entries past the
    // count are dropped as well. Otherwise they would come back into view with the next added
    // universe.
    auto beyond = Tree("dmx = { universeCount = 1; universes = ( { }, { }, { } ); };");
    EXPECT_EQ(Delete(*beyond, 0), DeleteResult::Removed);
    EXPECT_EQ(beyond->GetConfigValue("dmx,universes")->listCount(), 0) << "nothing stays beyond the count";
}

// Both look-ups start above the given entry. The parent search stops at the top and gives back the
// entry itself when it finds no universe; the address search goes round the end of the list
// instead.
TEST(UniverseEntries, ParentAndPreviousAddress)
{
    // Entries 0, 3 and 4 are extra outputs; 1 and 5 have no channels key and so are universes. The
    // only address stands in entry 1.
    auto tree
        = Tree("dmx = { universeCount = 6; universes = ( { channels = 0; }, { tx_ip = \"10.0.0.5\"; }, "
               "{ channels = 256; name = \"Stage\"; }, { channels = 0; }, { channels = 0; }, { } ); };");
    EXPECT_EQ(FindParentPath(*tree, EntryPath(0)), EntryPath(0)) << "no universe above";
    EXPECT_EQ(FindParentPath(*tree, EntryPath(3)), EntryPath(2));
    EXPECT_EQ(FindParentPath(*tree, EntryPath(4)), EntryPath(2));
    EXPECT_EQ(FindParentPath(*tree, EntryPath(2)), EntryPath(1)) << "an entry without channels is a universe";
    EXPECT_EQ(FindPreviousIP(*tree, EntryPath(3)), 0x0A000005u);
    EXPECT_EQ(FindPreviousIP(*tree, EntryPath(0)), 0x0A000005u) << "round the list from the last entry";
    // Starting at 1 the search passes 0, 5, 4, 3 and 2 without finding an address.
    EXPECT_EQ(FindPreviousIP(*tree, EntryPath(1)), kFallbackAddress) << "the entry itself is not asked";
    auto single = Tree("dmx = { universeCount = 1; universes = ( { tx_ip = \"1.1.1.1\"; } ); };");
    EXPECT_EQ(FindPreviousIP(*single, EntryPath(0)), kFallbackAddress);
}

TEST(UniverseEntries, OnlyADottedQuadIsAnAddress)
{
    const struct
    {
        QString text;
        std::optional<quint32> address;
    } table[] = { { "10.0.3.101", 0x0A000365u },
                  { "0.0.0.0", 0u },
                  { "255.255.255.255", 0xFFFFFFFFu },
                  { "300.1.1.1", std::nullopt },
                  { "10.0.3", std::nullopt },
                  { "a.b.c.d", std::nullopt },
                  { "", std::nullopt },
                  { "   ", std::nullopt },
                  { " 10.0.3.101", std::nullopt },
                  { "10.0.3.101.", std::nullopt },
                  { "1.2.3.-4", std::nullopt } };
    for (const auto &row : table)
        EXPECT_EQ(ParseDottedIPv4(row.text), row.address) << row.text.toStdString();
}

// 44.101's table of kept and removed keys, from one entry holding every key.
TEST(UniverseEntries, ApplyKeepsTheKeysOfTheChosenProtocols)
{
    const QByteArray full
        = "dmx = { universeCount = 1; universes = ( { name = \"N\"; channels = 100; "
          "rx_protocol = 3; rx_universe = 1; rx_port = 2; rx_priority_low = 3; rx_priority_high = 4; "
          "tx_protocol = 3; tx_universe = 5; tx_priority = 6; tx_ip = \"1.2.3.4\"; tx_port = 7; "
          "tx_flags = 1; tx_offset = 8; tx_count = 9; tx_mode = 1; tx_portout = \"p\"; } ); };";
    struct Case
    {
        qint64 rx, tx;
        QStringList rxKept, txKept;
    };
    // tx_offset and tx_count survive every choice, even Off, while tx_mode and tx_portout survive
    // none. The last case applies a code that is no known protocol: it keeps the keys of all
    // protocols apart from those two.
    const Case table[] = {
        { Off, Off, {}, { "tx_offset", "tx_count" } },
        { SACN,
          SACN,
          { "rx_universe", "rx_priority_low", "rx_priority_high" },
          { "tx_universe", "tx_priority", "tx_offset", "tx_count" } },
        { KiNETv1, KiNETv1, { "rx_universe" }, { "tx_universe", "tx_ip", "tx_offset", "tx_count" } },
        { KiNETv2,
          KiNETv2,
          { "rx_universe", "rx_port" },
          { "tx_offset", "tx_count", "tx_universe", "tx_ip", "tx_port", "tx_flags" } },
        { ArtNet, ArtNet, { "rx_universe" }, { "tx_universe", "tx_ip", "tx_port", "tx_offset", "tx_count" } },
        { 2147483647,
          2147483647,
          { "rx_universe", "rx_port", "rx_priority_low", "rx_priority_high" },
          { "tx_universe", "tx_priority", "tx_ip", "tx_port", "tx_flags", "tx_offset", "tx_count" } },
    };
    const QStringList rxKeys = { "rx_universe", "rx_port", "rx_priority_low", "rx_priority_high" };
    const QStringList txKeys = { "tx_universe", "tx_priority", "tx_ip",   "tx_port",   "tx_flags",
                                 "tx_offset",   "tx_count",    "tx_mode", "tx_portout" };
    for (const Case &c : table) {
        auto tree = Tree(full);
        Details d;
        d.rxProtocol = c.rx;
        d.txProtocol = c.tx;
        // The mode only decides which address is written; the tx_mode key itself is removed, as
        // the table expects.
        d.txMode = Unicast;
        d.txAddress = 0x0A000365;
        ASSERT_TRUE(ApplyDetails(*tree, EntryPath(0), d));
        // The fallback -9 is none of the codes applied, so a missing key cannot pass for a stored
        // one.
        EXPECT_EQ(tree->GetIntValue("dmx,universes,0,rx_protocol", -9), c.rx);
        EXPECT_EQ(tree->GetIntValue("dmx,universes,0,tx_protocol", -9), c.tx);
        for (const QString &key : rxKeys + txKeys) {
            // Input and output keys differ in their prefix, so looking in both lists cannot mix
            // them up.
            const bool kept = c.rxKept.contains(key) || c.txKept.contains(key);
            EXPECT_EQ(tree->GetValue("dmx,universes,0," + key, true).isNothing(), !kept)
                << c.rx << "/" << c.tx << " " << key.toStdString();
        }
    }
}

// The range is given backwards, 100 to 20. It is stored as channels 20 to 100: offset 20 - 1 = 19
// and count 100 - 20 + 1 = 81. The tx_ip already in the entry is rewritten where it stands, and
// the new keys follow after it in a fixed order.
TEST(UniverseEntries, ApplyWritesInOrderAndStoresARangeForwards)
{
    auto tree = Tree("dmx = { universeCount = 1; universes = ( { tx_ip = \"9.9.9.9\"; } ); };");
    Details d;
    d.name = "Stage";
    d.channels = 170;
    d.rxProtocol = Off;
    d.txProtocol = KiNETv2;
    d.txFirst = 100;
    d.txLast = 20;
    d.txUniverse = -1;
    d.txPort = 3;
    d.txFlags = 3;
    d.txAddress = 0x0A000003;
    ASSERT_TRUE(ApplyDetails(*tree, EntryPath(0), d));
    EXPECT_EQ(Entry(*tree, 0),
              "tx_ip = \"10.0.0.3\";\nname = \"Stage\";\nchannels = 170;\nrx_protocol = 0;\n"
              "tx_protocol = 3;\ntx_offset = 19;\ntx_count = 81;\ntx_universe = -1;\ntx_port = 3;\n"
              "tx_flags = 3;\n");
    // This apply goes onto the entry the first one left, which is why tx_port still has a 3 to
    // keep.
    Details art;
    art.nameEnabled = false;
    art.channelsEnabled = false;
    art.rxProtocol = Off;
    art.txProtocol = ArtNet;
    art.txArtNet = ArtNetAddress(0x12, 3, 4);
    // The order of the rows matters: the one with mode -1 expects the address that the directed
    // broadcast stored just before. The universe is 0x1234, built from 0x12, 3 and 4, hence 4660.
    for (const auto &[mode, ip] : { std::pair<qint64, QString> { LimitedBroadcast, "255.255.255.255" },
                                    { DirectedBroadcast, "255.255.255.254" },
                                    { -1, "255.255.255.254" } }) {
        art.txMode = mode;
        ASSERT_TRUE(ApplyDetails(*tree, EntryPath(0), art));
        EXPECT_EQ(tree->GetStringValue("dmx,universes,0,tx_ip", {}), ip) << mode << ": no mode leaves it";
        EXPECT_EQ(tree->GetIntValue("dmx,universes,0,tx_universe", -1), 4660);
        EXPECT_EQ(tree->GetIntValue("dmx,universes,0,tx_port", -1), 3) << "Art-Net leaves the port";
    }
}

// Mend: an entry that is no group refuses the apply whole.
TEST(UniverseEntries, ARefusedApplyChangesNothing)
{
    // The entry is a number, then a list, and finally the universes setting itself is a number, so
    // there is no entry to reach.
    for (const QByteArray &text :
         { QByteArray("dmx = { universeCount = 2; universes = ( { }, 5 ); };"),
           QByteArray("dmx = { universeCount = 2; universes = ( { }, ( 1, 2 ) ); };"),
           QByteArray("dmx = { universeCount = 2; universes = 5; };") }) {
        auto tree = Tree(text);
        const QByteArray before = tree->StringValue(0);
        Details d;
        // Both protocols write several keys, so an apply that stopped halfway would leave traces
        // in the text compared below.
        d.rxProtocol = SACN;
        d.txProtocol = KiNETv2;
        EXPECT_FALSE(ApplyDetails(*tree, EntryPath(1), d)) << text.constData();
        EXPECT_EQ(tree->StringValue(0), before) << text.constData();
    }
    // The count speaks of two entries and the list holds one. This is not refused: entry 1 is
    // created, and its 512 channels come from the defaults of Details.
    auto missing = Tree("dmx = { universeCount = 2; universes = ( { } ); };");
    Details d;
    d.rxProtocol = Off;
    d.txProtocol = Off;
    EXPECT_TRUE(ApplyDetails(*missing, EntryPath(1), d)) << "an entry the list lacks yet is made";
    EXPECT_EQ(missing->GetIntValue("dmx,universes,1,channels", -1), 512);
}
