// What assistive tools hear when the keyboard comes into a page: the
// engine's focus event for a page's document names the control the page has
// focused instead, when it has one.
#pragma once

class QAccessibleEvent;

namespace WebFocusEvents {

// Once for the program (every view calls it): every accessibility event then
// goes through `Pass`, on to the handler that stood before or the platform.
void Install();

// The handler itself: the event goes on, a page document's focus as its
// focused control's.
void Pass(QAccessibleEvent *event);

} // namespace WebFocusEvents
