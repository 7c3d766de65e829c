// The real editor panels, put into the panel table over the stand-ins of the
// same class names. The application is the one place that sees every panel room.
#pragma once

class EditorPanelTable;

void RegisterEditorPanels(EditorPanelTable &table);
