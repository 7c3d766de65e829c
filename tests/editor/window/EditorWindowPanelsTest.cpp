// Navigation by path and name, and the panel each sidebar item shows: kept
// per window or made anew, by key, with its page.
#include "TestSupport.h"
#include "controls/sourcelist/SourceList.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHooks.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/EditorPanelView.h"
#include "NamedTestPanel.h"
#include "editor/window/EditorWindow.h"
#include "show/config/MVShowConfig.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A window of the device's running show (LIVE present), with no peer behind it.
class EditorWindowPanels : public ::testing::Test
{
protected:
    // The window's path equals the device's active show path, and that is what makes it active and
    // gives it the LIVE section. The order matters: the path is set before the window is made.
    void SetUp() override
    {
        EditorHooks::ResetAll();
        device = std::make_shared<Morvantis>();
        device->setActiveShowPath(QStringLiteral("shows/Gala/"));
        window = new EditorWindow(device, QStringLiteral("shows/Gala/"),
                                  new MVShowConfig(device, QStringLiteral("shows/Gala/"), QString()));
        ASSERT_TRUE(window->isActive());
        window->show();
    }
    // Closes the window and carries out its delayed deletion while the fixture still holds the
    // device, then clears the hooks for the next test.
    void TearDown() override
    {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorHooks::ResetAll();
    }
    // "SECTION/Item" of the selected item, "" for none.
    QString selected() const
    {
        const SourceListItem *item = window->SelectedSourceListItem();
        if (!item)
            return QString();
        // The parent is held weakly and may be absent; an item at the top level then reads
        // "/Name".
        const SourceListItem::Ptr parent = item->Parent.lock();
        return (parent ? parent->Name : QString()) + QLatin1Char('/') + item->Name;
    }
    // Null while the window shows no panel, which the tests of waiting and of unknown items rely
    // on.
    NamedTestPanel *shown() const { return AsNamedTestPanel(window->currentPanel()); }

    std::shared_ptr<Morvantis> device;
    QPointer<EditorWindow> window;
};

// A panel whose pending edits cannot be applied while holdsEdits is set.
class RefusingPanel : public MVEditorPanel
{
public:
    // Changed in the middle of a test: the same panel first refuses to be left and then agrees.
    bool holdsEdits = false;
    int asked = 0;

protected:
    // Answers within the call and exactly once. Whoever asked goes on or stays put according to
    // the answer.
    void PanelMayLeave(std::function<void(bool)> done) override
    {
        ++asked;
        done(!holdsEdits);
    }
};

} // namespace

TEST(EditorWindowPaths, DoubledSlashesPairFromTheLeft)
{
    // Two slashes stand for one slash inside a name, a single one separates. Read from the left,
    // "a///b" is a pair and then a separator, giving "a/" and "b"; "a////b" is two pairs and stays
    // one field. A slash at the end gives a last empty field, while an empty path gives no field
    // at all.
    const struct
    {
        const char *path;
        QStringList fields;
    } cases[] = {
        { "", {} },
        { "Stage", { "Stage" } },
        { "a///b", { "a/", "b" } },
        { "a////b", { "a//b" } },
        { "/x", { "", "x" } },
        { "Settings/Hardware/Ports/", { "Settings", "Hardware", "Ports", "" } },
        { "Live/Status/I//O Modules/2", { "Live", "Status", "I/O Modules", "2" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(EditorWindow::SplitNavigationPath(QString::fromUtf8(c.path)), c.fields) << c.path;
}

TEST_F(EditorWindowPanels, PathsSelectTheirItemAndStoreThePageFirst)
{
    // A path is a section, an item and pages, or an item alone. Case does not matter. A bare name
    // found in two sections takes the first: "Zones" is the one in LIVE, "DMX" the one in
    // TRIGGERS. The short form "layouts" works alone but not behind "Resources/", and a section
    // alone selects nothing.
    const struct
    {
        const char *path;
        const char *selected; // "" keeps the item selected before
        // The expected pages after the call. The two numbers are the DMX section and item:
        // "Universe Patch" is 0 and 1, "Fixture Patch" 0 and 2, and an unknown name goes to 1 and
        // 0. The last case stores "Network" although its path selects no item.
        EditorPages pages;
    } cases[] = {
        { "layouts", "RESOURCES/Stage Layouts", {} },
        { "Resources/Layouts", "", {} },
        { "Live/Zones", "LIVE/Zones", {} },
        { "Resources/Zones", "RESOURCES/Zones", {} },
        { "Zones", "LIVE/Zones", {} },
        { "DMX", "TRIGGERS/DMX", {} },
        { "Resources", "", {} },
        { "Nowhere", "", {} },
        { "settings/hardware", "SETTINGS/Hardware", {} },
        { "Live/Status/I//O Modules/2", "LIVE/Status", { -1, -1, {}, {}, {}, "I/O Modules", "2", {}, false } },
        { "Settings/Hardware/Ports/", "SETTINGS/Hardware", { -1, -1, {}, "Ports", "", {}, {}, {}, false } },
        { "Settings/Hardware/Ports/3/x", "SETTINGS/Hardware", { -1, -1, {}, "Ports", "3", {}, {}, {}, false } },
        { "Triggers/DMX/Universe Patch", "TRIGGERS/DMX", { 0, 1, {}, {}, {}, {}, {}, {}, false } },
        { "Settings/DMX/Fixture Patch", "SETTINGS/DMX", { 0, 2, {}, {}, {}, {}, {}, {}, false } },
        { "Settings/DMX/Resources", "SETTINGS/DMX", { 0, 0, {}, {}, {}, {}, {}, {}, false } },
        { "Settings/DMX/Anything", "SETTINGS/DMX", { 1, 0, {}, {}, {}, {}, {}, {}, false } },
        { "Nowhere/General/Network", "", { -1, -1, "Network", {}, {}, {}, {}, {}, false } },
    };
    for (const auto &c : cases) {
        // Pages and selection are both put back before each path. Otherwise a value left by the
        // previous case could pass for one stored now.
        window->pages() = EditorPages();
        window->SelectItemByName(QStringLiteral("Notes"), QString());
        ASSERT_EQ(selected(), "SETTINGS/Notes");
        window->NavigateTo(QString::fromUtf8(c.path));
        // An empty expectation means that the path names nothing, so "Notes" must still be
        // selected.
        EXPECT_EQ(selected(), *c.selected ? QString::fromUtf8(c.selected) : QStringLiteral("SETTINGS/Notes")) << c.path;
        const EditorPages &pages = window->pages();
        EXPECT_EQ(pages.lastDMXSection, c.pages.lastDMXSection) << c.path;
        EXPECT_EQ(pages.lastDMXItem, c.pages.lastDMXItem) << c.path;
        EXPECT_EQ(pages.lastGeneralPanelName, c.pages.lastGeneralPanelName) << c.path;
        EXPECT_EQ(pages.lastHardwarePanelName, c.pages.lastHardwarePanelName) << c.path;
        EXPECT_EQ(pages.lastHardwareSubpanelName, c.pages.lastHardwareSubpanelName) << c.path;
        EXPECT_EQ(pages.lastStatusPanelName, c.pages.lastStatusPanelName) << c.path;
        EXPECT_EQ(pages.lastStatusSubpanelName, c.pages.lastStatusSubpanelName) << c.path;
    }
    // Without LIVE, "Zones" is the resource and "Live/Zones" names nothing.
    window->setIsActive(false);
    // The same bare name gave LIVE in the table above; with that section gone, the search goes on
    // to RESOURCES.
    window->NavigateTo(QStringLiteral("Zones"));
    EXPECT_EQ(selected(), "RESOURCES/Zones");
    // The selection stays where the previous step put it, as a named section that is absent is not
    // replaced by another.
    window->NavigateTo(QStringLiteral("Live/Zones"));
    EXPECT_EQ(selected(), "RESOURCES/Zones");
}

TEST_F(EditorWindowPanels, EachItemShowsItsPanelKeptOrMadeAnew)
{
    // Read in order, since the window keeps its state from row to row. The items that share the
    // key "Live" all show the one panel made for "Stage", so each expects the argument "stage".
    const struct
    {
        const char *name;
        const char *parent;
        const char *panelClass; // "" shows nothing
        QVariant argument;
        const char *key; // "" is made anew
        // The expected live flag. It is true for Status as well, though that item has a panel of
        // its own class and is not kept.
        bool live;
    } cases[] = {
        { "Stage", "LIVE", "LiveWebViewPanel", "stage", "Live", true },
        { "Status", "LIVE", "StatusEditorPanel", {}, "", true },
        { "Zones", "LIVE", "LiveWebViewPanel", "stage", "Live", true },
        { "Cues", "RESOURCES", "CuesEditorPanel", true, "Cues", false },
        { "Groups", "RESOURCES", "GroupsEditorPanel", {}, "Groups", false },
        { "Zones", "RESOURCES", "ZoneListPanel", {}, "Zones", false },
        { "Presets", "RESOURCES", "PresetsListPanel", {}, "", false },
        { "Macros", "RESOURCES", "MacrosEditorPanel", {}, "Macros", false },
        { "Functions", "RESOURCES", "FunctionsEditorPanel", false, "", false },
        { "Sounds", "RESOURCES", "SoundsEditorPanel", {}, "Sounds", false },
        { "Web Pages", "RESOURCES", "WebEditorPanel", {}, "Web Pages", false },
        { "Variables", "RESOURCES", "VariablesEditorPanel", {}, "", false },
        { "Stage Layouts", "RESOURCES", "LiveWebViewPanel", "stage", "Live", true },
        { "Stations", "TRIGGERS", "StationsEditorPanel", {}, "Stations", false },
        { "Shared Controls", "TRIGGERS", "ControlsEditorPanel", {}, "Shared Controls", false },
        { "Timers", "TRIGGERS", "TimersEditorPanel", {}, "Timers", false },
        { "Timecode", "TRIGGERS", "TimecodeEditorPanel", {}, "Timecode", false },
        { "DMX", "TRIGGERS", "DMXTriggersEditorPanel", {}, "DMX", false },
        { "Serial", "TRIGGERS", "SerialEditorPanel", {}, "Serial", false },
        { "MIDI", "TRIGGERS", "MIDIEditorPanel", {}, "MIDI", false },
        { "Event Handlers", "TRIGGERS", "FunctionsEditorPanel", true, "", false },
        { "Global Rules", "TRIGGERS", "RulesEditorPanel", {}, "Global Rules", false },
        { "General", "SETTINGS", "GeneralEditorPanel", {}, "", false },
        { "Hardware", "SETTINGS", "HardwareEditorPanel", {}, "", false },
        { "DMX", "SETTINGS", "DMXEditorPanel", {}, "", false },
        { "Plugins", "SETTINGS", "PluginsEditorPanel", {}, "", false },
        { "Notes", "SETTINGS", "DescriptionEditorPanel", {}, "", false },
    };
    for (const auto &c : cases) {
        // Taken before the selection: for an item that is made anew, the set of kept panels must
        // be the same afterwards.
        const auto before = window->panelCache().keys();
        window->SelectItemByName(QString::fromUtf8(c.name), QString::fromUtf8(c.parent));
        NamedTestPanel *panel = shown();
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(panel->panelClass(), c.panelClass) << c.name;
        EXPECT_EQ(panel->argument(), c.argument) << c.name << " (made with the first page)";
        EXPECT_EQ(window->isLiveViewShowing(), c.live) << c.name;
        if (*c.key)
            EXPECT_EQ(window->panelCache().value(QString::fromUtf8(c.key)).data(), panel) << c.name;
        else
            EXPECT_EQ(window->panelCache().keys(), before) << c.name << " is not kept";
    }
    // With no zones listed, "Presets" shows its list panel and leaves no entry behind. With zones
    // it behaves differently, as tested further down.
    EXPECT_FALSE(window->panelCache().contains("Presets"));
}

TEST_F(EditorWindowPanels, KeptPanelsComeBackAndFreshOnesAreClosed)
{
    window->SelectItemByName("Groups", "Resources");
    // A QPointer turns null when the panel is deleted, so the test can ask about a panel that may
    // be gone.
    const QPointer<MVEditorPanel> groups = window->currentPanel();
    window->SelectItemByName("General", "Settings");
    const QPointer<MVEditorPanel> general = window->currentPanel();
    // A kept panel is hidden and suspended when another takes its place, and the same object comes
    // back later with its state.
    EXPECT_TRUE(groups && groups->suspended && !groups->isVisible()) << "hidden and kept";
    window->SelectItemByName("Groups", "Resources");
    EXPECT_EQ(window->currentPanel(), groups.data());
    // Closing may delete the panel at once or a little later, so either state is accepted.
    EXPECT_TRUE(general.isNull() || general->closed()) << "closed as it left";
    window->SelectItemByName("General", "Settings");
    EXPECT_NE(window->currentPanel(), general.data());

    // One live view for the four live items: its page and Apply/Revert switch.
    const struct
    {
        const char *name;
        const char *parent;
        const char *page;
        bool applyRevert;
    } live[] = { { "Stage", "Live", "stage", false }, { "Playbacks", "Live", "playbacks", false },
                 { "Stage Layouts", "Resources", "layouts", true }, { "Zones", "Live", "zones", false } };
    // Set at the first step and compared from then on, so all four items must show the same
    // object. Only its page and the Apply/Revert switch change, and the switch must go off again
    // after "layouts".
    QPointer<NamedTestPanel> view;
    for (const auto &step : live) {
        window->SelectItemByName(step.name, step.parent);
        if (!view)
            view = shown();
        EXPECT_EQ(shown(), view.data()) << step.name;
        EXPECT_EQ(view->page, step.page) << step.name;
        EXPECT_EQ(view->applyRevertVisible(), step.applyRevert) << step.name;
    }
}

TEST_F(EditorWindowPanels, AnItemOfNoClassShowsNothingAndKeepsAnEmptyEntry)
{
    // An item that the window has no panel for.
    const SourceListItem::Ptr odd = SourceListItem::Create("Oddments");
    odd->Icon = window->cuesItem()->Icon;
    window->sourceList()->AppendItem(odd, "RESOURCES", -1, -1);
    window->SelectItemByName("Groups", "Resources");
    window->SelectItemByName("Oddments", "Resources");
    EXPECT_EQ(window->currentPanel(), nullptr);
    // The key is entered with a null panel, which differs from "Presets" above, where no key is
    // left at all. Code that reads the cache has to expect null values.
    ASSERT_TRUE(window->panelCache().contains("Oddments"));
    EXPECT_TRUE(window->panelCache().value("Oddments").isNull());

    // A child of an item other than Cues, Presets or Stations goes by its own name.
    const SourceListItem::Ptr child = SourceListItem::Create("Groups");
    child->Icon = odd->Icon;
    window->sourceList()->AppendItem(child, odd);
    window->sourceList()->Rebuild();
    window->sourceList()->SelectItem(child);
    // The child named "Groups" shows the kept panel of the item "Groups" in RESOURCES, because the
    // key is the plain name without the parent's.
    EXPECT_EQ(window->currentPanel(), window->panelCache().value("Groups").data());
}

TEST_F(EditorWindowPanels, PresetsWithZonesWaitsForTheZoneUnlessTheUserChoosesFirst)
{
    // Two zones as the window's listings report them (no peer answers here).
    window->FILE_ReceiveDirectoryItem("cues/Act 1/", {}, 0, true, window->cuesTag());
    window->FILE_ReceiveDirectoryItem("", {}, 0, false, window->cuesTag());
    // The zones are reported as B, then A, and the empty path ends the listing, as its folder flag
    // is false. The window sorts them.
    for (const char *zone : { "presets/B/", "presets/A/", "" })
        window->FILE_ReceiveDirectoryItem(zone, {}, 0, *zone != 0, window->presetsTag());
    ASSERT_EQ(window->zoneList(), (QStringList { "A", "B" }));

    window->SelectItemByName("Presets", "Resources");
    EXPECT_EQ(window->currentPanel(), nullptr) << "nothing until the zone";
    EXPECT_TRUE(window->recentZoneTimer().isActive());
    // The zone is selected by a timer, so the panel appears only once the event loop has run.
    ASSERT_TRUE(TestSupport::waitFor([this] { return shown() != nullptr; }));
    EXPECT_EQ(selected(), "Presets/A") << "the first zone in natural order";
    EXPECT_EQ(shown()->panelClass(), "CuesEditorPanel");
    // The Cues panel class serves the preset zones too; its argument is false here and true for
    // "Cues".
    EXPECT_EQ(shown()->argument(), false);
    EXPECT_EQ(window->panelCache().value("Presets/A").data(), shown());
    EXPECT_EQ(window->lastZoneName(), "A");

    // The user picks another item before the zone comes: it stays.
    window->SelectItemByName("Presets", "Resources");
    // Makes sure the wait is really under way, or the next selection would prove nothing.
    ASSERT_TRUE(window->recentZoneTimer().isActive());
    window->SelectItemByName("Groups", "Resources");
    // The user's choice stops the timer. Left running, it would pull the selection away to the
    // zone.
    EXPECT_FALSE(window->recentZoneTimer().isActive());
    EXPECT_EQ(selected(), "RESOURCES/Groups");

    // The zone shown last is the one chosen next time.
    window->SelectItemByName("B", "Presets");
    // B was shown last, so B is chosen now, although A comes first in the order.
    window->SelectItemByName("Presets", "Resources");
    ASSERT_TRUE(TestSupport::waitFor([this] { return selected() == "Presets/B"; }));
    EXPECT_NE(window->panelCache().value("Presets/B"), window->panelCache().value("Presets/A"));
}

TEST_F(EditorWindowPanels, ChildrenOfCuesAndStationsHaveTheirOwnKeptPanels)
{
    window->FILE_ReceiveDirectoryItem("cues/Act 1/", {}, 0, true, window->cuesTag());
    window->FILE_ReceiveDirectoryItem("cues/Act 2/", {}, 0, true, window->cuesTag());
    window->FILE_ReceiveDirectoryItem("", {}, 0, false, window->cuesTag());
    // Turns the live flag on, so that the check after "Act 1" can tell "left alone" from "switched
    // off".
    window->SelectItemByName("Stage", "Live");
    window->SelectItemByName("Act 1", "Cues");
    const QPointer<NamedTestPanel> first = shown();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->panelClass(), "CuesEditorPanel");
    // The panel learns which stack it shows from the child's name.
    EXPECT_EQ(first->data, "Act 1");
    EXPECT_TRUE(window->isLiveViewShowing()) << "children leave the live flag as it was";
    window->SelectItemByName("Act 2", "Cues");
    EXPECT_NE(shown(), first.data());
    // The key joins parent and child, "Cues/Act 2", so stacks have separate panels and cannot
    // collide with an item of the same name elsewhere.
    EXPECT_EQ(window->panelCache().value("Cues/Act 2").data(), shown());
    window->SelectItemByName("Act 1", "Cues");
    EXPECT_EQ(shown(), first.data()) << "resumed with its state";
}

// Edits that cannot be applied keep the user where they are: the item stays
// selected, its panel shown, and the user's close leaves the window open.
TEST_F(EditorWindowPanels, EditsThatCannotBeAppliedKeepTheUserOnTheirPanel)
{
    // The table is shared by all windows, so a copy is taken here and put back at the end; later
    // tests then get the usual Hardware panel.
    const EditorPanelTable saved = EditorPanelTable::Shared();
    EditorPanelTable::Shared().Register("HardwareEditorPanel", [](const QVariant &) { return new RefusingPanel; });
    window->SelectItemByName("Hardware", "Settings");
    // The cast gives null if the window did not make its panel through the entry registered above,
    // and the test stops there.
    QPointer<RefusingPanel> hardware = dynamic_cast<RefusingPanel *>(window->currentPanel());
    ASSERT_TRUE(hardware);
    const SourceListItem::Ptr item = window->sourceList()->SelectedItem();
    ASSERT_TRUE(item);
    hardware->holdsEdits = true;

    // This selection is refused: the panel is asked once, says no, and nothing has moved when the
    // call returns.
    window->SelectItemByName("Groups", "Resources");
    EXPECT_EQ(hardware->asked, 1);
    EXPECT_EQ(window->currentPanel(), hardware.data());
    EXPECT_FALSE(hardware->closed());
    EXPECT_EQ(selected(), "SETTINGS/Hardware");
    // The list has already moved its highlight and goes back on a later turn of the event loop, so
    // this needs a wait, while the window's own selection is right at once.
    EXPECT_TRUE(TestSupport::waitFor([&] { return window->sourceList()->SelectedItem() == item; }))
        << "the list goes back to the item";

    // False means that the window did not accept the close. The panel is asked here as well, not
    // just on a change of item.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible()) << "the user's close waits for the edits too";
    EXPECT_EQ(window->currentPanel(), hardware.data());

    // Once they could be applied, the user leaves as always.
    hardware->holdsEdits = false;
    window->SelectItemByName("Groups", "Resources");
    EXPECT_EQ(selected(), "RESOURCES/Groups");
    // Hardware is not among the kept panels, so it is closed as soon as it may be left.
    EXPECT_TRUE(hardware.isNull() || hardware->closed());
    EditorPanelTable::Shared() = saved;
}
