// Push, radio and check buttons (the program's SuperPushButton and
// SuperRadioButton, and Qt's own wherever they are made) as assistive tools
// see them: Qt's own buttons, except that every action asks the button's
// window first (InertWindows). A reader's or voice control's
// Press calls the button directly, past the modality that keeps the mouse and
// keys from a window under its question, and reaches a window that has closed.
#pragma once

namespace ButtonAccessible {

// Once, at start-up and from each of the program's buttons' constructors.
void Install();

} // namespace ButtonAccessible
