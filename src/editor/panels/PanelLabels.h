// The labels of the editor panels' forms.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace PanelLabels {

// A title or caption in the bold form of the label font.
QLabel *Bold(const QString &text, QWidget *parent);

} // namespace PanelLabels
