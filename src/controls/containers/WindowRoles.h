// Screen readers announce a top-level window by its role. Qt gives a plain
// QWidget the role of a client area (AT-SPI "filler") even when it is a
// window, while QMainWindow is a frame and QDialog a dialog; Install gives
// every plain-widget window the role its window type has, and lists among the
// program's windows only those made on screen.
#pragma once

namespace WindowRoles {

// Once, before the first window is shown (the application and the tests).
void Install();

} // namespace WindowRoles
