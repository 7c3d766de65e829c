// The show archive upload through the device double: the request as the
// controller receives it (streamed, hashed there in pieces), and how each way
// of ending shows, with the finished event only after a clean complete reply.
#include "CaseNames.h"
#include "TransfersTestSupport.h"

#include "controls/buttons/SuperPushButton.h"
#include "tools/transfers/TransferColors.h"
#include "tools/transfers/UploadBundleWindow.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace TransfersTest;

namespace {

// Decides how the device double is set up and which branch of the test checks the result. Cancel
// also picks the larger archive in SetUp and leaves the test early.
enum class Ending { Success, DeviceError, Status500, Silence, Cancel };

struct UploadCase
{
    const char *name;
    Ending ending;
    const char *lastText; // what the progress line says at the end ("" for Cancel)
};

// gtest finds this overload by argument-dependent lookup and prints the row's name in failures;
// without it the struct would be dumped as raw bytes.
void PrintTo(const UploadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ArchiveUpload : public ::testing::TestWithParam<UploadCase>
{
public:
    void SetUp() override
    {
        // Cancel while sending: more than the system takes ahead of a slow reader.
        if (GetParam().ending == Ending::Cancel)
            bytes = Pattern(24 * 1024 * 1024 + 77);
        ASSERT_TRUE(device.start());
        controller.ipAddress->setValue(device.address());
        ASSERT_TRUE(WriteFile(archive, bytes));
    }

    // Picks the upload requests out of the HTTP record, so that a count of one speaks of the
    // archive alone.
    QList<QJsonObject> uploads() const
    {
        QList<QJsonObject> result;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (entry.value(QLatin1String("path")).toString() == QLatin1String("/upload.cgi"))
                result << entry;
        return result;
    }

    DeviceDouble device;
    QuietController controller;
    QTemporaryDir folder;
    // Stays below folder: members are initialised in the order they are declared, and this one
    // asks folder for its path.
    QString archive = folder.filePath(QStringLiteral("Gala.mv2"));
    // 2 MiB and 77 bytes is 2097229. The odd 77 leaves a short last piece when the archive is cut
    // into power-of-two blocks, so a lost tail would change both size and hash.
    QByteArray bytes = Pattern(2 * 1024 * 1024 + 77);
};

TEST_P(ArchiveUpload, EndsAsTheControllerAnswers)
{
    const UploadCase &row = GetParam();
    QJsonObject knob { { QStringLiteral("pieces"), QJsonArray { "Unpacking", "Installing", "[Done]" } } };
    // Inserting under a key that is already there replaces its value. The piece after the error
    // checks that later reply text does not take the red reason away.
    if (row.ending == Ending::DeviceError)
        knob.insert(QStringLiteral("pieces"), QJsonArray { "Unpacking", "[Error] bad archive", "more" });
    if (row.ending == Ending::Cancel) {
        // The archive is 25165901 bytes, so reads of 16384 take 1537 turns; at 20 ms a turn that
        // is about 30 seconds, ample time for the click to land while data is still going out.
        knob.insert(QStringLiteral("read_chunk"), 16384);
        knob.insert(QStringLiteral("read_delay_ms"), 20);
    }
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("bundle_upload"), knob } }));
    if (row.ending == Ending::Status500) {
        ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/upload.cgi"), { { QStringLiteral("status"), 500 } }));
    }
    if (row.ending == Ending::Silence) {
        ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/upload.cgi"), { { QStringLiteral("never"), true } }));
    }

    UploadBundleWindow window(&controller, archive);
    // Only the silent row is meant to run into the time-out, so it gets a short one; the minute
    // for the others keeps a slow machine from failing them.
    window.setTransferTimeout(row.ending == Ending::Silence ? 1500 : 60000);
    QSignalSpy finished(&window, &UploadBundleWindow::NotifyUploadFinished);
    window.show();
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Uploading Gala"));
    if (row.ending == Ending::Cancel) {
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return window.ProgressLabel()->text().startsWith(QLatin1String("Uploaded ")); }));
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isClosed());
        EXPECT_TRUE(finished.isEmpty());
        // The transfer was cut short, so the size and hash checks below do not hold for this row.
        return;
    }
    if (row.ending == Ending::Success) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished[0][1].toString(), archive);
        EXPECT_EQ(window.ProgressIndicator()->value(), 100);
        EXPECT_FALSE(window.isProgressRed());
    } else {
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return window.isProgressRed() && window.ProgressLabel()->text().startsWith(QLatin1String(row.lastText)); }))
            << window.ProgressLabel()->text().toStdString();
        // The red reason stays: the reply's end changes nothing, Close ends it, no event.
        EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("Close"));
        EXPECT_TRUE(window.CancelButton()->isEnabled());
        EXPECT_EQ(ColorName(window.ProgressLabel()), TransferColors::Error().name());
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isClosed());
        EXPECT_TRUE(finished.isEmpty());
    }
    // Compares only as many characters as the row gives: for "An error " the first nine, which
    // leaves the rest of the message open.
    EXPECT_EQ(window.ProgressLabel()->text().left(int(qstrlen(row.lastText))), QString::fromUtf8(row.lastText));
    // What reached the controller is the archive, byte for byte.
    ASSERT_EQ(uploads().size(), 1);
    // The count is asserted first, because indexing an empty list would end the whole test
    // program. The failed rows get here too and must have delivered the archive in full.
    const QJsonObject request = uploads()[0];
    EXPECT_EQ(request.value(QLatin1String("body_size")).toInteger(), bytes.size());
    EXPECT_EQ(request.value(QLatin1String("sha256")).toString(),
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    const QJsonObject headers = request.value(QLatin1String("headers")).toObject();
    EXPECT_EQ(headers.value(QLatin1String("Content-Type")).toString(), QStringLiteral("application/x-morvantis-package"));
    EXPECT_EQ(headers.value(QLatin1String("Content-Disposition")).toString(),
              QStringLiteral("attachment; filename=\"Gala.mv2\""));
    EXPECT_EQ(headers.value(QLatin1String("User-Agent")).toString(), QStringLiteral("Morvantis Vavazi"));
}

// The row names end up in the test names, where gtest takes only letters, digits and underscores
// and wants no name twice.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveUpload,
    ::testing::Values(UploadCase { "success", Ending::Success, "Upload complete" },
                      UploadCase { "processingFailed", Ending::DeviceError, "An error occurred while uploading data" },
                      UploadCase { "status500", Ending::Status500, "The device refused the show: status 500" },
                      UploadCase { "silencePastTheTimeOut", Ending::Silence, "An error " },
                      UploadCase { "cancelWhileSending", Ending::Cancel, "" }),
    TestSupport::NamedBy<&UploadCase::name>());

TEST(UploadBundleWindow, AnArchiveThatCannotBeReadSendsNothing)
{
    QuietController controller;
    controller.ipAddress->setValue(QStringLiteral("127.0.0.1:9"));
    UploadBundleWindow window(&controller, QStringLiteral("/nonexistent/Gala.mv2"));
    QSignalSpy finished(&window, &UploadBundleWindow::NotifyUploadFinished);
    window.show();
    // Checked without waiting: the failure must already stand when show() returns. The button
    // keeps the label Cancel here, where a failed transfer turns it into Close.
    EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Could not upload file"));
    EXPECT_TRUE(window.isProgressRed());
    EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("Cancel"));
    ExpectReadable({ window.ProgressIndicator(), window.CancelButton() });
    SaveLightAndDark(window, QStringLiteral("upload-archive"));
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isClosed());
    EXPECT_TRUE(finished.isEmpty());
}

} // namespace
