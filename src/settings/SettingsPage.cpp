/*
 * Links a settings page to the panel that holds its configuration and reports refused applies. The
 * lookups go through Container, and a missing page or container leads to null or to no action.
 */
#include "settings/SettingsPage.h"

#include "common/SystemHooks.h"
#include "editor/EditorHost.h"
#include "editor/panels/MVConfigEditorPanel.h"

namespace SettingsPage {

MVConfigEditorPanel *Container(const MVEditorPanel *page)
{
    // The cast also gives null when the parent is some other kind of panel.
    return page ? qobject_cast<MVConfigEditorPanel *>(page->parentPanel.data()) : nullptr;
}

ShowConfig *Config(const MVEditorPanel *page)
{
    MVConfigEditorPanel *container = Container(page);
    return container ? container->config() : nullptr;
}

void SetContainerTouched(MVConfigEditorPanel *container, bool pageTouched)
{
    // Either side is enough: an unchanged page cannot clear the mark while the tree still differs.
    if (container)
        container->setTouched(pageTouched || container->IsConfigTouched());
}

void SetContainerTouched(const MVEditorPanel *page, bool pageTouched)
{
    SetContainerTouched(Container(page), pageTouched);
}

void RefuseApply(const MVEditorPanel *page, const QString &text, const QString &explanation)
{
    EditorHost *window = page ? page->editorWindow() : nullptr;
    // Prefers the editor window as owner, then the page's own window, and with no page passes
    // null.
    QObject *owner = window ? EditorHostObject(window) : (page ? page->window() : nullptr);
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution, text, explanation, {}, -1 }, owner, {});
}

void RefuseUnwritableKey(const MVEditorPanel *page, const QString &key)
{
    RefuseApply(page, QStringLiteral("“%1” could not be written to show.cfg.").arg(key),
                QStringLiteral("An entry on its way holds a value instead of a group of settings. Nothing was "
                               "stored; correct show.cfg, or Revert."));
}

} // namespace SettingsPage
