// The root class: naming, equality, change detection, revert, cloning and the
// class-name factory.
#include "records/RecordTestSupport.h"

#include "show/records/CueResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/RuleResource.h"
#include "show/records/ScriptResource.h"
#include "show/records/SerialResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/ZoneResource.h"

// Exercises the record base class on concrete records held in memory, with no show host or file
// behind them. Records are built directly or through the class-name factory, changed field by
// field, and compared after each change. Touched() and Revert() work against mOriginal, a copy
// that the test here sets by hand from Clone(). IsEqualTo() instead takes another record as its
// argument, so it needs no stored copy. In both resource numbers, -1 stands for "none".
TEST(Resource, FreshRecordsAreTouchedNotValidAndUnequalToNothing)
{
    for (const char *name :
         { "CueResource", "TimerResource", "ZoneResource", "MacroResource", "PortResource" }) {
        SCOPED_TRACE(name);
        const ResourcePtr resource = Resource::FromClassName(QString::fromLatin1(name));
        ASSERT_TRUE(resource);
        EXPECT_EQ(resource->newResID, -1);
        EXPECT_EQ(resource->resID, -1);
        EXPECT_FALSE(resource->valid);
        // A record that has no stored copy counts as changed, even with nothing set on it.
        EXPECT_TRUE(resource->Touched());
        EXPECT_FALSE(resource->IsEqualTo(nullptr));
    }
}

TEST(Resource, FileNameAndPathFollowNameNumberAndFolder)
{
    MacroResource macro(7);
    // Without a resName the number supplies the file name: 7 gives "7.macro".
    EXPECT_EQ(macro.FileName(), QStringLiteral("7.macro"));
    EXPECT_EQ(macro.Path(), QStringLiteral("7.macro"));
    macro.resName = QStringLiteral("Boot");
    macro.directory = QStringLiteral("macros/");
    // Path() puts directory and file name together without adding a separator, so directory has to
    // end in a slash itself.
    EXPECT_EQ(macro.Path(), QStringLiteral("macros/Boot.macro"));
    EXPECT_EQ(macro.IDString(), QStringLiteral("7"));
}

TEST(Resource, EqualityComparesRecordBytesAndNumbersButNotNameOrFolder)
{
    MacroResource a(3);
    MacroResource b(3);
    a.name = "Go";
    b.name = "Go";
    b.directory = QStringLiteral("elsewhere/");
    b.resName = QStringLiteral("x");
    EXPECT_TRUE(a.IsEqualTo(&b));
    // A pending number is part of equality: 4 against -1 makes two otherwise equal macros differ.
    b.newResID = 4;
    EXPECT_FALSE(a.IsEqualTo(&b));
    b.newResID = -1;
    // The text inside the record is compared with letter case, whereas Touched() ignores case in
    // resName.
    b.name = "GO";
    EXPECT_FALSE(a.IsEqualTo(&b));
    b.name = "Go";
    b.externalChanges = true;
    EXPECT_FALSE(a.IsEqualTo(&b));
}

TEST(Resource, CloneSharesTheModificationTimeAndDropsAPendingNumber)
{
    auto timer = std::make_shared<TimerResource>();
    timer->resID = 2;
    timer->newResID = 5;
    timer->directory = QStringLiteral("timers/");
    timer->resModified = std::make_shared<QDateTime>(QDateTime::fromSecsSinceEpoch(1000));
    timer->name = "T";
    const ResourcePtr clone = timer->Clone();
    // The pointers are compared, not the times: both records refer to one QDateTime, so changing
    // it in place would show in both.
    EXPECT_EQ(clone->resModified.get(), timer->resModified.get());
    EXPECT_EQ(clone->newResID, -1);
    // The path uses resID 2; the pending 5 has no part in it.
    EXPECT_EQ(clone->Path(), QStringLiteral("timers/2.timer"));
    // The source still has newResID 5 and the clone -1, so they match only once the source is
    // reset.
    EXPECT_FALSE(clone->IsEqualTo(timer.get()));
    timer->newResID = -1;
    EXPECT_TRUE(clone->IsEqualTo(timer.get()));
}

TEST(Resource, TouchedAndRevertAgainstTheStoredCopy)
{
    auto macro = std::make_shared<MacroResource>(1);
    macro->resName = QStringLiteral("Boot");
    macro->mOriginal = macro->Clone();
    EXPECT_FALSE(macro->Touched());
    macro->resName = QStringLiteral("BOOT"); // letter case alone is no change
    EXPECT_FALSE(macro->Touched());
    // The stored copy was cloned before this time was set, so the time alone is a change.
    macro->resModified = std::make_shared<QDateTime>(QDateTime::fromSecsSinceEpoch(5));
    EXPECT_TRUE(macro->Touched());
    macro->resModified.reset();
    macro->resID = 9;
    macro->resName = QStringLiteral("Other");
    macro->name = "kept";
    EXPECT_TRUE(macro->Touched());
    // Revert() brings back the number and the file name. The macro's own text stays "kept", and
    // Touched() does not count that difference.
    macro->Revert();
    EXPECT_EQ(macro->resID, 1);
    EXPECT_EQ(macro->resName, QStringLiteral("Boot"));
    EXPECT_EQ(macro->name, QStringLiteral("kept"));
    EXPECT_FALSE(macro->Touched());
}

TEST(Resource, FactoryKnowsFourteenNamesWithoutRegardToCase)
{
    const ResourcePtr cue = Resource::FromClassName(QStringLiteral("cueresource"));
    ASSERT_TRUE(std::dynamic_pointer_cast<CueResource>(cue));
    EXPECT_EQ(std::static_pointer_cast<CueResource>(cue)->channels, 2048);
    const auto timer
        = std::dynamic_pointer_cast<TimerResource>(Resource::FromClassName(QStringLiteral("TimerResource")));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->fn[0], 255);
    EXPECT_EQ(timer->enabled, 1);
    const auto zone
        = std::dynamic_pointer_cast<ZoneResource>(Resource::FromClassName(QStringLiteral("ZoneResource")));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->mask, QByteArray(2048, '\0'));
    // A class having its own header is not enough: a name the factory lacks gives null, and so
    // does an empty one.
    for (const char *name : { "MIDIResource", "SerialResource", "FunctionResource", "" })
        EXPECT_FALSE(Resource::FromClassName(QString::fromLatin1(name))) << name;
    int known = 0;
    // Each non-null result adds 1, so one name missing from the factory would give 13.
    for (const char *name :
         { "ScriptResource", "CueResource", "DMXTrigResource", "GroupResource", "MacroResource",
           "OutputResource", "PageResource", "PortResource", "RuleResource", "StationResource",
           "TimecodeResource", "TimerResource", "TriggerResource", "ZoneResource" })
        known += Resource::FromClassName(QString::fromLatin1(name)) != nullptr;
    EXPECT_EQ(known, 14);
}

TEST(Resource, TextsThatAreNotUtf8SurviveReadingCloningAndWriting)
{
    // A record from another writer: Latin-1 bytes in the name.
    QByteArray record = QByteArray("M1") + QByteArray(14, '\0') + QByteArray("Caf\xe9\0GO\0\0", 9);
    auto macro = std::make_shared<MacroResource>();
    // The record is a 16-byte head ("M1" and 14 zeros) followed by two NUL-ended texts and a last
    // zero. The explicit length 9 is needed because the literal contains NULs.
    macro->setStringValue(record);
    ASSERT_TRUE(macro->valid);
    macro->name = macro->name.text(); // what an editor hands back unchanged
    EXPECT_EQ(RecordTestSupport::Hex(macro->StringValue()), RecordTestSupport::Hex(record));
    EXPECT_EQ(RecordTestSupport::Hex(macro->Clone()->StringValue()), RecordTestSupport::Hex(record));
    // Newly set text is stored as UTF-8, so the é takes two bytes, C3 A9, in place of the single
    // E9.
    macro->name = QStringLiteral("Café");
    EXPECT_EQ(macro->name.bytes(), QByteArray("Caf\xc3\xa9"));
}
