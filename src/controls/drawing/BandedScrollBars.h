// Scroll bars painted in bands: the application's style draws a tall scroll
// bar once per band of rows, each on an image of the band's size, and the
// images are laid on the widget. Qt's raster engine hands a fill of 96 scan
// lines or more to its thread pool and waits for it; on a busy machine that
// wait outlasts the painting (a list's bars held nearly all such fills of
// a window's first paint). A band fills on the painting thread, and the bands look
// exactly as one pass: a bar the style leaves see-through anywhere is drawn
// in one pass instead.
#pragma once

class QAbstractScrollArea;
class QScrollBar;
class QStyle;

namespace BandedScrollBars {

// The most scan lines the raster engine fills on the painting thread.
constexpr int kBandHeight = 95;

// The style that paints a scroll bar in bands; every other control is the
// application style's. Made on first use, one for the application; null
// when the application's style is not one the style factory makes.
QStyle *Style();
// The scroll bar paints in bands from now on.
void Apply(QScrollBar *bar);
// Both of the area's scroll bars.
void Apply(QAbstractScrollArea *area);

} // namespace BandedScrollBars
