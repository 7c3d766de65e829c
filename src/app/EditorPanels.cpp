#include "app/EditorPanels.h"

#include "editor/config/DMXEditorPanel.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/webassets/WebEditorPanel.h"

void RegisterEditorPanels(EditorPanelTable &table)
{
    table.Register(QStringLiteral("DMXEditorPanel"), [](const QVariant &) { return new DMXEditorPanel; });
    table.Register(QStringLiteral("WebEditorPanel"), [](const QVariant &) { return new WebEditorPanel; });
}
