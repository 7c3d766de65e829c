// What names a menu for readers. On the desktop here Qt gives a menu's shown
// value as its name and never its accessible name, so a reader hears what a
// menu is only from a label whose buddy it is.
#pragma once

#include <QString>

class QComboBox;
class QLabel;

namespace MenuLabel {

// A caption shown beside the menu names it: it becomes the menu's buddy, in
// place of a label of the menu's own. Readers look for it among the menu's
// siblings, so it shares its parent.
void ByCaption(QLabel *caption, QComboBox *menu);

// The caption names the menu where it says the menu's name (the words given
// to Name); where the owner's name says more than it ("Time zone region"
// under a "Region" caption), the menu keeps its own label.
void ByCaptionIfSame(QLabel *caption, QComboBox *menu);

// No caption says what the menu is: a label of its own, not shown, names it
// (and the same words are its accessible name, for readers that take that).
// Called again it renames the menu; the label follows the menu to a new
// parent. Gives the label.
QLabel *Name(QComboBox *menu, const QString &name);

// The label that names the menu (a caption or its own), or null.
QLabel *Of(const QComboBox *menu);

} // namespace MenuLabel
