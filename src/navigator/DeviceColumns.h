// The device list's fifteen columns in their fixed order, the enabled mask
// behind them and the remembered sort column.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class DeviceListColumn : int {
    Status = 0,
    Icon = 1,
    Name = 2,
    IPAddress = 3,
    Subnet = 4,
    Gateway = 5,
    DHCP = 6,
    Serial = 7,
    Model = 8,
    Version = 9,
    MACAddress = 10,
    LastSeen = 11,
    Password = 12,
    DeviceTime = 13,
    Tag = 14,
};

namespace DeviceColumns {

constexpr qint64 kDefaultMask = 21391;
constexpr qint64 kDefaultSortColumn = 2;

struct Column
{
    DeviceListColumn id;
    QString header;
    int width;
    bool centred;
};

// The shown columns of a mask, in list order; bits 15 and above are ignored.
QList<Column> ColumnsFor(qint64 mask);
QStringList Headers(const QList<Column> &columns);
QString Widths(const QList<Column> &columns); // "50,70,..."

struct Sort
{
    int column = -1;   // identifier; -1 none
    int direction = 1; // 1 ascending, -1 descending
};
// "BrowserSortColumnID", with "BrowserSortDirection" when stored: the stored
// value alone loses Status ascending (0 reads as descending), so the direction
// is kept beside it and wins when present.
Sort DecodeSort(qint64 sortColumnID, std::optional<qint64> direction);
qint64 EncodeSortColumnID(int column, int direction);

} // namespace DeviceColumns
