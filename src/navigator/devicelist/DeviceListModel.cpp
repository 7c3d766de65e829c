#include "navigator/devicelist/DeviceListModel.h"

#include "common/Appearance.h"
#include "common/SystemHooks.h"

DeviceListModel::DeviceListModel(QObject *parent)
    : SuperListModel(parent)
{ }

void DeviceListModel::setColumnID(const QList<int> &ids)
{
    mColumnID = ids;
    SetColumnCount(int(std::max<qsizetype>(1, ids.size())));
}

MVDeviceListRowDataRef DeviceListModel::RecordAt(int row) const
{
    if (!ValidRow(row))
        return nullptr;
    return RowData(row).value<MVDeviceListRowDataRef>();
}

MVDeviceListRowDataRef DeviceListModel::RecordOf(int row)
{
    if (!ValidRow(row))
        return nullptr;
    MVDeviceListRowDataRef record = RecordAt(row);
    if (!record) {
        record = std::make_shared<MVDeviceListRowData>();
        SetRowData(row, QVariant::fromValue(record));
    }
    return record;
}

void DeviceListModel::SetRecord(int row, const MVDeviceListRowDataRef &record)
{
    if (ValidRow(row))
        SetRowData(row, QVariant::fromValue(record));
}

void DeviceListModel::RefreshRow(int row)
{
    if (!ValidRow(row))
        return;
    const MVDeviceListRowDataRef record = RecordOf(row);
    Device *device = record->device;
    for (int i = 0; i < ColumnCount(); ++i) {
        const int id = IDOfColumn(i);
        SetCellText(row, i, DeviceListCells::GetCellText(device, id));
        SetSortKey(row, i, DeviceListCells::SortKey(device, id));
    }
}

DeviceListCells::CellInput DeviceListModel::InputFor(int row, int column, bool selected) const
{
    DeviceListCells::CellInput in;
    const MVDeviceListRowDataRef record = RecordAt(row);
    if (record) {
        in.device = record->device;
        in.isShow = record->isShow;
    }
    in.id = IDOfColumn(column);
    in.cellText = CellText(row, column);
    in.selected = selected;
    in.dark = Appearance::IsDark();
    in.now = SystemHooks::Now();
    in.firmware = &mFirmware;
    return in;
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ToolTipRole && index.isValid() && ValidRow(index.row())) {
        const DeviceListCells::CellLook look = DeviceListCells::LookOf(InputFor(index.row(), index.column(), false));
        return look.setsTooltip && !look.tooltip.isEmpty() ? QVariant(look.tooltip) : QVariant();
    }
    return SuperListModel::data(index, role);
}
