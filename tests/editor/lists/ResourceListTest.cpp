// The resource list over a show folder, live at the device double and offline:
// mark and sweep, lazy loading in order, the listing's end and its failures,
// overlapping refreshes and the category rows.
#include "ResourceListFixture.h"
#include "common/Exception.h"

#include <QDir>

namespace {

using ResourceListing::NumberFromFileName;

// Follows a listing from file names to loaded rows. RefreshListing marks and updates rows as
// entries arrive, sweeps those not seen when the listing ends and reports DirectoryUpdated; the
// owner then requests dirty rows one by one, each answer or error asking for the next. The tests
// change files between refreshes and compare row texts, record pointers and the order of loads.
// Derived fixtures swap the device options to make the listing fail or to read the device's access
// log.
TEST(ResourceListNames, NumberOfARecordFile)
{
    // The digits of the first two dotted parts are joined without padding: "12.50.cue" gives 1250,
    // and "1.2.3.cue" gives 12, its third part dropped. Reading stops at the first character that
    // is no digit, so "3x" is 3, while a name without leading digits gives no number rather than
    // 0.
    const struct
    {
        const char *path;
        std::optional<qint64> number;
    } cases[] = {
        { "7.timer", 7 },           { "00012345.tcevent", 12345 }, { "12.50.cue", 1250 },
        { "3x.timer", 3 },          { "abc.timer", std::nullopt }, { "-4.timer", -4 },
        { ".timer", std::nullopt }, { "1.2.3.cue", 12 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberFromFileName(QString::fromLatin1(c.path)), c.number) << c.path;
}

TEST(ResourceListNames, ListingEndsAtAnEmptyNameWithoutTheFolderFlag)
{
    EXPECT_TRUE(ResourceListing::IsListingEnd(QString(), false));
    EXPECT_FALSE(ResourceListing::IsListingEnd(QString(), true)) << "the show root's own entry";
    EXPECT_FALSE(ResourceListing::IsListingEnd(QStringLiteral("timers/"), true));
}

TEST_P(ResourceListTest, ListsRecordFilesByNumberAndLoadsThemInOrder)
{
    // Written out of order, and with 12 next to 3 and 5: sorted as text, 12 would come before 3.
    ASSERT_TRUE(writeTimer(12, "Late"));
    ASSERT_TRUE(writeTimer(1, "Dawn"));
    ASSERT_TRUE(writeTimer(5, "Noon"));
    ASSERT_TRUE(writeTimer(3, "Three", "timers/3x.timer"));
    // This name passes the owner's suffix check but has no number, whereas readme.txt below is
    // already refused by ValidateFilePath.
    ASSERT_TRUE(writeTimer(0, "Nameless", "timers/abc.timer"));
    ASSERT_TRUE(show.write("timers/readme.txt", "notes"));
    ASSERT_TRUE(writeTimer(7, "Deep", "timers/sub/7.timer"));
    ASSERT_TRUE(refresh());
    EXPECT_EQ(rows(), (QStringList { "1:Dawn", "3:Three", "5:Noon", "12:Late" }))
        << "abc.timer would share row 0 with every such file; the sub-folder's file is no row";
    EXPECT_EQ(owner->loaded, (QList<qint64> { 1, 3, 5, 12 })) << "one at a time, top to bottom";
    EXPECT_TRUE(owner->failed.isEmpty()) << owner->failed.join(", ").toStdString();
}

TEST_P(ResourceListTest, ARecordFileIsReadUnderTheNameItWasListedBy)
{
    ASSERT_TRUE(writeTimer(5, "Five"));
    // The owner's check ignores case, so these files become rows. A path built from the number,
    // such as "timers/7.timer" or "timers/4.timer", would miss them where file names are
    // case-sensitive.
    ASSERT_TRUE(writeTimer(7, "Seven", "timers/7.TIMER"));
    ASSERT_TRUE(writeTimer(9, "Nine", "timers/9.Timer"));
    ASSERT_TRUE(writeTimer(4, "Four", "timers/004.TIMER"));
    ASSERT_TRUE(refresh());
    EXPECT_EQ(rows(), (QStringList { "4:Four", "5:Five", "7:Seven", "9:Nine" }));
    EXPECT_TRUE(owner->failed.isEmpty()) << owner->failed.join(", ").toStdString();
    QStringList paths;
    for (int row = 0; row < list->RowCount(); ++row)
        paths << list->rowData(row)->res->Path();
    EXPECT_EQ(paths, (QStringList { "timers/004.TIMER", "timers/5.timer", "timers/7.TIMER", "timers/9.Timer" }));
    // A new number names its own file; its copies keep the listed one.
    const ResourcePtr seven = list->rowData(2)->res;
    EXPECT_EQ(seven->Clone()->Path(), "timers/7.TIMER");
    // Until the number changes, the record keeps the listed name; from then on the path is built
    // from the number with the usual suffix.
    seven->resID = 8;
    EXPECT_EQ(seven->Path(), "timers/8.timer");
}

TEST_P(ResourceListTest, AColumnItsOwnerWritesKeepsItsTextWhenTheRowIsRefreshed)
{
    ASSERT_TRUE(writeTimer(1, "Dawn"));
    ASSERT_TRUE(writeTimer(5, "Noon"));
    ASSERT_TRUE(refresh());
    // The loaded rows' cells are made when painted or read; whether a paint
    // came yet depends on the machine's load, so read them before the owner
    // takes the column.
    ASSERT_EQ(rows(), (QStringList { "1:Dawn", "5:Noon" }));
    list->ownerTextColumn = 0;
    list->setCellText(0, 0, QStringLiteral("live"));
    int askedForOwnColumn = 0;
    // A copy of the handler is kept because the wrapper replaces it; calling it through the list
    // would make the wrapper call itself without end.
    const auto cellText = list->resourceHandlers.GetCellText;
    list->resourceHandlers.GetCellText = [&](const ResourcePtr &res, int column) {
        askedForOwnColumn += column == 0 ? 1 : 0;
        return cellText(res, column);
    };
    static_cast<TimerResource *>(list->rowData(0)->res.get())->name = QStringLiteral("Sunrise");
    // Row 0 is remade by RefreshRow and row 1 by RowLoaded, so both ways of renewing cells are
    // shown to leave column 0 alone while column 1 becomes "Sunrise".
    list->RefreshRow(0, false);
    list->RowLoaded(list->rowData(1)->res);
    EXPECT_EQ(rows(), (QStringList { "live:Sunrise", "5:Noon" }));
    EXPECT_EQ(askedForOwnColumn, 0) << "the owner's column is never asked for";
}

// A loaded row's cells are made when it is shown or read, once, not as each
// record arrives: a list of thousands of long cells pays for the rows in
// sight. A cell whose owner fails keeps its text.
TEST_P(ResourceListTest, LoadedCellsAreMadeWhenShownOrRead)
{
    for (int id = 1; id <= 40; ++id)
        ASSERT_TRUE(writeTimer(id, QStringLiteral("T%1").arg(id)));
    QList<qint64> asked; // the records whose name cell was made
    bool failing = false;
    const auto cellText = list->resourceHandlers.GetCellText;
    list->resourceHandlers.GetCellText = [&](const ResourcePtr &res, int column) {
        // Counts only the name cell of valid records, so cells made for placeholders before their
        // load do not blur the count.
        if (column == 1 && res && res->valid) {
            asked << res->resID;
            if (failing)
                throw RuntimeException(QStringLiteral("unreadable"));
        }
        return cellText(res, column);
    };
    ASSERT_TRUE(refresh());
    ASSERT_EQ(list->RowCount(), 40);
    // repaint() paints at once, so the rows in sight have been asked for by the next line.
    list->viewport()->repaint();
    // One more for a row partly visible at the bottom. Row r holds record r + 1, so the records in
    // sight are 1 up to this number.
    const int inSight = list->VisibleRows() + 1;
    // Guards the checks below: rows 34 and on must be out of sight, or painting could have made
    // their cells already.
    ASSERT_LT(inSight, 30);
    ASSERT_FALSE(asked.isEmpty()) << "the rows in sight are made as they paint";
    for (const qint64 id : std::as_const(asked))
        EXPECT_LE(id, inSight) << "record " << id << " is out of sight";

    // Three ways of reading make a cell out of sight: the list's text, the model's accessible text
    // and a search by name.
    EXPECT_EQ(list->CellText(34, 1), "T35");
    EXPECT_EQ(list->listModel()->index(35, 1).data(Qt::AccessibleTextRole).toString(), "T36");
    EXPECT_EQ(list->FindRowByName(QStringLiteral("T38"), 1), 37);
    // The search for T38 has passed row 34, and this reads it once more; record 35 must still have
    // been asked only once.
    EXPECT_EQ(list->CellText(34, 1), "T35");
    EXPECT_EQ(asked.count(35), 1) << "made once";

    // Read before the failures start, so the cell has a text to fall back on. The refresh then
    // throws inside the handler, and "T40" stays instead of "Renamed".
    ASSERT_EQ(list->CellText(39, 1), "T40");
    failing = true;
    static_cast<TimerResource *>(list->rowData(39)->res.get())->name = QStringLiteral("Renamed");
    list->RefreshRow(39, false);
    EXPECT_EQ(list->CellText(39, 1), "T40");
    EXPECT_EQ(list->CellText(39, 0), "40") << "the next column follows";
}

TEST_P(ResourceListTest, ARefreshSweepsGoneFilesKeepsUnsavedOnesAndReloadsOnlyChangedOnes)
{
    for (qint64 id : { 1, 5, 12 })
        ASSERT_TRUE(writeTimer(id, QStringLiteral("T%1").arg(id)));
    ASSERT_TRUE(refresh());
    // Kept to compare the pointer later: a row swept and added again would show the same text but
    // hold another record.
    const ResourcePtr one = list->rowData(list->RowWithID(1, {}, 0))->res;
    auto fresh = std::make_shared<TimerResource>(40);
    fresh->name = "New";
    // Record 40 has no file, so the sweep would take its row if the owner did not report it as
    // unsaved.
    list->AddResourceWithID(40, fresh, {}, 0, {});
    owner->unsaved << fresh;

    ASSERT_TRUE(QFile::remove(show.file("timers/12.timer")));
    ASSERT_TRUE(writeTimer(5, "Changed"));
    // Changes are found by modification time. A rewrite right after the first listing might get
    // the same time, so it is moved a minute ahead.
    ASSERT_TRUE(show.touch("timers/5.timer", QDateTime::currentDateTime().addSecs(60)));
    ASSERT_TRUE(writeTimer(9, "T9"));
    owner->loaded.clear();
    ASSERT_TRUE(refresh(9));
    EXPECT_EQ(rows(), (QStringList { "1:T1", "5:Changed", "9:T9", "40:New" }));
    EXPECT_EQ(owner->loaded, (QList<qint64> { 5, 9 })) << "the unchanged file is not loaded again";
    EXPECT_EQ(list->rowData(list->RowWithID(1, {}, 0))->res, one) << "its row and record stay";
    EXPECT_EQ(list->selectedRow(), list->RowWithID(9, {}, 0));

    owner->loaded.clear();
    ASSERT_TRUE(refresh(77));
    EXPECT_TRUE(owner->loaded.isEmpty());
    EXPECT_EQ(list->selectedRow(), -1) << "no number 77: the selection is cleared";
}

TEST_P(ResourceListTest, ARecordAnsweredNotFoundMidChainIsMarkedAndTheChainGoesOn)
{
    for (qint64 id : { 1, 2, 3 })
        ASSERT_TRUE(writeTimer(id, QStringLiteral("T%1").arg(id)));
    // Runs after the listing has ended and before the first load request, so file 2 has a row but
    // is gone when the chain reaches it.
    owner->beforeChain = [this] { QFile::remove(show.file("timers/2.timer")); };
    ASSERT_TRUE(refresh());
    // Otherwise the next refresh would delete the file again before it is loaded.
    owner->beforeChain = nullptr;
    EXPECT_EQ(owner->loaded, (QList<qint64> { 1, 3 }));
    const int row = list->RowWithID(2, {}, 0);
    ASSERT_GE(row, 0);
    // The chain picks dirty rows, so a row left dirty after its failure would be asked for again
    // and record 3 would not get its turn.
    EXPECT_FALSE(list->rowData(row)->dirty) << "a failed row no longer blocks the rows below it";
    EXPECT_EQ(list->BadgeList(row).size(), 1) << "it shows a warning";

    ASSERT_TRUE(writeTimer(2, "Back"));
    ASSERT_TRUE(show.touch("timers/2.timer", QDateTime::currentDateTime().addSecs(120)));
    owner->loaded.clear();
    ASSERT_TRUE(refresh());
    EXPECT_EQ(owner->loaded, (QList<qint64> { 2 })) << "a new modification time retries it";
    EXPECT_TRUE(list->BadgeList(list->RowWithID(2, {}, 0)).isEmpty());
    EXPECT_EQ(rows().value(1), "2:Back");
}

// A missing folder lists as an empty one; nothing is made before a record is stored there.
TEST_P(ResourceListTest, AMissingFolderIsListedEmptyAndNotMade)
{
    ASSERT_TRUE(refresh());
    EXPECT_EQ(list->RowCount(), 0);
    // A request to make the folder might still be queued, so the check waits until the host is
    // idle.
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_FALSE(QFileInfo::exists(show.file("timers"))) << "the listing made the folder";
}

TEST_P(ResourceListTest, OverlappingRefreshesSweepNothingOfEachOther)
{
    for (qint64 id : { 1, 2, 3, 4 })
        ASSERT_TRUE(writeTimer(id, QStringLiteral("T%1").arg(id)));
    ASSERT_TRUE(refresh());
    QList<ResourcePtr> records;
    for (int row = 0; row < list->RowCount(); ++row)
        records << list->rowData(row)->res;
    owner->loaded.clear();
    // Not waited for, so refresh() starts the second listing while this one is still under way.
    list->RefreshListing(-1);
    ASSERT_TRUE(refresh());
    // Gives the superseded listing time to reach its end, so that a late sweep or signal would
    // show in the checks below.
    ASSERT_TRUE(show.host->waitForIdle());
    QCoreApplication::processEvents();
    // One update from the first refresh and one from the overlapping pair.
    EXPECT_EQ(owner->directoryUpdates, 2) << "the superseded listing's end is ignored";
    ASSERT_EQ(list->RowCount(), 4);
    for (int row = 0; row < list->RowCount(); ++row)
        EXPECT_EQ(list->rowData(row)->res, records.value(row)) << "row " << row << " was swept and added again";
    EXPECT_TRUE(owner->loaded.isEmpty());
}

TEST_P(ResourceListTest, TheListedFolderOwnEmptyNamedEntryDoesNotEndTheListing)
{
    ASSERT_TRUE(writeTimer(1, "One"));
    ASSERT_TRUE(refresh());
    list->RefreshListing(-1);
    // The user data of the running listing lets the made-up entry below pass as part of it.
    const QVariant tag = show.host->lastListing;
    list->FILE_ReceiveDirectoryItem(QString(), {}, 0, true, tag);
    // Still 1, from the first refresh; the count reaches 2 only when the real end arrives.
    EXPECT_EQ(owner->directoryUpdates, 1) << "the show root's entry has an empty name and the folder flag";
    ASSERT_TRUE(TestSupport::waitFor([&] { return owner->directoryUpdates == 2; }));
    EXPECT_EQ(rows(), QStringList { "1:One" });
}

class ResourceListFailure : public ResourceListTest
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions o;
        // The device answers requests below the timers folder with status 500, so the listing
        // fails while the show itself still starts.
        o.cardDirectives << QStringLiteral("Redirect 500 /sdcard/shows/Gala/timers");
        return o;
    }
};

TEST_P(ResourceListFailure, AFailedListingEndsWithoutASweep)
{
    // This row has no file and is not reported as unsaved, so a sweep would surely remove it.
    auto kept = std::make_shared<TimerResource>(4);
    list->AddResourceWithID(4, kept, {}, 0, {});
    QSignalSpy failed(list, &MVResourceListBox::ListingFailed);
    list->RefreshListing(-1);
    ASSERT_TRUE(TestSupport::waitForSignal(failed));
    EXPECT_EQ(failed.first().value(0).toLongLong(), 500);
    EXPECT_FALSE(loading->last().value(0).toBool()) << "the owner is not left loading";
    EXPECT_EQ(owner->directoryUpdates, 0);
    EXPECT_EQ(list->RowCount(), 1) << "nothing is swept by a listing that did not end";
}

class ResourceListOnTheCard : public ResourceListTest
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions o;
        o.accessLog = true;
        return o;
    }
    // The records the device was asked for, in order.
    QStringList loads() const
    {
        QStringList paths;
        // The log has a line per request. From "GET /sdcard/shows/Gala/timers/12.timer" the second
        // field is the path, and its last part gives "12.timer".
        for (const QString &line : show.device.accessLog().split('\n'))
            if (line.startsWith("GET /sdcard/shows/Gala/timers/"))
                paths << line.section(' ', 1, 1).section('/', -1);
        return paths;
    }
};

TEST_P(ResourceListOnTheCard, RecordsAreFetchedOneAtATimeInRowOrderAndOnlyWhenChanged)
{
    for (qint64 id : { 12, 1, 2 })
        ASSERT_TRUE(writeTimer(id, QStringLiteral("T%1").arg(id)));
    ASSERT_TRUE(refresh());
    // httpd writes a read's line once it has answered: the last may come a moment later.
    TestSupport::waitFor([&] { return loads().size() >= 3; });
    EXPECT_EQ(loads(), (QStringList { "1.timer", "2.timer", "12.timer" }));
    ASSERT_TRUE(refresh());
    EXPECT_EQ(loads().size(), 3) << "an unchanged folder loads nothing";
}

// True is the live mode. This suite and the failure suite depend on the device's log and
// directives, so they do not run offline; the main suite runs in both modes.
INSTANTIATE_TEST_SUITE_P(Modes, ResourceListOnTheCard, ::testing::Values(true), ModeName);
INSTANTIATE_TEST_SUITE_P(Modes, ResourceListTest, ::testing::Bool(), ModeName);
INSTANTIATE_TEST_SUITE_P(Modes, ResourceListFailure, ::testing::Values(true), ModeName);

} // namespace
