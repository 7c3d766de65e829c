// The fixture chooser as the device web interface's host sees it: a modal,
// choose-only add-fixture window over the loaded fixture library, which
// answers at most once with the chosen mode. The window lives in a later room
// (editors/fixtures), so app/ installs the opener that shows it; until then
// the stand-in records each opening and answers with the next scripted
// choice, or with none.
#pragma once

#include <QJsonObject>
#include <QStringList>
#include <functional>

class QWidget;
struct DMXMode;

// A chosen mode, as much as a show's fixture profile needs of it.
struct ChosenFixture
{
    // The mode's uuid: the profile's identifier and folder name.
    quint32 uuid = 0;
    // The unpacked definition's folder (its "wheels" hold the pictures).
    QString sourceDirectory;
    // Makes the profile JSON and fills media with its wheel pictures' names;
    // called only when the show lacks the profile, and may throw.
    std::function<QJsonObject(QStringList *media)> profile;

    // The choice of a library mode; the mode must outlive the call of profile.
    static ChosenFixture FromMode(const DMXMode &mode);
};

namespace FixtureChooserHook {

using Result = std::function<void(const ChosenFixture &)>;
// Shows the chooser modally over parent's window (none: no parent) and
// returns once it has closed; result runs at most once, for Add, never for
// Cancel.
using Opener = std::function<void(QWidget *parent, const Result &result)>;

void SetOpener(Opener opener);
void Open(QWidget *parent, const Result &result);

// ---- The stand-in (the opener until one is set)
void Script(const ChosenFixture &choice);
// "Chooser" for each opening.
QStringList Recorded();
// The stand-in again, nothing scripted or recorded.
void ResetAll();

} // namespace FixtureChooserHook
