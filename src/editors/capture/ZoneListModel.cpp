/*
 * Keeps each zone's values in a shared row record and derives the cell texts and sort keys from
 * it. AddZone creates a row with its record, callers change the record's fields, and RefreshRow
 * then has to be called to bring the cells up to date.
 */
#include "editors/capture/ZoneListModel.h"

ZoneListModel::ZoneListModel(QObject *parent)
    : SuperListModel(parent)
{
    SetColumnCount(ColumnCount);
    SetHeadings({ QStringLiteral(" Name"), QStringLiteral("Presets"), QStringLiteral("Playback"),
                  QStringLiteral("Channels") });
    // A change of the row set drops the name index, and the next ZoneNamed builds it again. A
    // record's name must not change in place, since that sends none of these signals.
    const auto invalidate = [this] { mIndexValid = false; };
    connect(this, &QAbstractItemModel::rowsInserted, this, invalidate);
    connect(this, &QAbstractItemModel::rowsRemoved, this, invalidate);
    connect(this, &QAbstractItemModel::modelReset, this, invalidate);
}

// Filling from the last row up lets a later insert overwrite: with "Stage" in row 1 and "STAGE" in
// row 4, both fold to one key and row 1 is stored last.
ZoneListRowDataRef ZoneListModel::ZoneNamed(const QString &name) const
{
    if (!mIndexValid) {
        mByName.clear();
        // The first row of a name wins, as the row search finds it.
        for (int row = RowCount() - 1; row >= 0; --row)
            if (const ZoneListRowDataRef zone = Zone(row))
                mByName.insert(zone->name.toCaseFolded(), zone);
        mIndexValid = true;
    }
    return mByName.value(name.toCaseFolded());
}

ZoneListRowDataRef ZoneListModel::Zone(int row) const
{
    if (!ValidRow(row))
        return nullptr;
    return RowData(row).value<ZoneListRowDataRef>();
}

int ZoneListModel::RowForZoneName(const QString &name) const
{
    for (int row = 0; row < RowCount(); ++row)
        if (const ZoneListRowDataRef zone = Zone(row); zone && zone->name.compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

int ZoneListModel::AddZone(const QString &path, const QString &name)
{
    auto zone = std::make_shared<ZoneListRowData>();
    zone->name = name;
    zone->path = path;
    zone->visited = zone->dirtyDirectory = zone->dirtyConfig = zone->loading = true;
    Row data;
    data.cells = QStringList { name, QString(), QString(), QString() };
    data.rowData = QVariant::fromValue(zone);
    const int row = InsertRow(RowCount(), data);
    RefreshRow(row);
    return row;
}

void ZoneListModel::RefreshRow(int row)
{
    const ZoneListRowDataRef zone = Zone(row);
    if (!zone)
        return;
    const bool shown = !zone->loading;
    SetCellText(row, Name, zone->name);
    SetCellText(row, Presets, shown ? QString::number(zone->presets) : QStringLiteral("-"));
    // An unreadable record leaves its values unknown.
    const bool read = shown && !zone->unreadable;
    SetCellText(row, Playback, read ? QString::number(zone->playback) : QStringLiteral("-"));
    SetCellText(row, Channels, read ? zone->channels : QStringLiteral("-"));
    // Unknown values get -1, below any real count, playback or channel, so these rows sort
    // together at one end.
    SetSortKey(row, Presets, shown ? zone->presets : -1);
    SetSortKey(row, Playback, read ? zone->playback : -1);
    SetSortKey(row, Channels, read ? FirstChannel(zone->channels) : -1);
}

// "12-24" gives 12; a text that is empty or starts with no digit gives 0.
qint64 ZoneListModel::FirstChannel(const QString &channels)
{
    qsizetype end = 0;
    while (end < channels.size() && channels.at(end).isDigit())
        ++end;
    return channels.left(end).toLongLong();
}
