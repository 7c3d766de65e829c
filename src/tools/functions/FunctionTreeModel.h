// The rows of the chooser's left list: the group row "Built-In" with its
// modules, the device's plug-ins, and below an open module or plug-in its
// categories (entries with a "list") or instances. Row data and the cell tag
// carry what a row stands for, so a selected row tells the chooser its
// plug-in (or module), instance and category.
#pragma once

#include "controls/lists/SuperListModel.h"
#include "show/resources/PluginResource.h"

#include <QJsonObject>
#include <memory>

using PluginPtr = std::shared_ptr<PluginResource>;
Q_DECLARE_METATYPE(PluginPtr)

// One entry of a plug-in's "instances": the instance's name and settings.
struct FunctionTreeInstance
{
    QString name;
    QJsonObject settings;
};
Q_DECLARE_METATYPE(FunctionTreeInstance)

class FunctionTreeModel : public SuperListModel
{
    Q_OBJECT

public:
    enum class Kind { None, Group, Plugin, Category, Instance };

    static const QString kGroupName; // "Built-In"

    using SuperListModel::SuperListModel;

    Kind KindOf(int row) const;
    // The plug-in or module of a plug-in row, or the parent of a child row.
    PluginPtr PluginOf(int row) const;
    // The instance's name (instance rows only).
    QString InstanceOf(int row) const;
    // The category dictionary {"name", "list"} (category rows only).
    QJsonObject CategoryOf(int row) const;

    // The row for a plug-in or module at depth; expandable when it has an instance.
    static Row PluginRow(const PluginPtr &plugin, int depth);
    // The child rows of a plug-in or module, in the order of its "instances".
    static std::vector<Row> ChildRows(const PluginPtr &plugin, int depth);
    static bool HasChildren(const PluginResource &plugin);
};
