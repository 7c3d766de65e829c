// What assistive tools find of a page that is not shown: nothing. The
// engine's accessible view lists its page's document whatever the view's
// state, and the document tells of itself as showing and focused, so a
// reader read a hidden page (the cue's Contents page behind the preset's) as
// if it were the one on the screen. While a view is hidden it is told of as
// a hidden view without a page; shown, it is the engine's view again.
#pragma once

class QWidget;

namespace HiddenPageAccessible {

// Once for the program (every view calls it), after the engine's own.
void Install();

// A view was shown or hidden (itself or with what holds it): what readers
// are given for it follows.
void Follow(QWidget *view);

} // namespace HiddenPageAccessible
