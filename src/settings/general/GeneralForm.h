// The rows of the general topics' forms: a bold heading with its help region,
// and a row of a caption (the buddy of the row's first control) in the label
// column followed by its controls.
#pragma once

#include <QList>
#include <QString>

class HelpRegionControl;
class FormCaption;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace GeneralForm {

inline constexpr int kIndent = 24;
inline constexpr int kLabelWidth = 100;

// A heading whose help region lies over it.
QLabel *Heading(const QString &text, HelpRegionControl *help, const QString &topic, bool helpIcon, QWidget *parent);
// Indented; the caption takes the label column when there is one (wider when
// its text needs it), then the controls, then a stretch.
QHBoxLayout *Row(FormCaption *caption, const QList<QWidget *> &controls, int labelWidth = kLabelWidth);

} // namespace GeneralForm
