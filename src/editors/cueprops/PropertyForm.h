// What the cue and macro panels' forms share: the indent and caption width of
// their rows and the help region laid over a caption. Bold headings are
// PanelLabels::Bold.
#pragma once

#include <QString>

class HelpRegionControl;
class QLabel;
class QWidget;

namespace PropertyForm {

constexpr int kIndent = 24;     // rows start 36 from the panel's edge
constexpr int kLabelWidth = 76; // the help regions' width
constexpr int kFieldGap = 12;

// A caption of the rows' width, naming buddy for assistive readers.
QLabel *Caption(const QString &text, QWidget *buddy, QWidget *parent);
HelpRegionControl *HelpFor(QWidget *control, const QString &uri, QWidget *parent);

} // namespace PropertyForm
