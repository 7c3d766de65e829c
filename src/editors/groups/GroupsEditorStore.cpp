// Storing, creating, deleting and duplicating groups, and the file results.
// Apply follows the list-editor rules: a number another row holds (a new
// group's too) is written over only after the overwrite question, the store's
// answer judges it (an error puts the saved copy back and says so), and
// "LOAD GROUPS" follows only an acknowledged store.
#include "editors/groups/GroupsEditorPanel.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/ResourceListBox.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "editors/NumberedRecordActions.h"
#include "show/records/GroupResource.h"
#include "transport/webdav/MVWebDAVRecord.h"

namespace {

const QString kReload = QStringLiteral("LOAD GROUPS");
constexpr qint64 kGone = 404;

} // namespace

void GroupsEditorPanel::SetUpRules()
{
    mRules->recordLabel = mActions->Labeller();
    connect(mRules, &ResourceListEditorRules::StoreFailed, this,
            [this](const ResourcePtr &res, qint64, bool wasNew) { GroupStoreFailed(res, wasNew); });
}

void GroupsEditorPanel::DoApply(qint64 row)
{
    const MVResourceListRowDataRef data =
        row >= 0 && row < mObjectList->RowCount() ? mObjectList->rowData(int(row)) : nullptr;
    const auto group = data ? std::dynamic_pointer_cast<GroupResource>(data->res) : nullptr;
    if (!group)
        return;
    CopyPanelFromFields(group);
    ResourceListEditorRules::ApplyRequest request;
    request.isNew = mNewResource >= 0 && group->resID == mNewResource;
    mRules->reload = mActions->ReloadAction(kReload);
    QPointer<GroupsEditorPanel> self(this);
    mRules->Apply(dynamic_cast<ShowFileHost *>(editorWindow()), int(row), request,
                  [self, group](ResourceListEditorRules::ApplyOutcome outcome) {
                      if (self)
                          self->ApplyDone(group, outcome);
                  });
}

void GroupsEditorPanel::ApplyDone(const std::shared_ptr<GroupResource> &group,
                                  ResourceListEditorRules::ApplyOutcome outcome)
{
    using Outcome = ResourceListEditorRules::ApplyOutcome;
    if (outcome == Outcome::Nothing)
        return;
    const MVResourceListRowDataRef data = selectedRowData();
    const bool shown = data && data->res == group;
    if (outcome == Outcome::Declined) {
        // The old number stays; every other edit is still pending.
        if (shown) {
            CopyPanelToFields(group, false);
            setTouched(!group->IsEqualTo(data->resCopy.get()));
        }
        mObjectList->RefreshRowWithResource(group, false);
        return;
    }
    mNewResource = -1;
    if (shown) {
        setTouched(false);
        CopyPanelToFields(group, false);
        FocusWindow();
    }
}

void GroupsEditorPanel::GroupStoreFailed(const ResourcePtr &res, bool wasNew)
{
    // The group is back to its saved copy's state in the list: edited again.
    if (wasNew)
        mNewResource = res->resID;
    const MVResourceListRowDataRef data = selectedRowData();
    if (data && data->res == res) {
        if (const auto group = std::dynamic_pointer_cast<GroupResource>(res))
            CopyPanelToFields(group, false);
        setTouched(true);
        Event_TouchedChanged(true);
    }
}

void GroupsEditorPanel::DoNewGroup(bool example)
{
    if (touched())
        DoApply(mObjectList->selectedRow());
    const qint64 number = mActions->NextNumber();
    auto group = std::make_shared<GroupResource>(-1);
    group->valid = true;
    group->resID = number;
    if (example) {
        group->name = QStringLiteral("Example Group");
        group->groupType = 0;
        // Members 1, 4, 7 and 21 to 26.
        group->setMask(QByteArray::fromHex("92000fc0"));
    } else {
        group->name = QStringLiteral("Untitled Group");
        group->groupType = 1;
    }
    mObjectList->AddResourceWithID(number, group, QString(), 0, QDateTime());
    UpdateListCaption();
    mNewResource = number;
    mObjectList->SelectRowWithID(number);
    setTouched(true);
    Event_TouchedChanged(true);
    mObjectList->selectIDAfterRefresh = number;
    CopyPanelToFields(group, false);
    mDeleteButton->setEnabled(true);
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}

void GroupsEditorPanel::DeleteSelectedGroup()
{
    const int row = mObjectList->selectedRow();
    if (row < 0)
        return;
    if (const auto group = std::dynamic_pointer_cast<GroupResource>(mObjectList->rowData(row)->res))
        mActions->AskDelete(group->Path(), QString(group->name));
}

void GroupsEditorPanel::DuplicateShowDialog()
{
    if (touched())
        DoApply(mObjectList->selectedRow());
    if (const MVResourceListRowDataRef data = selectedRowData())
        mActions->ShowDuplicateDialog(data->resID);
}

// ---- File results

void GroupsEditorPanel::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &)
{
    if (kind == Deleted && ResourceListEditorRules::SamePath(path, mViewPath))
        ClearPanelFields();
    if (kind == Deleted || kind == Moved || kind == Stored)
        mActions->ReloadAction(kReload)();
}

void GroupsEditorPanel::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &)
{ }

void GroupsEditorPanel::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (mActions->ReceiveOwnError(code, path, userData)) {
        // The user has heard of it.
    } else if (userData.canConvert<FreshCopy>()) {
        // A fresh copy for a selection could not be read: the row keeps what it has.
    } else if (code == kGone && DropGoneRow(path)) {
        // The file went after the listing (the old file of a renumbered group).
        mObjectList->RequestNextDirtyRow(this);
    } else if (mRules->ReadFailed(code, path, this)) {
        // A row that could not be read turns unreadable and the next one loads.
        mObjectList->viewport()->update();
    }
}

bool GroupsEditorPanel::DropGoneRow(const QString &path)
{
    for (int row = 0; row < mObjectList->RowCount(); ++row) {
        const MVResourceListRowDataRef data = mObjectList->rowData(row);
        if (!data || !data->dirty || !data->res || !ResourceListEditorRules::SamePath(path, data->res->Path()))
            continue;
        const bool shown = row == mObjectList->selectedRow();
        mObjectList->RemoveRow(row);
        if (shown)
            ClearPanelFields();
        UpdateListCaption();
        return true;
    }
    return false;
}

void GroupsEditorPanel::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
{
    const ResourcePtr loaded = std::dynamic_pointer_cast<Resource>(object.value<MVWebDAVRecordPtr>());
    const bool freshCopy = userData.canConvert<FreshCopy>();
    const FreshCopy asked = userData.value<FreshCopy>();
    const ResourcePtr rowResource = freshCopy ? asked.res : loaded;
    const int row = rowResource ? mObjectList->RowWithResource(rowResource) : -1;
    if (row >= 0 && loaded) {
        // A fresh copy replaces neither edits nor a store made since it was asked for.
        const bool edited = row == mObjectList->selectedRow() && touched();
        const bool stale = mObjectList->rowData(row)->resCopy != asked.resCopy;
        if (!freshCopy || (!edited && !stale)) {
            mObjectList->rowData(row)->res = loaded;
            // Kept as the saved copy, its cells refreshed; the rows are sorted
            // again only when the arrival changed its sort key (a sort per
            // arrival made loading a thousand groups six times slower).
            const QString sortKey = mObjectList->CellText(row, mObjectList->columnToSort);
            mObjectList->RowLoaded(loaded);
            if (row == mObjectList->selectedRow())
                if (const auto group = std::dynamic_pointer_cast<GroupResource>(loaded))
                    CopyPanelToFields(group, false);
            if (mObjectList->CellText(row, mObjectList->columnToSort) != sortKey)
                mObjectList->SortWithNoUpdates();
        }
    }
    // Each answer of the lazy chain asks for the next row, also for a row gone meanwhile.
    if (!freshCopy)
        mObjectList->RequestNextDirtyRow(this);
}
