// The node's File tab: the backup download with its suggested names and a
// folder that cannot be written, and the restore of good and bad files in
// each scope, seen at the node double.
#include "NodePaneFixture.h"
#include "common/text/StringConversions.h"
#include "device/node/NodeBackup.h"
#include "navigator/inspectors/node/NodeFileInspector.h"
#include "navigator/inspectors/node/RestoreNodeBackupWindow.h"
#include "transport/lintra/LintraDeviceConfigV1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace NodePaneTest;

namespace {

// Puts a File pane and a temporary folder beside the node double. Members are destroyed in reverse
// order, so the pane goes before the folder, and whatever the base fixture holds outlives both.
class NodeFile : public NodeOnDouble
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base only returns from the base's SetUp(). The wrapper stops this
        // one as well, so no case goes on with a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(NodeOnDouble::SetUp());
        ASSERT_TRUE(mFolder.isValid());
    }

    // Returns the fixture's one pane, so a reference taken from it stays good for the whole test.
    // The pane is not added to the node as a value listener here.
    NodeFileInspector &Show()
    {
        mPane.setInspectorHost(&mHost);
        mPane.InitializeInspector(mNode.get());
        return mPane;
    }

    // The file is flushed and closed when it goes out of scope, so the returned path can be read
    // at once. Truncate lets a second write under the same name replace the first.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = mFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // A file that cannot be opened reads as empty bytes and reports no failure here, so the caller
    // has to check the contents.
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir mFolder;
    NodeFileInspector mPane;
};

// An object given to deleteLater() lives until its DeferredDelete event is delivered. The tests do
// not return to an event loop between steps, so the event is sent by hand; a null receiver means
// every object.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(NodeFile, DownloadOffersANameAndWritesTheNodesBackup)
{
    ASSERT_NO_FATAL_FAILURE(Meet(2));
    NodeFileInspector &pane = Show();
    // The recording clock stands still.
    const QString stamp = SystemHooks::Now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    // "Rack:2" becomes "Rack-2" because a colon cannot stand in a file name everywhere. An empty
    // name still leaves the space before "Backup".
    const struct
    {
        QString name;
        QString suggested;
    } names[] = {
        { "Stage Left", "Stage Left Backup " + stamp + ".qelbx" },
        { "Rack:2", "Rack-2 Backup " + stamp + ".qelbx" },
        { "", " Backup " + stamp + ".qelbx" },
    };
    for (const auto &n : names) {
        mNode->deviceName->setValue(n.name);
        // A pending name goes into the file, not into the suggested name.
        mNode->deviceName->setUserValue(false, QStringLiteral("Pending"));
        // Emptied for each name, so that a size of one proves one chooser per click and entry 0
        // belongs to this click.
        mHooks.fileChoosers.clear();
        // No answer is queued for the chooser, which therefore counts as cancelled.
        QTest::mouseClick(pane.DownloadButton(), Qt::LeftButton);
        ASSERT_EQ(mHooks.fileChoosers.size(), 1);
        EXPECT_EQ(mHooks.fileChoosers.at(0).suggestedName, n.suggested);
    }
    // This is the chooser of the last name, the empty one. The reference is used only before the
    // next download, which adds to the list and could move its entries.
    const SystemHooks::FileChooser &chooser = mHooks.fileChoosers.at(0);
    EXPECT_EQ(chooser.kind, SystemHooks::FileChooser::Kind::Save);
    EXPECT_EQ(chooser.title, QStringLiteral("Download Quelbox Backup File"));
    EXPECT_EQ(chooser.prompt, QStringLiteral("Choose a name and location:"));
    EXPECT_EQ(chooser.filter, QStringLiteral("Quelbox Backup File (*.qelbx *.QELBX)"));
    // Cancelled: nothing written, nothing said.
    EXPECT_TRUE(QDir(mFolder.path()).isEmpty());
    EXPECT_TRUE(mHooks.messages.isEmpty());

    // Chosen: the node's backup, the extension added when it was left off.
    mHooks.answerNextFiles({ mFolder.filePath(QStringLiteral("saved")) });
    pane.DoDownloadBackup();
    // The chosen path was "saved", without an extension, yet the file is looked for as
    // "saved.qelbx".
    const QByteArray written = Read(mFolder.filePath(QStringLiteral("saved.qelbx")));
    const auto contents = NodeBackup::Read(written);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->modules.size(), 2);
    LintraDefinitions::LintraDeviceConfigV1 config;
    // Parsing the stored text back into a config shows which name went into the file: the pending
    // one left by the last turn of the loop above, not the empty value.
    config.SetStringValue(true, contents->deviceConfig);
    EXPECT_EQ(config.deviceName(), QStringLiteral("Pending"));
    EXPECT_TRUE(mHooks.messages.isEmpty());

    // A folder that is not there: the user is told and no file appears.
    const QString missing = mFolder.filePath(QStringLiteral("gone/b.qelbx"));
    // The folder "gone" is never created, so the file cannot be opened for writing. The message
    // list was still empty just before, so the one message found below comes from this download.
    mHooks.answerNextFiles({ missing });
    pane.DoDownloadBackup();
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("An error occurred while writing the backup file."));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(NodeFile, RestoreSendsGoodFilesAndRefusesBadOnesInEveryScope)
{
    ASSERT_NO_FATAL_FAILURE(Meet(2));
    NodeFileInspector &pane = Show();
    const QString saved = mFolder.filePath(QStringLiteral("good.qelbx"));
    // A real backup of the double's node is the base from which the damaged files are cut.
    ASSERT_TRUE(NodeBackup::WriteBackup(*mNode, saved));
    const QByteArray good = Read(saved);
    // The edits below work at fixed offsets, and this check pins them: the tag MODU at 144 and its
    // four hex digits of length at 148, where 00C9 is 201. If the layout moves, the test stops
    // here instead of damaging the wrong bytes.
    ASSERT_EQ(good.mid(144, 8), QByteArray("MODU00C9")); // "Module A" and its NUL
    QByteArray noDeviceConfig = good;
    // The first eight bytes are the header, so the tag at offset 8 is the device config's. Only
    // the tag changes; the data behind it stays.
    noDeviceConfig.replace(8, 4, "MODU");
    QByteArray longModule = good;
    // The first module now claims 65535 bytes, more than the file has left.
    longModule.replace(148, 4, "ffff");

    const QString header = QStringLiteral("Backup file header was not recognized.");
    const QString device = QStringLiteral("Could not find Defice Config.");
    const QString module = QStringLiteral("Could not find Module Config.");
    // Each bad file differs from the good one in a single place, so the error names the part that
    // was hit. The truncated file loses the last 8 bytes of its second module, and the four bytes
    // of "JUNK" stand where another module would begin.
    const struct
    {
        const char *what;
        QByteArray file;
        QString error; // none: restored
    } fixtures[] = {
        { "good", good, QString() },
        { "bad magic", QByteArray("QELB0001") + good.mid(8), header },
        { "missing DCFG", noDeviceConfig, device },
        { "truncated MODU", good.left(good.size() - 8), module },
        { "trailing bytes", good + "JUNK", module },
        { "length ffff", longModule, module },
    };
    for (const auto &f : fixtures) {
        const QString path = Write(QString::fromLatin1(f.what) + QStringLiteral(".qelbx"), f.file);
        // Scope 1 is everything, 2 is everything except the IP settings and 3 is the modules only.
        for (const qint64 scope : { 1, 2, 3 }) {
            SCOPED_TRACE(QStringLiteral("%1, scope %2").arg(QLatin1String(f.what)).arg(scope).toStdString());
            mHooks.messages.clear();
            mHooks.fileChoosers.clear();
            // Marks how much the double has heard so far, so that CodesSince() returns just what
            // this restore sends.
            const int from = Heard();
            mHooks.answerNextFiles({ path });
            QTest::mouseClick(pane.RestoreButton(), Qt::LeftButton);
            ASSERT_EQ(mHooks.fileChoosers.size(), 1);
            EXPECT_EQ(mHooks.fileChoosers.at(0).title, QStringLiteral("Restore Quelbox Backup File"));
            EXPECT_EQ(mHooks.fileChoosers.at(0).actionButton, QStringLiteral("Restore"));
            RestoreNodeBackupWindow *window = pane.restoreWindow();
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->windowModality(), Qt::WindowModal);
            // Each restore opens a new window that starts at Everything, whatever the one before
            // had chosen. Scope 1 therefore needs no click.
            EXPECT_TRUE(window->EverythingButton()->isChecked());
            if (scope == 2)
                QTest::mouseClick(window->EverythingExceptIPLabel(), Qt::LeftButton); // the explanation selects
            // A radio button takes clicks only on its indicator and label. The point 8 pixels in,
            // at half height, hits it even when the layout has stretched the button and its centre
            // is bare.
            if (scope == 3)
                QTest::mouseClick(window->ModulesOnlyButton(), Qt::LeftButton, {},
                                  QPoint(8, window->ModulesOnlyButton()->height() / 2));
            EXPECT_EQ(window->SelectedScope(), scope);
            QTest::mouseClick(window->OKButton(), Qt::LeftButton);
            // Without this the closed window would still exist, and the check below would find it.
            FlushDeletes();
            EXPECT_FALSE(pane.restoreWindow());

            ASSERT_EQ(mHooks.messages.size(), 1);
            const QStringList codes = CodesSince(from);
            if (f.error.isEmpty()) {
                EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Restore successful."));
                EXPECT_FALSE(mHooks.messages.at(0).explanation.isEmpty());
                // Two modules give two "M!" and the node itself comes last with "N!", which the
                // modules-only scope leaves out. Scopes 1 and 2 send the same codes, so this list
                // does not tell them apart.
                EXPECT_EQ(codes, scope == 3 ? QStringList({ "M!", "M!" }) : QStringList({ "M!", "M!", "N!" }));
            } else {
                EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Restore Failed.\n\n") + f.error);
                // In the truncated file the first module is whole, yet not even that one is sent:
                // a file is checked to its end before anything goes to the node.
                EXPECT_TRUE(codes.isEmpty()) << codes.join(u' ').toStdString();
            }
        }
    }
}

TEST_F(NodeFile, CancelReadsAndShowsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Meet(1));
    NodeFileInspector &pane = Show();
    const QString path = mFolder.filePath(QStringLiteral("b.qelbx"));
    ASSERT_TRUE(NodeBackup::WriteBackup(*mNode, path));
    // Taken after the backup is written, so only what the cancelled restores send would be
    // counted.
    const int from = Heard();

    // No file chosen: no dialog.
    pane.DoRestoreBackup();
    EXPECT_FALSE(pane.restoreWindow());

    // The Cancel button and the Escape key must both end the dialog without a restore.
    for (const bool escape : { false, true }) {
        mHooks.answerNextFiles({ path });
        pane.DoRestoreBackup();
        RestoreNodeBackupWindow *window = pane.restoreWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Restore Node Backup"));
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
        // Lets the second turn start with no window left from the first.
        FlushDeletes();
        EXPECT_FALSE(pane.restoreWindow());
    }
    // The list is not cleared in this test, so this covers the chooser without a file and both
    // cancelled dialogs.
    EXPECT_TRUE(mHooks.messages.isEmpty());
    EXPECT_TRUE(CodesSince(from).isEmpty());
}

TEST_F(NodeFile, TheDialogRestoresTheNodeItWasOpenedFor)
{
    ASSERT_NO_FATAL_FAILURE(Meet(1));
    NodeFileInspector &pane = Show();
    const QString path = mFolder.filePath(QStringLiteral("b.qelbx"));
    ASSERT_TRUE(NodeBackup::WriteBackup(*mNode, path));
    mHooks.answerNextFiles({ path });
    pane.DoRestoreBackup();
    ASSERT_TRUE(pane.restoreWindow());

    // The host hands the pane another node while the dialog is up.
    Node other;
    pane.InitializeInspector(&other);
    const int from = Heard();
    // The window opens at Everything, so pressing OK alone restores the whole file.
    QTest::mouseClick(pane.restoreWindow()->OKButton(), Qt::LeftButton);
    // The double hears one module and then the node, so the restore went to the node the dialog
    // was opened for and not to the one the pane shows now.
    EXPECT_EQ(CodesSince(from), QStringList({ "M!", "N!" }));
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Restore successful."));
}
