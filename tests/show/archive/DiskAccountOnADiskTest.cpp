// The disk's one account on a real small file system (a tmpfs, mounted by a
// second process in a mount namespace of its own) while a show's large file
// is still being unpacked: what of it is on the disk already counts once.
#include "SmallDiskRun.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;

} // namespace

// On a 64 MiB disk, a show with a 40 MiB file has written 24 MiB of it when a
// second writer takes 8 KiB, writes them and ends; then a third asks for its
// bytes. The 24 MiB on the disk are not counted again among what the show has
// still to write: a third writer that fits is granted, and one that does not
// is told the room the disk has beside the show's last 16 MiB.
TEST(DiskAccountOnADisk, ClaimsBesideAFileStillBeingUnpackedSeeTheRoomTheDiskHas)
{
    const struct
    {
        const char *name;
        qint64 third;
        QString refused; // the third's refusal, none where it is granted
    } cases[] = {
        { "a third claim of 8 KiB", 8 * kKiB, {} },
        { "a third claim of 22 MiB, past the room", 22 * kMiB,
          QStringLiteral("Downloading it would leave less than 3.2 MiB free on the disk it goes to; that much is kept "
                         "free for other programs. The disk is too full for \"third.bin\": it needs 22 MiB, with "
                         "24 MiB free beside what this program is still writing there.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString disk = scratch.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk));
        QString output;
        ASSERT_TRUE(TestSupport::RunOnSmallDisk(QStringLiteral(OV_SMALL_DISK_UNPACK),
                                                { QString::number(64 * kMiB), disk, QStringLiteral("--claims"),
                                                  QString::number(40 * kMiB), QString::number(24 * kMiB),
                                                  QString::number(c.third) },
                                                120000, &output));
        QMap<QString, QString> figures;
        for (const QString &line : output.split(QLatin1Char('\n'))) {
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            if (colon > 0)
                figures[line.left(colon)] = line.mid(colon + 2);
        }
        EXPECT_EQ(figures.value("second").toStdString(), "1") << "the second claim fits";
        EXPECT_EQ(figures.value("third").toStdString(), c.refused.isEmpty() ? "1" : "0");
        EXPECT_EQ(figures.value("refused").toStdString(), c.refused.toStdString());
        EXPECT_EQ(figures.value("opened").toStdString(), "1") << figures.value("why").toStdString();
        const qint64 reserve = figures.value("reserve").toLongLong();
        ASSERT_EQ(reserve, (64 * kMiB) / 20);
        EXPECT_GE(figures.value("lowest").toLongLong(), reserve) << "the reserve held while they wrote";
        EXPECT_GE(figures.value("free").toLongLong(), reserve);
    }
}
