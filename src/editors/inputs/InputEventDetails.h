// What the MIDI and serial lists show of an event past its name: the painted
// Details line ("Channel: Any, Command: Note 60 (C4) On, Action: X" or
// "Port: COM3, Trigger: GO␍, Action: X"), labels plain and values bold, from
// the record's fields, read or not.
#pragma once

#include "editors/SummaryRuns.h"

class MIDIResource;
class SerialResource;

namespace InputEventDetails {

// A trigger string as the list and the form show it: each control character
// as its visible mark (U+2400 on, U+2421 for DEL); Unmarked gives it back.
QString Marked(const QString &search);
QString Unmarked(const QString &shown);
// "Note 61 (C#4) Off", "Note 10 On", "Program Change 5"; empty for a command
// other than 8, 9 and 12.
QString CommandText(const MIDIResource &event);
SummaryRuns Runs(const MIDIResource &event);
SummaryRuns Runs(const SerialResource &trigger);

} // namespace InputEventDetails
