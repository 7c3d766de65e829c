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

// A show with a 150 MiB file has written 100 MiB of it when a second writer
// takes 8 KiB, writes them and ends; then a third asks for its bytes. The
// 100 MiB on the disk are not counted again among what the show has still to
// write: a third writer that fits is granted, and one that does not is told
// the room the disk has beside the show's last 50 MiB.
TEST(DiskAccountOnADisk, ClaimsBesideAFileStillBeingUnpackedSeeTheRoomTheDiskHas)
{
    const struct
    {
        const char *name;
        qint64 third;
        QString refused; // the third's refusal, none where it is granted
    } cases[] = {
        { "a third claim of 8 KiB", 8 * kKiB, {} },
        { "a third claim of 100 MiB, past the room", 100 * kMiB,
          QStringLiteral("Downloading it would leave less than 12.8 MiB free on the disk it goes to; that much is kept "
                         "free for other programs. The disk is too full for \"third.bin\": it needs 100 MiB, with "
                         "106 MiB free beside what this program is still writing there.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString disk = scratch.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk));
        QString output;
        ASSERT_TRUE(TestSupport::RunOnSmallDisk(QStringLiteral(OV_SMALL_DISK_UNPACK),
                                                { QString::number(256 * kMiB), disk, QStringLiteral("--claims"),
                                                  QString::number(150 * kMiB), QString::number(100 * kMiB),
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
        ASSERT_EQ(reserve, (256 * kMiB) / 20);
        EXPECT_GE(figures.value("lowest").toLongLong(), reserve) << "the reserve held while they wrote";
        EXPECT_GE(figures.value("free").toLongLong(), reserve);
    }
}
