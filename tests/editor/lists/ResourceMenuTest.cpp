// The page and station menus over the show "Gala", live and offline: which
// folders give rows and in what order, the sweep, lazy loading with its
// answers, overlapping refreshes, a failed listing, renumbering and sorting.
#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "async/ShowFixture.h"
#include "TestSupport.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVStationMenu.h"
#include "show/records/PageResource.h"
#include "show/records/StationResource.h"

#include <QSignalSpy>

namespace {

using EditorShow = ShowFixtureOf<TestEditorHost>;

// Plays the stations editor's part: loads every dirty row and answers the menu.
class MenuOwner : public QObject, public MVWebDAVListener
{
public:
    // The menu belongs to the form; the owner keeps a plain pointer to it and supplies the
    // handlers through which the menu asks for row text and unsaved state.
    explicit MenuOwner(MVResourceMenu *menu)
        : menu(menu)
    {
        // The text carries just the record's number, so one string list shows both which rows
        // exist and their order: station 7 reads "7: x".
        menu->menuHandlers.GetRowText = [](const ResourcePtr &res) { return QStringLiteral("%1: x").arg(res->resID); };
        menu->menuHandlers.IsResourceUnsaved = [this](const ResourcePtr &res) { return unsaved.contains(res); };
        // Each finished listing is counted and starts the load chain. The first request comes from
        // here, and each answer, good or bad, asks for the next dirty row; without that step the
        // rows behind it would stay dirty and refresh() would wait in vain.
        connect(menu, &MVResourceMenu::DirectoryUpdated, this, [this] {
            ++updates;
            this->menu->RequestNextDirtyRow(this);
        });
    }
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { }
    void FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &) override { }
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &) override
    {
        failed << path;
        // The error names a path, not a record, so the failure goes to the first dirty row that
        // has one. This fits because rows are requested one at a time from the top. The loop stops
        // there, since a second row marked here would count as failed without having been asked
        // for.
        for (int row = 0; row < menu->count(); ++row)
            if (menu->rowData(row)->dirty && menu->rowData(row)->res) {
                menu->RowLoadFailed(menu->rowData(row)->res, code);
                break;
            }
        menu->RequestNextDirtyRow(this);
    }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &) override
    {
        const auto record = object.value<MVWebDAVRecordPtr>();
        // The answer is matched by the address of the record, not by its number, so a row whose
        // record was replaced in the meantime is not taken as loaded.
        for (int row = 0; row < menu->count(); ++row)
            if (menu->rowData(row)->res.get() == record.get()) {
                loaded << menu->rowData(row)->resID;
                menu->RowLoaded(menu->rowData(row)->res);
            }
        menu->RequestNextDirtyRow(this);
    }

    MVResourceMenu *menu;
    QList<ResourcePtr> unsaved;
    // Numbers in the order their answers came; a test clears the list to see whether a later
    // refresh loads anything again.
    QList<qint64> loaded;
    QStringList failed;
    int updates = 0;
};

// Each test runs once for each value of the bool that goes to show.start(). A test writes folders
// into the show, calls make() for a menu with its owner, then refresh(), and reads the rows when
// that returns.
class ResourceMenuTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(show.start(GetParam()));
        form.resize(300, 100);
        form.show();
    }
    // Runs before the members are destroyed, so requests still under way finish while the menu and
    // its owner exist.
    void TearDown() override { EXPECT_TRUE(show.host->waitForIdle()); }
    // Path, controller and editor window are all set before the first listing. A further call
    // replaces the owner and the spy, so the helpers work on the menu made last.
    template<class Menu> Menu *make(const QString &folder)
    {
        auto *menu = new Menu(&form);
        menu->path = folder;
        menu->setMorvantis(&show.controller);
        menu->setEditorWindow(show.host.get());
        owner = std::make_unique<MenuOwner>(menu);
        spy = std::make_unique<QSignalSpy>(menu, &MVResourceMenu::Loading);
        return menu;
    }
    // Starts a listing and waits until it has ended and its rows are loaded. The number is the one
    // to select; -1 leaves the selection alone. The menu must not carry the undefined entry,
    // because its rows have no data to look at.
    bool refresh(qint64 select = -1)
    {
        // Read before the call, so that a listing answered during the call itself still counts as
        // new.
        const int updates = owner->updates;
        owner->menu->RefreshListing(select);
        return TestSupport::waitFor([&] {
            if (owner->updates <= updates)
                return false;
            for (int row = 0; row < owner->menu->count(); ++row) {
                const MVResourceListRowDataRef data = owner->menu->rowData(row);
                // A row still to be loaded keeps the wait going. Rows without a record and rows
                // with unsaved records are left out, as they may stay dirty.
                if (data->dirty && data->res && !owner->unsaved.contains(data->res))
                    return false;
            }
            return true;
        });
    }
    QStringList texts() const
    {
        QStringList all;
        for (int row = 0; row < owner->menu->count(); ++row)
            all << owner->menu->itemText(row);
        return all;
    }
    bool writePage(const QString &folder)
    {
        PageResource page;
        return show.write("stations/3/" + folder + "/0.page", page.StringValue());
    }
    bool writeStation(const QString &folder)
    {
        StationResource station;
        return show.write("stations/" + folder + "/station.cfg", station.StringValue());
    }

    // Members are destroyed from the bottom up: the spy and the owner go first, then the form with
    // its menu, and the show last, so the controller outlives the menu that uses it.
    EditorShow show;
    RecordingHooks hooks;
    QWidget form;
    std::unique_ptr<MenuOwner> owner;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_P(ResourceMenuTest, PagesAreTheFoldersNamedPInNumberOrder)
{
    // Seven folders give five rows: "html" is no page, "P4" counts despite its capital, and "p03"
    // and "p3" are both number 3. Sorted as numbers, 10 comes after 4; sorted as text it would
    // follow 1.
    for (const char *folder : { "p10", "p2", "p1", "P4", "p03", "p3", "html" })
        ASSERT_TRUE(writePage(folder));
    // Neither a folder inside a page folder nor a loose file may add a row.
    ASSERT_TRUE(writePage("p2/deeper"));
    ASSERT_TRUE(show.write("stations/3/readme.txt", "x"));
    auto *menu = make<MVPageMenu>("stations/3/");
    ASSERT_TRUE(refresh(4));
    EXPECT_EQ(texts(), (QStringList { "1: x", "2: x", "3: x", "4: x", "10: x" })) << "p3 and p03 give one row";
    EXPECT_EQ(menu->PageCount(), 5);
    EXPECT_EQ(menu->HighestID(), 10);
    EXPECT_EQ(menu->currentIndex(), 3) << "the remembered page";
    EXPECT_EQ(menu->PageNumberByIndex(4), 10);
    EXPECT_EQ(menu->GetResourceByID(10)->Path(), "stations/3/p10/0.page");
    // One load for each row, so the doubled number 3 is loaded once.
    EXPECT_EQ(owner->loaded.size(), 5);

    // Removed on disk without telling the menu, so the next listing alone can show that page 10 is
    // gone.
    ASSERT_TRUE(QDir(show.file("stations/3/p10")).removeRecursively());
    owner->loaded.clear();
    ASSERT_TRUE(refresh());
    EXPECT_EQ(menu->PageCount(), 4);
    EXPECT_TRUE(owner->loaded.isEmpty()) << "listed pages are not loaded again";
    EXPECT_EQ(menu->currentIndex(), 3) << "-1 keeps the selection";
}

TEST_P(ResourceMenuTest, StationsAreTheNumberedFoldersAndKeepTheirRecords)
{
    // "007" is station 7, but its category and directory keep the folder's own spelling; a path
    // rebuilt from the number would give "stations/7/", which does not exist.
    for (const char *folder : { "12", "1", "3", "007", "html" })
        ASSERT_TRUE(writeStation(folder));
    ASSERT_TRUE(writeStation("3/x"));
    ASSERT_TRUE(show.write("stations/readme.txt", "x"));
    auto *menu = make<MVStationMenu>("stations/");
    ASSERT_TRUE(refresh());
    EXPECT_EQ(texts(), (QStringList { "1: x", "3: x", "7: x", "12: x" }));
    const MVResourceListRowDataRef seven = menu->rowData(menu->RowWithID(7));
    EXPECT_EQ(seven->category, "007");
    EXPECT_EQ(seven->res->directory, "stations/007/");

    const ResourcePtr one = menu->GetResourceByID(1);
    // Stations 3 and 12 both vanish from disk below. Just 12 is swept, since dropping the row of 3
    // would lose the edits held in its record.
    owner->unsaved << menu->GetResourceByID(3);
    ASSERT_TRUE(QDir(show.file("stations/3")).removeRecursively());
    ASSERT_TRUE(QDir(show.file("stations/12")).removeRecursively());
    ASSERT_TRUE(refresh());
    EXPECT_EQ(texts(), (QStringList { "1: x", "3: x", "7: x" })) << "unsaved station 3 stays";
    // The refresh keeps the same record object, so pointers taken before it stay valid for the
    // row.
    EXPECT_EQ(menu->GetResourceByID(1), one);
}

TEST_P(ResourceMenuTest, RenumberingAndSortingFollowTheStations)
{
    for (const char *folder : { "1", "3", "12" })
        ASSERT_TRUE(writeStation(folder));
    auto *menu = make<MVStationMenu>("stations/");
    ASSERT_TRUE(refresh(3));
    // Watched from here on, after the selection made by the refresh; renumbering and sorting are
    // not the user's choice and must not be reported as one.
    QSignalSpy changes(menu, &SuperPopupMenu::UserChanged);
    // 12 is taken, so the call refuses with a beep and changes nothing. The next refusal is for a
    // station that has no row.
    EXPECT_FALSE(menu->RenumberStation(3, 12));
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_FALSE(menu->RenumberStation(5, 6));
    ASSERT_TRUE(menu->RenumberStation(3, 20));
    // Sorting is a separate call after renumbering. Station 3, now 20, moves from the second row
    // to the third, and the selection goes with it.
    menu->SortByRowTagAt();
    EXPECT_EQ(texts(), (QStringList { "1: x", "12: x", "20: x" }));
    EXPECT_EQ(menu->SelectedRowData()->resID, 20);
    EXPECT_EQ(menu->RowTag(2), 20);
    EXPECT_EQ(changes.size(), 0);
}

TEST_P(ResourceMenuTest, AFailedLoadIsMarkedAndTheChainGoesOn)
{
    for (const char *folder : { "1", "2", "3" })
        ASSERT_TRUE(writeStation(folder));
    // The folder stays, so the listing still gives station 2 a row; it is the load of its record
    // that fails.
    ASSERT_TRUE(QFile::remove(show.file("stations/2/station.cfg")));
    auto *menu = make<MVStationMenu>("stations/");
    ASSERT_TRUE(refresh());
    EXPECT_EQ(owner->loaded, (QList<qint64> { 1, 3 }));
    // The failed row is no longer dirty. If it were, the chain would ask for it again and not
    // reach station 3.
    EXPECT_FALSE(menu->rowData(1)->dirty);
    EXPECT_FALSE(menu->itemIcon(1).isNull()) << "a warning on the failed row";
    EXPECT_FALSE(menu->RequestNextDirtyRow(owner.get()));
    // Loading ends with false even though one of the rows failed.
    EXPECT_FALSE(spy->last().value(0).toBool());

    // Renumbered past the others, the failed row's warning goes with it.
    ASSERT_TRUE(menu->RenumberStation(2, 9));
    // The rows were 1, 2, 3 and become 1, 3, 9, so station 3 now sits at index 1, where the
    // warning was.
    menu->SortByRowTagAt();
    ASSERT_EQ(menu->RowTag(2), 9);
    EXPECT_TRUE(menu->rowData(2)->loadFailed);
    EXPECT_FALSE(menu->itemIcon(2).isNull()) << "the warning is on the renumbered row";
    EXPECT_TRUE(menu->itemIcon(1).isNull()) << "and not on the row that took its place";
}

TEST_P(ResourceMenuTest, OverlappingRefreshesEndOnceAndSweepNothing)
{
    for (const char *folder : { "1", "2" })
        ASSERT_TRUE(writeStation(folder));
    auto *menu = make<MVStationMenu>("stations/");
    ASSERT_TRUE(refresh());
    // Not waited for, so that the next refresh starts while this listing may still be running.
    menu->RefreshListing(-1);
    ASSERT_TRUE(refresh());
    // Gives a late end of the first listing the chance to arrive; it would raise the count to 3.
    // The expected 2 are the first refresh and one for the overlapping pair.
    ASSERT_TRUE(show.host->waitForIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(owner->updates, 2);
    EXPECT_EQ(texts(), (QStringList { "1: x", "2: x" }));
}

TEST(ResourceMenuNumbers, LooksUpAndEmptyMenus)
{
    MVStationMenu menu;
    EXPECT_EQ(menu.HighestID(), -1);
    // -1 means "not found" and is not itself a number to be found.
    EXPECT_EQ(menu.RowWithID(-1), -1);
    EXPECT_EQ(menu.rowData(0), nullptr);
    EXPECT_EQ(menu.SelectedRowData(), nullptr);
    menu.AddResourceWithID(4, nullptr, QString(), 0, QDateTime());
    EXPECT_EQ(menu.itemText(0), "*") << "a row without its record";
    // Selecting a number that has no row leaves nothing selected rather than falling back to the
    // first row.
    menu.SelectRowWithID(9);
    EXPECT_EQ(menu.currentIndex(), -1);
}

// Opened with no row selected, a menu puts the undefined entry and a
// separator on top: every row keeps its own record, and those two rows have none.
TEST(ResourceMenuNumbers, RowsKeepTheirRecordsUnderTheUndefinedEntry)
{
    MVStationMenu stations;
    MVPageMenu pages;
    // Both kinds of menu go through the same steps, since the shift by the undefined entry must
    // hold for each.
    for (MVResourceMenu *menu : std::initializer_list<MVResourceMenu *> { &stations, &pages }) {
        SCOPED_TRACE(menu == &stations ? "station menu" : "page menu");
        auto record = [](qint64 id) {
            auto res = std::make_shared<StationResource>(id);
            return ResourcePtr(res);
        };
        const ResourcePtr three = record(3), five = record(5), four = record(4);
        menu->AddResourceWithID(3, three, "3", 0, QDateTime());
        menu->AddResourceWithID(5, five, "5", 0, QDateTime());
        // Opening the popup is what inserts the two top rows; closing it leaves them in place.
        // Records 3 and 5 move from rows 0 and 1 to rows 2 and 3.
        menu->showPopup();
        menu->hidePopup();
        ASSERT_EQ(menu->rowOffset(), 2);
        ASSERT_EQ(menu->count(), 4);
        EXPECT_EQ(menu->rowData(0), nullptr) << "the undefined entry";
        EXPECT_EQ(menu->rowData(1), nullptr) << "its separator";
        EXPECT_EQ(menu->EntryCount(), 2);
        // The top rows must not pass for number 0, which is a number a station can really have.
        EXPECT_EQ(menu->RowWithID(0), -1) << "no record numbered 0";
        EXPECT_EQ(menu->RowWithID(3), 2);
        EXPECT_EQ(menu->RowWithID(5), 3);
        EXPECT_EQ(menu->GetResourceByID(5), five);
        EXPECT_EQ(menu->RowWithResource(three), 2);
        EXPECT_EQ(menu->HighestID(), 5);
        EXPECT_EQ(menu->FirstID(), 3);
        menu->setCurrentIndex(3);
        ASSERT_NE(menu->SelectedRowData(), nullptr);
        EXPECT_EQ(menu->SelectedRowData()->res, five);

        // Rows added and deleted below the entry keep their records too.
        menu->AddResourceWithID(4, four, "4", 0, QDateTime());
        // The new row goes in by number, between 3 at row 2 and 5, which moves on to row 4.
        EXPECT_EQ(menu->RowWithID(4), 3);
        // The tag belongs to the visible row and the number to its data; a shift applied to one
        // and not the other shows up here.
        for (int row = 2; row < menu->count(); ++row)
            EXPECT_EQ(menu->rowData(row)->resID, menu->RowTag(row)) << row;
        menu->DeleteRow(menu->RowWithID(3));
        EXPECT_EQ(menu->FirstID(), 4);
        // Record 5 was selected at row 3, moved to 4 with the insertion and back to 3 with the
        // deletion, and is still the selected one.
        EXPECT_EQ(menu->SelectedRowData()->res, five);
    }
    EXPECT_EQ(pages.PageCount(), 2);
    // Station 5 becomes 0, which sorts before 4 but must stay below the undefined entry and its
    // separator.
    EXPECT_TRUE(stations.RenumberStation(5, 0)) << "0 is free";
    EXPECT_EQ(stations.GetResourceByID(0), stations.SelectedRowData()->res);
    stations.SortByRowTagAt();
    EXPECT_EQ(stations.RowTag(0), SuperPopupMenu::kUndefinedTag) << "the undefined entry stays on top";
    EXPECT_EQ(stations.RowTag(2), 0);
    EXPECT_EQ(stations.RowTag(3), 4);
    EXPECT_EQ(stations.SelectedRowData()->resID, 0) << "the selected station stays selected";
}

INSTANTIATE_TEST_SUITE_P(Modes, ResourceMenuTest, ::testing::Bool(), ModeName);

} // namespace
