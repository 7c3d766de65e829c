// Every action code with its defaults and the examples, with the Dravish
// text each gives; read by the text tests and sent to the device double.
#pragma once

#include <vector>

struct CommandCase
{
    const char *params; // the phrase's param list, "|" between parameters
    const char *text;   // nullptr: no text
    int warnings = 0;   // tokens the reader marks (the reason in the table)
};

inline const std::vector<CommandCase> &CommandCases()
{
    static const std::vector<CommandCase> cases = {
        // Every code with its defaults.
        { "901|", "" },
        { "902|1", "Macro 1" },
        { "910|1|*", "Cue 1 Go" },
        { "911|*", "Go" },
        { "912|*", "Back", 2 }, // no keyword spells "Back"
        { "913|*", "Clear" },
        { "914|100|*|*", "At 100" },
        { "915|1", "Playback 1" },
        { "916|1|*", "Update Cue 1" },
        { "920|1|100|*|*", "Channel 1 At 100" },
        { "921|1|*", "Channel 1 Release" },
        { "922|1|100|*|*", "Group 1 At 100" },
        { "923|1|*", "Group 1 Release" },
        { "930|1|*", "Preset 1 On" },
        { "931|1|*", "Preset 1 Off" },
        { "932|1|*", "Preset 1 Toggle On" },
        { "933|1|*", "Update Preset 1" },
        { "940|1|ON|*", "Indicator 1 ON" },
        { "941|1|ON|*", "Output 1 ON" },
        { "942|<string>|10.0.0.1", "Write \"10.0.0.1\" \"<string>\"" },
        { "943|<variable>|<value>", "\"<variable>\" = \"<value>\"" },
        // The examples.
        { "910|12|2", "Playback 2 Cue 12 Go" },
        { "910|12|*", "Cue 12 Go" },
        { "910||*", "Cue  Go", 1 }, // an empty cue number
        { "914|50|3|2", "Playback 3 Time 2 At 50" },
        { "914|50|*|2", "Time 2 At 50" },
        { "920|5|FL|*|1.5", "Channel 5 Time 1.5 At FL" },
        { "940|1|On|*", "Indicator 1 ON" },
        { "940|1|fl|*", "Indicator 1 FL" },
        { "940|1|50|*", "Indicator 1 At 50" },
        { "940|1||*", "Indicator 1 At " },
        { "941|1|off|4", "Station 4 Output 1 OFF" },
        { "913|2", "Playback 2 Clear" },
        { "911|3", "Playback 3 Go" },
        { "915|*", "Playback *" },
        // Right after In Stack or In Zone was switched on; the templates put
        // the option after the object, while the reader takes options first.
        { "916|1|", "Update Cue Stack \"\" 1", 1 },
        { "930|1|", "Zone \"\" Preset 1 On" },
        { "933|2|Stage", "Update Preset Zone \"Stage\" 2", 1 },
        { "901|Cue 1 Go\nPreset 2 On", "Cue 1 Go\nPreset 2 On" },
        // Codes without text.
        { "0", nullptr },
        { "905|1", nullptr },
        { "abc", nullptr },
        // A stored phrase shorter than its template: missing reads as empty,
        // so a missing optional parameter counts as given.
        { "910", "Playback  Cue  Go", 1 },
        { "942", "Write \"\" \"\"" },
    };
    return cases;
}
