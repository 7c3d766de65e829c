/*
 * Builds the caption labels and help regions of form rows, each created under the given parent.
 */
#include "editors/cueprops/PropertyForm.h"

#include "controls/help/HelpRegionControl.h"

#include <QLabel>

namespace PropertyForm {

QLabel *Caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(kLabelWidth);
    // With a buddy set, an ampersand in text marks a shortcut key.
    label->setBuddy(buddy);
    return label;
}

HelpRegionControl *HelpFor(QWidget *control, const QString &uri, QWidget *parent)
{
    auto *help = new HelpRegionControl(parent);
    help->setControl(control);
    help->setUri(uri);
    return help;
}

} // namespace PropertyForm
