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

Hooks Defaults();
using Table = HookTable<Hooks, Defaults>;

Hooks Defaults()
{
    Hooks hooks;
    hooks.opener = [](QWidget *anchor, const Result &result) {
        ScriptedStandIn<ModifyGroup> &standIn = Table::Current().standIn;
        const QRect place = PlaceUnder(anchor, kStandInSize);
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

QRect PlaceUnder(const QWidget *anchor, QSize size)
{
    if (!anchor)
        return QRect(QPoint(0, 0), size);
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
    return QRect(QPoint(topLeft.x() + (anchor->width() - size.width()) / 2, topLeft.y() + anchor->height() - 1),
                 size);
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
