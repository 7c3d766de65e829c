// Selection, edits and the touched state; applying through the list-editor
// rules; loading, creating and deleting cues; the panel's file answers.
#include "controls/web/WebLibPage.h"
#include "editors/cues/CuesEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editors/NumberedRecordActions.h"
#include "editors/ResourceListEditorRules.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/capture/CueZonePanel.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cues/CueCommands.h"
#include "show/records/CueResource.h"
#include "show/records/ZoneResource.h"

#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <cmath>

namespace {

// Carries a cue or preset record between its list row, the tab panels and the file requests.
// Choosing a row shows the record already in hand and asks for a fresh copy, and whether it is
// touched is found by comparing the row's working record with its stored copy. An apply copies the
// fields in, may wait for the web page's data, and then goes to the list rules for storing.
// Leaving a touched row and adding a cue both wait on one callback, mCloseAnswer, so they go on
// only once that apply is settled. The file answers at the end update the list and have the device
// reload.
constexpr qint64 kFolderCreated = 1;
constexpr qint64 kDeleted = 2;
constexpr qint64 kMoved = 3;
constexpr qint64 kStored = 4;
constexpr qint64 kCopied = 5;

} // namespace

CueResource *CuesEditorPanel::shownCue() const
{
    return dynamic_cast<CueResource *>(mCue.get());
}

// Cue ids are turned into their shown number first, while preset ids are printed as they are: 12
// gives "Preset 12".
QString CuesEditorPanel::RecordLabel(qint64 id) const
{
    return mCueIdiom ? QStringLiteral("Cue ") + StringConversions::CueNumberFromID(qint32(id))
                     : QStringLiteral("Preset ") + QString::number(id);
}

// ---- showing and emptying the tabs

void CuesEditorPanel::CopyToFields(const QVariant &data, bool refresh)
{
    const ResourcePtr record = data.value<ResourcePtr>();
    // Kept even when the record is no cue; FILE_ReceiveACK compares it with a deleted path to
    // decide whether to empty the tabs.
    mViewPath = record ? record->Path() : QString();
    mTabButtons->setEnabled(true);
    // Any record that is not a CueResource leaves mCue empty, so the panels and the page get an
    // empty record and not one of another type.
    mCue = std::dynamic_pointer_cast<CueResource>(record) ? record : ResourcePtr();
    // mNewResource is the number of a cue that has not been stored, or -1 when there is none.
    if (CueResource *cue = shownCue())
        cue->newResource = mNewResource >= 0;
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(mCue), refresh);
    SendCueDataToWebLib(shownCue());
    if (mCapturePanel) {
        mCapturePanel->CopyToFields(QVariant::fromValue(mCue), refresh);
        mCapturePanel->ChangeTouchedState(touched(), mNewResource >= 0);
    }
    // A record's rows may have grown the tab's page.
    ListPanelFrame::ChainAfterForm(mScrollView, { mRevertButton, mApplyButton });
}

// Empties the tabs but leaves the list and mNewResource as they are, which is why DropNewCue
// resets that number itself.
void CuesEditorPanel::ClearFields()
{
    mViewPath.clear();
    mCue.reset();
    mTabButtons->setEnabled(false);
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
    if (mCapturePanel)
        mCapturePanel->ClearFields();
    SendCueDataToWebLib(nullptr);
    mDeleteButton->setEnabled(false);
    mApplyButton->setEnabled(false);
    mRevertButton->setEnabled(false);
    setTouched(false);
}

// Shows the chosen row in two steps: the record in hand at once, then the fresh copy when
// FILE_ReceiveObjectData gets it. With no row chosen, the id to select again is forgotten too.
void CuesEditorPanel::ObjectList_UserChanged()
{
    const int row = mObjectList->selectedRow();
    if (row < 0) {
        mObjectList->selectIDAfterRefresh = -1;
        ClearFields();
        return;
    }
    const MVResourceListRowDataRef rd = mObjectList->rowData(row);
    // Choosing the record already shown changes nothing, so its fields and pending edits are not
    // written over.
    if (!rd || !rd->res || rd->res == mCue)
        return;
    mObjectList->selectIDAfterRefresh = rd->resID;
    mLastCueData.clear();
    if (!rd->loading)
        CopyToFields(QVariant::fromValue(rd->res), false);
    else
        ClearFields();
    setTouched(false);
    // A fresh copy, read into a record of its own: read in place, its arrival
    // replaced what the user had typed meanwhile.
    EditorHost *window = editorWindow();
    // The request carries the row's record and its stored copy as they are now. The answer finds
    // its row by the first and is dropped if the second has changed by then.
    if (const ResourcePtr fresh = rd->res->Clone(); window && fresh)
        window->RequestLoadResource(fresh, this, QVariant::fromValue(NumberedRecordFreshCopy { rd->res, rd->resCopy }));
    mDeleteButton->setEnabled(true);
}

// Takes a change only for the selected row's record; another one is reported and dropped before it
// can alter the touched state or a row.
void CuesEditorPanel::DataChangedHandler(const ResourcePtr &record, bool refresh)
{
    const MVResourceListRowDataRef rd = mObjectList->rowData(mObjectList->selectedRow());
    if (!rd)
        return;
    if (record != rd->res) {
        DebugExtensions::Assert(QStringLiteral("Resource does not match displayed resource %1, %2, %3")
                                    .arg(rd->resID)
                                    .arg(rd->res ? rd->res->resID : -1)
                                    .arg(record ? record->resID : -1));
        return;
    }
    CheckTouched();
    if (refresh)
        CopyToFields(QVariant::fromValue(record), true);
    mObjectList->RefreshRowWithResource(record, false);
}

// The state is worked out anew each time, so typing a value back to the stored one makes the
// record untouched again. mContentsTouched adds the page's edits, which are not in the record
// until ApplyRow has asked for them.
void CuesEditorPanel::CheckTouched()
{
    const MVResourceListRowDataRef rd = mObjectList->rowData(mObjectList->selectedRow());
    if (!rd)
        return;
    // While the buttons are lent out by OverrideTouchedHandler, the comparison with the stored
    // copy has no say.
    if (mTouchedOverride) {
        setTouched(true);
        return;
    }
    setTouched(!rd->res || !rd->res->IsEqualTo(rd->resCopy.get()) || mContentsTouched);
}

// ---- Apply and Revert

void CuesEditorPanel::ApplyButton_Pressed()
{
    if (mTouchedOverride) {
        if (mZonePanel)
            mZonePanel->DoApply();
        return;
    }
    DoApply(mObjectList->selectedRow(), true);
}

void CuesEditorPanel::RevertButton_Pressed()
{
    if (mTouchedOverride) {
        if (mZonePanel)
            mZonePanel->DoRevert();
        return;
    }
    mLastCueData.clear();
    const int row = mObjectList->selectedRow();
    const MVResourceListRowDataRef rd = mObjectList->rowData(row);
    if (!rd)
        return;
    // A cue that was never stored has no earlier state to go back to, so reverting it takes its
    // row away.
    if (mNewResource >= 0) {
        DropNewCue(row);
        return;
    }
    // Without a copy to go back to, the row keeps the record it has, and the fields are filled
    // from that.
    if (ResourcePtr back = ResourceListing::RevertCopy(*rd))
        rd->res = back;
    CopyToFields(QVariant::fromValue(rd->res), false);
    setTouched(false);
    // The keys stay with the list, where File › New still reaches the panel.
    mObjectList->setFocus(Qt::OtherFocusReason);
    if (row < mObjectList->RowCount())
        mObjectList->RefreshRow(row, false);
}

// Revert and Delete both end here for an unstored cue. The row must exist, since its record is
// read without a test while an apply is waiting; both callers look the row up first.
void CuesEditorPanel::DropNewCue(int row)
{
    // Never stored, it has no file to delete and nobody to ask; nothing that
    // would store it stays behind (the pending edit, an awaited page answer).
    if (mInFlightRecord && mInFlightRecord == mObjectList->rowData(row)->res) {
        mInFlightRecord.reset();
        mInFlightApplyRow = -1;
        mAnswerTimer->stop();
    }
    mNewResource = -1;
    mContentsTouched = false;
    mLastCueData.clear();
    mObjectList->RemoveShownRow(row);
    ClearFields();
    UpdateListCaption();
    setTouched(false);
    // The keys stay with the list, where File › New still reaches the panel.
    mObjectList->setFocus(Qt::OtherFocusReason);
}

void CuesEditorPanel::RequestApplyCallback()
{
    if (touched())
        DoApply(mObjectList->selectedRow(), true);
}

void CuesEditorPanel::DoApply(int row, bool byUser)
{
    ApplyRow(row, true, byUser);
}

// Runs in up to two passes. The first copies the fields into the record and, if the page has edits
// of its own, asks for them, starts the timer and returns. A pass with askPage false skips that
// question and goes on to the store.
void CuesEditorPanel::ApplyRow(int row, bool askPage, bool byUser)
{
    const MVResourceListRowDataRef rd = mObjectList->rowData(row);
    // With no record there is nothing to store, so whoever waits for the apply is told to go on.
    if (!rd || !rd->res) {
        AnswerClose(true);
        return;
    }
    CopyFromFields(QVariant::fromValue(rd->res));
    if (askPage && mContentsTouched) {
        // Cleared before the question goes out, so that the next pass does not ask the page for
        // the same edits again.
        mContentsTouched = false;
        mWebLibView->SendMessage(QStringLiteral("requestCueData"));
        // The answer belongs to this record, whatever is shown when it comes.
        mInFlightApplyRow = row;
        mInFlightRecord = rd->res;
        mInFlightByUser = byUser;
        mAnswerTimer->start(kPageAnswerMs);
        return;
    }
    // The wait for the page ends here. A mark or timer left behind would still point to this
    // record after its store had begun.
    mInFlightApplyRow = -1;
    mInFlightRecord.reset();
    mAnswerTimer->stop();
    const QPointer<Morvantis> device = morvantis();
    // Built now and captured by value, so the reload names the stack this apply was made for, even
    // if mStackName changes before it runs.
    const QString reloadText = CueCommands::ReloadText(mCueIdiom, mStackName);
    mRules->reload = [device, reloadText] {
        if (device)
            device->SendDravish(reloadText, nullptr, QVariant(), -1);
    };
    const ResourcePtr res = rd->res;
    // Only the record whose id is mNewResource gets a first store: with mNewResource at 2500,
    // applying 2500 is new and applying 2400 is not.
    const bool isNew = mNewResource >= 0 && res->resID == mNewResource;
    const QPointer<CuesEditorPanel> self(this);
    // When the waiting caller needs the finished store and not just its queueing, the answer is
    // left to request.stored.
    const bool waits = mCloseWaitsForStore && mCloseAnswer;
    ResourceListEditorRules::ApplyRequest request { isNew, QString(), byUser, {} };
    if (waits)
        request.stored = [self](bool stored) {
            if (self)
                self->AnswerClose(stored);
        };
    // A new cue's first store, from its queueing to its answer.
    const auto answered = std::make_shared<bool>(false);
    if (isNew)
        request.answered = [self, res, answered] {
            *answered = true;
            // Goes on only if the outcome callback below had entered the record, and removes it so
            // that a second answer finds nothing.
            if (!self || !self->mFirstStores.removeOne(res))
                return;
            // The lazy chain passed its row by while the card had no file.
            if (self->mLoadIndicator->isHidden())
                self->mObjectList->RequestNextDirtyRow(self.data());
        };
    mRules->Apply(editorWindow(), row, request,
                  [self, res, waits, isNew, answered](ResourceListEditorRules::ApplyOutcome outcome) {
                      if (!self)
                          return;
                      // The answer can come before this callback runs. The shared flag then keeps
                      // the record out of mFirstStores, where nothing would take it out again and
                      // its row would count as unsaved for good.
                      if (isNew && outcome == ResourceListEditorRules::ApplyOutcome::Queued && !*answered)
                          self->mFirstStores.append(res);
                      self->FinishApply(int(outcome), res, waits);
                  });
}

void CuesEditorPanel::FinishApply(int outcome, const ResourcePtr &res, bool waits)
{
    using Outcome = ResourceListEditorRules::ApplyOutcome;
    // Declined answers false and every other outcome true. A queued store that is being waited for
    // says nothing here, since its answer comes through request.stored.
    if (!waits || Outcome(outcome) != Outcome::Queued)
        AnswerClose(Outcome(outcome) != Outcome::Declined);
    // Another row may have been chosen while the page or a question was pending; the fields and
    // buttons then belong to that record and are left alone.
    const bool shown = res == mCue;
    if (Outcome(outcome) == Outcome::Queued) {
        // Reset at queueing, before the store is known to have worked. Until the answer comes,
        // mFirstStores keeps the row marked as unsaved, and StoreFailedHandler puts the number
        // back after a failure.
        if (res->resID == mNewResource || shown)
            mNewResource = -1;
        if (shown) {
            mViewPath = res->Path();
            setTouched(false);
            UpdateTouched(false);
            mObjectList->setFocus(Qt::OtherFocusReason);
        }
        UpdateListCaption();
    } else if (Outcome(outcome) == Outcome::Declined && shown) {
        // The typed number and every other edit stay pending.
        CopyToFields(QVariant::fromValue(res), false);
        mObjectList->RefreshRowWithResource(res, false);
        CheckTouched();
    }
}

void CuesEditorPanel::StoreFailedHandler(const ResourcePtr &res, qint64, bool wasNew)
{
    // The cue counts as new again, so Revert drops its row and the next apply is once more a first
    // store.
    if (wasNew)
        mNewResource = res->resID;
    if (res == mCue) {
        mViewPath = res->Path();
        CheckTouched();
        UpdateTouched(touched());
    }
}

void CuesEditorPanel::CueChangedCallback()
{
    if (Morvantis *device = morvantis())
        device->SendDravish(CueCommands::ReloadText(mCueIdiom, mStackName), nullptr, QVariant(), -1);
}

// ---- new and delete

bool CuesEditorPanel::ApplyBeforeChoosing(int current, int proposed)
{
    // True holds the selection where it is and false lets it move, so an untouched record lets go
    // at once.
    if (!touched())
        return false;
    if (mTouchedOverride) {
        DoApply(current);
        return false;
    }
    // The row being left is applied. While its overwrite question (or the
    // page's answer) is out the selection stays; an apply that went on then
    // takes the row chosen, and Cancel keeps the user on the edit.
    const MVResourceListRowDataRef chosen = mObjectList->rowData(proposed);
    std::optional<bool> answer = AnswerOnceApplied(current, [self = QPointer<CuesEditorPanel>(this), chosen](bool go) {
        if (self && go)
            self->mObjectList->ChooseRow(chosen);
    });
    // A refusal and a missing answer both hold the selection; in the second case the callback
    // above chooses the row later.
    if (!answer || !*answer)
        return true;
    // The apply sorted the rows: the record clicked may stand in another row now.
    if (chosen && mObjectList->RowOfData(chosen) != proposed) {
        // If the record being left moves from row 0 to the end, the one clicked in row 4 now
        // stands in row 3. Choosing it by its data, and refusing the old row number, avoids
        // showing its neighbour.
        mObjectList->ChooseRow(chosen);
        return true;
    }
    return false;
}

// Joins an apply that settles at once with one that has to wait. An answer given during the call
// is returned; otherwise the result is empty and later receives the answer when it comes.
std::optional<bool> CuesEditorPanel::AnswerOnceApplied(int row, std::function<void(bool)> later)
{
    struct Answer
    {
        bool asking = false;
        std::optional<bool> go;
    };
    const auto answer = std::make_shared<Answer>();
    // There is room for one waiting caller only, so an earlier one is answered before its callback
    // is replaced.
    AnswerClose(true);
    mCloseAnswer = [answer, later](bool go) {
        if (answer->asking)
            later(go);
        else
            answer->go = go;
    };
    ApplyRow(row, true);
    // Set only after ApplyRow has returned. An answer that came during the call is thus returned
    // and not passed to later as well, and the caller acts on it once.
    answer->asking = !answer->go;
    return answer->go;
}

void CuesEditorPanel::DoNewCue()
{
    // A pending edit is applied first; its question's Cancel keeps the user on it.
    if (touched() && !mTouchedOverride) {
        const std::optional<bool> applied
            = AnswerOnceApplied(mObjectList->selectedRow(), [self = QPointer<CuesEditorPanel>(this)](bool go) {
                  if (self && go)
                      self->AddNewCue();
              });
        // Only a yes given at once adds the cue here. A later yes adds it through the callback, so
        // one request never makes two cues.
        if (applied && *applied)
            AddNewCue();
        return;
    }
    if (touched())
        DoApply(mObjectList->selectedRow());
    AddNewCue();
}

void CuesEditorPanel::AddNewCue()
{
    const std::optional<qint64> proposal = ProposedNumber();
    if (!proposal) {
        TellNumbersFull();
        return;
    }
    const qint64 id = *proposal;
    auto cue = std::make_shared<CueResource>(id);
    cue->valid = true;
    cue->name = mCueIdiom ? QStringLiteral("Untitled Cue") : QStringLiteral("Untitled Preset");
    if (!mCueIdiom)
        cue->type = CueResource::Preset;
    // Set before the row is added, because IsResourceUnsaved compares each row's id with this
    // number.
    mNewResource = id;
    mObjectList->AddResourceWithID(id, cue, QString(), 0, QDateTime());
    UpdateListCaption();
    mObjectList->SelectRowWithID(id);
    // A cue without a file counts as edited from the start, which lets Apply store it untyped.
    // CopyToFields comes later and passes this state on to the capture panel.
    setTouched(true);
    UpdateTouched(true);
    mObjectList->selectIDAfterRefresh = id;
    mDeleteButton->setEnabled(true);
    CopyToFields(QVariant::fromValue(ResourcePtr(cue)), false);
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}

// Lends Apply and Revert to the zone panel: until the release, presses go to mZonePanel and
// CheckTouched reports touched. The release sets the buttons from mTouchedCache again.
void CuesEditorPanel::OverrideTouchedHandler(bool touched, bool release)
{
    if (release) {
        mTouchedOverride = false;
        UpdateTouched(mTouchedCache);
        return;
    }
    mTouchedOverride = true;
    mApplyButton->setText(QStringLiteral("Apply"));
    mRevertButton->setText(QStringLiteral("Revert"));
    mApplyButton->setDefault(touched);
    mApplyButton->setEnabled(touched);
    mRevertButton->setEnabled(touched);
}

void CuesEditorPanel::ZoneUpdatedHandler(const std::shared_ptr<ZoneResource> &zone, bool reload)
{
    mZone = zone;
    if (reload) {
        if (Morvantis *device = morvantis())
            device->SendDravish(QStringLiteral("LOAD ZONES"), nullptr, QVariant(), -1);
    }
    SendCueDataToWebLib(shownCue());
}

void CuesEditorPanel::DeleteSelectedCue()
{
    const MVResourceListRowDataRef rd = mObjectList->rowData(mObjectList->selectedRow());
    if (!rd || !rd->res)
        return;
    const ResourcePtr res = rd->res;
    if (mNewResource >= 0 && res->resID == mNewResource) {
        DropNewCue(mObjectList->selectedRow());
        return;
    }
    // The question may still be open when the panel goes or the selection moves. The guarded
    // pointer covers the first, and holding the record rather than its row keeps the deletion on
    // the cue that was named.
    const QPointer<CuesEditorPanel> self(this);
    auto remove = [self, res] {
        if (!self)
            return;
        EditorHost *window = self->editorWindow();
        if (window)
            window->RequestDeletePath(res->Path(), self, QVariant());
    };
    if (ModifierKeyDetector::OptionKeyDown()) {
        remove();
        return;
    }
    CueResource *cue = dynamic_cast<CueResource *>(res.get());
    const QString name = cue ? QString(cue->name) : QString();
    // Preset 12 named Blue gives "Do you want to delete Preset 12 (Blue)?"; without a name the
    // brackets are left out.
    const QString message = QStringLiteral("Do you want to delete ") + RecordLabel(res->resID)
        + (name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')')) + QLatin1Char('?');
    EditorHost *window = editorWindow();
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Stop, message,
                                     QStringLiteral("This operation cannot be undone."),
                                     { QStringLiteral("Delete"), QStringLiteral("Cancel") }, 1 },
                                   window ? EditorHostObject(window) : this->window(), [remove](int button) {
                                       // Buttons are numbered in the order of the list above, so 0
                                       // is Delete and any other answer leaves the file alone.
                                       if (button == 0)
                                           remove();
                                   });
}

// ---- file answers

void CuesEditorPanel::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData)
{
    if (mClosing || closed())
        return;
    EditorHost *window = editorWindow();
    Morvantis *device = morvantis();
    auto send = [device](const char *text) {
        if (device)
            device->SendDravish(QString::fromLatin1(text), nullptr, QVariant(), -1);
    };
    // Only presets belong to a zone, so for cues this does nothing.
    auto markZone = [this, window] {
        if (!mCueIdiom && window)
            window->MarkZoneDirty(mStackName);
    };
    switch (kind) {
    case kFolderCreated:
        if (mCueIdiom) {
            if (window)
                window->RefreshCueStacks();
            send("LOAD STACKS");
        } else {
            CreateEmptyZone(path);
        }
        break;
    case kDeleted:
        // The tabs are emptied only if the deleted file is the one shown; a path spelled in
        // another case still counts as the same.
        if (path.compare(mViewPath, Qt::CaseInsensitive) == 0 || ResourceListEditorRules::SamePath(path, mViewPath))
            ClearFields();
        mObjectList->RefreshListing(-1);
        markZone();
        // The reload follows the deletion's answer.
        CueChangedCallback();
        break;
    case kMoved:
        // A closing slash or backslash tells a moved folder from a single moved record.
        if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) {
            if (window) {
                // Everything up to the first comma is cut off: "a/Old/,a/New/" leaves "a/New/",
                // whose leaf names the stack to select.
                window->pages().selectStackAfterRefresh = StringExtensions::PathLeaf(path.section(QLatin1Char(','), 1));
                window->RefreshCueStacks();
            }
            send(mCueIdiom ? "LOAD STACKS" : "LOAD ZONES");
        } else {
            mObjectList->RefreshListing(-1);
        }
        markZone();
        break;
    case kStored:
        if (path.right(5).compare(QStringLiteral(".zone"), Qt::CaseInsensitive) == 0) {
            if (window)
                window->RefreshCueStacks();
            send("LOAD ZONES");
        } else {
            mObjectList->RefreshListing(-1);
            markZone();
        }
        break;
    case kCopied:
        // The id of the copy travels in userData and must be set before the refresh, which then
        // selects the new row.
        mObjectList->selectIDAfterRefresh = userData.toLongLong();
        mObjectList->RefreshListing(-1);
        markZone();
        CueChangedCallback();
        break;
    default:
        break;
    }
}

void CuesEditorPanel::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &) { }

void CuesEditorPanel::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &)
{
    if (mClosing || closed())
        return;
    // A record that cannot be read is marked; the reading goes on below it.
    mRules->ReadFailed(code, path, this);
}

void CuesEditorPanel::FILE_ReceiveObjectData(const QVariant &data, const QVariant &userData)
{
    if (mClosing || closed())
        return;
    const auto record = data.value<MVWebDAVRecordPtr>();
    if (auto zone = std::dynamic_pointer_cast<ZoneResource>(record)) {
        mZone = zone;
        return;
    }
    const ResourcePtr res = std::dynamic_pointer_cast<Resource>(record);
    const bool freshCopy = userData.canConvert<NumberedRecordFreshCopy>();
    const NumberedRecordFreshCopy asked = userData.value<NumberedRecordFreshCopy>();
    // A fresh copy comes in a record the list does not know, so its row is found through the
    // record it was asked for. An ordinary read is looked up by the record itself.
    const ResourcePtr rowResource = freshCopy ? asked.res : res;
    // The row may have been removed since the request, and data of another type has no row either;
    // both end as -1 and are dropped.
    const int row = res && rowResource ? mObjectList->RowWithResource(rowResource) : -1;
    if (row < 0)
        return;
    if (freshCopy) {
        // It replaces neither an edit nor a store or read made since it was asked for.
        const MVResourceListRowDataRef rd = mObjectList->rowData(row);
        if ((row == mObjectList->selectedRow() && touched()) || rd->resCopy != asked.resCopy)
            return;
        rd->res = res;
    }
    // Taken before RowLoaded, which can change the number in the cell, so that the test below can
    // tell whether the row has to move.
    const QString sortKey = mObjectList->CellText(row, 1);
    mObjectList->RowLoaded(res);
    mObjectList->viewport()->update();
    if (mObjectList->selectedRow() == row) {
        CopyToFields(QVariant::fromValue(res), false);
        CheckTouched();
    }
    // Only a record whose number differs from its file name moves: a sort of
    // thousands of rows at every read would make the loading quadratic.
    if (mObjectList->CellText(row, 1) != sortKey)
        mObjectList->SortWithNoUpdates();
    // Each read asks for the next unread row, which keeps a single chain going through the list.
    mObjectList->RequestNextDirtyRow(this);
}
