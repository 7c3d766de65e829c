// The menu of a painted button, popped up 3 px below it without a nested
// event loop: the button takes the menu and hears when it hides.
#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace ButtonMenu {

// hidden runs when the menu hides (while the button still lives); the menu is
// deleted on the next turn of the event loop.
void PopUnder(QWidget *button, QMenu *menu, std::function<void()> hidden);

} // namespace ButtonMenu
