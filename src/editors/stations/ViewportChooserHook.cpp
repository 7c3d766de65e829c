#include "editors/stations/ViewportChooserHook.h"

#include "common/HookTable.h"

namespace ViewportChooserHook {

namespace {

struct Hooks
{
    Opener opener;
    ScriptedStandIn<QSize> standIn;
};

Hooks Defaults();
using Table = HookTable<Hooks, Defaults>;

Hooks Defaults()
{
    Hooks hooks;
    hooks.opener = [](QWidget *, const Chosen &chosen) {
        ScriptedStandIn<QSize> &standIn = Table::Current().standIn;
        standIn.Record(QStringLiteral("Viewport chooser"));
        if (!chosen)
            return;
        if (const std::optional<QSize> size = standIn.Next())
            chosen(size->width(), size->height());
    };
    return hooks;
}

} // namespace

void SetOpener(Opener newOpener)
{
    Table::Install(&Hooks::opener, std::move(newOpener));
}

void Open(QWidget *over, Chosen chosen)
{
    Table::Current().opener(over, std::move(chosen));
}

void Script(const QSize &size)
{
    Table::Current().standIn.Script(size);
}

QStringList Recorded()
{
    return Table::Current().standIn.recorded();
}

void ResetAll()
{
    Table::Reset();
}

} // namespace ViewportChooserHook
