#include "controls/ListBoxExtensions.h"

#include <QComboBox>

namespace ListBoxExtensions {

void SelectByText(QComboBox *menu, const QString &text)
{
    if (!menu)
        return;
    for (int row = 0; row < menu->count(); ++row) {
        if (menu->itemText(row).compare(text, Qt::CaseInsensitive) == 0) {
            menu->setCurrentIndex(row);
            return;
        }
    }
}

} // namespace ListBoxExtensions
