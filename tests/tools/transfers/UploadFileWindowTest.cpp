// Files and folders dropped on the device file browser, uploaded onto Apache
// mod_dav as the controller's card: where each entry lands, a folder that is
// there already, and failures counted to the end.
#include "TransfersTestSupport.h"

#include "controls/buttons/SuperPushButton.h"
#include "tools/transfers/TransferColors.h"
#include "tools/transfers/UploadFileWindow.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace TransfersTest;

namespace {

// Gives the tests a card with an empty shows/Gala/web folder and a local folder "site" to drop on
// it. The tests add what they need on either side before they create the window.
class FileUpload : public ::testing::Test
{
public:
    void SetUp() override
    {
        DeviceDoubleOptions options;
        // Apache refuses this one path, so storing it fails while its neighbours go through. It
        // has no effect until a test puts a locked.txt into the local folder.
        options.cardDirectives << QStringLiteral("<Location /sdcard/shows/Gala/web/site/locked.txt>")
                               << QStringLiteral("Require all denied") << QStringLiteral("</Location>");
        ASSERT_TRUE(device.start(options));
        controller.ipAddress->setValue(device.address());
        // HTTP Basic credentials are the user and password joined by a colon, in Base64.
        controller.setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
        // WebDAV creates nothing below a folder that is missing, so the target has to be on the
        // card before an upload starts.
        ASSERT_TRUE(QDir(device.sdCardFolder()).mkpath(QStringLiteral("shows/Gala/web")));
        for (const char *name : { "site/b.css", "site/.hidden", "site/img/x.png", "site/.git/config" })
            ASSERT_TRUE(WriteFile(first.filePath(QLatin1String(name)), name));
        // The link inside site/img leads back to site, so a walk that followed links would go
        // round without end.
        ASSERT_TRUE(QFile::link(first.filePath(QStringLiteral("site")), first.filePath(QStringLiteral("site/img/up"))));
        // The second folder's path holds the first one's parent again, further down.
        second = first.filePath(QStringLiteral("x/") + QFileInfo(first.path()).fileName() + QStringLiteral("/"));
        ASSERT_TRUE(WriteFile(second + QStringLiteral(".notes.txt"), "notes"));
    }
    QString card(const QString &path) const { return QDir(device.sdCardFolder()).filePath(path); }

    DeviceDouble device;
    QuietController controller;
    QTemporaryDir first;
    // With first at /tmp/T1 this is /tmp/T1/x/T1/. Its .notes.txt must land directly in the target
    // folder, so cutting the wrong parent off the path, or cutting at the wrong place, shows in
    // the tree.
    QString second;
};

TEST_F(FileUpload, PlacesEachEntryUnderItsOwnItemsParent)
{
    // A folder already on the card is filled; what it holds stays.
    ASSERT_TRUE(WriteFile(card(QStringLiteral("shows/Gala/web/site/old.txt")), "old"));
    UploadFileWindow window(&controller, QStringLiteral("shows/Gala/web/"),
                            { first.filePath(QStringLiteral("site")), second + QStringLiteral(".notes.txt") });
    QSignalSpy finished(&window, &UploadFileWindow::NotifyUploadFinished);
    QSignalSpy collapsed(&window, &UploadFileWindow::CollapseRowForPath);
    window.show();
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Uploading Files"));
    // A window without errors closes by itself; the text it stopped at is printed if it does not.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }))
        << window.ProgressLabel()->text().toStdString();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][1].toString(), QStringLiteral("shows/Gala/web/"));
    EXPECT_TRUE(collapsed.isEmpty());
    EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Done"));
    EXPECT_FALSE(window.isProgressRed());
    // Names beginning with "." inside a dropped folder stay behind; a dropped one goes.
    EXPECT_EQ(Tree(card(QStringLiteral("shows/Gala/web"))),
              QStringList({ ".notes.txt", "site", "site/b.css", "site/img", "site/img/x.png", "site/old.txt" }));
}

TEST_F(FileUpload, FailuresAreCountedAndTheUploadGoesOn)
{
    ASSERT_TRUE(WriteFile(first.filePath(QStringLiteral("site/locked.txt")), "locked"));
    UploadFileWindow window(&controller, QStringLiteral("shows/Gala/web/"), { first.filePath(QStringLiteral("site")) });
    QSignalSpy finished(&window, &UploadFileWindow::NotifyUploadFinished);
    window.show();
    // Waits for the start of the text only, so that a wrong error count fails in the exact
    // comparison below and not as a time-out.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.ProgressLabel()->text().startsWith(QLatin1String("Done")); }))
        << window.ProgressLabel()->text().toStdString();
    EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Done, with 1 error"));
    EXPECT_EQ(ColorName(window.ProgressLabel()), TransferColors::Error().name());
    EXPECT_FALSE(window.CancelButton()->isEnabled());
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
    // The finished event comes once even though a file failed, because the rest of the folder has
    // been uploaded.
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(QFile::exists(card(QStringLiteral("shows/Gala/web/site/img/x.png"))));
}

TEST_F(FileUpload, AMissingItemHaltsUntilCancel)
{
    UploadFileWindow window(&controller, QStringLiteral("shows/Gala/web/"),
                            { first.filePath(QStringLiteral("gone.txt")), second + QStringLiteral(".notes.txt") });
    QSignalSpy finished(&window, &UploadFileWindow::NotifyUploadFinished);
    window.show();
    // No wait is needed: the missing item is the first in the list and is noticed before show()
    // returns.
    EXPECT_EQ(window.ProgressLabel()->text(),
              QStringLiteral("Error: File '") + first.filePath(QStringLiteral("gone.txt"))
                  + QStringLiteral("' does not exist."));
    // Two items give a maximum of 1, the index of the last one, since the bar counts from zero.
    EXPECT_EQ(window.ProgressIndicator()->maximum(), 1);
    ExpectReadable({ window.ProgressIndicator(), window.CancelButton() });
    SaveLightAndDark(window, QStringLiteral("upload-files"));
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isClosed());
    EXPECT_TRUE(finished.isEmpty());
    // The second item exists and could have been sent, so its absence proves that the upload
    // stopped at the first.
    EXPECT_FALSE(QFile::exists(card(QStringLiteral("shows/Gala/web/.notes.txt"))));
}

} // namespace
