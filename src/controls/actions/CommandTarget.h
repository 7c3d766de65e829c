// Something that carries out menu commands by item name: a control, a window
// or the application object. The command chain asks the focused control, its
// ancestors, its window and then the application, and the first that handles
// a name gets it.
#pragma once

#include <QString>

class CommandTarget
{
public:
    virtual ~CommandTarget() = default;

    // Whether a handler for the name is bound here: auto-enabled items are
    // enabled while one is in reach.
    virtual bool HandlesCommand(const QString &name) const = 0;
    // index: the item's number among those sharing its name, -1 for none.
    // True when handled; a handler checks its own conditions again.
    virtual bool RunCommand(const QString &name, int index) = 0;
    // After auto-enabling: enable, retitle and check items.
    virtual void MenuBarSelected() { }
};
