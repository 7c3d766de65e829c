// The General settings item over the test window, live at the device double
// and offline: its topics and remembered topic, applying on a change of topic
// and on leaving, Revert's order, and a refused apply keeping the page.
#include "CaseNames.h"
#include "GeneralFixture.h"
#include "PanelLeave.h"
#include "controls/SuperRadioButton.h"
#include "settings/general/ConsoleSettingsPanel.h"
#include "settings/general/LocationEditorPanel.h"
#include "settings/general/StationEditorPanel.h"
#include "settings/general/TimecodeSettingsPanel.h"
#include "settings/general/WebSettingsPanel.h"

#include <QLabel>
#include <QPointer>

namespace {

// Most tests here open this file. The dmx group is there to be left alone: a topic that rewrites
// its own group has to leave playbackCount at 4.
const QByteArray kShow = "dmx = {\n  playbackCount = 4;\n};\nweb = {\n  corsOrigin = \"\";\n};\n";

// Two topics share the class ConsoleSettingsPanel, so its mode is appended to tell them apart:
// Dravish gives "ConsoleSettingsPanel0", JavaScript "ConsoleSettingsPanel1". A null page gives
// "none", which lets a table row state that no page is shown.
QString PageClass(MVEditorPanel *page)
{
    if (!page)
        return QStringLiteral("none");
    QString name = QString::fromLatin1(page->metaObject()->className());
    if (auto *console = qobject_cast<ConsoleSettingsPanel *>(page))
        name += QString::number(console->mode());
    return name;
}

using GeneralPanel = GeneralFixture;

} // namespace

// Builds the panel by hand rather than with open(), because the list has to be looked at before
// the file has loaded.
TEST_P(GeneralPanel, ListsTheTopicsOnceTheFileCameAndShowsTheRememberedOne)
{
    const struct
    {
        const char *remembered;
        // The rows pin down the matching: case is ignored ("location" selects 3, "WEB" selects 5),
        // a leading space is not (" Web" selects nothing), and an unknown name selects no row
        // instead of falling back to the first.
        int selected;
        const char *page;
    } table[] = {
        { "", -1, "none" },
        { "Dravish", 0, "ConsoleSettingsPanel0" },
        { "Indicators", 1, "StationEditorPanel" },
        { "JavaScript", 2, "ConsoleSettingsPanel1" },
        { "location", 3, "LocationEditorPanel" },
        { "timecode", 4, "TimecodeSettingsPanel" },
        { " Web", -1, "none" },
        { "WEB", 5, "WebSettingsPanel" },
        { "Nowhere", -1, "none" },
    };
    ASSERT_TRUE(f.show.write("show.cfg", kShow));
    for (const auto &row : table) {
        // Set before the panel is made, so the name is in place whenever the panel reads it.
        f.host().pages().lastGeneralPanelName = QString::fromLatin1(row.remembered);
        panel = new GeneralEditorPanel;
        EXPECT_EQ(panel->SettingListBox()->RowCount(), 0);
        f.view->ShowPanel(panel, {});
        EXPECT_EQ(panel->SettingListBox()->RowCount(), 0) << "nothing before the file has come";
        // The file arrives some time after ShowPanel returns, so all that follows depends on this
        // wait.
        ASSERT_TRUE(TestSupport::waitFor([this] { return panel->loaded(); }));
        QStringList texts;
        for (int r = 0; r < panel->SettingListBox()->RowCount(); ++r)
            texts << panel->SettingListBox()->CellText(r, 0);
        EXPECT_EQ(texts, QStringList({ "Dravish", "Indicators", "JavaScript", "Location", "Timecode", "Web" }));
        EXPECT_EQ(panel->SettingListBox()->selectedRow(), row.selected) << row.remembered;
        EXPECT_EQ(PageClass(panel->ScrollView()->currentPanel()), row.page) << row.remembered;
        // Rows that expect "none" have no page and skip these two checks.
        if (panel->page()) {
            EXPECT_EQ(panel->page()->parentPanel, panel);
            EXPECT_EQ(panel->page()->morvantis(), &f.show.controller);
        }
        // Opening must not tidy the name: "WEB" stays as it is although row 5 reads "Web". A click
        // does write the caption, as the next test shows.
        EXPECT_EQ(f.host().pages().lastGeneralPanelName, row.remembered) << "kept until the user chooses";
        EXPECT_FALSE(panel->ApplyButton()->isEnabled());
        EXPECT_FALSE(panel->RevertButton()->isEnabled());
        close();
    }
}

// Nothing presses Apply in this test; choosing another row is what stores the edit.
TEST_P(GeneralPanel, AnotherTopicAppliesTheEditsFirstAndTheWindowRemembersIt)
{
    auto *web = openOn<WebSettingsPanel>(kShow, QStringLiteral("Web"));
    ASSERT_TRUE(web);
    // The page may be deleted once another topic is chosen. The QPointer then turns null, so the
    // later check accepts a page already deleted as well as one closed but still there.
    QPointer<WebSettingsPanel> first = web;
    click(5);
    EXPECT_EQ(panel->page(), web) << "the row shown makes no new page";
    QTest::mouseClick(web->CORSAllRadio(), Qt::LeftButton);
    EXPECT_TRUE(canApply());
    click(3);
    ASSERT_TRUE(pageOf<LocationEditorPanel>());
    EXPECT_TRUE(first.isNull() || first->closed());
    EXPECT_EQ(f.host().pages().lastGeneralPanelName, "Location");
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_STREQ(cfg.lookup("web.corsOrigin"), "*");
    // The apply rewrites the web group and must carry the other groups over.
    EXPECT_EQ(int(cfg.lookup("dmx.playbackCount")), 4);
    // The count runs on through the test. It is still 1 after the clicks on rows 0 and 2 below,
    // which is how those are known to have stored nothing.
    EXPECT_TRUE(reloaded(1));
    EXPECT_FALSE(canApply());

    // Dravish, then JavaScript: two console pages, the first closed.
    click(0);
    QPointer<ConsoleSettingsPanel> dravish = pageOf<ConsoleSettingsPanel>();
    ASSERT_TRUE(dravish);
    EXPECT_EQ(dravish->mode(), 0);
    click(2);
    ASSERT_TRUE(pageOf<ConsoleSettingsPanel>());
    // The class is the same as that of the page before, so the mode is what proves that the page
    // was exchanged.
    EXPECT_EQ(pageOf<ConsoleSettingsPanel>()->mode(), 1);
    EXPECT_TRUE(dravish.isNull() || dravish->closed());
    EXPECT_TRUE(reloaded(1)) << "nothing to apply, nothing stored";

    // A later page of this window opens on the remembered topic.
    close();
    // Uses the name the window now holds, JavaScript from the click on row 2, and the file as the
    // first apply left it.
    open(f.show.read("show.cfg"), f.host().pages().lastGeneralPanelName);
    EXPECT_EQ(panel->SettingListBox()->selectedRow(), 2);
    EXPECT_EQ(PageClass(panel->page()), "ConsoleSettingsPanel1");
}

TEST_P(GeneralPanel, LeavingThePageAppliesItsEditsAndStoresNothingWithout)
{
    auto *timecode = openOn<TimecodeSettingsPanel>(kShow, QStringLiteral("Timecode"));
    ASSERT_TRUE(timecode);
    // The file has no smpte group yet, so storing this choice also has to create the group.
    choose(timecode->InputSourceMenu(), 1);
    EXPECT_TRUE(canApply());
    // Closing is the sole trigger for the store here.
    close();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_EQ(int(cfg.lookup("smpte.inputSource")), 1);
    EXPECT_TRUE(reloaded(1));
    // Taken after the first store has been reloaded and before the second opening, so the
    // comparison below demands that neither opening nor leaving an unedited page starts an item.
    const qsizetype items = f.host().started.size();

    open(f.show.read("show.cfg"), QStringLiteral("Web"));
    close();
    // A store started late would be missed if the count were compared before the host is idle.
    EXPECT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.host().started.size(), items) << "leaving without edits stores nothing";
}

TEST_P(GeneralPanel, RevertRestoresTheStoredFileAndRefillsThePageWithItsRowKept)
{
    auto *web = openOn<WebSettingsPanel>(kShow, QStringLiteral("Web"));
    ASSERT_TRUE(web);
    // The radio comes first because the field is disabled while Disabled is checked, as the state
    // after Revert shows.
    QTest::mouseClick(web->CORSOriginRadio(), Qt::LeftButton);
    QTest::keyClicks(web->CORSOriginField(), QStringLiteral("https://a.example"));
    EXPECT_TRUE(canApply());
    revert();
    // Revert refills the same page object. A new page would lose this pointer and with it whatever
    // else holds the page.
    EXPECT_EQ(panel->page(), web);
    EXPECT_EQ(panel->SettingListBox()->selectedRow(), 5);
    EXPECT_TRUE(web->CORSDisabledRadio()->isChecked());
    EXPECT_FALSE(web->CORSOriginField()->isEnabled());
    EXPECT_FALSE(canApply());
    EXPECT_EQ(f.show.read("show.cfg"), kShow) << "nothing stored";
}

// Each page whose apply can refuse keeps the user on the item with the edits
// when the item is left, as it does when another page is chosen.
TEST_P(GeneralPanel, LeavingTheItemWhileAPageRefusesKeepsTheEdits)
{
    // The first two texts parse, but smpte is a number and web a list where the page's key needs a
    // group to live in. In the third the web group is sound, but the list under ports is never
    // closed, so the file as a whole cannot be parsed.
    const struct
    {
        const char *topic;
        QByteArray text;
        // Run after open(), so pageOf finds the page of the current case and not one from when the
        // table was built.
        std::function<void(GeneralEditorPanel *)> edit;
    } cases[] = {
        { "Timecode", "smpte = 5;\n",
          [this](GeneralEditorPanel *) { choose(pageOf<TimecodeSettingsPanel>()->InputSourceMenu(), 1); } },
        { "Web", "web = ( 1, 2 );\n",
          [this](GeneralEditorPanel *) {
              QTest::mouseClick(pageOf<WebSettingsPanel>()->CORSAllRadio(), Qt::LeftButton);
          } },
        { "Web", "web = { corsOrigin = \"\"; };\nports = ( { type = 1 \n",
          [this](GeneralEditorPanel *) {
              QTest::mouseClick(pageOf<WebSettingsPanel>()->CORSAllRadio(), Qt::LeftButton);
          } },
    };
    f.hooks.recordAssertions();
    for (const auto &c : cases) {
        // The text is traced rather than the topic, since two cases share the topic Web.
        SCOPED_TRACE(c.text.toStdString());
        open(c.text, QString::fromLatin1(c.topic));
        MVEditorPanel *page = panel->page();
        ASSERT_TRUE(page);
        c.edit(panel);
        ASSERT_TRUE(canApply());
        // Messages pile up over the cases, so each case counts from its own start.
        const qsizetype messages = f.hooks.messages.size();
        EXPECT_EQ(TestSupport::MayLeave(panel), false);
        EXPECT_EQ(f.hooks.messages.size(), messages + 1) << "the user hears why";
        EXPECT_TRUE(canApply()) << "the edits stay";
        EXPECT_EQ(panel->page(), page);
        // Waits first, so that a store still under way could not slip past the comparison of the
        // file.
        EXPECT_TRUE(f.host().waitForIdle());
        EXPECT_EQ(f.show.read("show.cfg"), c.text) << "nothing stored";
        // With the edits dropped the same question is answered with true, and close() has no
        // refusing edit left to apply.
        revert();
        EXPECT_EQ(TestSupport::MayLeave(panel), true);
        close();
    }
}

// However narrow a page gets, each caption keeps its whole text: the least
// width a layout may give it (a least width set on it, else its least size
// hint) holds the text, and so does the page at its least width. The label
// column's width is a least width, never a cut.
TEST_P(GeneralPanel, EveryCaptionKeepsItsTextWhereThePageIsNarrowest)
{
    for (const char *topic : { "Dravish", "Indicators", "JavaScript", "Location", "Timecode", "Web" }) {
        SCOPED_TRACE(topic);
        open(kShow, QString::fromLatin1(topic));
        MVEditorPanel *page = panel->ScrollView()->currentPanel();
        ASSERT_TRUE(page);
        // Layout requests are posted events. They are delivered here so that the least size hint
        // comes from a finished layout, and again after the resize so that the labels have their
        // final widths.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page->resize(page->minimumSizeHint().width(), page->height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        int captions = 0;
        for (QLabel *label : page->findChildren<QLabel *>()) {
            // A wrapped label may rightly be narrower than its whole text, so it is not measured.
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
                continue;
            ++captions;
            const int text = label->fontMetrics().horizontalAdvance(label->text());
            const int least
                = label->minimumWidth() > 0 ? label->minimumWidth() : label->minimumSizeHint().width();
            EXPECT_GE(least, text) << qPrintable(label->text()) << ": the least width a layout may give it";
            EXPECT_GE(label->width(), text)
                << qPrintable(label->text()) << ": on the page at its least width";
        }
        // Without this a page whose labels were all skipped would pass with nothing measured.
        EXPECT_GT(captions, 0);
        close();
    }
}

// Runs each test twice, with false for offline and true for live.
INSTANTIATE_TEST_SUITE_P(LiveAndOffline, GeneralPanel, ::testing::Bool(), TestSupport::liveOrOffline);
