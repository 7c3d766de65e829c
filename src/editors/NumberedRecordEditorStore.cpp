// Storing, creating, deleting and duplicating records, and the file results.
// Apply follows the list-editor rules: a number another row holds (a new
// record's too) is written over only after the overwrite question, the
// store's answer judges it (an error puts the saved copy back and says so),
// and the reload command follows only an acknowledged store.
#include "editors/NumberedRecordEditorPanel.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/ResourceListBox.h"
#include "transport/webdav/MVWebDAVRecord.h"

#include <QPointer>

namespace {

constexpr qint64 kGone = 404;

} // namespace

void NumberedRecordEditorPanel::DoApply(qint64 row, bool byUser)
{
    ApplyThen(row, {}, byUser);
}

void NumberedRecordEditorPanel::ApplyThen(qint64 row, ResourceListEditorRules::ApplyDone then, bool byUser,
                                          std::function<void(bool stored)> stored)
{
    const MVResourceListRowDataRef data =
        row >= 0 && row < mObjectList->RowCount() ? mObjectList->rowData(int(row)) : nullptr;
    const ResourcePtr res = data ? data->res : nullptr;
    if (!res) {
        if (then)
            then(ResourceListEditorRules::ApplyOutcome::Nothing);
        return;
    }
    CopyPropertiesInto(res);
    ResourceListEditorRules::ApplyRequest request;
    request.isNew = mNewResource >= 0 && res->resID == mNewResource;
    request.byUser = byUser;
    request.stored = std::move(stored);
    mRules->reload = mActions->ReloadAction(mKind.reloadCommand);
    QPointer<NumberedRecordEditorPanel> self(this);
    // A new record's first store, from its queueing to its answer.
    const auto answered = std::make_shared<bool>(false);
    if (request.isNew)
        request.answered = [self, res, answered] {
            *answered = true;
            if (self)
                self->FirstStoreAnswered(res);
        };
    const bool isNew = request.isNew;
    mRules->Apply(dynamic_cast<ShowFileHost *>(editorWindow()), int(row), request,
                  [self, res, then, isNew, answered](ResourceListEditorRules::ApplyOutcome outcome) {
                      if (!self)
                          return;
                      if (isNew && outcome == ResourceListEditorRules::ApplyOutcome::Queued && !*answered)
                          self->mFirstStores.append(res);
                      self->ApplyDone(res, outcome);
                      if (then)
                          then(outcome);
                  });
}

void NumberedRecordEditorPanel::FirstStoreAnswered(const ResourcePtr &res)
{
    if (!mFirstStores.removeOne(res))
        return;
    // The lazy chain passed its row by while the card had no file: it goes
    // on, unless a chain or a listing is running (each ends by asking).
    if (mLoadIndicator->isHidden())
        mObjectList->RequestNextDirtyRow(this);
}

void NumberedRecordEditorPanel::ApplyDone(const ResourcePtr &res, ResourceListEditorRules::ApplyOutcome outcome)
{
    using Outcome = ResourceListEditorRules::ApplyOutcome;
    if (outcome == Outcome::Nothing)
        return;
    const MVResourceListRowDataRef data = selectedRowData();
    const bool shown = data && data->res == res;
    if (outcome == Outcome::Declined) {
        // The typed number and every other edit are still pending.
        if (shown) {
            ShowRecord(res, Showing::Again);
            setTouched(!res->IsEqualTo(data->resCopy.get()));
        }
        mObjectList->RefreshRowWithResource(res, false);
        return;
    }
    mNewResource = -1;
    if (shown) {
        setTouched(false);
        // "Save" becomes "Apply" also when the panel was not touched.
        Event_TouchedChanged(false);
        ShowRecord(res, Showing::Again);
        FocusWindow();
    }
}

void NumberedRecordEditorPanel::StoreFailed(const ResourcePtr &res, bool wasNew)
{
    // The record is back to its saved copy's state in the list: edited again.
    if (wasNew)
        mNewResource = res->resID;
    const MVResourceListRowDataRef data = selectedRowData();
    if (data && data->res == res) {
        ShowRecord(res, Showing::Again);
        setTouched(true);
        Event_TouchedChanged(true);
    }
}

void NumberedRecordEditorPanel::DoNewRecord(bool example)
{
    // A pending edit is applied first; its question's Cancel keeps the user on it.
    if (touched()) {
        QPointer<NumberedRecordEditorPanel> self(this);
        ApplyThen(mObjectList->selectedRow(), [self, example](ResourceListEditorRules::ApplyOutcome outcome) {
            if (self && outcome != ResourceListEditorRules::ApplyOutcome::Declined)
                self->AddNewRecord(example);
        });
        return;
    }
    AddNewRecord(example);
}

void NumberedRecordEditorPanel::AddNewRecord(bool example)
{
    const std::optional<qint64> proposal = mActions->NextNumber();
    if (!proposal) {
        mActions->TellFull();
        return;
    }
    const qint64 number = *proposal;
    const ResourcePtr res = MakeNewRecord(number, example);
    mObjectList->AddResourceWithID(number, res, QString(), mKind.recordType, QDateTime());
    UpdateListCaption();
    mNewResource = number;
    mObjectList->SelectRowWithID(number);
    setTouched(true);
    Event_TouchedChanged(true);
    mObjectList->selectIDAfterRefresh = number;
    ShowRecord(res, Showing::Take);
    mDeleteButton->setEnabled(true);
    FocusProperties();
}

void NumberedRecordEditorPanel::DeleteSelectedRecord()
{
    const MVResourceListRowDataRef data = selectedRowData();
    if (!data || !data->res)
        return;
    // A record never stored has no file: it goes as Cancel drops it, unasked.
    if (mNewResource >= 0 && data->res->resID == mNewResource) {
        DropNewRecord(mObjectList->selectedRow());
        return;
    }
    // A record not read (or unreadable) has no name yet: the question names its number.
    const bool read = data->res->valid && !data->loading;
    mActions->AskDelete(data->res->Path(), read ? RecordName(data->res) : mActions->Label(data->res->resID));
}

void NumberedRecordEditorPanel::DuplicateShowDialog()
{
    // The copy is of the row still selected once a pending edit is applied (a
    // renumbering onto another row's number moves the selection with it).
    QPointer<NumberedRecordEditorPanel> self(this);
    const auto showDialog = [self](auto...) {
        const MVResourceListRowDataRef data = self ? self->selectedRowData() : nullptr;
        if (data && data->res)
            self->mActions->ShowDuplicateDialog(data->resID);
    };
    if (touched())
        ApplyThen(mObjectList->selectedRow(), showDialog);
    else
        showDialog();
}

// ---- File results

void NumberedRecordEditorPanel::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData)
{
    if (kind == Deleted && ResourceListEditorRules::SamePath(path, mViewPath))
        ClearRecord();
    if (const qint64 copy = kind == Stored ? mActions->StoredCopy(userData) : -1; copy != -1)
        mObjectList->selectIDAfterRefresh = copy;
    if (kind == Deleted || kind == Moved || kind == Stored)
        mActions->ReloadAction(mKind.reloadCommand)();
}

void NumberedRecordEditorPanel::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool,
                                                          const QVariant &)
{ }

void NumberedRecordEditorPanel::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (mActions->ReceiveOwnError(code, path, userData)) {
        // The user has heard of it.
    } else if (userData.canConvert<NumberedRecordFreshCopy>()) {
        // A fresh copy for a selection could not be read: the row keeps what it has.
        if (mHeldFor && userData.value<NumberedRecordFreshCopy>().res == mHeldFor)
            HoldProperties(nullptr);
    } else if (code == kGone && DropGoneRow(path)) {
        // The file went after the listing (the old file of a renumbered record).
        mObjectList->RequestNextDirtyRow(this);
    } else if (mRules->ReadFailed(code, path, this)) {
        // A row that could not be read turns unreadable and the next one loads.
        mObjectList->viewport()->update();
    }
}

bool NumberedRecordEditorPanel::DropGoneRow(const QString &path)
{
    for (int row = 0; row < mObjectList->RowCount(); ++row) {
        const MVResourceListRowDataRef data = mObjectList->rowData(row);
        if (!data || !data->dirty || !data->res || !ResourceListEditorRules::SamePath(path, data->res->Path()))
            continue;
        const bool shown = row == mObjectList->selectedRow();
        if (shown) {
            mObjectList->RemoveShownRow(row);
            ClearRecord();
        } else {
            mObjectList->RemoveRow(row);
        }
        UpdateListCaption();
        return true;
    }
    return false;
}

void NumberedRecordEditorPanel::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
{
    const ResourcePtr loaded = std::dynamic_pointer_cast<Resource>(object.value<MVWebDAVRecordPtr>());
    const bool freshCopy = userData.canConvert<NumberedRecordFreshCopy>();
    const NumberedRecordFreshCopy asked = userData.value<NumberedRecordFreshCopy>();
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
            // arrival made loading a thousand records several times slower).
            const QString sortKey = mObjectList->CellText(row, mObjectList->columnToSort);
            mObjectList->RowLoaded(loaded);
            if (row == mObjectList->selectedRow())
                ShowRecord(loaded, Showing::Take);
            if (mObjectList->CellText(row, mObjectList->columnToSort) != sortKey)
                mObjectList->SortWithNoUpdates();
        }
    }
    // The copy the properties waited for has come, taken or not.
    if (freshCopy && mHeldFor && asked.res == mHeldFor)
        HoldProperties(nullptr);
    // Each answer of the lazy chain asks for the next row, also for a row gone meanwhile.
    if (!freshCopy)
        mObjectList->RequestNextDirtyRow(this);
}
