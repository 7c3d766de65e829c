// The colours the transfer windows give their status texts: the devices'
// own tones for an error, a success and a time-out. The error red is lighter
// in the dark appearance, where the deep red cannot be read on the dark fill.
#pragma once

#include "common/colors/Appearance.h"

#include <QColor>

namespace TransferColors {

inline QColor Error() { return Appearance::IsDark() ? QColor(255, 90, 80) : QColor(220, 0, 5); }
inline QColor Success() { return QColor(0, 204, 0); }
inline QColor TimedOut() { return QColor(204, 0, 0); }

} // namespace TransferColors
