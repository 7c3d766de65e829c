// The colours the transfer windows give their status texts: the devices'
// own tones for an error, a success and a time-out, the same in both
// appearances (they stand on the window's fill, which both palettes keep
// light or dark enough for them).
#pragma once

#include <QColor>

namespace TransferColors {

inline QColor Error() { return QColor(220, 0, 5); }
inline QColor Success() { return QColor(0, 204, 0); }
inline QColor TimedOut() { return QColor(204, 0, 0); }
// The grey "None" where a device has no password.
inline QColor NoPassword() { return QColor(0x99, 0x99, 0x99); }

} // namespace TransferColors
