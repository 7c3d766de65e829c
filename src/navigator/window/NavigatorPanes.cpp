#include "navigator/window/NavigatorPanes.h"

#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/touchscreen/VeyraOverviewInspector.h"
#include "navigator/inspectors/touchscreen/VeyraSettingsInspector.h"
#include "navigator/inspectors/unknown/UnknownOverviewInspector.h"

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
}
