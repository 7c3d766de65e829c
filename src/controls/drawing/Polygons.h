// Small fixed paths, closed back to their first point; callers fill or stroke them.
#pragma once

class QPainterPath;

namespace Polygons {

// Downward popup mark centred on (x, y): (x-4, y-3), (x, y+3), (x+4, y-3).
QPainterPath MenuTriangle(int x, int y);
// Play mark: (x-4, y-5), (x+6, y), (x-4, y+5).
QPainterPath PlaybackTriangle(int x, int y);
// Its hover outline: (x-5, y-7), (x+8, y), (x-5, y+7).
QPainterPath PlaybackTriangleBorder(int x, int y);
// The colour mark of menu items, in a 32 × 32 box: (16, 30), (30, 16), (16, 2), (2, 16).
QPainterPath PlaybackDiamond();

} // namespace Polygons
