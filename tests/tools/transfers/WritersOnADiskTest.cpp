// The program's writers at once on a real 256 MiB file system (a tmpfs,
// mounted by a second process in a mount namespace of its own): a show whose
// large file is still being unpacked, the fixture library's loader and a
// download share the disk's one account.
#include "SmallDiskRun.h"
#include "TestSupport.h"
#include "gdtf/GDTFTestSupport.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr int kDefinitions = 8;

} // namespace

// While a show has written 100 MiB of its 150 MiB file, a download comes and
// the library reads its definitions, each one a writer that ends: what of
// the show's file is on the disk counts once, so writers that fit together
// all succeed, beside the reserve; a download that does not fit is refused
// with the room the disk has, and the others still succeed.
TEST(WritersOnADisk, ALibraryAShowAndADownloadThatFitTogetherAllSucceed)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString definitions = scratch.filePath(QStringLiteral("Fixture Definitions"));
    ASSERT_TRUE(QDir().mkpath(definitions));
    QStringList names;
    for (int n = 1; n <= kDefinitions; ++n) {
        names << QStringLiteral("Spot %1").arg(n);
        GDTFTest::definitionFile(definitions, names.last(), QStringLiteral("A000000%1-0000").arg(n));
    }
    const struct
    {
        const char *name;
        qint64 download;
        QString refused; // the download's refusal, none where it is stored
    } cases[] = {
        { "a 50 MiB download", 50 * kMiB, {} },
        { "a 120 MiB download, past the room", 120 * kMiB,
          QStringLiteral("Downloading it would leave less than 12.8 MiB free on the disk it goes to; that much is kept "
                         "free for other programs. The disk is too full for \"Show.mv2\": it needs more than 93.1 MiB, "
                         "with 105.9 MiB free beside what this program is still writing there.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString disk = scratch.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk));
        QString output;
        ASSERT_TRUE(TestSupport::RunOnSmallDisk(QStringLiteral(OV_SMALL_DISK_WRITERS),
                                                { QString::number(256 * kMiB), disk, definitions,
                                                  QString::number(c.download) },
                                                120000, &output));
        QStringList fixtures, libraryErrors;
        QMap<QString, QString> figures;
        for (const QString &line : output.split(QLatin1Char('\n'))) {
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            if (colon <= 0)
                continue;
            if (line.startsWith(QLatin1String("fixture: ")))
                fixtures << line.mid(colon + 2);
            else if (line.startsWith(QLatin1String("error: ")))
                libraryErrors << line.mid(colon + 2);
            else
                figures[line.left(colon)] = line.mid(colon + 2);
        }
        fixtures.sort();
        EXPECT_EQ(fixtures.join(", ").toStdString(), names.join(", ").toStdString()) << "every definition is read";
        EXPECT_EQ(libraryErrors.join("\n").toStdString(), "");
        EXPECT_EQ(figures.value("download").toStdString(), c.refused.isEmpty() ? "1" : "0");
        EXPECT_EQ(figures.value("refused").toStdString(), c.refused.toStdString());
        EXPECT_EQ(figures.value("opened").toStdString(), "1") << figures.value("why").toStdString();
        const qint64 reserve = figures.value("reserve").toLongLong();
        ASSERT_EQ(reserve, (256 * kMiB) / 20);
        EXPECT_GE(figures.value("lowest").toLongLong(), reserve) << "the reserve held while they wrote";
        EXPECT_GE(figures.value("free").toLongLong(), reserve);
    }
}
