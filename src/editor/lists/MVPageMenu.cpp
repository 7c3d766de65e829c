/*
 * Lists folders whose names begin with p, in either case, as pages numbered by the digits that
 * follow: "P12" gives page 12, and a name without digits there gives 0.
 */
#include "editor/lists/MVPageMenu.h"

#include "show/records/PageResource.h"

MVPageMenu::MVPageMenu(QWidget *parent)
    : MVResourceMenu(parent)
{ }

qint64 MVPageMenu::PageNumberByIndex(int row)
{
    const MVResourceListRowDataRef data = rowData(row);
    return data ? ResourceListing::LeadingDigits(data->category.mid(1)).value_or(0) : 0;
}

void MVPageMenu::FolderEntry(const QString &folderName, const QString &entryPath)
{
    if (!folderName.startsWith(QLatin1Char('p'), Qt::CaseInsensitive))
        return;
    const qint64 number = ResourceListing::LeadingDigits(folderName.mid(1)).value_or(0);
    auto page = std::make_shared<PageResource>();
    page->resID = number;
    page->directory = entryPath;
    AddResourceWithID(number, page, folderName, 0, QDateTime());
}
