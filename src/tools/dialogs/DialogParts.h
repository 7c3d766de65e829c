// What the small device dialogs share: the small system font of their
// explanation lines and the red of a line that tells a failure.
#pragma once

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace DialogParts {

// The widget's font at the small system size.
void UseSmallFont(QWidget *widget);
// The label's text in the interface's red, kept through appearance flips.
void UseErrorColor(QLabel *label);
// Back to the label colour of the palette.
void UseNormalColor(QLabel *label);
// The buttons at the right, 12 points apart, each at least width wide; none
// presses itself on Return (the window's default button does).
QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons, int width = 80);

} // namespace DialogParts
