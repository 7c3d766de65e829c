// The one formatter of the cue panel's number fields: the text under which a
// value is shown, and whether a typed text is taken. A text is taken only when
// it is exactly the text its value is shown as again, so "1.5" is taken while
// "1.50" or "1." wait for the user. Cue numbers and links count hundredths,
// presets whole numbers, follow times seconds in single precision; a number
// past what a record's file name and the 32-bit cue number can show is never
// taken.
#pragma once

#include "common/bytes/ResourceExtensions.h"

#include <QString>
#include <optional>

namespace CueFieldTexts {

enum class Kind { CueNumber, PresetNumber, Follow, Link };

// The largest cue number or link in hundredths, and the largest preset number.
constexpr qint64 kLargestNumber = 2147483647;

// The leading decimal number of a text; 0 for an empty text or one that does
// not begin with a number ("1." reads 1, ".5" reads 0.5).
double LeadingValue(const QString &text);

// The shortest fixed-point texts that read back to the same value ("2.05", "3").
QString SingleText(float value);
QString DoubleText(double value);

// How a record's value is shown: an empty text for no follow (0) or no link (-1).
QString DisplayText(Kind kind, double value);

// The value a typed text gives when it is taken: the empty text gives the
// kind's empty value (0, or -1 for a link); none when the text is not the
// display text of its value, or the value is out of range.
std::optional<double> Taken(Kind kind, const QString &text);

// The fade field: taken fade texts give the fade times' own text; "0" and
// texts such as "3/3" or "0-3" are not taken.
bool FadeTextTaken(const QString &text);
// The fade field's text for fade times: empty when all four are 0.
QString FadeDisplayText(const FadeTimes &times);

} // namespace CueFieldTexts
