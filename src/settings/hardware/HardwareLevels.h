// The numbers of the hardware pages: a stored level of 0 to 255 shown as a
// percentage, and what the pages send and store for it. A page keeps the
// number as read and converts only for showing, so that an untouched value is
// written back exactly as it was read.
#pragma once

#include <QtGlobal>

class Morvantis;
class QSlider;
class SuperTextField;

namespace HardwareLevels {

// Truncated toward zero; not clamped.
inline qint64 PercentFromLevel(qint64 level)
{
    return level * 100 / 255;
}
inline qint64 LevelFromPercent(qint64 percent)
{
    return percent * 255 / 100;
}
// The level a percentage the user chose stands for: the kept level when the
// percentage is the one it is shown as, else the percentage's own level.
inline qint64 LevelForChoice(qint64 percent, qint64 keptLevel)
{
    return qBound(qint64(0), PercentFromLevel(keptLevel), qint64(100)) == percent ? keptLevel
                                                                                   : LevelFromPercent(percent);
}

// A percentage on a page's slider and its number field, raising neither's
// change handling (the page's handlers hear the user only).
void ShowPercent(QSlider *slider, SuperTextField *field, qint64 percent);
// The display's backlight now, as the controller takes it (0 to 255); none
// without a device connection.
void SendBacklight(Morvantis *device, qint64 level);

} // namespace HardwareLevels
