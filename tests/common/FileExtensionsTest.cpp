#include "common/files/FileExtensions.h"
#include "common/Exception.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/types.h>

using namespace FileExtensions;

namespace {

// A temporary folder tree; paths are given relative to its root.
class FolderTree : public ::testing::Test
{
protected:
    QString at(const QString &relative) const { return mRoot.path() + QLatin1Char('/') + relative; }

    void file(const QString &relative, const QByteArray &content = "x") const
    {
        QDir().mkpath(QFileInfo(at(relative)).path());
        QFile f(at(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    void folder(const QString &relative) const { ASSERT_TRUE(QDir().mkpath(at(relative))); }
    void link(const QString &target, const QString &relative) const
    {
        ASSERT_TRUE(QFile::link(target, at(relative))) << qPrintable(relative);
    }
    bool exists(const QString &relative) const { return QFileInfo::exists(at(relative)); }
    bool isLink(const QString &relative) const { return QFileInfo(at(relative)).isSymLink(); }
    QByteArray content(const QString &relative) const
    {
        QFile f(at(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir mRoot;
};

} // namespace

TEST_F(FolderTree, CopyLeavesOutDotFilesButNotDotFolders)
{
    file(QStringLiteral("src/show/a.txt"), "a");
    file(QStringLiteral("src/show/.hidden"));
    file(QStringLiteral("src/show/sub/.hidden"));
    file(QStringLiteral("src/show/sub/b.txt"), "b");
    file(QStringLiteral("src/show/.cache/c.txt"), "c");
    file(QStringLiteral("src/show/.cache/.hidden"));
    folder(QStringLiteral("dst"));

    ASSERT_TRUE(CopyFileOrFolder(at(QStringLiteral("src/show")), at(QStringLiteral("dst")), false));
    EXPECT_EQ(content(QStringLiteral("dst/show/a.txt")), "a");
    EXPECT_EQ(content(QStringLiteral("dst/show/sub/b.txt")), "b");
    EXPECT_EQ(content(QStringLiteral("dst/show/.cache/c.txt")), "c");
    EXPECT_FALSE(exists(QStringLiteral("dst/show/.hidden")));
    EXPECT_FALSE(exists(QStringLiteral("dst/show/sub/.hidden")));
    EXPECT_FALSE(exists(QStringLiteral("dst/show/.cache/.hidden")));

    ASSERT_TRUE(CopyFolderTo(at(QStringLiteral("src/show")), at(QStringLiteral("into")), true));
    EXPECT_TRUE(exists(QStringLiteral("into/a.txt")));
    EXPECT_TRUE(exists(QStringLiteral("into/.cache/.hidden")));
}

TEST_F(FolderTree, CopyResults)
{
    file(QStringLiteral("src/show/a.txt"), "new");
    file(QStringLiteral("src/plain.txt"));
    file(QStringLiteral("blocked/show"));
    file(QStringLiteral("filled/show/old.txt"), "old");
    file(QStringLiteral("clash/show/a.txt"), "old");
    file(QStringLiteral("destfile"));

    // A folder in place of a file of the same name fails.
    EXPECT_FALSE(CopyFileOrFolder(at(QStringLiteral("src/show")), at(QStringLiteral("blocked")), false));
    // An existing folder of that name is filled.
    EXPECT_TRUE(CopyFileOrFolder(at(QStringLiteral("src/show")), at(QStringLiteral("filled")), false));
    EXPECT_EQ(content(QStringLiteral("filled/show/old.txt")), "old");
    EXPECT_EQ(content(QStringLiteral("filled/show/a.txt")), "new");
    // An existing file is not replaced: the copy reports the failure.
    EXPECT_FALSE(CopyFileOrFolder(at(QStringLiteral("src/show")), at(QStringLiteral("clash")), false));
    EXPECT_EQ(content(QStringLiteral("clash/show/a.txt")), "old");
    // A file copies into the folder.
    EXPECT_TRUE(CopyFileOrFolder(at(QStringLiteral("src/plain.txt")), at(QStringLiteral("filled")), false));
    EXPECT_TRUE(exists(QStringLiteral("filled/plain.txt")));
    EXPECT_FALSE(CopyFileOrFolder(at(QStringLiteral("missing.txt")), at(QStringLiteral("filled")), false));

    // CopyFolderTo: a file source copies nothing; a file destination fails.
    EXPECT_TRUE(CopyFolderTo(at(QStringLiteral("src/plain.txt")), at(QStringLiteral("none")), false));
    EXPECT_FALSE(exists(QStringLiteral("none")));
    EXPECT_FALSE(CopyFolderTo(at(QStringLiteral("src")), at(QStringLiteral("destfile")), false));
    // A destination whose parent is missing cannot be made.
    EXPECT_THROW(CopyFolderTo(at(QStringLiteral("src")), at(QStringLiteral("no/such/dest")), false),
                 RuntimeException);
}

TEST_F(FolderTree, CopyIntoItsOwnSubfolderIsRefusedBeforeAnythingIsCopied)
{
    file(QStringLiteral("show/a.txt"));
    folder(QStringLiteral("show/sub"));
    link(at(QStringLiteral("show/sub")), QStringLiteral("into-sub"));
    const auto tree = [&] {
        QStringList items;
        QDirIterator it(at(QStringLiteral("show")), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            items.append(it.next());
        items.sort();
        return items;
    };
    const QStringList before = tree();
    const struct
    {
        const char *destination;
        bool folderTo; // CopyFolderTo, else CopyFileOrFolder
    } cases[] = {
        { "show", false },          { "show/sub", false },  { "show/sub/", false },
        { "show/new/deeper", false }, { "into-sub", false }, { "show/sub", true },
        { "show", true },           { "into-sub/x", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.destination) + (c.folderTo ? " (folder to)" : ""));
        const QString destination = at(QString::fromLatin1(c.destination));
        EXPECT_FALSE(c.folderTo ? CopyFolderTo(at(QStringLiteral("show")), destination, false)
                                : CopyFileOrFolder(at(QStringLiteral("show")), destination, false));
        EXPECT_EQ(tree(), before);
    }
    // A sibling whose name starts like the source's is not inside it.
    folder(QStringLiteral("show2"));
    EXPECT_TRUE(CopyFileOrFolder(at(QStringLiteral("show")), at(QStringLiteral("show2")), false));
    EXPECT_EQ(content(QStringLiteral("show2/show/a.txt")), "x");
}

TEST_F(FolderTree, CopyFollowsLinksInsideTheTreeOnly)
{
    file(QStringLiteral("outside/secret.txt"), "secret");
    file(QStringLiteral("src/show/real/r.txt"), "r");
    file(QStringLiteral("src/show/f.txt"), "f");
    link(at(QStringLiteral("src/show/f.txt")), QStringLiteral("src/show/file-link"));
    link(QStringLiteral("real"), QStringLiteral("src/show/folder-link"));
    link(at(QStringLiteral("outside")), QStringLiteral("src/show/out-folder"));
    link(at(QStringLiteral("outside/secret.txt")), QStringLiteral("src/show/out-file"));
    link(QStringLiteral("../show"), QStringLiteral("src/show/real/loop"));
    link(QStringLiteral("nowhere"), QStringLiteral("src/show/dangling"));

    for (const bool folderTo : { false, true }) {
        SCOPED_TRACE(folderTo ? "CopyFolderTo" : "CopyFileOrFolder");
        const QString dst = folderTo ? QStringLiteral("to") : QStringLiteral("copy/show");
        folder(QStringLiteral("copy"));
        ASSERT_TRUE(
            folderTo ? CopyFolderTo(at(QStringLiteral("src/show")), at(dst), false)
                     : CopyFileOrFolder(at(QStringLiteral("src/show")), at(QStringLiteral("copy")), false));
        // Links inside the tree become real items under the link's name.
        EXPECT_EQ(content(dst + QStringLiteral("/file-link")), "f");
        EXPECT_FALSE(isLink(dst + QStringLiteral("/file-link")));
        EXPECT_EQ(content(dst + QStringLiteral("/folder-link/r.txt")), "r");
        EXPECT_FALSE(isLink(dst + QStringLiteral("/folder-link")));
        // Links out of the tree, to nowhere, or back up the copy path are left out.
        EXPECT_FALSE(exists(dst + QStringLiteral("/out-folder")));
        EXPECT_FALSE(exists(dst + QStringLiteral("/out-file")));
        EXPECT_FALSE(exists(dst + QStringLiteral("/dangling")));
        EXPECT_FALSE(exists(dst + QStringLiteral("/real/loop")));
        EXPECT_FALSE(exists(dst + QStringLiteral("/folder-link/loop")));
        EXPECT_EQ(content(dst + QStringLiteral("/real/r.txt")), "r");
    }
}

TEST_F(FolderTree, UploadListingGoesFolderFilesThenSubfoldersAndNeverLoops)
{
    file(QStringLiteral("show/b"));
    file(QStringLiteral("show/a"));
    file(QStringLiteral("show/._a"));
    file(QStringLiteral("show/s/c"));
    file(QStringLiteral("show/.skip/d"));
    file(QStringLiteral("outside"));
    link(at(QStringLiteral("show")), QStringLiteral("show/s/back"));
    link(at(QStringLiteral("outside")), QStringLiteral("show/s/out"));
    link(at(QStringLiteral("show/a")), QStringLiteral("show/s/same"));
    const QStringList entries = ListTreeForUpload(at(QStringLiteral("show")),
                                                  [](const QString &name) { return name.startsWith(u'.'); });
    QStringList relative;
    for (const QString &entry : entries)
        relative << entry.mid(mRoot.path().size() + 1);
    EXPECT_EQ(relative, QStringList({ "show/", "show/a", "show/b", "show/s/", "show/s/c", "show/s/same" }));
    EXPECT_TRUE(ListTreeForUpload(at(QStringLiteral("gone")), [](const QString &) { return false; }).isEmpty());
}

struct AtomicCase
{
    const char *name;
    bool commit;
    qint64 limit; // the file-size limit while writing, 0 for none
    bool written;
};

TEST_F(FolderTree, TheIncrementalWriterReplacesOnlyOnACompleteCommit)
{
    const AtomicCase cases[] = {
        { "committed", true, 0, true },
        { "discarded", false, 0, false },
        { "diskFull", true, 3000, false },
    };
    const QByteArray piece(2000, 'n');
    for (const AtomicCase &row : cases) {
        file(QStringLiteral("archive.mv2"), "old");
        AtomicFileWriter writer;
        bool appended = true;
        bool committed = false;
        TestSupport::withFileSizeLimit(row.limit ? row.limit : qint64(1) << 40, [&] {
            ASSERT_TRUE(writer.Open(at(QStringLiteral("archive.mv2")))) << row.name;
            appended = writer.Append(piece) && writer.Append(piece);
            if (row.commit)
                committed = writer.Commit();
            else
                writer.Discard();
        });
        EXPECT_EQ(committed, row.written) << row.name;
        EXPECT_EQ(appended, row.limit == 0) << row.name;
        EXPECT_EQ(content(QStringLiteral("archive.mv2")), row.written ? piece + piece : QByteArray("old"))
            << row.name;
        if (row.limit) {
            EXPECT_TRUE(writer.errorString().startsWith(QLatin1String("only "))) << writer.errorString().toStdString();
        }
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(mRoot.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "archive.mv2" })) << row.name;
        // The whole-contents form keeps the same rules.
        QString error;
        EXPECT_TRUE(WriteFileAtomically(at(QStringLiteral("archive.mv2")), "whole", &error)) << error.toStdString();
        EXPECT_EQ(content(QStringLiteral("archive.mv2")), QByteArray("whole"));
    }
}

TEST_F(FolderTree, DeleteEntireFolder)
{
    DeleteEntireFolder(QString());
    DeleteEntireFolder(at(QStringLiteral("missing")));

    file(QStringLiteral("single.txt"));
    DeleteEntireFolder(at(QStringLiteral("single.txt")));
    EXPECT_FALSE(exists(QStringLiteral("single.txt")));

    file(QStringLiteral("kept/k.txt"), "k");
    file(QStringLiteral("tree/a.txt"));
    file(QStringLiteral("tree/.hidden"));
    file(QStringLiteral("tree/sub/deeper/b.txt"));
    link(at(QStringLiteral("kept")), QStringLiteral("tree/sub/to-kept"));
    link(QStringLiteral("nowhere"), QStringLiteral("tree/dangling"));
    link(at(QStringLiteral("kept")), QStringLiteral("link-to-kept"));

    // Names that are no text: a folder "\xff" holding a file "\xfe", and a file "\xfd".
    const QByteArray tree = QFile::encodeName(at(QStringLiteral("tree")));
    ASSERT_EQ(::mkdir((tree + "/\xff").constData(), 0755), 0);
    for (const QByteArray &name : { QByteArray("/\xff/\xfe"), QByteArray("/\xfd") }) {
        const int made = ::open((tree + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(made, 0);
        ::close(made);
    }

    DeleteEntireFolder(at(QStringLiteral("tree/")));
    EXPECT_FALSE(exists(QStringLiteral("tree")));
    EXPECT_EQ(content(QStringLiteral("kept/k.txt")), "k");

    // A link given as the item is removed itself, not what it leads to.
    DeleteEntireFolder(at(QStringLiteral("link-to-kept")));
    EXPECT_FALSE(isLink(QStringLiteral("link-to-kept")));
    EXPECT_EQ(content(QStringLiteral("kept/k.txt")), "k");
}

TEST_F(FolderTree, NewFolderItemCreatePath)
{
    const struct
    {
        const char *path;
        const char *created;
        const char *notCreated;
    } cases[] = {
        { "a/b/c.txt", "a/b", "a/b/c.txt" },
        { "d/e/", "d/e", "" },
        { "name", "", "name" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = at(QLatin1String(c.path));
        EXPECT_EQ(NewFolderItemCreatePath(path), path);
        if (*c.created) {
            EXPECT_TRUE(QFileInfo(at(QLatin1String(c.created))).isDir());
        }
        if (*c.notCreated) {
            EXPECT_FALSE(exists(QLatin1String(c.notCreated)));
        }
    }
    EXPECT_EQ(QDir(mRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList { QStringLiteral("a"), QStringLiteral("d") }));

    file(QStringLiteral("plain"));
    EXPECT_THROW(NewFolderItemCreatePath(at(QStringLiteral("plain/x/y.txt"))), RuntimeException);
}

TEST_F(FolderTree, ProjectAndPluginTests)
{
    file(QStringLiteral("Show.MV2"));
    file(QStringLiteral("show.mv2.bak"));
    folder(QStringLiteral("bare.mv2"));
    file(QStringLiteral("showfolder/show.cfg"));
    file(QStringLiteral("Tool.M2P"));
    file(QStringLiteral("plugin/plugin.js"));
    folder(QStringLiteral("empty.m2p"));

    const struct
    {
        const char *item;
        bool project;
        bool plugin;
    } cases[] = {
        { "Show.MV2", true, false },    { "show.mv2.bak", false, false }, { "bare.mv2", false, false },
        { "bare.mv2/", false, false },  { "showfolder", true, false },    { "showfolder/", true, false },
        { "missing.mv2", true, false }, { "Tool.M2P", false, true },      { "plugin", false, true },
        { "empty.m2p", false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(IsValidMorvantisProject(at(QLatin1String(c.item))), c.project);
        EXPECT_EQ(IsValidMorvantisPlugin(at(QLatin1String(c.item))), c.plugin);
    }
}

TEST_F(FolderTree, OpenOrCreateKeepsContentAndStartsAtZero)
{
    file(QStringLiteral("data.bin"), "0123456789");
    {
        const auto stream = OpenOrCreate(at(QStringLiteral("data.bin")));
        EXPECT_EQ(stream->pos(), 0);
        EXPECT_EQ(stream->size(), 10);
        stream->write("ab");
    }
    EXPECT_EQ(content(QStringLiteral("data.bin")), "ab23456789");

    const auto created = OpenOrCreate(at(QStringLiteral("new.bin")));
    EXPECT_TRUE(exists(QStringLiteral("new.bin")));
    EXPECT_EQ(created->size(), 0);
    EXPECT_THROW(OpenOrCreate(at(QStringLiteral("no/such/folder.bin"))), RuntimeException);
}

// The folder the variable names now, whatever folder it named before: a
// case that names its own finds it after a case that named another.
TEST_F(FolderTree, ResourcesFolderIsTheOneTheVariableNamesNow)
{
    const QByteArray before = qgetenv("OV_RESOURCES");
    folder(QStringLiteral("first"));
    folder(QStringLiteral("second"));
    for (const char *named : { "first", "second", "first" }) {
        qputenv("OV_RESOURCES", at(QLatin1String(named)).toUtf8());
        EXPECT_EQ(GetResourcesFolder().toStdString(), at(QLatin1String(named)).toStdString());
    }
    qputenv("OV_RESOURCES", before);
}

TEST(FileExtensions, TemporaryFolderIsOnePrivateFolderInTheCache)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString folder = GetTemporaryFolder();
    EXPECT_TRUE(folder.startsWith(cache + QLatin1Char('/')));
    struct stat status
    {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // Leftovers stay and are found by name; a loosened mode is tightened again.
    QFile leftover(folder + QStringLiteral("/unpacked.mv2"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(GetTemporaryFolder(), folder);
    EXPECT_TRUE(QFileInfo::exists(leftover.fileName()));
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A link or a file in its place is refused, not followed.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_THROW(GetTemporaryFolder(), RuntimeException);
    ASSERT_TRUE(QFile::remove(folder));
    QFile plain(folder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_THROW(GetTemporaryFolder(), RuntimeException);
    ASSERT_TRUE(QFile::remove(folder));
}

TEST(FileExtensions, DocumentsAndPeerFolders)
{
    const QString documents = GetDocumentsFolder();
    EXPECT_EQ(documents,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                  + QStringLiteral("/Morvantis Vavazi"));
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_EQ(GetAppPeerFolderByName(QStringLiteral("Example Shows")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Example Shows"));
}

TEST(FileExtensions, TheCheckOfANameThatBecomesAFileOrFolder)
{
    const std::pair<QString, bool> cases[] = {
        { "Show 1", true }, { "  blanks  ", true }, { "   ", true },   { "", false },
        { "a\"b", false },  { "a+b", false },       { "a\\b", false }, { ".", false },
        { "..", false },    { "a\tb", false },      { "..x", true },   { "../x", false },
        { "a/b", false },
    };
    for (const auto &[name, ok] : cases)
        EXPECT_EQ(FileExtensions::IsAcceptableName(name), ok) << name.toStdString();
}
