/*
 * Builds the chooser's tree rows and later reads back from them what they stand for. PluginRow and
 * ChildRows store a typed value as row data and the owning plug-in as the cell's tag. KindOf tells
 * the rows apart by the type of that value, and InstanceOf and CategoryOf rely on its answer.
 */
#include "tools/functions/FunctionTreeModel.h"

const QString FunctionTreeModel::kGroupName = QStringLiteral("Built-In");

FunctionTreeModel::Kind FunctionTreeModel::KindOf(int row) const
{
    if (!ValidRow(row))
        return Kind::None;
    const QVariant data = RowData(row);
    // A null pointer still converts, hence the second test.
    if (data.canConvert<PluginPtr>() && data.value<PluginPtr>())
        return Kind::Plugin;
    if (data.canConvert<FunctionTreeInstance>())
        return Kind::Instance;
    if (data.typeId() == QMetaType::QJsonObject)
        return Kind::Category;
    // The group row is known by its text alone. Testing this last keeps a plug-in that is itself
    // named "Built-In" a Plugin row.
    if (CellText(row, 0).compare(kGroupName, Qt::CaseInsensitive) == 0)
        return Kind::Group;
    return Kind::None;
}

PluginPtr FunctionTreeModel::PluginOf(int row) const
{
    // Read from the tag, not the row data, since a child row's data describes the child while its
    // tag holds the parent.
    return ValidRow(row) ? CellTag(row, 0).value<PluginPtr>() : PluginPtr();
}

QString FunctionTreeModel::InstanceOf(int row) const
{
    return KindOf(row) == Kind::Instance ? RowData(row).value<FunctionTreeInstance>().name : QString();
}

QJsonObject FunctionTreeModel::CategoryOf(int row) const
{
    return KindOf(row) == Kind::Category ? RowData(row).toJsonObject() : QJsonObject();
}

bool FunctionTreeModel::HasChildren(const PluginResource &plugin)
{
    return plugin.instances && !plugin.instances->isEmpty();
}

SuperListModel::Row FunctionTreeModel::PluginRow(const PluginPtr &plugin, int depth)
{
    Row row;
    row.cells = QStringList { plugin->name };
    row.rowData = QVariant::fromValue(plugin);
    row.tags = QVariantList { QVariant::fromValue(plugin) };
    row.depth = depth;
    row.expandable = HasChildren(*plugin);
    return row;
}

std::vector<SuperListModel::Row> FunctionTreeModel::ChildRows(const PluginPtr &plugin, int depth)
{
    std::vector<Row> rows;
    if (!HasChildren(*plugin))
        return rows;
    for (auto it = plugin->instances->begin(); it != plugin->instances->end(); ++it) {
        Row row;
        row.cells = QStringList { it.key() };
        // A value that is no object becomes an empty one here, so the entry is listed as an
        // instance with empty settings.
        const QJsonObject value = it.value().toObject();
        // An entry with a "list" is a category of functions, any other an instance.
        if (value.contains(QStringLiteral("list")))
            row.rowData = value;
        else
            row.rowData = QVariant::fromValue(FunctionTreeInstance { it.key(), value });
        row.tags = QVariantList { QVariant::fromValue(plugin) };
        row.depth = depth;
        rows.push_back(row);
    }
    return rows;
}
