// The simple resource list: cells from the owner, a failing cell kept, and the
// look-ups by resource, by text and by selection.
#include "common/Exception.h"
#include "editor/lists/ResourceListBox.h"
#include "show/records/MacroResource.h"

#include <gtest/gtest.h>

namespace {

// A handler that throws for one column must cost that cell alone: the old text stays and the
// columns after it are still filled.
TEST(SimpleResourceList, FillsCellsFromTheOwnerAndKeepsAFailingOne)
{
    ResourceListBox list;
    list.setColumnCount(3);
    auto macro = std::make_shared<MacroResource>(4);
    const int row = list.AddRow(QStringList { "old0", "old1", "old2" });
    // The resource is stored as the row's data, and this is how the refresh finds the row again.
    list.setRowData(row, ResourceListBox::RowResource(macro));
    list.GetCellTextHandler = [](const ResourcePtr &res, qint64 column) -> QString {
        // Thrown for the middle of three columns, so the test sees a cell filled before the
        // failure and one after it.
        if (column == 1)
            throw RuntimeException("no text");
        return QStringLiteral("Macro %1/%2").arg(res->resID).arg(column);
    };
    list.RefreshRowWithResource(macro);
    EXPECT_EQ(list.CellText(row, 0), "Macro 4/0");
    EXPECT_EQ(list.CellText(row, 1), "old1");
    EXPECT_EQ(list.CellText(row, 2), "Macro 4/2");
    // A row of -1 and a resource that is not in the list are both passed over without an error.
    list.RefreshRow(-1);
    list.RefreshRowWithResource(macro->Clone());
}

TEST(SimpleResourceList, FindsRowsByResourceTextAndSelection)
{
    ResourceListBox list;
    list.setColumnCount(2);
    auto first = std::make_shared<MacroResource>(1);
    // The section takes row 0, so the macro's row is 1.
    list.AddSection("Macros");
    const int row = list.AddRow(QStringList { "Main Show", QString() });
    list.setRowData(row, ResourceListBox::RowResource(first));
    EXPECT_EQ(list.RowWithResource(first), row);
    EXPECT_EQ(list.RowWithResource(first->Clone()), -1) << "by identity, not by equal content";
    // The text is compared without regard to case.
    EXPECT_EQ(list.RowWithValue("main show", 0), row);
    // The macro's second cell is empty too, but the section's row comes first and has no text in
    // that column.
    EXPECT_EQ(list.RowWithValue(QString(), 1), 0) << "the first row whose cell is empty";
    EXPECT_EQ(list.SelectedResource(), nullptr);
    list.setSelectedRow(row);
    EXPECT_EQ(list.SelectedResource(), first);
}

} // namespace
