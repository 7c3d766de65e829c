// Helpers on list boxes and popup menus.
#pragma once

class QAbstractItemView;
class QComboBox;
class QString;

namespace ListBoxExtensions {

// The lowest selected row of the view's top level, or -1 when nothing is selected.
int FirstSelectedRow(const QAbstractItemView *list);

// Selects the first row whose text equals text, ignoring letter case; when no
// row matches, the selection is unchanged.
void SelectByText(QComboBox *menu, const QString &text);

} // namespace ListBoxExtensions
