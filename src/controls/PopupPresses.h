// A press that closes the open menus goes on to what it falls on, as a
// press with no menu open does: the row clicked past a button's Extras or a
// list's context menu is chosen, and the next command acts on it. Qt on an
// X server (and offscreen) only closes the menus with it, and the Delete
// that followed went to the row chosen before. A press on what opened the
// menu (its button, its menu bar) only closes it, as there, so the button
// does not open it again; a press under a question goes nowhere.
#pragma once

class QMenu;
class QObject;
class QWidget;

namespace PopupPresses {

// Once for the whole program (the start-up); further calls add nothing.
void Install(QObject *owner);

// The widget whose press opened menu: a press on it only closes the menu.
// Every menu a button's press or click pops up itself names its button here
// (ButtonMenu::PopUnder does it for the painted buttons).
void OpenedBy(QMenu *menu, QWidget *opener);

} // namespace PopupPresses
