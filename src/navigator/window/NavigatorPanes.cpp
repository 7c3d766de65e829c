#include "navigator/window/NavigatorPanes.h"

#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"

void RegisterNavigatorPanes(InspectorPaneTable &table)
{
    // One block per pane room; a kind and tab without a line keeps its stand-in.
    (void)table;

    // Show controllers: the Settings tab.
    table.Register(InspectorKind::Controller, 3,
                   { QStringLiteral("MorvantisSettingsInspector"),
                     [] { return new MorvantisSettingsInspector; }, true, false });
}
