// The window's queue of file operations, its progress window and the folder
// upload, over an offline show folder and over the device double.
#include "ShowWindowTest.h"
#include "controls/progress/AsyncProgressWindow.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHooks.h"
#include "editor/window/EditorWindow.h"
#include "show/config/MVShowConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a file, making its folder.
void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT returns from this helper alone, so the calling test carries on. The bytes
    // reach the disk when the QFile goes out of scope, which is before any upload reads them.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The show's window with helpers for queued steps and uploads.
class EditorWindowQueue : public ShowWindowTest
{
protected:
    AsyncItemPtr note(const QString &name)
    {
        // The progress value is read when the step runs, not when it is queued, so the log shows
        // how far the bar stood at that moment. Without a progress window the bare name is logged.
        return AsyncItem::Callback(
            [this, name](const QVariant &) {
                const AsyncProgressWindow *progress = window->progressWindow();
                log << name + (progress ? QStringLiteral(" %1").arg(progress->Progress()->value()) : QString());
            },
            {});
    }
    // Uploads and waits for the outcome the upload hands to its caller.
    qint64 upload(const QString &local, const QString &remote)
    {
        // Minus one means no answer yet, since 0 is the outcome of a successful upload and
        // failures are positive codes.
        qint64 outcome = -1;
        window->AsyncUpload(local, remote, [&outcome](const QVariant &status) { outcome = status.toLongLong(); });
        // Waiting for the idle queue as well as the outcome lets the tests look at the folder only
        // after the last queued step is done.
        EXPECT_TRUE(TestSupport::waitFor([&] { return outcome >= 0 && window->asyncIdle(); }));
        return outcome;
    }

    QStringList log;
};

} // namespace

TEST_P(EditorWindowQueue, ItemsRunInOrderHeadInsertionsFirstWithProgress)
{
    window->AsyncAdd(note("a"), false);
    EXPECT_EQ(log, QStringList { "a" }) << "an idle queue starts the item at once";
    window->AsyncAdd(note("b"), false);
    window->AsyncAdd(note("c"), false);
    // Each head insertion goes in front of everything still waiting, so the later front2 runs
    // before front1. Neither can pass "a", which has already started.
    window->AsyncAdd(note("front1"), true);
    window->AsyncAdd(note("front2"), true);
    window->AsyncContinue(false);
    EXPECT_EQ(log.size(), 1) << "an offer while an item runs changes nothing";
    ASSERT_TRUE(TestSupport::waitFor([this] { return window->asyncIdle(); }));
    EXPECT_EQ(log, (QStringList { "a", "front2", "front1", "b", "c" }));

    // Three waiting under the progress window: maximum 2, values 0, 1, 2.
    log.clear();
    window->AsyncOpenProgressModal("Nothing", nullptr);
    EXPECT_EQ(window->progressWindow(), nullptr) << "an idle queue opens nothing";
    // The item "first" starts at once, before there is a progress window, and so logs no number.
    // The other three wait, which gives the maximum of 3 - 1 = 2 checked below.
    for (const char *name : { "first", "x", "y", "z" })
        window->AsyncAdd(note(name), false);
    window->AsyncOpenProgressModal("Working", window);
    ASSERT_NE(window->progressWindow(), nullptr);
    EXPECT_EQ(window->progressWindow()->Progress()->maximum(), 2);
    EXPECT_EQ(window->progressWindow()->TitleLabel()->text(), "Working");
    ASSERT_TRUE(TestSupport::waitFor([this] { return window->asyncIdle(); }));
    EXPECT_EQ(log, (QStringList { "first", "x 0", "y 1", "z 2" }));
    EXPECT_EQ(window->progressWindow(), nullptr) << "closed when the queue ran dry";
}

TEST_P(EditorWindowQueue, AFolderTreeArrivesUnderItsNameWithoutWhatIsSkipped)
{
    const QString local = temporary.filePath("P");
    // Only a leading "._" is skipped, so "a._b" arrives, and being hidden is no reason to skip, so
    // ".hidden" arrives too. Left out are "._a", both spellings of ".DS_Store" and the name with a
    // carriage return.
    for (const char *name : { "a", "b", "._a", ".DS_Store", ".ds_store", "bad\rname", ".hidden", "a._b", "s/c" })
        Write(QDir(local).filePath(QString::fromUtf8(name)), QByteArray(name));
    ASSERT_TRUE(QDir().mkpath(folder + "/plugins"));
    EXPECT_EQ(upload(local, "plugins/P"), 0);
    QStringList arrived;
    // Without the Hidden filter the listing would miss ".hidden", and a dot file copied by mistake
    // would go unnoticed.
    QDirIterator it(folder + "/plugins", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        arrived << QDir(folder + "/plugins").relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted before they are compared.
    arrived.sort();
    EXPECT_EQ(arrived, (QStringList { "P/.hidden", "P/a", "P/a._b", "P/b", "P/s/c" }));
    EXPECT_EQ(read("plugins/P/s/c"), "s/c");

    // An empty folder: just the folder, under its name, at the show's top.
    ASSERT_TRUE(QDir().mkpath(temporary.filePath("Empty")));
    EXPECT_EQ(upload(temporary.filePath("Empty"), "E"), 0);
    EXPECT_TRUE(QFileInfo(folder + "/E").isDir());
    EXPECT_FALSE(QFileInfo::exists(folder + "/.TEMP_E"));
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_P(EditorWindowQueue, AnUnreadableFileStopsTheUploadAndSaysSo)
{
    // The file vanishes between listing and sending: a link to nothing.
    const QString local = temporary.filePath("P");
    Write(QDir(local).filePath("a"), "a");
    ASSERT_TRUE(QFile::link(temporary.filePath("missing"), QDir(local).filePath("b")));
    Write(QDir(local).filePath("c"), "c");
    ASSERT_TRUE(QDir().mkpath(folder + "/plugins"));
    // The same unreadable file gives a different code in each mode, and the explanation shown to
    // the user has to carry the code that the caller receives.
    const qint64 code = GetParam() == ShowMode::Live ? 113 : 500;
    EXPECT_EQ(upload(local, "plugins/P"), code);
    EXPECT_FALSE(QFileInfo::exists(folder + "/plugins/P")) << "no half-copied folder under the final name";
    EXPECT_FALSE(QFileInfo::exists(folder + "/plugins/.TEMP_P")) << "the temporary folder is gone";
    ASSERT_EQ(hooks.messages.size(), 1);
    // The message names the folder with a closing slash although the upload was asked for without
    // one.
    EXPECT_EQ(hooks.messages[0].text, "Unable to upload the folder \"plugins/P/\".");
    EXPECT_TRUE(hooks.messages[0].explanation.contains(QString::number(code)))
        << hooks.messages[0].explanation.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Show, EditorWindowQueue, ::testing::Values(ShowMode::Live, ShowMode::Folder), ModeName);

namespace {

// The device refuses to create one folder of the upload.
class EditorWindowQueueRefused : public EditorWindowQueue
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions refuse;
        // Only MKCOL on the subfolder "s" is refused. The temporary folder itself can still be
        // created, so the upload fails midway, and requests with other methods, such as those that
        // clean up, still get through.
        refuse.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MKCOL'\">")
                              << QStringLiteral("Redirect 500 /sdcard/shows/Gala/plugins/.TEMP_P/s/")
                              << QStringLiteral("</If>");
        return refuse;
    }
};

} // namespace

TEST_P(EditorWindowQueueRefused, AFailedStepLeavesNoHalfFolderAndSaysSo)
{
    const QString local = temporary.filePath("P");
    for (const char *name : { "a", "s/c" })
        Write(QDir(local).filePath(QString::fromUtf8(name)), QByteArray(name));
    ASSERT_TRUE(QDir().mkpath(folder + "/plugins"));
    // The remote path ends in a slash here, yet the temporary name and the message come out the
    // same as for "plugins/P".
    EXPECT_EQ(upload(local, "plugins/P/"), 500);
    EXPECT_FALSE(QFileInfo::exists(folder + "/plugins/P")) << "no half-copied folder under the final name";
    EXPECT_FALSE(QFileInfo::exists(folder + "/plugins/.TEMP_P")) << "the temporary folder is gone";
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "Unable to upload the folder \"plugins/P/\".");
    EXPECT_TRUE(hooks.messages[0].explanation.contains("500")) << hooks.messages[0].explanation.toStdString();
}

// The refusal is a directive of the double's web server, so an offline folder would never meet it
// and only the live mode is run.
INSTANTIATE_TEST_SUITE_P(Show, EditorWindowQueueRefused, ::testing::Values(ShowMode::Live), ModeName);
