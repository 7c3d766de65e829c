#include "navigator/window/NavigatorPanes.h"

#include "navigator/inspectors/InspectorPaneTable.h"

void RegisterNavigatorPanes(InspectorPaneTable &table)
{
    // One block per pane room; a kind and tab without a line keeps its stand-in.
    (void)table;
}
