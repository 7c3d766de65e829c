// The labels of the editor panels' forms.
#pragma once

#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace PanelLabels {

// A title or caption in the bold form of the label font.
QLabel *Bold(const QString &text, QWidget *parent);
// A label of another kind in that bold form.
void MakeBold(QLabel *label);
// The font at size points of the design's 13-point system font, whether the
// font is given in points or in pixels.
QFont Sized(const QFont &font, qreal points);

} // namespace PanelLabels
