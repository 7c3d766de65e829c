/*
 * Translates between the stored column settings and what the list needs: a bit mask becomes an
 * ordered list of columns, from which Headers and Widths build matching texts, and a signed number
 * becomes a sort column with a direction. Nothing is kept between calls apart from the constant
 * column table.
 */
#include "navigator/DeviceColumns.h"

namespace DeviceColumns {

QList<Column> ColumnsFor(qint64 mask)
{
    using C = DeviceListColumn;
    // The order here is the display order and differs from the identifiers: Password is 12 but
    // comes third.
    static const QList<Column> kAll = {
        {C::Status, QStringLiteral("Status"), 50, true},
        {C::Icon, QStringLiteral("Icon"), 70, true},
        {C::Password, QStringLiteral("Password"), 30, true},
        {C::Tag, QStringLiteral("Tag"), 30, true},
        {C::Name, QStringLiteral("Name"), 180, false},
        {C::IPAddress, QStringLiteral("IP or Host"), 140, false},
        {C::Subnet, QStringLiteral("Subnet"), 110, false},
        {C::Gateway, QStringLiteral("Gateway"), 90, false},
        {C::DHCP, QStringLiteral("DHCP"), 50, true},
        {C::Serial, QStringLiteral("Serial"), 90, false},
        {C::Model, QStringLiteral("Model"), 90, false},
        {C::Version, QStringLiteral("Version"), 80, false},
        {C::MACAddress, QStringLiteral("MAC Address"), 140, false},
        {C::DeviceTime, QStringLiteral("Device Time"), 140, false},
        {C::LastSeen, QStringLiteral("Last Seen"), 80, false},
    };
    QList<Column> shown;
    for (const Column &column : kAll) {
        // The bit is the identifier, not the place in the table. Mask 20 has bits 2 and 4 and so
        // shows Name and Subnet.
        if (mask & (qint64(1) << int(column.id)))
            shown.append(column);
    }
    return shown;
}

QStringList Headers(const QList<Column> &columns)
{
    QStringList headers;
    for (const Column &column : columns)
        headers.append(column.header);
    return headers;
}

QString Widths(const QList<Column> &columns)
{
    QStringList widths;
    for (const Column &column : columns)
        widths.append(QString::number(column.width));
    return widths.join(QLatin1Char(','));
}

// Without a usable direction the sign decides: -5 gives column 5 descending. With direction 1 the
// same -5 gives column 5 ascending. A direction other than 1 or -1 counts as missing.
Sort DecodeSort(qint64 sortColumnID, std::optional<qint64> direction)
{
    Sort sort;
    if (direction && (*direction == 1 || *direction == -1)) {
        sort.column = int(sortColumnID < 0 ? -sortColumnID : sortColumnID);
        sort.direction = int(*direction);
        return sort;
    }
    if (sortColumnID > 0) {
        sort.column = int(sortColumnID);
        sort.direction = 1;
    } else {
        sort.column = int(-sortColumnID);
        sort.direction = -1;
    }
    return sort;
}

qint64 EncodeSortColumnID(int column, int direction)
{
    return direction == 1 ? column : -qint64(column);
}

} // namespace DeviceColumns
