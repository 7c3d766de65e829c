// The panel table the editor window makes its panels from: the application
// puts a real panel in for every class name, each kept or closed as its class is.
#include "app/EditorPanels.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/panels/EditorPanelTable.h"
#include "editors/capture/PresetsListPanel.h"
#include "editors/capture/ZoneListPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/description/DescriptionEditorPanel.h"
#include "editors/groups/GroupsEditorPanel.h"
#include "editors/inputs/MIDIEditorPanel.h"
#include "editors/inputs/SerialEditorPanel.h"
#include "editors/sharedcontrols/ControlsEditorPanel.h"
#include "editors/timecode/TimecodeEditorPanel.h"
#include "editors/universes/DMXUniversesEditorPanel.h"
#include "editors/variables/VariablesEditorPanel.h"
#include "editors/stations/StationsEditorPanel.h"
#include "settings/general/GeneralEditorPanel.h"
#include "settings/hardware/HardwareEditorPanel.h"
#include "live/status/StatusEditorPanel.h"
#include "tools/plugins/PluginsEditorPanel.h"

#include <gtest/gtest.h>
#include <memory>

// No application fixture is used, so every maker must work from a class name alone, with no
// controller or show at hand. A loop first checks all known names by their meta-object; the blocks
// after it check single classes by C++ type.
TEST(EditorPanels, EveryClassTheWindowNamesHasARealMakerKeptOrClosedAsItsClass)
{
    EditorPanelTable table;
    // The makers come from this call, the same one the live page's case relies on; the table is
    // asked for nothing before it.
    RegisterEditorPanels(table);
    // The cached classes of the window answer true when left; the others are closed.
    const QStringList kept { "LiveWebViewPanel", "CuesEditorPanel", "GroupsEditorPanel", "ZoneListPanel",
                             "MacrosEditorPanel", "SoundsEditorPanel", "WebEditorPanel", "StationsEditorPanel",
                             "ControlsEditorPanel", "TimersEditorPanel", "TimecodeEditorPanel",
                             "DMXTriggersEditorPanel", "SerialEditorPanel", "MIDIEditorPanel", "RulesEditorPanel" };
    // A class belongs in exactly one of the two lists. Moving a name between them changes the
    // answer that the loop below expects from its panel.
    const QStringList anew { "StatusEditorPanel", "PresetsListPanel", "FunctionsEditorPanel", "VariablesEditorPanel",
                             "GeneralEditorPanel", "HardwareEditorPanel", "DMXEditorPanel", "PluginsEditorPanel",
                             "DescriptionEditorPanel", "DMXUniversesEditorPanel", "DMXFixtureEditorPanel",
                             "PortSettingsPanel" };
    QStringList known = EditorPanelTable::KnownClasses();
    QStringList both = kept + anew;
    // Both lists are sorted so that only their contents count, not their order. 15 kept and 12
    // made anew give 27 names; a class missing from the lists, or written in both, makes the
    // comparison fail. A new panel class therefore has to be added here as well.
    known.sort();
    both.sort();
    EXPECT_EQ(known, both);
    for (const QString &name : EditorPanelTable::KnownClasses()) {
        // A name without a maker would leave its page empty.
        ASSERT_TRUE(table.Contains(name)) << "no maker for " << qPrintable(name);
        // The same route goes to every class, so a maker with no use for one must still accept it.
        // The panel is destroyed at the end of each turn.
        std::unique_ptr<MVEditorPanel> panel(table.Make(name, QStringLiteral("stage")));
        ASSERT_NE(panel, nullptr) << qPrintable(name);
        // The name comes from the class's own meta-object, so a panel class that lacks Q_OBJECT
        // would report its base's name and fail here.
        EXPECT_EQ(QString::fromLatin1(panel->metaObject()->className()), name) << "the maker makes its own class";
        // The expected answer is membership in the kept list: CuesEditorPanel is in it and must
        // say true, StatusEditorPanel is not and must say false.
        EXPECT_EQ(panel->NotifyPanelWillBeSuspended(), kept.contains(name)) << qPrintable(name);
    }
    // The loop proved a maker for each of the 27 names, so equal sizes leave no room for another:
    // a 28th maker under an unlisted name would fail here.
    EXPECT_EQ(table.Classes().size(), EditorPanelTable::KnownClasses().size()) << "no maker for a name nobody asks";
    // An unknown name gives null rather than a default panel, so a caller has to check the result.
    EXPECT_EQ(table.Make(QStringLiteral("NoSuchPanel")), nullptr);

    // From here on the panels are made without a route, which must work as well. They are held in
    // locals of the test body, so they stay alive side by side until the test ends.
    std::unique_ptr<MVEditorPanel> shell(table.Make(QStringLiteral("DMXEditorPanel")));
    EXPECT_NE(qobject_cast<DMXEditorPanel *>(shell.get()), nullptr);
    EXPECT_FALSE(shell->NotifyPanelWillBeSuspended()) << "made anew and closed when left, as its class";
    // The second argument is a bool here, not a route, and it must reach the panel. Both values
    // are tried, since a maker that ignored it would still pass with one of them. The panel is
    // kept when left in either case.
    for (const bool cueIdiom : { true, false }) {
        std::unique_ptr<MVEditorPanel> cues(table.Make(QStringLiteral("CuesEditorPanel"), cueIdiom));
        auto *panel = qobject_cast<CuesEditorPanel *>(cues.get());
        // Has to be fatal, because the cast result is dereferenced on the next line.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->cueIdiom(), cueIdiom);
        EXPECT_TRUE(cues->NotifyPanelWillBeSuspended()) << "kept when left, as the window caches it";
    }
    // In each pair of checks the cast tests the type, and the suspend answer is asked through the
    // base pointer, as code that knows only MVEditorPanel would ask it.
    std::unique_ptr<MVEditorPanel> patch(table.Make(QStringLiteral("DMXUniversesEditorPanel")));
    EXPECT_NE(qobject_cast<DMXUniversesEditorPanel *>(patch.get()), nullptr) << "the DMX section's Universe Patch";
    EXPECT_FALSE(patch->NotifyPanelWillBeSuspended()) << "made anew at each choice";
    std::unique_ptr<MVEditorPanel> zones(table.Make(QStringLiteral("ZoneListPanel")));
    EXPECT_NE(qobject_cast<ZoneListPanel *>(zones.get()), nullptr);
    EXPECT_TRUE(zones->NotifyPanelWillBeSuspended()) << "the window keeps its one zone list";
    // Zone list and presets list both come from the capture editors yet answer differently, so the
    // lifetime belongs to the class and cannot be inferred from its neighbours.
    std::unique_ptr<MVEditorPanel> presets(table.Make(QStringLiteral("PresetsListPanel")));
    EXPECT_NE(qobject_cast<PresetsListPanel *>(presets.get()), nullptr);
    EXPECT_FALSE(presets->NotifyPanelWillBeSuspended()) << "made anew at each choice";
    std::unique_ptr<MVEditorPanel> groups(table.Make(QStringLiteral("GroupsEditorPanel")));
    EXPECT_NE(qobject_cast<GroupsEditorPanel *>(groups.get()), nullptr);
    EXPECT_TRUE(groups->NotifyPanelWillBeSuspended()) << "kept when left, as its class";
    // A false answer means the panel is closed when left, so anything it held only in itself is
    // gone by the next visit.
    std::unique_ptr<MVEditorPanel> hardware(table.Make(QStringLiteral("HardwareEditorPanel")));
    EXPECT_NE(qobject_cast<HardwareEditorPanel *>(hardware.get()), nullptr);
    EXPECT_FALSE(hardware->NotifyPanelWillBeSuspended()) << "made anew at each visit";
    std::unique_ptr<MVEditorPanel> general(table.Make(QStringLiteral("GeneralEditorPanel")));
    EXPECT_NE(qobject_cast<GeneralEditorPanel *>(general.get()), nullptr);
    EXPECT_FALSE(general->NotifyPanelWillBeSuspended()) << "made anew at each visit";
    std::unique_ptr<MVEditorPanel> status(table.Make(QStringLiteral("StatusEditorPanel")));
    EXPECT_NE(qobject_cast<StatusEditorPanel *>(status.get()), nullptr);
    EXPECT_FALSE(status->NotifyPanelWillBeSuspended()) << "the Status page is made anew at each choice";
    std::unique_ptr<MVEditorPanel> timecode(table.Make(QStringLiteral("TimecodeEditorPanel")));
    EXPECT_NE(qobject_cast<TimecodeEditorPanel *>(timecode.get()), nullptr);
    EXPECT_TRUE(timecode->NotifyPanelWillBeSuspended()) << "kept when left, as its class";
    // MIDI and serial are separate classes with the same suspend answer; only the casts would show
    // their makers exchanged.
    std::unique_ptr<MVEditorPanel> midi(table.Make(QStringLiteral("MIDIEditorPanel")));
    EXPECT_NE(qobject_cast<MIDIEditorPanel *>(midi.get()), nullptr);
    EXPECT_TRUE(midi->NotifyPanelWillBeSuspended()) << "kept when left, as its class";
    std::unique_ptr<MVEditorPanel> serial(table.Make(QStringLiteral("SerialEditorPanel")));
    EXPECT_NE(qobject_cast<SerialEditorPanel *>(serial.get()), nullptr);
    EXPECT_TRUE(serial->NotifyPanelWillBeSuspended()) << "kept when left, as its class";
    std::unique_ptr<MVEditorPanel> controls(table.Make(QStringLiteral("ControlsEditorPanel")));
    EXPECT_NE(qobject_cast<ControlsEditorPanel *>(controls.get()), nullptr);
    EXPECT_TRUE(controls->NotifyPanelWillBeSuspended()) << "kept when left, as its class";
    std::unique_ptr<MVEditorPanel> stations(table.Make(QStringLiteral("StationsEditorPanel")));
    EXPECT_NE(qobject_cast<StationsEditorPanel *>(stations.get()), nullptr);
    EXPECT_TRUE(stations->NotifyPanelWillBeSuspended()) << "kept when left, as its class";
    // The description panel is closed when left, unlike the stations panel just above, which is
    // kept.
    std::unique_ptr<MVEditorPanel> notes(table.Make(QStringLiteral("DescriptionEditorPanel")));
    EXPECT_NE(qobject_cast<DescriptionEditorPanel *>(notes.get()), nullptr);
    EXPECT_FALSE(notes->NotifyPanelWillBeSuspended()) << "made anew at each visit";
    std::unique_ptr<MVEditorPanel> plugins(table.Make(QStringLiteral("PluginsEditorPanel")));
    EXPECT_NE(qobject_cast<PluginsEditorPanel *>(plugins.get()), nullptr);
    EXPECT_FALSE(plugins->NotifyPanelWillBeSuspended()) << "made anew at each visit";
    // The last panel made is the first destroyed; the table, declared at the top, outlives them
    // all.
    std::unique_ptr<MVEditorPanel> variables(table.Make(QStringLiteral("VariablesEditorPanel")));
    EXPECT_NE(qobject_cast<VariablesEditorPanel *>(variables.get()), nullptr);
    EXPECT_FALSE(variables->NotifyPanelWillBeSuspended()) << "made anew at each visit";
}
