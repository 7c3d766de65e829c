/*
 * Finds the topmost selected row of an item view and picks a combo box row by its text.
 */
#include "controls/ListBoxExtensions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>

namespace ListBoxExtensions {

int FirstSelectedRow(const QAbstractItemView *list)
{
    if (!list || !list->selectionModel())
        return -1;
    int first = -1;
    for (const QModelIndex &index : list->selectionModel()->selectedIndexes()) {
        // Selected indexes come in no promised row order, so the lowest is searched for: rows 5
        // and 2 give 2. Children of a tree's rows are skipped.
        if (index.parent() == list->rootIndex() && (first < 0 || index.row() < first))
            first = index.row();
    }
    return first;
}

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
