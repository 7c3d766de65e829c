#include "navigator/window/NavigatorPanes.h"

#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/node/ports/NodePortsInspector.h"

void RegisterNavigatorPanes(InspectorPaneTable &table)
{
    // One block per pane room; a kind and tab without a line keeps its stand-in.

    // Node ports: the node's "Modules" tab, opened on the last module shown.
    table.Register(InspectorKind::Node, 1,
                   { QStringLiteral("NodePortsInspector"), [] { return new NodePortsInspector; }, true, true });
}
