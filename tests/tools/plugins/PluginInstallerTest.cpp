// Installing plug-ins from packages and folders into a live show (Apache as
// the card) and an offline one: what lies under "plugins/" afterwards, the
// questions and refusals, the reload command, and the working copy.
#include "FakeDisk.h"
#include "PluginsFixture.h"
#include "common/files/FileExtensions.h"
#include "tools/plugins/PluginInstaller.h"

namespace {

// Rebuilds the path of an item's working copy from its leaf name, so a test can look for leftovers
// without asking the installer. The copy is expected under the same leaf in the program's
// temporary folder.
QString workingCopy(const QString &leaf)
{
    return QDir(FileExtensions::GetTemporaryFolder()).filePath(leaf);
}

// Runs its tests against a live and an offline show; the bool parameter goes to the fixture's
// start, where true means live. Googletest makes a new object for each run, so f, its show and its
// recorded messages are not shared between tests.
class PluginInstallerTest : public LiveAndOffline
{
protected:
    // A failed ASSERT here keeps the test body from running, but TearDown still runs.
    void SetUp() override { ASSERT_TRUE(f.start(GetParam())); }
    void TearDown() override { EXPECT_TRUE(f.idle()); }
    // Returns what Install said at once, but after the queued work has gone idle, so a caller can
    // compare the show's tree in the next line. True means that work was queued, not that it
    // succeeded.
    bool install(const QString &item)
    {
        const bool queued = PluginInstaller::Install(f.show.host.get(), item);
        EXPECT_TRUE(f.idle());
        return queued;
    }
    // Checks the commands recorded since the last mark. It waits until as many as expected have
    // come, then for the device's answers, and compares the whole list, so a surplus or misordered
    // command fails as a missing one does. Offline there is no device to tell, and the check
    // returns at once.
    void expectReloads(const QStringList &expected)
    {
        if (!f.show.live())
            return;
        if (!expected.isEmpty()) {
            EXPECT_TRUE(TestSupport::waitFor([&] { return f.newCommands().size() >= expected.size(); }));
        }
        EXPECT_TRUE(f.show.answered());
        EXPECT_EQ(f.newCommands(), expected);
    }
    PluginsFixture f;
};

TEST_P(PluginInstallerTest, PackagesAndFoldersInstallAfterTheQuestion)
{
    // The item is a function because it is built in the running test's own folders when its turn
    // comes. The leaf is the chosen file's or folder's name, while name is the one in meta.json.
    struct Case
    {
        const char *what;
        std::function<QString(PluginsFixture &)> item;
        QString leaf;
        QString name;
    };
    const QList<Case> cases {
        { "package", [](PluginsFixture &x) { return x.package("Good.m2p", x.folder("g", PluginsFixture::meta("Good", "1.0"))); }, "Good.m2p", "Good" },
        { "folder", [](PluginsFixture &x) { return x.folder("GoodFolder", PluginsFixture::meta("Folder", "1.0")); }, "GoodFolder", "Folder" },
        { "bzip2 package", [](PluginsFixture &x) { return x.package("Old.m2p", x.folder("o", PluginsFixture::meta("Old", "1.0")), true); }, "Old.m2p", "Old" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new mark the reload of the case before would be counted in this one.
        f.markCommands();
        // An empty "plugins/" makes each case a first installation, which the "Install" button
        // below depends on.
        QDir(f.show.file("plugins")).removeRecursively();
        f.hooks.messages.clear();
        ASSERT_TRUE(install(c.item(f)));
        const QString n = c.name;
        // The folder in the show is named by meta.json and not by the item: "GoodFolder" ends up
        // as "Folder/".
        EXPECT_EQ(f.pluginsTree(), QStringList({ n + "/", n + "/meta.json", n + "/plugin.js", n + "/readme.md" }));
        ASSERT_EQ(f.hooks.messages.size(), 1);
        EXPECT_EQ(f.hooks.messages[0].buttons, QStringList({ "Install", "Cancel" }));
        EXPECT_TRUE(f.hooks.messages[0].explanation.contains("by Ada")) << f.hooks.messages[0].explanation.toStdString();
        EXPECT_FALSE(QFileInfo::exists(workingCopy(c.leaf)));
        // The progress title carries the leaf, unlike the tree and the reload command, which carry
        // the plug-in's name.
        EXPECT_EQ(f.show.host->progressTitles.last(), "Uploading " + c.leaf);
        expectReloads({ "[_pluginReload('" + n + "');]" });
    }
}

TEST_P(PluginInstallerTest, RefusedPackagesQueueNothing)
{
    // metaPath says where in the package the text is put, which lets the first case hold a valid
    // meta.json in the wrong place.
    struct Case
    {
        const char *what;
        QByteArray metaText;
        QString metaPath;
        QString why; // the refusal's second sentence, from its start
    };
    // These are compared as beginnings, so the first two may be followed by more text in the
    // message.
    const QString none = "It holds no meta.json at its top";
    const QString badName = "The name its meta.json gives can not be a plugin's folder";
    const QString notObject = "Its meta.json is no JSON object.";
    const QList<Case> cases {
        { "meta.json in a sub-folder", PluginsFixture::meta("Good", "1.0"), "sub/meta.json", none },
        { "quote", PluginsFixture::meta("O'Brien", "1.0"), "meta.json", badName },
        { "dot dot", PluginsFixture::meta("..", "1.0"), "meta.json", badName },
        { "backslash", PluginsFixture::meta("a\\b", "1.0"), "meta.json", badName },
        { "leading dot", PluginsFixture::meta(".hidden", "1.0"), "meta.json", badName },
        { "empty name", PluginsFixture::meta("", "1.0"), "meta.json", badName },
        { "control character", PluginsFixture::meta("a\nb", "1.0"), "meta.json", badName },
        { "not json", "{ nope", "meta.json", notObject },
        { "an array", "[1, 2]", "meta.json", notObject },
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.hooks.messages.clear();
        // A leaf of its own for each case, Bad1.m2p, Bad2.m2p and so on, keeps one case's working
        // copy from being taken for another's.
        const QString leaf = QStringLiteral("Bad%1.m2p").arg(++n);
        EXPECT_FALSE(install(f.package(leaf, f.folder(QStringLiteral("bad%1").arg(n), c.metaText, "//\n", c.metaPath))));
        ASSERT_EQ(f.hooks.messages.size(), 1);
        EXPECT_EQ(f.hooks.messages[0].text, "Could not process the plugin \"" + leaf + "\".");
        EXPECT_TRUE(f.hooks.messages[0].explanation.startsWith(c.why)) << f.hooks.messages[0].explanation.toStdString();
        EXPECT_FALSE(QFileInfo::exists(workingCopy(leaf)));
    }
    // Looked at once after the loop: a single file left by one of the cases is enough to fail.
    EXPECT_TRUE(f.pluginsTree().isEmpty()) << f.pluginsTree().join(' ').toStdString();
    EXPECT_TRUE(f.show.host->uploads.isEmpty());
    expectReloads({});
}

// A file that is no package is refused with the one sentence and a second
// saying why, as an archive opened for a show is.
TEST_P(PluginInstallerTest, AFileThatIsNoPackageIsRefusedWithItsReason)
{
    const QString here = f.outside.path();
    // make prepares the file at the item's path and tells whether that worked, so a failed
    // preparation stops the test instead of passing for a refusal. For the file that is not there
    // it has nothing to do and returns true.
    const struct
    {
        const char *what;
        QString item;
        std::function<bool(const QString &)> make;
        QString explanation; // the second sentence's start
    } cases[] = {
        { "no archive", here + "/Notes.m2p",
          [](const QString &path) {
              QFile file(path);
              // The text is flushed when the QFile goes out of scope at the lambda's end, before
              // the installer reads it.
              return file.open(QIODevice::WriteOnly) && file.write("hello world, no archive") > 0;
          },
          "The format of this Morvantis file is not recognized." },
        { "an empty file", here + "/Empty.m2p",
          [](const QString &path) {
              QFile file(path);
              // Opening for writing is enough to create the file, with no bytes in it.
              return file.open(QIODevice::WriteOnly);
          },
          "The format of this Morvantis file is not recognized." },
        { "not there", here + "/Gone.m2p", [](const QString &) { return true; }, "There is no file of that name." },
        // Opens, and its first read fails: unreadable for root too.
        { "a read that fails", here + "/Unreadable.m2p",
          [](const QString &path) { return QFile::link(QStringLiteral("/proc/self/mem"), path); },
          "It can not be read: " },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        f.hooks.messages.clear();
        ASSERT_TRUE(c.make(c.item));
        EXPECT_FALSE(install(c.item));
        ASSERT_EQ(f.hooks.messages.size(), 1);
        const QString leaf = QFileInfo(c.item).fileName();
        EXPECT_EQ(f.hooks.messages[0].text, "Could not process the plugin \"" + leaf + "\".");
        EXPECT_TRUE(f.hooks.messages[0].explanation.startsWith(c.explanation))
            << f.hooks.messages[0].explanation.toStdString();
        EXPECT_FALSE(QFileInfo::exists(workingCopy(leaf)));
    }
    EXPECT_TRUE(f.pluginsTree().isEmpty()) << f.pluginsTree().join(' ').toStdString();
    EXPECT_TRUE(f.show.host->uploads.isEmpty());
    expectReloads({});
}

// A package whose unpack would cut into the disk's reserve is refused with a
// second sentence saying why.
TEST_P(PluginInstallerTest, APackageRefusedForTheDisksReserveSaysWhy)
{
    const QString item = f.package("Large.m2p", f.folder("large", PluginsFixture::meta("Large", "1.0")));
    // The qint64 keeps the products in 64 bits: 8 * kGiB is 8589934592, too large for a 32-bit
    // int. A twentieth of it, cut to whole bytes, is 429496729, which the message shows as 409.6
    // MiB.
    constexpr qint64 kGiB = qint64(1) << 30;
    // An 8 GiB disk keeps 5 % of it free, 409.6 MiB, and has no more.
    const FakeDisk disk(8 * kGiB, 8 * kGiB / 20);
    f.hooks.messages.clear();
    EXPECT_FALSE(install(item));
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].text, "Could not process the plugin \"Large.m2p\".");
    // Compared whole, since the amounts and the entry named in it are part of what is checked. As
    // std::string a mismatch prints as readable text.
    EXPECT_EQ(f.hooks.messages[0].explanation.toStdString(),
              "Unpacking it would leave less than 409.6 MiB free on the disk it goes to; "
              "that much is kept free for other programs. The disk is too full for \"./readme.md\": "
              "it needs 8 KiB, with 409.6 MiB free.");
    EXPECT_FALSE(QFileInfo::exists(workingCopy("Large.m2p")));
    EXPECT_TRUE(f.show.host->uploads.isEmpty());
    expectReloads({});
}

TEST_P(PluginInstallerTest, AnInstalledPluginIsReplacedWithTheVersionsWording)
{
    struct Case
    {
        QString name, installed, package;
        QString action, text, explanation;
    };
    // One case for each outcome of the comparison: 1.2.3b4 counts as older than 1.2.3, 2.0 is
    // newer than 1.9, and 1.2.0 equals 1.2, so that neither updating nor downgrading is offered.
    const QList<Case> cases {
        { "Lamp", "1.2.3b4", "1.2.3", "Update",
          "An older version of \"Lamp\" already exists. Do you want to update this plugin?",
          "Version 1.2.3b4 is currently installed. You are updating to version 1.2.3." },
        { "Fog", "2.0", "1.9", "Downgrade",
          "A newer version of \"Fog\" already exists. Do you want to downgrade this plugin?",
          "Version 2.0 is currently installed. You are downgrading to version 1.9." },
        { "Haze", "1.2.0", "1.2", "Replace", "The plugin \"Haze\" already exists. Do you want to replace it?",
          "Version 1.2.0 is being replaced." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        f.markCommands();
        QDir(f.show.file("plugins")).removeRecursively();
        f.installed(c.name, c.installed, R"({"instances":{"A":{"k":1}}})");
        // The installed plug-in has to be listed before the install, as the question quotes its
        // version.
        ASSERT_TRUE(f.listed());
        f.hooks.messages.clear();
        // The source folder is called "Lamp1.2.3" in the first case, so the installed plug-in is
        // found by the name in meta.json and not by the folder's.
        ASSERT_TRUE(install(f.folder(c.name + c.package, PluginsFixture::meta(c.name, c.package), "// new\n")));
        ASSERT_EQ(f.hooks.messages.size(), 1);
        EXPECT_EQ(f.hooks.messages[0].buttons, QStringList({ c.action, "Cancel" }));
        EXPECT_EQ(f.hooks.messages[0].text, c.text);
        EXPECT_TRUE(f.hooks.messages[0].explanation.startsWith(c.explanation))
            << f.hooks.messages[0].explanation.toStdString();
        // The folder holds exactly the package; the instances stay.
        const QString n = c.name;
        // An exact list: a file of the old version left in the folder would fail here, and so
        // would a lost .conf beside it.
        EXPECT_EQ(f.pluginsTree(), QStringList({ n + ".conf", n + "/", n + "/meta.json", n + "/plugin.js", n + "/readme.md" }));
        EXPECT_EQ(f.show.read("plugins/" + n + "/plugin.js"), "// new\n");
        EXPECT_EQ(f.show.read("plugins/" + n + ".conf"), R"({"instances":{"A":{"k":1}}})");
        expectReloads({ "[_pluginReload('" + n + "');]" });
    }
}

TEST_P(PluginInstallerTest, CancelLeavesTheShowAndRemovesTheWorkingCopy)
{
    f.installed("Lamp", "1.0");
    ASSERT_TRUE(f.listed());
    const QStringList before = f.pluginsTree();
    // Answers are button indexes, here 1 for "Cancel" after "Update". Tests that queue no answer
    // see the first button taken.
    f.hooks.answerNextMessages({ 1 });
    // A cancelled question counts as nothing queued, so Install returns false as it does for a
    // refusal.
    EXPECT_FALSE(install(f.folder("LampNew", PluginsFixture::meta("Lamp", "2.0"))));
    EXPECT_EQ(f.pluginsTree(), before);
    EXPECT_FALSE(QFileInfo::exists(workingCopy("LampNew")));
    expectReloads({});
}

// A replacement under another letter case asks to replace and leaves one folder.
TEST_P(PluginInstallerTest, ReplacingIgnoresLetterCaseAndRemovesTheOldFolder)
{
    // The versions are equal, so the wording is that of a replacement. The .conf is there to show
    // that it takes the new spelling together with the folder.
    f.installed("DMX", "1.0", R"({"instances":{}})");
    ASSERT_TRUE(f.listed());
    ASSERT_TRUE(install(f.folder("dmxNew", PluginsFixture::meta("dmx", "1.0"), "// new\n")));
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].buttons, QStringList({ "Replace", "Cancel" }));
    EXPECT_EQ(f.pluginsTree(), QStringList({ "dmx.conf", "dmx/", "dmx/meta.json", "dmx/plugin.js", "dmx/readme.md" }));
    expectReloads({ "[_pluginReload('dmx');]" });
}

INSTANTIATE_TEST_SUITE_P(Modes, PluginInstallerTest, ::testing::Bool(), ModeName);

// A store refused half-way keeps the installed plug-in as it was: no move, no reload.
TEST(PluginInstallerLive, AFailedStoreLeavesTheInstalledPlugin)
{
    DeviceDoubleOptions options;
    // The server refuses plugin.js in ".TEMP_Lamp", the folder the upload goes to before it takes
    // the plug-in's place. The path has to match that name and the show's, or the store would
    // succeed.
    options.cardDirectives << "<Location /sdcard/shows/Gala/plugins/.TEMP_Lamp/plugin.js>\n"
                              "  <Limit PUT>\n    Require all denied\n  </Limit>\n</Location>";
    PluginsFixture f;
    ASSERT_TRUE(f.start(true, options));
    f.installed("Lamp", "1.0");
    ASSERT_TRUE(f.listed());
    const QStringList before = f.pluginsTree();
    f.markCommands();
    // True although the store fails later: the question was accepted and the upload queued, and
    // the refusal arrives while the queue runs.
    ASSERT_TRUE(PluginInstaller::Install(f.show.host.get(), f.folder("LampNew", PluginsFixture::meta("Lamp", "2.0"))));
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(f.pluginsTree(), before);
    EXPECT_EQ(f.show.read("plugins/Lamp/plugin.js"), "// old\n");
    // The first message is the update question, the second the failed upload.
    ASSERT_EQ(f.hooks.messages.size(), 2);
    EXPECT_EQ(f.hooks.messages[1].text, "Unable to upload the folder \"plugins/Lamp/\".");
    EXPECT_FALSE(QFileInfo::exists(workingCopy("LampNew")));
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.newCommands().isEmpty());
}

TEST(PluginCommands, NamesAreEscapedForTheScriptString)
{
    EXPECT_EQ(PluginInstaller::ReloadCommand("Lamp"), "[_pluginReload('Lamp');]");
    EXPECT_EQ(PluginInstaller::RemovedCommand("a'b\\c\n"), "[_pluginRemoved('a\\'b\\\\c\\u000a');]");
}

} // namespace
