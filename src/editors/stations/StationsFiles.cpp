// The answers of the show to the panel's requests: queue steps go on, loaded
// records land in the row that holds them, button listings rebuild the button
// rows, and pasted definitions are stored.
#include "editors/stations/StationsEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/text/StringExtensions.h"
#include "controls/web/WebLibPage.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editors/definitions/OutputPropertiesPanel.h"
#include "editors/definitions/PortPropertiesPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "show/records/OutputResource.h"
#include "show/records/PortResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

namespace {

// The turn of a selection's fresh copy; 0 for any other request.
quint64 FreshTurn(const QVariant &userData)
{
    if (userData.typeId() != QMetaType::QString)
        return 0;
    const QString text = userData.toString();
    const QString prefix = QLatin1String(StationsEditorPanel::kFreshLoad) + QLatin1Char(':');
    return text.startsWith(prefix) ? text.mid(prefix.size()).toULongLong() : 0;
}

// The panel's own loads, told apart from its queue's steps.
bool IsLoad(const QVariant &userData)
{
    return userData.typeId() == QMetaType::QString
        && (userData.toString() == QLatin1String(StationsEditorPanel::kChainLoad) || FreshTurn(userData) != 0);
}

bool IsChainLoad(const QVariant &userData)
{
    return userData.typeId() == QMetaType::QString
        && userData.toString() == QLatin1String(StationsEditorPanel::kChainLoad);
}

// A listing of button files: the station and page it was asked for, and its turn.
bool IsButtonListing(const QVariant &userData, qint64 &station, qint64 &page, quint64 &turn)
{
    const QStringList parts = userData.toStringList();
    if (parts.size() != 4
        || parts[0].compare(QLatin1String(StationsEditorPanel::kFetchButtons), Qt::CaseInsensitive) != 0)
        return false;
    station = parts[1].toLongLong();
    page = parts[2].toLongLong();
    turn = parts[3].toULongLong();
    return true;
}

bool IsTrigger(const ResourcePtr &res)
{
    return dynamic_cast<const TriggerResource *>(res.get()) != nullptr;
}

ResourcePtr RowRecord(MVResourceListBox *list, int row)
{
    const MVResourceListRowDataRef data = list->RowData(row).value<MVResourceListRowDataRef>();
    return data ? data->res : nullptr;
}

} // namespace

void StationsEditorPanel::FILE_ReceiveACK(const QString &, qint64, const QVariant &userData)
{
    if (IsLoad(userData))
        return;
    mFileQueue->Next();
}

void StationsEditorPanel::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool,
                                                    const QVariant &userData)
{
    qint64 station = -1;
    qint64 page = -1;
    quint64 turn = 0;
    if (!IsButtonListing(userData, station, page, turn))
        return;
    // Answers of a superseded listing, or for another station or page than
    // the one shown, are dropped; the running listing's end ends it all the same.
    if (turn != mListingTurn)
        return;
    if (name.isEmpty())
        mListingTurn = 0;
    if (station != currentStationID() || page != currentPageID())
        return;
    const int header = SectionHeaderRow(QStringLiteral("Button"));
    if (name.isEmpty()) {
        int row = header + 1;
        while (header >= 0 && row < mNavigationList->RowCount()
               && IsTrigger(mNavigationList->rowData(row)->res)) {
            if (!mNavigationList->rowData(row)->visited)
                mNavigationList->RemoveRow(row);
            else
                ++row;
        }
        CheckForDirtyRows();
        if (mLayoutEditor->isVisible())
            mLayoutEditor->setNextButtonID(mHighestButtonID + 1);
        return;
    }
    if (StringExtensions::PathExtension(name).compare(QLatin1String("button"), Qt::CaseInsensitive) != 0)
        return;
    const qint64 number
        = ResourceListing::LeadingDigits(StringExtensions::PathFileNoExtension(name)).value_or(0);
    const QString folder = StringExtensions::PathDir(name);
    mHighestButtonID = qMax(mHighestButtonID, number);
    auto button = std::make_shared<TriggerResource>(-1);
    button->resID = number;
    button->resType = TriggerPropertiesPanel::Button;
    button->directory = folder;
    // The button rows stand in ascending number: the first of number or more.
    // The end of the button rows, kept while the listing delivers: checked, not searched.
    int end = mButtonRowsEnd;
    const bool endHolds = end > header && end <= mNavigationList->RowCount()
        && (end == header + 1 || IsTrigger(RowRecord(mNavigationList, end - 1)))
        && (end == mNavigationList->RowCount() || !IsTrigger(RowRecord(mNavigationList, end)));
    if (!endHolds) {
        end = header + 1;
        while (end < mNavigationList->RowCount() && IsTrigger(RowRecord(mNavigationList, end)))
            ++end;
    }
    mButtonRowsEnd = end;
    int low = header + 1;
    int high = end;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (mNavigationList->RowData(middle).value<MVResourceListRowDataRef>()->resID < number)
            low = middle + 1;
        else
            high = middle;
    }
    const int row = low;
    MVResourceListRowDataRef data;
    if (row < mNavigationList->RowCount() && mNavigationList->rowData(row)->res
        && mNavigationList->rowData(row)->resID == number) {
        data = mNavigationList->rowData(row);
        if (data == editedRowData()) {
            // The user's record stays; it is read again once the edit ends.
            data->visited = true;
            data->dirty = true;
            return;
        }
    } else {
        mNavigationList->InsertRow(row, { CellText(button) });
        data = mNavigationList->rowData(row);
        ++mButtonRowsEnd;
    }
    data->res = button;
    data->category = QString::number(currentStationID());
    data->resID = number;
    data->dirty = true;
    data->loading = false;
    data->visited = true;
}

void StationsEditorPanel::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    qint64 station = -1;
    qint64 page = -1;
    quint64 turn = 0;
    if (IsButtonListing(userData, station, page, turn)) {
        // The rows stay as they are until the next listing.
        if (turn == mListingTurn)
            mListingTurn = 0;
        return;
    }
    const QString file = StringExtensions::PathFile(path);
    // A station whose settings could not be read; a store that failed is the change's failure below.
    if (IsLoad(userData) && file.compare(QLatin1String("station.cfg"), Qt::CaseInsensitive) == 0) {
        const qint64 number = StringExtensions::PathLeaf(StringExtensions::PathDir(path)).toLongLong();
        SystemHooks::Message message;
        message.text = QStringLiteral("Station %1 is missing its configuration data.").arg(number);
        SystemHooks::ShowMessage(message);
        const int row = mStationMenu->RowWithID(number);
        if (row >= 0) {
            mStationMenu->rowData(row)->dirty = false;
            mStationMenu->rowData(row)->loading = false;
            if (mStationMenu->rowData(row)->res)
                mStationMenu->rowData(row)->res->valid = false;
        }
    } else if (file == QLatin1String(".htaccess") || file == QLatin1String("htpasswd")) {
        // Deleting web-access files that were not there.
    } else if (code == 404 && !IsLoad(userData)) {
        // What was to be deleted or moved is not there (a page's layout the
        // station never had): nothing is lost.
    } else {
        DebugExtensions::Log(QStringLiteral("Received error %1 for %2").arg(code).arg(path));
        if (!IsLoad(userData))
            NoteFailure(code, path);
    }
    if (IsChainLoad(userData) && mChainLoads > 0)
        --mChainLoads;
    // A fresh copy that could not be read leaves the form to the copy shown.
    if (mHeldTurn != 0 && FreshTurn(userData) == mHeldTurn)
        HoldFields(nullptr, 0);
    if (IsLoad(userData)) {
        // The row that failed is passed over; a later listing or "TRGC" asks for it again.
        for (int row = 0; row < mNavigationList->RowCount(); ++row) {
            const MVResourceListRowDataRef data = mNavigationList->rowData(row);
            if (data->res && data->loading && data->res->Path() == path) {
                data->loading = false;
                mNavigationList->RowLoadFailed(data->res, code);
                break;
            }
        }
        for (MVResourceMenu *menu : std::initializer_list<MVResourceMenu *> { mStationMenu, mPageMenu }) {
            for (int row = 0; row < menu->count(); ++row) {
                const MVResourceListRowDataRef data = menu->rowData(row);
                if (data && data->res && data->loading && data->res->Path() == path) {
                    data->loading = false;
                    menu->RowLoadFailed(data->res, code);
                }
            }
        }
        CheckForDirtyRows();
        return;
    }
    mFileQueue->Next();
    if (mFileQueue->idle() && !mCheckingRows)
        CheckForDirtyRows();
}

void StationsEditorPanel::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
{
    if (IsChainLoad(userData) && mChainLoads > 0)
        --mChainLoads;
    const ResourcePtr res = std::dynamic_pointer_cast<Resource>(object.value<MVWebDAVRecordPtr>());
    // The fresh copy has come: it is shown below, and the form takes keys again.
    if (mHeldTurn != 0 && FreshTurn(userData) == mHeldTurn)
        HoldFields(nullptr, 0);
    if (!res) {
        CheckForDirtyRows();
        return;
    }
    const int stationRow = mStationMenu->RowWithResource(res);
    if (stationRow >= 0) {
        mStationMenu->RowLoaded(res);
        if (mFirstRefresh && res->resID == 0) {
            mFirstRefresh = false;
            mStationMenu->SelectRowWithID(0);
            ShowStation(0);
        }
        if (mStationMenu->currentIndex() == stationRow)
            CopyToFields(QVariant::fromValue(res), false);
        mStationMenu->RefreshRowWithResource(res, false);
        CheckForDirtyRows();
        return;
    }
    const int pageRow = mPageMenu->RowWithResource(res);
    if (pageRow >= 0) {
        mPageMenu->RowLoaded(res);
        if (mFirstPagesRefresh) {
            mFirstPagesRefresh = false;
            mPageMenu->SelectRowWithID(mPageMenu->FirstID());
            mShownPage = mPageMenu->SelectedRowData();
            BuildNavigationList(currentStation(), false);
        }
        mPageMenu->RefreshRowWithResource(res, false);
        CheckForDirtyRows();
        return;
    }
    const int row = mNavigationList->RowWithResource(res);
    if (row < 0) {
        // No row holds it any more (another station, a fresh listing): the chain goes on.
        CheckForDirtyRows();
        return;
    }
    // Read, but no record: the list marks its row as one that could not be read.
    mNavigationList->RowLoaded(res);
    if (mNavigationList->selectedRow() == row)
        CopyToFields(QVariant::fromValue(res), false);
    CheckForDirtyRows();
}

bool StationsEditorPanel::NavigationList_PasteResource(ResourcePtr &res)
{
    const auto station = currentStation();
    // Nothing to paste into: no station shown, or a new one not stored yet.
    if (!station || mNewResource >= 0 || !res) {
        SystemHooks::Beep();
        return true;
    }
    const qint64 stationID = currentStationID();
    const QString stationText = QString::number(stationID);
    QString word;
    qint64 capacity = 0;
    bool limited = true;
    if (auto *trigger = dynamic_cast<TriggerResource *>(res.get())) {
        if (trigger->resType == TriggerPropertiesPanel::Button) {
            word = QStringLiteral("Button");
            capacity = station->buttons();
            limited = !isVariableButtonStation();
        } else {
            // Any other trigger becomes a contact of the station, stored as one.
            trigger->resType = TriggerPropertiesPanel::Contact;
            word = QStringLiteral("Contact");
            capacity = station->contacts();
        }
    } else if (dynamic_cast<const OutputResource *>(res.get())) {
        word = QStringLiteral("Output");
        capacity = station->outputs();
    } else if (dynamic_cast<const PortResource *>(res.get())) {
        word = QStringLiteral("Port");
        capacity = station->ports();
    }
    // Another record, or a definition without a number: the clipboard is outside input.
    if (word.isEmpty() || res->resID < 1) {
        SystemHooks::Beep();
        return true;
    }
    const int existingRow = mNavigationList->RowWithResourceItem(res, stationText);
    const QString lower = word.toLower();
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    if (limited && capacity < res->resID) {
        message.text = word + QLatin1Char(' ') + res->IDString() + QStringLiteral(" cannot be pasted.");
        message.explanation = capacity >= 1
            ? QStringLiteral("This station only has %1 %2%3.").arg(capacity).arg(lower, capacity == 1 ? QString() : QStringLiteral("s"))
            : QStringLiteral("This station does not have any %1s.").arg(lower);
        message.buttons = { QStringLiteral("Cancel") };
        message.cancelButton = 0;
        SystemHooks::ShowMessage(message);
        return true;
    }
    if (existingRow >= 0) {
        const bool offerNew = !limited;
        message.text = word + QLatin1Char(' ') + res->IDString() + QStringLiteral(" already exists.");
        message.explanation = offerNew
            ? QStringLiteral("Do you want to replace it with the one being pasted, or paste as a new %1?").arg(lower)
            : QStringLiteral("Do you want to replace it with the one being pasted?");
        message.buttons = offerNew
            ? QStringList { QStringLiteral("Replace"), QStringLiteral("Paste as New"), QStringLiteral("Cancel") }
            : QStringList { QStringLiteral("Replace"), QStringLiteral("Cancel") };
        message.cancelButton = int(message.buttons.size()) - 1;
        const QPointer<StationsEditorPanel> self(this);
        const int answer = SystemHooks::ShowMessage(message);
        // The question may have outlived the panel or its station.
        if (!self || currentStationID() != stationID || currentStation() != station)
            return true;
        if (answer == 1 && offerNew)
            res->resID = mNavigationList->HighestID(QString()) + 1;
        else if (answer != 0)
            return true;
    }
    PasteDefinition(res, stationText);
    return true;
}

void StationsEditorPanel::PasteDefinition(const ResourcePtr &res, const QString &stationText)
{
    // Pending edits are applied first, as moving to another row does.
    if (touched()) {
        if (mLayoutEditor->isVisible())
            mLayoutEditor->DoApply();
        else
            DoApply(mLastRowData, false);
    }
    AddResourceItem(res, stationText);
    const int stored = mNavigationList->RowWithResourceItem(res, stationText);
    // Stored at once; the device is not told to reload.
    mBuilding.clear();
    Queue(FileQueueItem::StoreResource(res, this));
    const MVResourceListRowDataRef storedRow = stored >= 0 ? mNavigationList->rowData(stored) : nullptr;
    QueueCallback(&StationsEditorPanel::PasteStoredCallback, QVariant::fromValue(storedRow));
    if (storedRow)
        mStoringRows.append(storedRow);
    OpenProgress(QString());
    mNavigationList->RefreshRowWithResource(res, false);
    mNavigationList->setSelectedRow(mNavigationList->RowWithResourceItem(res, stationText));
    CopyToFields(QVariant::fromValue(res), false);
    setTouched(false);
    mLastRowData = currentRowData();
    EnableResourceButtons();
}

void StationsEditorPanel::PasteStoredCallback(const QVariant &value)
{
    // A pasted definition whose store failed is no saved row: it stays to be applied.
    const MVResourceListRowDataRef row = value.value<MVResourceListRowDataRef>();
    mStoringRows.removeOne(row);
    if (mChangeFailed && row) {
        row->resCopy = nullptr;
        if (row == currentRowData())
            setTouched(true);
    }
    // A notice heard while the store was out has the row read now.
    if (row && row->dirty && !mCheckingRows)
        CheckForDirtyRows();
    mFileQueue->Next();
}
