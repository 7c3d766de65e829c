#include "editors/functions/FunctionChooserHook.h"

#include <QList>

namespace FunctionChooserHook {

namespace {

struct StandIn
{
    QList<Choice> script;
    QStringList recorded;
};

StandIn &standIn()
{
    static StandIn state;
    return state;
}

Opener &opener()
{
    static Opener current;
    return current;
}

} // namespace

void SetOpener(Opener newOpener)
{
    opener() = std::move(newOpener);
}

void Open(QWidget *over, EditorHost *window, bool eventMode, Chosen chosen)
{
    if (opener()) {
        opener()(over, window, eventMode, std::move(chosen));
        return;
    }
    standIn().recorded << (eventMode ? QStringLiteral("Chooser event mode") : QStringLiteral("Chooser function mode"));
    if (!standIn().script.isEmpty() && chosen)
        chosen(standIn().script.takeFirst());
}

void Script(const Choice &choice)
{
    standIn().script << choice;
}

QStringList Recorded()
{
    return standIn().recorded;
}

void ResetAll()
{
    opener() = nullptr;
    standIn() = StandIn();
}

} // namespace FunctionChooserHook
