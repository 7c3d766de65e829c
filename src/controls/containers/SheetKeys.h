// Where the keys go when a sheet (a window-modal dialog over a window) has
// closed: back to the window it was over, on the control that had them when
// the sheet opened (the Set… that opened Set Time Manually), if that control
// can still take them; else to wherever the window keeps them. Without a
// window manager that gives a closed sheet's window the keys again, none had
// them: Ctrl+1 did nothing and the window's controls heard no key.
#pragma once

class QWidget;

namespace SheetKeys {

// From now on every sheet gives the keys back as it closes (the application installs it once).
void Install();
// Sheets close as they do without it again (for tests that install it).
void Uninstall();

} // namespace SheetKeys
