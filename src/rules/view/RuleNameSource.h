// The names of the show's cue stacks and zones that the rule view offers as
// menus of names. The hosting panel hands one over that reads its editor
// window (EditorHost::stackList and zoneList); tests hand over a table.
#pragma once

#include <QStringList>

class RuleNameSource
{
public:
    virtual ~RuleNameSource() = default;
    virtual QStringList stackList() const = 0;
    virtual QStringList zoneList() const = 0;
};
