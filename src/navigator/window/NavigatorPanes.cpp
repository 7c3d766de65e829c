#include "navigator/window/NavigatorPanes.h"

#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"

void RegisterNavigatorPanes(InspectorPaneTable &table)
{
    // One block per pane room; a kind and tab without a line keeps its stand-in.

    // Shows of a show controller: the list fills the inspector's height.
    table.Register(InspectorKind::Controller, 2,
                   { QStringLiteral("MorvantisShowInspector"), [] { return new MorvantisShowInspector; },
                     false, false });
}
