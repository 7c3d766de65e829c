/*
 * Turns JSON descriptions of functions or event handlers into sorted one-column rows. Build picks
 * the source, words the caption and fills the rows; the description itself travels as row data and
 * the in-use mark as a cell tag, and DescriptionOf and InUse read these back for a row.
 */
#include "tools/functions/EventHandlerListModel.h"

#include "show/resources/FunctionResource.h"
#include "tools/functions/FunctionHelpPage.h"

using FunctionHelpPage::Text;

QString EventHandlerListModel::ModeLabel(bool eventMode)
{
    return eventMode ? QStringLiteral("Event Handlers:") : QStringLiteral("Functions:");
}

// A description with name Add, params "a, b" and returns Number reads Add(a, b) → Number. A
// missing name shows as a question mark; missing params leave the parentheses empty.
QString EventHandlerListModel::Signature(const QJsonObject &description)
{
    QString text = Text(description, QStringLiteral("name"), QStringLiteral("?")) + QLatin1Char('(')
        + Text(description, QStringLiteral("params")) + QLatin1Char(')');
    const QString returns = Text(description, QStringLiteral("returns"));
    if (!returns.isEmpty())
        text += QStringLiteral(" \u2192 ") + returns;
    return text;
}

EventHandlerListModel::Outcome EventHandlerListModel::Build(const PluginResource *plugin, QString name,
                                                            const QJsonArray &functions, bool eventMode,
                                                            const ResourceManager::ResourceList &existing)
{
    // Cleared before any early return, so a choice that offers nothing never leaves the previous
    // rows standing.
    DeleteAllRows();
    // With nothing chosen the caption is the general one and empty stays false, so no warning
    // shows.
    if (!plugin || (plugin->className.isEmpty() && name.isEmpty()))
        return { ModeLabel(eventMode), false };

    QJsonArray source;
    QString suffix;
    // Functions that were handed in win over everything else, and name is then a category. It
    // moves to the suffix and is cleared, so that the code below does not take it for an instance:
    // plug-in Tools with category Math gives "Functions in 'Tools/Math':".
    if (!functions.isEmpty()) {
        source = functions;
        suffix = QLatin1Char('/') + name;
        name.clear();
    } else if (!name.isEmpty()) {
        source = eventMode ? *plugin->instanceHandlers : *plugin->instanceExports;
    } else {
        source = eventMode ? *plugin->handlers : *plugin->exports;
    }

    const QString &p = plugin->name;
    Outcome outcome;
    if (!name.isEmpty())
        outcome.label = eventMode ? QStringLiteral("Event Handlers for '") + name + QStringLiteral("' instance of '") + p + QStringLiteral("':")
                                  : QStringLiteral("Functions in '") + name + QStringLiteral("' instance of '") + p + QStringLiteral("':");
    else if (plugin->service)
        outcome.label = eventMode ? QStringLiteral("Global Event Handlers for '") + p + QStringLiteral("':")
                                  : QStringLiteral("Global Functions in '") + p + QStringLiteral("':");
    else
        outcome.label = eventMode ? QStringLiteral("Event Handlers for '") + p + suffix + QStringLiteral("':")
                                  : QStringLiteral("Functions in '") + p + suffix + QStringLiteral("':");
    // The caption is already set here, so the warning appears under the name of the choice that
    // offered nothing.
    if (source.isEmpty()) {
        outcome.empty = true;
        return outcome;
    }

    std::vector<Row> rows;
    for (const QJsonValue &value : source) {
        const QJsonObject description = value.toObject();
        const QString handlerName = Text(description, QStringLiteral("name"), QStringLiteral("?"));
        bool inUse = false;
        // A handler counts as present if its name matches and its class is either the plug-in's
        // class or the instance's name, all without regard to case. Resources of other types fail
        // the cast and are passed over. In functions mode nothing is marked.
        if (eventMode) {
            for (const ResourcePtr &resource : existing) {
                const auto *handler = dynamic_cast<const FunctionResource *>(resource.get());
                if (handler && handler->name.compare(handlerName, Qt::CaseInsensitive) == 0
                    && (handler->className.compare(plugin->className, Qt::CaseInsensitive) == 0
                        || handler->className.compare(name, Qt::CaseInsensitive) == 0)) {
                    inUse = true;
                    break;
                }
            }
        }
        Row row;
        row.cells = QStringList { Signature(description) };
        // The sort key is the signature as shown, so handlers order by name first and by
        // parameters after that.
        row.sortKeys = QVariantList { row.cells.first() };
        row.rowData = description;
        row.tags = QVariantList { inUse ? QVariant(1) : QVariant() };
        rows.push_back(row);
    }
    InsertRows(0, std::move(rows));
    // From here on a row's number says nothing about its place in the source array; the
    // description has to be fetched by DescriptionOf.
    sort(0, Qt::AscendingOrder);
    return outcome;
}

std::optional<QJsonObject> EventHandlerListModel::DescriptionOf(int row) const
{
    // Answers nothing for a row out of range or one whose data is not a JSON object, so callers
    // need not check the selection first.
    if (!ValidRow(row) || RowData(row).typeId() != QMetaType::QJsonObject)
        return std::nullopt;
    return RowData(row).toJsonObject();
}

bool EventHandlerListModel::InUse(int row) const
{
    // The empty tag of a handler not in use converts to 0, so only the 1 set by Build counts.
    return ValidRow(row) && CellTag(row, 0).toInt() == 1;
}
