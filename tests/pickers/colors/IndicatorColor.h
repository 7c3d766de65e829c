// Indicator colours built from (pattern, red, green, blue), never from the
// written-down hex, whose byte order differs from the stored one.
#pragma once

#include "controls/drawing/FlashPatterns.h"

#include <QColor>

inline QColor Indicator(quint8 pattern, int red, int green, int blue)
{
    return FlashPatterns::WithPattern(QColor(red, green, blue), pattern);
}
