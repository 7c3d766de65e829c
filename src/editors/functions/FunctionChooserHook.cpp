#include "editors/functions/FunctionChooserHook.h"

#include "common/HookTable.h"

namespace FunctionChooserHook {

namespace {

struct Hooks
{
    Opener opener;
    ScriptedStandIn<Choice> standIn;
};

Hooks Defaults();
using Table = HookTable<Hooks, Defaults>;

Hooks Defaults()
{
    Hooks hooks;
    hooks.opener = [](QWidget *, EditorHost *, bool eventMode, const Chosen &chosen) {
        // Looked up on each call, so the lambda needs no reference to the table entry it is itself
        // stored in.
        ScriptedStandIn<Choice> &standIn = Table::Current().standIn;
        standIn.Record(eventMode ? QStringLiteral("Chooser event mode") : QStringLiteral("Chooser function mode"));
        if (!chosen)
            return;
        if (const std::optional<Choice> choice = standIn.Next())
            chosen(*choice);
    };
    return hooks;
}

} // namespace

void SetOpener(Opener newOpener)
{
    Table::Install(&Hooks::opener, std::move(newOpener));
}

void Open(QWidget *over, EditorHost *window, bool eventMode, Chosen chosen)
{
    Table::Current().opener(over, window, eventMode, std::move(chosen));
}

void Script(const Choice &choice)
{
    Table::Current().standIn.Script(choice);
}

QStringList Recorded()
{
    return Table::Current().standIn.recorded();
}

void ResetAll()
{
    Table::Reset();
}

} // namespace FunctionChooserHook
