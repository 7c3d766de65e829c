/*
 * Checks how a node is saved to a backup file, read back and restored. Files are either put
 * together by hand from chunks or written by the node itself, then given to Read or Restore.
 * Restore sends through a callback, which the fixture uses to collect message codes and payloads
 * in order, while the recording hooks collect what the user is told. A file is an 8-byte magic,
 * one DCFG chunk and then any number of MODU chunks.
 */
#include "device/node/NodeBackup.h"
#include "node/NodeTestSupport.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/text/StringConversions.h"
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraDeviceConfigV1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using LintraDefinitions::MessageCode;

namespace {

struct Sent
{
    quint16 code;
    QByteArray payload;
};

// Builds tag, four hexadecimal length digits, data, then zeros up to a multiple of four. The
// length leaves the padding out: 195 data bytes are announced as 00C3 but the chunk takes 8 + 195
// + 1 = 204 bytes. Passing a length replaces the computed one, to make malformed chunks.
QByteArray Chunk(const char *tag, const QByteArray &data, const QByteArray &length = {})
{
    QByteArray chunk(tag);
    chunk += length.isEmpty() ? StringConversions::Hex16(quint16(data.size())).toLatin1() : length;
    chunk += data;
    while (chunk.size() % 4)
        chunk += '\0';
    return chunk;
}

// A fixed part of 192 bytes followed by the name and its terminating zero, so "In" gives 195
// bytes, "Out" 196 and an empty name the minimum of 193.
QByteArray Module(quint8 index, const QByteArray &name)
{
    QByteArray config(192, '\0');
    config[0] = char(index);
    config[3] = 1;
    return config + name + '\0';
}

QByteArray DeviceConfig()
{
    QByteArray config(128, '\0');
    config[13] = 1;
    // Replaces five bytes by five, so the size stays 128; the name field starts at offset 64.
    config.replace(64, 5, "Saved");
    return config;
}

class NodeBackupFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mFolder.isValid()); }

    // Each call overwrites the same path. The file is closed when the function returns, so the
    // bytes are on disk before a caller reads them.
    QString WriteFile(const QByteArray &bytes)
    {
        const QString path = mFolder.filePath(QStringLiteral("backup.qelbx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    bool RestoreFile(const QString &path, qint64 scope)
    {
        return NodeBackup::Restore(*mNode, path, scope, [this](quint16 code, const QByteArray &payload) {
            mSent.append({ code, payload });
        });
    }

    QTemporaryDir mFolder;
    RecordingHooks mHooks;
    // The names matter to the offsets used below: "In" makes a module of 195 bytes that needs
    // padding, "Out" one of 196 that does not.
    std::shared_ptr<Node> mNode = NodeTestSupport::MakeNode({ "In", "Out" });
    QList<Sent> mSent;
};

} // namespace

TEST_F(NodeBackupFile, BadFilesAreRefusedBeforeAnythingIsSent)
{
    const QByteArray magic("QELB0000");
    const QByteArray dcfg = Chunk("DCFG", DeviceConfig());
    const QByteArray good = Chunk("MODU", Module(0, "In"));
    const QString header = QStringLiteral("Backup file header was not recognized.");
    const QString device = QStringLiteral("Could not find Defice Config.");
    const QString module = QStringLiteral("Could not find Module Config.");
    // The expected error moves from header to device to module as the damage lies further into the
    // file. "+080" would be the right length, 128, if a sign were accepted. Dropping four bytes
    // from the 204-byte module chunk leaves 192 of its 195 announced bytes. The last case holds
    // 65500 bytes, which four hexadecimal digits can still announce, so the length field alone
    // does not rule it out.
    const struct
    {
        const char *what;
        QByteArray file;
        QString error;
    } cases[] = {
        { "empty file", QByteArray(), header },
        { "magic cut short", "QELB000", header },
        { "other magic", QByteArray("QELB0001") + dcfg, header },
        { "magic alone", magic, device },
        { "tag other than DCFG", magic + Chunk("MODU", DeviceConfig()) + good, device },
        { "length not hexadecimal", magic + Chunk("DCFG", DeviceConfig(), "00G0"), device },
        { "length with a sign", magic + Chunk("DCFG", DeviceConfig(), "+080"), device },
        { "node configuration below 128 bytes", magic + Chunk("DCFG", DeviceConfig().left(124)) + good,
          device },
        { "node configuration cut off", magic + Chunk("DCFG", DeviceConfig()).left(100), device },
        { "second chunk not MODU", magic + dcfg + good + Chunk("DCFG", DeviceConfig()), module },
        { "module configuration below 193 bytes", magic + dcfg + Chunk("MODU", Module(0, "").left(192)),
          module },
        { "module configuration cut off", magic + dcfg + good + good.left(good.size() - 4), module },
        { "stray bytes after the last chunk", magic + dcfg + good + "MOD", module },
        { "module datagram beyond the UDP limit",
          magic + dcfg + Chunk("MODU", Module(0, QByteArray(65500 - 193, 'x'))), module },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(NodeBackup::Read(c.file, &error));
        EXPECT_EQ(error, c.error);

        mHooks.messages.clear();
        mSent.clear();
        // A bad file is refused under each scope, even scope 3, which would not use the node
        // configuration. The three attempts leave one message each.
        for (const qint64 scope : { 1, 2, 3 }) {
            EXPECT_FALSE(RestoreFile(WriteFile(c.file), scope));
            EXPECT_TRUE(mSent.isEmpty());
        }
        ASSERT_EQ(mHooks.messages.size(), 3);
        // Restore puts its own heading before the reader's error text.
        EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Restore Failed.\n\n") + c.error);
    }
}

TEST_F(NodeBackupFile, ReaderAcceptsEitherLetterCaseAndKeepsThePadding)
{
    const QByteArray module = Module(1, "Out"); // 196 bytes: no padding
    const QByteArray padded = Module(0, "In"); // 195 bytes and one padding byte
    // Magic, tags and length digits appear in lower case here, and the last chunk in upper case,
    // so one file may mix them.
    QByteArray file = QByteArray("qelb0000") + Chunk("dcfg", DeviceConfig()) + Chunk("modu", padded, "00c3")
        + Chunk("MODU", module);
    const auto contents = NodeBackup::Read(file);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->deviceConfig, DeviceConfig());
    ASSERT_EQ(contents->modules.size(), 2);
    // The announced length is 195, yet 196 bytes come back: the reader hands over the padded data.
    EXPECT_EQ(contents->modules.at(0), padded + '\0');
    EXPECT_EQ(contents->modules.at(1), module);

    // A node configuration chunk longer than 128 bytes gives its first 128.
    const auto longer = NodeBackup::Read(QByteArray("QELB0000") + Chunk("DCFG", DeviceConfig() + "more"));
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->deviceConfig, DeviceConfig());
    // A file without module chunks is valid and gives an empty list.
    EXPECT_TRUE(longer->modules.isEmpty());
}

TEST_F(NodeBackupFile, WrittenBackupHoldsTheNodeAndEachModule)
{
    const QByteArray content = mNode->GenerateFileData();
    // Magic 8, node chunk 8 + 128, first module 8 + 195 + 1, second module 8 + 196. The module
    // chunks therefore start at 144 and 348, and their data at 152 and 356.
    ASSERT_EQ(content.size(), 8 + 136 + 204 + 204);
    EXPECT_EQ(content.left(16), QByteArray("QELB0000DCFG0080"));
    EXPECT_EQ(content.mid(144, 8), QByteArray("MODU00C3"));
    // The length is passed because the literal contains zeros: the first ends the name, the second
    // is padding.
    EXPECT_EQ(content.mid(152 + 192, 4), QByteArray("In\0\0", 4));
    EXPECT_EQ(content.mid(348, 8), QByteArray("MODU00C4"));
    EXPECT_EQ(content.mid(356 + 192, 4), QByteArray("Out\0", 4));
    EXPECT_EQ(content.mid(152, 195), mNode->GenerateModuleConfig(mNode->modules.at(0).get()));

    // Pending edits are saved: the builders read user values.
    mNode->modules.at(1)->name->setUserValue(false, QStringLiteral("Edited"));
    // Only the second module's name grew, so its data still starts at 356.
    EXPECT_EQ(mNode->GenerateFileData().mid(356 + 192, 7), QByteArray("Edited\0", 7));
}

TEST_F(NodeBackupFile, WrittenModulesAreTheFewerOfTheReportedCountAndTheModuleObjects)
{
    // Two module objects exist, so a reported 5 yields two chunks, while a reported 1 or 0 cuts
    // the list short.
    for (const auto &[reported, chunks] : { std::pair { 5, 2 }, std::pair { 1, 1 }, std::pair { 0, 0 } }) {
        mNode->moduleCount->setValue(QVariant::fromValue(quint32(reported)));
        const auto contents = NodeBackup::Read(mNode->GenerateFileData());
        ASSERT_TRUE(contents);
        EXPECT_EQ(contents->modules.size(), chunks) << reported;
    }
}

// Scope 1 sends the modules and the saved node configuration as it is, scope 2 does the same but
// keeps the node's present network settings, and scope 3 sends the modules alone.
TEST_F(NodeBackupFile, BackupIsRestoredForEachScope)
{
    mNode->ipAddress->setValue(QStringLiteral("10.0.0.1"));
    mNode->subnetMask->setValue(QStringLiteral("255.0.0.0"));
    mNode->gateway->setValue(QStringLiteral("10.0.0.254"));
    mNode->dhcp->setValue(false);
    mNode->deviceName->setValue(QStringLiteral("Saved Name"));
    const QString path = mFolder.filePath(QStringLiteral("saved.qelbx"));
    ASSERT_TRUE(NodeBackup::WriteBackup(*mNode, path));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray file = written.readAll();
    // The configuration follows the 8-byte magic and the 8-byte chunk head.
    const QByteArray savedConfig = file.mid(16, 128);

    // The node has moved on since: another address, DHCP on, another name.
    mNode->ipAddress->setValue(QStringLiteral("192.168.1.20"));
    mNode->subnetMask->setValue(QStringLiteral("255.255.255.0"));
    mNode->gateway->setValue(QStringLiteral("192.168.1.1"));
    mNode->dhcp->setValue(true);
    mNode->deviceName->setValue(QStringLiteral("Now"));

    const quint16 nodeSet = MessageCode('N', '!');
    const quint16 moduleSet = MessageCode('M', '!');
    for (const qint64 scope : { 1, 2, 3 }) {
        SCOPED_TRACE(scope);
        mSent.clear();
        mHooks.messages.clear();
        ASSERT_TRUE(RestoreFile(path, scope));
        ASSERT_EQ(mHooks.messages.size(), 1);
        EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Restore successful."));

        // The modules first, the node configuration (perhaps a new address) last.
        ASSERT_EQ(mSent.size(), scope == 3 ? 2 : 3);
        EXPECT_EQ(mSent.at(0).code, moduleSet);
        EXPECT_EQ(mSent.at(0).payload, file.mid(152, 196)); // the padding travels too
        EXPECT_EQ(mSent.at(1).code, moduleSet);
        EXPECT_EQ(mSent.at(1).payload, file.mid(356, 196));
        if (scope == 3)
            continue;
        EXPECT_EQ(mSent.at(2).code, nodeSet);
        LintraDefinitions::LintraDeviceConfigV1 sent;
        // Parses the sent bytes back into fields, so that the network settings can be compared by
        // value.
        sent.SetStringValue(true, mSent.at(2).payload);
        EXPECT_EQ(sent.deviceName(), QStringLiteral("Saved Name"));
        if (scope == 1) {
            EXPECT_EQ(mSent.at(2).payload, savedConfig);
        } else {
            EXPECT_EQ(StringConversions::IPToString(sent.ipAddress()), QStringLiteral("192.168.1.20"));
            EXPECT_EQ(StringConversions::IPToString(sent.subnetMask()), QStringLiteral("255.255.255.0"));
            EXPECT_EQ(StringConversions::IPToString(sent.gateway()), QStringLiteral("192.168.1.1"));
            EXPECT_EQ(sent.dhcp(), 1);
            // Bytes 0 to 12 are address, mask, gateway (four bytes each) and the DHCP flag. From
            // byte 13 on, scope 2 must send what was saved.
            EXPECT_EQ(mSent.at(2).payload.mid(13), savedConfig.mid(13));
        }
    }
    // The node object itself is left alone.
    EXPECT_EQ(mNode->deviceName->value().toString(), QStringLiteral("Now"));
}

TEST_F(NodeBackupFile, RestoreEdges)
{
    // A file that ends after the node configuration restores only that.
    const QString path = WriteFile(QByteArray("QELB0000") + Chunk("DCFG", DeviceConfig()));
    ASSERT_TRUE(RestoreFile(path, 1));
    ASSERT_EQ(mSent.size(), 1);
    EXPECT_EQ(mSent.at(0).code, MessageCode('N', '!'));
    EXPECT_EQ(mHooks.messages.last().text, QStringLiteral("Restore successful."));

    // No file, or a scope outside 1 to 3: nothing at all.
    mSent.clear();
    mHooks.messages.clear();
    // An empty path is passed over in silence, unlike a path to a missing file, which is reported
    // below.
    EXPECT_FALSE(RestoreFile(QString(), 1));
    // The same file was restored under scope 1 above, so here the scope alone causes the refusal.
    EXPECT_FALSE(RestoreFile(path, 0));
    EXPECT_FALSE(RestoreFile(path, 4));
    EXPECT_TRUE(mSent.isEmpty());
    EXPECT_TRUE(mHooks.messages.isEmpty());

    // A file that cannot be opened.
    EXPECT_FALSE(RestoreFile(mFolder.filePath(QStringLiteral("missing.qelbx")), 1));
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Backup file could not be loaded."));
    EXPECT_TRUE(mSent.isEmpty());
}

TEST_F(NodeBackupFile, FailedWriteTellsTheUserAndKeepsTheOldFile)
{
    EXPECT_FALSE(NodeBackup::WriteBackup(*mNode, mFolder.filePath(QStringLiteral("no/such/folder/b.qelbx"))));
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("An error occurred while writing the backup file."));

    // A folder in the file's place cannot be replaced: what stood there stays.
    const QString path = mFolder.filePath(QStringLiteral("taken.qelbx"));
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(NodeBackup::WriteBackup(*mNode, path));
    EXPECT_TRUE(QFileInfo(path).isDir());

    // A disk that fills up part way: the old backup stays and the user is told.
    mHooks.messages.clear();
    const QString old = WriteFile("the old backup");
    // Starts as true, so the check below can pass only if WriteBackup ran and returned false.
    bool written = true;
    // The backup of this node takes 552 bytes, so a limit of 100 stops the write after it has
    // begun. The old file is written before the limit applies.
    TestSupport::withFileSizeLimit(100, [&] { written = NodeBackup::WriteBackup(*mNode, old); });
    EXPECT_FALSE(written);
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("An error occurred while writing the backup file."));
    QFile kept(old);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the old backup"));
}

TEST(NodeBackupName, SuggestedNameCarriesTheNameAndTheLocalTime)
{
    const QDateTime when(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    // The time is passed in, which makes the name predictable. Its parts are padded to two digits
    // and joined by dashes, as a colon is not allowed in Windows file names.
    EXPECT_EQ(NodeBackup::SuggestedFileName(QStringLiteral("Stage Left"), when),
              QStringLiteral("Stage Left Backup 2025-03-04_05-06-07.qelbx"));
    // The colon and the slash in the node's name each become a dash, so the name cannot point into
    // another folder.
    EXPECT_EQ(NodeBackup::SuggestedFileName(QStringLiteral("Rack 1:2/3"), when),
              QStringLiteral("Rack 1-2-3 Backup 2025-03-04_05-06-07.qelbx"));
}
