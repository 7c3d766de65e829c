// The corners of each record layout that the golden records do not reach:
// older layouts, short data, header words that double as markers, and the
// fields each class derives.
#include "records/RecordTestSupport.h"

#include "common/values/Colors.h"
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/RuleResource.h"
#include "show/records/ScriptResource.h"
#include "show/records/SerialResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "show/records/ZoneResource.h"

#include <QLocale>
#include <QtEndian>

using RecordTestSupport::Hex;

namespace {

// A zero-filled header of size bytes that starts with the tag letter and the version digit. size
// must be at least 2. Tests set the other header bytes they need and append the texts.
QByteArray Header(const char *tagAndVersion, qsizetype size)
{
    QByteArray header(size, '\0');
    header[0] = tagAndVersion[0];
    header[1] = tagAndVersion[1];
    return header;
}

} // namespace

// ---- Cues, presets and zones

TEST(CueRecord, FileNamesAndNumbersInHundredthsWhateverTheLocale)
{
    // German swaps the decimal point and the grouping mark, so a number formatted by the default
    // locale would show up in these names.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Cue numbers are hundredths: 150 gives the file name 1.50 with both decimals, but the ID 1.5
    // without trailing zeros. A preset uses its number as it is.
    const struct
    {
        qint64 id;
        qint64 type;
        const char *fileName;
        const char *idString;
    } rows[] = {
        { 150, CueResource::Cue, "1.50.cue", "1.5" },
        { 100, CueResource::Cue, "1.00.cue", "1" },
        { 5, CueResource::StreamCue, "0.05.cue", "0.05" },
        { 1234567, CueResource::Cue, "12345.67.cue", "12345.67" },
        { 150, CueResource::Preset, "150.preset", "150" },
    };
    for (const auto &row : rows) {
        CueResource cue(row.id);
        cue.type = row.type;
        EXPECT_EQ(cue.FileName(), QString::fromLatin1(row.fileName));
        EXPECT_EQ(cue.IDString(), QString::fromLatin1(row.idString));
    }
    QLocale::setDefault(QLocale::c());
}

TEST(CueRecord, StreamCuesLoadedThroughTheirRangeArePartial)
{
    CueResource stream;
    // With no channels, mask or stream data, what remains is the fixed part of the record, 4096
    // bytes. Stream data follows it.
    stream.type = CueResource::StreamCue;
    stream.channels = 0;
    stream.mask.clear();
    stream.streamData = QByteArray();
    const QByteArray exact = stream.StringValue();
    ASSERT_EQ(exact.size(), 4096);
    CueResource read;
    read.setStringValue(exact);
    // An empty stream that was read in full is present but empty, which differs from no stream
    // data, and it needs no store range.
    ASSERT_TRUE(read.streamData.has_value());
    EXPECT_TRUE(read.streamData->isEmpty());
    EXPECT_FALSE(read.PartiallyLoaded());
    EXPECT_FALSE(read.StoreRange().has_value());

    // The record is 4096 + 30000 = 34096 bytes. Cut to the first 24576, it leaves 24576 - 4096 =
    // 20480 bytes of stream, so the cue knows it is partial and limits its store range to the part
    // it loaded.
    stream.streamData = QByteArray(30000, 'x');
    read.setStringValue(stream.StringValue().left(CueResource::kRangeLength));
    EXPECT_EQ(read.streamData->size(), 20480);
    EXPECT_TRUE(read.PartiallyLoaded());
    ASSERT_TRUE(read.StoreRange().has_value());
    EXPECT_EQ(read.StoreRange()->length, CueResource::kRangeLength);
    // Loads always cover the first 24576 bytes.
    EXPECT_EQ(CueResource().Range()->length, CueResource::kRangeLength);
    EXPECT_FALSE(CueResource().StoreRange().has_value());
}

TEST(CueRecord, ChannelValuesThroughTheCueOrAZoneMask)
{
    CueResource cue(1);
    // Mask bits run from the highest down: 0x80 in the first byte is channel 1 and 0x40 is channel
    // 2. Channel 2 has a level of 7 but is not in the cue's own mask.
    cue.mask[0] = char(0x80);
    cue.levels[0] = char(200);
    cue.levels[1] = char(7);
    ZoneResource zone;
    zone.mask[0] = char(0x40); // channel 2 only
    // A zone's mask takes the place of the cue's, so channel 2 reads 7 through the zone and
    // channel 1 reads -1. Channels count from 1; for 0 and 2049, which are out of range, the
    // answer is -1 without a zone and 0 with one.
    const struct
    {
        qint64 channel;
        const ZoneResource *zone;
        qint64 level;
    } rows[] = {
        { 0, nullptr, -1 },  { 2049, nullptr, -1 }, { 0, &zone, 0 },  { 2049, &zone, 0 },
        { 1, nullptr, 200 }, { 2, nullptr, -1 },    { 1, &zone, -1 }, { 2, &zone, 7 },
    };
    for (const auto &row : rows)
        EXPECT_EQ(cue.ChannelValue(row.channel, row.zone), row.level) << row.channel;
    // As a stream cue, the same record no longer answers with the 200 it still holds for channel
    // 1.
    cue.type = CueResource::StreamCue;
    EXPECT_EQ(cue.ChannelValue(1, nullptr), -1);
}

TEST(CueRecord, ShortBlocksReadShortAndAreWrittenAtTheirHeaderSize)
{
    // Sixteen channels need two mask bytes and sixteen levels. The cut leaves the 64-byte header
    // and one mask byte, so channel 9, the first bit of the second byte, must read as not set and
    // not run past the mask.
    CueResource cue(1);
    cue.channels = 16;
    cue.mask = QByteArray::fromHex("ffff");
    cue.levels = QByteArray(16, char(9));
    CueResource read;
    read.setStringValue(cue.StringValue().left(64 + 1));
    EXPECT_EQ(read.mask.size(), 1);
    EXPECT_TRUE(read.levels.isEmpty());
    EXPECT_EQ(read.ChannelValue(9, nullptr), -1);
    // Writing goes by the channel count in the header, not by the bytes that were read, so the
    // missing mask byte and levels are filled in again.
    EXPECT_EQ(read.StringValue().size(), 64 + 2 + 16 + 3);
}

// A cue whose type names none of the three forms (a newer writer's, or a
// damaged byte) is read as a cue; whatever follows its header is carried as
// read, so a copy, a clone or a clipboard bundle never turns it into nothing
// or into a blank cue. It is still never stored.
TEST(CueRecord, AnUnknownTypeIsWrittenAgainAsRead)
{
    CueResource known(1);
    known.name = QStringLiteral("Look");
    const QByteArray body = known.StringValue().mid(64);
    // after is what follows the header. The data for "three" has an explicit length of 7 because
    // it contains a NUL, at which a plain C string would end.
    const struct
    {
        const char *name;
        char type;
        QByteArray after;
        qsizetype headerBytes;
    } cases[] = {
        { "percent sign", '%', body, 64 },
        { "tilde", '~', body, 64 },
        { "three", char(3), QByteArray("\x01\x02\0tail", 7), 64 },
        { "255, header only", char(255), QByteArray(), 64 },
        { "header cut short", char(9), QByteArray(), 20 },
    };
    for (const auto &c : cases) {
        QByteArray record = known.StringValue().left(c.headerBytes) + c.after;
        // Byte 2 of the header holds the cue type, so this alone turns a known record into an
        // unknown one.
        record[2] = c.type;
        CueResource cue(5);
        cue.setStringValue(record);
        EXPECT_TRUE(cue.valid) << c.name;
        EXPECT_EQ(cue.StringValue(), record) << c.name;
        // The clone and the copy constructor are checked apart from the cue itself, since each has
        // to carry the raw bytes along. A text from StoreRefusal means that the cue may not be
        // stored.
        EXPECT_EQ(cue.Clone()->StringValue(), record) << c.name;
        EXPECT_EQ(CueResource(&cue).StringValue(), record) << c.name;
        EXPECT_FALSE(cue.StoreRefusal().isEmpty()) << c.name;
        // Read again over a cue of a known form, nothing of the unknown one stays.
        cue.setStringValue(known.StringValue());
        EXPECT_EQ(cue.StringValue(), known.StringValue()) << c.name;
    }
}

TEST(ZoneRecord, AHeaderWithoutTheClosingNulsReadsTheSameZone)
{
    ZoneResource zone;
    zone.mask[0] = char(0x80);
    zone.mask[1] = char(0x80);
    const QByteArray record = zone.StringValue();
    ZoneResource read;
    read.setStringValue(record.left(2080));
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.mask, zone.mask);
}

// ---- Timers

TEST(TimerRecord, OperandsAsHeaderNumbersOrTexts)
{
    // A plain decimal number goes into the header word and comes back in its shortest form, so
    // "007" returns as "7". Other texts, including the empty one, "+5" and a lone "-", put
    // 0x80000000 in the word and are kept as text.
    const struct
    {
        const char *operand;
        qint32 word;
        const char *readBack;
    } rows[] = {
        { "42", 42, "42" },
        { "007", 7, "7" },
        { "-7", -7, "-7" },
        { "", qint32(0x80000000), "" },
        { "GO 1", qint32(0x80000000), "GO 1" },
        { "+5", qint32(0x80000000), "+5" },
        { "-", qint32(0x80000000), "-" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.operand);
        TimerResource timer;
        timer.param1[0] = row.operand;
        const QByteArray record = timer.StringValue();
        // Timers and triggers share this rule but not the place: the word of the timer's first
        // operand is at byte 52, the trigger's at byte 4.
        EXPECT_EQ(qFromLittleEndian<qint32>(record.constData() + 52), row.word);
        TimerResource read;
        read.setStringValue(record);
        EXPECT_EQ(read.param1[0], QString::fromLatin1(row.readBack));
        TriggerResource trigger;
        trigger.param1 = row.operand;
        const QByteArray definition = trigger.StringValue();
        EXPECT_EQ(qFromLittleEndian<qint32>(definition.constData() + 4), row.word);
        TriggerResource readTrigger;
        readTrigger.setStringValue(definition);
        EXPECT_EQ(readTrigger.param1, QString::fromLatin1(row.readBack));
    }
}

TEST(TimerRecord, SpecificDaysAreBigEndianAndEveryOtherDayTypeLittleEndian)
{
    // For day type 2 the months 0x8000 are written as 80 00, for the other types as 00 80. Reading
    // gives back the same values only if the reader picks the byte order by the day type.
    const struct
    {
        qint64 dayType;
        const char *months;
        const char *days;
    } rows[] = { { 2, "8000", "fffffffe" }, { 1, "0080", "feffffff" }, { 0, "0080", "feffffff" } };
    for (const auto &row : rows) {
        TimerResource timer;
        timer.dayType = row.dayType;
        timer.day1_months = 0x8000;
        timer.day1_days = 0xFFFFFFFE;
        const QByteArray record = timer.StringValue();
        EXPECT_EQ(record.mid(18, 2).toHex(), QByteArray(row.months));
        EXPECT_EQ(record.mid(20, 4).toHex(), QByteArray(row.days));
        TimerResource read;
        read.setStringValue(record);
        EXPECT_EQ(read.day1_months, 0x8000);
        EXPECT_EQ(read.day1_days, 0xFFFFFFFEu);
    }
}

TEST(TimerRecord, HourlyScheduleOnlyWithRepeatMinusOne)
{
    TimerResource timer;
    timer.repeatSeconds = -1;
    timer.hourlySchedule = { 0, 900, 1800, 2700 };
    timer.note = "N";
    QByteArray record = timer.StringValue();
    // The schedule is a row of little-endian 16-bit numbers closed by ffff: 900 is 0x0384 and so
    // 8403. The note "N" with its NUL follows directly, so a reader that missed the end mark would
    // lose the note too.
    EXPECT_EQ(record.mid(112 + 3).toHex(), QByteArray("000084030807 8c0affff4e00").replace(" ", ""));
    TimerResource read;
    read.setStringValue(record);
    EXPECT_EQ(read.hourlySchedule, timer.hourlySchedule);
    EXPECT_EQ(read.note, "N");

    // An empty schedule still writes its end mark when repeatSeconds is -1. With 15, neither
    // schedule nor mark is written, and reading clears the schedule that read held from before.
    timer.hourlySchedule.clear();
    EXPECT_EQ(timer.StringValue().mid(112 + 3).toHex(), QByteArray("ffff4e00"));
    timer.repeatSeconds = 15;
    timer.hourlySchedule = { 5 };
    record = timer.StringValue();
    EXPECT_EQ(record.size(), 112 + 3 + 2);
    read.setStringValue(record);
    EXPECT_TRUE(read.hourlySchedule.isEmpty());
    // A schedule cut short ends where the bytes end.
    timer.repeatSeconds = -1;
    // Three schedule bytes hold one whole number and half of the next, and the half is dropped.
    timer.hourlySchedule = { 1, 2 };
    read.setStringValue(timer.StringValue().left(112 + 3 + 3));
    EXPECT_EQ(read.hourlySchedule, QList<qint16>({ 1 }));
}

TEST(TimerRecord, NegativeOffsetsAndFreshTimers)
{
    TimerResource timer;
    timer.timerType = 1;
    // -900 is 0xFFFFFC7C, stored as a signed little-endian number at byte 8.
    timer.time = -900;
    const QByteArray record = timer.StringValue();
    EXPECT_EQ(record.mid(8, 4).toHex(), QByteArray("7cfcffff"));
    TimerResource read;
    read.setStringValue(record);
    EXPECT_EQ(read.time, -900);
    timer.resID = 7;
    EXPECT_EQ(timer.FileName(), QStringLiteral("7.timer"));
    const TimerResource byNumber(3);
    EXPECT_EQ(byNumber.fn[0], 0);
    EXPECT_EQ(byNumber.enabled, 0);
}

TEST(TimerRecord, VersionOneCarriesTwoScriptsAndKeepsTheOtherActionFields)
{
    QByteArray record = Header("T1", 48);
    record[4] = 1;
    // The texts are the name, two scripts and the note, each closed by a NUL; the second script is
    // empty. The length is given because of the NULs inside.
    record += QByteArray("Old\0GO 1\0\0note\0", 15);
    TimerResource timer;
    // These are set before reading to show that version 1 leaves them as they were.
    timer.target = { 4, 4 };
    timer.value = { 9, 9 };
    timer.setStringValue(record);
    ASSERT_TRUE(timer.valid);
    EXPECT_EQ(timer.name, "Old");
    // A script from version 1 becomes function 51 with the text as its operand, and an empty one
    // becomes function 255. Writing the timer again produces version 2.
    EXPECT_EQ(timer.fn[0], 51);
    EXPECT_EQ(timer.param1[0], "GO 1");
    EXPECT_EQ(timer.fn[1], 255);
    EXPECT_EQ(timer.target[0], 4);
    EXPECT_EQ(timer.value[1], 9);
    EXPECT_EQ(timer.note, "note");
    EXPECT_EQ(timer.StringValue().at(1), '2');
}

TEST(TimerRecord, AVersionTwoRecordCutAfterItsHeader)
{
    TimerResource timer;
    // "12" is stored in the header and survives the cut. "text" and the name come after the
    // header, so they read as empty while the record stays valid.
    timer.param1 = { "12", "text" };
    timer.name = "gone";
    TimerResource read;
    read.setStringValue(timer.StringValue().left(112));
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.param1[0], "12");
    EXPECT_EQ(read.param1[1], "");
    EXPECT_EQ(read.name, "");
}

TEST(TimerRecord, PredicatesOfTheFunctionCodes)
{
    TimerResource timer;
    timer.fn = { 1, 11 };
    timer.target = { 3, 5 };
    EXPECT_TRUE(timer.UsesTarget(0));
    EXPECT_TRUE(timer.UsesPlaybackIndex(0));
    EXPECT_FALSE(timer.UsesValue(0)); // not for a cue
    EXPECT_TRUE(timer.UsesFadeTime(0));
    EXPECT_FALSE(timer.UsesFadeTime(1));
    // The timer has two actions, 0 and 1; an index past them answers false.
    EXPECT_FALSE(timer.UsesTarget(2));
    timer.fn[0] = 52;
    EXPECT_TRUE(timer.UsesParam1(0));
    EXPECT_FALSE(timer.UsesTarget(0));
}

// ---- Station definitions, pages and ports

TEST(TriggerRecord, ZoneFlagsColoursAndOptionBits)
{
    TriggerResource trigger(5);
    EXPECT_TRUE(trigger.IsEmpty());
    EXPECT_EQ(trigger.FileName(), QStringLiteral("5.button"));
    // A zone and a fade time alone do not make a button count as filled.
    trigger.zone = "Z";
    trigger.fadeUpTime = 2;
    EXPECT_TRUE(trigger.IsEmpty());
    EXPECT_EQ(quint8(trigger.StringValue().at(62)), 3);
    trigger.colors[8] = Colors::UInt32ToColor(0); // opaque black reads as not set
    // Only the low byte is stored: 0x1C2 loses its 0x100 and reads back as 0xC2, which is 194.
    trigger.optionFlags = 0x1C2;
    TriggerResource read;
    read.setStringValue(trigger.StringValue());
    EXPECT_EQ(Colors::ColorToUInt32(read.colors[8]), TriggerResource::kUnsetColor);
    EXPECT_EQ(read.optionFlags, 194);
    EXPECT_EQ(read.zone, "Z");

    // The same bytes marked as version 1 show that this version has no colour at byte 16: the
    // 0x00112233 put there reads as not set.
    QByteArray version1 = trigger.StringValue();
    version1[1] = '1';
    trigger.colors[0] = Colors::UInt32ToColor(0x00112233);
    version1.replace(16, 4, QByteArray::fromHex("33221100"));
    read.setStringValue(version1);
    EXPECT_EQ(Colors::ColorToUInt32(read.colors[0]), TriggerResource::kUnsetColor);
    trigger.resType = 3;
    EXPECT_EQ(trigger.FileName(), QStringLiteral("5"));
}

TEST(TriggerRecord, TheOlderLayoutBehindFunctionZero)
{
    // Function 0 in a version 2 header selects the older layout and is read as 255. Byte 63 is the
    // number of rules, here 2. The keycap text is cleared, while the note keeps its earlier value.
    QByteArray record = Header("T2", 64);
    record[62] = 3;
    record[63] = 2;
    record += QByteArray("Old\0W:1\0W:2\0Zone\0", 17);
    TriggerResource trigger;
    trigger.keycapStr = "K";
    trigger.note = "kept";
    trigger.setStringValue(record);
    EXPECT_EQ(trigger.fn, 255);
    EXPECT_EQ(trigger.rules, QList<RecordText>({ "W:1", "W:2" }));
    EXPECT_EQ(trigger.zone, "Zone");
    EXPECT_EQ(trigger.keycapStr, "");
    EXPECT_EQ(trigger.note, "kept");

    // With 0 in byte 62 instead of 3, only the name is taken from the texts, and the rules set
    // beforehand stay.
    record[62] = 0;
    TriggerResource nameOnly;
    nameOnly.rules = { "mine" };
    nameOnly.setStringValue(record);
    EXPECT_EQ(nameOnly.name, "Old");
    EXPECT_EQ(nameOnly.fn, 255);
    EXPECT_EQ(nameOnly.rules, QList<RecordText>({ "mine" }));
}

TEST(TriggerRecord, TwoHundredFiftyFiveRulesFitTheCount)
{
    // 255 is the most that a one-byte count can hold. Numbering starts at 0, so the last rule is
    // "254".
    TriggerResource trigger;
    for (int i = 0; i < 255; ++i)
        trigger.rules << QString::number(i);
    TriggerResource read;
    read.setStringValue(trigger.StringValue());
    EXPECT_EQ(read.rules.size(), 255);
    EXPECT_EQ(read.rules.last(), "254");
    EXPECT_TRUE(trigger.StoreRefusal().isEmpty());
}

TEST(PageRecord, PinZoneAndFileName)
{
    PageResource page;
    page.resID = 12;
    page.directory = QStringLiteral("stations/1/p2/");
    // The file name here is 0.page although resID is 12; the directory tells the pages apart.
    EXPECT_EQ(page.Path(), QStringLiteral("stations/1/p2/0.page"));
    // The pin has eight bytes at byte 8 of the record: longer ones are cut, shorter ones are
    // filled with NULs. An empty zone in the record replaces the one already set.
    page.pin = "1234567890";
    PageResource read;
    read.zone = "before";
    read.setStringValue(page.StringValue());
    EXPECT_EQ(read.pin, "12345678");
    EXPECT_EQ(read.zone, "");
    page.pin = "1234";
    EXPECT_EQ(page.StringValue().mid(8, 8).toHex(), QByteArray("3132333400000000"));
}

TEST(PortRecord, EmptinessAndTheConstructorsName)
{
    PortResource port(3);
    EXPECT_EQ(port.name, "COM3");
    EXPECT_FALSE(port.IsEmpty());
    // The default rate of 9600 is 0x2580, little-endian at byte 2.
    EXPECT_EQ(port.StringValue().mid(2, 4).toHex(), QByteArray("80250000"));
    // Without a name the rate decides: 115200 counts as empty, 9600 does not.
    port.name = "";
    port.baud = 115200;
    EXPECT_TRUE(port.IsEmpty());
    port.baud = 9600;
    EXPECT_FALSE(port.IsEmpty());
    EXPECT_EQ(PortResource().name, "COM-1");
}

// ---- Macros, groups, DMX triggers and events

TEST(MacroRecord, AnyDisabledByteButZeroReadsDisabledAndWritesOne)
{
    QByteArray record = Header("M1", 16);
    // Byte 3 is the disabled flag. A 2 reads as disabled and is written back as 1, the same value
    // that a new macro writes.
    record[3] = 2;
    MacroResource macro;
    macro.setStringValue(record);
    EXPECT_FALSE(macro.enabled);
    EXPECT_EQ(macro.StringValue().at(3), 1);
    EXPECT_EQ(macro.StringValue().at(3), MacroResource().StringValue().at(3));
}

TEST(GroupRecord, AMaskPromisedLongerThanTheDataIsCut)
{
    QByteArray record = Header("G1", 16);
    // The mask length is little-endian, 300 being 2C 01. Only 10 bytes follow, so maskBytes is
    // lowered to 10 and nothing is left for the name.
    record[2] = char(300 & 0xFF);
    record[3] = char(300 >> 8);
    record += QByteArray(10, char(0xAA));
    GroupResource group;
    group.setStringValue(record);
    EXPECT_EQ(group.maskBytes, 10);
    EXPECT_EQ(group.mask().size(), 10);
    EXPECT_EQ(group.name, "");

    GroupResource none;
    // Changing the returned block must not reach the group, and asking for a mask must not create
    // one: mMask stays unset.
    QByteArray block = none.mask();
    block += 'x';
    EXPECT_TRUE(none.mask().isEmpty());
    EXPECT_FALSE(none.mMask.has_value());
}

TEST(DMXTrigRecord, FieldsTheKindDoesNotCarryKeepTheirValues)
{
    DMXTrigResource sub;
    sub.mode = DMXTrigResource::SubmasterControl;
    sub.playback = 2;
    DMXTrigResource read;
    // Rules are replaced by the record's empty list, while the range, which a submaster trigger
    // does not carry, stays at 128 to 255.
    read.rules = { "a", "b", "c" };
    read.setStringValue(sub.StringValue());
    EXPECT_TRUE(read.rules.isEmpty());
    EXPECT_EQ(read.rangeLow, 128);
    EXPECT_EQ(read.rangeHigh, 255);
    const ResourcePtr clone = sub.Clone();
    EXPECT_EQ(std::static_pointer_cast<DMXTrigResource>(clone)->delay, 0);
}

TEST(EventRecords, DisabledBitAndTimecodeNames)
{
    QByteArray record = Header("I1", 16);
    // Only the top bit of byte 2 means disabled: 0xFF has it set, 0x7F has all the others.
    record[2] = char(0xFF);
    MIDIResource midi;
    midi.setStringValue(record);
    EXPECT_TRUE(midi.disabled);
    record[2] = 0x7F;
    midi.setStringValue(record);
    EXPECT_FALSE(midi.disabled);

    // The number packs four pairs of digits, so 1020304 is padded to 01020304 and split into
    // 01:02:03:04. A negative number is padded to eight characters with its sign, but its ID stays
    // plain. The resource name plays no part.
    const struct
    {
        qint64 id;
        const char *fileName;
        const char *idString;
    } rows[] = {
        { 1020304, "01020304.tcevent", "01:02:03:04" },
        { 0, "00000000.tcevent", "00:00:00:00" },
        { -1, "-0000001.tcevent", "-1" },
    };
    for (const auto &row : rows) {
        TimecodeResource event;
        event.resID = row.id;
        event.resName = QStringLiteral("ignored");
        EXPECT_EQ(event.FileName(), QString::fromLatin1(row.fileName));
        EXPECT_EQ(event.IDString(), QString::fromLatin1(row.idString));
    }
}
