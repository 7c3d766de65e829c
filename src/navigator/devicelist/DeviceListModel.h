// The device list's rows: the list-model base with one MVDeviceListRowData per
// row as its row data, the column identifiers of the shown columns, and the
// warnings of a cell as its tooltip (read without painting).
#pragma once

#include "controls/lists/SuperListModel.h"
#include "navigator/devicelist/DeviceListCells.h"
#include "navigator/devicelist/MVDeviceListRowData.h"

class DeviceListModel : public SuperListModel
{
    Q_OBJECT

public:
    explicit DeviceListModel(QObject *parent = nullptr);

    // The column identifier of each list column.
    const QList<int> &columnID() const { return mColumnID; }
    void setColumnID(const QList<int> &ids);
    int ColumnOfID(int id) const { return int(mColumnID.indexOf(id)); }
    int IDOfColumn(int column) const { return mColumnID.value(column, -1); }

    // The row's record, created on first access; none outside the list.
    MVDeviceListRowDataRef RecordOf(int row);
    MVDeviceListRowDataRef RecordAt(int row) const;
    void SetRecord(int row, const MVDeviceListRowDataRef &record);

    // Cell texts and sort keys of every column from the row's device.
    void RefreshRow(int row);
    // A row for each record, its cells filled, added at the end in one notice.
    void AppendRecords(const QList<MVDeviceListRowDataRef> &records);

    const DeviceListCells::AvailableFirmware &firmware() const { return mFirmware; }
    void setFirmware(const DeviceListCells::AvailableFirmware &firmware) { mFirmware = firmware; }
    DeviceListCells::CellInput InputFor(int row, int column, bool selected) const;

    QString CellToolTip(int row, int column) const override;
    // The text the cell paints (an address, not its number); none for a
    // picture, but the Status cell's state in words.
    QString AccessibleText(int row, int column) const override;
    // The Name cell describes itself by the device's state, so that the
    // focus, which stands on it, names the device and then its state.
    QVariant data(const QModelIndex &index, int role) const override;
    // The Password and Tag headers show a picture instead of their text. The
    // Name heading asks for the name width (its size hint), so that a narrow
    // list, which keeps every heading's hint, keeps the names whole.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The width a device name needs in its cell; 0 leaves the heading's own.
    void setNameWidth(int width) { mNameWidth = width; }
    int nameWidth() const { return mNameWidth; }

private:
    QList<int> mColumnID;
    int mNameWidth = 0;
    DeviceListCells::AvailableFirmware mFirmware;
};
