// The Zone Settings tab over a live zone folder (Apache's WebDAV share) and an
// offline one, hosted as the cue list editor hosts it; and the presets
// placeholder.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "ZoneRecords.h"
#include "common/text/StringConversions.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "editors/capture/CueZonePanel.h"
#include "editors/capture/PresetsListPanel.h"
#include "show/records/ZoneResource.h"

#include <QLabel>
#include <QTest>

namespace {

// Drives a zone settings tab with real key input and compares what it stores, byte for byte, with
// records built by ZoneRecord. The fixture's bool picks the live or the offline show. A test may
// write a record or replace the show config first, then calls open(), which connects two signal
// recorders and waits for the record to be read. After that it edits through type() and ends with
// DoApply, DoRevert or PanelWillClose. Stores finish later, so results are polled for or read once
// the host is idle. The last test stands alone and checks the page shown in place of a presets
// list.
const QByteArray kShow = "dmx = { channelCount = 512; playbackCount = 4; };\n";

class ZoneSettings : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(start({})); }
    // Separate from SetUp so that a derived fixture can start with its own device options. It
    // makes the Front folder without a record, so a test that needs one writes it before open().
    bool start(const DeviceDoubleOptions &options)
    {
        if (!f.start(GetParam(), options))
            return false;
        f.host().UpdateShowConfig(kShow);
        return f.show.mkpath("presets/Front");
    }
    void TearDown() override
    {
        // The tab goes before the wait, so idleness is also checked for work it leaves behind. A
        // test that deleted the tab itself sets the pointer to null, which makes this delete a
        // no-op.
        delete tab;
        EXPECT_TRUE(f.host().waitForIdle());
    }

    // The host's steps: make, attach, open, embed.
    void open()
    {
        // A failed ASSERT in here returns from open() alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        tab = new CueZonePanel(&f.host(), "Front", &f.form);
        // Each signal becomes a short text: touched gives "T", untouched "-", and giving back adds
        // "B". Closing after an edit thus reads "-B".
        QObject::connect(tab, &CueZonePanel::OverrideTouched, tab, [this](bool touched, bool giveBack) {
            overrides << QString("%1%2").arg(touched ? "T" : "-", giveBack ? "B" : "");
        });
        QObject::connect(tab, &CueZonePanel::ZoneUpdated, tab,
                         [this](const std::shared_ptr<ZoneResource> &, bool stored) { updates << stored; });
        // Both recorders are connected before this call, so that reports sent while opening are
        // caught too.
        tab->PanelDidOpen();
        tab->resize(580, int(tab->contentHeight()));
        tab->show();
        // The field is enabled once a valid record, or the lack of one, is known. Typing earlier
        // would meet a disabled field.
        ASSERT_TRUE(TestSupport::waitFor([&] { return tab->ChannelsField()->isEnabled(); }));
    }
    void type(const QString &text)
    {
        tab->ChannelsField()->selectAll();
        tab->ChannelsField()->setFocus();
        // keyClicks with an empty text would send no key and leave the old text standing, so
        // Backspace deletes the selection instead.
        if (text.isEmpty())
            QTest::keyClick(tab->ChannelsField(), Qt::Key_Backspace);
        else
            QTest::keyClicks(tab->ChannelsField(), text);
    }
    bool acknowledged(int count) const
    {
        return TestSupport::waitFor([&] { return updates.count(true) >= count; });
    }

    EditorFixture f;
    CueZonePanel *tab = nullptr;
    QStringList overrides;
    QList<bool> updates;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Modes, ZoneSettings, ::testing::Bool(), ModeName);

TEST_P(ZoneSettings, AFolderWithoutRecordShowsPlaybackOneAndApplyWritesIt)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(tab->PlaybackMenu()->currentText(), "1");
    // Four rows come from playbackCount = 4 in kShow.
    EXPECT_EQ(tab->PlaybackMenu()->count(), 4);
    EXPECT_EQ(tab->ChannelsField()->text(), "");
    EXPECT_FALSE(tab->touched());
    EXPECT_EQ(overrides.last(), "-");

    type("3-5, 9");
    EXPECT_TRUE(tab->touched());
    EXPECT_EQ(overrides.last(), "T");
    // The host marks the zone at the edit itself, before Apply is called.
    EXPECT_TRUE(f.host().dirtyZones.contains("Front"));
    tab->DoApply();
    ASSERT_TRUE(acknowledged(1));
    // The record counts playbacks from 0, so the menu's "1" is stored as index 0. The blank typed
    // after the comma leaves no trace in the bytes.
    EXPECT_EQ(f.show.read("presets/Front/0.zone"), ZoneRecord(0, "3-5,9"));
    EXPECT_FALSE(tab->touched());
    EXPECT_EQ(overrides.last(), "-");
    EXPECT_EQ(updates.first(), false) << "the host hears of the store at once, then of its acknowledgement";
}

TEST_P(ZoneSettings, ThePlaybackMenuStopsAtTheRecordsByte)
{
    f.host().UpdateShowConfig("dmx = { playbackCount = 300; };");
    ASSERT_NO_FATAL_FAILURE(open());
    // The config asks for 300 playbacks, but the index is stored in one byte. The menu ends at row
    // 254, shown as "255".
    EXPECT_EQ(tab->PlaybackMenu()->count(), 255);
    EXPECT_EQ(tab->PlaybackMenu()->itemText(254), "255");
}

TEST_P(ZoneSettings, WithoutAPlaybackCountThePlaybackMenuHasNoRows)
{
    f.host().UpdateShowConfig("dmx = { channelCount = 512; };");
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(tab->PlaybackMenu()->count(), 0) << "no blank row that would write playback 1";
}

TEST_P(ZoneSettings, ChannelTextsAndPlaybackAreTheRecordsBytes)
{
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", ZoneRecord(2, "1-10,15")));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(tab->ChannelsField()->text(), "1-10, 15");
    EXPECT_EQ(tab->PlaybackMenu()->currentText(), "3");

    // The cases run on one tab, each typed over the one before. Touched is judged against the
    // saved "1-10,15" and not against the previous text: the second case clears the flag that the
    // first one set.
    const struct
    {
        QString typed;
        QString channels; // as the record then reads
        bool touched;
    } cases[] = {
        { "1-16384", "1-16384", true },
        { "1 - 10 + 15", "1-10, 15", false },   // the same channels written otherwise
        { "1>10,15", "1-10, 15", false },
        { "0, 16385, 7", "7", true },           // out of range numbers are ignored
        { "4, 5x, 9", "4-5", true },            // reading stops at a letter
        { "", "", true },
        { "20-18, 3", "3, 20", true },          // a backwards range sets nothing more
    };
    for (const auto &c : cases) {
        type(c.typed);
        // The zone's mask is read rather than the field, so this checks what was parsed and not
        // what is displayed.
        EXPECT_EQ(StringConversions::GroupString(tab->zone()->mask, 1), c.channels) << c.typed.toStdString();
        EXPECT_EQ(tab->touched(), c.touched) << c.typed.toStdString();
    }

    // The user's playback choice; Revert brings the saved copy back.
    tab->PlaybackMenu()->showPopup();
    tab->PlaybackMenu()->hidePopup();
    // Setting the index in code does not send Qt's activated signal, which stands for a user's
    // choice. It is therefore emitted by hand on the next line.
    tab->PlaybackMenu()->setCurrentIndex(0);
    emit tab->PlaybackMenu()->activated(0);
    EXPECT_EQ(tab->zone()->playbackIndex, 0);
    // Two edits are pending here, the channels of the last case and the playback, and one revert
    // must undo both.
    tab->DoRevert();
    EXPECT_EQ(tab->ChannelsField()->text(), "1-10, 15");
    EXPECT_EQ(tab->PlaybackMenu()->currentText(), "3");
    EXPECT_FALSE(tab->touched());
}

TEST_P(ZoneSettings, AStoreWithoutAConnectionKeepsTheTabTouched)
{
    ASSERT_NO_FATAL_FAILURE(open());
    type("7");
    // Cut only after open(), because the tab needs the connection to read its record first.
    f.host().disconnected = true;
    tab->DoApply();
    EXPECT_TRUE(tab->touched());
    EXPECT_EQ(overrides.last(), "T");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages.last().text, "The settings of zone \"Front\" were not stored.");
    EXPECT_FALSE(f.show.exists("presets/Front/0.zone"));
    EXPECT_EQ(updates.count(false), 0) << "nothing was stored, so nothing is reported";
}

TEST_P(ZoneSettings, LeavingWithChangesStoresThemWithoutAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(open());
    type("2-4");
    tab->PanelWillClose();
    EXPECT_EQ(overrides.last(), "-B");
    // The tab is destroyed while its store may still be under way, so the store has to finish
    // without it.
    delete tab;
    tab = nullptr;
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.show.read("presets/Front/0.zone"), ZoneRecord(0, "2-4"));
    EXPECT_TRUE(f.hooks.messages.isEmpty());
    if (f.show.live()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("LOAD ZONES"); }));
    }
}

TEST_P(ZoneSettings, AnInvalidRecordLeavesTheTabInert)
{
    ASSERT_TRUE(f.show.write("presets/Front/0.zone", QByteArray(2084, 'x')));
    // Built by hand because open() waits for the channels field to be enabled, which does not
    // happen with this record. A savedZone that is not null marks the end of the read instead.
    tab = new CueZonePanel(&f.host(), "Front", &f.form);
    tab->PanelDidOpen();
    ASSERT_TRUE(TestSupport::waitFor([&] { return tab->savedZone() != nullptr; })) << "the record was read";
    EXPECT_FALSE(tab->ChannelsField()->isEnabled());
    EXPECT_FALSE(tab->PlaybackMenu()->isEnabled());
    EXPECT_FALSE(tab->touched());
}

// The device refuses the store: the edits stay touched and the user is told why.
class ZoneSettingsRefused : public ZoneSettings
{
protected:
    void SetUp() override
    {
        // Only PUT on this one record is answered with 500. Reading still works, so the tab opens
        // normally and fails at the store.
        DeviceDoubleOptions refuse;
        refuse.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                              << QStringLiteral("Redirect 500 /sdcard/shows/Gala/presets/Front/0.zone")
                              << QStringLiteral("</If>");
        ASSERT_TRUE(start(refuse));
    }
};

// The refusal is written as Apache directives, so the suite runs with the live parameter alone.
INSTANTIATE_TEST_SUITE_P(Live, ZoneSettingsRefused, ::testing::Values(true), ModeName);

TEST_P(ZoneSettingsRefused, AFailedStoreKeepsTheTabTouched)
{
    ASSERT_NO_FATAL_FAILURE(open());
    type("5");
    tab->DoApply();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages.last().text, "The settings of zone \"Front\" were not stored.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("500"));
    EXPECT_TRUE(tab->touched());
    EXPECT_EQ(overrides.last(), "T");
    // Only the acknowledgement is ruled out here, whereas the test without a connection expects no
    // report of a started store either.
    EXPECT_EQ(updates.count(true), 0);
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "no LOAD ZONES for a store that failed";
}

TEST(PresetsPlaceholder, ZonesLeadsToTheZoneListAndStaysCentred)
{
    EditorFixture f;
    ASSERT_TRUE(f.start(false));
    auto *panel = new PresetsListPanel;
    f.view->ShowPanel(panel, {});
    EXPECT_EQ(panel->Label1()->text(), "You must first create a Zone before adding Presets.");
    QTest::mouseClick(panel->ZonesLink(), Qt::LeftButton);
    EXPECT_EQ(f.host().selectedItems, QStringList({ "Resources/Zones" }));
    // An even and an odd width cover the rounding: 621 / 2 is 310, so a centre from 309 to 311
    // passes.
    for (int width : { 620, 621, 900 }) {
        panel->resize(width, 459);
        QCoreApplication::processEvents();
        EXPECT_LE(std::abs(panel->ZonesLink()->geometry().center().x() - width / 2), 1) << width;
    }
}
