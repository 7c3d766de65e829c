// Every record class against golden records that an independent encoder
// (Python's struct, tests/show/records/make_golden.py) wrote from the layouts.
#include "records/RecordTestSupport.h"

#include "common/values/Colors.h"
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/RuleResource.h"
#include "show/records/ScriptResource.h"
#include "show/records/SerialResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "show/records/ZoneResource.h"

#include <functional>

using namespace RecordTestSupport;

namespace {

// Checks the byte layout of the show records from both sides: a table of fixtures builds one
// record per name, which is compared with the golden bytes stored under that name, read back and
// written again. The name is the only link between a row and its expected bytes. Further tests
// feed records the wrong bytes, another kind's bytes and shortened bytes, and watch the valid flag
// that setStringValue leaves behind. The golden comparison and the truncation test share the
// table, so a new row takes part in both and needs a golden entry of the same name.
struct GoldenCase
{
    // Key into the hash from GoldenRecords(), so it must match the first field of a golden line
    // exactly. It also labels failures through SCOPED_TRACE.
    const char *name;
    // A factory rather than a finished record: each call builds a fresh object, so one test cannot
    // leave changes behind for the next.
    std::function<ResourcePtr()> make;
};

// Builds a record from the constructor arguments and then lets fill overwrite its fields, so
// whatever fill leaves alone keeps the constructor's value. T has to be named at the call, which
// is also what lets a plain lambda convert to the std::function parameter.
template<class T, class... Args> std::shared_ptr<T> Make(const std::function<void(T &)> &fill, Args... args)
{
    auto resource = std::make_shared<T>(args...);
    fill(*resource);
    return resource;
}

// Rows whose factory only calls make_shared pin down the constructor defaults; the others set
// values that would show a wrong width, sign, order or text encoding in the bytes.
const GoldenCase kCases[] = {
    { "cue-new",
      [] {
          return std::make_shared<CueResource>(7);
      } },
    { "cue-levels",
      [] {
          return Make<CueResource>(
              [](CueResource &cue) {
                  cue.channels = 16;
                  // Two mask bytes go with the 16 channels, one bit per channel; 0x8001 sets just
                  // the two outermost bits.
                  cue.mask = QByteArray::fromHex("8001");
                  // The loop below appends, so levels must start empty; anything left from the
                  // constructor would stand in front of the 16 values.
                  cue.levels.clear();
                  // Writes the bytes 200 to 215. They are all above 127, so they turn negative
                  // where char is signed, yet the stored byte stays the same.
                  for (int i = 0; i < 16; ++i)
                      cue.levels += char(200 + i);
                  // 1.5 and 0.25 are exact in binary floating point, so the expected bytes do not
                  // depend on rounding.
                  cue.fadeUpTime = 1.5f;
                  cue.fadeUpDelay = 0.25f;
                  cue.fadeDownTime = 2;
                  cue.followTime = 10;
                  cue.linkCue = 250;
                  cue.name = "Intro";
                  cue.effectStr = QStringLiteral("{\"fx\":1}");
                  cue.rules = { "W:a", "W:b", "W:c" };
                  // The ö is one character but two bytes in UTF-8, so a length counted in
                  // characters would differ from one counted in encoded bytes.
                  cue.note = QStringLiteral("Nöte");
              },
              qint64(150));
      } },
    { "cue-stream",
      [] {
          return Make<CueResource>([](CueResource &cue) {
              cue.type = CueResource::StreamCue;
              cue.channels = 8;
              cue.mask = QByteArray::fromHex("ff");
              cue.streamDuration = 4000;
              cue.streamTrimBegin = 12;
              cue.streamTrimEnd = 3990;
              cue.streamMode = 1;
              cue.name = "Rec";
              QByteArray stream;
              // The pattern wraps at 256, for example i = 37 gives 259 and so the byte 3.
              // Neighbouring bytes differ, which makes a shifted or shortened stream visible.
              for (int i = 0; i < 100; ++i)
                  stream += char((i * 7) & 0xFF);
              cue.streamData = stream;
          });
      } },
    { "cue-preset",
      [] {
          return Make<CueResource>([](CueResource &cue) {
              cue.type = CueResource::Preset;
              cue.channels = 8;
              cue.mask = QByteArray::fromHex("81");
              // Eight levels for eight channels, nonzero only in the first and the last, the same
              // two positions that the mask 0x81 marks.
              cue.levels = QByteArray::fromHex("ff00000000000011");
              cue.name = "Warm";
          });
      } },
    { "zone",
      [] {
          return Make<ZoneResource>([](ZoneResource &zone) {
              zone.playbackIndex = 3;
              // Writes into the mask the constructor made instead of replacing it, so its length
              // stays as it was. This relies on a new zone having at least two mask bytes.
              zone.mask[0] = char(0x80);
              zone.mask[1] = char(0x80);
          });
      } },
    { "timer-new",
      [] {
          return std::make_shared<TimerResource>();
      } },
    { "timer-days",
      [] {
          return Make<TimerResource>([](TimerResource &timer) {
              timer.timerType = 2;
              timer.offType = 2;
              timer.dayType = 2;
              // Goes together with hourlySchedule below; the store tests also set -1 here whenever
              // they fill a schedule.
              timer.repeatSeconds = -1;
              // A negative time has to keep its sign through the write and the read.
              timer.time = -900;
              timer.offTime = 3600;
              timer.day1_dotw = 0xA8;
              timer.day1_weeks = -1;
              // Only the top bit of 16 is set here, and the next line sets all of 32 bits but the
              // lowest, so a field stored too narrow or shifted by a bit changes the bytes.
              timer.day1_months = 0x8000;
              timer.day1_days = 0xFFFFFFFE;
              timer.day1_year = 0x40000000;
              // The fields from here to fadeDownTime hold two entries each, and entry i of one
              // belongs with entry i of the others. Unequal values in a pair reveal swapped
              // entries.
              timer.fn = { 1, 51 };
              timer.target = { 3, 0 };
              timer.optionFlags = { 3, 0 };
              timer.playbackIndex = { 2, 0 };
              // One operand is a plain number and the other is text, so a single record covers
              // both forms.
              timer.param1 = { "150", "GO 1" };
              timer.value = { 255, 0 };
              timer.fadeUpTime = { 1.5f, 0 };
              timer.fadeDownTime = { 2.5f, 0 };
              timer.name = "Dusk";
              timer.hourlySchedule = { 0, 900, 1800, 2700 };
              timer.note = "n";
          });
      } },
    { "timer-dates",
      [] {
          return Make<TimerResource>([](TimerResource &timer) {
              timer.timerType = 1;
              timer.dayType = 1;
              timer.time = 90;
              timer.day1_dotw = 254;
              timer.day1_months = 2;
              timer.day1_days = 14;
              timer.day1_year = 124;
              // All 16 bits set here and all 32 in day2_year below, the largest values those
              // widths can hold.
              timer.day2_months = 0xFFFF;
              timer.day2_days = 30;
              timer.day2_year = 0xFFFFFFFF;
          });
      } },
    { "trigger-new",
      [] {
          return std::make_shared<TriggerResource>(5);
      } },
    { "trigger-full",
      [] {
          return Make<TriggerResource>([](TriggerResource &trigger) {
              trigger.fn = 1;
              trigger.target = 2;
              trigger.param1 = "12";
              trigger.value = -1;
              trigger.fadeUpTime = 0.5f;
              trigger.fadeDownTime = 1;
              trigger.recordHoldTime = 3;
              // 0x1C2 is 450, more than one byte can hold, so a flag field cut to eight bits would
              // come out as 0xC2.
              trigger.optionFlags = 0x1C2;
              trigger.playbackIndex = 1;
              trigger.indicatorMode = 2;
              // 0x00010203 and 0x00102030 have a different value in every byte, which exposes a
              // swapped channel order. The entries with 0x80 and 0xFF on top show what becomes of
              // the highest byte.
              const quint32 packed[9] = { 0x000000FF, 0x0000FF00, 0x00FF0000, 0x80FFFFFF, 0x00010203,
                                          0x00000000, 0x00102030, 0xFF000000, 0x00ABCDEF };
              for (int i = 0; i < 9; ++i)
                  trigger.colors[size_t(i)] = Colors::UInt32ToColor(packed[i]);
              trigger.name = "Go";
              trigger.zone = "Stage";
              trigger.keycapStr = "K|1";
              trigger.note = "x";
              trigger.rules = { "W:1", "W:2" };
          });
      } },
    { "trigger-script",
      [] {
          return Make<TriggerResource>([](TriggerResource &trigger) {
              trigger.fn = 51;
              trigger.param1 = "PRINT \"hi\"";
              trigger.name = "Say";
          });
      } },
    { "page",
      [] {
          return Make<PageResource>([](PageResource &page) {
              page.pin = "1234";
              page.name = "Main";
              page.rules = { "W:x", "W:y" };
              page.zone = "Lobby";
          });
      } },
    { "output",
      [] {
          return Make<OutputResource>([](OutputResource &output) { output.name = "Lamp"; });
      } },
    { "port",
      [] {
          return Make<PortResource>(
              [](PortResource &port) {
                  // 250000 does not fit in 16 bits, so the rate needs a wider field.
                  port.baud = 250000;
                  port.format = 9;
                  port.rxProtocol = 3;
                  // 259 is 0x103, which leaves 3 in the record.
                  port.flags = 259; // only the low byte is stored
              },
              qint64(3));
      } },
    { "macro",
      [] {
          return Make<MacroResource>([](MacroResource &macro) {
              macro.showInMenu = 1;
              macro.enabled = true;
              macro.name = "Boot";
              macro.action = "GO 1\nGO 2";
              macro.note = "note";
          });
      } },
    { "macro-disabled",
      [] {
          return std::make_shared<MacroResource>();
      } },
    { "script",
      [] {
          return Make<ScriptResource>([](ScriptResource &script) {
              script.showInMenu = 1;
              script.name = "s";
              script.action = "PRINT 1";
          });
      } },
    { "rule",
      [] {
          return std::make_shared<RuleResource>();
      } },
    { "group",
      [] {
          return Make<GroupResource>([](GroupResource &group) {
              group.groupType = 1;
              // The mask goes in through setMask, not by a plain field write, because the record
              // also carries maskBytes, and the store tests show that a count which disagrees with
              // the mask is refused.
              group.setMask(QByteArray::fromHex("92000fc0"));
              group.name = "Front";
          });
      } },
    { "dmxtrig-range",
      [] {
          return Make<DMXTrigResource>([](DMXTrigResource &trigger) {
              trigger.channel = 511;
              // The low end, 200, lies above the high end, 50, so this row covers a range whose
              // ends are reversed.
              trigger.rangeLow = 200;
              trigger.rangeHigh = 50;
              trigger.name = "In";
              trigger.rules = { "W:1", "W:2" };
              trigger.action = "never written";
              trigger.note = "n";
          });
      } },
    { "dmxtrig-sub",
      [] {
          return Make<DMXTrigResource>([](DMXTrigResource &trigger) {
              // The mode decides which fields matter: this row sets playback and invert, the range
              // row sets the two range ends, and the change row sets delay.
              trigger.mode = DMXTrigResource::SubmasterControl;
              trigger.channel = 3;
              trigger.playback = 2;
              trigger.invert = true;
              trigger.rules = { "W:1" };
              trigger.name = "Sub";
          });
      } },
    { "dmxtrig-change",
      [] {
          return Make<DMXTrigResource>([](DMXTrigResource &trigger) {
              trigger.mode = DMXTrigResource::ActOnChange;
              trigger.delay = 1500;
              trigger.name = "Chg";
              trigger.action = "GO 3";
          });
      } },
    { "midi",
      [] {
          return Make<MIDIResource>([](MIDIResource &midi) {
              midi.disabled = true;
              midi.channel = 2;
              midi.command = 12;
              midi.data1 = 5;
              midi.data2 = 9;
              midi.name = "Prog";
              midi.action = "GO";
          });
      } },
    { "serial",
      [] {
          return Make<SerialResource>([](SerialResource &serial) {
              serial.port = 2;
              serial.search = "GO";
          });
      } },
    { "timecode",
      [] {
          return Make<TimecodeResource>([](TimecodeResource &event) {
              // The event is identified by resID itself. The store tests refuse -1 and 100000000,
              // so the value used here lies inside the accepted span.
              event.resID = 1020304;
              event.name = "A";
          });
      } },
};

} // namespace

// Runs each fixture through writing, reading back, cloning and the storage check. An ASSERT that
// fails in this body ends the whole test, so later rows are then not run.
TEST(RecordFormat, EveryClassWritesTheGoldenRecordAndReadsItBackStable)
{
    const QHash<QString, QByteArray> golden = GoldenRecords();
    // Catches a row without a golden entry and an entry without a row. It also stops the test when
    // the golden file could not be opened, since the hash is then empty.
    ASSERT_EQ(golden.size(), qsizetype(std::size(kCases)));
    for (const GoldenCase &row : kCases) {
        SCOPED_TRACE(row.name);
        const ResourcePtr resource = row.make();
        const QByteArray expected = golden.value(QString::fromLatin1(row.name));
        // Equal counts do not prove equal names. A misspelt name gives an empty array from
        // value(), and the test stops here instead of comparing against nothing.
        ASSERT_FALSE(expected.isEmpty());
        // Compared as hex text so that a failure prints readable bytes.
        EXPECT_EQ(Hex(resource->StringValue()), Hex(expected));
        ExpectStable(*resource, expected);
        // The clone carries the same record and compares equal.
        const ResourcePtr clone = resource->Clone();
        EXPECT_TRUE(clone->IsEqualTo(resource.get()));
        // An empty refusal means the record may be stored; the refusal cases in the store tests
        // expect text here.
        EXPECT_EQ(resource->StoreRefusal().toStdString(), "");
    }
}

// Pins the size of a record built with no field changed. The store test for a shortened cue counts
// on the same 2371 bytes for a cue without texts.
TEST(RecordFormat, NewRecordsHaveTheSizesOfTheirEmptyLayouts)
{
    const struct
    {
        const char *name;
        ResourcePtr resource;
        qsizetype size;
    } rows[] = {
        { "cue", std::make_shared<CueResource>(1), 2371 },
        { "zone", std::make_shared<ZoneResource>(), 2084 },
        { "timer", std::make_shared<TimerResource>(), 116 },
        { "trigger", std::make_shared<TriggerResource>(5), 73 },
        { "page", std::make_shared<PageResource>(), 33 },
        { "output", std::make_shared<OutputResource>(), 33 },
        { "macro", std::make_shared<MacroResource>(), 19 },
        { "script", std::make_shared<ScriptResource>(), 18 },
        { "rule", std::make_shared<RuleResource>(), 41 },
        { "group", std::make_shared<GroupResource>(), 18 },
        { "dmxtrig", std::make_shared<DMXTrigResource>(), 18 },
        { "midi", std::make_shared<MIDIResource>(), 19 },
        { "serial", std::make_shared<SerialResource>(), 20 },
        { "timecode", std::make_shared<TimecodeResource>(), 19 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.resource->StringValue().size(), row.size);
        // Writing a record does not make it valid; the flag is still false after StringValue(),
        // because nothing has been read into the record.
        EXPECT_FALSE(row.resource->valid);
    }
}

// A rejected read must do two things: clear valid, and leave every value that gets written as it
// was.
TEST(RecordFormat, WrongTagsVersionsAndEmptyDataLeaveTheRecordUnchangedAndNotValid)
{
    const QHash<QString, QByteArray> golden = GoldenRecords();
    QByteArray lowerCase = golden.value(QStringLiteral("cue-levels"));
    // Byte 0 is the tag letter and byte 1 the version digit. One byte is altered in each copy
    // while the rest stays a proper record, so the rejection can only come from that byte.
    lowerCase[0] = 'c';
    QByteArray pageVersion2 = golden.value(QStringLiteral("page"));
    pageVersion2[1] = '2';
    const struct
    {
        const char *name;
        std::function<ResourcePtr()> make;
        QByteArray bytes;
    } rows[] = {
        { "lower-case tag", [] { return std::make_shared<CueResource>(1); }, lowerCase },
        { "page version 2", [] { return std::make_shared<PageResource>(); }, pageVersion2 },
        { "preset into a zone", [] { return std::make_shared<ZoneResource>(); }, golden.value("cue-preset") },
        { "port into an output", [] { return std::make_shared<OutputResource>(); }, golden.value("port") },
        { "output into a port", [] { return std::make_shared<PortResource>(); }, golden.value("output") },
        { "script into a macro", [] { return std::make_shared<MacroResource>(); }, golden.value("script") },
        { "one byte", [] { return std::make_shared<MIDIResource>(); }, QByteArray("I") },
        { "empty timer", [] { return std::make_shared<TimerResource>(); }, QByteArray() },
        { "empty trigger", [] { return std::make_shared<TriggerResource>(); }, QByteArray() },
        { "empty group", [] { return std::make_shared<GroupResource>(); }, QByteArray() },
        { "empty dmxtrig", [] { return std::make_shared<DMXTrigResource>(); }, QByteArray() },
        { "empty rule", [] { return std::make_shared<RuleResource>(); }, QByteArray() },
        { "empty serial", [] { return std::make_shared<SerialResource>(); }, QByteArray() },
        { "empty timecode", [] { return std::make_shared<TimecodeResource>(); }, QByteArray() },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ResourcePtr resource = row.make();
        const QByteArray before = resource->StringValue();
        // A new record already has valid false, so the flag is raised first; otherwise the check
        // below would pass even if setStringValue never touched it.
        resource->valid = true;
        resource->setStringValue(row.bytes);
        EXPECT_FALSE(resource->valid);
        // Compares the written form before and after, which shows a field that was overwritten
        // before the input was turned down.
        EXPECT_EQ(Hex(resource->StringValue()), Hex(before));
    }
}

// Reads each pair in both directions. The tag cannot tell a page from a group or a timer from a
// trigger, so the caller has to pick the right class. Only valid is checked, not the values that
// come out.
TEST(RecordFormat, TagsSharedByTwoKindsAreAcceptedByEither)
{
    const QHash<QString, QByteArray> golden = GoldenRecords();
    PageResource page;
    page.setStringValue(golden.value("group"));
    EXPECT_TRUE(page.valid);
    GroupResource group;
    group.setStringValue(golden.value("page"));
    EXPECT_TRUE(group.valid);
    TriggerResource trigger;
    trigger.setStringValue(golden.value("timer-new"));
    EXPECT_TRUE(trigger.valid);
    TimerResource timer;
    timer.setStringValue(golden.value("trigger-new"));
    EXPECT_TRUE(timer.valid);
}

TEST(RecordFormat, TruncatedRecordsReadNoFurtherThanTheirBytes)
{
    // Every golden record cut at every length reads without touching bytes past
    // the end (the sanitizers watch), and what it reads writes a readable record.
    const QHash<QString, QByteArray> golden = GoldenRecords();
    for (const GoldenCase &row : kCases) {
        SCOPED_TRACE(row.name);
        const QByteArray whole = golden.value(QString::fromLatin1(row.name));
        // Steps through about 64 cuts of a long record and through every length of a short one. A
        // 2371 byte cue moves by 37 bytes from 0 to 2368, while a record under 128 bytes moves by
        // 1. The full length is left out, as the golden test covers it.
        for (qsizetype cut = 0; cut < whole.size(); cut += qMax<qsizetype>(1, whole.size() / 64)) {
            // NewInstance gives an unfilled record of the same class, so the fixture's own values
            // cannot hide what the cut bytes failed to supply.
            const ResourcePtr resource = row.make()->NewInstance();
            // left() copies the bytes into a buffer of their own, so a read beyond the cut leaves
            // that buffer instead of landing in the rest of the record.
            resource->setStringValue(whole.left(cut));
            // A cut may be rejected, as an empty record is; only accepted ones have to meet the
            // checks below.
            if (!resource->valid)
                continue;
            const QByteArray written = resource->StringValue();
            const ResourcePtr again = resource->NewInstance();
            again->setStringValue(written);
            EXPECT_TRUE(again->valid);
            // The comparison is with the rewritten record, not the cut one, because values lost in
            // the cut may be filled in when writing.
            EXPECT_EQ(Hex(again->StringValue()), Hex(written)) << "cut at " << cut;
        }
    }
}
