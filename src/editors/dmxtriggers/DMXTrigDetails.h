// What the DMX triggers list shows of a trigger past its name: the Details
// cell's sort text ("00001 R 128 255 002", "00003 S 02 I", empty for an
// action on change) and its painted summary ("Channel: 1, Range: 128…255,
// Rules: 2"), both from the record's fields, read or not.
#pragma once

#include "editors/SummaryRuns.h"

class DMXTrigResource;

namespace DMXTrigDetails {

QString SortText(const DMXTrigResource &trigger);
SummaryRuns Runs(const DMXTrigResource &trigger);

} // namespace DMXTrigDetails
