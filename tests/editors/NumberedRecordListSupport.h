// What the tests of the list editors of numbered records (groups, timers) ask
// of the editor's list: whether every row has arrived, and a column's texts.
#pragma once

#include "EditorFixture.h"
#include "TestSupport.h"
#include "editor/lists/MVResourceListBox.h"

#include <QStringList>
#include <QWidget>

namespace NumberedRecordListSupport {

// The listing and the lazy loads have all answered.
inline bool Loaded(EditorFixture &f, MVResourceListBox *list, const QWidget *loadIndicator)
{
    return TestSupport::waitFor([&f, list, loadIndicator] {
        if (loadIndicator->isVisible() || !f.host().waitForIdle(0))
            return false;
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->rowData(row)->dirty)
                return false;
        return true;
    });
}

inline QStringList Cells(MVResourceListBox *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->RowCount(); ++row)
        texts << list->CellText(row, column);
    return texts;
}

} // namespace NumberedRecordListSupport
