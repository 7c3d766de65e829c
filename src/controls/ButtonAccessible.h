// The program's push and radio buttons (SuperPushButton, SuperRadioButton) as
// assistive tools see them: Qt's own buttons, except that every action asks
// the button's window first (InertWindows). A reader's or voice control's
// Press calls the button directly, past the modality that keeps the mouse and
// keys from a window under its question, and reaches a window that has closed.
#pragma once

namespace ButtonAccessible {

// Once, from each button's constructor.
void Install();

} // namespace ButtonAccessible
