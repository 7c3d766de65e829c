// The disk's one account against a disk whose answers the test sets: when a
// writer ended, a refusal looks at the disk once more, since the ended
// writer's owner may have removed its files since (a failed unpack's folder,
// a definition's models); while no writer ended, a take never asks the disk.
#include "show/archive/ArchiveExtraction.h"

#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kDisk = 256 * kMiB; // its reserve 12.8 MiB

// The disk's free space is what the test last set.
class SettableDisk
{
public:
    explicit SettableDisk(qint64 available)
    {
        mAvailable = available;
        ArchiveExtraction::SetDiskSpaceQuery([this](const QString &) {
            ++mAsked;
            return ArchiveExtraction::DiskSpace { kDisk, mAvailable.load(), 4096 };
        });
    }
    ~SettableDisk() { ArchiveExtraction::SetDiskSpaceQuery({}); }
    SettableDisk(const SettableDisk &) = delete;
    SettableDisk &operator=(const SettableDisk &) = delete;

    void setAvailable(qint64 bytes) { mAvailable = bytes; }
    int asked() const { return mAsked; }

private:
    std::atomic<qint64> mAvailable { 0 };
    std::atomic<int> mAsked { 0 };
};

} // namespace

// Two writers on a disk with 100 MiB free: the first takes and writes 60 MiB
// (the disk then has 40 MiB free) and, but in the last case, ends; then its
// owner removes what it wrote, or part of it, and the second asks for 50 MiB.
TEST(DiskAccount, ARefusalAfterAWriterEndedLooksAtTheDiskOnceMore)
{
    const struct
    {
        const char *name;
        bool firstEnds;
        qint64 freeAfterRemoval; // what the disk has once the first's owner removed its files
        std::optional<QString> refused; // the second's refusal, none where it is granted
    } cases[] = {
        { "the ended writer's files all removed", true, 100 * kMiB, std::nullopt },
        { "part of them removed: told the room the disk has now", true, 60 * kMiB,
          QStringLiteral("Downloading it would leave less than 12.8 MiB free on the disk it goes to; that much is "
                         "kept free for other programs. The disk is too full for \"second.bin\": it needs 50 MiB, "
                         "with 60 MiB free.") },
        // Decided: no question of the disk per take while every writer still writes.
        { "no writer ended: the disk is not asked", false, 100 * kMiB,
          QStringLiteral("Downloading it would leave less than 12.8 MiB free on the disk it goes to; that much is "
                         "kept free for other programs. The disk is too full for \"second.bin\": it needs 50 MiB, "
                         "with 40 MiB free beside what this program is still writing there.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        SettableDisk disk(100 * kMiB);
        auto first = std::make_unique<ArchiveExtraction::DiskClaim>(folder.path());
        ArchiveExtraction::DiskClaim second(folder.path());
        ASSERT_TRUE(first->Take(60 * kMiB));
        disk.setAvailable(40 * kMiB);
        if (c.firstEnds) {
            first->Written();
            first.reset();
        }
        disk.setAvailable(c.freeAfterRemoval);
        const int askedBefore = disk.asked();
        EXPECT_EQ(second.Take(50 * kMiB), !c.refused.has_value());
        if (c.refused) {
            EXPECT_EQ(second.Refusal(QStringLiteral("Downloading it"), QStringLiteral("second.bin")).toStdString(),
                      c.refused->toStdString());
        }
        EXPECT_EQ(disk.asked() - askedBefore, c.firstEnds ? 1 : 0) << "looks once more only after a writer ended";
    }
}
