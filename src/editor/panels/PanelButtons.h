// The buttons of the editor panels' forms.
#pragma once

#include <QString>

class QWidget;
class SuperSpriteButton;

namespace PanelButtons {

// A list's 26 × 21 sprite button (add, remove, settings) drawn from picture and
// its dark twin, following the appearance.
SuperSpriteButton *ListButton(const QString &picture, const QString &name, QWidget *parent);

} // namespace PanelButtons
