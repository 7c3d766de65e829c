// The items of every menu, a menu bar's, a context menu's and a button's, as
// assistive tools see them: Qt's own item (its role, name, state, place and
// actions), except that a reader's or voice control's Press or Show Menu on
// the bus asks the window the menu stands on first (InertWindows). The bus
// presses an item past the modality that keeps the mouse and keys from a
// window under its question, and presses the items of a menu that is not
// open. Qt's item interface is private; Qt's menus ask for one per action,
// and this one is handed them in its place.
//
// A shared item of the registry's (one QAction in every window's bar) is one
// item for all its bars and tells no bar: its command is refused by the
// action itself while the window it would go to is inert
// (CommandChain::Choose).
#pragma once

namespace MenuItemAccessible {

// Once, at start-up, before any menu is read.
void Install();

} // namespace MenuItemAccessible
