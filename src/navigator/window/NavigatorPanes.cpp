/*
 * Ties each pair of device kind and tab number to an entry from which the inspector can get its
 * pane. No pane is built here: an entry holds a name, a factory and two flags, and the pane is
 * made when the factory is called. NavigatorWindow's constructor runs the registration once per
 * process, under std::call_once and before BindInspector. Tabs count from 0 within a kind, and a
 * kind with one pane for all tabs registers it under kAnyTab.
 */
#include "navigator/window/NavigatorPanes.h"

#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/controller/MorvantisDisplayInspector.h"
#include "navigator/inspectors/controller/MorvantisOverviewInspector.h"
#include "navigator/inspectors/controller/MorvantisPasswordInspector.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"
#include "navigator/inspectors/node/NodeFileInspector.h"
#include "navigator/inspectors/node/NodeOverviewInspector.h"
#include "navigator/inspectors/node/NodeSettingsInspector.h"
#include "navigator/inspectors/node/ports/NodePortsInspector.h"
#include "navigator/inspectors/touchscreen/VeyraOverviewInspector.h"
#include "navigator/inspectors/touchscreen/VeyraSettingsInspector.h"
#include "navigator/inspectors/unknown/UnknownOverviewInspector.h"

namespace {

// The factory captures nothing, as the class comes from the template argument, so it stays valid
// after this call. Each call of it hands a new pane to its caller. Pane must be constructible
// without arguments, and nothing checks that the name matches the class.
template<typename Pane>
InspectorPaneEntry Entry(const char *name, bool scrollable = true, bool takesModule = false)
{
    return { QString::fromLatin1(name), [] { return new Pane; }, scrollable, takesModule };
}

} // namespace

void RegisterNavigatorPanes(InspectorPaneTable &table)
{
    // Show controllers; a locked controller's tabs above 0 show the password pane.
    table.Register(InspectorKind::Controller, 0,
                   Entry<MorvantisOverviewInspector>("MorvantisOverviewInspector"));
    table.Register(InspectorKind::Controller, 1,
                   Entry<MorvantisDisplayInspector>("MorvantisDisplayInspector"));
    // The show list fills the inspector's height.
    table.Register(InspectorKind::Controller, 2,
                   Entry<MorvantisShowInspector>("MorvantisShowInspector", false));
    table.Register(InspectorKind::Controller, 3,
                   Entry<MorvantisSettingsInspector>("MorvantisSettingsInspector"));
    table.Register(InspectorKind::LockedController, InspectorPaneTable::kAnyTab,
                   Entry<MorvantisPasswordInspector>("MorvantisPasswordInspector"));

    // Nodes; the "Modules" tab opens on the module shown last.
    table.Register(InspectorKind::Node, 0, Entry<NodeOverviewInspector>("NodeOverviewInspector"));
    // Both flags are written out because takesModule comes after scrollable; this is the one entry
    // here that sets it.
    table.Register(InspectorKind::Node, 1, Entry<NodePortsInspector>("NodePortsInspector", true, true));
    table.Register(InspectorKind::Node, 2, Entry<NodeFileInspector>("NodeFileInspector"));
    table.Register(InspectorKind::Node, 3, Entry<NodeSettingsInspector>("NodeSettingsInspector"));

    // Touchscreens
    table.Register(InspectorKind::Touchscreen, 0, Entry<VeyraOverviewInspector>("VeyraOverviewInspector"));
    table.Register(InspectorKind::Touchscreen, 1, Entry<VeyraSettingsInspector>("VeyraSettingsInspector"));

    // Devices of unknown kind, on every tab
    table.Register(InspectorKind::Unknown, InspectorPaneTable::kAnyTab,
                   Entry<UnknownOverviewInspector>("UnknownOverviewInspector"));
}
