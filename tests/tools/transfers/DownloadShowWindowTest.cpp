// The show folder download: the order of the requests and the bar, the files
// as written, and what the device cannot be allowed: a listed path that leads
// out of the destination, and a write that fails.
#include "TransfersTestSupport.h"

#include "controls/buttons/SuperPushButton.h"
#include "tools/transfers/DownloadShowWindow.h"
#include "tools/transfers/TransferColors.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace TransfersTest;

namespace {

class ShowFolderDownload : public ::testing::Test
{
public:
    void SetUp() override
    {
        controller.listings[QStringLiteral("shows/Gala/")] = { "shows/Gala/", "shows/Gala/a", "shows/Gala/s/",
                                                               "shows/Gala/.DS_Store", "shows/Gala/b", "shows/Gala/u/" };
        controller.listings[QStringLiteral("shows/Gala/s/")] = { "shows/Gala/s/", "shows/Gala/s/c", "shows/Gala/s/t/" };
        controller.listings[QStringLiteral("shows/Gala/s/t/")] = { "shows/Gala/s/t/" };
        controller.listings[QStringLiteral("shows/Gala/u/")] = { "shows/Gala/u/", "shows/Gala/u/._d" };
        for (const char *name : { "shows/Gala/a", "shows/Gala/b", "shows/Gala/s/c" })
            controller.files[QLatin1String(name)] = QByteArray(name);
    }

    ScriptedController controller;
    QTemporaryDir folder;
};

TEST_F(ShowFolderDownload, FetchesFilesBeforeFoldersAndWritesThem)
{
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    QSignalSpy finished(&window, &DownloadShowWindow::NotifyDownloadFinished);
    QList<int> values;
    QObject::connect(window.ProgressIndicator(), &QProgressBar::valueChanged, [&](int value) { values << value; });
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
    EXPECT_EQ(controller.calls, QStringList({ "LIST shows/Gala/", "GET shows/Gala/a", "GET shows/Gala/b",
                                              "LIST shows/Gala/s/", "GET shows/Gala/s/c", "LIST shows/Gala/u/",
                                              "LIST shows/Gala/s/t/" }));
    // Top-level entries a, s, .DS_Store, b, u: the bar follows their places
    // (0 for a, where it stands already), deeper entries leave it.
    EXPECT_EQ(window.ProgressIndicator()->maximum(), 5);
    EXPECT_EQ(values, QList<int>({ 3, 1, 4, 5 }));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][1].toString(), QDir(folder.path()).filePath(QStringLiteral("Gala")));
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/s/c"))), QByteArray("shows/Gala/s/c"));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Gala/s/t"))).isDir());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Gala/u/._d"))));
}

TEST_F(ShowFolderDownload, APathLeavingTheDestinationIsRefused)
{
    controller.listings[QStringLiteral("shows/Gala/s/")] = { "shows/Gala/s/", "shows/Gala/s/../../../evil" };
    controller.files[QStringLiteral("shows/Gala/s/../../../evil")] = "evil";
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    QSignalSpy finished(&window, &DownloadShowWindow::NotifyDownloadFinished);
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
    EXPECT_EQ(window.ProgressLabel()->text(),
              QStringLiteral("Error: the device listed 'shows/Gala/s/../../../evil', which lies outside the show folder."));
    EXPECT_FALSE(controller.calls.contains(QStringLiteral("GET shows/Gala/s/../../../evil")));
    EXPECT_FALSE(QFile::exists(QFileInfo(folder.path()).dir().filePath(QStringLiteral("evil"))));
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isClosed());
    EXPECT_TRUE(finished.isEmpty());
}

TEST_F(ShowFolderDownload, AFailedWriteShowsItsReasonAndALostConnectionRepeatsThreeTimes)
{
    controller.files[QStringLiteral("shows/Gala/b")] = QByteArray(200000, 'b');
    controller.lost[QStringLiteral("shows/Gala/a")] = 3;
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    window.setRetryDelay(5);
    TestSupport::withFileSizeLimit(100000, [&] {
        window.show();
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
    });
    EXPECT_TRUE(window.ProgressLabel()->text().startsWith(QStringLiteral("Error: '")
                                                           + folder.filePath(QStringLiteral("Gala/b"))
                                                           + QStringLiteral("' could not be written (")))
        << window.ProgressLabel()->text().toStdString();
    EXPECT_EQ(controller.calls.count(QStringLiteral("GET shows/Gala/a")), 4);
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/a"))), QByteArray("shows/Gala/a"));
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/b"))), QByteArray("<missing>"));

    // A fourth loss is the end.
    ScriptedController other;
    other.listings = controller.listings;
    other.lost[QStringLiteral("shows/Gala/")] = 4;
    DownloadShowWindow second(&other, QStringLiteral("shows/Gala/"), folder.path());
    second.setRetryDelay(5);
    second.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return second.isProgressRed(); }));
    EXPECT_EQ(second.ProgressLabel()->text(), QStringLiteral("Error 102 occurred for 'shows/Gala/'"));
    EXPECT_EQ(other.calls.count(QStringLiteral("LIST shows/Gala/")), 4);
}

TEST_F(ShowFolderDownload, Screenshots)
{
    controller.hold = true;
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    window.show();
    ExpectReadable({ window.ProgressIndicator(), window.CancelButton() });
    SaveLightAndDark(window, QStringLiteral("download-show"));
}

} // namespace
