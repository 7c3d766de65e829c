// "chooseFixture": the fixture chooser (FixtureChooserHook) over the loaded
// library; the chosen mode's profile joins the show when it is new (its
// folder "fixtures/XXXXXXXX/", its files, then "LOAD PATCH"), and the page
// hears "handleChooseFixture" with the identifier in hexadecimal digits
// without leading zeros. A profile the show has answers at once; a failure
// answers the identifier (empty when none was chosen yet) and its code.
#pragma once

#include <QString>

class WebLibBridge;
struct ChosenFixture;

namespace WebLibFixtures {

// Opens the chooser modally and returns once it has closed.
void ChooseFixture(WebLibBridge &bridge);
// The chooser's answer.
void AddFixture(WebLibBridge &bridge, const ChosenFixture &choice);
// "fixtures/" and the identifier as eight hexadecimal digits, "/".
QString ProfileFolder(quint32 uuid);

} // namespace WebLibFixtures
