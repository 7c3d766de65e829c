#include "editor/panels/PanelLabels.h"

#include <QLabel>

namespace PanelLabels {

QLabel *Bold(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace PanelLabels
