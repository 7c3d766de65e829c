// The firmware update window: the version checks before a start, the HTTP
// upload of a controller or touchscreen through the device double, and the
// TFTP write of a node to tftpd-hpa and to the scripted peer, in the test's
// own network.
#include "CaseNames.h"
#include "TransfersTestSupport.h"

#include "RecordingHooks.h"

#include "common/text/StringConversions.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/FirmwareExtensions.h"
#include "device/Touchscreen.h"
#include "device/node/Node.h"
#include "tools/transfers/FirmwareUpdateWindow.h"
#include "tools/transfers/TFTPWriter.h"
#include "tools/transfers/TransferColors.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace TransfersTest;

namespace {

QStringList LogLines(const FirmwareUpdateWindow &window)
{
    return window.ProgressField()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The colour of the log line holding text.
QString LineColor(const FirmwareUpdateWindow &window, const QString &text)
{
    for (QTextBlock block = window.ProgressField()->document()->begin(); block.isValid(); block = block.next())
        if (block.text() == text)
            return block.begin().fragment().charFormat().foreground().color().name();
    return QStringLiteral("<none>");
}

bool Finished(const FirmwareUpdateWindow &window)
{
    return window.DoneButton()->isEnabled();
}

// ---- the checks before the start

struct VersionCase
{
    const char *name;
    qint64 model;
    const char *current;
    const char *file;
    QList<int> answers;
    bool proceeds;
    QStringList texts; // the dialogs shown, in order
};

void PrintTo(const VersionCase &c, std::ostream *out)
{
    *out << c.name;
}

class FirmwareVersionChecks : public ::testing::TestWithParam<VersionCase>
{
};

const QString kDowngrade = QStringLiteral("Downgrading below version 1.4.1 will cause problems with this Morvantis "
                                          "unless the \"Log Cache\" feature is turned off.");
const QString kBay = QStringLiteral("Morvantis 3 Bay (MV-35xx) requires minimum firmware version 5.1.0.");

TEST_P(FirmwareVersionChecks, DecideWhetherTheUploadStarts)
{
    const VersionCase &row = GetParam();
    RecordingHooks hooks;
    hooks.answerNextMessages(row.answers);
    QuietController controller;
    controller.model = row.model;
    controller.firmware->setValue(QVariant(qint64(StringConversions::VersionStringToUInt32(row.current))));
    FirmwareUpdateWindow window;
    EXPECT_EQ(window.Prepare(&controller, QStringLiteral("/tmp/") + row.file, nullptr), row.proceeds);
    QStringList shown;
    for (const SystemHooks::Message &message : hooks.messages) {
        shown << message.text;
        EXPECT_EQ(message.title, message.text == kBay ? QStringLiteral("Firmware Downgrade Not Possible")
                                                      : QStringLiteral("Confirm Firmware Downgrade"));
    }
    EXPECT_EQ(shown, row.texts);
    if (!row.texts.isEmpty() && row.texts[0] == kDowngrade) {
        // Cancel is the default button: a dialog nobody answers does nothing.
        EXPECT_EQ(hooks.messages[0].buttons.value(0), QStringLiteral("Cancel"));
        EXPECT_EQ(hooks.messages[0].buttons.value(1), QStringLiteral("I Understand The Risk"));
    }
    if (row.texts.contains(kBay)) {
        EXPECT_EQ(hooks.messages.back().explanation, QStringLiteral("You are attempting to update to version ")
                                                         + FirmwareExtensions::GetVersionStrFromFileName(row.file)
                                                         + QLatin1Char('.'));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirmwareVersionChecks,
    ::testing::Values(
        VersionCase { "downgradeAccepted", 0x2010, "1.4.1", "morvantis1.4.0.m3f", { 1 }, true, { kDowngrade } },
        VersionCase { "downgradeCancelled", 0x2010, "1.4.1", "morvantis1.4.0.m3f", { 0 }, false, { kDowngrade } },
        VersionCase { "olderDevice", 0x2010, "1.3.9", "morvantis1.4.0.m3f", {}, true, {} },
        VersionCase { "developmentBuildOfTheLimit", 0x2010, "1.4.1b2", "morvantis1.4.1d5.m3f", {}, true, {} },
        VersionCase { "bayRefusesOld", 0x20A1, "5.2.0", "morvantis5.0.9.m3f", {}, false, { kBay } },
        VersionCase { "bayPlusRefusesAfterTheDowngrade", 0x20B1, "1.4.1", "morvantis1.4.0.m3f", { 1 }, false,
                      { kDowngrade, kBay } },
        VersionCase { "otherThirdGenerationTakesIt", 0x2011, "5.2.0", "morvantis5.0.9.m3f", {}, true, {} },
        VersionCase { "unnamedFileIsVersionZero", 0x2010, "5.2.0", "firmware.bin", { 0 }, false, { kDowngrade } },
        VersionCase { "firstGenerationIsNoKind", 50, "5.2.0", "morvantis5.2.0.m2f", {}, false, {} }),
    TestSupport::NamedBy<&VersionCase::name>());

TEST(FirmwareStart, AsksForTheShippedFileOrAnotherAndEndsQuietlyWithout)
{
    RecordingHooks hooks;
    QuietController controller;
    FirmwareUpdateWindow::ShippedFirmware shipped;
    shipped.morvantis3File = QStringLiteral("/nowhere/morvantis5.2.0.m3f");
    shipped.morvantis3Version = QStringLiteral("5.2.0");
    // Cancel in the confirmation: nothing further.
    hooks.answerNextMessages({ 2 });
    FirmwareUpdateWindow::StartFirmwareUpdate(&controller, nullptr, shipped);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("Are you sure you want to update this Morvantis processor's firmware to version 5.2.0?"));
    EXPECT_EQ(hooks.messages[0].explanation, QStringLiteral("This operation will interrupt any currently running show."));
    EXPECT_EQ(hooks.messages[0].title, QStringLiteral("Confirm Firmware Update"));
    EXPECT_EQ(hooks.messages[0].buttons,
              QStringList({ "Update to 5.2.0", QStringLiteral("Choose Other…"), "Cancel" }));
    EXPECT_TRUE(hooks.fileChoosers.isEmpty());
    // "Choose Other…" with no choice: the chooser of the kind, then nothing.
    hooks.answerNextMessages({ 1 });
    FirmwareUpdateWindow::StartFirmwareUpdate(&controller, nullptr, shipped);
    ASSERT_EQ(hooks.fileChoosers.size(), 1);
    EXPECT_EQ(hooks.fileChoosers[0].title, QStringLiteral("Choose a Morvantis 3 Firmware File (.m3f)"));
    EXPECT_EQ(hooks.fileChoosers[0].actionButton, QStringLiteral("Update"));
    EXPECT_TRUE(hooks.fileChoosers[0].filter.contains(QLatin1String("*.m3f")));
    // A node without shipped firmware: no version and no update to it, only another file or Cancel.
    Node node;
    hooks.answerNextMessages({ 1 });
    FirmwareUpdateWindow::StartFirmwareUpdate(&node, nullptr, shipped);
    EXPECT_EQ(hooks.messages.back().text, QStringLiteral("Are you sure you want to update this Quelbox device's firmware?"));
    EXPECT_EQ(hooks.messages.back().explanation,
              QStringLiteral(
                  "No Quelbox firmware is bundled with Ostrand Vavazi: choose a firmware file to update to. "
                  "This operation will reboot the Quelbox."));
    EXPECT_EQ(hooks.messages.back().buttons, QStringList({ QStringLiteral("Choose Other…"), "Cancel" }));
    EXPECT_EQ(hooks.messages.back().cancelButton, 1);
    EXPECT_EQ(hooks.fileChoosers.size(), 1) << "Cancel asks for no file";
    hooks.answerNextMessages({ 0 });
    FirmwareUpdateWindow::StartFirmwareUpdate(&node, nullptr, shipped);
    ASSERT_EQ(hooks.fileChoosers.size(), 2);
    EXPECT_EQ(hooks.fileChoosers[1].title, QStringLiteral("Choose a Node Firmware File (.q2f)"));
}

// ---- the HTTP upload

class FirmwareUpload : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(WriteFile(image, Pattern(3000)));
    }

    void run(Device &target)
    {
        ASSERT_TRUE(window.Prepare(&target, image, nullptr));
        window.Begin(image);
        EXPECT_EQ(window.ProgressIndicator()->value(), 3);
        EXPECT_FALSE(window.DoneButton()->isEnabled());
        EXPECT_EQ(window.MainLabel()->text(), QStringLiteral("Firmware upload in progress.  Please wait."));
        ASSERT_EQ(LogLines(window).size(), 1);
        EXPECT_EQ(LogLines(window)[0], QStringLiteral("Sending firmware version 5.2.0 to \"")
                                           + Variant::ToString(target.deviceName->value())
                                           + QStringLiteral("\" @ ") + Variant::ToString(target.ipAddress->value()));
        ASSERT_TRUE(TestSupport::waitFor([&] { return Finished(window); }));
    }

    DeviceDouble device;
    QTemporaryDir folder;
    QString image = folder.filePath(QStringLiteral("morvantis5.2.0.m3f"));
    FirmwareUpdateWindow window;
};

TEST_F(FirmwareUpload, OfAControllerShowsEveryLineAndEndsWithSuccess)
{
    RecordingHooks hooks;
    QuietController controller;
    controller.ipAddress->setValue(device.address());
    ASSERT_NO_FATAL_FAILURE(run(controller));
    ASSERT_TRUE(TestSupport::waitFor([&] { return LogLines(window).contains(QStringLiteral("Success")); }));
    EXPECT_EQ(window.MainLabel()->text(), QStringLiteral("Firmware Update finished. The Morvantis processor will reboot."));
    EXPECT_EQ(LogLines(window).mid(1), QStringList({ "Receiving", "Erasing", "Writing", "Update complete", "Success" }));
    EXPECT_EQ(LineColor(window, QStringLiteral("Success")), TransferColors::Success().name());
    EXPECT_EQ(window.ProgressIndicator()->value(), 100);
    const QJsonArray parts = device.recordOf(QStringLiteral("http")).back().value(QLatin1String("parts")).toArray();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].toObject().value(QLatin1String("size")).toInt(), 3000);
}

TEST_F(FirmwareUpload, OfATouchscreenWithAnErrorLineEndsAsAFailure)
{
    RecordingHooks hooks;
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("upload"),
                                    QJsonObject { { QStringLiteral("lines"),
                                                    QJsonArray { "[20]Writing", "Flash sector 3 failed", "[150]Over",
                                                                 "[100]   " } },
                                                  { QStringLiteral("delay_ms"), 10 } } } }));
    Touchscreen screen;
    screen.model = 0x1001;
    screen.deviceName->setValue(QStringLiteral("Foyer"));
    screen.ipAddress->setValue(device.address());
    ASSERT_NO_FATAL_FAILURE(run(screen));
    // An error line of the device: the update failed, however its reply ends.
    EXPECT_EQ(window.MainLabel()->text(), QStringLiteral("Firmware Update failed."));
    // A line without a percentage is the device's error; past 100 and blank lines change nothing.
    EXPECT_EQ(LogLines(window).mid(1), QStringList({ "Writing", "Flash sector 3 failed", "Over" }));
    EXPECT_EQ(LineColor(window, QStringLiteral("Flash sector 3 failed")), TransferColors::Error().name());
    EXPECT_TRUE(window.errorEncountered());
    EXPECT_EQ(window.ProgressIndicator()->value(), 100);
}

TEST_F(FirmwareUpload, OfAControllerWhoseFlashFailedEndsAsAFailure)
{
    RecordingHooks hooks;
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("upload"),
                                    QJsonObject { { QStringLiteral("lines"),
                                                    QJsonArray { "[40]Writing", "Flash write failed", "[100]Done" } },
                                                  { QStringLiteral("delay_ms"), 10 } } } }));
    QuietController controller;
    controller.ipAddress->setValue(device.address());
    ASSERT_NO_FATAL_FAILURE(run(controller));
    EXPECT_EQ(window.MainLabel()->text(), QStringLiteral("Firmware Update failed."));
    EXPECT_EQ(LogLines(window).mid(1), QStringList({ "Writing", "Flash write failed", "Done" }));
    EXPECT_EQ(LineColor(window, QStringLiteral("Flash write failed")), TransferColors::Error().name());
}

TEST_F(FirmwareUpload, RefusedByTheDeviceOrNeverStartedShowsTheReasonInRed)
{
    RecordingHooks hooks;
    ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/cgi-bin/mvupload.cgi"), { { QStringLiteral("status"), 500 } }));
    QuietController controller;
    controller.ipAddress->setValue(device.address());
    ASSERT_NO_FATAL_FAILURE(run(controller));
    EXPECT_EQ(window.MainLabel()->text(), QStringLiteral("Firmware Update encountered an error."));
    EXPECT_EQ(LogLines(window).back(), QStringLiteral("Error 500 occurred while trying to update firmware."));
    EXPECT_EQ(LineColor(window, LogLines(window).back()), TransferColors::Error().name());

    // No address: the upload cannot start, and the window says so.
    QuietController nowhere;
    FirmwareUpdateWindow second;
    ASSERT_TRUE(second.Prepare(&nowhere, image, nullptr));
    second.Begin(image);
    ASSERT_TRUE(TestSupport::waitFor([&] { return Finished(second); }));
    EXPECT_EQ(LogLines(second).back(), QStringLiteral("The firmware update could not start."));
    EXPECT_EQ(LineColor(second, LogLines(second).back()), TransferColors::Error().name());
}

TEST(FirmwareWindowKeys, CloseOnlyWhenDoneOrWithTheOptionKey)
{
    struct Case
    {
        bool done;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    const Case cases[] = {
        { false, Qt::Key_Escape, Qt::NoModifier, false }, { false, Qt::Key_Return, Qt::AltModifier, true },
        { false, Qt::Key_Escape, Qt::AltModifier, true }, { true, Qt::Key_Enter, Qt::NoModifier, true },
        { true, Qt::Key_A, Qt::NoModifier, false },
    };
    for (const Case &row : cases) {
        FirmwareUpdateWindow window;
        window.show();
        window.DoneButton()->setEnabled(row.done);
        QTest::keyClick(window.ProgressField(), row.key, row.modifiers);
        EXPECT_EQ(window.isHidden(), row.closes) << int(row.key) << " done " << row.done;
    }
}

// ---- the TFTP write of a node

class NodeUpdate : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << network.error().toStdString();
        node.deviceName->setValue(QStringLiteral("Truss"));
        node.ipAddress->setValue(QStringLiteral("127.0.0.1"));
    }

    void begin(const QByteArray &bytes)
    {
        ASSERT_TRUE(WriteFile(image, bytes));
        ASSERT_TRUE(window.Prepare(&node, image, nullptr));
        window.Begin(image);
    }

    PrivateNetwork network;
    RecordingHooks hooks;
    Node node;
    QTemporaryDir folder;
    QString image = folder.filePath(QStringLiteral("node2.1.0.q2f"));
    FirmwareUpdateWindow window;
};

TEST_F(NodeUpdate, TftpdStoresTheImage)
{
    if (const QString why = TftpServer::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    for (const qint64 size : { qint64(1500), qint64(1024), qint64(0) }) {
        TftpServer server;
        ASSERT_TRUE(server.start());
        FirmwareUpdateWindow run;
        const QByteArray bytes = Pattern(size);
        ASSERT_TRUE(WriteFile(image, bytes));
        ASSERT_TRUE(run.Prepare(&node, image, nullptr));
        run.Begin(image);
        ASSERT_TRUE(TestSupport::waitFor([&] { return Finished(run); })) << size;
        EXPECT_EQ(run.MainLabel()->text(), QStringLiteral("Firmware Update finished. The node will reboot.")) << size;
        EXPECT_EQ(LogLines(run).back(), QStringLiteral("Success")) << size;
        EXPECT_EQ(run.ProgressIndicator()->value(), 100);
        EXPECT_EQ(server.stored(), bytes) << size;
    }
}

struct TftpCase
{
    const char *name;
    qint64 size;
    QJsonArray script;
    QString label;
    QStringList log; // after the first line
    QList<int> blocks; // the payload sizes of the data blocks the peer received
};

void PrintTo(const TftpCase &c, std::ostream *out)
{
    *out << c.name;
}

class NodeTftpEdges : public NodeUpdate, public ::testing::WithParamInterface<TftpCase>
{
};

QJsonObject Step(const char *key, const QJsonValue &value)
{
    return QJsonObject { { QLatin1String(key), value } };
}

TEST_P(NodeTftpEdges, FollowTheNodesAnswers)
{
    const TftpCase &row = GetParam();
    TftpPeer peer;
    ASSERT_TRUE(peer.start(row.script));
    ASSERT_NO_FATAL_FAILURE(begin(Pattern(row.size)));
    ASSERT_TRUE(peer.waitForDone());
    // The log may be complete before the last acknowledgement (no "Success" after an error).
    TestSupport::waitFor([&] { return LogLines(window).mid(1) == row.log && window.MainLabel()->text() == row.label; });
    EXPECT_EQ(LogLines(window).mid(1).join(u'|').toStdString(), row.log.join(u'|').toStdString());
    EXPECT_EQ(window.MainLabel()->text().toStdString(), row.label.toStdString());
    // The last acknowledgement or an error packet ended the transfer: nothing later is heard.
    EXPECT_FALSE(window.tftpWriter()->running());
    const QList<QByteArray> received = peer.received();
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received[0], QByteArray("\x00\x02" "firmware.bin\x00" "octet\x00", 21));
    QList<int> blocks;
    for (const QByteArray &datagram : received.mid(1))
        if (datagram.startsWith(QByteArray("\x00\x03", 2)))
            blocks << int(datagram.size() - 4);
    EXPECT_EQ(blocks, row.blocks);
}

const QString kFinished = QStringLiteral("Firmware Update finished. The node will reboot.");
const QString kError = QStringLiteral("Firmware Update encountered an error.");

INSTANTIATE_TEST_SUITE_P(Table, NodeTftpEdges,
                         ::testing::Values(
                             // A server repeats its last acknowledgement while it waits: no error.
                             TftpCase { "repeatedAcknowledgementIsIgnored",
                                        1100,
                                        { Step("recv", 1), Step("ack", 0), Step("recv", 1), Step("ack", 1),
                                          Step("recv", 1), Step("ack", 1), Step("ack", 2), Step("recv", 1),
                                          Step("ack", 3), Step("ack", 3), Step("ack", 3) },
                                        kFinished,
                                        { "Success" },
                                        { 512, 512, 76 } },
                             TftpCase { "wrongBlockMarksAnErrorButGoesOn",
                                        600,
                                        { Step("recv", 1), Step("ack", 0), Step("recv", 1), Step("ack", 7),
                                          Step("ack", 1), Step("recv", 1), Step("ack", 2) },
                                        kFinished,
                                        { "Error: Recieved ACK of block 7 when expecting block 1" },
                                        { 512, 88 } },
                             TftpCase { "errorPacketEndsIt",
                                        600,
                                        { Step("recv", 1), Step("ack", 0), Step("recv", 1),
                                          QJsonObject { { "error", 3 }, { "message", "Disk full" } },
                                          Step("ack", 1), Step("ack", 2) },
                                        kError,
                                        { "Error 3 received (Disk full)" },
                                        { 512 } },
                             TftpCase { "strangeOpcodeThenTheAwaitedAcknowledgement",
                                        10,
                                        { Step("recv", 1), Step("hex", "00060000"), Step("ack", 0),
                                          Step("recv", 1), Step("ack", 1) },
                                        kFinished,
                                        { "Error: Unexpected opcode = 6", "Success" },
                                        { 10 } },
                             TftpCase { "anotherAddressIsNotTheNode",
                                        10,
                                        { Step("recv", 1), Step("from", "127.0.0.2"), Step("ack", 0),
                                          Step("from", ""), Step("ack", 0), Step("recv", 1), Step("ack", 1) },
                                        kFinished,
                                        { "Success" },
                                        { 10 } },
                             TftpCase { "theServersOwnPortIsFollowed",
                                        1024,
                                        { Step("recv", 1), Step("new_port", true), Step("ack", 0),
                                          Step("lockstep", true) },
                                        kFinished,
                                        { "Success" },
                                        { 512, 512, 0 } },
                             TftpCase { "lateAcknowledgementAfterTheTimeOut",
                                        10,
                                        { Step("recv", 1), Step("ack", 0), Step("recv", 1),
                                          Step("wait_ms", 1500), Step("ack", 1) },
                                        kFinished,
                                        { "Failed Due to Timeout", "Success" },
                                        { 10 } }),
                         TestSupport::NamedBy<&TftpCase::name>());

TEST_F(NodeUpdate, AnErrorOrTheLastAcknowledgementEndsTheTransferOnce)
{
    const struct
    {
        const char *name;
        qint64 size;
        QJsonArray script;
        QString label;
        QStringList log;
    } cases[] = {
        // The node acknowledges blocks after its error: nothing more is sent.
        { "error", 1100,
          { Step("recv", 1), Step("ack", 0), Step("recv", 1), QJsonObject { { "error", 3 }, { "message", "Disk full" } },
            Step("ack", 1), Step("ack", 2) },
          kError, { "Error 3 received (Disk full)" } },
        { "last acknowledgement thrice", 10,
          { Step("recv", 1), Step("ack", 0), Step("recv", 1), Step("ack", 1), Step("ack", 1), Step("ack", 1) },
          kFinished, { "Success" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TftpPeer peer;
        ASSERT_TRUE(peer.start(c.script));
        FirmwareUpdateWindow run;
        QList<bool> runningAtTheEnd;
        const auto ended = [&] { runningAtTheEnd << run.tftpWriter()->running(); };
        QObject::connect(run.tftpWriter(), &TFTPWriter::NodeError, &run, ended);
        QObject::connect(run.tftpWriter(), &TFTPWriter::Completed, &run, ended);
        ASSERT_TRUE(WriteFile(image, Pattern(c.size)));
        ASSERT_TRUE(run.Prepare(&node, image, nullptr));
        run.Begin(image);
        ASSERT_TRUE(peer.waitForDone());
        ASSERT_TRUE(TestSupport::waitFor([&] { return !runningAtTheEnd.isEmpty(); }));
        // Ended before it was reported: a later datagram is never heard, no block is sent.
        EXPECT_EQ(runningAtTheEnd, QList<bool> { false });
        EXPECT_EQ(LogLines(run).mid(1), c.log);
        EXPECT_EQ(run.MainLabel()->text(), c.label);
        EXPECT_TRUE(Finished(run));
        int blocks = 0;
        for (const QByteArray &datagram : peer.received())
            blocks += datagram.startsWith(QByteArray("\x00\x03", 2)) ? 1 : 0;
        EXPECT_EQ(blocks, 1);
    }
}

TEST_F(NodeUpdate, ImagesBeyondSixteenBitBlocksAndMissingFilesCannotStart)
{
    QFile big(image);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(TFTPWriter::kMaxFileSize + 1));
    big.close();
    ASSERT_TRUE(window.Prepare(&node, image, nullptr));
    window.Begin(image);
    EXPECT_TRUE(Finished(window));
    EXPECT_EQ(LogLines(window).back(), QStringLiteral("The firmware update could not start."));
    EXPECT_EQ(window.MainLabel()->text(), kError);

    FirmwareUpdateWindow missing;
    ASSERT_TRUE(missing.Prepare(&node, folder.filePath(QStringLiteral("gone.q2f")), nullptr));
    missing.Begin(folder.filePath(QStringLiteral("gone.q2f")));
    EXPECT_TRUE(Finished(missing));
    EXPECT_EQ(LogLines(missing).back(), QStringLiteral("The firmware update could not start."));
}

TEST_F(NodeUpdate, Screenshots)
{
    if (const QString why = TftpServer::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TftpServer server;
    ASSERT_TRUE(server.start());
    ASSERT_NO_FATAL_FAILURE(begin(Pattern(700)));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Finished(window); }));
    // The pictures show a finished update.
    EXPECT_EQ(window.MainLabel()->text(), QStringLiteral("Firmware Update finished. The node will reboot."));
    EXPECT_EQ(server.stored(), Pattern(700));
    ExpectReadable({ window.ProgressIndicator(), window.ProgressField(), window.DoneButton() });
    SaveLightAndDark(window, QStringLiteral("firmware"));
}

} // namespace
