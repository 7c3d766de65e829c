/*
 * Checks how shows travel between the pane and the local disk: by button, by context menu, by
 * drops onto the list and by drags out of it. RecordingTransfers takes the place of the file
 * dialogs and transfer windows. A test sets its chosen path as the answer to the next dialog, acts
 * on the pane, then reads the recorded dialogs, uploads and downloads, while beeps and messages
 * land in RecordingHooks. Uploads may be recorded with a delay and are waited for.
 */
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "controls/lists/SuperListBox.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"
#include "navigator/shows/ShowCommands.h"
#include "navigator/shows/ShowListModel.h"
#include "shows/ShowTestSupport.h"

#include <QDrag>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace ShowTest;

namespace {

// Starts each test with a bound pane whose only row is Gala, the active show. On the local disk
// lie an archive, a show folder and a text file that is no show.
class ShowsPaneTransfers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(MakeShow(device, QStringLiteral("Gala")));
        ASSERT_TRUE(WriteFile(device.sdCardFolder() + QStringLiteral("/shows/.activeshow"), "shows/Gala"));
        // The last argument comes back as the first part of the drag data when a row is dragged
        // out.
        controller = ControllerAt<TracedController>(device, QStringLiteral("Rack 1"), QStringLiteral("4242"));
        pane.InitializeInspector(controller.get());
        // Drag and download tests use row 0 right away, so the listing must have arrived before
        // the test body starts.
        ASSERT_TRUE(TestSupport::waitFor([&] { return pane.showModel()->RowCount() == 1; }));
        archive = Local(QStringLiteral("Gala.mv2"), false);
        folder = Local(QStringLiteral("Encore"), true);
        text = Local(QStringLiteral("notes.txt"), false);
    }

    // Creates the item and returns its path, or an empty string if that failed. A folder gets a
    // show.cfg inside, which is what makes it acceptable as a show folder.
    QString Local(const QString &name, bool asFolder)
    {
        const QString path = local.filePath(name);
        if (!asFolder)
            return WriteFile(path) ? path : QString();
        return QDir().mkpath(path) && WriteFile(path + QStringLiteral("/show.cfg")) ? path : QString();
    }
    // The caller owns the result. The order of the paths is kept, which matters because the first
    // one decides whether a drop is accepted.
    static QMimeData *Files(const QStringList &paths)
    {
        auto *data = new QMimeData;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }

    RecordingHooks hooks;
    RecordingTransfers transfers;
    DeviceDouble device;
    std::shared_ptr<TracedController> controller;
    MorvantisShowInspector pane;
    QTemporaryDir local;
    QString archive, folder, text;
};

} // namespace

TEST_F(ShowsPaneTransfers, UploadButtonChecksTheChosenFileFirst)
{
    // No path is chosen yet, which stands for a cancelled dialog: the dialog is recorded, but
    // neither beep nor upload follows.
    QTest::mouseClick(pane.UploadButton(), Qt::LeftButton);
    ASSERT_EQ(transfers.dialogs.size(), 1);
    EXPECT_EQ(transfers.dialogs[0].title, QStringLiteral("Upload Show"));
    EXPECT_EQ(transfers.dialogs[0].prompt, QStringLiteral("Choose a Show File to upload"));
    EXPECT_EQ(transfers.dialogs[0].actionButton, QStringLiteral("Upload"));
    EXPECT_EQ(hooks.beeps, 0) << "Cancel does nothing";

    transfers.chosen = text;
    QTest::mouseClick(pane.UploadButton(), Qt::LeftButton);
    // The text file is refused with a beep. That it started no upload shows below, where the
    // archive is the first one recorded.
    EXPECT_EQ(hooks.beeps, 1);

    transfers.chosen = archive;
    QTest::mouseClick(pane.UploadButton(), Qt::LeftButton);
    ASSERT_TRUE(transfers.WaitForUploads(1));
    EXPECT_EQ(transfers.uploads[0].window, QStringLiteral("UploadBundleWindow"));

    // A finished upload lists the controller's shows again; one to another
    // controller (the navigator's, say) lists nothing here.
    const qsizetype before = controller->Listings();
    // Calls the completion handler the pane handed over with the upload. The listing count is read
    // at once, without waiting for the device's answer.
    transfers.uploads[0].finished();
    EXPECT_EQ(controller->Listings(), before + 1);
    // ShowNotices is one shared object, so notices about other controllers reach this pane too,
    // and it must compare the controller in the notice with its own.
    Morvantis other;
    emit ShowNotices::Shared().UploadFinished(&other, archive);
    EXPECT_EQ(controller->Listings(), before + 1);
    emit ShowNotices::Shared().UploadFinished(controller.get(), archive);
    EXPECT_EQ(controller->Listings(), before + 2);
}

TEST_F(ShowsPaneTransfers, UploadFolderRefusesAFolderWithoutShow)
{
    // This folder contains a show folder and an archive but has no show.cfg directly inside, so it
    // is not a show itself.
    transfers.chosen = local.path();
    pane.ShowList_ContextualMenuItemSelected(8);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("The chosen directory is not a valid Morvantis Show Folder."));
    transfers.chosen = folder;
    pane.ShowList_ContextualMenuItemSelected(8);
    ASSERT_TRUE(transfers.WaitForUploads(1));
    EXPECT_EQ(transfers.uploads[0].window, QStringLiteral("UploadShowWindow"));
    // A folder is passed on with a trailing slash, an archive without one.
    EXPECT_EQ(transfers.uploads[0].item, folder + u'/');
}

TEST_F(ShowsPaneTransfers, DropsTakeShowsOfThisProcessAndLocalFiles)
{
    // Project data from another application is refused, whatever it names.
    std::unique_ptr<QMimeData> project(new QMimeData);
    // The same data is offered twice below. Only the flag telling whether the drag began in this
    // process differs.
    project->setData(QStringLiteral("mv2.project"), archive.toUtf8());
    EXPECT_FALSE(pane.ShowList_DragEnter(project.get(), false));
    pane.ShowList_DropObject(project.get(), false);
    EXPECT_TRUE(pane.ShowList_DragEnter(project.get(), true));
    pane.ShowList_DropObject(project.get(), true);
    ASSERT_TRUE(transfers.WaitForUploads(1));
    // Leaves time for a late second upload, which would mean that the refused drop had started one
    // after all.
    QTest::qWait(200);
    EXPECT_EQ(transfers.uploads.size(), 1);

    // Three files, a text in the middle: two uploads, in order.
    std::unique_ptr<QMimeData> files(Files({ archive, text, folder }));
    EXPECT_TRUE(pane.ShowList_DragEnter(files.get(), false));
    pane.ShowList_DropObject(files.get(), false);
    // Three in total: the one from the project drop above and two from this drop, the text being
    // skipped.
    ASSERT_TRUE(transfers.WaitForUploads(3));
    QTest::qWait(200);
    ASSERT_EQ(transfers.uploads.size(), 3);
    QStringList items { transfers.uploads[1].item, transfers.uploads[2].item };
    // Sorted before comparing, so the check holds whichever of the two was recorded first.
    items.sort();
    EXPECT_EQ(items, QStringList({ folder + u'/', archive }));

    // A drop whose first item is no show is refused as a whole.
    std::unique_ptr<QMimeData> textFirst(Files({ text, archive }));
    EXPECT_FALSE(pane.ShowList_DragEnter(textFirst.get(), false));
    std::unique_ptr<QMimeData> remote(new QMimeData);
    // Named like a show archive, but not a local file. It is refused even with the flag for this
    // process set.
    remote->setUrls({ QUrl(QStringLiteral("http://example.invalid/Gala.mv2")) });
    EXPECT_FALSE(pane.ShowList_DragEnter(remote.get(), true));
}

TEST_F(ShowsPaneTransfers, ARowDragsOutAsTheShowOfThisController)
{
    // The byte 0x1E parts the controller's identifier from the show's path. The literal works
    // because "s" is no hex digit; a path beginning with a to f would be swallowed by the escape.
    EXPECT_EQ(MorvantisShowInspector::ShowDragData(QStringLiteral("S"), QStringLiteral("Main")),
              QByteArray("S\x1eshows/Main/"));
    QDrag drag(pane.ShowList());
    // The row handler is called directly and the drag is never executed, so no drag loop waits for
    // a mouse.
    ASSERT_TRUE(pane.ShowList()->handlers.DragRow(&drag, 0));
    EXPECT_EQ(drag.mimeData()->data(QStringLiteral("mv2.show")), QByteArray("4242\x1eshows/Gala/"));
}

TEST_F(ShowsPaneTransfers, DownloadChoosesAFolderForTheSelectedShow)
{
    // Download is off without a selected row, and a click on a disabled button would do nothing.
    pane.ShowList()->setSelectedRow(0);
    pane.UpdateToolbarButtons();
    QTest::mouseClick(pane.DownloadButton(), Qt::LeftButton);
    EXPECT_TRUE(transfers.downloads.isEmpty()) << "Cancel does nothing";
    ASSERT_EQ(transfers.dialogs.size(), 1);
    EXPECT_EQ(transfers.dialogs[0].prompt, QStringLiteral("Choose a location to download the show file"));
    // A new, empty folder, so no Gala.mv2 is in the way and the download starts without a
    // question.
    const QString destination = local.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(destination));
    transfers.chosen = destination;
    QTest::mouseClick(pane.DownloadButton(), Qt::LeftButton);
    ASSERT_EQ(transfers.downloads.size(), 1);
    EXPECT_EQ(transfers.downloads[0].controller, controller.get());
    EXPECT_EQ(transfers.downloads[0].item, QStringLiteral("shows/Gala/|") + destination);
    // Where Gala.mv2 lies already, the replace question comes first.
    transfers.chosen = local.path();
    // SetUp put a Gala.mv2 into this folder, so the click leads to a message, and the number of
    // downloads stays at one.
    QTest::mouseClick(pane.DownloadButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(transfers.downloads.size(), 1);
}
