/*
 * Builds the labelled pieces of the schedule forms: captions, help regions, menus, digit fields
 * and the rows and bands that hold them. Each widget gets its object name here and belongs to the
 * parent passed in. A row layout has no owner until it joins a form or a band; Row, BandRow and
 * ViewRow see to that, while HeadingRow leaves it to the caller. Callers append their fields to
 * the returned row, behind the caption.
 */
#include "editors/schedule/SchedulePanelForms.h"

#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace SchedulePanelForms {

namespace {

// Captions start at 36 and fields at 128; a row's top lies 7 or 8 below its band's.
constexpr int kIndent = 36;
// The caption's minimum of 88 plus the row spacing of 4 makes up this width, so a field starts at
// 36 + 88 + 4 = 128.
constexpr int kCaptionWidth = 92;
constexpr int kRightMargin = 12;

QHBoxLayout *CaptionRow(QLabel *caption, int top, int bottom)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kIndent, top, kRightMargin, bottom);
    row->setSpacing(4);
    row->addWidget(caption);
    return row;
}

} // namespace

QLabel *Heading(const QString &text, const char *name, QWidget *parent)
{
    QLabel *label = PanelLabels::Bold(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Only a minimum is set, so a caption wider than 88 pushes its field past 128 instead of being
// cut.
QLabel *Caption(const QString &text, const char *name, QWidget *parent)
{
    QLabel *label = Plain(text, name, parent);
    label->setMinimumWidth(kCaptionWidth - 4);
    return label;
}

QLabel *Plain(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

HelpRegionControl *Help(QLabel *label, const char *topic, const char *name, QWidget *parent)
{
    auto *help = new HelpRegionControl(parent);
    help->setObjectName(QLatin1String(name));
    help->setControl(label);
    help->setUri(QLatin1String(topic));
    help->setHelpIcon(false);
    return help;
}

SuperPopupMenu *Menu(const char *name, int width, const QString &items, QWidget *parent)
{
    auto *menu = new SuperPopupMenu(parent);
    menu->setObjectName(QLatin1String(name));
    menu->setItemList(items);
    // Built now, so that a row chosen while the menu is hidden stays chosen.
    menu->BuildMenu(items);
    // Comes after the build, so that the menu starts without a chosen row and the panel sets one
    // later.
    menu->ClearSelection();
    menu->setMinimumWidth(width);
    return menu;
}

SuperTextField *NumberField(const char *name, int width, QWidget *parent)
{
    auto *field = new SuperTextField(parent);
    field->setObjectName(QLatin1String(name));
    field->allowNumbersOnly = true;
    field->setFixedWidth(width);
    return field;
}

QHBoxLayout *HeadingRow(QLabel *heading)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 8, kRightMargin, 4);
    row->addWidget(heading);
    row->addStretch(1);
    return row;
}

QHBoxLayout *Row(QVBoxLayout *form, QLabel *caption)
{
    QHBoxLayout *row = CaptionRow(caption, 4, 4);
    form->addLayout(row);
    return row;
}

CollapseGroup *Band(const char *name, QWidget *parent, QVBoxLayout *form)
{
    auto *band = new CollapseGroup(parent);
    band->setObjectName(QLatin1String(name));
    form->addWidget(band);
    return band;
}

// Call it once per band: Qt refuses a second layout on a widget that has one. A band of several
// rows needs its own vertical layout instead.
QHBoxLayout *BandRow(CollapseGroup *band, QLabel *caption)
{
    QHBoxLayout *row = CaptionRow(caption, 5, 5);
    band->setLayout(row);
    return row;
}

void ViewRow(CollapseGroup *band, QLabel *caption, QWidget *view)
{
    QHBoxLayout *row = CaptionRow(caption, 5, 7);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The alignment takes effect only because CaptionRow has already added the caption to this
    // row. It keeps the caption at the top when the view grows taller.
    row->setAlignment(caption, Qt::AlignTop);
    row->addWidget(view, 1);
    band->setLayout(row);
}

// The box must not have a layout yet, since the new row installs itself on it.
void RadioRow(QWidget *box, SuperRadioGroup *group, QAbstractButton *am, QAbstractButton *pm)
{
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(am);
    row->addWidget(pm);
    group->addButton(am);
    group->addButton(pm);
}

// Links neighbours pairwise from the front: for A, B, C it sets A to B, then B to C. A chain of
// one widget sets nothing.
void TabOrder(std::initializer_list<QWidget *> chain)
{
    QWidget *previous = nullptr;
    for (QWidget *w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace SchedulePanelForms
