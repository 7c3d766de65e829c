#include "editor/lists/ResourceListBox.h"

#include "common/DebugExtensions.h"

ResourceListBox::ResourceListBox(QWidget *parent)
    : SuperListBox(parent)
{ }

ResourcePtr ResourceListBox::ResourceAt(int row) const
{
    return RowData(row).value<ResourcePtr>();
}

QString ResourceListBox::GetCellText(const ResourcePtr &res, qint64 column)
{
    return GetCellTextHandler ? GetCellTextHandler(res, column) : QString();
}

void ResourceListBox::RefreshRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    const ResourcePtr res = ResourceAt(row);
    for (int column = 0; column < ColumnCount(); ++column) {
        // A failing cell keeps its text; the next column follows.
        try {
            setCellText(row, column, GetCellText(res, column));
        } catch (const std::exception &error) {
            DebugExtensions::Log(QStringLiteral("RefreshRow: ") + QString::fromUtf8(error.what()));
        }
    }
}

void ResourceListBox::RefreshRowWithResource(const ResourcePtr &res)
{
    const int row = RowWithResource(res);
    if (row >= 0)
        RefreshRow(row);
}

int ResourceListBox::RowWithResource(const ResourcePtr &res) const
{
    if (!res)
        return -1;
    for (int row = 0; row < RowCount(); ++row)
        if (ResourceAt(row) == res)
            return row;
    return -1;
}

int ResourceListBox::RowWithValue(const QString &text, int column) const
{
    for (int row = 0; row < RowCount(); ++row)
        if (SuperListBox::CellText(row, column).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

ResourcePtr ResourceListBox::SelectedResource() const
{
    return ResourceAt(selectedRow());
}
