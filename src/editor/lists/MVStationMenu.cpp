#include "editor/lists/MVStationMenu.h"

#include "common/SystemHooks.h"
#include "common/text/StringExtensions.h"
#include "show/records/StationResource.h"

#include <algorithm>

MVStationMenu::MVStationMenu(QWidget *parent)
    : MVResourceMenu(parent)
{ }

void MVStationMenu::AddResourceWithID(qint64 id, const ResourcePtr &res, const QString &category, qint64 resType,
                                      const QDateTime &modified)
{
    if (res && RowWithID(id) < 0)
        res->directory = category.isEmpty() ? path : path + category + QLatin1Char('/');
    MVResourceMenu::AddResourceWithID(id, res, category, resType, modified);
}

void MVStationMenu::FolderEntry(const QString &folderName, const QString &)
{
    if (!StringExtensions::IsANumber(folderName))
        return;
    const std::optional<qint64> number = ResourceListing::LeadingDigits(folderName);
    if (!number)
        return;
    auto station = std::make_shared<StationResource>();
    station->resID = *number;
    AddResourceWithID(*number, station, folderName, 0, QDateTime());
}

bool MVStationMenu::RenumberStation(qint64 oldNumber, qint64 newNumber)
{
    const int row = RowWithID(oldNumber);
    if (row < 0)
        return false;
    if (RowWithID(newNumber) >= 0) {
        SystemHooks::Beep();
        return false;
    }
    const MVResourceListRowDataRef data = rowData(row);
    data->resID = newNumber;
    if (data->res)
        data->res->resID = newNumber;
    if (data->resCopy)
        data->resCopy->resID = newNumber;
    setItemData(row, QVariant::fromValue(newNumber));
    return true;
}

void MVStationMenu::SortByRowTagAt()
{
    const MVResourceListRowDataRef selected = SelectedRowData();
    const qint64 selectedID = selected ? selected->resID : -1;
    // The entries only: the undefined entry keeps its place on top.
    QList<int> rows;
    QList<std::pair<qint64, MVResourceListRowDataRef>> entries;
    for (int row = 0; row < count(); ++row) {
        if (!IsEntryRow(row))
            continue;
        rows << row;
        entries.append({ RowTag(row), rowData(row) });
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < rows.size(); ++i) {
        setItemData(rows[i], QVariant::fromValue(entries[i].first));
        setRowData(rows[i], entries[i].second);
        RefreshRow(rows[i], false);
    }
    setDisableChangeEvents(disableChangeEvents() + 1);
    SelectRowWithID(selectedID);
    setDisableChangeEvents(disableChangeEvents() - 1);
}
