// What the macros editor's list shows of a read macro past its number, and
// the macros it makes: a new macro, plain or the example.
#pragma once

#include <QString>
#include <memory>

class MacroResource;

namespace MacroTexts {

enum Column { Live = 0, Number = 1, Name = 2, Script = 3 };

// The name, and the script on one line; nothing for the other columns.
QString CellText(const MacroResource &macro, int column);

// "Untitled Macro" numbered `number`, enabled, nothing else; with example the
// example macro that plays cue 1 in playback 1 and clears playback 2.
std::shared_ptr<MacroResource> NewMacro(qint64 number, bool example);

} // namespace MacroTexts
