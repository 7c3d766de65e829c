#include "app/EditorPanels.h"

#include "editor/config/DMXEditorPanel.h"
#include "editor/panels/EditorPanelTable.h"

void RegisterEditorPanels(EditorPanelTable &table)
{
    table.Register(QStringLiteral("DMXEditorPanel"), [](const QVariant &) { return new DMXEditorPanel; });
}
