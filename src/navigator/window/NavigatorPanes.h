// The real inspector panes, put into the table over the stand-ins of the same
// class names. The window room is the one place that sees every pane room.
#pragma once

class InspectorPaneTable;

void RegisterNavigatorPanes(InspectorPaneTable &table);
