/*
 * Covers the list's traffic with controllers over WebDAV, and what may be dropped on its rows. A
 * refused request comes back through FILE_ReceiveError, which may open the password prompt and, on
 * OK, ask for the listing again; the acknowledgement and data callbacks can also lead to a new
 * listing. Requests carry a weak pointer to the controller rather than a row, because rows can be
 * rebuilt before the answer arrives. Some tests talk to a running device double, while others call
 * the callbacks directly or count requests. The drop tests follow the highlighted row and check
 * which items reach a device.
 */
#include "DeviceDouble.h"
#include "devicelist/DeviceListTestSupport.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "device/Touchscreen.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "navigator/devicelist/MVDeviceListBox.h"

#include <QDir>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace DeviceListTest;

namespace {

// A controller behind the device double whose stored password is wrong.
class ListingWithRefusedPassword : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The double has to be running before its address is read below.
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(QDir(device.sdCardFolder()).mkpath(QStringLiteral("shows/Gala")));
        controller = Make<Morvantis>(QStringLiteral("Rack 1"), QStringLiteral("127.0.0.1"), QStringLiteral("00:00:00:00:00:01"));
        controller->externalAddress->setValue(device.address());
        controller->setHttpAuthCache(QString::fromLatin1(QByteArray("admin:wrong").toBase64()));
        manager.AddDevice(controller);
        list.setColumnID({ Col::Status, Col::Name });
        list.AddDeviceToList(controller.get());
        // Adds up the changes, so the tests can see that the value is 1 while the prompt is open
        // and back at 0 afterwards.
        list.services.adjustTimerSemaphore = [this](int delta) { semaphore += delta; };
        list.services.passwordPrompt = [this](Morvantis *asked, const QString &title) {
            titles.append(title);
            semaphoreInPrompt = semaphore;
            // Runs while the list is still waiting for the prompt's answer, which lets a test
            // change the rows at that moment.
            if (whilePromptIsOpen)
                whilePromptIsOpen();
            // The new password is stored before returning: the list learns just OK or Cancel and
            // reads the password from the controller when it asks again.
            if (answerOK)
                asked->setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
            return answerOK;
        };
    }

    // Made before the registry, which binds its ports inside it.
    PrivateNetwork network;
    DeviceDouble device;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    std::shared_ptr<Morvantis> controller;
    QStringList titles;
    int semaphore = 0;
    // Starts at -1, a value that shows the prompt has not opened.
    int semaphoreInPrompt = -1;
    bool answerOK = true;
    std::function<void()> whilePromptIsOpen;
};

TEST_F(ListingWithRefusedPassword, PromptNamedAfterTheControllerThenListsAgain)
{
    list.RequestGetShowDirectoryListing(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !titles.isEmpty(); }));
    // The socket reports the path as asked, without its base.
    EXPECT_EQ(titles[0], QStringLiteral("Password for Rack 1 (%1):").arg(device.address()));
    EXPECT_EQ(semaphoreInPrompt, 1);
    EXPECT_EQ(semaphore, 0);
    // OK stored the right password; the listing asked again succeeds.
    EXPECT_TRUE(TestSupport::waitFor([&] { return controller->httpUnlocked(); }));
    // The repeated listing is accepted, so it must not bring up a second prompt.
    EXPECT_EQ(titles.size(), 1);
}

// The controller's row opened (as one with show rows below it would be):
// Cancel closes it with nothing stored, OK leaves it open and lists again with
// the new password.
TEST_F(ListingWithRefusedPassword, CancelClosesTheOpenedRowAndOKKeepsItOpen)
{
    // Swaps the plain device row for a folder row, the kind that can be expanded, and ties it to
    // the controller by hand.
    list.UnvisitAllRows();
    list.RemoveUnvisitedRows();
    const int row = list.AddFolder({ QString(), QStringLiteral("Rack 1") });
    list.rowData(row)->device = controller.get();
    // Cancel has to come first: OK stores the right password, and after that a listing would no
    // longer be refused.
    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        titles.clear();
        answerOK = ok;
        list.setRowExpanded(row, true);
        ASSERT_TRUE(list.RowExpanded(row));
        list.RequestGetShowDirectoryListing(row);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !titles.isEmpty(); }));
        if (ok)
            EXPECT_TRUE(TestSupport::waitFor([&] { return controller->httpUnlocked(); }));
        else
            EXPECT_EQ(QByteArray::fromBase64(controller->httpAuthCache().toLatin1()), "admin:wrong");
        // Open after OK, closed after Cancel: the expected state is simply the answer.
        EXPECT_EQ(list.RowExpanded(row), ok);
        EXPECT_EQ(titles.size(), 1);
        EXPECT_EQ(semaphore, 0);
    }
}

TEST_F(ListingWithRefusedPassword, RowsRebuiltWhileThePromptIsOpen)
{
    whilePromptIsOpen = [this] {
        list.UnvisitAllRows();
        list.RemoveUnvisitedRows();
    };
    list.RequestGetShowDirectoryListing(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !titles.isEmpty(); }));
    // The controller has no row any more: nothing is asked for again.
    QTest::qWait(300);
    // The prompt did store the right password, so a second request would have unlocked the
    // controller. Still locked after 300 ms means that none was sent.
    EXPECT_FALSE(controller->httpUnlocked());
    EXPECT_EQ(semaphore, 0);
    // Cancel with the row back: nothing asked again either.
    whilePromptIsOpen = nullptr;
    answerOK = false;
    list.AddDeviceToList(controller.get());
    // Called directly, without a request. The path in capitals still counts as the shows folder.
    list.FILE_ReceiveError(401, QStringLiteral("SHOWS/"), QVariant::fromValue(QPointer<Morvantis>(controller.get())));
    // The second title shows that the prompt did open again, so the check below is about Cancel
    // and not about a missing prompt.
    EXPECT_EQ(titles.size(), 2);
    QTest::qWait(300);
    EXPECT_FALSE(controller->httpUnlocked());
}

TEST(DeviceListShows, OtherAnswersOpenNothing)
{
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    auto controller = Make<Morvantis>(QStringLiteral("M"), QStringLiteral("127.0.0.1"), QStringLiteral("00:00:00:00:00:01"));
    list.setColumnID({ Col::Name });
    list.AddDeviceToList(controller.get());
    int prompts = 0;
    list.services.passwordPrompt = [&](Morvantis *, const QString &) { return ++prompts, false; };
    const QVariant user = QVariant::fromValue(QPointer<Morvantis>(controller.get()));
    // None of these may prompt: two codes other than 401, a 401 for a folder inside shows, and a
    // 401 whose user data holds no controller.
    list.FILE_ReceiveError(102, QStringLiteral("shows/"), user);
    list.FILE_ReceiveError(404, QStringLiteral("shows/"), user);
    list.FILE_ReceiveError(401, QStringLiteral("shows/Gala/"), user);
    list.FILE_ReceiveError(401, QStringLiteral("shows/"), QVariant(0)); // a bare row index is no controller
    EXPECT_EQ(prompts, 0);
    // A refusal of the active show's file prompts just like one of the shows folder, and the
    // letter case of the name is ignored.
    list.FILE_ReceiveError(401, QStringLiteral(".ActiveShow"), user);
    EXPECT_EQ(prompts, 1);
    // Items of a listing add no rows.
    list.FILE_ReceiveDirectoryItem(QStringLiteral("Gala"), QDateTime(), 0, true, user);
    EXPECT_EQ(list.RowCount(), 1);
    // A node row, a show row and -1 send nothing (and do not crash).
    list.RequestGetShowDirectoryListing(-1);
    list.InsertRow(1, QStringList());
    list.rowData(1)->isShow = true;
    list.RequestGetShowDirectoryListing(1);
}

// Counts the requests instead of sending them.
class CountingController : public Morvantis
{
public:
    bool GetDirectoryListingFromPath(const QString &base, const QString &path, MVWebDAVListener *,
                                     const QVariant &) override
    {
        // Joins the arguments with a bar so that one string comparison checks them all; an empty
        // base leaves the bar at the front.
        listings.append(base + u'|' + path);
        return true;
    }
    bool RequestStoreFile(const QString &base, const QString &path, const QByteArray &data, MVWebDAVListener *,
                          const QVariant &) override
    {
        stores.append(base + u'|' + path + u'|' + QString::fromUtf8(data));
        return true;
    }
    QStringList listings, stores;
};

TEST(DeviceListShows, RequestsAndAcknowledgements)
{
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    list.setColumnID({ Col::Name });
    auto controller = Make<CountingController>(QStringLiteral("M"), QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"));
    auto node = Make<Node>(QStringLiteral("N"), QStringLiteral("10.0.0.2"), QStringLiteral("00:00:00:00:00:02"));
    list.AddDeviceToList(controller.get());
    list.AddDeviceToList(node.get());
    // Both rows are asked, but just the controller's leads to a request; the node's is passed
    // over.
    list.RequestGetShowDirectoryListing(list.RowForDevice(controller.get()));
    list.RequestGetShowDirectoryListing(list.RowForDevice(node.get()));
    EXPECT_EQ(controller->listings, QStringList { QStringLiteral("|shows/") });
    list.RequestStoreActiveShow(controller.get(), QStringLiteral("Gala"));
    // The active show is stored as a small file in shows/ whose content is the show's name.
    EXPECT_EQ(controller->stores, QStringList { QStringLiteral("shows/|.activeshow|Gala") });
    const QVariant user = QVariant::fromValue(QPointer<Morvantis>(controller.get()));
    // Once the active show's file is stored, the folder is listed again, which brings the count
    // from 1 to 2. A move, or a store of another path, leaves it there.
    list.FILE_ReceiveACK(QStringLiteral(".ACTIVESHOW"), MVWebDAVListener::Stored, user);
    EXPECT_EQ(controller->listings.size(), 2);
    list.FILE_ReceiveACK(QStringLiteral(".activeshow"), MVWebDAVListener::Moved, user);
    list.FILE_ReceiveACK(QStringLiteral("shows/"), MVWebDAVListener::Stored, user);
    EXPECT_EQ(controller->listings.size(), 2);
    // A controller that has gone is never asked.
    const QVariant gone = QVariant::fromValue(QPointer<Morvantis>());
    list.FILE_ReceiveACK(QStringLiteral(".activeshow"), MVWebDAVListener::Stored, gone);
    // Receiving the object's data asks for the third listing. The total of 3 also proves that the
    // acknowledgement with the null pointer added none.
    list.FILE_ReceiveObjectData(QVariant(), user);
    EXPECT_EQ(controller->listings.size(), 3);
}

// ---- drops

class Recorder : public Device
{
public:
    // Accepts everything, so a refusal on this row must come from the list's own checks.
    bool DragItemIsValid(const QMimeData *) override { return true; }
    void DragItemDropped(const QMimeData *item) override { dropped.append(item->formats()); }
    QStringList dropped;
};

class Drops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        node = Make<Node>(QStringLiteral("Node"), QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"));
        node->model = 0x3001;
        node2 = Make<Node>(QStringLiteral("Node 2"), QStringLiteral("10.0.0.2"), QStringLiteral("00:00:00:00:00:02"));
        node2->model = 0x3001;
        screen = Make<Touchscreen>(QStringLiteral("Screen"), QStringLiteral("10.0.0.3"), QStringLiteral("00:00:00:00:00:03"));
        recorder = Make<Recorder>(QStringLiteral("Zed"), QStringLiteral("10.0.0.4"), QStringLiteral("00:00:00:00:00:04"));
        list.setColumnID({ Col::Name });
        list.setSortedColumn(0);
        // The casts give the initializer list one common type. The devices are added to the list
        // alone, not to the manager.
        for (Device *d : { (Device *)node.get(), (Device *)node2.get(), (Device *)screen.get(), (Device *)recorder.get() })
            list.AddDeviceToList(d);
    }
    // Builds just the URLs; no file is created. The caller owns the data and has to keep it alive
    // for as long as the list uses it.
    static std::unique_ptr<QMimeData> Files(const QStringList &names)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.append(QUrl::fromLocalFile(QStringLiteral("/tmp/") + name));
        data->setUrls(urls);
        return data;
    }
    // Made before the registry, which binds its ports inside it.
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    std::shared_ptr<Node> node, node2;
    std::shared_ptr<Touchscreen> screen;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(Drops, HighlightFollowsTheAcceptingRows)
{
    const auto firmware = Files({ QStringLiteral("quelbox2.1.0.q2f") });
    // Rows are looked up by device, so the test doesn't depend on how the names sort.
    const int a = list.RowForDevice(node.get()), b = list.RowForDevice(node2.get()), s = list.RowForDevice(screen.get());
    EXPECT_TRUE(list.DragOverRow(a, firmware.get(), false));
    EXPECT_EQ(list.dragHighlightRow(), a);
    EXPECT_TRUE(list.DragOverRow(b, firmware.get(), false));
    EXPECT_EQ(list.dragHighlightRow(), b);
    // A row that refuses also clears the highlight left by the row before, so -1 stands for no
    // highlight.
    EXPECT_FALSE(list.DragOverRow(s, firmware.get(), false));
    EXPECT_EQ(list.dragHighlightRow(), -1);
    // Accepted again first, so that the following call has a highlight to clear; the same is done
    // before DragExit.
    EXPECT_TRUE(list.DragOverRow(a, firmware.get(), false));
    EXPECT_FALSE(list.DragOverRow(list.RowCount(), firmware.get(), false));
    EXPECT_EQ(list.dragHighlightRow(), -1);
    EXPECT_TRUE(list.DragOverRow(a, firmware.get(), false));
    list.DragExit();
    EXPECT_EQ(list.dragHighlightRow(), -1);
    const auto two = Files({ QStringLiteral("a.q2f"), QStringLiteral("b.q2f") });
    // Each file has the accepted extension, but two at once are refused.
    EXPECT_FALSE(list.DragOverRow(a, two.get(), false));
}

TEST_F(Drops, PrivateKindsOnlyFromThisProcessAndFilesOnlyLocal)
{
    const int row = list.RowForDevice(recorder.get());
    QMimeData show;
    show.setData(QStringLiteral("mv2.show"), "Gala");
    // The last argument says whether the drag began in this process. The same data is refused with
    // false and accepted with true.
    EXPECT_FALSE(list.DragOverRow(row, &show, false));
    EXPECT_TRUE(list.DragOverRow(row, &show, true));
    QMimeData remote;
    remote.setUrls({ QUrl(QStringLiteral("https://example.org/x.q2f")) });
    // A web address is refused even when the drag comes from this process.
    EXPECT_FALSE(list.DragOverRow(row, &remote, true));
    // The drop repeats the check made while dragging, so a refused item doesn't reach the device
    // even if it is dropped directly.
    list.DropObjectOnRow(row, &show, false);
    EXPECT_TRUE(recorder->dropped.isEmpty());
    // A drop on a show row goes to the device row above it.
    list.InsertRow(row + 1, QStringList());
    list.rowData(row + 1)->isShow = true;
    list.DropObjectOnRow(row + 1, &show, true);
    // One entry in total: the refused drop left nothing, and the accepted one arrived once.
    EXPECT_EQ(recorder->dropped, QStringList { QStringLiteral("mv2.show") });
    EXPECT_TRUE(list.ShouldAcceptDrag(&show));
}

} // namespace
