// What every page of a settings item does with its container: the container
// is the page's parentPanel, an MVConfigEditorPanel holding the show.cfg the
// page reads and writes, and the page sets its touched.
#pragma once

#include <QString>

class MVConfigEditorPanel;
class MVEditorPanel;
class ShowConfig;
class QWidget;

namespace SettingsPage {

MVConfigEditorPanel *Container(const MVEditorPanel *page);
// The container's working tree; none before the file has loaded.
ShowConfig *Config(const MVEditorPanel *page);

// Sets the container's touched from the page's comparison. A tree that
// differs from the stored copy (an apply whose store failed) keeps it
// touched, although the page's kept values are already the unstored ones.
void SetContainerTouched(MVConfigEditorPanel *container, bool pageTouched);
void SetContainerTouched(const MVEditorPanel *page, bool pageTouched);

// Tells the user why an apply was refused, at the page's window.
void RefuseApply(const MVEditorPanel *page, const QString &text, const QString &explanation);
// The refusal of a key the tree could not take: an entry on its way holds a
// plain value or a list, not a group.
void RefuseUnwritableKey(const MVEditorPanel *page, const QString &key);

} // namespace SettingsPage
