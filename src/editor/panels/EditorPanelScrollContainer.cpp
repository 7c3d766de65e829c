#include "editor/panels/EditorPanelScrollContainer.h"

#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/MVEditorPanel.h"

EditorPanelScrollContainer::EditorPanelScrollContainer(QWidget *parent)
    : ScrollContainer(parent)
{
    setAccessibleName(QStringLiteral("Page"));
}

Morvantis *EditorPanelScrollContainer::morvantis() const
{
    return qobject_cast<Morvantis *>(mMorvantis.data());
}

void EditorPanelScrollContainer::setMorvantis(Morvantis *morvantis)
{
    mMorvantis = morvantis;
}

EditorHost *EditorPanelScrollContainer::editorWindow() const
{
    return EditorHostOf(mEditorWindow);
}

void EditorPanelScrollContainer::setEditorWindow(EditorHost *window)
{
    mEditorWindow = EditorHostObject(window);
}

void EditorPanelScrollContainer::ShowPanel(MVEditorPanel *panel, const QVariant &data, qint64 left, qint64 top)
{
    mCore.Show(panel, data, [this, left, top](MVEditorPanel *shown) {
        // Every link before the embedding, so the page finds its shell while it opens.
        PanelHostCore::Link(shown, { morvantis(), editorWindow(), parentPanel });
        // Opens while still hidden: embedding shows it.
        shown->setParent(ScrollCanvas());
        shown->NotifyEmbedded();
        EmbedPanel(shown, left, top, true);
    });
    if (MVEditorPanel *shown = currentPanel(); shown && !mAfterPage.isEmpty())
        ListPanelFrame::ChainAfterForm(shown, mAfterPage);
}

void EditorPanelScrollContainer::NotifyCopyFromFields(const QVariant &data)
{
    mCore.ForwardCopyFromFields(data);
}

void EditorPanelScrollContainer::NotifyCopyToFields(const QVariant &data, bool flag)
{
    mCore.ForwardCopyToFields(data, flag);
}

void EditorPanelScrollContainer::NotifyPanelDidBecomeActive()
{
    mCore.ForwardDidBecomeActive();
}

void EditorPanelScrollContainer::NotifyPanelWillBecomeInactive()
{
    mCore.ForwardWillBecomeInactive();
}
