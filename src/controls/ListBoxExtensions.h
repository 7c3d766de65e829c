// Helpers on list boxes and popup menus.
#pragma once

class QComboBox;
class QString;

namespace ListBoxExtensions {

// Selects the first row whose text equals text, ignoring letter case; when no
// row matches, the selection is unchanged.
void SelectByText(QComboBox *menu, const QString &text);

} // namespace ListBoxExtensions
