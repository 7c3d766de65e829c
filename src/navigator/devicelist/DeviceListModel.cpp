#include "navigator/devicelist/DeviceListModel.h"

#include "common/colors/Appearance.h"
#include "common/SystemHooks.h"
#include "controls/drawing/Pictures.h"
#include "navigator/DeviceColumns.h"

#include <QGuiApplication>

DeviceListModel::DeviceListModel(QObject *parent)
    : SuperListModel(parent)
{
    // Appended rows make their cells when first read: the sorted column as
    // the list sorts, the others as their rows come into sight.
    SetCellTextMaker([this](int row, int column) -> std::optional<QString> {
        const MVDeviceListRowDataRef record = RecordAt(row);
        DeviceListCells::Cell cell = DeviceListCells::CellOf(record ? record->device.data() : nullptr, IDOfColumn(column));
        SetSortKey(row, column, cell.sortKey);
        return std::move(cell.text);
    });
}

void DeviceListModel::setColumnID(const QList<int> &ids)
{
    const bool sameCount = std::max<qsizetype>(1, ids.size()) == ColumnCount();
    const bool changed = ids != mColumnID;
    mColumnID = ids;
    SetColumnCount(int(std::max<qsizetype>(1, ids.size())));
    // The pictured headings follow the ids; a header keeps their measures
    // until it is told.
    if (changed && sameCount)
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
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
        const DeviceListCells::Cell cell = DeviceListCells::CellOf(device, IDOfColumn(i));
        SetCellText(row, i, cell.text);
        SetSortKey(row, i, cell.sortKey);
    }
}

void DeviceListModel::AppendRecords(const QList<MVDeviceListRowDataRef> &records)
{
    std::vector<Row> rows;
    rows.reserve(size_t(records.size()));
    // Every column is made later: the list has a column per DeviceListColumn
    // at most, well within the 64 a row can mark.
    Q_ASSERT(ColumnCount() < 64);
    const quint64 later = (quint64(1) << ColumnCount()) - 1;
    for (const MVDeviceListRowDataRef &record : records) {
        Row row;
        row.later = later;
        row.rowData = QVariant::fromValue(record);
        rows.push_back(std::move(row));
    }
    InsertRows(-1, std::move(rows));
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
    // The clock is read for the columns that show times only: a read costs a
    // look at the time zone, and a paint asks for every cell in sight.
    if (in.id == int(DeviceListColumn::DeviceTime) || in.id == int(DeviceListColumn::LastSeen))
        in.now = SystemHooks::Now();
    in.firmware = &mFirmware;
    return in;
}

QString DeviceListModel::CellToolTip(int row, int column) const
{
    if (!ValidRow(row))
        return QString();
    const DeviceListCells::CellLook look = DeviceListCells::LookOf(InputFor(row, column, false));
    return look.setsTooltip ? look.tooltip : QString();
}

QString DeviceListModel::AccessibleText(int row, int column) const
{
    if (!ValidRow(row))
        return QString();
    // The pictures of the state and of the kind, in words.
    if (IDOfColumn(column) == int(DeviceListColumn::Status)) {
        const MVDeviceListRowDataRef record = RecordAt(row);
        return DeviceListCells::StatusText(record ? record->device.data() : nullptr);
    }
    if (IDOfColumn(column) == int(DeviceListColumn::Icon)) {
        const MVDeviceListRowDataRef record = RecordAt(row);
        return DeviceListCells::GetCellText(record ? record->device.data() : nullptr, int(DeviceListColumn::Model));
    }
    const DeviceListCells::CellLook look = DeviceListCells::LookOf(InputFor(row, column, false));
    if (!look.painted)
        return CellText(row, column);
    // The tag and the lock are pictures only: their words, nothing for none
    // (the cells' texts are sort keys, "0" and "P").
    if (IDOfColumn(column) == int(DeviceListColumn::Tag)) {
        const MVDeviceListRowDataRef record = RecordAt(row);
        return record && record->device && !look.picture.isEmpty() ? DeviceListCells::TagName(record->device->tag)
                                                                   : QString();
    }
    if (IDOfColumn(column) == int(DeviceListColumn::Password)) {
        if (look.picture == QLatin1String("Bullet_Lock"))
            return QStringLiteral("Locked");
        return look.picture == QLatin1String("Bullet_Unlock") ? QStringLiteral("Unlocked") : QString();
    }
    return look.drawText ? look.text : QString();
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::AccessibleDescriptionRole && index.isValid() && IDOfColumn(index.column()) == int(DeviceListColumn::Name)) {
        const MVDeviceListRowDataRef record = RecordAt(index.row());
        return DeviceListCells::StatusText(record ? record->device.data() : nullptr);
    }
    // Readers take the shown text when the words are empty: a picture-only
    // cell shows its words or nothing, never its sort text.
    if (role == Qt::DisplayRole && index.isValid()
        && (IDOfColumn(index.column()) == int(DeviceListColumn::Tag)
            || IDOfColumn(index.column()) == int(DeviceListColumn::Password)))
        return AccessibleText(index.row(), index.column());
    return SuperListModel::data(index, role);
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int id = IDOfColumn(section);
    if (orientation == Qt::Horizontal && role == Qt::SizeHintRole && id == int(DeviceListColumn::Name)
        && mNameWidth > 0)
        return QSize(mNameWidth, 0);
    const bool pictured = orientation == Qt::Horizontal
        && (id == int(DeviceListColumn::Password) || id == int(DeviceListColumn::Tag));
    if (pictured && role == Qt::DisplayRole)
        return QString();
    if (pictured && role == Qt::DecorationRole)
        return Pictures::Get(id == int(DeviceListColumn::Password) ? QStringLiteral("Bullet_Lock") : QStringLiteral("Tag_None"),
                             qApp ? qApp->devicePixelRatio() : 1.0);
    return SuperListModel::headerData(section, orientation, role);
}
