#include "navigator/window/NavigatorPanes.h"

#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/touchscreen/VeyraOverviewInspector.h"
#include "navigator/inspectors/touchscreen/VeyraSettingsInspector.h"
#include "navigator/inspectors/unknown/UnknownOverviewInspector.h"
#include "navigator/inspectors/controller/MorvantisDisplayInspector.h"
#include "navigator/inspectors/controller/MorvantisOverviewInspector.h"
#include "navigator/inspectors/controller/MorvantisPasswordInspector.h"
#include "navigator/inspectors/node/NodeFileInspector.h"
#include "navigator/inspectors/node/NodeOverviewInspector.h"
#include "navigator/inspectors/node/NodeSettingsInspector.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"
#include "navigator/inspectors/node/ports/NodePortsInspector.h"

void RegisterNavigatorPanes(InspectorPaneTable &table)
{
    // One block per pane room; a kind and tab without a line keeps its stand-in.

    // Show controllers
    table.Register(InspectorKind::Controller, 3,
                   { QStringLiteral("MorvantisSettingsInspector"), [] { return new MorvantisSettingsInspector; }, true,
                     false });

    // Touchscreens
    table.Register(InspectorKind::Touchscreen, 0,
                   { QStringLiteral("VeyraOverviewInspector"), [] { return new VeyraOverviewInspector; }, true, false });
    table.Register(InspectorKind::Touchscreen, 1,
                   { QStringLiteral("VeyraSettingsInspector"), [] { return new VeyraSettingsInspector; }, true, false });

    // Devices of unknown kind
    table.Register(InspectorKind::Unknown, InspectorPaneTable::kAnyTab,
                   { QStringLiteral("UnknownOverviewInspector"), [] { return new UnknownOverviewInspector; }, true,
                     false });
    // Show controllers: overview, display, and the password pane of a locked controller's other tabs.
    table.Register(InspectorKind::Controller, 0,
                   { QStringLiteral("MorvantisOverviewInspector"), [] { return new MorvantisOverviewInspector; } });
    table.Register(InspectorKind::Controller, 1,
                   { QStringLiteral("MorvantisDisplayInspector"), [] { return new MorvantisDisplayInspector; } });
    table.Register(InspectorKind::LockedController, InspectorPaneTable::kAnyTab,
                   { QStringLiteral("MorvantisPasswordInspector"), [] { return new MorvantisPasswordInspector; } });
    // Node: Overview, File and Settings (the Modules tab is the ports room's).
    table.Register(InspectorKind::Node, 0,
                   { QStringLiteral("NodeOverviewInspector"), [] { return new NodeOverviewInspector; } });
    table.Register(InspectorKind::Node, 2, { QStringLiteral("NodeFileInspector"), [] { return new NodeFileInspector; } });
    table.Register(InspectorKind::Node, 3,
                   { QStringLiteral("NodeSettingsInspector"), [] { return new NodeSettingsInspector; } });
    // Shows of a show controller: the list fills the inspector's height.
    table.Register(InspectorKind::Controller, 2,
                   { QStringLiteral("MorvantisShowInspector"), [] { return new MorvantisShowInspector; },
                     false, false });
    // Node ports: the node's "Modules" tab, opened on the last module shown.
    table.Register(InspectorKind::Node, 1,
                   { QStringLiteral("NodePortsInspector"), [] { return new NodePortsInspector; }, true, true });
}
