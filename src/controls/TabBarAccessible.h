// What assistive tools read of a tab bar: Qt's own tabs report a disabled tab
// as enabled, so readers offer a page the bar draws greyed and refuses. This
// interface gives each tab its state as the bar draws it (disabled, selected,
// hidden) and a Press that chooses an enabled tab as a click does.
#pragma once

namespace TabBarAccessible {

// Every QTabBar of the program gets this interface; the start-up installs it.
void Install();

} // namespace TabBarAccessible
