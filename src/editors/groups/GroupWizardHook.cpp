#include "editors/groups/GroupWizardHook.h"

#include "common/HookTable.h"
#include "common/SystemHooks.h"

#include <QWidget>

namespace GroupWizardHook {

namespace {

const QSize kStandInSize(360, 150);

struct Hooks
{
    Opener opener;
    ScriptedStandIn<ModifyGroup> standIn;
};

// Declared ahead because Table names it as a template argument, while its body in turn uses Table.
Hooks Defaults();
using Table = HookTable<Hooks, Defaults>;

Hooks Defaults()
{
    Hooks hooks;
    hooks.opener = [](QWidget *anchor, const Result &result) {
        // Looked up at call time: the local hooks is gone by then, so a captured reference to its
        // standIn would dangle.
        ScriptedStandIn<ModifyGroup> &standIn = Table::Current().standIn;
        const QRect place = GroupPattern::PlaceBeside(anchor, kStandInSize);
        standIn.Record(QStringLiteral("Wizard under %1,%2 %3x%4")
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height()));
        const std::optional<ModifyGroup> answer = standIn.Next();
        if (!answer) {
            SystemHooks::Beep();
            return;
        }
        if (result)
            result(*answer);
    };
    return hooks;
}

} // namespace

void SetOpener(Opener newOpener)
{
    Table::Install(&Hooks::opener, std::move(newOpener));
}

void Open(QWidget *anchor, Result result)
{
    Table::Current().opener(anchor, std::move(result));
}

void Script(const ModifyGroup &result)
{
    Table::Current().standIn.Script(result);
}

QStringList Recorded()
{
    return Table::Current().standIn.recorded();
}

void ResetAll()
{
    Table::Reset();
}

} // namespace GroupWizardHook
