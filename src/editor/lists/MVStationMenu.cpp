#include "editor/lists/MVStationMenu.h"

#include "common/SystemHooks.h"
#include "common/text/StringExtensions.h"
#include "show/records/StationResource.h"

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
