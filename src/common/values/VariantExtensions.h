// Display text and strict equality of variants, on top of the variant layer.
#pragma once

#include <QString>
#include <QVariant>

namespace VariantExtensions {

// "(nil)"; integer arrays as "[1,-2,3]"; any other array as
// "Unbknown Array Type " and its element code; else the ordinary text.
QString MakeString(const QVariant &value);

// Change detection: texts compare with letter case significant, integer arrays
// of at most 32 bits of one element type element by element at their width;
// everything else by the ordinary equality (Variant::Equals).
bool StrictlyEquals(const QVariant &value, const QVariant &other);

} // namespace VariantExtensions
