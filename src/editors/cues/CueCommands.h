// The Dravish texts the cue list sends: playing a cue or a preset from its
// row, and the reload after a store or a deletion. Stack and zone names go
// into their quotes through DravishStrings::Escape.
#pragma once

#include <QString>

namespace CueCommands {

// The cue number of resID (hundredths) as the device reads it: 150 is "1.5",
// 1 is "0.01", 100000 is "1000".
QString CueNumberText(qint64 resID);
// "P<n> STACK "<stack>" Q<number>G"; "L " instead of "P<n> " when the show has
// fewer playbacks than playback (a count of -1 or 0 included), nothing for playback 0.
QString PlayCueText(qint64 resID, const QString &stackName, qint64 playback, qint64 playbackCount);
// "ZONE "<zone>" PR<number>ON" at level 100, "…@<level>" otherwise.
QString PlayPresetText(qint64 resID, const QString &zoneName, qint64 level);
// "LOAD CUES" for cues, "LOAD ZONE "<zone>"" for presets.
QString ReloadText(bool cueIdiom, const QString &zoneName);

} // namespace CueCommands
