// The zone list against a live controller (Apache's WebDAV share and the device
// double) and an offline show folder: listing, new and deleted zones, and rows
// that cannot be read.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "ZoneRecords.h"
#include "common/text/StringConversions.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/buttons/SuperPushButton.h"
#include "editor/dialogs/NewCueStackWindow.h"
#include "editors/capture/ZoneListBox.h"
#include "editors/capture/ZoneListModel.h"
#include "editors/capture/ZoneListPanel.h"
#include "show/records/ZoneResource.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Runs the zone list panel over a show folder that each test fills itself, and compares the result
// as one text built by rows(). The order is start(), then writing the folders, then open(),
// because the panel lists them when it is shown. Showing nothing and then the same panel again
// makes it read the folder anew, which is how tests bring in changes made behind its back. Clicks
// on New and Delete lead to a prompt or to a message whose answer is queued beforehand. The
// derived fixtures run against the live server only and let it refuse one kind of request.
class ZoneList : public ::testing::TestWithParam<bool>
{
protected:
    // Not called from SetUp, since several tests must fill in the device options before the server
    // starts.
    bool start(const DeviceDoubleOptions &options = {}) { return f.start(GetParam(), options); }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    void open()
    {
        panel = new ZoneListPanel;
        f.view->ShowPanel(panel, {});
        // Returning only when idle lets a test call rows() straight after open().
        ASSERT_TRUE(waitUntilIdle());
    }
    bool waitUntilIdle()
    {
        // The three conditions have to hold in the same poll. A panel that is not busy may still
        // have work waiting or running at the host.
        return TestSupport::waitFor([&] { return !panel->busy() && f.host().waiting() == 0 && !f.host().running(); });
    }
    // Each row as "name presets playback channels", with "!" for an unreadable row.
    std::string rows() const
    {
        // The lines are sorted here as plain text, so the result does not depend on how the panel
        // orders its rows. "Zone 10" therefore comes before "Zone 2" in the expected texts,
        // although the panel itself sorts them the other way.
        QStringList shown;
        ZoneListModel *model = panel->zones();
        for (int row = 0; row < model->RowCount(); ++row) {
            QString line;
            for (int column = 0; column < ZoneListModel::ColumnCount; ++column)
                line += (column ? "|" : "") + model->CellText(row, column);
            // The mark follows the last column without a separator, so an unreadable zone without
            // presets reads "Zone 2|0|-|-!".
            if (model->Zone(row)->unreadable)
                line += "!";
            shown << line;
        }
        shown.sort(Qt::CaseInsensitive);
        return shown.join(";").toStdString();
    }

    EditorFixture f;
    ZoneListPanel *panel = nullptr;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Modes, ZoneList, ::testing::Bool(), ModeName);

TEST_P(ZoneList, ListsZoneFoldersWithPresetsPlaybackAndChannels)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", ZoneRecord(1, "1-10,15")));
    // Of what lies in Front, two files count as presets: the suffix is matched in either case,
    // while notes.txt and the preset in the nested folder are left out.
    ASSERT_TRUE(f.show.write("presets/Front/1.preset", "p"));
    ASSERT_TRUE(f.show.write("presets/Front/2.PRESET", "p"));
    ASSERT_TRUE(f.show.write("presets/Front/notes.txt", "n"));
    ASSERT_TRUE(f.show.write("presets/Front/old/3.preset", "nested"));
    ASSERT_TRUE(f.show.write("presets/stray.preset", "a file directly in presets/"));
    // No record in Back: its row says so, and the rows after it are read all the same.
    ASSERT_TRUE(f.show.mkpath("presets/Back"));
    ASSERT_TRUE(f.show.write("presets/Back/1.preset", "p"));
    // The highest index a byte can hold, shown as playback 256. No channels are set, so its line
    // ends in an empty column.
    ASSERT_TRUE(f.show.write("presets/Zone 10/0.zone", ZoneRecord(255, "")));
    ASSERT_TRUE(f.show.write("presets/Zone 2/0.zone", "not a zone record"));
    ASSERT_NO_FATAL_FAILURE(open());
    // Presets are counted even where the record is missing or invalid: Back still shows 1 with
    // dashes for playback and channels. Front's index 1 is shown as playback 2.
    EXPECT_EQ(rows(), "Back|1|-|-!;Front|2|2|1-10, 15;Zone 10|0|256|;Zone 2|0|-|-!");
    EXPECT_EQ(panel->ListCaption()->Text(), "4 zones");
    EXPECT_TRUE(panel->LoadIndicator()->isHidden());
    EXPECT_EQ(f.host().cueStackRefreshes, 4) << "each new row has the window read its zone names again";

    // Names sort in natural order, numbers by value.
    panel->ObjectList()->sortByColumn(ZoneListModel::Name, Qt::AscendingOrder);
    // Rows 0 and 1 are Back and Front. Compared as text, "Zone 10" would stand here instead.
    EXPECT_EQ(panel->zones()->CellText(2, 0), "Zone 2");
    EXPECT_EQ(panel->zones()->CellText(3, 0), "Zone 10");
    panel->ObjectList()->sortByColumn(ZoneListModel::Playback, Qt::DescendingOrder);
    EXPECT_EQ(panel->zones()->CellText(0, 0), "Zone 10");

    // A zone deleted on the device goes at the next activation; a new one comes.
    ASSERT_TRUE(QDir(f.show.file("presets/Front")).removeRecursively());
    ASSERT_TRUE(f.show.write("presets/Side/0.zone", ZoneRecord(0, "3")));
    // The same panel object is hidden and shown again, so the rows it already holds must be
    // matched against the new listing: Front goes, Side comes, the other three stay.
    f.view->ShowPanel(nullptr, {});
    f.view->ShowPanel(panel, {});
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(rows(), "Back|1|-|-!;Side|0|1|3;Zone 10|0|256|;Zone 2|0|-|-!");
}

// A show without "presets/" lists no zones and opening makes nothing on the
// card (no MKCOL, no alert); the first new zone makes "presets/" with its own
// folder, "presets/" first since its listing answered 404.
TEST_P(ZoneList, AMissingPresetsFolderIsMadeByTheFirstZoneNotByOpening)
{
    DeviceDoubleOptions options;
    // The log has to be asked for before start(), which hands the options to the device.
    options.accessLog = true;
    ASSERT_TRUE(start(options));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(panel->ListCaption()->Text(), "No Zones (Click \"+\" to add a new Zone)");
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    NewCueStackWindow *prompt = f.form.findChild<NewCueStackWindow *>();
    ASSERT_NE(prompt, nullptr);
    prompt->NameField()->setText("Stage");
    QTest::mouseClick(prompt->CreateButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("presets/Stage/0.zone"); }));
    ASSERT_TRUE(waitUntilIdle());
    // Neither the missing folder nor the creation of the zone may alert the user.
    EXPECT_EQ(f.hooks.beeps, 0);
    if (f.show.live()) {
        // Waits for the entry of the last folder to reach the log before the whole log is read.
        // Otherwise the count below could be taken too early.
        ASSERT_TRUE(
            f.show.device.waitForAccessLog(QStringLiteral("MKCOL /sdcard/shows/Gala/presets/Stage/ 201")));
        // The listing found no "presets/": it is made first, then the zone's folder, each once.
        const QStringList made = f.show.device.accessLog().split(u'\n').filter(QStringLiteral("MKCOL"));
        // Checked with ASSERT because the lines after it index into the list.
        ASSERT_EQ(made.size(), 2) << qPrintable(made.join(u'\n'));
        // The order matters in WebDAV: MKCOL does not create missing parents, so asking for Stage/
        // first would fail.
        EXPECT_TRUE(made.at(0).contains(QStringLiteral("MKCOL /sdcard/shows/Gala/presets/ 201")))
            << qPrintable(made.join(u'\n'));
        EXPECT_TRUE(made.at(1).contains(QStringLiteral("MKCOL /sdcard/shows/Gala/presets/Stage/ 201")))
            << qPrintable(made.join(u'\n'));
    }
}

TEST_P(ZoneList, NewZoneMakesItsFolderThenAnEmptyRecord)
{
    ASSERT_TRUE(start());
    // With the parent folder already there, this test covers the usual path, in contrast to the
    // one above.
    ASSERT_TRUE(f.show.mkpath("presets"));
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    NewCueStackWindow *prompt = f.form.findChild<NewCueStackWindow *>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->windowTitle(), "New Zone");
    prompt->NameField()->setText("Stage");
    QTest::mouseClick(prompt->CreateButton(), Qt::LeftButton);
    // The record can only exist inside its folder, so finding it shows that both steps were done.
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("presets/Stage/0.zone"); }));
    ASSERT_TRUE(waitUntilIdle());
    // A new zone has no presets, playback index 0 shown as 1, and no channels, hence the empty
    // last column.
    ASSERT_TRUE(TestSupport::waitFor([&] { return rows() == "Stage|0|1|"; }));
    EXPECT_EQ(f.show.read("presets/Stage/0.zone"), ZoneRecord(0, ""));
    if (f.show.live()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("LOAD ZONES"); }));
    }

    // A name that is no single folder name makes nothing.
    panel->CreateNewZoneHandler("../Escape");
    panel->CreateNewZoneHandler("a/b");
    ASSERT_TRUE(waitUntilIdle());
    // These are the places where the two names would have ended up: "../Escape" leads out of
    // presets/ into the show folder, and "a/b" would begin with a folder "a". The handler is
    // called directly, so the refusal does not rest on the prompt.
    EXPECT_FALSE(f.show.exists("Escape"));
    EXPECT_FALSE(f.show.exists("presets/a"));
}

TEST_P(ZoneList, DeleteAsksThenRemovesTheZoneFolder)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", ZoneRecord(0, "1")));
    ASSERT_TRUE(f.show.write("presets/Front/1.preset", "p"));
    ASSERT_TRUE(f.show.write("presets/Back/0.zone", ZoneRecord(0, "2")));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    // The name is looked up without regard to case: "front" finds Front.
    const int row = panel->GetRowForZoneName("front");
    panel->ObjectList()->setSelectedRow(row);
    EXPECT_TRUE(panel->DeleteButton()->isEnabled());
    // Selecting a row enables Delete but not Settings.
    EXPECT_FALSE(panel->SettingsButton()->isEnabled());

    // Answers are button positions and are queued before the click that raises the message. Here 1
    // is Cancel; further down 0 confirms.
    f.hooks.answerNextMessages({ 1 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == 1; }));
    EXPECT_EQ(f.hooks.messages.last().text, "Do you want to delete zone \"Front\"?");
    EXPECT_EQ(f.hooks.messages.last().explanation, "This operation cannot be undone.");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(f.show.exists("presets/Front/0.zone")) << "Cancel deletes nothing";

    f.hooks.answerNextMessages({ 0 });
    // Taken before the second click, because listing the zones has already raised the counter.
    const int refreshes = f.host().cueStackRefreshes;
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    // The folder disappears first and the row follows, so the row text is polled for separately
    // below.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("presets/Front"); }));
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return rows() == "Back|0|1|2"; }));
    EXPECT_GT(f.host().cueStackRefreshes, refreshes);
    if (f.show.live()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("LOAD ZONES"); }));
    }
}

TEST_P(ZoneList, MarkedZoneShowsDashesUntilItIsReadAgain)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", ZoneRecord(0, "1")));
    ASSERT_NO_FATAL_FAILURE(open());
    // Marking ignores case as well, and a name that is not in the list changes nothing.
    panel->MarkZoneDirty("FRONT");
    panel->MarkZoneDirty("Nowhere");
    // Dashes without "!" tell a marked zone from an unreadable one. The preset count is hidden
    // too, although no preset was touched.
    EXPECT_EQ(rows(), "Front|-|-|-");
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", ZoneRecord(4, "7-9")));
    f.view->ShowPanel(nullptr, {});
    f.view->ShowPanel(panel, {});
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(rows(), "Front|0|5|7-9");
}

// The device refuses to delete one zone: the row stays and the user is told.
class ZoneListRefusingDelete : public ZoneList
{ };

INSTANTIATE_TEST_SUITE_P(Live, ZoneListRefusingDelete, ::testing::Values(true), ModeName);

TEST_P(ZoneListRefusingDelete, RefusedDeleteKeepsTheRow)
{
    DeviceDoubleOptions refuse;
    // Only DELETE below this folder is answered with 500. Listing and reading still work, so the
    // row is complete before the attempt.
    refuse.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'DELETE'\">")
                          << QStringLiteral("Redirect 500 /sdcard/shows/Gala/presets/Front/")
                          << QStringLiteral("</If>");
    ASSERT_TRUE(start(refuse));
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", ZoneRecord(0, "1")));
    ASSERT_NO_FATAL_FAILURE(open());
    panel->ObjectList()->setSelectedRow(0);
    // Two answers are needed: the first confirms the question, the second closes the message about
    // the failure.
    f.hooks.answerNextMessages({ 0, 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == 2; }));
    EXPECT_EQ(f.hooks.messages.last().text, "The zone \"Front\" could not be deleted.");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(f.show.exists("presets/Front/0.zone"));
    EXPECT_EQ(rows(), "Front|0|1|1");
}

TEST_P(ZoneList, DoublePressOpensZoneSettingsAndFileNewAsksForAName)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", ZoneRecord(0, "1")));
    ASSERT_NO_FATAL_FAILURE(open());
    // The signal is emitted directly, so the panel must check the selection itself.
    emit panel->ObjectList()->DoublePressed();
    EXPECT_TRUE(f.host().selectedItems.isEmpty()) << "no row selected: nothing opens";
    panel->ObjectList()->setSelectedRow(0);
    emit panel->ObjectList()->DoublePressed();
    // Opening the settings takes two things together: the flag that picks the settings page, and
    // the selection of the zone's item.
    EXPECT_TRUE(f.host().pages().selectZoneSettings);
    EXPECT_EQ(f.host().selectedItems, QStringList({ "Presets/Front" }));

    EXPECT_TRUE(panel->HandlesCommand("FileNew"));
    EXPECT_FALSE(panel->HandlesCommand("FileClose"));
    // The menu command ends in the same prompt as the New button.
    EXPECT_TRUE(panel->RunCommand("FileNew", -1));
    EXPECT_NE(f.form.findChild<NewCueStackWindow *>(), nullptr);
}

// The device refuses to list one zone folder: that row says so, the others are read.
class ZoneListRefusingAListing : public ZoneList
{ };

INSTANTIATE_TEST_SUITE_P(Live, ZoneListRefusingAListing, ::testing::Values(true), ModeName);

TEST_P(ZoneListRefusingAListing, AnUnlistableZoneDoesNotStopTheOthers)
{
    DeviceDoubleOptions refuse;
    // Only the folder listing, PROPFIND, is refused for Back. Its record is valid and could still
    // be fetched, yet the row counts as unreadable because the listing failed.
    refuse.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PROPFIND'\">")
                          << QStringLiteral("Redirect 500 /sdcard/shows/Gala/presets/Back/")
                          << QStringLiteral("</If>");
    ASSERT_TRUE(start(refuse));
    ASSERT_TRUE(f.show.write("presets/Back/0.zone", ZoneRecord(0, "1")));
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", ZoneRecord(3, "2-3")));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(rows(), "Back|0|-|-!;Front|0|4|2-3");
}
