#include "navigator/shows/ShowListModel.h"

#include "common/text/StringExtensions.h"

#include <algorithm>

namespace {

const QLatin1String kShowsFolder("shows/");

} // namespace

ShowListModel::ShowListModel(QObject *parent)
    : SuperListModel(parent)
{
    SetColumnCount(1);
    SetHeadings({ QStringLiteral("Show Name") });
}

bool ShowListModel::ReceiveListingEntry(const QString &path)
{
    if (path.isEmpty()) {
        // An end without the folder's own entry first is no complete listing.
        if (!mGathering)
            return false;
        mGathering = false;
        SetNotice(QString());
        UpdateShowList(mGathered);
        mGathered.clear();
        return true;
    }
    if (!path.startsWith(kShowsFolder, Qt::CaseInsensitive))
        return false;
    const QString rest = path.mid(kShowsFolder.size());
    if (rest.isEmpty()) {
        mGathered.clear();
        mGathering = true;
        return false;
    }
    if (rest.startsWith(QLatin1Char('.')) || !mGathering)
        return false;
    mGathered.append(StringExtensions::PathStripTrailingSlash(rest));
    return false;
}

void ShowListModel::ListingFailed(qint64 code)
{
    mGathered.clear();
    mGathering = false;
    DeleteAllRows();
    SetNotice(code == 401 ? QStringLiteral("Password required") : QStringLiteral("Error %1").arg(code));
}

void ShowListModel::UpdateShowList(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    std::vector<Row> rows;
    rows.reserve(size_t(names.size()));
    for (const QString &name : names) {
        Row row;
        row.cells = QStringList { name };
        row.sortKeys = QVariantList { name };
        rows.push_back(std::move(row));
    }
    ResetRows(std::move(rows));
}

QStringList ShowListModel::ShowNames() const
{
    QStringList names;
    for (int row = 0; row < RowCount(); ++row)
        names.append(CellText(row, 0));
    return names;
}

int ShowListModel::RowOfName(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int row = 0; row < RowCount(); ++row) {
        if (CellText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

bool ShowListModel::setActiveShowPath(const QString &activeShowPath)
{
    const QString name = StringExtensions::PathLeaf(activeShowPath);
    if (name == mActiveShowName)
        return false;
    const int before = RowOfName(mActiveShowName);
    mActiveShowName = name;
    const int after = RowOfName(mActiveShowName);
    for (int row : { before, after }) {
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, 0), { ActiveRole });
    }
    return true;
}

bool ShowListModel::MenuActivateChecked(const QString &selected) const
{
    return selected.compare(mActiveShowName, Qt::CaseInsensitive) == 0;
}

bool ShowListModel::MenuActivateEnabled(const QString &selected) const
{
    return !selected.isEmpty() && !MenuActivateChecked(selected);
}

QVariant ShowListModel::data(const QModelIndex &index, int role) const
{
    if (role == ActiveRole) {
        return index.isValid() && !mActiveShowName.isEmpty()
            && CellText(index.row(), 0).compare(mActiveShowName, Qt::CaseInsensitive) == 0;
    }
    return SuperListModel::data(index, role);
}

void ShowListModel::SetNotice(const QString &notice)
{
    if (notice == mNotice)
        return;
    mNotice = notice;
    emit NoticeChanged(notice);
}
