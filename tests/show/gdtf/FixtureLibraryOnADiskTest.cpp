// The fixture library on real small file systems (a tmpfs each, mounted by a
// second process in a mount namespace of its own): definition files that
// unpack to far more than they weigh never leave the disk's reserve taken,
// only pictures stay unpacked while the library lives, and the good files
// are read as ever.
#include "SmallDiskRun.h"
#include "TestSupport.h"
#include "gdtf/GDTFTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace GDTFTest;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// A definition file (GDTFTest::definitionFile).
QString Fixture(const QString &folder, const QString &name, const QString &typeID,
                const QList<QPair<QString, qint64>> &zeros = {})
{
    const QString file = definitionFile(folder, name, typeID, zeros);
    EXPECT_LT(QFileInfo(file).size(), 2 * kMiB) << "a small file";
    return file;
}

QString Unpacking(const QString &file, const QString &why)
{
    return QStringLiteral("An error occurred while unpacking GDTF file \"%1\" (%2)").arg(file, why);
}

const QString kReserve64 = QStringLiteral(
    "Unpacking it would leave less than 3.2 MiB free on the disk it goes to; that much is kept free for other "
    "programs. The disk is too full for \"models/gltf/Bomb.glb\": it needs 62 MiB, with 64 MiB free.");

// What stays of one definition: its thumbnail and wheel picture.
QStringList Pictures(const QString &name)
{
    return { name + QStringLiteral("/Thumb.png=3"), name + QStringLiteral("/wheels/Gobo1.png=4") };
}

} // namespace

TEST(FixtureLibraryOnADisk, DefinitionsThatUnpackPastTheDiskLeaveItsReserveFree)
{
    const struct
    {
        const char *name;
        qint64 disk;
        // Beside two good files, "Bomb N" files, each with a member of that many zeros.
        int bombs;
        const char *member;
        qint64 memberBytes;
        QStringList fixtures; // read, sorted
        QStringList errors;
        QStringList kept; // "FILE.gdtf/PATH=SIZE", sorted
        qint64 pictures = 0; // the library's bound of pictures, when not its own
    } cases[] = {
        // Small members on a small disk: the same rules, in a small part of a busy machine's time.
        { "four 20 MiB models on 64 MiB, unpacked one after the other", 64 * kMiB, 4, "models/gltf/Bomb.glb",
          20 * kMiB, { "Bomb 1", "Bomb 2", "Bomb 3", "Bomb 4", "Good A", "Good B" }, {},
          Pictures("Bomb 1") + Pictures("Bomb 2") + Pictures("Bomb 3") + Pictures("Bomb 4") + Pictures("Good A")
              + Pictures("Good B") },
        { "a 62 MiB model on 64 MiB, past the reserve", 64 * kMiB, 1, "models/gltf/Bomb.glb", 62 * kMiB,
          { "Good A", "Good B" }, { Unpacking("Bomb 1.gdtf", kReserve64), "Skipping Bomb 1.gdtf" },
          Pictures("Good A") + Pictures("Good B") },
        { "three 20 MiB wheel pictures on 64 MiB, past the library's total of 32 MiB", 64 * kMiB, 3,
          "wheels/Bomb.png", 20 * kMiB, { "Bomb 1", "Good A", "Good B" },
          { Unpacking("Bomb 2.gdtf", "the fixture library keeps no more than 32 MiB of pictures"),
            "Skipping Bomb 2.gdtf",
            Unpacking("Bomb 3.gdtf", "the fixture library keeps no more than 32 MiB of pictures"),
            "Skipping Bomb 3.gdtf" },
          Pictures("Bomb 1") + QStringList { QStringLiteral("Bomb 1/wheels/Bomb.png=%1").arg(20 * kMiB) }
              + Pictures("Good A") + Pictures("Good B"),
          32 * kMiB },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString definitions = scratch.filePath(QStringLiteral("Fixture Definitions"));
        ASSERT_TRUE(QDir().mkpath(definitions));
        Fixture(definitions, QStringLiteral("Good A"), QStringLiteral("A0000000-0000"));
        Fixture(definitions, QStringLiteral("Good B"), QStringLiteral("B0000000-0000"));
        for (int n = 1; n <= c.bombs; ++n)
            Fixture(definitions, QStringLiteral("Bomb %1").arg(n), QStringLiteral("C000000%1-0000").arg(n),
                    { { QString::fromLatin1(c.member), c.memberBytes } });
        const QString disk = scratch.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk));
        QString output;
        QStringList arguments { QString::number(c.disk), disk, QStringLiteral("--fixtures"), definitions };
        if (c.pictures > 0)
            arguments << QString::number(c.pictures);
        ASSERT_TRUE(TestSupport::RunOnSmallDisk(QStringLiteral(OV_SMALL_DISK_UNPACK), arguments, 240000, &output));
        QStringList fixtures, errors, kept;
        qint64 free = -1;
        qint64 reserve = -1;
        for (const QString &line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("fixture: ")))
                fixtures << line.mid(9);
            else if (line.startsWith(QLatin1String("error: ")))
                errors << line.mid(7);
            else if (line.startsWith(QLatin1String("free: ")))
                free = line.mid(6).toLongLong();
            else if (line.startsWith(QLatin1String("reserve: ")))
                reserve = line.mid(9).toLongLong();
            else if (line.startsWith(QLatin1String("file: "))) {
                // "cache/.../Fixture Definitions-XXXXXX/<file>.gdtf-XXXXXX/<path>=<size>"
                static const QRegularExpression unpacked(
                    QStringLiteral("^cache/.*/Fixture Definitions-[^/]+/(.+)\\.gdtf-[^/]+/(.+)$"));
                const QRegularExpressionMatch match = unpacked.match(line.mid(6));
                kept << (match.hasMatch() ? match.captured(1) + QLatin1Char('/') + match.captured(2) : line.mid(6));
            }
        }
        fixtures.sort();
        kept.sort();
        QStringList expectedKept = c.kept;
        expectedKept.sort();
        EXPECT_EQ(fixtures.join(", ").toStdString(), c.fixtures.join(", ").toStdString()) << "the good files are read";
        EXPECT_EQ(errors.join("\n").toStdString(), c.errors.join("\n").toStdString());
        EXPECT_EQ(kept.join(", ").toStdString(), expectedKept.join(", ").toStdString()) << "only pictures stay";
        ASSERT_GT(reserve, 0);
        EXPECT_GE(free, reserve) << "the disk keeps its reserve while the library lives";
    }
}

namespace {

// A show archive as a controller packs one: its header line, a NUL and a gzip
// tar of show.cfg and the given sounds, each that many zeros.
QString ShowOfZeros(const QString &folder, const QList<QPair<QString, qint64>> &sounds)
{
    QJsonArray entries { entry("./show.cfg", "dmx = { universeCount = 2; };\n") };
    for (const auto &[path, size] : sounds)
        entries.append(QJsonObject { { "name", path }, { "zeros", size } });
    const QString payload = makeArchive(QDir(folder).filePath(QStringLiteral("show.tgz")), QStringLiteral("tgz"), entries);
    QFile tar(payload);
    EXPECT_TRUE(tar.open(QIODevice::ReadOnly));
    const QString archive = QDir(folder).filePath(QStringLiteral("Show.mv2"));
    EXPECT_TRUE(writeFile(archive, QByteArray("Morvantis 2 Data File v1.1, Created by a test") + '\0' + tar.readAll()));
    EXPECT_LT(QFileInfo(archive).size(), 2 * kMiB) << "a small file";
    return archive;
}

} // namespace

// The fixture library's loader and a show opened meanwhile, at once on one
// real 64 MiB file system: one writer is held, by hand, before its second
// large piece until the other has run to its end. Together they keep the
// disk's reserve, as each alone does, and the one the disk cannot hold is
// refused with the reason, the file and the figures; so is a show that
// another program left no room for.
TEST(FixtureLibraryOnADisk, ALibraryAndAShowWrittenAtOnceKeepTheReserveBetweenThem)
{
    const QString reserve = QStringLiteral(
        "Unpacking it would leave less than 3.2 MiB free on the disk it goes to; that much is kept free for other "
        "programs. The disk is too full for ");
    const struct
    {
        const char *name;
        const char *held; // the writer held between its large pieces
        QList<QPair<QString, qint64>> bomb; // the members of zeros of "Bomb 1"
        QList<QPair<QString, qint64>> sounds;
        QStringList fixtures; // read, sorted
        QStringList errors;
        QString why; // of the show
        bool opened;
        bool reserveKept = true; // not where another program filled the disk
    } cases[] = {
        { "the library held between two 25 MiB models while a 30 MiB show opens", "library",
          { { "models/gltf/A.glb", 25 * kMiB }, { "models/gltf/B.glb", 25 * kMiB } },
          { { "./sounds/a.wav", 30 * kMiB } },
          { "Good A", "Good B" },
          { Unpacking("Bomb 1.gdtf", reserve + "\"models/gltf/B.glb\": it needs 25 MiB, with 9 MiB free."),
            "Skipping Bomb 1.gdtf" },
          {}, true },
        { "a show held between sounds of 25 and 18 MiB while the library keeps a 20 MiB picture", "show",
          { { "wheels/Bomb.png", 20 * kMiB } },
          { { "./sounds/a.wav", 25 * kMiB }, { "./sounds/b.wav", 18 * kMiB } },
          { "Bomb 1", "Good A", "Good B" },
          {},
          reserve + "\"./sounds/b.wav\": it needs 18 MiB, with 19 MiB free.", false },
        { "a show held between its sounds while another program fills the disk", "outside", {},
          { { "./sounds/a.wav", 25 * kMiB }, { "./sounds/b.wav", 18 * kMiB } },
          {}, {}, reserve + "\"./sounds/b.wav\": it needs 18 MiB, with 0 bytes free.", false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString definitions = scratch.filePath(QStringLiteral("Fixture Definitions"));
        ASSERT_TRUE(QDir().mkpath(definitions));
        Fixture(definitions, QStringLiteral("Good A"), QStringLiteral("A0000000-0000"));
        Fixture(definitions, QStringLiteral("Good B"), QStringLiteral("B0000000-0000"));
        Fixture(definitions, QStringLiteral("Bomb 1"), QStringLiteral("C0000001-0000"), c.bomb);
        const QString show = ShowOfZeros(scratch.path(), c.sounds);
        const QString disk = scratch.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk));
        QString output;
        ASSERT_TRUE(TestSupport::RunOnSmallDisk(QStringLiteral(OV_SMALL_DISK_UNPACK),
                                                { QString::number(64 * kMiB), disk, QStringLiteral("--together"),
                                                  QString::fromLatin1(c.held), definitions, show },
                                                240000, &output));
        QStringList fixtures, errors;
        QString why;
        int opened = -1;
        qint64 free = -1, lowest = -1, reserveBytes = -1;
        for (const QString &line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("fixture: ")))
                fixtures << line.mid(9);
            else if (line.startsWith(QLatin1String("error: ")))
                errors << line.mid(7);
            else if (line.startsWith(QLatin1String("why: ")))
                why = line.mid(5);
            else if (line.startsWith(QLatin1String("opened: ")))
                opened = line.mid(8).toInt();
            else if (line.startsWith(QLatin1String("free: ")))
                free = line.mid(6).toLongLong();
            else if (line.startsWith(QLatin1String("lowest: ")))
                lowest = line.mid(8).toLongLong();
            else if (line.startsWith(QLatin1String("reserve: ")))
                reserveBytes = line.mid(9).toLongLong();
        }
        fixtures.sort();
        EXPECT_EQ(fixtures.join(", ").toStdString(), c.fixtures.join(", ").toStdString());
        EXPECT_EQ(errors.join("\n").toStdString(), c.errors.join("\n").toStdString());
        EXPECT_EQ(why.toStdString(), c.why.toStdString()) << "the show's refusal says why";
        EXPECT_EQ(opened, c.opened ? 1 : 0);
        ASSERT_EQ(reserveBytes, (64 * kMiB) / 20);
        if (!c.reserveKept)
            continue;
        EXPECT_GE(lowest, reserveBytes) << "the reserve held while both wrote";
        EXPECT_GE(free, reserveBytes) << "and holds while the library lives";
    }
}
