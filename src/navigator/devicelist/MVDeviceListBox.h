// The navigator's device list: one row per device (MVDeviceListRowData as the
// row's record), cell texts and sort keys from DeviceListCells, painting by
// DeviceListDelegate. It follows the device manager as a delegate, asks show
// controllers for their show listing, and hands dropped files to the device
// of the row they fall on. The owner (the navigator window) sets the column
// identifiers, runs the rebuild on UpdateDeviceList and answers the hooks.
#pragma once

#include "controls/lists/SuperListBox.h"
#include "device/registry/DeviceManagerDelegate.h"
#include "navigator/devicelist/DeviceListModel.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QPointer>
#include <functional>

class DeviceManager;
class DeviceListDelegate;
class Morvantis;
class QTimer;

class MVDeviceListBox : public SuperListBox, public MVWebDAVListener, public DeviceManagerDelegate
{
    Q_OBJECT

public:
    // What the list needs of the application.
    struct Services
    {
        // The application's timerSemaphore: +1 while a prompt is open, -1 after.
        std::function<void(int delta)> adjustTimerSemaphore;
        // The modal password prompt for the controller, titled as given; true
        // when the user pressed OK (the prompt stored the credentials).
        std::function<bool(Morvantis *controller, const QString &title)> passwordPrompt;
    } services;

    explicit MVDeviceListBox(DeviceManager *manager, QWidget *parent = nullptr);
    ~MVDeviceListBox() override;

    DeviceListModel *deviceModel() const { return mDeviceModel; }
    // The current cell is kept in the Name column, where a typed name is looked for.
    void setColumnID(const QList<int> &ids);
    const QList<int> &columnID() const { return mDeviceModel->columnID(); }
    void setAvailableFirmware(const DeviceListCells::AvailableFirmware &fw) { mDeviceModel->setFirmware(fw); }
    // The least width that shows the columns up to the Name column, that one
    // holding a name of twenty characters, with the frame and a vertical
    // scroll bar; the columns after it may lie under the horizontal scroll
    // bar. 0 without a Name column.
    int NamesInViewWidth() const;

    // ---- rows
    MVDeviceListRowDataRef AddDeviceToList(Device *device);
    // A row for each device, then one sort; the new rows' records in the devices' order.
    QList<MVDeviceListRowDataRef> AddDevicesToList(const QList<Device *> &devices);
    MVDeviceListRowDataRef rowData(int row) { return mDeviceModel->RecordOf(row); }
    void setRowData(int row, const MVDeviceListRowDataRef &record) { mDeviceModel->SetRecord(row, record); }
    int FindRowWithDevice(Device *device) const;
    int RowForDevice(Device *device) const;
    Device *FindParentDeviceForRow(int row) const;
    Device *FindDeviceByIPAddress(const QString &address) const;
    Device *FindDeviceBySerial(const QString &serial) const;
    void UnvisitAllRows();
    void RemoveUnvisitedRows();
    void RefreshRow(int row);
    void HandleRowTimeout(int row);
    void HandleRemoveRow(int row);
    // Removes the selected rows' devices; a device added by address is asked for first.
    void DoDelete();
    void MarkRowsForDelete(Morvantis *controller);
    void DeleteMarkedRows();
    bool enableBannerMessage() const { return mEnableBannerMessage; }
    void setEnableBannerMessage(bool enable);

    // ---- shows on a controller
    void RequestGetShowDirectoryListing(int row);
    void RequestStoreActiveShow(Morvantis *controller, const QString &showName);
    bool ShouldAcceptDrag(const QMimeData *item) const;
    // Whether a drag may reach the devices: private kinds only from this process, files only local.
    static bool DragIsAcceptable(const QMimeData *item, bool fromThisProcess);

    // ---- MVWebDAVListener
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    // ---- DeviceManagerDelegate
    void DeviceChangedState(Device *device) override;
    void DeviceListUpdated() override;
    void DeviceTimedOut(Device *device) override;
    void DeviceUpdated(Device *device) override;
    void EnableNoDevicesMessage() override;

    // ---- drag and spinner
    int dragHighlightRow() const { return mDragHighlightRow; }
    // One drag step over the row (refused outside rows and where the device says no).
    bool DragOverRow(int row, const QMimeData *item, bool fromThisProcess);
    void DragExit();
    void DropObjectOnRow(int row, const QMimeData *item, bool fromThisProcess);
    int spinnerStep() const { return mSpinnerStep; }
    void SpinnerTimer();
    QTimer *spinnerTimer() const { return mSpinnerTimer; }
    // Asked before a device leaves the list at the user's command: one added
    // by its address (askAboutAddress; discovery never finds it again) or one
    // holding unapplied changes, which the question names. Cancel, the
    // default, keeps it and its edits; Remove discards the edits and returns
    // true, so nothing asks about them once its row is gone.
    static bool AskBeforeRemoving(Device *device, bool askAboutAddress = true);

signals:
    void Closing();
    void RowRemoved(int row, Device *device);
    void ListBecameEmpty(bool empty);
    void DeleteShow();
    void ToolbarItemsMayNeedUpdating();
    // The one full rebuild: queued, so that removals in a loop raise it once.
    void UpdateDeviceList();

protected:
    bool KeyDown(const QString &key) override;
    bool PaintCellBackground(QPainter *g, int row, int column) override;
    bool PaintCellText(QPainter *g, int row, int column, int x, int y, bool drag) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void ClearHighlight();
    void QueueRebuild();
    void OpenPasswordPrompt(Morvantis *controller);

    DeviceListModel *mDeviceModel;
    DeviceListDelegate *mPainter;
    QPointer<DeviceManager> mManager;
    int mDragHighlightRow = -1;
    bool mEnableBannerMessage = false;
    int mSpinnerStep = 0;
    QTimer *mSpinnerTimer = nullptr;
    bool mRebuildQueued = false;
};
