// What the record panels' forms share: the indent and caption width of their
// rows, the help region laid over a caption and the small sprite buttons.
// Bold headings are PanelLabels::Bold.
#pragma once

#include <QString>
#include <optional>

class ColorPropertyButton;
class HelpRegionControl;
class QHBoxLayout;
class QLabel;
class SuperSpriteButton;
class SuperTextField;
class QWidget;
class Resource;

namespace PropertyForm {

constexpr int kIndent = 24;     // rows start 36 from the panel's edge
constexpr int kLabelWidth = 76; // the help regions' width
constexpr int kFieldGap = 12;

// A caption of the rows' width, naming buddy for assistive readers.
QLabel *Caption(const QString &text, QWidget *buddy, QWidget *parent);
HelpRegionControl *HelpFor(QWidget *control, const QString &uri, QWidget *parent);
// A number field's text as a record number, spaces around it and leading
// zeros read as the number means: empty, or digits past what a number holds,
// are no number (`RecordNumberRange::kNoNumber`, which Apply refuses with the
// range); nothing for a text that is not digits.
std::optional<qint64> NumberFromText(const QString &text);
// The number field's text as the record's number, after the user typed:
// a text that reads as none beeps and the field gets `taken` back; a number
// read becomes the new `taken`.
std::optional<qint64> TakeNumber(SuperTextField *field, QString &taken);
// The number a record's field shows: its pending renumbering, or its own
// (empty for no number).
QString NumberText(const Resource &record);
// Shows the record's number in its field unless the field's text already
// reads as it (kept as typed); `taken` and the restore point follow.
void ShowNumber(SuperTextField *field, const Resource &record, QString &taken);
// A number typed for the record: its own number cancels a pending renumbering.
void SetPendingNumber(Resource &record, qint64 typed);
// A 16 x 16 button of the picture and its "_Dark" twin.
SuperSpriteButton *SpriteButton(const QString &picture, QWidget *parent);
// A form row at the rows' indent, starting with its caption (when given).
QHBoxLayout *Row(QLabel *label);
// The nine indicator swatches of a station or definition: rows On .. Recorded,
// then User 1 .. 4, each naming its record index, all unset.
ColorPropertyButton *IndicatorButton(quint32 unsetColor, QWidget *parent);
// A panel whose height follows its content takes its layout's height; true
// when that changed it.
bool FitHeight(QWidget *panel);

} // namespace PropertyForm
