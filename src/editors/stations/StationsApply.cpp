// Changes of station folders: Apply and Revert, new stations, pages and
// button definitions, deleting pages and stations, pages added to a station,
// and the queue's callback steps that close each change.
#include "editors/stations/StationsEditorPanel.h"

#include "common/SystemHooks.h"
#include "common/text/StringExtensions.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/web/WebLibPage.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editors/RecordNumberRange.h"
#include "editors/definitions/OutputPropertiesPanel.h"
#include "editors/definitions/PortPropertiesPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "show/async/AsyncItem.h"
#include "show/records/PageResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

#include <QSignalBlocker>
#include <utility>

namespace {

// The card's answers: no such file, and a move's destination taken.
constexpr qint64 kMissing = 404;
// NoteFailure words a failed move differently for this code: with 412 the message names the
// destination as being in the way, with another code it just gives both paths and the number.
constexpr qint64 kDestinationTaken = 412;

// Contacts are trigger records too, so the class alone does not tell a button: resType decides. A
// null record gives false, which lets the row loops of this code pass over or stop at rows that
// hold no record.
bool IsButton(const ResourcePtr &res)
{
    const auto *trigger = dynamic_cast<const TriggerResource *>(res.get());
    return trigger && trigger->resType == TriggerPropertiesPanel::Button;
}

// For plain notices whose answer does not matter. A question with buttons builds its own Message,
// as ConfirmDelete and VerifyResourceChange do, because this function drops what ShowMessage
// returns.
void Tell(const QString &text, const QString &explanation = QString(),
          SystemHooks::MessageIcon icon = SystemHooks::MessageIcon::Note)
{
    SystemHooks::Message message;
    message.icon = icon;
    message.text = text;
    message.explanation = explanation;
    SystemHooks::ShowMessage(message);
}

// A station a user numbers: 0 is the controller's own, which no station
// becomes (its Number: is disabled, so it could never be moved back); an
// emptied Number: names none and is refused with the range.
using StationFolder::StationNumbers;

// True, after telling the user, when a pending number is no station's to take.
bool RefuseStationNumber(qint64 number)
{
    // The same range object decides and words the refusal. A caller that gets true must leave the
    // edit as it is and answer a waiting close with false.
    if (StationNumbers().Holds(number))
        return false;
    Tell(StationNumbers().Refusal());
    return true;
}

// The numbers a menu's rows hold.
QList<qint64> TakenNumbers(MVResourceMenu *menu)
{
    // The list goes to a range's Proposal, so that New does not offer a number the menu already
    // shows. It is read from the rows, not from the card, and a row without data is passed over.
    QList<qint64> taken;
    for (int row = 0; row < menu->count(); ++row)
        if (const MVResourceListRowDataRef data = menu->rowData(row))
            taken << data->resID;
    return taken;
}

// True when the user confirms (Option skips the question).
bool ConfirmDelete(const QString &text)
{
    // The answer is the index of the pressed button: 0 is Delete, 1 is Cancel, which is also named
    // as the cancel button. Anything but 0 counts as no, so keep the order of the buttons and the
    // comparison together.
    if (ModifierKeyDetector::OptionKeyDown())
        return true;
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Stop;
    message.text = text;
    message.explanation = QStringLiteral("This operation cannot be undone.");
    message.buttons = { QStringLiteral("Delete"), QStringLiteral("Cancel") };
    message.cancelButton = 1;
    return SystemHooks::ShowMessage(message) == 0;
}

// The answer to whether a file is on the card: 0 when it was read, else the
// error's code (404: missing). Answers once, then goes.
class FileCheck : public QObject, public MVWebDAVListener
{
public:
    FileCheck(QObject *parent, std::function<void(qint64)> done)
        : QObject(parent)
        , mDone(std::move(done))
    { }
    // An acknowledgement or a directory entry does not tell whether the file can be read, so
    // neither answers the check. It stays waiting for an error or for the file's data.
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { }
    void FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &) override { }
    void FILE_ReceiveError(qint64 code, const QString &, const QVariant &) override { Answer(code); }
    // Just the arrival of the data counts; the contents are dropped.
    void FILE_ReceiveObjectData(const QVariant &, const QVariant &) override { Answer(0); }

private:
    // Runs inside a listener call, so the object is released with deleteLater and not deleted on
    // the spot. The function is taken out of mDone before it is called: should a second answer
    // come before the deletion, it finds mDone empty and does not move the queue on twice.
    void Answer(qint64 code)
    {
        deleteLater();
        if (auto done = std::exchange(mDone, nullptr))
            done(code);
    }
    std::function<void(qint64)> mDone;
};

// Makes the record in memory; nothing is on the card until a StoreRecord step has run. The folder
// must be the page's own, with its trailing slash, such as the station's folder followed by "p1/",
// because the record is stored there.
std::shared_ptr<PageResource> NewPage(qint64 number, const QString &folder)
{
    auto page = std::make_shared<PageResource>();
    page->resID = number;
    page->name = QStringLiteral("Untitled");
    page->directory = folder;
    page->valid = true;
    return page;
}

} // namespace

// ---- Building a change

void StationsEditorPanel::Queue(const FileQueueItemPtr &step)
{
    // Steps gather in mBuilding and reach the file queue in OpenProgress. Until then a change can
    // be given up by clearing mBuilding, without touching steps of earlier changes that are
    // already waiting.
    mBuilding.append(step);
}

// Turns a plan into queue items in the order given; the callers rely on that order, for instance a
// folder made before the files in it. Records are handed on as shared pointers, so a change made
// to a record after its step was listed, but before this call, is already in it when the item is
// built.
void StationsEditorPanel::QueueSteps(const QList<StationFolder::Step> &steps)
{
    for (const StationFolder::Step &step : steps) {
        switch (step.kind) {
        case StationFolder::Step::CreateFolder:
            Queue(FileQueueItem::CreateDirectory(step.path, this));
            break;
        case StationFolder::Step::Delete:
            Queue(FileQueueItem::DeleteItem(step.path, this));
            break;
        case StationFolder::Step::Move:
            Queue(FileQueueItem::MoveItem(step.path, step.destination, this));
            break;
        case StationFolder::Step::MoveIfThere:
            // Whether the file exists is known only when the step's turn comes, since earlier
            // steps may have moved or made it. So this kind becomes a callback that asks the card
            // first, and not a plain move.
            QueueCallback(&StationsEditorPanel::MoveIfThereCallback,
                          QStringList { step.path, step.destination });
            break;
        case StationFolder::Step::StoreFile:
            // The bytes go into an array of the item's own, because the list of steps is gone long
            // before the store runs.
            Queue(FileQueueItem::StoreFile(step.path, std::make_shared<QByteArray>(step.bytes), this));
            break;
        case StationFolder::Step::StoreRecord:
            Queue(FileQueueItem::StoreResource(step.record, this));
            break;
        }
    }
}

void StationsEditorPanel::QueueCallback(void (StationsEditorPanel::*method)(const QVariant &),
                                        const QVariant &value)
{
    // The queue waits at a callback step until the method calls mFileQueue->Next(). So a method
    // queued here has to call it on each way out, or start an item whose answer does; a way out
    // without either leaves the queue standing.
    Queue(FileQueueItem::Callback([this, method](const QVariant &data) { (this->*method)(data); }, value));
}

// Closes the change being built and hands it to the file queue, so it is needed even where no
// window is wanted: an empty title runs the steps without one. Steps queued after this call belong
// to the next change.
void StationsEditorPanel::OpenProgress(const QString &title)
{
    // Every change ends by telling of a failed step; then its steps go behind the waiting ones.
    QueueCallback(&StationsEditorPanel::ChangeEndCallback);
    // The list is copied and emptied before the first Add. Should a step run during the loop and
    // build a change of its own, it then starts from an empty list and does not disturb this one.
    const QList<FileQueueItemPtr> steps = mBuilding;
    mBuilding.clear();
    for (const FileQueueItemPtr &step : steps)
        mFileQueue->Add(step);
    // The queue may be idle again by now, with nothing left to show progress for.
    if (!title.isEmpty() && !mFileQueue->idle())
        mFileQueue->OpenProgress(title, this);
}

// Notes the first failure of a change. The flag stays up until ChangeEndCallback clears it, and
// the callbacks between read it to undo what was shown too early, or to do nothing.
void StationsEditorPanel::NoteFailure(qint64 code, const QString &path)
{
    if (mChangeFailed)
        return;
    mChangeFailed = true;
    // A move is answered under both its paths, "from,to".
    const qsizetype comma = path.indexOf(QLatin1Char(','));
    // For example "A/,B/" has its comma at index 2: left(2) gives "A/" and mid(3) gives "B/". With
    // code 412 the text becomes "B/ is in the way: A/ could not be moved there (error 412)."
    if (comma >= 0) {
        const QString from = path.left(comma);
        const QString to = path.mid(comma + 1);
        mChangeFailure = code == kDestinationTaken
            ? QStringLiteral("%1 is in the way: %2 could not be moved there (error %3).").arg(to, from).arg(code)
            : QStringLiteral("%1 could not be moved to %2 (error %3).").arg(from, to).arg(code);
    } else if (code == AsyncItem::kNotStarted) {
        // This code does not come from the card: the callbacks pass it when a request could not be
        // sent at all. A move that could not be started carries both paths and is worded by the
        // branch above.
        mChangeFailure = QStringLiteral("%1: the request could not be started (error %2).").arg(path).arg(code);
    } else {
        mChangeFailure = QStringLiteral("%1 could not be written (error %2).").arg(path).arg(code);
    }
}

// ---- Apply

void StationsEditorPanel::DoApply(const MVResourceListRowDataRef &row, bool continueWithNewStation)
{
    // No row means that no record is being edited; then the layout editor, if it is shown, has the
    // edit to apply.
    if (!row) {
        if (mLayoutEditor->isVisible())
            mLayoutEditor->DoApply();
        return;
    }
    const ResourcePtr res = row->res;
    if (!res)
        return;
    // What is stored now is the freshest copy: a reload waiting for the edit's end is moot.
    row->dirty = false;
    if (mStationPanel)
        mStationPanel->DoApply();
    else if (mTriggerPanel)
        mTriggerPanel->DoApply();
    // Steps left from a change that was begun and given up must not be carried out with this one.
    mBuilding.clear();
    if (auto station = std::dynamic_pointer_cast<StationResource>(res)) {
        ApplyStation(row, station, continueWithNewStation);
    } else if (auto page = std::dynamic_pointer_cast<PageResource>(res)) {
        // A refused page number ends the apply here. Otherwise ApplyPage has put its moves, if
        // any, into mBuilding and cleared the pending number, so ApplyDefinition adds the record's
        // store behind them without asking about a move. The folder is thus moved before the
        // record is written into it.
        if (ApplyPage(row, page))
            ApplyDefinition(row, res);
    } else {
        ApplyDefinition(row, res);
    }
}

void StationsEditorPanel::ApplyStation(const MVResourceListRowDataRef &row,
                                       const std::shared_ptr<StationResource> &station,
                                       bool continueWithNewStation)
{
    // mNewResource holds the number of a station that was made by DoNewStation and not stored yet,
    // else -1. Such a station has no folder to move and no saved copy to compare, so it takes the
    // other way.
    if (mNewResource >= 0) {
        CreateStation(row, station, continueWithNewStation);
        return;
    }
    // The stored settings are the reference of every check: not there yet, nothing to compare.
    if (!row->resCopy) {
        // A close that waits for this apply must get its answer on this way out too, or it would
        // go on waiting.
        SystemHooks::Beep();
        AnswerClose(false);
        return;
    }
    qint64 renumberedFrom = -1;
    // newResID is the number typed and still pending, -1 when there is none. resID stays the
    // number of the folder on the card until the change is accepted here.
    if (station->newResID >= 0) {
        const qint64 number = station->newResID;
        const qint64 old = station->resID;
        // A taken number is told as taken, as a page's is; the edit stays as typed.
        if (!mStationMenu->GetResourceByID(number) && RefuseStationNumber(number)) {
            AnswerClose(false);
            return;
        }
        if (!mStationMenu->RenumberStation(old, number)) {
            // A station is a folder of pages, layouts and definitions: it
            // never replaces another. The edit stays as typed, for the user
            // to change, Apply and the close alike.
            Tell(QStringLiteral("Station %1 already exists.").arg(number),
                 QStringLiteral("One station cannot replace another. Type a number no station has, or delete "
                                "Station %1 first; your changes are kept.")
                     .arg(number));
            // Nothing has been queued or changed in the record at this point, so keeping the edit
            // needs no undoing.
            AnswerClose(false);
            return;
        }
        // The destination is a sibling of the station's folder. With a folder ending in "3/" and
        // the new number 7, the trailing slash is stripped, PathDir gives the parent, and "7/" is
        // added. Without the stripping PathDir would give the station's own folder again. The path
        // is worked out before the record's directory changes below.
        StationFolder::Step move;
        move.kind = StationFolder::Step::Move;
        move.path = StringExtensions::PathDir(station->Path());
        move.destination = StringExtensions::PathDir(StringExtensions::PathStripTrailingSlash(move.path))
            + QString::number(number) + QLatin1Char('/');
        // The move comes first because the steps UpdateStation adds are addressed to the new
        // folder. RenumberLandedCallback follows it directly, so at that point it learns whether
        // this move failed, before a later step can fail.
        QueueSteps({ move });
        QueueCallback(&StationsEditorPanel::RenumberLandedCallback,
                      QVariantList { QVariant::fromValue(row), old, number });
        // Row and record take the new number now, ahead of the card, since UpdateStation builds
        // its paths from the record. If the move fails, RenumberLandedCallback puts the old number
        // back; if the user declines the update, RefuseStationUpdate does.
        row->resID = number;
        station->resID = number;
        station->newResID = -1;
        station->directory = StationFolder::StationPath(number);
        mStationMenu->SortByRowTagAt();
        renumberedFrom = old;
    }
    UpdateStation(row, station, renumberedFrom);
}

void StationsEditorPanel::CreateStation(const MVResourceListRowDataRef &row,
                                        const std::shared_ptr<StationResource> &station,
                                        bool continueWithNewStation)
{
    // The record's own number was proposed by DoNewStation as a free one, so just a typed number
    // needs checking. This test comes before the range test, so that a number in use is told as
    // taken.
    if (station->newResID >= 0 && mStationMenu->GetResourceByID(station->newResID)) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Stop;
        message.text
            = QStringLiteral("Station %1 can not be created because a Station with that ID already exists.")
                  .arg(station->newResID);
        message.explanation = QStringLiteral("Every Station must have a unique ID. Type a number no station has; "
                                             "the new station is kept.");
        SystemHooks::ShowMessage(message);
        AnswerClose(false);
        return;
    }
    if (station->newResID >= 0 && RefuseStationNumber(station->newResID)) {
        AnswerClose(false);
        return;
    }
    // The menu is renumbered while the record still holds its old number, which RenumberStation
    // needs to find the row. mNewResource follows, because DeleteSelectedStation compares it with
    // the selected station to tell a station that was not stored.
    if (station->newResID > 0) {
        mStationMenu->RenumberStation(station->resID, station->newResID);
        station->resID = station->newResID;
        mNewResource = station->resID;
        // The menus read and order the station by the number it is stored
        // under, and its pages are listed from there.
        mStationMenu->SortByRowTagAt();
        mPageMenu->path = StationFolder::StationPath(station->resID);
    }
    station->newResID = -1;
    row->resID = station->resID;
    row->category = QString::number(station->resID);
    station->directory = StationFolder::StationPath(station->resID);
    const QString folder = station->directory;
    // Read before setButtons(-1) below can overwrite the button count. A station of driver 4 with
    // 8 buttons thus still has its files planned for 8, while its record says -1.
    const StationFolder::Counts wanted = StationFolder::Counts::Of(*station);

    // The order matters: the station's folder, then the folder inside it, then the records and
    // files that lie in them. The one step variable is reused, since appending copies it into the
    // list with the path it has at that moment.
    QList<StationFolder::Step> steps;
    StationFolder::Step step;
    step.kind = StationFolder::Step::CreateFolder;
    step.path = folder;
    steps << step;
    step.path = folder + QStringLiteral("html/");
    steps << step;
    StationFolder::Step store;
    store.kind = StationFolder::Step::StoreRecord;
    store.record = station;
    steps << store;
    // The layout is made from the station as the user set it, before the style's defaults are
    // applied to the record. UpdateStation keeps the same order.
    const QByteArray layout = StationFolder::BlankLayout(*station);
    if (station->style().compare(QLatin1String("Custom"), Qt::CaseInsensitive) != 0)
        StationFolder::ApplyStyleDefaults(*station);
    qint64 firstPage = 0;
    QString buttonFolder = folder;
    ResourcePtr firstPageRecord;
    // In a paged station the buttons belong to a page and not to the station's folder, so page 1
    // is made along with it and buttonFolder is turned to "p1/". The station's store is already in
    // the list, but it shares this record, so hasPages still gets into it.
    if (StationFolder::StyleIsPaged(station->style())) {
        firstPage = 1;
        station->setHasPages(true);
        buttonFolder = folder + QStringLiteral("p1/");
        step.path = buttonFolder;
        steps << step;
        StationFolder::Step page;
        page.kind = StationFolder::Step::StoreRecord;
        page.record = firstPageRecord = NewPage(1, buttonFolder);
        steps << page;
    }
    // Layout files lie under the station's folder, also those of pages. Number 0 stands for the
    // layout of a station without pages, 1 for that of the first page.
    StationFolder::Step file;
    file.kind = StationFolder::Step::StoreFile;
    file.path = StationFolder::LayoutPath(folder, firstPage);
    file.bytes = layout;
    steps << file;
    // A count of -1 marks a station whose buttons are added and deleted one by one;
    // AddButtonResourceHandler and DeleteButtonResourceHandler do nothing for another count.
    if (station->driverID() == 4)
        station->setButtons(-1);
    // There is no saved station to compare with, so the counts from MadeFor take the place of the
    // stored ones.
    steps << StationFolder::ResourceChanges(StationFolder::Counts::MadeFor(wanted), wanted, folder,
                                            { buttonFolder }, station->buttons() == -1);
    QueueSteps(steps);
    // The row goes alone and not in a list with a saved copy, as ApplyDefinition sends it. So
    // after a failure DoApplyCallback leaves the row's saved copy as it is.
    QueueCallback(&StationsEditorPanel::DoApplyCallback, QVariant::fromValue(row));
    if (firstPageRecord)
        QueueCallback(&StationsEditorPanel::NewStationRevealPageCallback, QVariant::fromValue(firstPageRecord));
    QueueCallback(&StationsEditorPanel::BuildNavigationListCallback);
    QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
    // Queued last before the end step, after DoApplyCallback. Once a station has been stored that
    // callback has cleared the touched state, so DoNewStation goes on to make the next station and
    // does not apply again.
    if (continueWithNewStation)
        QueueCallback(&StationsEditorPanel::CreateNewStationCallback);
    OpenProgress(QStringLiteral("Creating new Station…"));
    AnswerCloseOnceStored();
}

// Compares the edit with the saved copy, asks before definitions are removed, then queues the
// stores. On the ways that refuse, the renumbering ApplyStation did beforehand has to be taken
// back, for which renumberedFrom holds the old number, or -1 when there was none.
void StationsEditorPanel::UpdateStation(const MVResourceListRowDataRef &row,
                                        const std::shared_ptr<StationResource> &station,
                                        qint64 renumberedFrom)
{
    // ApplyStation has made sure that the saved copy is there. The copy still holds the old number
    // after a renumbering; only its counts and driver matter here.
    const auto saved = std::dynamic_pointer_cast<StationResource>(row->resCopy);
    const StationFolder::Counts stored = StationFolder::Counts::Of(*saved);
    const StationFolder::Counts wanted = StationFolder::Counts::Of(*station);
    if (saved->driverID() == 1 && station->driverID() != 1) {
        Tell(QStringLiteral(
            "Changing an existing station into a Veyra station is not currently supported.\n\n"
            "Please create a new Veyra station or delete and re-create this station as a Veyra "
            "station instead."));
        RefuseStationUpdate(row, renumberedFrom);
        return;
    }
    if (saved->driverID() != 1 && station->driverID() == 1) {
        Tell(
            QStringLiteral("Changing a Veyra station into a non-Veyra station is not currently supported.\n\n"
                           "Please create a new station or delete and re-create this station instead."));
        RefuseStationUpdate(row, renumberedFrom);
        return;
    }
    if (!VerifyResourceChange(stored, wanted)) {
        RefuseStationUpdate(row, renumberedFrom);
        return;
    }
    // Taken from the record, which already names the new folder if the station was renumbered. The
    // move is queued ahead of these steps.
    const QString folder = StringExtensions::PathDir(station->Path());
    StationFolder::Step store;
    store.kind = StationFolder::Step::StoreRecord;
    store.record = station;
    QList<StationFolder::Step> steps { store };
    // The buttons of a paged station live in its page folders: each gets the new count.
    QStringList buttonFolders;
    // The pages are read from the menu's rows. With pages 1 and 3 the folders are the station's
    // folder followed by "p1/" and "p3/"; without pages the station's own folder is the one entry.
    if (station->hasPages()) {
        for (int index = 0; index < mPageMenu->count(); ++index)
            if (const MVResourceListRowDataRef page = mPageMenu->rowData(index))
                buttonFolders << folder + QLatin1Char('p') + QString::number(page->resID) + QLatin1Char('/');
    } else {
        buttonFolders << folder;
    }
    steps << StationFolder::ResourceChanges(stored, wanted, folder, buttonFolders, station->buttons() == -1);
    // For this driver the layout is written anew with each apply, for each page in the menu,
    // whatever was edited. ApplyStyleDefaults still reaches the record's store listed above,
    // because that step shares the record and is queued further down.
    if (station->driverID() == 1) {
        const QByteArray layout = StationFolder::BlankLayout(*station);
        StationFolder::ApplyStyleDefaults(*station);
        QList<qint64> pages;
        if (station->hasPages()) {
            for (int index = 0; index < mPageMenu->count(); ++index)
                if (const MVResourceListRowDataRef page = mPageMenu->rowData(index))
                    pages << page->resID;
        } else {
            // Page 0 is the layout of a station without pages.
            pages << 0;
        }
        for (const qint64 page : pages) {
            StationFolder::Step file;
            file.kind = StationFolder::Step::StoreFile;
            file.path = StationFolder::LayoutPath(folder, page);
            file.bytes = layout;
            steps << file;
        }
    }
    QueueSteps(steps);
    QueueCallback(&StationsEditorPanel::DoApplyCallback, QVariant::fromValue(row));
    // A renumbered station's rows all name its new folder: the list is made anew.
    QueueCallback(&StationsEditorPanel::BuildNavigationListCallback, renumberedFrom >= 0);
    QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
    if (renumberedFrom >= 0)
        QueueCallback(&StationsEditorPanel::CopyToFieldsCallback, QVariant::fromValue(ResourcePtr(station)));
    OpenProgress(QStringLiteral("Updating Station…"));
    AnswerCloseOnceStored();
}

void StationsEditorPanel::RefuseStationUpdate(const MVResourceListRowDataRef &row, qint64 renumberedFrom)
{
    // Only this change's own steps go; an earlier change's waiting steps still run.
    mBuilding.clear();
    // Kept before the row goes back to its old number, as the close below needs it to make it
    // pending again.
    const qint64 typed = row->resID;
    if (renumberedFrom >= 0) {
        mStationMenu->RenumberStation(row->resID, renumberedFrom);
        row->resID = renumberedFrom;
        mStationMenu->SortByRowTagAt();
    }
    if (closeWaits()) {
        // The close stays on the edit as typed, its new number pending again.
        if (renumberedFrom >= 0) {
            // Say station 3 was renumbered to 7: the record gets number 3 and the folder of 3
            // back, with 7 pending, just as before Apply. The other edits stay too, unlike below,
            // where no close waits.
            row->res->resID = renumberedFrom;
            row->res->newResID = typed;
            row->res->directory = StationFolder::StationPath(renumberedFrom);
        }
        AnswerClose(false);
        return;
    }
    // The edit is thrown away for a clone of the saved copy. It must be a clone: with the copy
    // itself in the row, the next edit would change the saved state too, and neither Revert nor
    // the check of counts would see a difference.
    row->res = row->resCopy->Clone();
    mStationMenu->RefreshRowWithResource(row->res, false);
    CopyToFields(QVariant::fromValue(row->res), false);
    FocusList();
    setTouched(!row->res->IsEqualTo(row->resCopy.get()));
}

// Asks only when a count goes down, since definitions are deleted then. Counts that stay or grow
// are accepted without a question.
bool StationsEditorPanel::VerifyResourceChange(const StationFolder::Counts &stored,
                                               const StationFolder::Counts &wanted)
{
    struct Drop
    {
        qint64 from;
        qint64 to;
        const char *word;
    };
    const Drop drops[] = { { stored.buttons, wanted.buttons, " button" },
                           { stored.contacts, wanted.contacts, " contact" },
                           { stored.outputs, wanted.outputs, " output" },
                           { stored.ports, wanted.ports, " port" } };
    QString explanation = QStringLiteral("Doing so will remove");
    bool any = false;
    for (const Drop &drop : drops) {
        // A wanted count of -1 means a variable number of buttons and removes none. For example 8
        // buttons to 6 and 4 contacts to 3 gives "Doing so will remove 2 buttons and 1 contact."
        if (drop.to >= drop.from || drop.to < 0)
            continue;
        const qint64 difference = drop.from - qMax<qint64>(drop.to, 0);
        if (any)
            explanation += QStringLiteral(" and");
        explanation += QLatin1Char(' ') + QString::number(difference) + QLatin1String(drop.word)
            + (difference == 1 ? QString() : QStringLiteral("s"));
        any = true;
    }
    if (!any)
        return true;
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = QStringLiteral("Are you sure you want to change station properties?");
    message.explanation = explanation + QLatin1Char('.');
    message.buttons = { QStringLiteral("Change"), QStringLiteral("Cancel") };
    message.cancelButton = 1;
    // Index 1 is Cancel; any other answer accepts the change.
    return SystemHooks::ShowMessage(message) != 1;
}

// Checks a pending page number and builds the moves for it, but does not start them: after true
// the caller goes on to ApplyDefinition, which adds the store and hands the change over. False
// means that the number was refused and a waiting close has been answered.
bool StationsEditorPanel::ApplyPage(const MVResourceListRowDataRef &row,
                                    const std::shared_ptr<PageResource> &page)
{
    const qint64 number = page->newResID;
    const qint64 old = page->resID;
    // Only -1 means that no number is pending. An emptied field reads as 0 and has to go on to the
    // range check, to be refused there.
    if (number == -1)
        return true;
    if (mPageMenu->RowWithID(number) >= 0 || number < 1 || number > 999) {
        Tell(mPageMenu->RowWithID(number) >= 0
                 ? QStringLiteral(
                       "Page %1 already exists. Please choose a different page number from 1 to 999.")
                       .arg(number)
                 : QStringLiteral("That page number is invalid. Please use a page number from 1 to 999."));
        // The edit stays as typed, for the user to change, Apply and the close alike.
        AnswerClose(false);
        return false;
    }
    const QString station = stationPath();
    StationFolder::Step move;
    move.kind = StationFolder::Step::Move;
    // pagePath() is read before the page, its row and the menu take the new number, while it still
    // gives the folder as it is on the card.
    move.path = pagePath();
    move.destination = station + QLatin1Char('p') + QString::number(number) + QLatin1Char('/');
    // The layout lies in the station's folder, outside the page's, so moving the page's folder
    // does not take it along. It is moved only if it is there, since a page may have none.
    StationFolder::Step layout;
    layout.kind = StationFolder::Step::MoveIfThere;
    layout.path = StationFolder::LayoutPath(station, old);
    layout.destination = StationFolder::LayoutPath(station, number);
    QueueSteps({ move });
    // Stands between the two moves so that it sees the outcome of the folder's move alone. A
    // failure of the layout's move comes later and does not take the page's number back, as its
    // folder has moved by then.
    QueueCallback(&StationsEditorPanel::RenumberLandedCallback,
                  QVariantList { QVariant::fromValue(row), old, number });
    QueueSteps({ layout });
    // As with a station, the number changes here before the card has answered; ApplyDefinition
    // then stores the record in the new folder.
    page->resID = number;
    page->newResID = -1;
    page->directory = move.destination;
    row->resID = number;
    row->category = QLatin1Char('p') + QString::number(number);
    // The selected item gets the new number as its data before setItemIndex looks for that number
    // and before the rows are sorted.
    const int index = mPageMenu->currentIndex();
    if (index >= 0)
        mPageMenu->setItemData(index, number);
    mPageMenu->setItemIndex(number);
    mPageMenu->RefreshRowWithResource(page, false);
    mPageMenu->SortByRowTagAt();
    // Its heading names the page by its new number.
    if (mPagePanel)
        mPagePanel->CopyToFields(QVariant::fromValue(ResourcePtr(page)), true);
    // The button rows still name the old folder, so the list is built again once the moves are
    // done.
    QueueCallback(&StationsEditorPanel::PageMovedCallback);
    return true;
}

// Stores a page's record, or a button or other definition, and first asks when a definition is to
// take another number. Row and record are taken by value because the answer may come after this
// method has returned.
void StationsEditorPanel::ApplyDefinition(MVResourceListRowDataRef row, ResourcePtr res)
{
    const QString category = QString::number(currentStationID());
    // Closes the edit on screen at once, before the store has run, and takes the record as the
    // saved copy. So applied() has to be called before closing(): called after it, the copy to
    // fall back on after a failed store would already hold the edit.
    auto closing = [this](const MVResourceListRowDataRef &applied, const ResourcePtr &record) {
        mNewResource = -1;
        mNavigationList->RefreshRowWithResource(record, false);
        if (applied && applied->res)
            applied->resCopy = applied->res->Clone();
        FocusList();
        setTouched(false);
    };
    // The saved copy before this apply: a failed store puts it back.
    auto applied = [](const MVResourceListRowDataRef &target) {
        return QVariant::fromValue(QVariantList {
            QVariant::fromValue(target), QVariant::fromValue(target ? target->resCopy : ResourcePtr()) });
    };
    // A station's buttons and contacts count from 1; an emptied Number:, or
    // digits past any number, names none.
    if (!std::dynamic_pointer_cast<PageResource>(res)
        && (res->newResID == 0 || res->newResID == RecordNumberRange::kNoNumber)) {
        const QString word = IsButton(res) ? QStringLiteral("button") : QStringLiteral("contact");
        Tell(StationFolder::DefinitionNumberRefusal(word));
        // The edit stays as typed, for the user to change, Apply and the close alike.
        AnswerClose(false);
        return;
    }
    const QString from = QStringLiteral("Button %1").arg(res->resID);
    const QString to = QStringLiteral("Button %1").arg(res->newResID);
    // A page is no button: the question never comes for it.
    if (std::dynamic_pointer_cast<PageResource>(res) || res->newResID < 0) {
        // No new number is pending here, or it is a page whose number ApplyPage has dealt with, so
        // the record is stored under the number it has.
        Queue(FileQueueItem::StoreResource(res, this));
        QueueCallback(&StationsEditorPanel::DoApplyCallback, applied(row));
        // Marks the row as being stored until DoApplyCallback takes it out again.
        mStoringRows.append(row);
        QueueCallback(&StationsEditorPanel::BuildNavigationListCallback);
        QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
        OpenProgress(QString());
        closing(row, res);
        AnswerCloseOnceStored();
        return;
    }
    // The question may still be open when the panel goes, so the answer reaches it through a
    // guarded pointer and does nothing once it is gone.
    const QPointer<StationsEditorPanel> self(this);
    // The steps built so far are set aside, because while the question is open another change may
    // begin and clear or fill mBuilding. They are put back on acceptance and dropped on Cancel.
    const QList<FileQueueItemPtr> pending = mBuilding;
    mBuilding.clear();
    // A close waiting for this apply gets the question's answer.
    std::function<void(bool)> closeAnswer = std::exchange(mCloseAnswer, nullptr);
    mNavigationList->VerifyResourceMove(
        res, from, to, category,
        [self, row, res, category, closing, applied, pending, closeAnswer](bool accepted) mutable {
            if (!self)
                return;
            StationsEditorPanel *panel = self.data();
            // Back in place before any way out below, so that AnswerClose and
            // AnswerCloseOnceStored find the close that was waiting when the question was asked.
            panel->mCloseAnswer = std::move(closeAnswer);
            if (!accepted && (panel->closeWaits() || panel->currentRowData() == row)) {
                // Cancel keeps the edit as typed, its number too (a close stays on it).
                panel->AnswerClose(false);
                return;
            }
            if (!accepted) {
                // The user went on to another row before the answer: that one stays shown.
                res->newResID = -1;
                closing(row, res);
                return;
            }
            panel->mBuilding = pending;
            panel->Queue(FileQueueItem::StoreResource(res, panel));
            MVResourceListRowDataRef target = row;
            MVResourceListBox *list = panel->mNavigationList;
            // Both rows are looked up before the list changes, by number and station. newRow is -1
            // when no row shows the new number; then the old row is removed and the list built
            // after the store shows the definition.
            const int oldRow = list->RowWithID(res->resID, category, 0);
            const int newRow = list->RowWithID(res->newResID, category, 0);
            if (newRow >= 0) {
                target = list->rowData(newRow);
                target->res = res;
                // The saved copy moves along with the record. applied(target) further down then
                // picks up the state before this edit, which is what a failed store has to bring
                // back.
                target->resCopy = row->resCopy;
                row->res = nullptr;
                row->resCopy = nullptr;
                // Else the view's selection would go on to the old row's neighbour.
                list->MoveSelection(row, target);
            }
            // Removed only after the selection has moved to the target row.
            if (oldRow >= 0)
                list->RemoveRow(oldRow);
            panel->QueueCallback(&StationsEditorPanel::DoApplyCallback, applied(target));
            panel->mStoringRows.append(target);
            panel->QueueCallback(&StationsEditorPanel::BuildNavigationListCallback);
            panel->QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
            panel->OpenProgress(QString());
            closing(target, res);
            panel->AnswerCloseOnceStored();
        });
}

void StationsEditorPanel::DoApplyCallback(const QVariant &value)
{
    // The value comes in two forms: the row alone from a station's apply, or a list of the row and
    // its earlier saved copy from ApplyDefinition. A row alone does not convert to a list, so
    // parts is empty and the value itself is read.
    const QVariantList parts = value.toList();
    const MVResourceListRowDataRef row = parts.isEmpty() ? value.value<MVResourceListRowDataRef>()
                                                         : parts.value(0).value<MVResourceListRowDataRef>();
    // The store has landed: a notice heard meanwhile has the row read after the queue's next steps.
    mStoringRows.removeOne(row);
    // A failed step leaves the edit pending: the row keeps the copy it had before.
    if (row && row->res && !mChangeFailed)
        row->resCopy = row->res->Clone();
    else if (row && mChangeFailed && parts.size() == 2)
        row->resCopy = parts.value(1).value<ResourcePtr>();
    mNewResource = -1;
    mAppliedForClose = false;
    FocusList();
    // The edit counts as pending again only if a step failed and the row is still the one shown.
    // If the user has gone on to another row, that row must not appear edited.
    setTouched(mChangeFailed && row && row == currentRowData());
    SendEditLayout();
    mFileQueue->Next();
}

// ---- Revert

void StationsEditorPanel::DoRevert()
{
    // The station panel must send its remembered colours while it still holds the edited station,
    // because it finds the changed indicators from that record. CopyToFields below hands it
    // another one.
    if (mStationPanel) {
        mStationPanel->DoRevert();
    } else if (mTriggerPanel) {
        mTriggerPanel->DoRevert();
    } else if (mLayoutEditor->isVisible()) {
        // The layout editor keeps its own state to go back to; no row or record is involved, so
        // the rest does not apply.
        mLayoutEditor->DoRevert();
        return;
    }
    FocusList();
    if (mNewResource < 0) {
        // The panel shown tells where the row is: stations and pages are rows of their menus, the
        // definitions rows of the navigation list.
        MVResourceListRowDataRef row;
        if (mStationPanel)
            row = mStationMenu->SelectedRowData();
        else if (mPagePanel)
            row = mPageMenu->SelectedRowData();
        else if (mTriggerPanel || mOutputPanel || mPortPanel)
            row = currentRowData();
        // A definition without a file goes back to the blank it showed.
        if (ResourcePtr back = row ? ResourceListing::RevertCopy(*row) : nullptr) {
            // The row takes the copy before it is shown, so that the panel edits the same record
            // the row holds. The menu or list that shows the row is then refreshed, as its text
            // may have come from the edit.
            row->res = back;
            CopyToFields(QVariant::fromValue(row->res), false);
            if (std::dynamic_pointer_cast<StationResource>(row->res))
                mStationMenu->RefreshRowWithResource(row->res, false);
            else if (std::dynamic_pointer_cast<PageResource>(row->res))
                mPageMenu->RefreshRowWithResource(row->res, false);
            else
                mNavigationList->RefreshRowWithResource(row->res, false);
        }
        // A fresh copy that waited for the edit's end is read now.
        if (row && row->dirty) {
            // Cleared first, because the waiting reload is held back while an edit is open.
            // mCheckingRows keeps a check that is already running from being started a second
            // time.
            setTouched(false);
            if (!mCheckingRows)
                CheckForDirtyRows();
        }
    } else {
        DropNewStation();
        return;
    }
    setTouched(false);
}

void StationsEditorPanel::DropNewStation()
{
    // Never stored, it has no folder to delete and nobody to ask: the station
    // shown before it comes back.
    mNewResource = -1;
    // A new station is selected when it is made, so the selected row is the one to delete.
    // mRevertStationID was noted by DoNewStation before that selection.
    const int selected = mStationMenu->currentIndex();
    if (selected >= 0)
        mStationMenu->DeleteRow(selected);
    ShowStationOrAnother(mRevertStationID);
    FocusList();
    setTouched(false);
}

// ---- New stations, pages and buttons

void StationsEditorPanel::DoNewStation()
{
    // An open edit is applied first. The flag takes effect in CreateStation, which queues
    // CreateNewStationCallback to come back here once the station is stored.
    if (touched()) {
        DoApply(currentRowData(), true);
        return;
    }
    // New proposes a number of the range, as every list editor's New does.
    const std::optional<qint64> proposal = StationNumbers().Proposal(TakenNumbers(mStationMenu));
    if (!proposal) {
        Tell(StationNumbers().FullText());
        return;
    }
    // Noted before the new station is selected, as it is the one DropNewStation goes back to.
    mRevertStationID = currentStationID();
    const qint64 number = *proposal;
    auto station = std::make_shared<StationResource>();
    station->resID = number;
    station->valid = true;
    station->setName(QStringLiteral("Untitled Station"));
    station->setDriverID(1);
    station->setStation(number);
    station->setHubID(0);
    station->setStyle(QStringLiteral("Brevond"));
    station->setButtons(8);
    station->setWebAccess(true);
    mStationMenu->AddResourceWithID(number, station, QString(), 0, QDateTime());
    const int row = mStationMenu->RowWithID(number);
    if (row >= 0) {
        // The station has no file on the card yet, so its row must not be marked for reading: a
        // load would fail.
        mStationMenu->rowData(row)->dirty = false;
        mStationMenu->rowData(row)->loading = false;
    }
    // Set before the station is shown, so that whatever runs meanwhile already finds it to be an
    // unstored one.
    mNewResource = number;
    setTouched(true);
    // Captions follow the new station.
    TouchedChanged_Handler(true);
    mStationMenu->SelectRowWithID(number);
    ShowStation(number);
    // Set once more, so that the new station counts as an edit to be stored or dropped whatever
    // showing it did to the state.
    setTouched(true);
}

// Unlike a new station, a new page goes to the card at once and waits for no Apply. Its row is
// added by NewPageCompletionCallback after the steps have run, so a page that could not be made is
// not shown.
void StationsEditorPanel::DoNewPage()
{
    const auto station = currentStation();
    if (!station)
        return;
    const RecordNumberRange pages = StationFolder::PageNumbers();
    const std::optional<qint64> proposal = pages.Proposal(TakenNumbers(mPageMenu));
    if (!proposal) {
        Tell(pages.FullText());
        return;
    }
    const qint64 number = *proposal;
    const QString folder = StringExtensions::PathDir(station->Path());
    const QString path = folder + QLatin1Char('p') + QString::number(number) + QLatin1Char('/');
    const auto page = NewPage(number, path);
    QList<StationFolder::Step> steps;
    StationFolder::Step create;
    create.kind = StationFolder::Step::CreateFolder;
    create.path = path;
    steps << create;
    StationFolder::Step store;
    store.kind = StationFolder::Step::StoreRecord;
    store.record = page;
    steps << store;
    // A station with 8 buttons gets blank definitions 1 to 8 in the page's folder. With the
    // variable count -1 the loop does not run and the page starts without buttons. A new record is
    // made in each round, since the steps hold pointers and not copies.
    for (qint64 button = 1; button <= station->buttons(); ++button) {
        auto record = std::make_shared<TriggerResource>(button);
        record->resType = TriggerPropertiesPanel::Button;
        record->directory = path;
        store.record = record;
        steps << store;
    }
    const QByteArray layout = StationFolder::BlankLayout(*station);
    // A station without a blank layout gets no layout file for its page.
    if (!layout.isEmpty()) {
        StationFolder::Step file;
        file.kind = StationFolder::Step::StoreFile;
        file.path = StationFolder::LayoutPath(folder, number);
        file.bytes = layout;
        steps << file;
    }
    mBuilding.clear();
    QueueSteps(steps);
    QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
    QueueCallback(&StationsEditorPanel::NewPageCompletionCallback, QVariant::fromValue(ResourcePtr(page)));
    OpenProgress(QStringLiteral("Adding new Page…"));
}

void StationsEditorPanel::DoResourceAdd()
{
    if (!isVariableButtonStation()) {
        SystemHooks::Beep();
        return;
    }
    const int header = SectionHeaderRow(QStringLiteral("Button"));
    if (header < 0)
        return;
    // Walks the rows below the heading up to the first that is no button. With buttons 1, 2 and 5
    // the highest is 5 and the new one gets 6: gaps are not filled. The loop ends at the place
    // where the new row is inserted, below the last button.
    qint64 highest = 0;
    int row = header + 1;
    while (row < mNavigationList->RowCount() && IsButton(mNavigationList->rowData(row)->res)) {
        highest = qMax(highest, mNavigationList->rowData(row)->resID);
        ++row;
    }
    const qint64 number = highest + 1;
    mHighestButtonID = number;
    // The layout editor counts on from the button made here: after 6 it goes on with 7.
    if (mLayoutEditor->isVisible())
        mLayoutEditor->setNextButtonID(number + 1);
    auto button = std::make_shared<TriggerResource>(-1);
    button->resID = number;
    button->resType = TriggerPropertiesPanel::Button;
    button->directory = pagePath();
    mNavigationList->InsertRow(row, { CellText(button) });
    const MVResourceListRowDataRef data = mNavigationList->rowData(row);
    data->res = button;
    data->category = QString::number(currentStationID());
    data->resID = number;
    // Read back only once it is stored: a load before would fail.
    data->dirty = false;
    mBuilding.clear();
    Queue(FileQueueItem::StoreResource(button, this));
    QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
    QueueCallback(&StationsEditorPanel::CheckForDirtyRowsCallback, QVariant::fromValue(data));
    // The number alone would not do, since other rows may have it too. Button 6 of station 12 is
    // sent as "6/12", which matches the category given to the row above. It is selected last,
    // after the store and the reading of its file.
    QueueCallback(&StationsEditorPanel::SelectResourceIDCallback,
                  QString::number(number) + QLatin1Char('/') + data->category);
    OpenProgress(QString());
}

void StationsEditorPanel::DoResourceDelete()
{
    const MVResourceListRowDataRef row = currentRowData();
    if (!isVariableButtonStation() || !row || !IsButton(row->res)) {
        SystemHooks::Beep();
        return;
    }
    const int index = mNavigationList->RowWithResource(row->res);
    if (index < 0) {
        SystemHooks::Beep();
        return;
    }
    // The path is taken before the row and the fields are cleared. The deletion asks no question,
    // and the row goes before the card has answered; the listing queued by ChangeButtonFile then
    // brings the rows in line with the folder.
    const QString path = row->res->Path();
    mNavigationList->RemoveRow(index);
    ClearFields();
    ChangeButtonFile(FileQueueItem::DeleteItem(path, this));
}

// One step on a button's file, closed as a change of its own, so a step still being built is
// dropped.
void StationsEditorPanel::ChangeButtonFile(const FileQueueItemPtr &step)
{
    mBuilding.clear();
    Queue(step);
    // The button rows follow the folder as it is listed afterwards.
    QueueCallback(&StationsEditorPanel::EnumerateButtonResourcesCallback);
    QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
    OpenProgress(QString());
}

void StationsEditorPanel::AddButtonResourceHandler(qint64 number)
{
    const auto station = currentStation();
    if (!station || station->buttons() != -1)
        return;
    // A button the list shows keeps its definition.
    if (const int row = ButtonRow(number); row >= 0) {
        KeepExistingButton(number, mNavigationList->rowData(row)->res->Path());
        return;
    }
    // No row is inserted here. The definition is written by CreateButtonCallback, which first asks
    // the card, and the row comes with the listing that follows.
    auto button = std::make_shared<TriggerResource>(-1);
    button->resID = number;
    button->resType = TriggerPropertiesPanel::Button;
    button->directory = pagePath();
    mBuilding.clear();
    QueueCallback(&StationsEditorPanel::CreateButtonCallback, QVariant::fromValue(ResourcePtr(button)));
    QueueCallback(&StationsEditorPanel::EnumerateButtonResourcesCallback);
    QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
    OpenProgress(QString());
}

void StationsEditorPanel::KeepExistingButton(qint64 number, const QString &path)
{
    // Remembered by its path, so that DeleteButtonResourceHandler spares this definition when the
    // layout takes its new button back.
    mKeptButtons.insert(path);
    Tell(QStringLiteral("Button %1 already exists.").arg(number),
         QStringLiteral("Its definition was kept as it is; the layout's new button shows it."),
         SystemHooks::MessageIcon::Caution);
}

void StationsEditorPanel::CreateButtonCallback(const QVariant &value)
{
    // After a failed step of this change nothing more may be written; just the queue goes on.
    if (mChangeFailed) {
        mFileQueue->Next();
        return;
    }
    // In the queue's turn the card is asked first: a definition the list does
    // not show yet is never replaced by a blank one.
    const ResourcePtr button = value.value<ResourcePtr>();
    const QString path = button->Path();
    EditorHost *window = editorWindow();
    // The answer has three outcomes: the file was read and is kept, it is missing and the blank
    // button is stored, or the card failed and the failure is noted. The window is asked for again
    // inside, as it may have gone while the request ran.
    auto *check = new FileCheck(this, [this, button, path](qint64 code) {
        EditorHost *host = editorWindow();
        if (code == 0)
            KeepExistingButton(button->resID, path);
        else if (code != kMissing)
            NoteFailure(code, path);
        else if (host && FileQueueItem::StoreResource(button, this)->Execute(host))
            return; // its answer moves the queue on
        else
            NoteFailure(AsyncItem::kNotStarted, path);
        mFileQueue->Next();
    });
    if (!window || !window->RequestLoadFile(path, check, QVariant())) {
        // No request is under way, so no answer will come that would release the check or move the
        // queue on; both are done here.
        delete check;
        NoteFailure(AsyncItem::kNotStarted, path);
        mFileQueue->Next();
    }
}

void StationsEditorPanel::RenumberLandedCallback(const QVariant &value)
{
    const QVariantList parts = value.toList();
    const MVResourceListRowDataRef row = parts.value(0).value<MVResourceListRowDataRef>();
    const qint64 old = parts.value(1).toLongLong();
    const qint64 number = parts.value(2).toLongLong();
    const ResourcePtr res = row ? row->res : nullptr;
    const auto station = std::dynamic_pointer_cast<StationResource>(res);
    // A station's folder follows from its number alone. A page's is "p" and the number inside the
    // folder of the station shown, such as "p4/".
    const QString oldFolder = station ? StationFolder::StationPath(old)
                                      : stationPath() + QLatin1Char('p') + QString::number(old) + QLatin1Char('/');
    const QString newFolder = station ? StationFolder::StationPath(number)
                                      : stationPath() + QLatin1Char('p') + QString::number(number) + QLatin1Char('/');
    if (!res || res->resID != number) {
        // Renumbered again meanwhile: nothing of this move to follow.
    } else if (!mChangeFailed) {
        // The saved copy takes number and folder and nothing else of the edit. A later revert then
        // drops the edit but keeps the station or page where its folder now is.
        if (row->resCopy) {
            row->resCopy->resID = number;
            row->resCopy->directory = newFolder;
        }
        // The shown station's pages are listed from its new folder.
        if (station && row == mStationMenu->SelectedRowData())
            mPageMenu->path = newFolder;
    } else if (station) {
        // The folder stayed: so does the station, under the number it is stored at.
        mStationMenu->RenumberStation(number, old);
        // The typed number becomes pending again, so that after a failed move from 3 to 7 the
        // field still offers 7 while the station stands under 3. The panel is filled again if it
        // shows this station.
        station->newResID = number;
        station->directory = oldFolder;
        row->category = QString::number(old);
        mStationMenu->SortByRowTagAt();
        if (mStationPanel && mStationPanel->station() == station)
            CopyToFields(QVariant::fromValue(res), true);
    } else {
        // For a page, record, row and menu item each hold the number and are set back one by one.
        // The item is found by its record, not by a number, as the user may have selected another
        // page since.
        res->resID = old;
        res->newResID = number;
        res->directory = oldFolder;
        row->resID = old;
        row->category = QLatin1Char('p') + QString::number(old);
        if (const int index = mPageMenu->RowWithResource(res); index >= 0)
            mPageMenu->setItemData(index, old);
        mPageMenu->SortByRowTagAt();
        if (mPagePanel && mPagePanel->page() == res)
            mPagePanel->CopyToFields(QVariant::fromValue(res), true);
    }
    mFileQueue->Next();
}

void StationsEditorPanel::PagingLandedCallback(const QVariant &value)
{
    // The change stopped before the station's record was stored: the station
    // is paged as its folder still is, and its saved copy with it.
    const QVariantList parts = value.toList();
    const auto station = std::dynamic_pointer_cast<StationResource>(parts.value(0).value<ResourcePtr>());
    if (mChangeFailed && station) {
        // The second value is the paging before the change: false from AddPages, true from the
        // deletion of the last page. Both set the record ahead of the card, and this takes it back
        // after a failure.
        station->setHasPages(parts.value(1).toBool());
        const int row = mStationMenu->RowWithResource(station);
        if (row >= 0)
            mStationMenu->rowData(row)->resCopy = station->Clone();
    }
    mFileQueue->Next();
}

void StationsEditorPanel::MoveIfThereCallback(const QVariant &value)
{
    // The change stopped at an earlier step: nothing is moved after it.
    if (mChangeFailed) {
        mFileQueue->Next();
        return;
    }
    // In the queue's turn the card is asked for the file: one the station
    // never had is passed over, nothing told.
    const QStringList paths = value.toStringList();
    const QString from = paths.value(0);
    const QString to = paths.value(1);
    EditorHost *window = editorWindow();
    // A missing file is no failure here, unlike in a plain move. If the file was read, the move is
    // carried out directly and its own answer moves the queue on; the other ways out do so
    // themselves.
    auto *check = new FileCheck(this, [this, from, to](qint64 code) {
        EditorHost *host = editorWindow();
        if (code == kMissing) {
            // Nothing to move.
        } else if (code != 0) {
            // Joined with a comma because NoteFailure tells a move by it and then names both
            // places.
            NoteFailure(code, from + QLatin1Char(',') + to);
        } else if (host && FileQueueItem::MoveItem(from, to, this)->Execute(host)) {
            return; // its answer moves the queue on
        } else {
            NoteFailure(AsyncItem::kNotStarted, from + QLatin1Char(',') + to);
        }
        mFileQueue->Next();
    });
    if (!window || !window->RequestLoadFile(from, check, QVariant())) {
        delete check;
        NoteFailure(AsyncItem::kNotStarted, from + QLatin1Char(',') + to);
        mFileQueue->Next();
    }
}

void StationsEditorPanel::DeleteButtonResourceHandler(qint64 number)
{
    const auto station = currentStation();
    if (!station || station->buttons() != -1)
        return;
    // Has to read the same as the path KeepExistingButton noted, which came from the record
    // itself. Removing it from the set uses the note up, so a later deletion of the same button
    // does delete the file.
    const QString path = pagePath() + QString::number(number) + QStringLiteral(".button");
    // The page undoes a new button whose definition was there before it: kept.
    if (mKeptButtons.remove(path))
        return;
    ChangeButtonFile(FileQueueItem::DeleteItem(path, this));
}

// ---- Pages added to a station, pages and stations deleted

void StationsEditorPanel::UndirtyStation()
{
    // The station's record lives in the station menu: its saved copy follows the change.
    const auto station = currentStation();
    // The clone is taken when the change is queued and not when it is stored. That is why AddPages
    // and DeleteSelectedPage queue PagingLandedCallback, which renews the copy if the change
    // fails.
    const int row = station ? mStationMenu->RowWithResource(station) : -1;
    if (row >= 0)
        mStationMenu->rowData(row)->resCopy = station->Clone();
}

QList<StationFolder::Step> StationsEditorPanel::ButtonAndLayoutMoves(const QString &destination,
                                                                     qint64 fromLayout, qint64 toLayout) const
{
    // The button rows shown are the files that move, each under its own name;
    // a row of a station's count may have no file (its row reads "Empty").
    QList<StationFolder::Step> steps;
    for (int row = 0; row < mNavigationList->RowCount(); ++row) {
        const MVResourceListRowDataRef data = mNavigationList->rowData(row);
        if (!IsButton(data->res))
            continue;
        // The file keeps its name and changes its folder: "5.button" of the station becomes
        // "5.button" in "p1/", or the other way round. Rows that are no buttons are passed over,
        // so their files stay where they are.
        StationFolder::Step move;
        move.kind = StationFolder::Step::MoveIfThere;
        move.path = data->res->Path();
        move.destination = destination + StringExtensions::PathLeaf(move.path);
        steps << move;
    }
    // Layouts lie in the station's folder under a page number, 0 without pages. Adding pages makes
    // layout 0 the one of page 1; deleting the last page makes that page's layout number 0 again.
    StationFolder::Step layout;
    layout.kind = StationFolder::Step::MoveIfThere;
    layout.path = StationFolder::LayoutPath(stationPath(), fromLayout);
    layout.destination = StationFolder::LayoutPath(stationPath(), toLayout);
    steps << layout;
    return steps;
}

void StationsEditorPanel::AddPages()
{
    const auto station = currentStation();
    if (!station)
        return;
    const QString folder = stationPath();
    const QString first = folder + QStringLiteral("p1/");
    QList<StationFolder::Step> steps;
    StationFolder::Step create;
    create.kind = StationFolder::Step::CreateFolder;
    create.path = first;
    steps << create;
    StationFolder::Step store;
    store.kind = StationFolder::Step::StoreRecord;
    store.record = NewPage(1, first);
    steps << store;
    // The record changes before its step is listed, and the saved copy follows, so that the
    // station does not look edited. The button files move last, once the page's folder and both
    // records are on the card.
    station->setHasPages(true);
    UndirtyStation();
    store.record = station;
    steps << store;
    steps << ButtonAndLayoutMoves(first, 0, 1);
    mBuilding.clear();
    QueueSteps(steps);
    // False is the paging to go back to if a step fails. It must run before RefreshPagesCallback,
    // which shows or hides the pages by what the record says.
    QueueCallback(&StationsEditorPanel::PagingLandedCallback,
                  QVariantList { QVariant::fromValue(ResourcePtr(station)), false });
    QueueCallback(&StationsEditorPanel::RefreshPagesCallback);
    QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
    OpenProgress(QStringLiteral("Adding Pages to Station…"));
}

void StationsEditorPanel::DeleteSelectedPage()
{
    const auto page = currentPage();
    const auto station = currentStation();
    if (!page || !station)
        return;
    QString question = QString(page->name).isEmpty()
        ? QStringLiteral("Do you want to delete Page %1?").arg(page->resID)
        : QStringLiteral("Do you want to delete Page %1 (%2)?").arg(page->resID).arg(QString(page->name));
    // The last page's buttons move by their rows: none may be missing from the list.
    if (mPageMenu->PageCount() < 2 && buttonListingPending()) {
        SystemHooks::Beep();
        return;
    }
    // The user is told beforehand that deleting the one page left also changes how the station is
    // kept.
    if (mPageMenu->PageCount() == 1)
        question += QStringLiteral(" Deleting this page will convert the station to \"non-paged\" mode.");
    if (!ConfirmDelete(question))
        return;
    const QString folder = stationPath();
    const qint64 number = page->resID;
    mBuilding.clear();
    QList<StationFolder::Step> steps;
    // The buttons and the layout of the last page are moved out and kept. The page's folder is
    // deleted as the last step, because its deletion takes with it whatever is still inside.
    if (mPageMenu->PageCount() < 2) {
        steps << ButtonAndLayoutMoves(folder, number, 0);
        station->setHasPages(false);
        UndirtyStation();
        StationFolder::Step store;
        store.kind = StationFolder::Step::StoreRecord;
        store.record = station;
        steps << store;
        StationFolder::Step remove;
        remove.kind = StationFolder::Step::Delete;
        remove.path = pagePath();
        steps << remove;
        QueueSteps(steps);
        QueueCallback(&StationsEditorPanel::PagingLandedCallback,
                      QVariantList { QVariant::fromValue(ResourcePtr(station)), true });
        QueueCallback(&StationsEditorPanel::RefreshPagesCallback);
        QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
        OpenProgress(QString());
    } else {
        // With other pages left, the page's buttons go with its folder. Its layout lies outside
        // that folder and needs a deletion of its own.
        StationFolder::Step remove;
        remove.kind = StationFolder::Step::Delete;
        remove.path = pagePath();
        steps << remove;
        remove.path = StationFolder::LayoutPath(StringExtensions::PathDir(station->Path()), number);
        steps << remove;
        QueueSteps(steps);
        QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
        OpenProgress(QString());
        // The row goes after the steps are built, since pagePath() and the number were needed for
        // them. The first page left is then selected and its rows are shown.
        mPageMenu->DeleteRow(mPageMenu->currentIndex());
        mPageMenu->SelectRowWithID(mPageMenu->FirstID());
        ChangeNavigationToPage(currentPageID());
    }
    UpdatePageDeleteEnable();
}

void StationsEditorPanel::DeleteSelectedStation()
{
    const auto station = currentStation();
    if (!station)
        return;
    // Nothing of this station is on the card, so it is dropped without a question and without a
    // step.
    if (mNewResource >= 0 && mNewResource == currentStationID()) {
        DropNewStation();
        return;
    }
    if (!ConfirmDelete(QStringLiteral("Do you want to delete the Station \"%1\"?").arg(station->name())))
        return;
    mBuilding.clear();
    Queue(FileQueueItem::DeleteItem(stationPath(), this));
    // The station asked for, not whichever is selected when the show answers.
    QueueCallback(&StationsEditorPanel::DeleteStationCallback, currentStationID());
    QueueCallback(&StationsEditorPanel::ReloadStationsCallback);
    OpenProgress(QString());
}

// ---- Callback steps

void StationsEditorPanel::DeleteStationCallback(const QVariant &value)
{
    const qint64 number = value.toLongLong();
    // Read before the row is deleted, as the deletion changes what is selected. If the user has
    // gone on to another station meanwhile, that one stays shown.
    const bool shown = currentStationID() == number;
    if (mNewResource == number)
        mNewResource = -1;
    const int row = mStationMenu->RowWithID(number);
    if (row >= 0)
        mStationMenu->DeleteRow(row);
    if (shown)
        ShowStationOrAnother(0);
    mFileQueue->Next();
}

void StationsEditorPanel::ReloadStationsCallback(const QVariant &)
{
    // Without a device the request is left out, but the queue still has to go on.
    if (Morvantis *device = morvantis())
        device->SendDravish(QStringLiteral("LOAD STATIONS"), nullptr, QVariant(), -1);
    mFileQueue->Next();
}

void StationsEditorPanel::NewPageCompletionCallback(const QVariant &value)
{
    const ResourcePtr page = value.value<ResourcePtr>();
    if (page) {
        if (mChangeFailed) {
            // What was not made is not shown: the pages are listed again.
            mPageMenu->RefreshListing(currentPageID());
        } else {
            // The category "p" and number is the same form ApplyPage gives a row when it renumbers
            // a page.
            mPageMenu->AddResourceWithID(page->resID, page, QLatin1Char('p') + QString::number(page->resID),
                                         0, QDateTime());
            mPageMenu->SelectRowWithID(page->resID);
            ChangeNavigationToPage(page->resID);
            if (mLayoutEditorInitialized)
                mLayoutEditor->ShowPage(currentStationID(), page->resID);
        }
    }
    UpdatePageDeleteEnable();
    mFileQueue->Next();
}

void StationsEditorPanel::NewStationRevealPageCallback(const QVariant &value)
{
    // The page just stored, in its own folder: the row reads it from there.
    const ResourcePtr page = value.value<ResourcePtr>();
    if (!page) {
        mFileQueue->Next();
        return;
    }
    // The menu is pointed at the new station's folder before the row is added, and rows left from
    // another station are removed first. The page comes from the record in hand, so no listing has
    // to be waited for.
    const qint64 number = page->resID;
    mPageMenu->path = stationPath();
    mPageMenu->RemoveAllRows();
    mPageMenu->AddResourceWithID(number, page, QLatin1Char('p') + QString::number(number), 0, QDateTime());
    mPageMenu->SelectRowWithID(number);
    mShownPage = mPageMenu->SelectedRowData();
    DisplayPagesUI(true);
    mFileQueue->Next();
    SendEditLayout();
}

void StationsEditorPanel::PageMovedCallback(const QVariant &)
{
    BuildNavigationList(currentStation(), false);
    mFileQueue->Next();
}

void StationsEditorPanel::RefreshPagesCallback(const QVariant &)
{
    const auto station = currentStation();
    // The record decides, and after a failed change PagingLandedCallback has already set it back.
    // So the page controls and the rows are built to match what is on the card.
    const bool paged = station && station->hasPages();
    DisplayPagesUI(paged);
    if (paged)
        mPageMenu->RefreshListing(-1);
    else
        mPageMenu->RemoveAllRows();
    if (mStationPanel && station)
        CopyToFields(QVariant::fromValue(ResourcePtr(station)), true);
    BuildNavigationList(station, false);
    if (!paged && mPagePanel) {
        // The page shown is gone with the last page: its station's settings are shown and selected.
        const QSignalBlocker quiet(mNavigationList);
        // With the list's signals blocked the new selection is not handled by itself, so
        // ShowNavigationRow is called for it, once.
        mNavigationList->setSelectedRow(mNavigationList->FindRowByName(QStringLiteral("Station Settings"), 0));
        ShowNavigationRow();
    }
    mFileQueue->Next();
}

void StationsEditorPanel::SelectResourceIDCallback(const QVariant &value)
{
    const QString text = value.toString();
    // Two forms are taken: "6/12" means number 6 in category "12", text without a slash is a
    // number alone. In the first form the first row that fits and holds a record is taken.
    if (text.contains(QLatin1Char('/'))) {
        const qint64 number = text.section(QLatin1Char('/'), 0, 0).toLongLong();
        const QString category = text.section(QLatin1Char('/'), 1);
        int found = -1;
        for (int row = 0; row < mNavigationList->RowCount() && found < 0; ++row) {
            const MVResourceListRowDataRef data = mNavigationList->rowData(row);
            if (data->res && data->resID == number
                && data->category.compare(category, Qt::CaseInsensitive) == 0)
                found = row;
        }
        // If no row fits, found is still -1 and the list is left without a selection.
        mNavigationList->setSelectedRow(found);
    } else {
        mNavigationList->SelectRowWithID(text.toLongLong());
    }
    mFileQueue->Next();
}

void StationsEditorPanel::CreateNewStationCallback(const QVariant &)
{
    DoNewStation();
    mFileQueue->Next();
}

void StationsEditorPanel::ChangeEndCallback(const QVariant &)
{
    // Kept because the flag is cleared below, before the waiting close is answered with it.
    const bool failed = mChangeFailed;
    if (mChangeFailed) {
        // Text and flag are taken and cleared before the message is shown, so that the next change
        // starts clean and can note a failure of its own.
        const QString failure = mChangeFailure;
        mChangeFailed = false;
        mChangeFailure.clear();
        // The change is over: its progress window does not stay behind the message.
        if (mFileQueue->waiting() == 0)
            mFileQueue->CloseProgress();
        Tell(QStringLiteral("The change to Station %1 was not stored completely.").arg(currentStationID()),
             failure + QStringLiteral(" The steps after it were not carried out."),
             SystemHooks::MessageIcon::Caution);
        // The menus show what the show holds now.
        mStationMenu->RefreshListing(currentStationID());
    }
    // The close's change has ended: a failure keeps the window on the edit.
    if (mFileQueue->waiting() == 0 && mStoredAnswer) {
        // Reached once nothing waits behind this step, so with several changes in the queue the
        // last one answers the close. The function is taken out of mStoredAnswer before it is
        // called, so it cannot be called a second time.
        mAppliedForClose = !failed;
        std::exchange(mStoredAnswer, nullptr)(!failed);
    }
    mFileQueue->Next();
}
