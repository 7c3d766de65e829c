// The panel's life cycle in the editor window, its buttons and menus, the
// touched state with the Apply and Revert titles, and how a group travels
// between the panel and its properties panel.
#include "editors/groups/GroupsEditorPanel.h"

#include "common/DebugExtensions.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "show/records/GroupResource.h"

#include <QAction>
#include <QMenu>

namespace {

// Adding and removing observers use this same list, so the two calls stay matched.
const QList<quint32> kObserved { WebSocketMessages::STAT, WebSocketMessages::GRLC };

} // namespace

// ---- Life cycle

void GroupsEditorPanel::PanelDidBecomeActive()
{
    mObjectList->DeleteAllRows();
    mObjectList->columnToSort = 1;
    mObjectList->hoverColumn = 0;
    // Has to come before ClearPanelFields, which passes over a properties panel that does not
    // exist yet.
    CreateProperties();
    mObjectList->RefreshListing(-1);
    ClearPanelFields();
    ApplySplitterPreference();
    AddObservers();
}

void GroupsEditorPanel::PanelDidResume()
{
    AddObservers();
}

void GroupsEditorPanel::PanelWillBecomeInactive()
{
    // Edits still pending go to DoApply when the panel is left; suspending takes the same path.
    if (touched())
        DoApply(mObjectList->selectedRow());
    RemoveObservers();
}

bool GroupsEditorPanel::PanelWillBeSuspended()
{
    PanelWillBecomeInactive();
    return true;
}

void GroupsEditorPanel::AddObservers()
{
    if (Morvantis *device = morvantis())
        device->WebSocketObserverAdd(this, window(), kObserved);
}

void GroupsEditorPanel::RemoveObservers()
{
    if (Morvantis *device = morvantis())
        device->WebSocketObserverRemove(this, kObserved);
}

// ---- Touched state

void GroupsEditorPanel::Event_TouchedChanged(bool isTouched)
{
    // A value of mNewResource from 0 up means that a new group is waiting to be stored, and the
    // buttons depend on that as well as on the touched state.
    mActions->ShowFormButtons(mApplyButton, mRevertButton, isTouched, mNewResource >= 0);
}

void GroupsEditorPanel::Revert()
{
    const int row = mObjectList->selectedRow();
    if (row < 0)
        return;
    const bool newGroup = mNewResource >= 0;
    if (newGroup) {
        // The new group was never stored: it is dropped.
        mNewResource = -1;
        mObjectList->RemoveRow(row);
        ClearPanelFields();
        UpdateListCaption();
    } else {
        const MVResourceListRowDataRef data = mObjectList->rowData(row);
        // A clone, not resCopy itself: the form writes edits straight into res, so sharing one
        // object would change the saved state too. The next Revert would then have nothing to go
        // back to, and DataChangedHandler would compare the group with itself.
        if (data->resCopy)
            data->res = data->resCopy->Clone();
        // Passing false makes the form take the new object and drop pending member text. If it
        // kept the old one, DataChangedHandler would reject the next edit, because that group
        // would no longer be the row's res.
        if (const auto group = std::dynamic_pointer_cast<GroupResource>(data->res))
            CopyPanelToFields(group, false);
    }
    setTouched(false);
    FocusWindow();
    // The row of a new group was removed above, so there is nothing left to refresh at its index.
    if (!newGroup)
        mObjectList->RefreshRow(row, false);
}

void GroupsEditorPanel::FocusWindow()
{
    // No field of the properties keeps the keyboard focus.
    if (QWidget *focused = window()->focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    window()->setFocus(Qt::OtherFocusReason);
}

// ---- Between the panel and the properties panel

MVResourceListRowDataRef GroupsEditorPanel::selectedRowData()
{
    const int row = mObjectList->selectedRow();
    return row >= 0 ? mObjectList->rowData(row) : nullptr;
}

void GroupsEditorPanel::ClearPanelFields()
{
    mViewPath.clear();
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
    mDeleteButton->setEnabled(false);
    mApplyButton->setEnabled(false);
    mRevertButton->setEnabled(false);
    setTouched(false);
}

void GroupsEditorPanel::CopyPanelToFields(const std::shared_ptr<GroupResource> &group, bool refresh)
{
    mViewPath = group ? group->Path() : QString();
    // CopyToFields reads the variant as ResourcePtr, and QVariant goes by the stored type, so the
    // pointer is converted before it is wrapped.
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(ResourcePtr(group)), refresh);
}

void GroupsEditorPanel::CopyPanelFromFields(const std::shared_ptr<GroupResource> &group)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyFromFields(QVariant::fromValue(ResourcePtr(group)));
}

void GroupsEditorPanel::DataChangedHandler(const std::shared_ptr<GroupResource> &group)
{
    const MVResourceListRowDataRef data = selectedRowData();
    if (!data)
        return;
    // Edits are written into the row's own object, so the same pointer is expected. A different
    // one means that form and selection have parted, and going on would mark the wrong row as
    // changed.
    if (data->res != group) {
        DebugExtensions::Assert(QStringLiteral("Resource does not match displayed resource %1, %2, %3")
                                           .arg(data->resID)
                                           .arg(data->res ? data->res->resID : -1)
                                           .arg(group ? group->resID : -1));
        return;
    }
    // Compared with the saved copy instead of simply being set to true, so an edit typed back to
    // its former value can clear the touched state again.
    setTouched(!group->IsEqualTo(data->resCopy.get()));
    CopyPanelToFields(group, true);
    mObjectList->RefreshRowWithResource(group, false);
}

// ---- Buttons and menus

QMenu *GroupsEditorPanel::SettingsButton_BuildMenu()
{
    auto *menu = new QMenu(QStringLiteral("Extras"), this);
    // The menu deletes itself on closing, so each opening needs a newly built one, whose Duplicate
    // entry reflects the selection at that moment.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *duplicate = menu->addAction(QStringLiteral("Duplicate Group\u2026"));
    // The data numbers are the tags that SettingsButton_MenuAction acts on, so change both
    // together.
    duplicate->setData(0);
    duplicate->setEnabled(mObjectList->selectedRow() >= 0);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Refresh"))->setData(1);
    return menu;
}

void GroupsEditorPanel::SettingsButton_MenuAction(int tag)
{
    if (tag == 0)
        DuplicateShowDialog();
    else if (tag == 1)
        mObjectList->RefreshListing(-1);
}

bool GroupsEditorPanel::HandlesCommand(const QString &name) const
{
    return name.compare(QLatin1String("FileNew"), Qt::CaseInsensitive) == 0;
}

bool GroupsEditorPanel::RunCommand(const QString &name, int)
{
    if (!HandlesCommand(name))
        return false;
    DoNewGroup(false);
    return true;
}

void GroupsEditorPanel::MenuBarSelected()
{
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew"))) {
        // This is the command RunCommand answers, so its entry is switched on and worded for
        // groups.
        action->setEnabled(true);
        action->setText(QStringLiteral("New Group\u2026"));
    }
}

void GroupsEditorPanel::RequestApplyCallback()
{
    // A request from an untouched form is ignored and never reaches DoApply.
    if (touched())
        DoApply(mObjectList->selectedRow());
}
