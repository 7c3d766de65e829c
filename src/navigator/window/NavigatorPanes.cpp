#include "navigator/window/NavigatorPanes.h"

#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/node/NodeFileInspector.h"
#include "navigator/inspectors/node/NodeOverviewInspector.h"
#include "navigator/inspectors/node/NodeSettingsInspector.h"

void RegisterNavigatorPanes(InspectorPaneTable &table)
{
    // One block per pane room; a kind and tab without a line keeps its stand-in.

    // Node: Overview, File and Settings (the Modules tab is the ports room's).
    table.Register(InspectorKind::Node, 0,
                   { QStringLiteral("NodeOverviewInspector"), [] { return new NodeOverviewInspector; } });
    table.Register(InspectorKind::Node, 2, { QStringLiteral("NodeFileInspector"), [] { return new NodeFileInspector; } });
    table.Register(InspectorKind::Node, 3,
                   { QStringLiteral("NodeSettingsInspector"), [] { return new NodeSettingsInspector; } });
}
