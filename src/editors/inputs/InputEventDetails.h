// What the MIDI and serial lists show of an event past its name: the painted
// Details line ("Channel: Any, Command: Note 60 (C4) On, Action: X" or
// "Port: COM3, Trigger: GO, Action: X"), labels plain and values bold, from
// the record's fields, read or not.
#pragma once

#include "editors/SummaryRuns.h"

class MIDIResource;
class SerialResource;

namespace InputEventDetails {

// "Note 61 (C#4) Off", "Note 10 On", "Program Change 5"; empty for a command
// other than 8, 9 and 12.
QString CommandText(const MIDIResource &event);
SummaryRuns Runs(const MIDIResource &event);
SummaryRuns Runs(const SerialResource &trigger);

} // namespace InputEventDetails
