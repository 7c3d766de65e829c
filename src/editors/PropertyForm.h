// What the record panels' forms share: the indent and caption width of their
// rows, the help region laid over a caption and the small sprite buttons.
// Bold headings are PanelLabels::Bold.
#pragma once

#include <QString>
#include <functional>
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
// Every record's Number: field is made here: digits only (a cue's with its
// decimals), all selected on focus. A key or paste the field refuses leaves
// it showing its last accepted text, which is the entry: the number the
// record takes is what the field shows (`TakeNumber`), and Apply judges that.
SuperTextField *NumberField(QWidget *parent, bool decimals = false);
bool IsNumberField(const QWidget *field);
// A refused paste into any Number: field under root is told with the
// record's range (`RecordNumberRange::Refusal`); a refused key beeps only.
void TellRefusedPastes(QWidget *root, const std::function<QString()> &refusal);
// The number field's text as the record's number: what it shows, or
// `RecordNumberRange::kNoNumber` when it names none.
qint64 TakeNumber(const SuperTextField *field);
// The number a record's field shows: its pending renumbering, or its own
// (empty for no number).
QString NumberText(const Resource &record);
// Shows the record's number in its field unless the field's text already
// reads as it (kept as typed: "007", emptied, digits past any number); the
// restore point of a refused key follows.
void ShowNumber(SuperTextField *field, const Resource &record);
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
