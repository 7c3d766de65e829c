// The one role set of every list model of the application: each view and
// delegate reads a row through these roles, never through a list of its own.
#pragma once

#include <Qt>

namespace ListRoles {

enum Role : int {
    // The text shown (a section's title without its marker).
    Display = Qt::DisplayRole,
    // The value that sorting compares: a number sorts by value, a text
    // without regard to case.
    SortKey = Qt::UserRole + 1,
    // RowKind of the row, as an int.
    Kind,
    // The owner's object for the row (a device, a resource), any QVariant.
    RowData,
    // The owner's value for one cell; column 0 may hold a row button.
    CellTag,
    // QList<QPixmap> drawn at the right end of the row.
    Badges,
};

enum class RowKind : int { Item = 0, Section = 1, Spacer = 2 };

} // namespace ListRoles
