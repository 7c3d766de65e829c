// The rows of the chooser's right list: the functions (or event handlers) a
// plug-in, one of its instances or a category of a built-in module offers,
// each row the call's signature over its description. In event-handler mode
// a handler that the show already has is marked in use (cell tag 1).
#pragma once

#include "controls/lists/SuperListModel.h"
#include "show/resources/PluginResource.h"
#include "show/resources/ResourceManager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

class EventHandlerListModel : public SuperListModel
{
    Q_OBJECT

public:
    using SuperListModel::SuperListModel;

    struct Outcome
    {
        QString label;     // the text of the caption above the list
        bool empty = false; // the source offered nothing: the warning shows
    };

    // Rebuilds the rows for a choice: no plug-in, a plug-in or module (empty
    // name, no functions), an instance (its name) or a category (its name
    // and functions). existing is the show's handlers (FunctionResource).
    Outcome Build(const PluginResource *plugin, QString name, const QJsonArray &functions, bool eventMode,
                  const ResourceManager::ResourceList &existing);

    // "name(params)", with " → returns" when there is a returns text.
    static QString Signature(const QJsonObject &description);
    static QString ModeLabel(bool eventMode);

    std::optional<QJsonObject> DescriptionOf(int row) const;
    bool InUse(int row) const;
};
