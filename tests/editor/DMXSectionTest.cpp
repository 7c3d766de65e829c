// The DMX settings section over the test window: the shell's page list, its
// badge and page memory, and the channels page's two graphs, live and offline.
#include "EditorFixture.h"
#include "PanelLeave.h"
#include "ScrollBarChecks.h"
#include "TestSupport.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/graphs/BarGraph.h"
#include "controls/lists/SuperListBox.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/config/DMXPlaybackEditorPanel.h"
#include "editor/config/DMXSettingsEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "NamedTestPanel.h"
#include "show/config/ShowConfig.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace {

// The three playbacks cover an entry without a name, one with a name and an empty one. 1024
// channels are two universes of 512.
const QByteArray kThree = "dmx = {\n  channelCount = 1024;\n  playbackCount = 3;\n"
                          "  playbacks = ( { mode = 1; }, { name = \"Solo\"; mode = 2; }, { } );\n};\n";

class DMXSection : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(GetParam())); }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // Writes show.cfg anew and makes a new shell on each call, so one test can open several in
    // turn; what the host remembers carries over between them.
    DMXEditorPanel *open(const QByteArray &text)
    {
        EXPECT_TRUE(f.show.write("show.cfg", text));
        auto *shell = new DMXEditorPanel;
        f.view->ShowPanel(shell, {});
        EXPECT_TRUE(TestSupport::waitFor([shell] { return shell->loaded(); }));
        return shell;
    }
    // The result includes headings and the separator: 0 is "-Setup", 1 to 3 are the setup pages, 4
    // is "-", 5 is "-Playbacks", and playback n, counted from 0, is at row 6 + n. The row numbers
    // clicked in the tests follow this order.
    QStringList rows(DMXEditorPanel *shell) const
    {
        QStringList texts;
        for (int row = 0; row < shell->UniverseListBox()->RowCount(); ++row)
            texts << shell->UniverseListBox()->CellText(row, 0);
        return texts;
    }
    // The cell's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list around it.
    void click(SuperListBox *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 0).center());
    }
    // Cells count from 0 while the quantities count from 1: clicking cell 3 chooses 4 universes or
    // 4 faders.
    void clickCell(BarGraphControl *graph, int index)
    {
        QTest::mouseClick(graph, Qt::LeftButton, {}, graph->SegmentRect(index).center());
    }
    bool pageShown(DMXEditorPanel *shell, const char *className)
    {
        return TestSupport::waitFor([&] {
            MVEditorPanel *page = shell->ScrollView()->currentPanel();
            if (!page)
                return false;
            if (auto *standIn = AsNamedTestPanel(page))
                return standIn->panelClass() == QLatin1String(className);
            return QByteArray(page->metaObject()->className()) == className;
        });
    }

    EditorFixture f;
};

} // namespace

TEST_P(DMXSection, ListsTheSetupPagesAndOneRowPerPlayback)
{
    struct Row
    {
        QByteArray config;
        QStringList playbacks;
    };
    // A missing count, a count of 0 and a count that is a list instead of a number must all give
    // no playback rows and leave the setup rows intact. Unnamed playbacks show their number alone.
    const Row table[] = {
        { "dmx = { channelCount = 512; };\n", {} },
        { "dmx = { playbackCount = 0; };\n", {} },
        { "dmx = { playbackCount = ( 1, 2 ); };\n", {} },
        { kThree, { "  1", "  2 - Solo", "  3" } },
    };
    for (const Row &row : table) {
        DMXEditorPanel *shell = open(row.config);
        EXPECT_EQ(rows(shell), QStringList({ "-Setup", "  Resources", "  Universe Patch", "  Fixture Patch", "-",
                                             "-Playbacks" })
                                   + row.playbacks)
            << row.config.constData();
        EXPECT_EQ(shell->ScrollView()->currentPanel(), nullptr) << "nothing was chosen in this window yet";
        // Closes this shell before the next round writes another show.cfg and opens a new one.
        f.view->ShowPanel(nullptr, {});
    }
}

TEST_P(DMXSection, OnlyTheUniversePatchRowCarriesTheChannelWarning)
{
    DMXEditorPanel *shell = open(kThree);
    SuperListBox *list = shell->UniverseListBox();
    // A second bit is set beside the channel warning, and further down it is left on alone: the
    // badge must follow its own bit and not the mere fact that some flag is set.
    f.host().warningFlags = EditorHost::kChannelWarning | 8;
    f.host().WarningsChangedObserversNotify();
    // Row 2 is Universe Patch; the loop also covers the headings and playbacks, so a badge on a
    // wrong row fails.
    for (int row = 0; row < list->RowCount(); ++row)
        EXPECT_EQ(list->BadgeList(row).size(), row == 2 ? 1 : 0) << row;
    f.host().warningFlags = 8;
    f.host().WarningsChangedObserversNotify();
    EXPECT_TRUE(list->BadgeList(2).isEmpty());
    f.view->ShowPanel(nullptr, {});
    EXPECT_EQ(f.host().warningsObserverCount(), 0) << "the shell leaves the window's observers";
}

// A notice that changes no warning of the list (live, every status the
// controller sends brings one) leaves its rows as readers hold them: the list
// was built anew each time, and a reader's rows went with every rebuild, so
// the list dropped off the bus between clicks.
TEST_P(DMXSection, ANoticeThatChangesNoWarningKeepsTheRowsReadersHold)
{
    DMXEditorPanel *shell = open(kThree);
    SuperListBox *list = shell->UniverseListBox();
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(reader, nullptr);
    ASSERT_GT(reader->childCount(), 3);
    QAccessibleInterface *row = reader->child(3);
    ASSERT_NE(row, nullptr);
    const QString text = row->text(QAccessible::Name);
    // The id is looked up again after the notices. Qt drops an interface's id when it is deleted,
    // so a rebuilt list would no longer give this row back for it.
    const QAccessible::Id id = QAccessible::uniqueId(row);
    for (int notice = 0; notice < 3; ++notice)
        f.host().WarningsChangedObserversNotify();
    EXPECT_EQ(QAccessible::accessibleInterface(id), row) << "the row a reader holds is gone";
    EXPECT_EQ(row->text(QAccessible::Name), text);
    // A warning that comes does rebuild the list, with its badge.
    f.host().warningFlags = EditorHost::kChannelWarning;
    f.host().WarningsChangedObserversNotify();
    // From here on the list has been rebuilt, so the row pointer taken above must not be used any
    // more.
    EXPECT_EQ(list->BadgeList(2).size(), 1);
    f.host().warningFlags = 0;
    f.host().WarningsChangedObserversNotify();
    EXPECT_TRUE(list->BadgeList(2).isEmpty());
    f.view->ShowPanel(nullptr, {});
}

TEST_P(DMXSection, TheWindowRemembersThePageForTheNextShell)
{
    DMXEditorPanel *shell = open(kThree);
    // Row 3 is the third entry under the first heading, which the host remembers as section 0,
    // item 2.
    click(shell->UniverseListBox(), 3);
    EXPECT_EQ(f.host().pages().lastDMXSection, 0);
    EXPECT_EQ(f.host().pages().lastDMXItem, 2);
    ASSERT_TRUE(pageShown(shell, "DMXFixtureEditorPanel"));
    EXPECT_EQ(shell->page()->editorWindow(), &f.host()) << "the fixture page is made with the window";
    EXPECT_EQ(shell->page()->parentPanel, shell);
    f.view->ShowPanel(nullptr, {});
    // A new shell in the same window gets no click, so the page it opens can only come from what
    // the host remembered.
    DMXEditorPanel *again = open(kThree);
    ASSERT_TRUE(pageShown(again, "DMXFixtureEditorPanel"));
    EXPECT_EQ(again->UniverseListBox()->selectedRow(), 3);
}

TEST_P(DMXSection, NavigationOpensTheNamedPageWithoutAClick)
{
    // Asked for before any shell exists; the host has to keep the request until the next shell is
    // opened.
    f.host().NavigateTo(QStringLiteral("Settings/DMX/Universe Patch"));
    DMXEditorPanel *shell = open(kThree);
    ASSERT_TRUE(pageShown(shell, "DMXUniversesEditorPanel"));
    EXPECT_EQ(shell->UniverseListBox()->selectedRow(), 2);
    // The page is 16 less than the view but never under 200: a view of 300 gives 284, one of 210
    // gives 200 and not 194.
    EXPECT_EQ(shell->page()->height(), qMax(200, shell->ScrollView()->height() - 16)) << "the page fills the host";
    // Names the second playback on purpose, yet the page below carries index 0: a playback's name
    // is not looked up in the list.
    f.host().NavigateTo(QStringLiteral("Settings/DMX/2 - Solo"));
    f.view->ShowPanel(nullptr, {});
    DMXEditorPanel *playbacks = open(kThree);
    ASSERT_TRUE(pageShown(playbacks, "DMXPlaybackEditorPanel"));
    EXPECT_EQ(playbacks->page()->data, QVariant(0)) << "any other page name is the first playback";
}

TEST_P(DMXSection, EveryPlaybackRowMakesANewPage)
{
    DMXEditorPanel *shell = open(kThree);
    click(shell->UniverseListBox(), 6);
    ASSERT_TRUE(pageShown(shell, "DMXPlaybackEditorPanel"));
    // The first page may be deleted once the second takes its place, so it is held by a QPointer,
    // and the check below accepts a null pointer as well as a closed page.
    QPointer<MVEditorPanel> first = shell->page();
    click(shell->UniverseListBox(), 7);
    // pageShown could not tell the two pages apart, as both have the same class, so the wait
    // compares the pointers.
    ASSERT_TRUE(TestSupport::waitFor([&] { return shell->page() != first.data(); }));
    EXPECT_EQ(shell->page()->data, QVariant(1));
    EXPECT_TRUE(first.isNull() || first->closed());
    // The page's data counts from 0 and its title from 1, so index 1 reads "Playback 2".
    EXPECT_EQ(static_cast<DMXPlaybackEditorPanel *>(shell->page())->TitleLabel()->text(), "Playback 2");
}

// k universes offer at most 32 ÷ k faders, and the other way round.
TEST_P(DMXSection, ChannelsPageKeepsUniversesTimesFadersAtMost32)
{
    // Indexed by k, with entry 0 unused, and rounded down: 32 ÷ 3 gives 10, 32 ÷ 5 gives 6, and
    // from 17 on only 1 is left.
    const int limit[33] = { 0,  32, 16, 10, 8, 6, 5, 4, 4, 3, 3, 2, 2, 2, 2, 2, 2,
                            1,  1,  1,  1,  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
    DMXEditorPanel *shell = open(kThree);
    click(shell->UniverseListBox(), 1);
    ASSERT_TRUE(pageShown(shell, "DMXSettingsEditorPanel"));
    auto *page = static_cast<DMXSettingsEditorPanel *>(shell->page());
    // The cells offered: a limit of 32 is one past the last cell.
    const auto offered = [](BarGraphControl *graph) { return qMin(graph->limitIndex(), 31) + 1; };
    for (int k = 1; k <= 32; ++k) {
        // Written straight into the working tree, without a click and without CheckTouched, so
        // that only CopyToFields acts on the new counts.
        shell->config()->SetIntValue("dmx,channelCount", k * 512);
        shell->config()->SetIntValue("dmx,playbackCount", 1);
        page->CopyToFields({}, false);
        EXPECT_EQ(offered(page->PlaybacksGraph()), limit[k]) << k << " universes";
        // The other way round: one universe stays fixed while the faders grow, and now the
        // universes graph must be limited.
        shell->config()->SetIntValue("dmx,channelCount", 512);
        shell->config()->SetIntValue("dmx,playbackCount", k);
        page->CopyToFields({}, false);
        EXPECT_EQ(offered(page->UniversesGraph()), limit[k]) << k << " faders";
    }
    // The tree does differ from the stored file by now, so a check run while filling the fields
    // would have set this.
    EXPECT_FALSE(shell->touched()) << "filling the fields writes nothing";
}

TEST_P(DMXSection, ChannelsPageWritesBothCountsOnAUserChange)
{
    // 4096 channels are 8 universes, which leave room for 32 ÷ 8 = 4 faders, while the file asks
    // for 32. Only the fifth playback, index 4, has a mode.
    DMXEditorPanel *shell = open("dmx = {\n  channelCount = 4096;\n  playbackCount = 32;\n"
                                 "  playbacks = ( { }, { }, { }, { }, { mode = 2; } );\n};\n");
    click(shell->UniverseListBox(), 1);
    ASSERT_TRUE(pageShown(shell, "DMXSettingsEditorPanel"));
    auto *page = static_cast<DMXSettingsEditorPanel *>(shell->page());
    EXPECT_EQ(page->UniversesGraph()->value() + 1, 8);
    EXPECT_EQ(page->PlaybacksGraph()->value() + 1, 4) << "capped by the universes";
    EXPECT_EQ(page->ChannelsLabel()->text(), "(4096 channels)");
    // The graph shows 4 but the tree keeps 32: the cap must not reach the file until the user
    // changes something.
    EXPECT_EQ(shell->config()->GetIntValue("dmx,playbackCount", -1), 32);
    EXPECT_FALSE(shell->ApplyButton()->isEnabled());
    // Cell 2 is 3 faders. The click writes both counts, so the 32 from the file is replaced by
    // what the graph shows.
    clickCell(page->PlaybacksGraph(), 2);
    EXPECT_EQ(shell->config()->GetIntValue("dmx,channelCount", -1), 4096);
    EXPECT_EQ(shell->config()->GetIntValue("dmx,playbackCount", -1), 3);
    EXPECT_TRUE(shell->ApplyButton()->isEnabled());
    // From 3 to 6 faders: the new playbacks get mode 0, one that still has a mode keeps it.
    clickCell(page->UniversesGraph(), 0);
    // Cell 5 is 6 faders. The click before went down to one universe, since with 8 universes only
    // 4 faders could be chosen.
    clickCell(page->PlaybacksGraph(), 5);
    EXPECT_EQ(shell->config()->GetIntValue("dmx,playbacks,3,mode", -1), 0);
    // The file already had this entry with mode 2, beyond the count of 3 chosen in between;
    // lowering the count must not have removed it, and raising it must not reset it.
    EXPECT_EQ(shell->config()->GetIntValue("dmx,playbacks,4,mode", -1), 2);
    EXPECT_EQ(shell->config()->GetIntValue("dmx,playbacks,5,mode", -1), 0);
    // Leaving the page with changes pending stores show.cfg once, without asking.
    click(shell->UniverseListBox(), 2);
    ASSERT_TRUE(f.host().waitForIdle());
    // One store and one reload; a second store for the same leave would make this 4.
    EXPECT_EQ(f.host().started.size(), 2);
    EXPECT_TRUE(f.show.read("show.cfg").contains("playbackCount = 6;"));
    EXPECT_TRUE(f.show.live() ? TestSupport::waitFor([&] { return f.commands() == QStringList { "LOAD CONFIG" }; })
                              : f.commands().isEmpty());
    EXPECT_FALSE(shell->touched());
    // The six fixed rows and one for each of the 6 playbacks.
    EXPECT_EQ(rows(shell).size(), 12) << "the list follows the new count";
}

// Leaving a page with changes applies them and rebuilds the list, which
// starts another show while the chosen page is on its way: the page that show
// left unplaced is deleted, and the shell's page is the one shown.
TEST_P(DMXSection, APageLeftUnplacedByAnApplyIsNotKept)
{
    DMXEditorPanel *shell = open(kThree);
    click(shell->UniverseListBox(), 1);
    ASSERT_TRUE(pageShown(shell, "DMXSettingsEditorPanel"));
    auto *page = static_cast<DMXSettingsEditorPanel *>(shell->page());
    // Cell 3 is 4 universes. With 3 playbacks that makes 12, well within 32, so the click is not
    // limited.
    clickCell(page->UniversesGraph(), 3);
    ASSERT_TRUE(shell->touched());
    click(shell->UniverseListBox(), 2);
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_TRUE(pageShown(shell, "DMXUniversesEditorPanel"));
    // A class name alone would not show whether the shell still points to a page that was never
    // placed, so the pointers are compared too.
    EXPECT_EQ(shell->page(), shell->ScrollView()->currentPanel());
    QStringList unplaced;
    // A widget without a parent is a top-level widget, so a page that was made but neither placed
    // nor deleted turns up here. The test's form is a plain QWidget and does not count.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<MVEditorPanel *>(widget))
            unplaced << QString::fromLatin1(widget->metaObject()->className());
    EXPECT_TRUE(unplaced.isEmpty()) << unplaced.join(u' ').toStdString();
}

// Counts moved and moved back are the stored ones: nothing is pending, and
// leaving the page stores nothing.
TEST_P(DMXSection, CountsMovedBackAreNoChange)
{
    DMXEditorPanel *shell = open(kThree);
    click(shell->UniverseListBox(), 1);
    ASSERT_TRUE(pageShown(shell, "DMXSettingsEditorPanel"));
    auto *page = static_cast<DMXSettingsEditorPanel *>(shell->page());
    // Read from the graph so that the click below goes back to the stored count, whatever the file
    // says; for 1024 channels it is cell 1.
    const int universes = page->UniversesGraph()->value();
    clickCell(page->UniversesGraph(), 3);
    ASSERT_TRUE(shell->touched());
    clickCell(page->UniversesGraph(), universes);
    // Touched is a comparison with the stored text and not a flag that the first click sets for
    // good.
    EXPECT_FALSE(shell->touched());
    EXPECT_FALSE(shell->ApplyButton()->isEnabled());
    // Only steps started after this point matter. They are joined into one string below, so a
    // failure prints what was queued.
    const qsizetype before = f.host().started.size();
    click(shell->UniverseListBox(), 2);
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.host().started.mid(before).join(u'|').toStdString(), "");
    // Byte for byte the text written by open(): the file was not even written again with the same
    // values.
    EXPECT_EQ(f.show.read("show.cfg"), kThree);
}

TEST_P(DMXSection, RevertShowsTheStoredCounts)
{
    DMXEditorPanel *shell = open(kThree);
    click(shell->UniverseListBox(), 1);
    ASSERT_TRUE(pageShown(shell, "DMXSettingsEditorPanel"));
    auto *page = static_cast<DMXSettingsEditorPanel *>(shell->page());
    clickCell(page->UniversesGraph(), 3);
    // 4 universes of 512 channels.
    EXPECT_EQ(page->ChannelsLabel()->text(), "(2048 channels)");
    QTest::mouseClick(shell->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(page->ChannelsLabel()->text(), "(1024 channels)");
    EXPECT_FALSE(shell->RevertButton()->isEnabled());
    EXPECT_EQ(shell->page(), page) << "a rebuild leaves the shown page in place";
}

// A damaged show.cfg is never stored: leaving the item keeps the user on the edit.
TEST_P(DMXSection, LeavingADamagedFileKeepsTheEdit)
{
    // The unclosed list is appended after the complete dmx group, so the channels page can still
    // read its counts and take the click.
    const QByteArray cut = kThree + "ports = ( { type = 1 \n";
    DMXEditorPanel *shell = open(cut);
    ASSERT_GE(shell->damagedAt(), 0);
    click(shell->UniverseListBox(), 1);
    ASSERT_TRUE(pageShown(shell, "DMXSettingsEditorPanel"));
    auto *page = static_cast<DMXSettingsEditorPanel *>(shell->page());
    clickCell(page->UniversesGraph(), 3);
    ASSERT_TRUE(shell->touched());
    EXPECT_EQ(TestSupport::MayLeave(shell), false);
    ASSERT_FALSE(f.hooks.messages.isEmpty());
    // Looks at the last message, as the number of messages is not what this test fixes.
    EXPECT_TRUE(f.hooks.messages.last().text.contains("damaged"));
    EXPECT_TRUE(shell->touched());
    EXPECT_EQ(page->ChannelsLabel()->text(), "(2048 channels)");
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.show.read("show.cfg"), cut);
}

// A page has the scroll bar only while it does not fit the view; beside a page
// that fits there is no empty bar, and the page takes its width.
TEST_P(DMXSection, APageHasAScrollBarOnlyWhenItDoesNotFit)
{
    DMXEditorPanel *shell = open(kThree);
    EditorPanelScrollContainer *view = shell->ScrollView();
    const struct
    {
        const char *name;
        // Section 0 holds the setup pages and section 1 the playbacks; items count from 0 within
        // their section, without the heading rows.
        qint64 section, item;
        const char *page;
        int height;
        bool fits;
    } cases[] = {
        { "resources, tall", 0, 0, "DMXSettingsEditorPanel", 600, true },
        { "resources, short", 0, 0, "DMXSettingsEditorPanel", 360, false },
        // The patch page is made as tall as the view, down to its least height.
        { "patch, tall", 0, 1, "DMXUniversesEditorPanel", 600, true },
        { "patch, below its least height", 0, 1, "DMXUniversesEditorPanel", 240, false },
        { "playback, short", 1, 0, "DMXPlaybackEditorPanel", 360, false },
        { "playback, tall", 1, 0, "DMXPlaybackEditorPanel", 600, true },
    };
    for (const auto &c : cases) {
        // The height is set before the page is chosen, because the patch page takes its height
        // from the view.
        f.view->setGeometry(0, 0, 800, c.height);
        shell->SelectItem(c.section, c.item);
        ASSERT_TRUE(pageShown(shell, c.page)) << c.name;
        // Consecutive cases use the same class, so pageShown may already be satisfied by the page
        // of the case before; this waits until the shell's own page is the one in the view.
        ASSERT_TRUE(TestSupport::waitFor([&] { return view->currentPanel() == shell->page(); })) << c.name;
        QWidget *page = view->currentPanel();
        // A fatal failure inside the helper only returns from the helper; the wrapper makes it end
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(TestSupport::ExpectScrollBarOnlyWhenNeeded(view, page, c.fits, c.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Show, DMXSection, ::testing::Bool(), ModeName);
