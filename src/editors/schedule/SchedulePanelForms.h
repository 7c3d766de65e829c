// The pieces the timer sub-panels build their forms from: a caption column
// (labels at 36, fields at 128 in the design), bands that collapse, and the
// menus and digit fields of the schedule.
#pragma once

#include <QString>
#include <initializer_list>

class CollapseGroup;
class HelpRegionControl;
class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class SuperPopupMenu;
class SuperRadioGroup;
class SuperTextField;

namespace SchedulePanelForms {

QLabel *Heading(const QString &text, const char *name, QWidget *parent);
// A field's caption, as wide as the caption column.
QLabel *Caption(const QString &text, const char *name, QWidget *parent);
QLabel *Plain(const QString &text, const char *name, QWidget *parent);
// A help region over label: the information icon while hovered.
HelpRegionControl *Help(QLabel *label, const char *topic, const char *name, QWidget *parent);
// A menu of the item list (lines separated by CR), at least width wide.
SuperPopupMenu *Menu(const char *name, int width, const QString &items, QWidget *parent);
// A field that takes digits only.
SuperTextField *NumberField(const char *name, int width, QWidget *parent);

// The heading's row of a sub-panel.
QHBoxLayout *HeadingRow(QLabel *heading);
// A row of the form that never collapses, its caption first.
QHBoxLayout *Row(QVBoxLayout *form, QLabel *caption);
// A collapsing band appended to the form, and the row inside it.
CollapseGroup *Band(const char *name, QWidget *parent, QVBoxLayout *form);
QHBoxLayout *BandRow(CollapseGroup *band, QLabel *caption);
// A band holding a caption and a function view that sets its own height.
void ViewRow(CollapseGroup *band, QLabel *caption, QWidget *view);
// The AM and PM buttons in their box, joined in group.
void RadioRow(QWidget *box, SuperRadioGroup *group, QAbstractButton *am, QAbstractButton *pm);
void TabOrder(std::initializer_list<QWidget *> chain);

} // namespace SchedulePanelForms
