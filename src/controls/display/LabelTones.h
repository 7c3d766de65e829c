// A label's text in one of the program's tones (a warning's orange), kept in
// the tone of the current appearance when it flips: a colour set once on a
// label's palette would stay the other appearance's.
#pragma once

#include "common/colors/ColorExtensions.h"

#include <optional>

class QLabel;

namespace LabelTones {

// The label's text in tone (its Active and Inactive text; a disabled label
// dims as the palette has it); none gives it back the palette's own text.
void Set(QLabel *label, std::optional<ColorExtensions::Tone> tone);
// The tone the label shows; none when it shows the palette's own text.
std::optional<ColorExtensions::Tone> Of(const QLabel *label);

} // namespace LabelTones
