#include "common/ColorExtensions.h"

namespace ColorExtensions {

QColor UIColor(qint64 index)
{
    switch (index) {
    case 35:
        return QColor(0, 122, 255); // the desktop's named system blue
    case 40:
        return QColor(255, 59, 48); // the desktop's named system red
    default:
        return QColor();
    }
}

} // namespace ColorExtensions
