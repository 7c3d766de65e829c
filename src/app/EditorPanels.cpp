/*
 * Fills the panel table with one factory for each editor panel, under the panel's class name as
 * the key. A factory is a small lambda that takes a QVariant argument and returns a newly
 * allocated panel, so registering builds no panel. Most factories ignore the argument; those for
 * cues and functions read it as a flag, and the one for the live web view as text. All the panel
 * headers are included here because each lambda needs the complete class to construct it.
 */
#include "app/EditorPanels.h"

#include "editor/config/DMXEditorPanel.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/webassets/WebEditorPanel.h"
#include "editors/capture/PresetsListPanel.h"
#include "editors/capture/ZoneListPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/dmxtriggers/DMXTriggersEditorPanel.h"
#include "editors/description/DescriptionEditorPanel.h"
#include "editors/variables/VariablesEditorPanel.h"
#include "editors/functions/FunctionsEditorPanel.h"
#include "editors/functions/MacrosEditorPanel.h"
#include "editors/functions/SoundsEditorPanel.h"
#include "editors/globalrules/RulesEditorPanel.h"
#include "editors/inputs/MIDIEditorPanel.h"
#include "editors/inputs/SerialEditorPanel.h"
#include "editors/patch/DMXFixtureEditorPanel.h"
#include "editors/sharedcontrols/ControlsEditorPanel.h"
#include "editors/stations/StationsEditorPanel.h"
#include "editors/groups/GroupsEditorPanel.h"
#include "editors/timecode/TimecodeEditorPanel.h"
#include "editors/timers/TimersEditorPanel.h"
#include "editors/universes/DMXUniversesEditorPanel.h"
#include "settings/general/GeneralEditorPanel.h"
#include "settings/hardware/HardwareEditorPanel.h"
#include "live/status/StatusEditorPanel.h"
#include "settings/ports/PortSettingsPanel.h"
#include "tools/liveview/LiveWebViewPanel.h"
#include "tools/plugins/PluginsEditorPanel.h"

// The key is a plain string that the compiler does not compare with the class beside it. When a
// panel class is renamed, its key and whatever looks the panel up by that key have to change
// together. The table is only used during this call; the lambdas capture nothing, so they keep no
// reference to it.
void RegisterEditorPanels(EditorPanelTable &table)
{
    // The panel is created without a parent, so whoever calls the factory has to give it one or
    // delete it. The parameter has no name because this panel takes no argument, yet it must be
    // there to match the signature the factories share.
    table.Register(QStringLiteral("DMXEditorPanel"), [](const QVariant &) { return new DMXEditorPanel; });
    table.Register(QStringLiteral("DMXUniversesEditorPanel"),
                   [](const QVariant &) { return new DMXUniversesEditorPanel; });
    // The DMX section's "Fixture Patch" page.
    table.Register(QStringLiteral("DMXFixtureEditorPanel"), [](const QVariant &) { return new DMXFixtureEditorPanel; });
    // This factory and the next two also drop their argument. The cue and function factories after
    // them convert it with toBool, and an unset QVariant gives false there: a request for
    // CuesEditorPanel without an argument makes CuesEditorPanel(false).
    table.Register(QStringLiteral("WebEditorPanel"), [](const QVariant &) { return new WebEditorPanel; });
    table.Register(QStringLiteral("ZoneListPanel"), [](const QVariant &) { return new ZoneListPanel; });
    table.Register(QStringLiteral("PresetsListPanel"), [](const QVariant &) { return new PresetsListPanel; });
    // "Cues", "Cues/<stack>" (argument true) and "Presets/<zone>" (false).
    table.Register(QStringLiteral("CuesEditorPanel"),
                   [](const QVariant &cueIdiom) { return new CuesEditorPanel(cueIdiom.toBool()); });
    // "Functions" (argument false) and "Event Handlers" (true).
    table.Register(QStringLiteral("FunctionsEditorPanel"),
                   [](const QVariant &eventMode) { return new FunctionsEditorPanel(eventMode.toBool()); });
    // From here to StatusEditorPanel no factory looks at its argument, so a value passed for one
    // of these panels has no effect. A panel that is to open in different modes needs a named
    // parameter and a constructor argument, as the function panel above has.
    table.Register(QStringLiteral("SoundsEditorPanel"), [](const QVariant &) { return new SoundsEditorPanel; });
    table.Register(QStringLiteral("MacrosEditorPanel"), [](const QVariant &) { return new MacrosEditorPanel; });
    table.Register(QStringLiteral("TimersEditorPanel"), [](const QVariant &) { return new TimersEditorPanel; });
    table.Register(QStringLiteral("GroupsEditorPanel"), [](const QVariant &) { return new GroupsEditorPanel; });
    table.Register(QStringLiteral("RulesEditorPanel"), [](const QVariant &) { return new RulesEditorPanel; });
    table.Register(QStringLiteral("ControlsEditorPanel"), [](const QVariant &) { return new ControlsEditorPanel; });
    table.Register(QStringLiteral("StationsEditorPanel"), [](const QVariant &) { return new StationsEditorPanel; });
    table.Register(QStringLiteral("DMXTriggersEditorPanel"),
                   [](const QVariant &) { return new DMXTriggersEditorPanel; });
    table.Register(QStringLiteral("MIDIEditorPanel"), [](const QVariant &) { return new MIDIEditorPanel; });
    table.Register(QStringLiteral("SerialEditorPanel"), [](const QVariant &) { return new SerialEditorPanel; });
    table.Register(QStringLiteral("TimecodeEditorPanel"), [](const QVariant &) { return new TimecodeEditorPanel; });
    table.Register(QStringLiteral("DescriptionEditorPanel"), [](const QVariant &) { return new DescriptionEditorPanel; });
    table.Register(QStringLiteral("VariablesEditorPanel"), [](const QVariant &) { return new VariablesEditorPanel; });
    table.Register(QStringLiteral("GeneralEditorPanel"), [](const QVariant &) { return new GeneralEditorPanel; });
    table.Register(QStringLiteral("HardwareEditorPanel"), [](const QVariant &) { return new HardwareEditorPanel; });
    table.Register(QStringLiteral("PortSettingsPanel"), [](const QVariant &) { return new PortSettingsPanel; });
    table.Register(QStringLiteral("PluginsEditorPanel"), [](const QVariant &) { return new PluginsEditorPanel; });
    // The argument is the page's route ("stage", "playbacks", "zones", "layouts").
    table.Register(QStringLiteral("StatusEditorPanel"), [](const QVariant &) { return new StatusEditorPanel; });
    // The route reaches the panel through its constructor: the argument "stage" makes
    // LiveWebViewPanel("stage"). An unset QVariant becomes an empty string, so the panel is still
    // created, with an empty route.
    table.Register(QStringLiteral("LiveWebViewPanel"),
                   [](const QVariant &route) { return new LiveWebViewPanel(route.toString()); });
}
