/*
 * Looks up the window's editor host again on each call and answers an empty list when none is
 * found.
 */
#include "editors/WindowRuleNames.h"

#include "editor/EditorHost.h"

QStringList WindowRuleNames::stackList() const
{
    EditorHost *host = EditorHostOf(mWindow);
    return host ? host->stackList() : QStringList();
}

QStringList WindowRuleNames::zoneList() const
{
    EditorHost *host = EditorHostOf(mWindow);
    return host ? host->zoneList() : QStringList();
}
