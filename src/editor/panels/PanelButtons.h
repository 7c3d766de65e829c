// The buttons of the editor panels' forms.
#pragma once

#include <QString>

class QWidget;
class SuperSpriteButton;

namespace PanelButtons {

// One of the 26 x 21 sprite buttons under a list (New, Delete, Settings):
// picture and its "_Dark" twin, taken again when the appearance changes;
// named for assistive readers, since it shows no text.
SuperSpriteButton *ListButton(const QString &picture, const QString &name, const QString &accessibleName,
                              QWidget *parent);

} // namespace PanelButtons
