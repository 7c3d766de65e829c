#include "navigator/shows/ShowListModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

void feed(ShowListModel &model, const QStringList &paths)
{
    for (const QString &path : paths)
        model.ReceiveListingEntry(path);
}

} // namespace

TEST(ShowListModel, AListingKeepsShowsAndHidesDotEntries)
{
    ShowListModel model;
    feed(model, { "shows/", "shows/.activeshow", "shows/.hidden/", "shows/zeta/", "shows/Alpha", "shows/notes.txt",
                  "shows/say \"hi\"/", "other/thing", "" });
    EXPECT_EQ(model.ShowNames(), (QStringList { "Alpha", "notes.txt", "say \"hi\"", "zeta" }));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Show Name");

    // Only a complete listing replaces the rows.
    feed(model, { "shows/", "shows/Beta/" });
    EXPECT_EQ(model.RowCount(), 4);
    EXPECT_FALSE(model.ReceiveListingEntry("shows/Gamma"));
    EXPECT_TRUE(model.ReceiveListingEntry(""));
    EXPECT_EQ(model.ShowNames(), (QStringList { "Beta", "Gamma" }));
    // An end marker with no listing begun changes nothing; an empty listing empties.
    EXPECT_FALSE(model.ReceiveListingEntry(""));
    EXPECT_EQ(model.RowCount(), 2);
    feed(model, { "shows/", "" });
    EXPECT_EQ(model.RowCount(), 0);
}

TEST(ShowListModel, TwoModelsGatherApart)
{
    ShowListModel a, b;
    a.ReceiveListingEntry("shows/");
    b.ReceiveListingEntry("shows/");
    a.ReceiveListingEntry("shows/One");
    b.ReceiveListingEntry("shows/Two");
    a.ReceiveListingEntry("");
    b.ReceiveListingEntry("");
    EXPECT_EQ(a.ShowNames(), QStringList { "One" });
    EXPECT_EQ(b.ShowNames(), QStringList { "Two" });
}

TEST(ShowListModel, AFailedListingEmptiesTheRowsAndSaysWhy)
{
    ShowListModel model;
    feed(model, { "shows/", "shows/Alpha/", "" });
    QSignalSpy notices(&model, &ShowListModel::NoticeChanged);
    for (const auto &[code, text] : { std::pair<qint64, const char *> { 401, "Password required" },
                                      { 404, "Error 404" }, { 110, "Error 110" } }) {
        SCOPED_TRACE(code);
        feed(model, { "shows/", "shows/Half" }); // cut short by the failure
        model.ListingFailed(code);
        EXPECT_EQ(model.RowCount(), 0);
        EXPECT_EQ(model.notice(), text);
        EXPECT_FALSE(model.ReceiveListingEntry("")); // the cut listing never completes
    }
    feed(model, { "shows/", "shows/Alpha/", "" });
    EXPECT_TRUE(model.notice().isEmpty());
    EXPECT_EQ(notices.size(), 4);
}

TEST(ShowListModel, TheActiveRoleAndTheRules)
{
    ShowListModel model;
    feed(model, { "shows/", "shows/Alpha/", "shows/Beta/", "" });
    // Nothing active and nothing selected: "Active", disabled.
    EXPECT_TRUE(model.MenuActivateChecked(""));
    EXPECT_FALSE(model.MenuActivateEnabled(""));
    EXPECT_FALSE(model.MenuDownloadEnabled(""));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setActiveShowPath("shows/alpha/"));
    EXPECT_TRUE(model.data(model.index(0, 0), ShowListModel::ActiveRole).toBool());
    EXPECT_FALSE(model.data(model.index(1, 0), ShowListModel::ActiveRole).toBool());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(model.setActiveShowPath("shows/alpha")); // the same show: nothing
    EXPECT_TRUE(model.setActiveShowPath("shows/Beta"));
    EXPECT_EQ(changed.size(), 3); // the badge leaves one row and reaches the other

    struct Case
    {
        const char *selected;
        bool checked, activate, download;
    };
    for (const Case &c : { Case { "Alpha", false, true, true }, Case { "BETA", true, false, true },
                           Case { "", false, false, false } }) {
        SCOPED_TRACE(c.selected);
        EXPECT_EQ(model.MenuActivateChecked(c.selected), c.checked);
        EXPECT_EQ(model.MenuActivateEnabled(c.selected), c.activate);
        EXPECT_EQ(model.MenuDeleteEnabled(c.selected), c.activate);
        EXPECT_EQ(model.MenuRenameEnabled(c.selected), c.activate);
        EXPECT_EQ(model.MenuDownloadEnabled(c.selected), c.download);
        EXPECT_EQ(model.MenuEditEnabled(c.selected), c.download);
    }
    EXPECT_EQ(model.RowOfName("beta"), 1);
    EXPECT_EQ(model.RowOfName(""), -1);
}
