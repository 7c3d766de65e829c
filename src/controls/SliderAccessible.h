// Every slider (the program's SuperSlider, any QSlider) as assistive tools
// read and set it: its value, range and step, as Qt's own slider interface
// reads them, except that a value the bus sets (a reader's or voice
// control's) asks the slider's window first (InertWindows): the bus sets it
// past the modality that keeps the mouse and keys from a window under its
// question, and in a window that has closed. Qt's own interface is private,
// so this one stands in its place.
#pragma once

namespace SliderAccessible {

// Once, at start-up and from each SuperSlider's constructor.
void Install();

} // namespace SliderAccessible
