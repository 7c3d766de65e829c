/*
 * Shows the manager's devices as rows and turns commands, drags and controller replies into calls
 * on those devices. Manager notices look up the device's row to refresh, collapse or remove it,
 * while a changed device list is passed on as one queued UpdateDeviceList. File requests carry
 * their controller as a QPointer in the user data, and the replies read it back to list again or
 * ask for a password. Row numbers hold only until the next removal, sort or prompt, so code that
 * waits keeps a record or a QPointer and looks the row up afresh.
 */
#include "navigator/devicelist/MVDeviceListBox.h"

#include "common/colors/Appearance.h"
#include "common/SystemHooks.h"
#include "controls/drawing/BandedScrollBars.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "device/values/ValueController.h"
#include "navigator/DeviceColumns.h"
#include "navigator/devicelist/DeviceListDelegate.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {

// Both kinds are accepted only from a drag whose source widget lies in this process;
// DragIsAcceptable refuses them otherwise.
const QString kShowKind = QStringLiteral("mv2.show");
const QString kProjectKind = QStringLiteral("mv2.project");

// Holds the discovery pause for as long as a prompt is open, on every path.
class DiscoveryPause
{
public:
    // The function is copied, so the destructor's -1 goes to the same function as the +1 even if
    // the services are replaced while the prompt is open. An empty function makes the pause do
    // nothing.
    explicit DiscoveryPause(const std::function<void(int)> &adjust)
        : mAdjust(adjust)
    {
        if (mAdjust)
            mAdjust(1);
    }
    ~DiscoveryPause()
    {
        if (mAdjust)
            mAdjust(-1);
    }
    // A copy would send a second -1 for a single +1 and leave the count unbalanced.
    DiscoveryPause(const DiscoveryPause &) = delete;
    DiscoveryPause &operator=(const DiscoveryPause &) = delete;

private:
    std::function<void(int)> mAdjust;
};

} // namespace

// The base is built before the members, so listModel() can already be read here, and the cast
// holds because the base was just handed a DeviceListModel.
MVDeviceListBox::MVDeviceListBox(DeviceManager *manager, QWidget *parent)
    : SuperListBox(new DeviceListModel, parent)
    , mDeviceModel(static_cast<DeviceListModel *>(listModel()))
    , mPainter(new DeviceListDelegate(this))
    , mManager(manager)
{
    setAccessibleName(QStringLiteral("Devices"));
    setMultipleSelection(true);
    // The pictures sit 8 to 11 points from the row's top.
    setDefaultRowHeight(24);
    // Twenty characters and the cell's insets (4 before the text, 8 after).
    mDeviceModel->setNameWidth(fontMetrics().averageCharWidth() * 20 + 12);
    setAcceptDrops(true);
    // In a Qt scroll area the drag events arrive at the viewport and are forwarded to the handlers
    // of this class, so the viewport has to accept drops too.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    BandedScrollBars::Apply(this);
    mSpinnerTimer = new QTimer(this);
    // SpinnerTimer has eight steps, so at 125 ms each the picture goes round once a second.
    mSpinnerTimer->setInterval(125);
    connect(mSpinnerTimer, &QTimer::timeout, this, &MVDeviceListBox::SpinnerTimer);
    mSpinnerTimer->start();
    if (mManager) {
        // From here on the manager may call the delegate methods; the destructor takes the
        // registration back.
        mManager->AddDeviceManagerDelegate(this);
        // The navigator opens after the splash: discovery's start-up wait may
        // have passed, and its notice gone out, before this list existed.
        if (const DiscoveryTimer *timer = mManager->discoveryTimer(); timer && timer->startupCount() == 0)
            mEnableBannerMessage = true;
    }
}

// Adds up the frame, the scroll bar and the visible columns from 0 to Name. With a frame of 1, a
// scroll bar of 15, a picture column of 24 and a Name hint of 152, the result is 2 + 15 + 24 + 152
// = 193.
int MVDeviceListBox::NamesInViewWidth() const
{
    const int name = mDeviceModel->ColumnOfID(int(DeviceListColumn::Name));
    if (name < 0)
        return 0;
    // A narrow list keeps each heading's hint; a column without a heading
    // (a picture) keeps its width.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column <= name; ++column) {
        // Hidden columns take no room in the view, so they must not widen the result.
        if (header()->isSectionHidden(column))
            continue;
        // A heading of blanks alone counts as no heading, hence the trimming before the test.
        const bool headed = !mDeviceModel->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                 .toString()
                                 .trimmed()
                                 .isEmpty();
        width += headed ? header()->sectionSizeHint(column) : header()->sectionSize(column);
    }
    return width;
}

// The manager is held by a QPointer, so one that was destroyed first reads as null and is not
// called. Closing is emitted while this class's members still exist, so a listener can still query
// the list.
MVDeviceListBox::~MVDeviceListBox()
{
    if (mManager)
        mManager->RemoveDeviceManagerDelegate(this);
    emit Closing();
}

// ---- rows

MVDeviceListRowDataRef MVDeviceListBox::AddDeviceToList(Device *device)
{
    // One device gives exactly one record, even when it is null, so constFirst has an element to
    // return. The sort may have moved the row, so find its number through the record or the
    // device.
    return AddDevicesToList({ device }).constFirst();
}

// Adds a record for every entry, null devices and repeats included, so the result is as long as
// the input. An empty input changes nothing and emits nothing.
QList<MVDeviceListRowDataRef> MVDeviceListBox::AddDevicesToList(const QList<Device *> &devices)
{
    QList<MVDeviceListRowDataRef> records;
    if (devices.isEmpty())
        return records;
    // Listeners hear this before the rows exist, so RowCount() may still be 0 in their slots.
    emit ListBecameEmpty(false);
    records.reserve(devices.size());
    for (Device *device : devices) {
        auto record = std::make_shared<MVDeviceListRowData>();
        record->device = device;
        if (device) {
            // These fields belong to the device, not the row, so adding a device resets them
            // wherever else it is used.
            device->refreshTimeout = 3;
            device->stateUnknown = false;
        }
        records.append(record);
    }
    // The records are shared with the model. The sort that follows moves rows only, so the
    // returned list keeps the order of the devices.
    mDeviceModel->AppendRecords(records);
    SortWithNoUpdates();
    return records;
}

// Returns the first match from the top, or -1. A null device finds the first row that has no
// record or whose record has no device. Show rows are compared too, unlike in RowForDevice.
int MVDeviceListBox::FindRowWithDevice(Device *device) const
{
    for (int row = 0; row < RowCount(); ++row) {
        const MVDeviceListRowDataRef record = mDeviceModel->RecordAt(row);
        if (record ? record->device == device : device == nullptr)
            return row;
    }
    return -1;
}

// Skips show rows, so the result is the device's own row and not that of a show that refers to the
// same device.
int MVDeviceListBox::RowForDevice(Device *device) const
{
    for (int row = 0; row < RowCount(); ++row) {
        const MVDeviceListRowDataRef record = mDeviceModel->RecordAt(row);
        if (record && !record->isShow && record->device == device)
            return row;
    }
    return -1;
}

// Walks upwards from the row until a record has a device, the row itself included. With a device
// at row 2 and rows 3 and 4 holding none, row 4 yields the device of row 2. Null when nothing is
// found or the row is outside the list.
Device *MVDeviceListBox::FindParentDeviceForRow(int row) const
{
    if (row < 0 || row >= RowCount())
        return nullptr;
    for (; row >= 0; --row) {
        const MVDeviceListRowDataRef record = mDeviceModel->RecordAt(row);
        if (record && record->device)
            return record->device;
    }
    return nullptr;
}

// The address is compared as text, ignoring case, so two spellings of one address that differ in
// more than case do not match. Devices without an address value are passed over.
Device *MVDeviceListBox::FindDeviceByIPAddress(const QString &address) const
{
    for (int row = 0; row < RowCount(); ++row) {
        const MVDeviceListRowDataRef record = mDeviceModel->RecordAt(row);
        if (record && !record->isShow && record->device && record->device->ipAddress
            && record->device->ipAddress->value().toString().compare(address, Qt::CaseInsensitive) == 0)
            return record->device;
    }
    return nullptr;
}

Device *MVDeviceListBox::FindDeviceBySerial(const QString &serial) const
{
    for (int row = 0; row < RowCount(); ++row) {
        const MVDeviceListRowDataRef record = mDeviceModel->RecordAt(row);
        if (record && !record->isShow && record->device
            && record->device->serial.compare(serial, Qt::CaseInsensitive) == 0)
            return record->device;
    }
    return nullptr;
}

// First half of a mark and sweep: the caller sets visited on the rows to keep, then
// RemoveUnvisitedRows drops the rest.
void MVDeviceListBox::UnvisitAllRows()
{
    for (int row = 0; row < RowCount(); ++row)
        rowData(row)->visited = false;
}

// With rows 2, 3 and 5 unvisited, row 5 goes first, then 2 and 3 together, and RowRemoved reports
// 5, 3, 2. The numbers reported are those from before each removal.
void MVDeviceListBox::RemoveUnvisitedRows()
{
    // Each run of unvisited rows goes in one removal; the rows are told from the bottom up.
    for (int end = RowCount() - 1; end >= 0; --end) {
        if (rowData(end)->visited)
            continue;
        int first = end;
        while (first > 0 && !rowData(first - 1)->visited)
            --first;
        // The devices are noted before the removal because the records leave the model with their
        // rows. They are stored from the bottom up, so entry end - row belongs to that row: for
        // the run 2 to 3, row 3 is entry 0 and row 2 entry 1. QPointer covers a listener that
        // deletes a device.
        QList<QPointer<Device>> devices;
        for (int row = end; row >= first; --row)
            devices.append(rowData(row)->device);
        mDeviceModel->RemoveRows(first, end - first + 1);
        for (int row = end; row >= first; --row)
            emit RowRemoved(row, devices[end - row]);
        // A listener may have changed the rows meanwhile.
        end = qMin(first, RowCount());
    }
}

void MVDeviceListBox::RefreshRow(int row)
{
    mDeviceModel->RefreshRow(row);
}

// The row stays in the list; it is collapsed, an open editor window is told that the device is
// offline, and the cells are filled again.
void MVDeviceListBox::HandleRowTimeout(int row)
{
    const MVDeviceListRowDataRef record = rowData(row);
    if (!record)
        return;
    if (RowExpanded(row))
        setRowExpanded(row, false);
    // The window's method is called by name, so it must be a slot or invokable taking one bool;
    // the compiler does not check this.
    if (auto *controller = qobject_cast<Morvantis *>(record->device.data()); controller && controller->activeEditorWindow)
        QMetaObject::invokeMethod(controller->activeEditorWindow.data(), "HandleOnlineStatus", Q_ARG(bool, false));
    RefreshRow(row);
}

// Show rows are only announced through DeleteShow and stay in place. For a device the row goes
// before the manager is told, so notices the manager sends during RemoveDevice no longer find it.
void MVDeviceListBox::HandleRemoveRow(int row)
{
    const MVDeviceListRowDataRef record = rowData(row);
    if (!record)
        return;
    if (record->isShow) {
        emit DeleteShow();
        return;
    }
    if (RowExpanded(row))
        setRowExpanded(row, false);
    // Kept as a QPointer because RemoveDevice may end the device's life; RowRemoved then carries
    // null instead of a dangling pointer.
    const QPointer<Device> device = record->device;
    RemoveRow(row);
    // The manager's DeviceListUpdated only queues the rebuild, so the other
    // rows keep their places until the caller is done.
    if (device && mManager)
        mManager->RemoveDevice(device);
    emit RowRemoved(row, device);
    if (RowCount() == 0)
        emit ListBecameEmpty(true);
}

// Returns true at once when there is nothing to warn about, otherwise only after the user chose
// Remove. The device must not be null when a question is needed, as its name is read for the text.
bool MVDeviceListBox::AskBeforeRemoving(Device *device, bool askAboutAddress)
{
    // A device added by address is never found again by discovery.
    const bool byAddress = askAboutAddress && qobject_cast<UnknownDevice *>(device)
        && DeviceListCells::IsPlaceholderMAC(device->macAddress);
    const QString discarded = ValueController::DiscardedSentence(device);
    if (!byAddress && discarded.isEmpty())
        return true;
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    const QString name = device->deviceName ? device->LastReadName() : QString();
    message.text = QStringLiteral("Remove \u201C%1\u201D from the Device List?").arg(name);
    // Titled with the device, as its other questions are.
    message.title = name;
    // Both reasons can apply to one device; their sentences are then joined by a space.
    QStringList explanation;
    if (byAddress)
        explanation << QStringLiteral(
            "This device was added by its address and will not be found again by discovery.");
    if (!discarded.isEmpty())
        explanation << discarded;
    message.explanation = explanation.join(QLatin1Char(' '));
    // The answer is the button's index: 0 is Cancel and 1 is Remove, which the test on the result
    // below relies on.
    message.buttons = { QStringLiteral("Cancel"), QStringLiteral("Remove") };
    message.cancelButton = 0;
    // The device can be destroyed while the message is open. That counts as a refusal, and the
    // pointer is not used again.
    const QPointer<Device> asked(device);
    if (SystemHooks::ShowMessage(message) != 1 || !asked)
        return false;
    ValueController::RevertAllValues(device);
    return true;
}

// Works through records, since row numbers go stale with each removal and with whatever happens
// while a question is open.
void MVDeviceListBox::DoDelete()
{
    // Collected first: every removal changes the rows below it.
    QList<MVDeviceListRowDataRef> records;
    const QList<int> rows = SelectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (const MVDeviceListRowDataRef record = rowData(*it))
            records.append(record);
    for (const MVDeviceListRowDataRef &record : records) {
        // The signal carries no row or record, so it is emitted once for every selected show.
        if (record->isShow) {
            emit DeleteShow();
            continue;
        }
        // A device destroyed since the records were collected reads as null here and is skipped,
        // as is one the user chose to keep.
        if (!record->device || !AskBeforeRemoving(record->device))
            continue;
        // Looked up afresh after the question; -1 means the row disappeared in the meantime.
        const int row = RowForDevice(record->device);
        if (row >= 0)
            HandleRemoveRow(row);
    }
}

// Marks only the show rows whose nearest device above is the controller. Nothing is removed until
// DeleteMarkedRows runs.
void MVDeviceListBox::MarkRowsForDelete(Morvantis *controller)
{
    for (int row = 0; row < RowCount(); ++row) {
        const MVDeviceListRowDataRef record = rowData(row);
        if (record->isShow && FindParentDeviceForRow(row) == controller)
            record->markedForDelete = true;
    }
}

// Goes from the bottom up, so a removal does not shift the rows still to be checked.
void MVDeviceListBox::DeleteMarkedRows()
{
    for (int row = RowCount() - 1; row >= 0; --row) {
        // This shared pointer keeps the record alive past RemoveRow, so its device can be disposed
        // of once the row is gone.
        const MVDeviceListRowDataRef record = rowData(row);
        if (!record->markedForDelete)
            continue;
        RemoveRow(row);
        if (record->device)
            record->device->Dispose();
    }
}

void MVDeviceListBox::setEnableBannerMessage(bool enable)
{
    mEnableBannerMessage = enable;
    // The banner is drawn in paintEvent and belongs to no cell, so the whole viewport has to be
    // repainted.
    viewport()->update();
}

void MVDeviceListBox::setColumnID(const QList<int> &ids)
{
    // The identifiers must be set first, because the Name column is then looked up among them;
    // without one, -1 is passed on.
    mDeviceModel->setColumnID(ids);
    setRowNameColumn(mDeviceModel->ColumnOfID(int(DeviceListColumn::Name)));
}

bool MVDeviceListBox::KeyDown(const QString &key)
{
    // Character 8 is Backspace and 127 is Delete. Both are consumed here and do not reach the base
    // class.
    if (key == QChar(8) || key == QChar(127)) {
        DoDelete();
        return true;
    }
    return SuperListBox::KeyDown(key);
}

// ---- device manager

void MVDeviceListBox::QueueRebuild()
{
    // However many requests arrive before control returns to the event loop, one signal goes out.
    // The flag is cleared before the signal, so a request made during the rebuild queues another
    // one.
    if (mRebuildQueued)
        return;
    mRebuildQueued = true;
    QTimer::singleShot(0, this, [this] {
        mRebuildQueued = false;
        emit UpdateDeviceList();
    });
}

// Refreshes the row on every change. Only an offline device that is flagged for automatic removal,
// or whose serial is "0", goes on to the delayed removal.
void MVDeviceListBox::DeviceChangedState(Device *device)
{
    const int row = FindRowWithDevice(device);
    if (row < 0)
        return;
    RefreshRow(row);
    if (device->onlineState != Device::kStateOffline
        || !(device->autoRemoveWhenOffline || device->serial == QLatin1String("0")))
        return;
    // Removed after the notification has been delivered to every delegate.
    QTimer::singleShot(0, this, [this, target = QPointer<Device>(device)] {
        // The device may have been destroyed or come back online between the notice and this call;
        // either one cancels the removal.
        if (!target || target->onlineState != Device::kStateOffline)
            return;
        // What the user typed for it and never got applied would go unsaid:
        // it stays, the edits pending, until the user removes it.
        if (ValueController::CheckStateAll(target, 0) != 0)
            return;
        // The row is searched again because rows may have been added, sorted or removed since the
        // notice.
        const int current = FindRowWithDevice(target);
        if (current >= 0)
            HandleRemoveRow(current);
    });
}

void MVDeviceListBox::DeviceListUpdated()
{
    QueueRebuild();
}

void MVDeviceListBox::DeviceTimedOut(Device *device)
{
    const int row = FindRowWithDevice(device);
    if (row >= 0)
        HandleRowTimeout(row);
}

void MVDeviceListBox::DeviceUpdated(Device *device)
{
    const int row = FindRowWithDevice(device);
    if (row >= 0)
        RefreshRow(row);
}

void MVDeviceListBox::EnableNoDevicesMessage()
{
    setEnableBannerMessage(true);
}

// ---- shows on a controller

void MVDeviceListBox::RequestGetShowDirectoryListing(int row)
{
    // A row outside the list gives no record, so callers may pass the -1 of RowForDevice without
    // checking it.
    const MVDeviceListRowDataRef record = rowData(row);
    if (!record || record->isShow || !record->device)
        return;
    if (auto *controller = qobject_cast<Morvantis *>(record->device.data()))
        controller->GetDirectoryListingFromPath(QString(), QStringLiteral("shows/"), this,
                                                QVariant::fromValue(QPointer<Morvantis>(controller)));
}

// Writes the show's name as UTF-8 into shows/.activeshow. The acknowledgement arrives in
// FILE_ReceiveACK, which then requests a new listing.
void MVDeviceListBox::RequestStoreActiveShow(Morvantis *controller, const QString &showName)
{
    if (!controller)
        return;
    controller->RequestStoreFile(QStringLiteral("shows/"), QStringLiteral(".activeshow"), showName.toUtf8(), this,
                                 QVariant::fromValue(QPointer<Morvantis>(controller)));
}

namespace {

// The controller a request was sent for: carried as a QPointer, so a
// controller that has gone, or a row rebuilt meanwhile, is looked up again.
Morvantis *ControllerOf(const QVariant &userData)
{
    // Null if the controller is gone, and also if the variant holds something else, since value()
    // then returns an empty QPointer.
    return userData.value<QPointer<Morvantis>>().data();
}

} // namespace

void MVDeviceListBox::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData)
{
    // Only a finished store of the active show leads to a new listing; other acknowledgements are
    // ignored.
    if (path.compare(QLatin1String(".activeshow"), Qt::CaseInsensitive) != 0 || kind != MVWebDAVListener::Stored)
        return;
    if (Morvantis *controller = ControllerOf(userData))
        RequestGetShowDirectoryListing(RowForDevice(controller));
}

void MVDeviceListBox::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &)
{
    // Listing items are not turned into rows.
}

void MVDeviceListBox::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    // 401 is the HTTP status for missing or refused credentials. Other errors are ignored, and the
    // paths below limit the prompt to the requests this list sends.
    if (code != 401)
        return;
    if (path.compare(QLatin1String(".activeshow"), Qt::CaseInsensitive) != 0
        && path.compare(QLatin1String("shows/"), Qt::CaseInsensitive) != 0)
        return;
    if (Morvantis *controller = ControllerOf(userData))
        OpenPasswordPrompt(controller);
}

// The object itself is not read; its arrival only triggers another listing request for the same
// controller.
void MVDeviceListBox::FILE_ReceiveObjectData(const QVariant &, const QVariant &userData)
{
    if (Morvantis *controller = ControllerOf(userData))
        RequestGetShowDirectoryListing(RowForDevice(controller));
}

// Asks for the password and then repeats the listing. If that is refused with 401 again,
// FILE_ReceiveError leads back here, and the title depends on the controller's count of failures.
void MVDeviceListBox::OpenPasswordPrompt(Morvantis *controller)
{
    if (!services.passwordPrompt)
        return;
    // The prompt is modal and runs its own event loop, so the controller can be destroyed before
    // it returns.
    const QPointer<Morvantis> target(controller);
    const QString name = controller->deviceName ? controller->deviceName->value().toString() : QString();
    const QString title = controller->authFailCount() < 1
        ? QStringLiteral("Password for %1 (%2):").arg(name, controller->GetPreferredAddress())
        : QStringLiteral("Password rejected. Please try again.");
    bool ok = false;
    {
        // The inner block ends the pause as soon as the prompt closes, before the listing is
        // requested.
        const DiscoveryPause pause(services.adjustTimerSemaphore);
        ok = services.passwordPrompt(controller, title);
    }
    // Rows may have been rebuilt while the prompt was open.
    if (!target)
        return;
    const int row = RowForDevice(target);
    if (row < 0)
        return;
    // After a cancel the row is collapsed, as no listing will be requested for it.
    if (ok)
        RequestGetShowDirectoryListing(row);
    else if (RowExpanded(row))
        setRowExpanded(row, false);
}

// ---- drag and drop

bool MVDeviceListBox::ShouldAcceptDrag(const QMimeData *item) const
{
    // A coarse test of the formats for the moment a drag enters. Origin, local files and the
    // device's own verdict are checked on each move in DragOverRow.
    return item && (item->hasFormat(kProjectKind) || item->hasFormat(kShowKind) || item->hasUrls());
}

bool MVDeviceListBox::DragIsAcceptable(const QMimeData *item, bool fromThisProcess)
{
    if (!item)
        return false;
    if ((item->hasFormat(kProjectKind) || item->hasFormat(kShowKind)) && !fromThisProcess)
        return false;
    // One URL that is not a local file refuses the whole drag, even among ten local ones. A drag
    // without URLs passes this loop.
    for (const QUrl &url : item->urls())
        if (!url.isLocalFile())
            return false;
    return true;
}

void MVDeviceListBox::ClearHighlight()
{
    if (mDragHighlightRow >= 0) {
        // The member is reset before the refresh, so anything that reads dragHighlightRow()
        // meanwhile already sees no highlight.
        const int old = mDragHighlightRow;
        mDragHighlightRow = -1;
        RefreshRow(old);
        viewport()->update();
    }
}

bool MVDeviceListBox::DragOverRow(int row, const QMimeData *item, bool fromThisProcess)
{
    if (row < 0 || row >= RowCount()) {
        ClearHighlight();
        return false;
    }
    Device *parent = FindParentDeviceForRow(row);
    // The order matters: the device is asked only about a drag that exists and has passed the
    // general rules.
    if (!parent || !DragIsAcceptable(item, fromThisProcess) || !parent->DragItemIsValid(item)) {
        ClearHighlight();
        return false;
    }
    // Move events repeat while the pointer stays on a row, so work is done only when the row
    // changes. The highlight marks the row under the pointer, even if the device that takes the
    // drop sits further up.
    if (mDragHighlightRow != row) {
        if (mDragHighlightRow >= 0)
            RefreshRow(mDragHighlightRow);
        RefreshRow(row);
        mDragHighlightRow = row;
        viewport()->update();
    }
    return true;
}

void MVDeviceListBox::DragExit()
{
    ClearHighlight();
}

// Clears the highlight even if the drop is then refused. The general rules are applied again, and
// the item goes to the nearest device at or above the row.
void MVDeviceListBox::DropObjectOnRow(int row, const QMimeData *item, bool fromThisProcess)
{
    ClearHighlight();
    Device *parent = FindParentDeviceForRow(row);
    if (parent && DragIsAcceptable(item, fromThisProcess))
        parent->DragItemDropped(item);
}

void MVDeviceListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (ShouldAcceptDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MVDeviceListBox::dragMoveEvent(QDragMoveEvent *event)
{
    const int row = RowFromY(event->position().toPoint().y());
    // Qt gives a source only for drags begun in this application, so a null source means the drag
    // came from outside.
    if (DragOverRow(row, event->mimeData(), event->source() != nullptr))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MVDeviceListBox::dragLeaveEvent(QDragLeaveEvent *event)
{
    DragExit();
    event->accept();
}

void MVDeviceListBox::dropEvent(QDropEvent *event)
{
    DropObjectOnRow(RowFromY(event->position().toPoint().y()), event->mimeData(), event->source() != nullptr);
    event->acceptProposedAction();
}

// ---- painting

void MVDeviceListBox::SpinnerTimer()
{
    // Steps run from 0 to 7 and then start again at 0.
    mSpinnerStep = mSpinnerStep >= 7 ? 0 : mSpinnerStep + 1;
    const int column = mDeviceModel->ColumnOfID(int(DeviceListColumn::Status));
    if (column < 0)
        return;
    // Only Status cells whose text reads as 2 are announced as changed, which spares the others a
    // repaint eight times a second. Text that is not a number reads as 0 and is skipped.
    for (int row = 0; row < RowCount(); ++row)
        if (CellText(row, column).toLongLong() == 2)
            emit mDeviceModel->dataChanged(mDeviceModel->index(row, column), mDeviceModel->index(row, column));
}

bool MVDeviceListBox::PaintCellBackground(QPainter *g, int row, int column)
{
    return mPainter->PaintBackground(*g, row, column);
}

bool MVDeviceListBox::PaintCellText(QPainter *g, int row, int column, int x, int y, bool drag)
{
    // The delegate draws nothing for a drag picture; false tells the caller that the text was not
    // painted here.
    if (drag)
        return false;
    // White text belongs on the active highlight only; the inactive one is pale.
    return mPainter->PaintText(*g, row, column, x, y, RowSelected(row) && isActiveWindow());
}

void MVDeviceListBox::paintEvent(QPaintEvent *event)
{
    // The base paints first, so the banner lies on top of the empty list. The last argument of
    // PaintBanner tells whether the manager knows devices although no row is shown.
    SuperListBox::paintEvent(event);
    if (RowCount() == 0 && mEnableBannerMessage) {
        QPainter painter(viewport());
        mPainter->PaintBanner(painter, viewport()->width(), mManager && !mManager->devices.isEmpty());
    }
}
