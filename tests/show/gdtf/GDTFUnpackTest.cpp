/*
 * Unpacks small test archives into a scratch folder and checks three results together: the
 * returned bool, the lines left in FixtureErrorList and the tree of files on disk. Most tests
 * build an archive with makeArchive, pass it to GDTFHelpers::UnpackGDTF and compare tree() with an
 * exact list, so a surplus file fails as surely as a missing one. FixtureErrorList is shared by
 * the whole process and has to be cleared before a case that counts its lines. The limit and path
 * tests call ArchiveExtraction directly, because there they can choose the limits and read the
 * reason for a refusal.
 */
#include "show/archive/ArchiveExtraction.h"
#include "show/gdtf/FixtureErrorList.h"
#include "show/gdtf/GDTFHelpers.h"

#include "archive/OutsideCompressors.h"
#include "gdtf/GDTFTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <archive.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace GDTFTest;

namespace {

// Each test gets a fresh object, so its own scratch folder, which QTemporaryDir deletes when the
// object is destroyed. Archives go directly into the scratch folder and not below mOutside, so
// they never appear in a tree() of a destination.
class GDTFUnpack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mScratch.isValid());
        // The error list outlives a test, so lines from an earlier one would otherwise be counted
        // here.
        FixtureErrorList::Clear();
        // The destination lies inside "outside", so anything that escapes it shows.
        mOutside = mScratch.filePath("outside");
        mDestination = mOutside + "/dest";
        ASSERT_TRUE(QDir().mkpath(mDestination));
    }

    QString archive(const QString &name, const QString &kind, const QJsonArray &entries)
    {
        return makeArchive(mScratch.filePath(name), kind, entries);
    }

    QTemporaryDir mScratch;
    QString mOutside;
    QString mDestination;
};

mode_t permissions(const QString &path)
{
    // lstat describes a link itself rather than its target. The mask keeps the setuid, setgid and
    // sticky bits as well as the nine permission bits, so a file left at 04755 would not compare
    // equal to 0644.
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

} // namespace

TEST_F(GDTFUnpack, ExtractsFilesAndFoldersWithOurModesAndBackslashAsSeparator)
{
    QJsonObject setuid = entry("wheels\\gobo1.png", "PNG");
    // An executable setuid mode in the archive must not reach the disk; the file is expected with
    // 0644 below.
    setuid["mode"] = 04755;
    const QString file = archive("Fixture.gdtf", "zip",
                                 { entry("./description.xml", "<GDTF/>"), entryOf("models/", "dir"), setuid,
                                   entry("models/3ds/base.3ds", "3DS") });
    EXPECT_TRUE(GDTFHelpers::UnpackGDTF(file, mDestination));
    EXPECT_EQ(FixtureErrorList::Lines(), QStringList());
    // The folders "wheels" and "models/3ds" have no entry of their own, so they must be made on
    // the way to their files. The leading "./" of the description leaves no trace in the names.
    EXPECT_EQ(tree(mDestination), QStringList({ "description.xml", "models", "models/3ds", "models/3ds/base.3ds",
                                                "wheels", "wheels/gobo1.png" }));
    EXPECT_EQ(permissions(mDestination + "/wheels/gobo1.png"), 0644u);
    EXPECT_EQ(permissions(mDestination + "/models"), 0755u);
    QFile png(mDestination + "/wheels/gobo1.png");
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_EQ(png.readAll(), "PNG");
}

TEST_F(GDTFUnpack, GzipTarAndEmptyArchiveAreAccepted)
{
    EXPECT_TRUE(GDTFHelpers::UnpackGDTF(archive("Tar.gdtf", "tgz", { entry("description.xml", "<GDTF/>") }),
                                        mDestination));
    EXPECT_EQ(tree(mDestination), QStringList({ "description.xml" }));

    // A second folder is needed because mDestination already holds the file from the tar, and the
    // empty archive must be seen to write nothing.
    const QString empty = mOutside + "/empty";
    QDir().mkpath(empty);
    EXPECT_TRUE(GDTFHelpers::UnpackGDTF(archive("Empty.gdtf", "zip", {}), empty));
    EXPECT_EQ(tree(empty), QStringList());
    EXPECT_EQ(FixtureErrorList::Lines(), QStringList());
}

TEST_F(GDTFUnpack, AFileWithoutDescriptionExtractsButGivesNoDefinition)
{
    // Unpacking does not look for description.xml; its absence only shows when the folder is
    // loaded.
    EXPECT_TRUE(GDTFHelpers::UnpackGDTF(archive("Bare.gdtf", "zip", { entry("wheels/a.png", "A") }), mDestination));
    EXPECT_FALSE(GDTFHelpers::LoadGDTF(mDestination));
}

TEST_F(GDTFUnpack, HostileEntriesAreRefusedAndNothingLeavesTheDestination)
{
    struct Case
    {
        const char *label;
        const char *kind;
        QJsonArray entries;
    };
    // For the first four cases an extractor that obeyed the entry would create "evil" directly in
    // mOutside. With destination mOutside/case1, "../evil" is mOutside/evil; in the fourth, the
    // link "up" points to "..", so "up/evil" ends in the same place. The other three would leave a
    // link or a FIFO inside the destination, which the tree check catches.
    const Case cases[] = {
        { "dot-dot", "zip", { entry("../evil", "x") } },
        { "dot-dot with backslashes", "zip", { entry("wheels\\..\\..\\evil", "x") } },
        { "absolute", "zip", { entry(mOutside + "/evil", "x") } },
        { "below a link", "zip", { entryOf("up", "symlink", ".."), entry("up/evil", "x") } },
        { "symlink", "tgz", { entryOf("link", "symlink", "/etc/passwd") } },
        { "hard link", "tgz", { entry("a", "x"), entryOf("evil", "hardlink", "/etc/passwd") } },
        { "fifo", "tgz", { entryOf("pipe", "fifo") } },
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        FixtureErrorList::Clear();
        // A folder for each case keeps what one case wrote out of the next tree check. The same
        // number goes into the archive name, which the error text must repeat.
        const QString destination = mOutside + QStringLiteral("/case%1").arg(++n);
        QDir().mkpath(destination);
        const QString file = archive(QStringLiteral("hostile%1.gdtf").arg(n), c.kind, c.entries);
        EXPECT_FALSE(GDTFHelpers::UnpackGDTF(file, destination));
        const QStringList lines = FixtureErrorList::Lines();
        // This has to be an ASSERT, since first() on an empty list is not allowed.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(
            QStringLiteral("An error occurred while unpacking GDTF file \"hostile%1.gdtf\" (entry refused, ").arg(n)))
            << lines.first().toStdString();
        EXPECT_TRUE(lines.first().endsWith(")"));
        EXPECT_FALSE(QFileInfo::exists(mOutside + "/evil"));
        // One level higher is checked too, in case a path climbs two folders instead of one.
        EXPECT_FALSE(QFileInfo::exists(mScratch.filePath("evil")));
        const QStringList written = tree(destination);
        // Only the hard link case may leave something: its ordinary entry "a" comes before the
        // refused one and stays.
        EXPECT_TRUE(written.isEmpty() || written == QStringList({ "a" })) << written.join(",").toStdString();
    }
}

TEST_F(GDTFUnpack, AMissingFileIsReportedWithItsPath)
{
    // A FIFO or a folder in the file's place is refused at once, like a missing file.
    const QString fifo = mScratch.filePath("Fifo.gdtf");
    // Opening a FIFO for reading normally blocks until a writer appears. None ever does here, so
    // code that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = mScratch.filePath("Folder.gdtf");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &name : { QStringLiteral("Gone.gdtf"), QStringLiteral("Fifo.gdtf"), QStringLiteral("Folder.gdtf") }) {
        FixtureErrorList::Clear();
        const QString path = mScratch.filePath(name);
        EXPECT_FALSE(GDTFHelpers::UnpackGDTF(path, mDestination));
        // The text names the file twice, first by its bare name and then by its full path, and is
        // the same for all three kinds.
        EXPECT_EQ(FixtureErrorList::Lines(),
                  QStringList({ "An error occurred while unpacking GDTF file \"" + name + "\" (reader.OpenFile failed = "
                                + path + ")" }));
    }
}

TEST_F(GDTFUnpack, AFailureKeepsTheEntriesBeforeIt)
{
    const QString file = archive("Late.gdtf", "zip",
                                 { entry("one", "1"), entry("two", "2"), entry("three", "3"), entry("../four", "4"),
                                   entry("five", "5") });
    EXPECT_FALSE(GDTFHelpers::UnpackGDTF(file, mDestination));
    // Extraction stops at "../four" without undoing the first three, and "five" is never reached.
    // The order is that of tree(), which sorts by name, so "three" precedes "two".
    EXPECT_EQ(tree(mDestination), QStringList({ "one", "three", "two" }));
}

TEST_F(GDTFUnpack, AnUnknownCompressionMethodFails)
{
    QJsonObject odd = entry("description.xml", "<GDTF/>");
    odd["method"] = 77;
    EXPECT_FALSE(GDTFHelpers::UnpackGDTF(archive("Odd.gdtf", "zip", { odd }), mDestination));
    ASSERT_EQ(FixtureErrorList::Lines().size(), 1);
    // libarchive's warning and error codes are negative, so the minus sign after the quote shows
    // that a library code was reported, without tying the test to one value.
    EXPECT_TRUE(FixtureErrorList::Lines().first().contains("failed with \"-"))
        << FixtureErrorList::Lines().first().toStdString();
}

TEST_F(GDTFUnpack, APayloadForAnOutsideProgramStartsNoProgram)
{
    // Made before the first unpack and kept through the loop, so that started() can be asked after
    // each payload.
    const OutsideCompressors::StandIns standIns;
    for (const OutsideCompressors::Payload &payload : OutsideCompressors::Payloads()) {
        SCOPED_TRACE(payload.program);
        const QString file = mScratch.filePath(QString::fromLatin1(payload.program) + ".gdtf");
        ASSERT_TRUE(writeFile(file, payload.bytes));
        EXPECT_FALSE(GDTFHelpers::UnpackGDTF(file, mDestination));
        EXPECT_EQ(standIns.started(), "");
        // The payloads share one destination, which works only because each of them must leave it
        // empty.
        EXPECT_EQ(tree(mDestination), QStringList());
    }
}

TEST_F(GDTFUnpack, AnMtreeDescriptionDoesNotCopyFilesOfThisMachine)
{
    const QString secret = mScratch.filePath("secret");
    ASSERT_TRUE(writeFile(secret, "secret"));
    const QString file = mScratch.filePath("Tree.gdtf");
    // In an mtree text, "contents=" names a file on disk whose bytes become the entry's data. A
    // reader that accepted the format could thus copy the secret file into the destination.
    ASSERT_TRUE(writeFile(file, "#mtree\n./copied type=file mode=0644 contents=" + secret.toUtf8() + "\n"));
    EXPECT_FALSE(GDTFHelpers::UnpackGDTF(file, mDestination));
    EXPECT_EQ(tree(mDestination), QStringList());
    EXPECT_EQ(FixtureErrorList::Lines().size(), 1);
}

TEST_F(GDTFUnpack, ADestinationReachedThroughALinkIsUsedAsItsRealFolder)
{
    const QString link = mScratch.filePath("linked");
    // The link lies in the scratch folder and points to mDestination; the files are then looked
    // for through the real path.
    ASSERT_TRUE(QFile::link(mDestination, link));
    EXPECT_TRUE(GDTFHelpers::UnpackGDTF(archive("Link.gdtf", "zip", { entry("wheels/a.png", "A") }), link));
    EXPECT_EQ(tree(mDestination), QStringList({ "wheels", "wheels/a.png" }));
}

TEST_F(GDTFUnpack, TwoThreadsExtractIntoTheirOwnFolders)
{
    const QString first = archive("First.gdtf", "zip", { entry("first/a", "1"), entry("first/b", "2") });
    const QString second = archive("Second.gdtf", "zip", { entry("second/a", "1"), entry("second/b", "2") });
    const QString other = mOutside + "/other";
    QDir().mkpath(other);
    bool firstResult = false;
    // The lambda writes firstResult by reference while this thread unpacks the second archive. The
    // two share no folder, so a file in the wrong tree means that state leaked between the calls.
    std::unique_ptr<QThread> thread(QThread::create([&] { firstResult = GDTFHelpers::UnpackGDTF(first, mDestination); }));
    thread->start();
    const bool secondResult = GDTFHelpers::UnpackGDTF(second, other);
    // Waiting for the thread's end is what makes firstResult and the first tree ready to be read;
    // before that the other thread may still be writing both.
    ASSERT_TRUE(thread->wait(30000));
    EXPECT_TRUE(firstResult);
    EXPECT_TRUE(secondResult);
    EXPECT_EQ(tree(mDestination), QStringList({ "first", "first/a", "first/b" }));
    EXPECT_EQ(tree(other), QStringList({ "second", "second/a", "second/b" }));
}

TEST_F(GDTFUnpack, LimitsOnEntriesPathsAndBytesStopTheExtraction)
{
    // The sizes are 600, 600 and 1 byte, 1201 in all, and the table below is built around these
    // sums.
    const QString small = archive("Big.gdtf", "zip",
                                  { entry("a", QString(600, 'x')), entry("b", QString(600, 'y')), entry("c", "z") });
    // One file of more than half the bytes allowed (as 150 MiB of 256), read in
    // many blocks: a fixture's model, and a show's sound (a tar; its budget is
    // the free space).
    const qint64 mebibyte = 1024 * 1024;
    QJsonObject model { { "name", "a" }, { "zeros", 3 * mebibyte } };
    const QString big = archive("Model.gdtf", "zip", { model });
    const QString tar = archive("Sound.tgz", "tgz", { model });
    struct Case
    {
        const char *label;
        QString file;
        ExtractionLimits limits;
        const char *failure;
        QStringList kept;
    };
    // A limit may be reached but not passed. With 1000 bytes, "a" fits at 600 and "b" would make
    // 1200, so only "a" is kept; with 3 entries, 1-byte paths and 1201 bytes everything fits
    // exactly. The last case allows 3 * 1048576 - 1 = 3145727 bytes, one fewer than the file has,
    // and must leave no partial "a" behind.
    const Case cases[] = {
        { "entries", small, { 2, 100, 10000, false, true }, "more than 2 entries", { "a", "b" } },
        { "bytes", small, { 10, 100, 1000, false, true }, "entry refused, more than 1000 bytes in all = b", { "a" } },
        { "path", small, { 10, 0, 10000, false, true }, "entry refused, a path longer than 0 bytes = a", {} },
        { "none reached", small, { 3, 1, 1201, false, true }, "", { "a", "b", "c" } },
        { "3 of 5 MiB, zip", big, { 10, 100, 5 * mebibyte, false, true }, "", { "a" } },
        { "3 of 5 MiB, tar", tar, { 10, 100, 5 * mebibyte, false, false }, "", { "a" } },
        { "3 MiB, one byte short", tar, { 10, 100, 3 * mebibyte - 1, false, false },
          "entry refused, more than 3145727 bytes in all = a", {} },
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString destination = mOutside + QStringLiteral("/limits%1").arg(++n);
        QDir().mkpath(destination);
        struct archive *reader = archive_read_new();
        // Formats and filters have to be registered before the archive is opened, because
        // libarchive picks among the registered ones then.
        ArchiveExtraction::SupportEveryFormatButMtree(reader);
        ASSERT_TRUE(ArchiveExtraction::SupportBuiltInFilters(reader));
        ASSERT_EQ(archive_read_open_filename(reader, QFile::encodeName(c.file).constData(), 10240), ARCHIVE_OK);
        QString failure;
        // An empty failure text in the table stands for success, so one column gives both the
        // expected result and the expected message.
        EXPECT_EQ(ArchiveExtraction::ExtractAll(reader, destination, c.limits, &failure), *c.failure == 0);
        EXPECT_EQ(failure, QString::fromUtf8(c.failure));
        archive_read_free(reader);
        EXPECT_EQ(tree(destination), c.kept);
        EXPECT_TRUE(QDir(destination).removeRecursively());
    }
}

TEST(ArchiveExtraction, EntryPathsAreCleanedOrRefused)
{
    struct Case
    {
        const char *path;
        bool backslash;
        const char *cleaned;
        bool refused;
    };
    // Empty and "." segments are dropped, so "./" becomes an empty path and is still accepted. A
    // segment that is exactly ".." is refused even where the path would stay inside, as in
    // "a/../b", while "a..b" and "..c" are ordinary names. With the flag false a backslash is just
    // a character, so "a\..\b" is one harmless-looking name and passes unchanged.
    const Case cases[] = {
        { "a/b", false, "a/b", false },       { "./a//b/", false, "a/b", false },  { "./", false, "", false },
        { ".", false, "", false },            { "a\\b", true, "a/b", false },      { "a\\b", false, "a\\b", false },
        { "../a", false, "", true },          { "a/../b", false, "", true },       { "a\\..\\b", true, "", true },
        { "a\\..\\b", false, "a\\..\\b", false }, { "/etc/passwd", false, "", true }, { "\\etc", true, "", true },
        { "..", false, "", true },            { "a..b/..c", false, "a..b/..c", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        QByteArray cleaned;
        QString reason;
        EXPECT_EQ(ArchiveExtraction::CleanEntryPath(c.path, c.backslash, &cleaned, &reason), !c.refused);
        // After a refusal the contents of the output are left open, so they are compared only on
        // success.
        if (!c.refused) {
            EXPECT_EQ(cleaned, QByteArray(c.cleaned));
        }
    }
    QByteArray cleaned;
    QString reason;
    // The explicit length of 3 keeps the NUL and the "b"; built from the literal alone, the array
    // would end after "a".
    EXPECT_FALSE(ArchiveExtraction::CleanEntryPath(QByteArray("a\0b", 3), false, &cleaned, &reason));
}
