// Storing, creating, deleting and duplicating timers, and the file results.
// Apply follows the list-editor rules: a number another row holds (a new
// timer's too) is written over only after the overwrite question, the store's
// answer judges it (an error puts the saved copy back and says so), and
// "LOAD TIMERS" follows only an acknowledged store.
#include "editors/timers/TimersEditorPanel.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/timers/TimerPanelHeader.h"
#include "editors/NumberedRecordActions.h"
#include "show/records/TimerResource.h"
#include "transport/webdav/MVWebDAVRecord.h"

namespace {

const QString kReload = QStringLiteral("LOAD TIMERS");

const QString kExampleScript = QStringLiteral("Playback 1; Clear");

void MakeExample(TimerResource &timer)
{
    timer.name = QStringLiteral("Example Timer");
    timer.note = QStringLiteral("This example Timer turns on at Sunset and off at 11:30PM only on Monday, Wednesday "
                                "and Friday. When the timer turns on, it executes Cue 1 in Playback 1. When the "
                                "timer turns off, it executes the Dravish \"")
        + kExampleScript + QLatin1Char('"');
    timer.timerType = 1;
    timer.offType = 1;
    timer.offTime = 84600;
    timer.dayType = 2;
    timer.day1_dotw = 0x54;
    timer.day1_months = 0xFFF0;
    timer.day1_days = 0xFFFFFFFE;
    timer.day1_year = 0xFFFFFFFF;
    timer.fn = { 1, 51 };
    timer.target[0] = 3;
    timer.param1[0] = QStringLiteral("1");
    timer.param1[1] = kExampleScript;
}

} // namespace

void TimersEditorPanel::SetUpRules()
{
    mRules->recordLabel = mActions->Labeller();
    connect(mRules, &ResourceListEditorRules::StoreFailed, this,
            [this](const ResourcePtr &res, qint64, bool wasNew) { TimerStoreFailed(res, wasNew); });
}

void TimersEditorPanel::DoApply(qint64 row)
{
    const MVResourceListRowDataRef data =
        row >= 0 && row < mObjectList->RowCount() ? mObjectList->rowData(int(row)) : nullptr;
    const auto timer = data ? std::dynamic_pointer_cast<TimerResource>(data->res) : nullptr;
    if (!timer)
        return;
    CopyTimerFromFields(timer);
    ResourceListEditorRules::ApplyRequest request;
    request.isNew = mNewResource >= 0 && timer->resID == mNewResource;
    mRules->reload = mActions->ReloadAction(kReload);
    QPointer<TimersEditorPanel> self(this);
    mRules->Apply(dynamic_cast<ShowFileHost *>(editorWindow()), int(row), request,
                  [self, timer](ResourceListEditorRules::ApplyOutcome outcome) {
                      if (self)
                          self->ApplyDone(timer, outcome);
                  });
}

void TimersEditorPanel::ApplyDone(const std::shared_ptr<TimerResource> &timer,
                                  ResourceListEditorRules::ApplyOutcome outcome)
{
    using Outcome = ResourceListEditorRules::ApplyOutcome;
    if (outcome == Outcome::Nothing)
        return;
    const MVResourceListRowDataRef data = selectedRowData();
    const bool shown = data && data->res == timer;
    if (outcome == Outcome::Declined) {
        // The old number stays; every other edit is still pending.
        if (shown) {
            ShowTimer(timer, true);
            setTouched(!timer->IsEqualTo(data->resCopy.get()));
        }
        mObjectList->RefreshRowWithResource(timer, false);
        return;
    }
    mNewResource = -1;
    if (shown) {
        setTouched(false);
        Event_TouchedChanged(false);
        ShowTimer(timer, true);
        FocusWindow();
    }
}

void TimersEditorPanel::TimerStoreFailed(const ResourcePtr &res, bool wasNew)
{
    // The timer is back to its saved copy's state in the list: edited again.
    if (wasNew)
        mNewResource = res->resID;
    const MVResourceListRowDataRef data = selectedRowData();
    if (data && data->res == res) {
        ShowTimer(std::dynamic_pointer_cast<TimerResource>(res), true);
        setTouched(true);
        Event_TouchedChanged(true);
    }
}

void TimersEditorPanel::DoNewTimer(bool example)
{
    if (touched())
        DoApply(mObjectList->selectedRow());
    const qint64 number = mActions->NextNumber();
    auto timer = std::make_shared<TimerResource>();
    timer->valid = true;
    timer->resID = number;
    if (example)
        MakeExample(*timer);
    else
        timer->name = QStringLiteral("Untitled Timer");
    mObjectList->AddResourceWithID(number, timer, QString(), 0, QDateTime());
    UpdateListCaption();
    mNewResource = number;
    mObjectList->SelectRowWithID(number);
    setTouched(true);
    Event_TouchedChanged(true);
    mObjectList->selectIDAfterRefresh = number;
    ShowTimer(timer, false);
    mDeleteButton->setEnabled(true);
    if (mPanelHeader)
        mPanelHeader->FocusPanel();
}

void TimersEditorPanel::DeleteSelectedTimer()
{
    const int row = mObjectList->selectedRow();
    if (row < 0)
        return;
    if (const auto timer = std::dynamic_pointer_cast<TimerResource>(mObjectList->rowData(row)->res))
        mActions->AskDelete(timer->Path(), QString(timer->name));
}

void TimersEditorPanel::DuplicateShowDialog()
{
    if (touched())
        DoApply(mObjectList->selectedRow());
    if (const MVResourceListRowDataRef data = selectedRowData())
        mActions->ShowDuplicateDialog(data->resID);
}

// ---- File results

void TimersEditorPanel::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &)
{
    if (kind == Deleted && ResourceListEditorRules::SamePath(path, mViewPath))
        ClearTimer();
    if (kind == Deleted || kind == Moved || kind == Stored)
        mActions->ReloadAction(kReload)();
}

void TimersEditorPanel::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &)
{ }

void TimersEditorPanel::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (mActions->ReceiveOwnError(code, path, userData)) {
        // The user has heard of it.
    } else if (userData.canConvert<NumberedRecordFreshCopy>()) {
        // A fresh copy for a selection could not be read: the row keeps what it has.
    } else if (mRules->ReadFailed(code, path, this)) {
        // A row that could not be read turns unreadable and the next one loads.
        mObjectList->viewport()->update();
    }
}

void TimersEditorPanel::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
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
            mObjectList->RowLoaded(loaded);
            if (row == mObjectList->selectedRow())
                ShowTimer(std::dynamic_pointer_cast<TimerResource>(loaded), false);
            const QString key = mObjectList->CellText(row, 1);
            mObjectList->RefreshRowWithResource(loaded, false);
            // Sorting a thousand rows after each of a thousand reads is what the
            // chain would spend its time on; only a changed number moves a row.
            if (mObjectList->CellText(row, 1) != key)
                mObjectList->SortWithNoUpdates();
        }
    }
    // Each answer of the lazy chain asks for the next row, also for a row gone meanwhile.
    if (!freshCopy)
        mObjectList->RequestNextDirtyRow(this);
}
