// The labels and list buttons of the editor panels' forms.
#pragma once

#include <QString>

class QFont;
class QLabel;
class QWidget;
class SuperSpriteButton;

namespace PanelLabels {

// A title or caption in the bold form of the label font.
QLabel *Bold(const QString &text, QWidget *parent);
// The font at size points of the design's 13-point system font, whether the
// font is given in points or in pixels.
QFont Sized(const QFont &font, qreal points);

// One of the small buttons under a list (26 x 21): its sprite by picture name
// and the dark twin "<picture>_Dark", set again when the appearance flips.
SuperSpriteButton *ListButton(const QString &picture, const QString &name, QWidget *parent);

} // namespace PanelLabels
