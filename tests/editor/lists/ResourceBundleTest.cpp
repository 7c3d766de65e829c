// The clipboard bundle: its text both ways, the damaged texts a clipboard can
// bring, and the class look-up the Edit menu uses.
#include "editor/lists/ResourceBundle.h"
#include "show/records/CueResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/TimerResource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Puts raw bytes under the bundle's type, bypassing CopyToClipboard(), so that text no bundle
// would write can be tried. The clipboard takes ownership of the mime data.
void PutOnClipboard(const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(ResourceBundle::kMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

TEST(ResourceBundle, RoundTripKeepsEveryByteAndTheNumbers)
{
    auto timer = std::make_shared<TimerResource>(5);
    // Commas also separate the header fields, so this name comes back whole only if the record is
    // read by its length and not up to the next comma.
    timer->name = "a,b,,c";
    auto group = std::make_shared<GroupResource>(-1);
    ResourceBundle bundle;
    bundle.AddResource(timer, 5, 7);
    bundle.AddResource(group, -1, 0);
    const QByteArray text = bundle.StringValue();
    // A record is class, number, type and byte count, each followed by a comma, and then exactly
    // that many bytes.
    EXPECT_TRUE(text.startsWith("TimerResource,5,7," + QByteArray::number(timer->StringValue().size()) + ","));
    EXPECT_TRUE(timer->StringValue().contains('\0')) << "the record bytes hold NULs";

    ResourceBundle read;
    read.setStringValue(text);
    ASSERT_EQ(read.res.size(), 2);
    EXPECT_EQ(read.resID, (QList<qint64> { 5, -1 }));
    EXPECT_EQ(read.resType, (QList<qint64> { 7, 0 }));
    EXPECT_EQ(read.res[0]->StringValue(), timer->StringValue()) << "commas and NULs come back byte for byte";
    EXPECT_EQ(dynamic_cast<TimerResource *>(read.res[0].get())->name.text(), timer->name.text());
    EXPECT_NE(dynamic_cast<GroupResource *>(read.res[1].get()), nullptr);
    EXPECT_EQ(ResourceBundle().StringValue(), QByteArray());
}

TEST(ResourceBundle, DamagedTextsKeepTheRecordsBeforeTheDamage)
{
    // One sound record of number 3 and type 0, put before or after the damage to show which side
    // of it survives.
    const QByteArray group = "GroupResource,3,0," + QByteArray::number(GroupResource(3).StringValue().size()) + ","
        + GroupResource(3).StringValue();
    // Reading stops at the first record whose header cannot be used, so a sound group after a
    // negative length or an unknown class is lost too. A length past the end does not stop it:
    // with 999 announced and three bytes there, the cue is still made. Class names match in any
    // case and come back in their proper spelling.
    const struct
    {
        const char *name;
        QByteArray text;
        QStringList classes;
    } cases[] = {
        { "cut short in the numbers", group + "CueResource,5,0", { "GroupResource" } },
        { "no comma at all", "CueResource", {} },
        { "negative length", "CueResource,5,0,-20," + group, {} },
        { "unknown class first", "WidgetResource,1,0,0," + group, {} },
        { "unknown class second", group + "WidgetResource,1,0,0,", { "GroupResource" } },
        { "lower-case class", "cueresource,5,0,0,", { "CueResource" } },
        { "MIDI events paste", "MIDIResource,2,0,0,", { "MIDIResource" } },
        { "length past the end", group + "CueResource,5,0,999,abc", { "GroupResource", "CueResource" } },
    };
    for (const auto &c : cases) {
        ResourceBundle bundle;
        bundle.setStringValue(c.text);
        QStringList classes;
        for (const ResourcePtr &res : bundle.res)
            classes << ResourceBundle::ClassNameOf(*res);
        EXPECT_EQ(classes, c.classes) << c.name;
    }
    ResourceBundle cue;
    // With a length of 0 there are no record bytes, so the cue's number 5 can only come from the
    // header.
    cue.setStringValue("CueResource,5,0,0,");
    ASSERT_EQ(cue.res.size(), 1);
    EXPECT_EQ(cue.res[0]->resID, 5);
}

TEST(ResourceBundle, NumberFieldsReadTheirLeadingNumberAndSaturate)
{
    // Leading spaces are skipped and reading ends at the first character that is not a digit, so
    // "1e3" gives 1 and not 1000. No digits give 0, and a number too large for 64 bits stops at
    // the nearest limit.
    const struct
    {
        QByteArray field;
        qint64 id;
    } cases[] = {
        { "12", 12 },
        { " 7 ", 7 },
        { "1x", 1 },
        { "1e3", 1 },
        { "-4", -4 },
        { "x", 0 },
        { "", 0 },
        { "1e300", 1 },
        { "99999999999999999999", std::numeric_limits<qint64>::max() },
        { "-99999999999999999999", std::numeric_limits<qint64>::min() },
    };
    for (const auto &c : cases) {
        ResourceBundle bundle;
        // The same field is used for number and type, so one case checks both.
        bundle.setStringValue("CueResource," + c.field + "," + c.field + ",0,");
        ASSERT_EQ(bundle.res.size(), 1) << c.field.constData();
        EXPECT_EQ(bundle.resID[0], c.id) << c.field.constData();
        EXPECT_EQ(bundle.resType[0], c.id) << c.field.constData();
    }
}

TEST(ResourceBundle, TheClipboardCarriesItUnderItsOwnType)
{
    QGuiApplication::clipboard()->setText("just text");
    EXPECT_EQ(ResourceBundle::GetFromClipboard(), nullptr);
    EXPECT_FALSE(ResourceBundle::IsClassAvailable("CueResource"));
    // An empty bundle must not wipe what the user had copied before.
    ResourceBundle().CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "just text") << "an empty bundle leaves the clipboard";

    ResourceBundle bundle;
    bundle.AddResource(std::make_shared<CueResource>(1), 1, 0);
    bundle.AddResource(std::make_shared<GroupResource>(2), 2, 0);
    bundle.CopyToClipboard();
    // The class look-up ignores case, and an empty class name matches nothing.
    EXPECT_TRUE(ResourceBundle::IsClassAvailable("groupresource"));
    EXPECT_FALSE(ResourceBundle::IsClassAvailable("TimerResource"));
    EXPECT_FALSE(ResourceBundle::IsClassAvailable(QString()));
    const auto read = ResourceBundle::GetFromClipboard();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->res.size(), 2);

    PutOnClipboard("GarbageWithoutCommas");
    const auto none = ResourceBundle::GetFromClipboard();
    // Null is kept for a clipboard without the bundle type, so callers must also expect a bundle
    // that holds no records.
    ASSERT_NE(none, nullptr) << "bundle data from which nothing can be read is still a bundle";
    EXPECT_TRUE(none->res.isEmpty());
}

} // namespace
