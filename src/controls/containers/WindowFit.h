// Keeps every window within its screen: a window whose minimum size (set, or
// given by its layout) is larger than the screen's free area gets a minimum
// of that area, a window opened larger than it is made to fit, and a window
// placed partly off it is moved in, so that nothing of it, its buttons
// included, lies off a small screen.
#pragma once

class QWidget;

namespace WindowFit {

// Caps the window's minimum size and size to its screen's free area now.
void FitToScreen(QWidget *window);
// The free width of the screen a window not yet shown will open on (its
// parent's, else the primary one), for a sheet of fixed size to keep to.
int RoomWidth(const QWidget *window);
// From now on every window is fitted as it is shown (the application installs it once).
void Install();
// Windows are shown as they are again (for tests that install it).
void Uninstall();

} // namespace WindowFit
