/*
 * Routes requests to choose a fixture through a replaceable opener, so callers need not know the
 * window behind it. Open runs the installed opener, and the default one records the call and
 * answers from the script.
 */
#include "tools/FixtureChooserHook.h"

#include "common/HookTable.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/GDTFHelpers.h"
#include "show/profile/FixtureProfile.h"

ChosenFixture ChosenFixture::FromMode(const DMXMode &mode)
{
    ChosenFixture choice;
    choice.uuid = mode.uuid;
    if (mode.fixtureDefinition)
        choice.sourceDirectory = mode.fixtureDefinition->directory;
    const DMXMode *chosen = &mode;
    // Captures the address of the mode, not a copy.
    choice.profile = [chosen](QStringList *media) {
        // The picture names come from a global list, so they are read after the JSON is made.
        const QJsonObject json = GDTFHelpers::MakeJSONFromDMXMode(*chosen);
        if (media)
            *media = GDTFHelpers::gGDTFMediaList;
        return json;
    };
    return choice;
}

namespace FixtureChooserHook {

namespace {

struct Hooks
{
    Opener opener;
    ScriptedStandIn<ChosenFixture> standIn;
};

Hooks Defaults();
using Table = HookTable<Hooks, Defaults>;

Hooks Defaults()
{
    Hooks hooks;
    hooks.opener = [](QWidget *, const Result &result) {
        ScriptedStandIn<ChosenFixture> &standIn = Table::Current().standIn;
        standIn.Record(QStringLiteral("Chooser"));
        const std::optional<ChosenFixture> answer = standIn.Next();
        // With no scripted answer, result is not called, just as after a cancel.
        if (answer && result)
            result(*answer);
    };
    return hooks;
}

} // namespace

void SetOpener(Opener newOpener)
{
    Table::Install(&Hooks::opener, std::move(newOpener));
}

void Open(QWidget *parent, const Result &result)
{
    // A copy: the opener may install another one while it runs.
    const Opener opener = Table::Current().opener;
    opener(parent, result);
}

void Script(const ChosenFixture &choice)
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

} // namespace FixtureChooserHook
