// The resource list's hierarchical mode over the show "Gala", live and
// offline: sub-folders as category rows, their files as child rows listed on
// expansion, and the sweeps of the two kinds of listing.
#include "ResourceListFixture.h"

#include "common/text/StringExtensions.h"

#include <QDir>

namespace {

// Runs the list with showHierarchical on and checks which rows its two kinds of listing make and
// sweep. The folder's own listing, started by refresh(), makes and removes the category rows; a
// category's listing, started by expand() or RefreshCategoryListing, does the same for the child
// rows below it. The tests write record files, start a listing and compare shown(), which puts
// depth, record number and folder leaf in one text per row.
class ResourceCategories : public ResourceListTest
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base only returns from the base, so without this wrapper the next
        // line could use a list that is still null.
        ASSERT_NO_FATAL_FAILURE(ResourceListTest::SetUp());
        list->showHierarchical = true;
        list->resourceHandlers.MakeNewCategoryResource = [this](const QString &) {
            auto category = std::make_shared<TimerResource>(0);
            // A category has no record file to load. Listed as unsaved, it cannot keep chainDone()
            // false while its row is dirty.
            owner->unsaved << category;
            return category;
        };
        list->resourceHandlers.GetCellText = [](const ResourcePtr &res, int column) {
            return column == 0 ? QString::number(res->resID) + ':' + StringExtensions::PathLeaf(res->directory)
                               : QString();
        };
    }
    bool expand(int row)
    {
        // Read before the row expands, so an update sent during the call still counts as a new
        // one.
        const int updates = owner->directoryUpdates;
        list->setRowExpanded(row, true);
        return TestSupport::waitFor([&] { return owner->directoryUpdates > updates && chainDone(); });
    }
    QStringList shown() const
    {
        QStringList texts;
        for (int row = 0; row < list->RowCount(); ++row)
            texts << QString(list->RowDepth(row), '>') + list->CellText(row, 0);
        return texts;
    }
};

TEST_P(ResourceCategories, SubFoldersBecomeCategoryRowsAndExpandToTheirRecords)
{
    ASSERT_TRUE(writeTimer(1, "A", "timers/Main/1.timer"));
    ASSERT_TRUE(writeTimer(4, "B", "timers/Main/4.timer"));
    ASSERT_TRUE(writeTimer(9, "C", "timers/Main/deeper/9.timer"));
    ASSERT_TRUE(writeTimer(2, "D", "timers/2 Side/2.timer"));
    ASSERT_TRUE(writeTimer(5, "Top", "timers/5.timer"));
    ASSERT_TRUE(refresh());
    EXPECT_EQ(shown(), (QStringList { "0:2 Side", "0:Main" }))
        << "collapsed; a file directly in the folder is no row in this mode";
    EXPECT_EQ(list->RowCountFolders(), 2);
    // The row's number comes from the folder name, 2 for "2 Side", while the record made in SetUp
    // keeps 0; that is why shown() prints "0:2 Side".
    EXPECT_EQ(list->rowData(list->RowWithCategory("2 side"))->resID, 2) << "numbered by their names";

    list->setSelectedRow(list->RowWithCategory("main"));
    ASSERT_TRUE(expand(list->RowWithCategory("Main")));
    EXPECT_EQ(shown(), (QStringList { "0:2 Side", "0:Main", ">1:Main", ">4:Main" }))
        << "a folder inside a category gives no row";
    EXPECT_EQ(list->selectedRow(), list->RowWithCategory("Main")) << "the expanded selected category stays selected";
    EXPECT_EQ(owner->loaded, (QList<qint64> { 1, 4 }));

    ASSERT_TRUE(QFile::remove(show.file("timers/Main/4.timer")));
    // A flat list keeps an unsaved row whose file is gone; a child row gets no such protection.
    owner->unsaved << list->rowData(list->RowWithID(4, "Main", 0))->res;
    const int updates = owner->directoryUpdates;
    list->RefreshCategoryListing("timers/Main/", -1, {});
    ASSERT_TRUE(TestSupport::waitFor([&] { return owner->directoryUpdates > updates; }));
    EXPECT_EQ(shown(), (QStringList { "0:2 Side", "0:Main", ">1:Main" }))
        << "a category's listing sweeps its removed file, unsaved or not";

    // The category's record has been in unsaved since it was made, yet its row is swept too.
    ASSERT_TRUE(QDir(show.file("timers/2 Side")).removeRecursively());
    ASSERT_TRUE(refresh());
    EXPECT_EQ(list->RowWithCategory("2 Side"), -1) << "a removed sub-folder goes with the folder's listing";
    EXPECT_GE(list->RowWithCategory("Main"), 0);
}

TEST_P(ResourceCategories, ARecordAddedToACollapsedCategoryExpandsItWithoutAListing)
{
    ASSERT_TRUE(writeTimer(1, "A", "timers/Main/1.timer"));
    ASSERT_TRUE(refresh());
    const int listings = show.host->listings.size();
    list->AddResourceWithID(7, std::make_shared<TimerResource>(7), "Main", 0, {});
    EXPECT_TRUE(list->RowExpanded(list->RowWithCategory("Main")));
    EXPECT_EQ(show.host->listings.size(), listings);
    // The file 1.timer was never listed, as the category was collapsed, so record 7 is the first
    // child.
    EXPECT_EQ(list->RowWithID(7, "Main", 0), list->RowWithCategory("Main") + 1);
    EXPECT_EQ(list->HighestID("Main"), 7);
    EXPECT_EQ(list->HighestID({}), 0) << "only category rows count without a category";
    list->SelectRowWithIDAndCategory(7, "main");
    EXPECT_EQ(list->selectedRow(), list->RowWithID(7, "Main", 0));
    // A number without a row clears the selection instead of keeping the old one.
    list->SelectCategoryWithID(42);
    EXPECT_TRUE(list->SelectedRows().isEmpty());
    EXPECT_EQ(list->RowWithCategory({}), -1);
    EXPECT_EQ(list->RowWithName({}), -1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ResourceCategories, ::testing::Bool(), ModeName);

} // namespace
