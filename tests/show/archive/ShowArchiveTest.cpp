// Show archives against GNU tar, the independent peer (bsdtar is libarchive
// itself): what we pack GNU tar unpacks, what GNU tar packs we unpack, old
// bzip2 archives, hostile archives made with python3's tarfile, and packs that
// fail without losing the old archive; the disk's reserve on faked disks and
// on small file systems of a second process's own.
#include "../../device/LogCapture.h"
#include "FakeDisk.h"
#include "OutsideCompressors.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "show/archive/ArchiveExtraction.h"
#include "show/archive/MorvantisProjectArchiver.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace MorvantisProjectArchiver;

namespace {

// Packs and unpacks real show archives and compares what lands on disk with what was expected. A
// test lays out a show with makeShow, turns it into an archive through PackProject, GNU tar or
// python3, and gives that to UnpackProject, whose result tree() reduces to a sorted list. wrap
// puts the header line and its NUL in front of a payload and payloadOf takes them off again, so
// outside programs see a plain tar. The paths come from one temporary folder per test, and hooks
// gathers the messages the code under test raises. The derived fixture packs a show in its SetUp
// and adds archives of zeros and of folders, for unpacks against a disk's reserve.
class ShowArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        // The header line of a packed archive carries the application version, and
        // WhatWePackGnuTarUnpacks compares that header with "v6.0.0b2". Without this line the text
        // would depend on how the test program was started.
        QCoreApplication::setApplicationVersion(QStringLiteral("6.0.0b2"));
    }

    QString at(const QString &relative) const { return temporary.filePath(relative); }
    // Makes the parent folders first, so callers can name a deep path at once; a folder that can't
    // be made shows up as a failed open. WriteOnly truncates, so writing to the same path again
    // replaces the old bytes, which OnlyAWholeArchiveReadsToItsEnd relies on for cut.mv2.
    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // A file that can't be opened gives "<missing>" and not an empty array, so that comparing
    // contents tells an absent file from an empty one.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every item below folder: "d name/" for folders, "name=size:first bytes" for files.
    static QStringList tree(const QString &folder)
    {
        QStringList items;
        // Hidden brings in the dot files, and System the FIFOs and dangling links, so that a
        // leftover of any such kind shows in the list. The iterator isn't told to follow links, so
        // a link back to the show's own folder, as cues/loop, is listed once and not walked into.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(folder).relativeFilePath(path);
            const QFileInfo info(path);
            // The link question comes first because isDir() follows links: a link to a folder
            // would otherwise be listed as a folder.
            if (info.isSymLink())
                items << relative + QStringLiteral(" -> link");
            else if (info.isDir())
                items << relative + QLatin1Char('/');
            else if (struct stat status { }; ::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
                items << relative + QStringLiteral(" special");
            else
                items << QStringLiteral("%1=%2:%3").arg(relative).arg(info.size()).arg(
                    QString::fromLatin1(readFile(path).left(12).toHex()));
        }
        // The iterator promises no order, so lists are compared sorted; an expected list has to be
        // in the same order.
        items.sort();
        return items;
    }
    // Gives -1 when the program doesn't start or doesn't end in time, otherwise its exit code. A
    // code other than 0 also fails the test on the spot with the program's error output, so
    // callers need only compare with 0.
    static int run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(TestSupport::kProgramWaitMs))
            return -1;
        if (output)
            *output = process.readAllStandardOutput();
        if (process.exitCode() != 0)
            ADD_FAILURE() << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return process.exitCode();
    }
    // A tar made by python3's tarfile from a script that writes it to sys.argv[1].
    bool pythonTar(const QString &path, const QString &script) const
    {
        // The script passed in runs between this opening and t.close(), so it can call add() or
        // write raw bytes through t.fileobj. add() sets its extra fields after the size and hands
        // over data for regular entries only, as links, folders and devices have none in a tar.
        // GNU_FORMAT lets an entry carry a name longer than the plain header field, which the
        // 4000-byte paths need.
        const QString full = QStringLiteral("import io, sys, tarfile\n"
                                            "t = tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT)\n"
                                            "def add(name, data=b'x', **fields):\n"
                                            "    info = tarfile.TarInfo(name)\n"
                                            "    info.size = len(data)\n"
                                            "    for key, value in fields.items(): setattr(info, key, value)\n"
                                            "    t.addfile(info, io.BytesIO(data) if info.isreg() else None)\n")
            + script + QStringLiteral("\nt.close()\n");
        return run(TestSupport::systemPython(), { QStringLiteral("-c"), full, path }) == 0;
    }
    // A new-form archive around a tar file.
    bool wrap(const QString &tar, const QString &archive) const
    {
        // The payload is copied as it is, so this also wraps gzip tars and zips. The NUL ends the
        // header line: what follows it is the archive proper.
        return writeFile(archive, HeaderLine() + '\0' + readFile(tar));
    }
    // The show every round trip uses: subfolders, dot files, a name outside
    // ASCII, an empty folder and a sound-sized file.
    void makeShow(const QString &show) const
    {
        // The file sizes and first bytes written here are repeated in expectedShowTree(), so the
        // two must change together. The function uses ASSERT, which returns only from here;
        // callers wrap it in ASSERT_NO_FATAL_FAILURE so as not to go on with half a show.
        ASSERT_TRUE(writeFile(show + "/show.cfg", "dmx = { universeCount = 2; };\n"));
        ASSERT_TRUE(writeFile(show + "/fixtures/patch.cfg", "patch = ( );\n"));
        ASSERT_TRUE(writeFile(show + "/fixtures/.htaccess", "deny"));
        ASSERT_TRUE(writeFile(show + "/.backup/notes.txt", "notes"));
        ASSERT_TRUE(writeFile(show + "/.DS_Store", "junk"));
        ASSERT_TRUE(writeFile(QStringLiteral("%1/sounds/Grüße ☃.wav").arg(show), QByteArray(300000, 'w')));
        ASSERT_TRUE(QDir().mkpath(show + "/cues"));
    }
    // What is left of makeShow's show after packing. The dot files .DS_Store and
    // fixtures/.htaccess are gone, but notes.txt stays although its folder begins with a dot, and
    // the empty folder cues survives. The entries stand in tree()'s sort order. The hex is the
    // first 12 bytes: "dmx = { univ" gives 646d78203d207b20756e6976.
    static QStringList expectedShowTree()
    {
        return { ".backup/",
                 ".backup/notes.txt=5:6e6f746573",
                 "cues/",
                 "fixtures/",
                 "fixtures/patch.cfg=13:7061746368203d202820293b",
                 "show.cfg=30:646d78203d207b20756e6976",
                 "sounds/",
                 QStringLiteral("sounds/Grüße ☃.wav=300000:777777777777777777777777") };
    }
    // The tar payload of one of our archives, after the header and its NUL.
    QString payloadOf(const QString &archive) const
    {
        const QByteArray bytes = readFile(archive);
        const QString tar = archive + QStringLiteral(".tar");
        // These are EXPECT and not ASSERT because gtest allows ASSERT only in functions that
        // return void.
        EXPECT_TRUE(bytes.startsWith(kSignature));
        // The search for the NUL starts behind the 11 bytes of "Morvantis 2", and the payload
        // begins one byte after the NUL found. With no NUL, indexOf gives -1 and the whole file
        // would be taken as the tar.
        EXPECT_TRUE(writeFile(tar, bytes.mid(bytes.indexOf('\0', 11) + 1)));
        return tar;
    }

    QTemporaryDir temporary;
    RecordingHooks hooks;
};

} // namespace

TEST_F(ShowArchive, WhatWePackGnuTarUnpacks)
{
    const QString show = at("Gala");
    ASSERT_NO_FATAL_FAILURE(makeShow(show));
    // The four items made from here on test what packing does with things that are no plain file
    // or folder: a link to a file in the show, one to a file outside it, one to the show itself,
    // which would never end if followed, and a pipe, which would block a reader.
    ASSERT_TRUE(QFile::link(show + "/show.cfg", show + "/linked.cfg"));
    ASSERT_TRUE(QFile::link(at("outside.txt"), show + "/outside-link"));
    ASSERT_TRUE(writeFile(at("outside.txt"), "secret"));
    ASSERT_TRUE(QFile::link(show, show + "/cues/loop"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(show + "/pipe").constData(), 0600), 0);

    const QString archive = at("Gala.mv2");
    // An archive already stands at the target, so this pack has to replace a file and not just
    // create one.
    ASSERT_TRUE(writeFile(archive, "an older archive"));
    ASSERT_TRUE(PackProject(show, archive));
    const QByteArray bytes = readFile(archive);
    const QByteArray header = bytes.left(bytes.indexOf('\0'));
    EXPECT_TRUE(header.startsWith("Morvantis 2 Data File v1.1, Created by Ostrand Vavazi v6.0.0b2 on "))
        << header.constData();
    // Packing must leave no file with "Temp" in its name beside the finished archive.
    EXPECT_FALSE(QDir(temporary.path()).entryList(QDir::Files).join(' ').contains("Temp"));

    QByteArray listing;
    ASSERT_EQ(run("tar", { "-tf", payloadOf(archive) }, &listing), 0);
    const QStringList names = QString::fromUtf8(listing).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(names.contains("./show.cfg"));
    EXPECT_TRUE(names.contains("./.backup/notes.txt"));
    // Extraction still brings the .backup folder back, because tar makes the parent folders of
    // ./.backup/notes.txt itself; expectedShowTree() therefore lists it.
    EXPECT_FALSE(names.contains("./.backup") || names.contains("./.backup/")) << "dot folders get no entry";
    // The root folder must have no entry of its own, and each name has to begin with "./".
    for (const QString &name : names)
        EXPECT_TRUE(name.startsWith("./") && name != "./" && name != ".") << name.toStdString();

    const QString out = at("gnu");
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_EQ(run("tar", { "-xf", payloadOf(archive), "-C", out }), 0);
    QStringList expected = expectedShowTree();
    // The link inside the show is packed as the file it leads to; the one
    // outside, the cycle and the pipe are left out.
    expected << "linked.cfg=30:646d78203d207b20756e6976";
    // linked.cfg was appended behind sounds/, so the list needs sorting again before it can equal
    // tree()'s.
    expected.sort();
    EXPECT_EQ(tree(out), expected);
    // The five more are the items that packing left out: .DS_Store, fixtures/.htaccess,
    // outside-link, cues/loop and pipe. That makes 9 items unpacked against 14 in the source.
    EXPECT_EQ(tree(show).size(), expected.size() + 5) << "the source is left as it was";
}

TEST_F(ShowArchive, WhatGnuTarPacksWeUnpack)
{
    const QString show = at("Gala");
    ASSERT_NO_FATAL_FAILURE(makeShow(show));
    // GNU tar packs dot files like any others, while expectedShowTree() has neither of these two,
    // so they go before tar runs.
    ASSERT_TRUE(QFile::remove(show + "/.DS_Store"));
    ASSERT_TRUE(QFile::remove(show + "/fixtures/.htaccess"));

    ASSERT_EQ(run("tar", { "-cf", at("gnu.tar"), "-C", show, "." }), 0);
    ASSERT_TRUE(wrap(at("gnu.tar"), at("new.mv2")));
    const QString fresh = at("fresh");
    ASSERT_TRUE(QDir().mkpath(fresh));
    ASSERT_TRUE(UnpackProject(at("new.mv2"), fresh));
    EXPECT_EQ(tree(fresh), expectedShowTree());

    // Older archives: bzip2 tars without the header line.
    ASSERT_EQ(run("tar", { "-cjf", at("old.mv2"), "-C", show, "." }), 0);
    const QString old = at("old");
    ASSERT_TRUE(QDir().mkpath(old));
    ASSERT_TRUE(UnpackProject(at("old.mv2"), old));
    EXPECT_EQ(tree(old), expectedShowTree());
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(old + "/show.cfg").constData(), &status), 0);
    // The mask keeps the setuid, setgid and sticky bits beside the permissions, so a stray special
    // bit would fail the comparison too.
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(ShowArchive, RoundTripAndTheAcceptedForms)
{
    const QString show = at("Gala");
    ASSERT_NO_FATAL_FAILURE(makeShow(show));
    ASSERT_TRUE(PackProject(show, at("Gala.mv2")));
    const QString back = at("back");
    ASSERT_TRUE(QDir().mkpath(back));
    ASSERT_TRUE(UnpackProject(at("Gala.mv2"), back));
    EXPECT_EQ(tree(back), expectedShowTree());

    // A show of dot files only: header, NUL and an empty tar, which unpacks to nothing.
    const QString dots = at("dots");
    // PackProject leaves dot files out, so nothing remains to pack; that must still count as
    // success on both ways and not as an empty or damaged archive.
    ASSERT_TRUE(writeFile(dots + "/.hidden", "x"));
    ASSERT_TRUE(PackProject(dots, at("dots.mv2")));
    const QString none = at("none");
    ASSERT_TRUE(QDir().mkpath(none));
    ASSERT_TRUE(UnpackProject(at("dots.mv2"), none));
    EXPECT_TRUE(tree(none).isEmpty());

    // The signature in capitals, "bz" in lower case.
    QByteArray upper = readFile(at("Gala.mv2"));
    // The replacement has the same 11 bytes in length, so the NUL and the payload behind it stay
    // where they were and only the letters' case is tested.
    upper.replace(0, 11, "MORVANTIS 2");
    ASSERT_TRUE(writeFile(at("upper.mv2"), upper));
    ASSERT_TRUE(QDir().mkpath(at("u")));
    EXPECT_TRUE(UnpackProject(at("upper.mv2"), at("u")));
    ASSERT_EQ(run("tar", { "-cjf", at("lower.tbz"), "-C", show, "show.cfg" }), 0);
    QByteArray lower = readFile(at("lower.tbz"));
    // Only the two letters at the start change; the compressed data behind them stays valid. The
    // unpack still fails, but as an archive that could not be read and not as an unknown format.
    lower[0] = 'b';
    lower[1] = 'z';
    ASSERT_TRUE(writeFile(at("lower.mv2"), lower));
    ASSERT_TRUE(QDir().mkpath(at("l")));
    EXPECT_FALSE(UnpackProject(at("lower.mv2"), at("l"))) << "accepted as old, then not bzip2 to the reader";
    EXPECT_TRUE(hooks.messages.isEmpty()) << "a lower-case bz is an accepted form";

    // Neither form: false with the reason for the caller's message, which
    // names the file (a box of its own here named none), the destination gone.
    ASSERT_TRUE(writeFile(at("text.mv2"), "hello world, no archive"));
    ASSERT_TRUE(QDir().mkpath(at("t")));
    QString why;
    EXPECT_FALSE(UnpackProject(at("text.mv2"), at("t"), &why));
    EXPECT_EQ(why, "The format of this Morvantis file is not recognized.");
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(at("t")));

    // A header without its NUL: the whole file goes to the reader, which finds no archive.
    ASSERT_TRUE(writeFile(at("nonul.mv2"), "Morvantis 2 but nothing else"));
    ASSERT_TRUE(QDir().mkpath(at("n")));
    EXPECT_FALSE(UnpackProject(at("nonul.mv2"), at("n")));
    EXPECT_FALSE(QFileInfo::exists(at("n")));

    // A FIFO in the archive's place is refused at once.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo.mv2")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(at("f")));
    EXPECT_FALSE(UnpackProject(at("fifo.mv2"), at("f")));
    EXPECT_FALSE(QFileInfo::exists(at("f")));

    // A source that cannot be opened creates nothing.
    EXPECT_FALSE(PackProject(at("no such show"), at("never.mv2")));
    EXPECT_FALSE(QFileInfo::exists(at("never.mv2")));
    // The target lies inside the very folder to be packed. The pack is refused, and no begun
    // archive may stay in the show.
    EXPECT_FALSE(PackProject(show, show + "/inside.mv2"));
    EXPECT_FALSE(QFileInfo::exists(show + "/inside.mv2"));
}

TEST_F(ShowArchive, HostileArchivesAreRefusedWithNothingWrittenOutside)
{
    // Each script runs behind pythonTar's opening. "huge entry" writes only a header that claims 1
    // << 45 bytes, 32 TiB, with no such data behind it. "truncated data" claims 100000 bytes and
    // gives 1000; the zeros that t.close() adds, about 10 KB, still leave it far short.
    const struct {
        const char *name;
        const char *script;
    } cases[] = {
        { "dot-dot", "add('./show.cfg', b'ok')\nadd('../escaped.txt')" },
        { "dot-dot deeper", "add('./a/../../escaped.txt')" },
        { "absolute", "add('/tmp/escaped.txt')" },
        { "symlink", "add('./link', type=tarfile.SYMTYPE, linkname='..')\nadd('./link/escaped.txt')" },
        { "symlink alone", "add('./link', type=tarfile.SYMTYPE, linkname='/etc/passwd')" },
        { "hard link", "add('./hard', type=tarfile.LNKTYPE, linkname='/etc/passwd')" },
        { "fifo", "add('./pipe', type=tarfile.FIFOTYPE)" },
        { "device", "add('./dev', type=tarfile.CHRTYPE, devmajor=1, devminor=3)" },
        { "huge entry", "info = tarfile.TarInfo('./huge.wav')\ninfo.size = 1 << 45\nt.fileobj.write(info.tobuf(tarfile.GNU_FORMAT))" },
        { "truncated data", "info = tarfile.TarInfo('./cut.wav')\ninfo.size = 100000\nt.fileobj.write(info.tobuf(tarfile.GNU_FORMAT) + b'x' * 1000)" },
        { "file as the destination", "add('.', b'x')" },
    };
    // An mtree text whose entry takes its contents from a file of this machine.
    {
        QTemporaryDir room;
        ASSERT_TRUE(writeFile(room.filePath("local.txt"), "local secret"));
        // libarchive can read mtree, a text format whose contents= names a file to take the data
        // from. If that format were accepted, an archive could copy local.txt into the show, so
        // the test puts a readable file there and expects no copy.
        ASSERT_TRUE(writeFile(room.filePath("mtree.mv2"),
                              HeaderLine() + '\0' + "#mtree\n./copy type=file contents=" + QFile::encodeName(room.filePath("local.txt")) + "\n"));
        const QString destination = room.filePath("work/show");
        ASSERT_TRUE(QDir().mkpath(destination));
        EXPECT_FALSE(UnpackProject(room.filePath("mtree.mv2"), destination));
        EXPECT_FALSE(QFileInfo::exists(destination + "/copy"));
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so that what one case let out could not hide or fake
        // the result of the next.
        QTemporaryDir room;
        const QString tar = room.filePath("hostile.tar");
        ASSERT_TRUE(pythonTar(tar, QString::fromUtf8(c.script)));
        ASSERT_TRUE(wrap(tar, room.filePath("hostile.mv2")));
        const QString destination = room.filePath("work/show");
        ASSERT_TRUE(QDir().mkpath(destination));
        EXPECT_FALSE(UnpackProject(room.filePath("hostile.mv2"), destination));
        EXPECT_FALSE(QFileInfo::exists(destination));
        // An empty list shows two things at once: the destination itself is gone, also after cases
        // like "dot-dot" whose first entry is valid, and nothing was put beside it.
        EXPECT_EQ(tree(room.filePath("work")), QStringList {});
        EXPECT_FALSE(QFileInfo::exists(room.filePath("escaped.txt")));
        EXPECT_FALSE(QFileInfo::exists("/tmp/escaped.txt"));
    }
}

TEST_F(ShowArchive, APayloadForAnOutsideProgramStartsNoProgram)
{
    const OutsideCompressors::StandIns standIns;
    for (const OutsideCompressors::Payload &payload : OutsideCompressors::Payloads()) {
        SCOPED_TRACE(payload.program);
        const QString file = at(QString::fromLatin1(payload.program) + ".mv2");
        ASSERT_TRUE(writeFile(file, HeaderLine() + '\0' + payload.bytes));
        const QString destination = at(QString::fromLatin1(payload.program));
        ASSERT_TRUE(QDir().mkpath(destination));
        EXPECT_FALSE(UnpackProject(file, destination));
        EXPECT_EQ(standIns.started(), "");
        EXPECT_FALSE(QFileInfo::exists(destination));
    }
}

TEST_F(ShowArchive, ShowPathsHold4000BytesAndNoMore)
{
    // Declared ahead of the unpacks so that the refusal's log line is caught; the last check looks
    // for it.
    LogCapture log;
    // The path below the destination, "./" dropped: 19 folders of 199 bytes, then the file.
    const auto path = [&](int fileBytes, const QString &name) {
        // Nineteen folders of 199 bytes with a slash after each make 19 * 200 = 3800 bytes. A file
        // name of 200 brings the path to exactly 4000 and one of 201 to 4001. Both names are under
        // the usual limit of 255 bytes for one name, so the length of the whole path decides.
        const QString tar = at(name + ".tar");
        EXPECT_TRUE(pythonTar(tar, QStringLiteral("add('./' + '/'.join(['d' * 199] * 19) + '/' + 'f' * %1)")
                                       .arg(fileBytes)));
        EXPECT_TRUE(wrap(tar, at(name + ".mv2")));
        const QString destination = at(name);
        EXPECT_TRUE(QDir().mkpath(destination));
        return UnpackProject(at(name + ".mv2"), destination);
    };
    EXPECT_TRUE(path(200, "longest"));
    // Nineteen folders and the file: the longest path allowed was really written down to its last
    // part.
    EXPECT_EQ(tree(at("longest")).size(), 20);
    EXPECT_FALSE(path(201, "longer"));
    EXPECT_FALSE(QFileInfo::exists(at("longer")));
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("UnpackProject: entry refused, a path longer than 4000 bytes = "));
    })) << log.lines.join('\n').toStdString();
}

TEST_F(ShowArchive, ModesAreOursAndASymlinkedDestinationWorks)
{
    const QString tar = at("modes.tar");
    // The archive asks for modes that must not be taken over: setuid and setgid with full access
    // on run.sh, a folder open to everyone, and a file that nobody may read. It also has an entry
    // "./" for the root folder, which is accepted, while a file named "." is refused in the test
    // of hostile archives.
    ASSERT_TRUE(pythonTar(tar, "add('./', type=tarfile.DIRTYPE, mode=0o777)\n"
                               "add('./run.sh', b'#!', mode=0o6777)\n"
                               "add('./open', type=tarfile.DIRTYPE, mode=0o777)\n"
                               "add('./open/x', b'y', mode=0o000)"));
    ASSERT_TRUE(wrap(tar, at("modes.mv2")));
    ASSERT_TRUE(QDir().mkpath(at("real/work")));
    // The link lies in the destination's own path, which the caller chose. It is followed, unlike
    // a link that comes out of an archive, which makes the unpack fail.
    ASSERT_TRUE(QFile::link(at("real"), at("via")));
    ASSERT_TRUE(UnpackProject(at("modes.mv2"), at("via/work")));
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(at("real/work/run.sh")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(QFile::encodeName(at("real/work/open")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    ASSERT_EQ(::stat(QFile::encodeName(at("real/work/open/x")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST_F(ShowArchive, AFailedPackLeavesTheOldArchive)
{
    const QString show = at("Gala");
    ASSERT_NO_FATAL_FAILURE(makeShow(show));
    ASSERT_TRUE(PackProject(show, at("Gala.mv2")));
    const QByteArray old = readFile(at("Gala.mv2"));
    // Two MiB of sound make the new archive larger than the limit set below, while the old one,
    // with about 300 KB of sound, is well under it.
    ASSERT_TRUE(writeFile(show + "/sounds/long.wav", QByteArray(2 << 20, 's')));

    // No file may grow past 1 MiB: the new archive cannot be written whole.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previous { };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so a process without privileges can
    // raise the soft one again afterwards.
    limited.rlim_cur = 1 << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked only after the limit is back, because a failing check would
    // write its report, and later tests their files, under the 1 MiB limit.
    const bool packed = PackProject(show, at("Gala.mv2"));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);

    EXPECT_FALSE(packed);
    EXPECT_EQ(readFile(at("Gala.mv2")), old);
    // Hidden is asked for so that a temporary file with a leading dot would show up too.
    QStringList left = QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList { "Gala.mv2" }) << "no temporary file stays";
    EXPECT_TRUE(QFileInfo::exists(show + "/sounds/long.wav")) << "the source is never touched";
}

TEST_F(ShowArchive, OnlyAWholeArchiveReadsToItsEnd)
{
    const QString show = at("Gala");
    ASSERT_NO_FATAL_FAILURE(makeShow(show));
    ASSERT_TRUE(PackProject(show, at("Gala.mv2")));
    const QByteArray whole = readFile(at("Gala.mv2"));
    const qsizetype payload = whole.indexOf('\0', 11) + 1;
    // The cuts below count in tar blocks of 512 bytes from the payload's start, so the payload has
    // to be a whole number of them.
    ASSERT_EQ((whole.size() - payload) % 512, 0);
    ASSERT_EQ(run("tar", { "-cjf", at("old.mv2"), "-C", show, "." }), 0);
    const QByteArray old = readFile(at("old.mv2"));
    EXPECT_TRUE(ReadsToItsEnd(at("Gala.mv2")));
    EXPECT_TRUE(ReadsToItsEnd(at("old.mv2")));

    // A tar ends with two blocks of zeros, hence the cut of 1024 bytes; the one of 100 bytes
    // leaves the second block incomplete. The cut at 512 * 100 = 51200 bytes falls on a block
    // boundary, yet inside the sound of 300000 bytes, as the other entries take only a few KB.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cut[] = {
        // Cut between the last entry and the end blocks: a reader sees a clean end there.
        { "before the end blocks", whole.left(whole.size() - 1024) },
        { "in the end blocks", whole.left(whole.size() - 100) },
        { "inside the sound", whole.left(100000) },
        { "at a block inside the sound", whole.left(payload + 512 * 100) },
        { "after the header", whole.left(payload) },
        { "the header without its NUL", whole.left(payload - 1) },
        { "an old archive cut", old.left(old.size() / 2) },
        { "no archive", QByteArray("hello world, no archive") },
        { "nothing", QByteArray() },
    };
    for (const auto &c : cut) {
        ASSERT_TRUE(writeFile(at("cut.mv2"), c.bytes));
        QString reason;
        EXPECT_FALSE(ReadsToItsEnd(at("cut.mv2"), &reason)) << c.name;
        // Damage of any of these kinds must come with a reason and not just with false, down to
        // the empty file.
        EXPECT_FALSE(reason.isEmpty()) << c.name;
    }
    EXPECT_TRUE(hooks.messages.isEmpty()) << "reading for the end tells the user nothing";
    QStringList left = QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    left.sort();
    // The list is exact, so a temporary file or an extracted folder would fail it. Names with
    // capitals sort before those in lower case.
    EXPECT_EQ(left, (QStringList { "Gala", "Gala.mv2", "cut.mv2", "old.mv2" }))
        << "nothing extracted";
}

TEST_F(ShowArchive, AFailedUnpackRemovesNamesThatAreNoText)
{
    // "./\xff/a.cue", then a damaged header: the folder's name decodes to no text.
    const QString seed = QDir(TestSupport::sourceDir())
                             .filePath("tests/data/fuzz/ShowArchiveUnpack/undecodable-folder-then-damaged-header.mv2");
    ASSERT_TRUE(QFileInfo::exists(seed));
    const QString destination = at("show");
    ASSERT_TRUE(QDir().mkpath(destination));
    LogCapture log;
    // The entry comes before the damaged header, so there is something on the disk to remove by
    // the time the unpack fails.
    EXPECT_FALSE(UnpackProject(seed, destination));
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_FALSE(log.lines.join('\n').contains("Could not remove")) << log.lines.join('\n').toStdString();
}

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
// The 1 is widened before the shift, so that products such as 100 * kGiB are computed in 64 bits;
// an int would overflow.
constexpr qint64 kGiB = qint64(1) << 30;

// The log's line of an archive refused for the reserve, and the user's.
QString RefusedForTheReserve(qint64 reserve, const QString &entry)
{
    // The log gives the reserve in exact bytes where the user's text rounds it: a disk of 256 MiB
    // has 268435456 / 20 = 13421772 bytes here and "12.8 MiB" there.
    return QStringLiteral("UnpackProject: entry refused, the disk would be left with less than %1 bytes free, "
                          "the reserve an unpack never takes = ")
               .arg(reserve)
        + entry;
}

// full: what the disk is too full for, "\"FILE\": it needs N, with M free".
QString WhyForTheReserve(const char *reserve, const char *full)
{
    // Both places are filled by one arg() call, so a percent sign in an entry's name would not be
    // taken for another place to fill. The second text goes through fromUtf8 because it holds a
    // file name outside ASCII.
    return QStringLiteral("Unpacking it would leave less than %1 free on the disk it goes to; "
                          "that much is kept free for other programs. The disk is too full for %2.")
        .arg(QLatin1String(reserve), QString::fromUtf8(full));
}

class ShowArchiveOnADisk : public ShowArchive
{
protected:
    void SetUp() override
    {
        // The base step goes first, since it checks the temporary folder and sets the version that
        // PackProject writes into the header.
        ShowArchive::SetUp();
        ASSERT_NO_FATAL_FAILURE(makeShow(at("Gala")));
        ASSERT_TRUE(PackProject(at("Gala"), at("Gala.mv2")));
    }
    // Zeros of the given size, a few KiB packed for each MiB: "tar", one file
    // in a gzip tar; "show", a show (show.cfg, patch.cfg) whose sound file is
    // the zeros, in a gzip tar; "zip", deflate in a zip written as a stream,
    // whose entry states no size before its data.
    QString zeros(const QString &name, const char *form, qint64 size)
    {
        // The class Zeros hands out zeros piece by piece, so a large size is never held in memory
        // whole. The class Stream offers only write and flush; as zipfile can't seek back in it to
        // fill in the sizes, it writes them behind the data, and a reader learns the size only at
        // the end. A form other than "tar" or "show" gives the zip.
        const QString script = QStringLiteral(
            "import io, sys, tarfile, zipfile\n"
            "size = int(sys.argv[3])\n"
            "out = open(sys.argv[1], 'wb')\n"
            "if sys.argv[2] in ('tar', 'show'):\n"
            "    class Zeros:\n"
            "        def __init__(self, n): self.n = n\n"
            "        def read(self, k=-1):\n"
            "            k = self.n if k < 0 else min(k, self.n)\n"
            "            self.n -= k\n"
            "            return bytes(k)\n"
            "    t = tarfile.open(fileobj=out, mode='w:gz')\n"
            "    name = './zeros.wav'\n"
            "    if sys.argv[2] == 'show':\n"
            "        name = './sounds/zeros.wav'\n"
            "        for path, text in (('./show.cfg', b'dmx = { universeCount = 2; };\\n'),\n"
            "                           ('./fixtures/patch.cfg', b'patch = ( );\\n')):\n"
            "            info = tarfile.TarInfo(path)\n"
            "            info.size = len(text)\n"
            "            t.addfile(info, io.BytesIO(text))\n"
            "    info = tarfile.TarInfo(name)\n"
            "    info.size = size\n"
            "    t.addfile(info, Zeros(size))\n"
            "    t.close()\n"
            "else:\n"
            "    class Stream:\n"
            "        def write(self, b): return out.write(b)\n"
            "        def flush(self): out.flush()\n"
            "    z = zipfile.ZipFile(Stream(), 'w', zipfile.ZIP_DEFLATED)\n"
            "    with z.open('zeros.wav', 'w') as entry:\n"
            "        for start in range(0, size, 65536): entry.write(bytes(min(65536, size - start)))\n"
            "    z.close()\n"
            "out.close()\n");
        const QString packed = at(name + ".packed");
        EXPECT_EQ(run(TestSupport::systemPython(), { QStringLiteral("-c"), script, packed,
                                                     QString::fromLatin1(form), QString::number(size) }),
                  0);
        // Guards the purpose of the cases: the archive has to be tiny beside its contents. For 64
        // MiB the bound is 10000 + 134217 bytes, about 144 KB.
        EXPECT_LT(QFileInfo(packed).size(), 10000 + size / 500) << "a small archive";
        EXPECT_TRUE(wrap(packed, at(name + ".mv2")));
        return at(name + ".mv2");
    }
    QString folders(const QString &name, int count)
    {
        // The names count from f0, so the last of 257 folders is f256, the one the refusal names
        // when 256 fit. Empty data keeps the size stated for a folder at 0.
        EXPECT_TRUE(pythonTar(at(name + ".tar"),
                              QStringLiteral("for n in range(%1): add('./f' + str(n), b'', type=tarfile.DIRTYPE)")
                                  .arg(count)));
        EXPECT_TRUE(wrap(at(name + ".tar"), at(name + ".mv2")));
        return at(name + ".mv2");
    }
};

} // namespace

// An unpack never takes the disk's reserve, the smaller of 1 GiB and 5 % of
// it: an archive that would is refused with the reason, before its data is
// written, and leaves nothing behind; a show that leaves the reserve opens,
// on a large disk that is nearly full and on a small one.
TEST_F(ShowArchiveOnADisk, AnUnpackLeavesTheDisksReserveFree)
{
    const QString gala = at("Gala.mv2");
    // The show the program carries, 10 KB.
    const QString small = TestSupport::sourceDir() + QStringLiteral("/resources/showtemplate.mv2");
    constexpr qint64 kTB = 1000LL * 1000 * 1000 * 1000;
    constexpr qint64 kGB = 1000LL * 1000 * 1000;
    // 5 % of 256 MiB, 12.8 MiB.
    constexpr qint64 kSmallReserve = (256 * kMiB) / 20;
    // The room is the free space less the reserve. A file is charged its data in whole blocks of 4
    // KiB and one block more: the 30 bytes of show.cfg need 8 KiB, and 300000 bytes take 74 + 1
    // blocks, 300 KiB. With 1 MiB of room, 256 blocks, a file of 1 MiB - 4096 bytes needs 255 + 1
    // and fits, and one byte more needs 257. The zip states no size, so its refusal names the 256
    // KiB asked for next and not the 64 MiB.
    const struct
    {
        const char *name;
        qint64 total;
        qint64 available;
        QString archive;
        QString refusal; // the log's line, empty where the archive opens
        const char *reserve; // as the user reads it, where refused
        // Sizes in these texts are rounded: 1 GiB + 1 MiB free reads as "1 GiB", although the
        // extra MiB is the very room the case is about.
        const char *full = nullptr; // what the disk is too full for, as the user reads it
    } cases[] = {
        { "a small show on a 2 TB disk with 90 GB free", 2 * kTB, 90 * kGB, small, {}, nullptr },
        { "a small show on a 1 TB disk with 45 GB free", kTB, 45 * kGB, small, {}, nullptr },
        { "a small show on a 4 TB disk with 150 GB free", 4 * kTB, 150 * kGB, small, {}, nullptr },
        { "a show beside 1 GiB kept free", 100 * kGiB, kGiB + kMiB, gala, {}, nullptr },
        { "a show on a 256 MiB disk", 256 * kMiB, 200 * kMiB, gala, {}, nullptr },
        { "a show on a 2 TB disk with 90 GB free", 2 * kTB, 90 * kGB, gala, {}, nullptr },
        { "a show beside 5 % of a small disk", 256 * kMiB, kSmallReserve + kMiB, gala, {}, nullptr },
        { "a show that would take into 5 % of a small disk", 256 * kMiB, kSmallReserve + 200 * 1024, gala,
          RefusedForTheReserve(kSmallReserve, QStringLiteral("./sounds/Grüße ☃.wav")), "12.8 MiB",
          "\"./sounds/Grüße ☃.wav\": it needs 300 KiB, with 13 MiB free" },
        { "a show on a disk already past its reserve", 100 * kGiB, kGiB - kMiB, gala,
          RefusedForTheReserve(kGiB, QStringLiteral("./show.cfg")), "1 GiB",
          "\"./show.cfg\": it needs 8 KiB, with 1023 MiB free" },
        { "zeros filling the room to its last block", 100 * kGiB, kGiB + kMiB,
          zeros("filling", "tar", kMiB - 4096), {}, nullptr },
        { "zeros a byte past the room", 100 * kGiB, kGiB + kMiB, zeros("past", "tar", kMiB - 4095),
          RefusedForTheReserve(kGiB, QStringLiteral("./zeros.wav")), "1 GiB",
          "\"./zeros.wav\": it needs 1 MiB, with 1 GiB free" },
        { "a gzip tar of 64 MiB of zeros", 100 * kGiB, kGiB + kMiB, zeros("bomb", "tar", 64 * kMiB),
          RefusedForTheReserve(kGiB, QStringLiteral("./zeros.wav")), "1 GiB",
          "\"./zeros.wav\": it needs 64 MiB, with 1 GiB free" },
        { "a zip of 64 MiB of zeros, its size unstated", 100 * kGiB, kGiB + kMiB, zeros("zip", "zip", 64 * kMiB),
          RefusedForTheReserve(kGiB, QStringLiteral("zeros.wav")), "1 GiB",
          "\"zeros.wav\": it needs 256 KiB, with 1 GiB free" },
        { "empty folders a block each, 256 fitting", 100 * kGiB, kGiB + kMiB, folders("fitting", 256), {},
          nullptr },
        { "empty folders a block each, one too many", 100 * kGiB, kGiB + kMiB, folders("many", 257),
          RefusedForTheReserve(kGiB, QStringLiteral("./f256/")), "1 GiB",
          "\"./f256/\": it needs 4 KiB, with 1 GiB free" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for the disk until the end of this pass, so it has to be made before
        // UnpackProject asks for the free space.
        const FakeDisk disk(c.total, c.available);
        LogCapture log;
        const QString destination = at(QStringLiteral("work/") + QString::fromUtf8(c.name));
        ASSERT_TRUE(QDir().mkpath(destination));
        QString why;
        EXPECT_EQ(UnpackProject(c.archive, destination, &why), c.refusal.isEmpty());
        // The whole log is compared, so an archive that opens must log nothing, and a refused one
        // just the one line.
        EXPECT_EQ(log.lines.join(QLatin1Char('\n')).toStdString(), c.refusal.toStdString());
        EXPECT_EQ(why.toStdString(), c.reserve ? WhyForTheReserve(c.reserve, c.full).toStdString() : std::string())
            << "the user is told why";
        EXPECT_EQ(QFileInfo::exists(destination), c.refusal.isEmpty()) << "what was written is removed";
        // An archive that opened leaves its files on the real disk, which the faked figures don't
        // describe; they are removed before the next case.
        QDir(destination).removeRecursively();
    }
    // The show opened whole beside the reserve.
    const FakeDisk disk(2 * kTB, 90 * kGB);
    ASSERT_TRUE(QDir().mkpath(at("opened")));
    ASSERT_TRUE(UnpackProject(gala, at("opened")));
    // The loop only checks that the destination exists; here the unpacked show is compared item by
    // item.
    EXPECT_EQ(tree(at("opened")), expectedShowTree());
}

// The same on a real file system of 64 MiB (a tmpfs, which a second process
// mounts in a mount namespace of its own, so that nothing else sees it): a
// show that fits opens whole, one that does not is refused, and zeros that
// would fill the disk stop at its reserve, before the disk is full.
TEST_F(ShowArchiveOnADisk, AShowOpensOnASmallFileSystemAndABombStopsAtItsReserve)
{
    constexpr qint64 kShowBytes = 50 * 1000 * 1000;
    const QString large = zeros("large", "show", kShowBytes);
    // 70000000 bytes are 66.8 MiB, more than the 60.8 MiB that 64 MiB leave above the reserve; the
    // 50000000 bytes above are 47.7 MiB and fit.
    const QString larger = zeros("larger", "show", 70 * 1000 * 1000);
    // The helper program reports files only, as name=size without the first bytes, so these lists
    // have no folders and differ in form from expectedShowTree().
    const QStringList largeFiles { QStringLiteral("fixtures/patch.cfg=13"), QStringLiteral("show.cfg=30"),
                                   QStringLiteral("sounds/zeros.wav=%1").arg(kShowBytes) };
    const QStringList galaFiles { QStringLiteral(".backup/notes.txt=5"), QStringLiteral("fixtures/patch.cfg=13"),
                                  QStringLiteral("show.cfg=30"), QStringLiteral("sounds/Grüße ☃.wav=300000") };
    // 5 % of 64 MiB, 3.2 MiB.
    constexpr qint64 kSmallReserve = (64 * kMiB) / 20;
    // When the refusal comes shows in its last figure. A tar states the size ahead, so it is
    // refused with 64 MiB still free; the zip is written until only about the reserve of 3.2 MiB
    // is left, and the next 256 KiB are refused.
    const struct
    {
        const char *name;
        qint64 size;
        QString archive;
        QStringList files; // what opened, empty where refused
        QString refusal;
        const char *reserve;
        const char *full = nullptr;
    } cases[] = {
        { "the show template on 64 MiB", 64 * kMiB, TestSupport::sourceDir() + "/resources/showtemplate.mv2",
          { QStringLiteral("show.cfg=140") }, {}, nullptr },
        { "a show on 64 MiB", 64 * kMiB, at("Gala.mv2"), galaFiles, {}, nullptr },
        { "a 50 MB show on 64 MiB", 64 * kMiB, large, largeFiles, {}, nullptr },
        { "a 70 MB show on 64 MiB", 64 * kMiB, larger, {},
          RefusedForTheReserve(kSmallReserve, QStringLiteral("./sounds/zeros.wav")), "3.2 MiB",
          "\"./sounds/zeros.wav\": it needs 66.8 MiB, with 64 MiB free" },
        { "a gzip tar of 128 MiB of zeros on 64 MiB", 64 * kMiB, zeros("bomb", "tar", 128 * kMiB), {},
          RefusedForTheReserve(kSmallReserve, QStringLiteral("./zeros.wav")), "3.2 MiB",
          "\"./zeros.wav\": it needs 128 MiB, with 64 MiB free" },
        { "a zip of 128 MiB of zeros, its size unstated, on 64 MiB", 64 * kMiB, zeros("zip", "zip", 128 * kMiB),
          {}, RefusedForTheReserve(kSmallReserve, QStringLiteral("zeros.wav")), "3.2 MiB",
          "\"zeros.wav\": it needs 256 KiB, with 3.2 MiB free" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = at(QStringLiteral("disk"));
        // The same folder serves each case: the file system is mounted over it in the other
        // process's namespace and goes with that process, so the folder is empty again for the
        // next one.
        ASSERT_TRUE(QDir().mkpath(folder));
        // As test.sh: a user other than root maps itself to root first.
        QStringList arguments { QStringLiteral("--mount") };
        // Mounting needs root's rights. For another user, unshare makes a user namespace in which
        // that user counts as root, which is enough to mount a tmpfs there.
        if (::geteuid() != 0)
            arguments << QStringLiteral("--map-root-user");
        arguments << QStringLiteral(OV_SMALL_DISK_UNPACK) << QString::number(c.size) << folder << c.archive;
        QProcess unpack;
        unpack.start(QStringLiteral("unshare"), arguments);
        ASSERT_TRUE(unpack.waitForFinished(120000));
        const QString errors = QString::fromLocal8Bit(unpack.readAllStandardError());
        ASSERT_EQ(unpack.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        // The helper ends with 0 for an opened show, 1 for a refused one and 2 when it could not
        // make the file system. The 2 is caught apart, so that a machine without such mounts is
        // not mistaken for a wrong refusal.
        ASSERT_NE(unpack.exitCode(), 2) << "the file system could not be made: " << errors.toStdString();
        QStringList log, files;
        QString why;
        // The helper reports over its standard output, one item a line behind a prefix; the number
        // in mid() is the prefix's length with its blank. Lines with another beginning are passed
        // over.
        for (const QString &line : QString::fromUtf8(unpack.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("log: ")))
                log << line.mid(5);
            else if (line.startsWith(QLatin1String("file: ")))
                files << line.mid(6);
            else if (line.startsWith(QLatin1String("why: ")))
                why = line.mid(5);
        }
        files.sort();
        EXPECT_EQ(unpack.exitCode(), c.refusal.isEmpty() ? 0 : 1) << errors.toStdString();
        EXPECT_EQ(log.join(QLatin1Char('\n')).toStdString(), c.refusal.toStdString());
        EXPECT_EQ(why.toStdString(), c.reserve ? WhyForTheReserve(c.reserve, c.full).toStdString() : std::string());
        // Joined into one text each, so that a failure prints both lists whole. For a refused
        // archive the expected list is empty: no file may remain on the small disk.
        EXPECT_EQ(files.join(QStringLiteral(", ")).toStdString(), c.files.join(QStringLiteral(", ")).toStdString());
    }
}
