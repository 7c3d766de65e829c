// Push, radio, check and tool buttons (the program's SuperPushButton and
// SuperRadioButton, Qt's own wherever they are made, and any other button)
// as assistive tools see them: Qt's own buttons, except that every action (a
// tool button's Show Menu too) asks the button's window first (InertWindows). A reader's or voice control's
// Press calls the button directly, past the modality that keeps the mouse and
// keys from a window under its question, and reaches a window that has closed.
#pragma once

namespace ButtonAccessible {

// Once, at start-up and from each of the program's buttons' constructors.
void Install();

} // namespace ButtonAccessible
