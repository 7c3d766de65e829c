// The fixture profile JSON of one DMX mode of the fixture library: what a show
// stores as "profile.json" in the folder named by the mode uuid.
#pragma once

#include "show/gdtf/DMXMode.h"

#include <QJsonObject>

namespace GDTFHelpers {

// The profile format version written as "srcType" ("GDTF 4").
constexpr int kProfileFormatVersion = 4;

// Empties gGDTFMediaList and leaves in it the wheel media of this profile.
// Throws RuntimeException when the mode no longer exists in its definition, or
// when a builder fails; no partial profile is returned.
QJsonObject MakeJSONFromDMXMode(const DMXMode &mode);

} // namespace GDTFHelpers
