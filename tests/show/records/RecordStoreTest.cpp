// Records stored through a show controller, live against the device double
// (Apache's WebDAV share as the SD card) and in an offline show folder: a
// record that cannot hold its values is refused before anything is written,
// and a cue is written whole unless only its head was ever loaded.
#include "CaseNames.h"
#include "DeviceDouble.h"
#include "RecordingWebDAVListener.h"
#include "TestSupport.h"
#include "device/controller/Morvantis.h"
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/PageResource.h"
#include "show/records/RuleResource.h"
#include "show/records/ScriptResource.h"
#include "show/records/SerialResource.h"
#include "show/records/StationResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "show/records/ZoneResource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Drives record storage through a Morvantis controller and checks both the answers the listener
// collects and the files that end up on disk. The same tests run against a running device double
// and against a plain folder, chosen by the fixture's bool parameter. SetUp prepares the show
// folder, tests place or read files there directly, and store() sends one record and hands back
// the answers. A table of records with values they cannot hold feeds the refusal test; the
// remaining tests follow one cue file as it is shortened, partly loaded or renumbered.
struct RefusalCase
{
    const char *limit;
    std::function<ResourcePtr()> make;
};

// Gives the record an id and a folder, which Path() needs, and only then runs fill, so a case can
// still replace the id as the timecode rows do. The folder is relative to the show and ends in a
// slash.
template<class T> ResourcePtr With(const char *folder, std::function<void(T &)> fill)
{
    auto resource = std::make_shared<T>();
    resource->resID = 1;
    resource->directory = QString::fromLatin1(folder);
    fill(*resource);
    return resource;
}

// Makes the distinct texts W:0, W:1 and so on. The refusal rows ask for 256, one more than a
// single byte can count.
QList<RecordText> Rules(int count)
{
    QList<RecordText> rules;
    for (int i = 0; i < count; ++i)
        rules << RecordText(QStringLiteral("W:%1").arg(i));
    return rules;
}

// Most numeric rows sit just outside a field's width, where a plain narrowing would silently store
// another number. Each row otherwise keeps to defaults, so the named value is what causes the
// refusal.
const RefusalCase kRefusals[] = {
    { "cue rules",
      [] {
          return With<CueResource>("cues/1/", [](CueResource &c) { c.rules = Rules(256); });
      } },
    { "trigger rules",
      [] {
          return With<TriggerResource>("controls/", [](TriggerResource &t) { t.rules = Rules(256); });
      } },
    { "page rules",
      [] {
          return With<PageResource>("stations/1/p1/", [](PageResource &p) { p.rules = Rules(256); });
      } },
    { "dmx trigger rules",
      [] {
          return With<DMXTrigResource>("dmxtriggers/", [](DMXTrigResource &d) { d.rules = Rules(256); });
      } },
    { "operand above 32 bits",
      [] {
          return With<TriggerResource>("controls/", [](TriggerResource &t) { t.param1 = "2147483648"; });
      } },
    { "operand the text marker",
      [] {
          // This number fits in 32 bits but is reserved to mark a text operand, so storing it as a
          // number would be ambiguous.
          return With<TimerResource>("timers/", [](TimerResource &t) { t.param1[1] = "-2147483648"; });
      } },
    { "operand of twenty digits",
      [] {
          // Too large even for 64 bits, so the conversion to a number fails before any range check
          // could see a value.
          return With<TimerResource>("timers/",
                                     [](TimerResource &t) { t.param1[0] = "99999999999999999999"; });
      } },
    { "timer time",
      [] {
          return With<TimerResource>("timers/", [](TimerResource &t) { t.time = 2147483648LL; });
      } },
    { "timer off time",
      [] {
          return With<TimerResource>("timers/", [](TimerResource &t) { t.offTime = -2147483649LL; });
      } },
    { "definition value",
      [] {
          // The low 32 bits of this value are all zero, so cutting it to 32 bits would store 0.
          return With<TriggerResource>("controls/", [](TriggerResource &t) { t.value = 1LL << 32; });
      } },
    { "schedule ends early",
      [] {
          return With<TimerResource>("timers/", [](TimerResource &t) {
              t.repeatSeconds = -1;
              // The -1 in the middle ends the schedule early, which would leave 120 behind the
              // end.
              t.hourlySchedule = { 60, -1, 120 };
          });
      } },
    { "schedule past the hour",
      [] {
          return With<TimerResource>("timers/", [](TimerResource &t) {
              t.repeatSeconds = -1;
              // An hour has 3600 seconds, numbered 0 to 3599, so this is the first offset past it.
              t.hourlySchedule = { 3600 };
          });
      } },
    { "dmx channel",
      [] {
          return With<DMXTrigResource>("dmxtriggers/", [](DMXTrigResource &d) { d.channel = 65536; });
      } },
    { "dmx range",
      [] {
          // Cut to 16 bits, 70000 would become 4464 and still look like a plausible value.
          return With<DMXTrigResource>("dmxtriggers/", [](DMXTrigResource &d) { d.rangeHigh = 70000; });
      } },
    { "dmx submaster",
      [] {
          return With<DMXTrigResource>("dmxtriggers/", [](DMXTrigResource &d) {
              // The mode is set along with the value because playback counts only in this mode;
              // the delay row below does the same with mode 2.
              d.mode = 1;
              d.playback = 65536;
          });
      } },
    { "dmx delay",
      [] {
          return With<DMXTrigResource>("dmxtriggers/", [](DMXTrigResource &d) {
              d.mode = 2;
              d.delay = -1;
          });
      } },
    { "dmx kind",
      [] {
          // The low byte of 256 is 0, so a kind stored in one byte would turn into kind 0.
          return With<DMXTrigResource>("dmxtriggers/", [](DMXTrigResource &d) { d.mode = 256; });
      } },
    { "group mask",
      [] {
          return With<GroupResource>("groups/", [](GroupResource &g) { g.setMask(QByteArray(65536, '\1')); });
      } },
    { "timecode above",
      [] {
          return With<TimecodeResource>("timecode/", [](TimecodeResource &e) { e.resID = 100000000; });
      } },
    { "timecode unset",
      [] {
          return With<TimecodeResource>("timecode/", [](TimecodeResource &e) { e.resID = -1; });
      } },
    { "text with a NUL",
      [] {
          // The explicit length of 3 keeps the NUL inside the string; without it the conversion
          // would stop after the a. The rule row below passes 5 for the same reason.
          return With<MacroResource>("macros/",
                                     [](MacroResource &m) { m.name = QString::fromUtf8("a\0b", 3); });
      } },
    { "rule text with a NUL",
      [] {
          return With<RuleResource>(
              "rules/", [](RuleResource &r) { r.ruleStr = RecordText::FromBytes(QByteArray("W:\0T:", 5)); });
      } },
    { "station that did not parse",
      [] {
          // The second line does not parse. The failure happens while the text is set and has to
          // be remembered until the record is stored.
          return With<StationResource>(
              "stations/1/", [](StationResource &s) { s.setStringValue("name = \"A\";\nx = = 1;\n"); });
      } },
    { "cue of no known type",
      [] {
          return With<CueResource>("cues/1/", [](CueResource &c) { c.type = 3; });
      } },
    { "cue channels",
      [] {
          return With<CueResource>("cues/1/", [](CueResource &c) { c.channels = 65536; });
      } },
    { "stream cue texts past the stream",
      [] {
          return With<CueResource>("cues/1/", [](CueResource &c) {
              c.type = CueResource::StreamCue;
              // The head of a stream cue takes 4096 bytes, so 5000 characters of note would run
              // into the stream data.
              c.note = QString(5000, QLatin1Char('n'));
          });
      } },
    { "definition without a function",
      [] {
          return With<TriggerResource>("controls/", [](TriggerResource &t) { t.fn = 0; });
      } },
    { "group mask length",
      [] {
          return With<GroupResource>("groups/", [](GroupResource &g) {
              g.setMask("ab");
              // Set after setMask so that the count, 5, disagrees with the two bytes of the mask.
              g.maskBytes = 5;
          });
      } },
    { "zone mask",
      [] {
          // One byte more than the 2048 a zone mask may hold.
          return With<ZoneResource>("presets/1/", [](ZoneResource &z) { z.mask = QByteArray(2049, '\0'); });
      } },
};

// A stream cue record of 4096 bytes of head and stream data of the given length.
QByteArray StreamCueFile(qsizetype streamLength, const char *name)
{
    // Id 250 belongs to the file 2.50.cue that the tests write these bytes to.
    CueResource cue(250);
    cue.type = CueResource::StreamCue;
    cue.name = name;
    QByteArray stream(streamLength, '\0');
    // Gives the stream a byte pattern that wraps at 256, for example i = 20 gives 260 and so 4, so
    // that lost or moved data can be told from zeros.
    for (qsizetype i = 0; i < streamLength; ++i)
        stream[i] = char(i * 13);
    cue.streamData = stream;
    return cue.StringValue();
}

// The same requests against a live controller and an offline show folder.
class Store : public ::testing::TestWithParam<bool>
{
protected:
    // Sets root, the folder on disk the tests look into, and base, the prefix handed to the
    // controller. Live, base is a path relative to the card; offline it is the full folder path. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        if (live()) {
            ASSERT_TRUE(device.start());
            controller.externalAddress->setValue(device.address());
            controller.setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
            root = device.sdCardFolder() + QStringLiteral("/shows/Gala");
            base = QStringLiteral("shows/Gala/");
        } else {
            ASSERT_TRUE(temporary.isValid());
            root = temporary.filePath(QStringLiteral("Gala"));
            controller.isRealDevice = false;
            controller.localFile = root;
            base = root + QLatin1Char('/');
        }
        // QFile does not create folders, so write() would fail without these. mkpath also makes
        // the parents, which gives the station case its stations/1.
        for (const char *folder : { "cues/1", "controls", "stations/1/p1", "dmxtriggers", "timers", "groups",
                                    "timecode", "macros", "rules", "presets/1" })
            ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + QString::fromLatin1(folder)));
    }

    bool live() const { return GetParam(); }
    QString file(const QString &path) const { return root + QLatin1Char('/') + path; }
    // Returns a marker text when the file cannot be opened, so a missing file is not mistaken for
    // an empty one.
    QByteArray read(const QString &path) const
    {
        QFile stream(file(path));
        return stream.open(QIODevice::ReadOnly) ? stream.readAll() : QByteArray("<missing>");
    }
    // WriteOnly truncates, so the file ends up with exactly these bytes. A short write counts as
    // failure.
    bool write(const QString &path, const QByteArray &bytes) const
    {
        QFile stream(file(path));
        return stream.open(QIODevice::WriteOnly) && stream.write(bytes) == bytes.size();
    }
    // Sends the record and waits for the given number of answers, one unless the caller expects
    // more. The exchange empties the listener, so the next call counts from zero. EXPECT is used
    // because ASSERT cannot be used in a function that returns a value.
    QStringList store(const ResourcePtr &resource, qsizetype answers = 1)
    {
        EXPECT_TRUE(controller.RequestStoreResource(base, resource, &listener, QVariant()));
        EXPECT_TRUE(listener.waitForCalls(answers));
        return std::exchange(listener.calls, {});
    }

    QTemporaryDir temporary;
    // Members are destroyed in reverse order, so the controller goes before the device it talks to
    // and before the temporary folder.
    DeviceDouble device;
    Morvantis controller;
    RecordingWebDAVListener listener { RecordingWebDAVListener::View::Sizes };
    QString root;
    QString base;
};

} // namespace

TEST_P(Store, ARecordThatCannotHoldItsValuesIsRefusedAndNothingReachesTheCard)
{
    for (const RefusalCase &row : kRefusals) {
        SCOPED_TRACE(row.limit);
        const ResourcePtr resource = row.make();
        // The record must report the problem by itself, before a controller is involved.
        EXPECT_FALSE(resource->StoreRefusal().isEmpty());
        const QString path = resource->Path();
        // The one answer is an error that names the record's path, the same live and offline.
        EXPECT_EQ(store(resource),
                  QStringList { QStringLiteral("ERROR 422 ") + path + QStringLiteral(" []") });
        EXPECT_FALSE(QFileInfo::exists(file(path)));
    }
}

// Puts a 34096 byte file in place and stores a much smaller cue over it. Bytes of the old stream
// left behind the new end would show up in the size.
TEST_P(Store, AShortenedCueLeavesAFileOfItsOwnLength)
{
    ASSERT_TRUE(write(QStringLiteral("cues/1/2.50.cue"), StreamCueFile(30000, "long")));
    auto cue = std::make_shared<CueResource>(250);
    cue->directory = QStringLiteral("cues/1/");
    cue->name = "short";
    EXPECT_EQ(store(cue), QStringList { QStringLiteral("ACK 4 cues/1/2.50.cue []") });
    const QByteArray stored = read(QStringLiteral("cues/1/2.50.cue"));
    // 2371 bytes for a cue without texts plus the 5 letters of the name.
    EXPECT_EQ(stored.size(), 2371 + 5);
    EXPECT_EQ(stored, cue->StringValue());
}

// The file has 4096 + 30000 = 34096 bytes, of which the cue knows only the first 24576. Storing it
// must replace that part and leave the other 9520 bytes alone.
TEST_P(Store, APartiallyLoadedStreamCueKeepsItsTail)
{
    const QByteArray original = StreamCueFile(30000, "before");
    ASSERT_TRUE(write(QStringLiteral("cues/1/2.50.cue"), original));
    auto cue = std::make_shared<CueResource>(250);
    cue->directory = QStringLiteral("cues/1/");
    if (live()) {
        ASSERT_TRUE(controller.RequestLoadResource(base, cue, &listener, QVariant()));
        ASSERT_TRUE(listener.waitForCalls(1));
        // Drops the answer to the load, so that store() waits for its own answer and returns
        // nothing else.
        listener.calls.clear();
    } else {
        // Offline loads come whole; a cue read from its first 24576 bytes is what a live load gives.
        cue->setStringValue(original.left(CueResource::kRangeLength));
    }
    // Without this state the cue would be written whole and the rest of the stream would be lost,
    // so the test stops if it does not hold.
    ASSERT_TRUE(cue->PartiallyLoaded());
    cue->name = "after";
    EXPECT_EQ(store(cue), QStringList { QStringLiteral("ACK 4 cues/1/2.50.cue []") });
    const QByteArray stored = read(QStringLiteral("cues/1/2.50.cue"));
    // The new name is a letter shorter, yet the size must not change, because the stream starts at
    // a fixed place after the head.
    ASSERT_EQ(stored.size(), original.size());
    EXPECT_EQ(stored.left(CueResource::kRangeLength), cue->StringValue());
    EXPECT_EQ(stored.mid(CueResource::kRangeLength), original.mid(CueResource::kRangeLength));
}

// This cue was never loaded from the old file, so the new file must hold exactly what the cue has
// in memory and none of the old stream.
TEST_P(Store, ARenumberedCueIsStoredWholeThenTheOldFileGoes)
{
    ASSERT_TRUE(write(QStringLiteral("cues/1/2.50.cue"), StreamCueFile(30000, "old")));
    auto cue = std::make_shared<CueResource>(250);
    cue->directory = QStringLiteral("cues/1/");
    cue->newResID = 300;
    // Live, storing the new file and deleting the old one are answered separately and in that
    // order; offline, one answer names both files.
    const QStringList answers = store(cue, live() ? 2 : 1);
    if (live())
        EXPECT_EQ(answers, (QStringList { "ACK 4 cues/1/3.00.cue []", "ACK 2 cues/1/2.50.cue []" }));
    else
        EXPECT_EQ(answers, QStringList { "ACK 4 cues/1/2.50.cue,cues/1/3.00.cue []" });
    EXPECT_EQ(read(QStringLiteral("cues/1/3.00.cue")), cue->StringValue());
    // Polls until the old file is gone instead of looking just once.
    EXPECT_TRUE(TestSupport::waitFor(
        [&] { return !QFileInfo::exists(file(QStringLiteral("cues/1/2.50.cue"))); }));
}

// Runs every Store test twice, with true for the live device and false for the offline folder.
INSTANTIATE_TEST_SUITE_P(LiveAndOffline, Store, ::testing::Bool(), TestSupport::liveOrOffline);
