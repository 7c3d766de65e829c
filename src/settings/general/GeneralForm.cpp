/*
 * Builds the pieces of a settings form: a heading tied to its help region, and a
 * caption-and-controls row.
 */
#include "settings/general/GeneralForm.h"

#include "controls/display/FormCaption.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace GeneralForm {

QLabel *Heading(const QString &text, HelpRegionControl *help, const QString &topic, bool helpIcon, QWidget *parent)
{
    QLabel *heading = PanelLabels::Bold(text, parent);
    if (help) {
        help->setControl(heading);
        help->setUri(topic);
        help->setHelpIcon(helpIcon);
    }
    return heading;
}

// The layout comes back without a parent, so the caller has to add it to another layout or a
// widget, which then owns it.
QHBoxLayout *Row(FormCaption *caption, const QList<QWidget *> &controls, int labelWidth)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kIndent, 0, 0, 0);
    row->setSpacing(8);
    if (caption) {
        caption->setColumnWidth(labelWidth);
        // A row may have a caption and no controls; first() on an empty list is not allowed.
        if (!controls.isEmpty())
            caption->setBuddy(controls.first());
        row->addWidget(caption);
    }
    for (QWidget *control : controls)
        row->addWidget(control);
    row->addStretch(1);
    return row;
}

} // namespace GeneralForm
