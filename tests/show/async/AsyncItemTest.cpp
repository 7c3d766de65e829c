// Every kind of queued file operation through the test host, live and offline:
// what reaches the delegates, in which order, and that the queue always goes on.
#include "show/async/AsyncItem.h"
#include "../../device/LogCapture.h"
#include "FakeDisk.h"
#include "async/ShowFixture.h"
#include "show/records/Resource.h"
#include "transport/webdav/MVWebDAVSink.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A record whose file is "records/<number>.rec".
class TestRecord : public Resource
{
public:
    // The directory, number and extension set in this class come together as the path
    // "records/7.rec", which the tests expect from Path() and look for in the show.
    explicit TestRecord(QByteArray bytes)
        : mBytes(std::move(bytes))
    {
        directory = QStringLiteral("records/");
        resID = 7;
    }
    QString FileExtension() const override { return QStringLiteral(".rec"); }
    QByteArray StringValue() const override { return mBytes; }
    // Replaces the bytes StringValue() returns, so a record reads back just what was last set,
    // with no parsing in between.
    void setStringValue(const QByteArray &bytes) override { mBytes = bytes; }

private:
    QByteArray mBytes;
};

QString Status(qint64 status)
{
    return QString::number(status);
}

// Each helper returns a delegate that appends one line per call to `calls`, so a test can compare
// order and content in one go. The delegates take status and user data in differing order, but the
// lines put the user data before the status. The lambdas hold `this`, so a test has to wait for
// the queue to be idle before it ends.
class AsyncItems : public LiveAndOffline
{
protected:
    AsyncItem::CreateDirectoryDelegate created()
    {
        // An invalid QVariant turns into an empty string, which leaves two spaces in a row in the
        // line: "stored late.txt  0" is a store without user data.
        return [this](const QString &path, const QVariant &data, qint64 status) {
            calls << "created " + path + ' ' + data.toString() + ' ' + Status(status);
        };
    }
    AsyncItem::DeleteFileDelegate deleted()
    {
        return [this](const QString &path, qint64 status, const QVariant &data) {
            calls << "deleted " + path + ' ' + data.toString() + ' ' + Status(status);
        };
    }
    AsyncItem::GetDirectoryDelegate listed()
    {
        // The end of a listing arrives as a call with an empty name, written as "<end>". A
        // folder's size is written as 0, so no test depends on what a device reports for it. "
        // nodate" appears just for an entry with status 0 and no valid date, since the end marker
        // and a failure have no date to give. A file of 12 bytes listed with user data 6 gives
        // "listed 7.rec 12 6 0".
        return [this](const QString &name, const QDateTime &modified, qint64 size, bool folder,
                      const QVariant &data, qint64 status) {
            calls << "listed " + (name.isEmpty() ? QStringLiteral("<end>") : name) + ' '
                    + QString::number(folder ? 0 : size)
                    + (modified.isValid() || status != 0 ? "" : " nodate") + ' ' + data.toString() + ' '
                    + Status(status);
        };
    }
    AsyncItem::LoadFileDelegate loaded()
    {
        return [this](const QString &path, const QByteArray &bytes, const QVariant &data, qint64 status) {
            calls << "loaded " + path + " \"" + QString::fromUtf8(bytes) + "\" " + data.toString() + ' '
                    + Status(status);
        };
    }
    // The file's contents as the delegate got them, "<none>" without a file.
    AsyncItem::FetchFileDelegate fetched()
    {
        return [this](const QString &path, const std::shared_ptr<QFile> &file, const QVariant &data,
                      qint64 status) {
            QByteArray bytes("<none>");
            // The position may be anywhere after the file was written, so the read starts from the
            // beginning explicitly.
            if (file && file->isOpen() && file->seek(0)) {
                bytes = file->readAll();
                // Just the name is kept, not the shared pointer: holding the pointer would keep
                // the temporary file alive and defeat the check that it goes.
                fetchedFiles << file->fileName();
            }
            // Appended on failure too, so the index matches the order of the fetches;
            // `fetchedFiles` grows only when a file could be read.
            fetchedBytes << bytes;
            calls << "fetched " + path + ' ' + QString::number(bytes.size()) + ' ' + data.toString() + ' '
                    + Status(status);
        };
    }
    AsyncItem::StoreFileDelegate stored()
    {
        return [this](const QString &path, qint64 status, const QVariant &data) {
            calls << "stored " + path + ' ' + data.toString() + ' ' + Status(status);
        };
    }
    AsyncItem::MovePathDelegate moved()
    {
        return [this](const QString &from, const QString &to, qint64 status, const QVariant &data) {
            calls << "moved " + from + " -> " + to + ' ' + data.toString() + ' ' + Status(status);
        };
    }
    // An item that makes no file request and just notes its text. Queued last, it shows that the
    // queue got past everything before it.
    AsyncItemPtr callback(const QString &text)
    {
        return AsyncItem::Callback([this, text](const QVariant &) { calls << text; }, QVariant());
    }

    QStringList calls;
    QList<QByteArray> fetchedBytes;
    QStringList fetchedFiles;
};

} // namespace

// ---- Success

TEST_P(AsyncItems, EveryKindReportsSuccessToItsDelegateWithStatusZero)
{
    const QByteArray block("first");
    auto record = std::make_shared<TestRecord>("record bytes");
    // The items build on one another: the folder is there for the files, the move needs the stored
    // a.txt, and the delete needs the moved b.txt. Each carries its own number as user data, so a
    // line with the wrong number would show data handed to the wrong delegate. The `false` puts an
    // item at the end of the queue; `true` would put it at the head.
    host().AsyncAdd(AsyncItem::CreateDirectory(QStringLiteral("records/"), created(), 1), false);
    host().AsyncAdd(AsyncItem::StoreFile(QStringLiteral("records/a.txt"), block, 2, stored()), false);
    host().AsyncAdd(
        AsyncItem::StoreResource(record, 3,
                                 [this](const ResourcePtr &resource, qint64 status, const QVariant &data) {
                                     calls << "record " + resource->Path() + ' ' + data.toString() + ' '
                                             + Status(status);
                                 }),
        false);
    host().AsyncAdd(AsyncItem::LoadFile(QStringLiteral("records/a.txt"), loaded(), 4), false);
    host().AsyncAdd(
        AsyncItem::MovePath(QStringLiteral("records/a.txt"), QStringLiteral("records/b.txt"), moved(), 5),
        false);
    host().AsyncAdd(AsyncItem::GetDirectory(QStringLiteral("records/"), listed(), 6), false);
    host().AsyncAdd(AsyncItem::DeleteFile(QStringLiteral("records/b.txt"), 7, deleted()), false);
    host().AsyncAdd(callback("done"), false);
    ASSERT_TRUE(host().waitForIdle());

    ASSERT_GE(calls.size(), 9) << calls.join('\n').toStdString();
    EXPECT_EQ(
        calls.mid(0, 5),
        (QStringList { "created records/ 1 0", "stored records/a.txt 2 0", "record records/7.rec 3 0",
                       "loaded records/a.txt \"first\" 4 0", "moved records/a.txt -> records/b.txt 5 0" }));
    // The listing's order is the device's; the folder's own entry is skipped.
    QStringList entries = calls.mid(5, 2);
    // Sorted, the digit of "7.rec" comes before the letter of "b.txt", which makes the comparison
    // independent of the listing's order. The sizes 12 and 5 are the lengths of "record bytes" and
    // "first".
    entries.sort();
    EXPECT_EQ(entries, (QStringList { "listed 7.rec 12 6 0", "listed b.txt 5 6 0" }));
    // Taking everything from index 7 on means that a surplus call at the end fails the test as
    // well.
    EXPECT_EQ(calls.mid(7), (QStringList { "listed <end> 0 6 -1", "deleted records/b.txt 7 0", "done" }));
    EXPECT_EQ(show.read(QStringLiteral("records/7.rec")), "record bytes");
    EXPECT_FALSE(show.exists(QStringLiteral("records/b.txt")));
    // `started` holds the descriptions of the items in the order they ran; the move was queued
    // fifth, hence index 4.
    EXPECT_EQ(host().started.first(), QStringLiteral("Create Directory records/"));
    EXPECT_EQ(host().started.at(4), QStringLiteral("Move records/a.txt -> records/b.txt"));
}

TEST_P(AsyncItems, ListingAnEmptyFolderOnlyEnds)
{
    ASSERT_TRUE(show.mkpath(QStringLiteral("empty")));
    host().AsyncAdd(AsyncItem::GetDirectory(QStringLiteral("empty/"), listed(), QVariant()), false);
    ASSERT_TRUE(host().waitForIdle());
    // The one call is the end marker: size 0, an empty user data between two spaces, and status
    // -1. The folder itself is not reported as an entry.
    EXPECT_EQ(calls, QStringList { "listed <end> 0  -1" });
}

TEST_P(AsyncItems, StoreFileKeepsTheBytesOfItsCreation)
{
    QByteArray block("before");
    const AsyncItemPtr item = AsyncItem::StoreFile(QStringLiteral("kept.txt"), block, QVariant(), {});
    // The change comes after the item was made but before it is queued. Writing through `block`
    // detaches it from any implicitly shared copy, so an item with its own QByteArray still has
    // "before"; one that kept a reference to `block` would store "Xefore".
    block[0] = 'X';
    host().AsyncAdd(item, false);
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(show.read(QStringLiteral("kept.txt")), "before");
}

// A fetch writes the file into a temporary file of its own, a piece at a time
// (the file spans several pieces of both the device and the local read), up to
// its bound: one byte past it ends with kPastBound and no file, a missing file
// with its code. The temporary file goes when its holder lets it go.
TEST_P(AsyncItems, AFetchHandsOnATemporaryFileWithEveryByteUpToItsBound)
{
    // Three MiB and seven bytes: the last piece is a short one, so a loop that handles only full
    // pieces would lose the tail.
    QByteArray contents(3 * 1048576 + 7, Qt::Uninitialized);
    // The pattern repeats every 251 bytes, which does not divide a power of two. Moving by one MiB
    // shifts it by 149, so pieces that were dropped, doubled or swapped give different bytes even
    // when the total size is right.
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = char(i % 251);
    ASSERT_TRUE(show.write(QStringLiteral("big.bin"), contents));
    ASSERT_TRUE(show.write(QStringLiteral("empty.bin"), QByteArray()));
    const qint64 size = contents.size();
    // The bound is inclusive: 3145735 bytes pass with a bound of 3145735 and fail with 3145734.
    // The empty file with a bound of 0 must still come with a file, which is what tells it from a
    // failure.
    const struct
    {
        const char *path;
        qint64 maxBytes;
        qint64 status;
        QByteArray bytes;
    } cases[] = {
        { "big.bin", size, 0, contents },
        { "big.bin", size - 1, AsyncItem::kPastBound, "<none>" },
        { "empty.bin", 0, 0, QByteArray() },
        { "missing.bin", size, 404, "<none>" },
    };
    int tag = 0;
    // The tag counts from 1, so the case at index i is expected with user data i + 1 below.
    for (const auto &c : cases)
        host().AsyncAdd(AsyncItem::FetchFile(QString::fromLatin1(c.path), c.maxBytes, fetched(), ++tag), false);
    host().AsyncAdd(callback("done"), false);
    ASSERT_TRUE(host().waitForIdle());
    ASSERT_EQ(calls.size(), 5) << calls.join('\n').toStdString();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls.at(i), QStringLiteral("fetched %1 %2 %3 %4")
                                   .arg(QString::fromLatin1(cases[i].path))
                                   .arg(cases[i].bytes.size())
                                   .arg(i + 1)
                                   .arg(cases[i].status));
        // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of data, as
        // EXPECT_EQ would try to.
        EXPECT_TRUE(fetchedBytes.at(i) == cases[i].bytes);
    }
    EXPECT_EQ(calls.last(), "done");
    // Two of the four cases succeed, the whole big.bin and the empty file, and just those add a
    // name.
    ASSERT_EQ(fetchedFiles.size(), 2);
    // The delegate let its pointer go when it returned, so with the queue idle nothing should hold
    // the files any more.
    for (const QString &file : std::as_const(fetchedFiles))
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_EQ(host().started.first(), QStringLiteral("Load big.bin"));
}

// A fetch never takes the reserve of its temporary file's disk: a file that
// would is stopped there, its temporary file goes, and the log says why; its
// size, announced first, is refused at once with what it needs.
TEST_P(AsyncItems, AFetchStopsBeforeTheDisksReserve)
{
    // At 3 MiB the file is below the 4 MiB bound of the fetch, so the bound cannot be what stops
    // it. Only 2 MiB can be taken from the disk before its reserve is touched, and that is one MiB
    // too little.
    ASSERT_TRUE(show.write(QStringLiteral("big.bin"), QByteArray(3 * 1048576, 'b')));
    constexpr qint64 kGiB = qint64(1) << 30;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * 1048576);
    // Has to exist before the queue runs, or the line checked below would not be captured.
    LogCapture log;
    host().AsyncAdd(AsyncItem::FetchFile(QStringLiteral("big.bin"), 4 * 1048576, fetched(), 1), false);
    host().AsyncAdd(callback("done"), false);
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(calls.join('\n').toStdString(),
              QStringLiteral("fetched big.bin 6 1 %1\ndone").arg(MVWebDAVSocket::kSinkWriteError).toStdString());
    EXPECT_TRUE(log.lines.contains(
        "Could not write the temporary file for big.bin: Downloading it would leave less than 1 GiB free on the "
        "disk it goes to; that much is kept free for other programs. The disk is too full for \"big.bin\": it "
        "needs 3 MiB, with 1 GiB free."))
        << log.lines.join('\n').toStdString();
}

// ---- Failures

TEST_P(AsyncItems, AFailedLoadGivesEmptyDataAndTheCodeAndTheQueueGoesOn)
{
    host().AsyncAdd(AsyncItem::LoadFile(QStringLiteral("missing.txt"), loaded(), 9), false);
    // Has no delegate, so its success shows only in the file that exists afterwards.
    host().AsyncAdd(AsyncItem::StoreFile(QStringLiteral("after.txt"), "x", QVariant(), {}), false);
    host().AsyncAdd(callback("done"), false);
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(calls, (QStringList { "loaded missing.txt \"\" 9 404", "done" }));
    EXPECT_TRUE(show.exists(QStringLiteral("after.txt")));
}

// Covers an empty delegate on a listing, on a failed load and on a successful store. An item that
// called its delegate unchecked, or that continued the queue from within it, would not get to
// "done".
TEST_P(AsyncItems, ItemsWithoutADelegateStillContinueTheQueue)
{
    ASSERT_TRUE(show.mkpath(QStringLiteral("folder")));
    host().AsyncAdd(AsyncItem::GetDirectory(QStringLiteral("folder/"), {}, QVariant()), false);
    host().AsyncAdd(AsyncItem::LoadFile(QStringLiteral("missing.txt"), {}, QVariant()), false);
    host().AsyncAdd(AsyncItem::StoreFile(QStringLiteral("a.txt"), "x", QVariant(), {}), false);
    host().AsyncAdd(callback("done"), false);
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(calls, QStringList { "done" });
}

TEST_P(AsyncItems, ARequestThatCannotStartEndsWithItsOwnCodeDelegateFirst)
{
    LogCapture log;
    // Stays set for the whole test, so every attempt of each item fails and the item gives up with
    // kNotStarted instead of a code from a device.
    host().disconnected = true;
    host().AsyncAdd(AsyncItem::CreateDirectory(QStringLiteral("f/"), created(), 1), false);
    host().AsyncAdd(AsyncItem::DeleteFile(QStringLiteral("f/a"), 2, deleted()), false);
    host().AsyncAdd(AsyncItem::GetDirectory(QStringLiteral("f/"), listed(), 3), false);
    host().AsyncAdd(AsyncItem::LoadFile(QStringLiteral("f/a"), loaded(), 4), false);
    host().AsyncAdd(AsyncItem::FetchFile(QStringLiteral("f/a"), 10, fetched(), 4), false);
    host().AsyncAdd(AsyncItem::MovePath(QStringLiteral("f/a"), QStringLiteral("f/b"), moved(), 5), false);
    host().AsyncAdd(AsyncItem::StoreFile(QStringLiteral("f/a"), "x", 6, stored()), false);
    host().AsyncAdd(AsyncItem::StoreResource(std::make_shared<TestRecord>("r"), 7,
                                             [this](const ResourcePtr &resource, qint64 status,
                                                    const QVariant &data) {
                                                 calls << "record " + resource->Path() + ' ' + data.toString()
                                                         + ' ' + Status(status);
                                             }),
                    false);
    host().AsyncAdd(callback("done"), false);
    ASSERT_TRUE(host().waitForIdle());
    const QString code = QString::number(AsyncItem::kNotStarted);
    // A listing that fails makes a single call, with the folder's path as the name and no end
    // marker after it. The fetch shows 6 because it has no file.
    EXPECT_EQ(calls,
              (QStringList { "created f/ 1 " + code, "deleted f/a 2 " + code, "listed f/ 0 3 " + code,
                             "loaded f/a \"\" 4 " + code, "fetched f/a 6 4 " + code, "moved f/a -> f/b 5 " + code,
                             "stored f/a 6 " + code, "record records/7.rec 7 " + code, "done" }));
    EXPECT_FALSE(show.exists(QStringLiteral("records/7.rec")));
    // Two separate log lines are expected of an item that could not start: one that names the
    // request, and one that says it failed, with the code.
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Could not start Load f/a")));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Move f/a -> f/b failed: ") + code));
}

TEST_P(AsyncItems, ARequestThatStartsOnALaterAttemptSucceeds)
{
    host().disconnected = true;
    host().AsyncAdd(AsyncItem::StoreFile(QStringLiteral("late.txt"), "x", QVariant(), stored()), false);
    // Before the attempts run out.
    QTimer::singleShot(AsyncItem::kStartRetryMs, [this] { host().disconnected = false; });
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(calls, QStringList { "stored late.txt  0" });
    EXPECT_TRUE(show.exists(QStringLiteral("late.txt")));
}

TEST_P(AsyncItems, ADelegateThatQueuesAtTheHeadRunsThatItemNext)
{
    host().AsyncAdd(AsyncItem::StoreFile(QStringLiteral("a.txt"), "x", QVariant(),
                                         [this](const QString &, qint64, const QVariant &) {
                                             calls << "first";
                                             // Runs inside the delegate of the first item, while
                                             // "waiting" is already queued. Adding with `true`
                                             // must place the new item before it; with `false` the
                                             // order would be "first", "waiting", "at the head".
                                             host().AsyncAdd(callback("at the head"), true);
                                         }),
                    false);
    host().AsyncAdd(callback("waiting"), false);
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(calls, (QStringList { "first", "at the head", "waiting" }));
}

// The load fails, which would normally call the delegate with the error. Because the receiver is
// gone, "told" must not appear, yet the item has to complete so that "done" follows.
TEST_P(AsyncItems, ADelegateWhoseReceiverIsGoneIsSkippedAndTheQueueGoesOn)
{
    auto *receiver = new QObject;
    host().AsyncAdd(AsyncItem::LoadFile(QStringLiteral("missing.txt"),
                                        WhileAlive(receiver,
                                                   [this](QObject *, const QString &, const QByteArray &,
                                                          const QVariant &, qint64) { calls << "told"; }),
                                        QVariant()),
                    false);
    // Deleted after the item was queued and before waitForIdle(), so the receiver is alive when
    // the delegate is made and gone when the answer is due.
    delete receiver;
    host().AsyncAdd(callback("done"), false);
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(calls, QStringList { "done" });
}

// Bool() instantiates each TEST_P above twice, once per mode, so their expectations must hold for
// the live and the offline host alike.
INSTANTIATE_TEST_SUITE_P(Modes, AsyncItems, ::testing::Bool(), ModeName);

// ---- Live only: the device's own refusals and a busy pool

class LiveItems : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps the test body from running, so the tests can use
    // `show.host` without checking it.
    void SetUp() override { ASSERT_TRUE(show.start(true)); }
    ShowFixture show;
    QStringList calls;
};

TEST_F(LiveItems, RefusedCredentialsAndMissingFilesReachEveryKindsDelegate)
{
    ShowTestHost &host = *show.host;
    auto record = std::make_shared<TestRecord>("bytes");
    // Queues one item of each of the seven kinds and waits for them, so the same requests can be
    // repeated under other credentials. The locals are captured by reference, which holds because
    // the lambda is called only within this test.
    const auto queueEveryKind = [&] {
        // Brings the differently shaped delegates down to one form, "<kind> <status>". The inner
        // lambda copies `kind`, since the parameter refers to a temporary that is gone long before
        // the answer comes.
        const auto note = [this](const QString &kind) {
            return [this, kind](qint64 status) {
                calls << kind + ' ' + QString::number(status);
            };
        };
        host.AsyncAdd(
            AsyncItem::CreateDirectory(
                QStringLiteral("no/such/"),
                [f = note("create")](const QString &, const QVariant &, qint64 status) { f(status); },
                QVariant()),
            false);
        host.AsyncAdd(AsyncItem::DeleteFile(QStringLiteral("missing.txt"), QVariant(),
                                            [f = note("delete")](const QString &, qint64 status,
                                                                 const QVariant &) { f(status); }),
                      false);
        host.AsyncAdd(AsyncItem::GetDirectory(
                          QStringLiteral("nowhere/"),
                          [f = note("list")](const QString &, const QDateTime &, qint64, bool,
                                             const QVariant &, qint64 status) { f(status); },
                          QVariant()),
                      false);
        host.AsyncAdd(AsyncItem::LoadFile(
                          QStringLiteral("missing.txt"),
                          [f = note("load")](const QString &, const QByteArray &, const QVariant &,
                                             qint64 status) { f(status); },
                          QVariant()),
                      false);
        host.AsyncAdd(AsyncItem::MovePath(QStringLiteral("missing.txt"), QStringLiteral("b.txt"),
                                          [f = note("move")](const QString &, const QString &, qint64 status,
                                                             const QVariant &) { f(status); }),
                      false);
        host.AsyncAdd(AsyncItem::StoreFile(QStringLiteral("no/such/a.txt"), "x", QVariant(),
                                           [f = note("store")](const QString &, qint64 status,
                                                               const QVariant &) { f(status); }),
                      false);
        host.AsyncAdd(AsyncItem::StoreResource(record, QVariant(),
                                               [f = note("record")](const ResourcePtr &, qint64 status,
                                                                    const QVariant &) { f(status); }),
                      false);
        return host.waitForIdle();
    };

    show.useCredentials("admin:wrong");
    // With a wrong password every kind ends with 401, including the ones that end with 404 below:
    // the refusal comes before the path matters.
    ASSERT_TRUE(queueEveryKind());
    EXPECT_EQ(calls,
              (QStringList { "create 401", "delete 401", "list 401", "load 401", "move 401", "store 401",
                             "record 401" }));

    // Without this the seven lines of the first round would stand before those of the second.
    calls.clear();
    show.useCredentials("admin:secret");
    ASSERT_TRUE(queueEveryKind());
    // A folder made, or a file stored, inside missing folders makes them first: those succeed.
    EXPECT_EQ(calls,
              (QStringList { "create 0", "delete 404", "list 404", "load 404", "move 404", "store 0",
                             "record 0" }));
}

TEST_F(LiveItems, AnItemWaitsForABusyPoolAndGivesUpWhenItStaysBusy)
{
    ShowTestHost &host = *show.host;
    // Eight requests hold every socket of the pool; the ninth is the item's.
    QList<MVWebDAVSocket *> held;
    for (int slot = 0; slot < Morvantis::kWebDAVSocketCount; ++slot)
        held << show.controller.NextAvailableWebDAVSocket(QStringLiteral("shows/Gala/"));
    // A null socket would mean the pool ran out early; the test needs to hold them all for the
    // item to find none.
    ASSERT_FALSE(held.contains(nullptr));
    const auto note = [this](const QString &path, qint64 status, const QVariant &) {
        calls << path + ' ' + QString::number(status);
    };
    host.AsyncAdd(AsyncItem::StoreFile(QStringLiteral("late.txt"), "x", QVariant(), note), false);
    // Gives back one socket after a retry interval, so the first attempt finds the pool full and a
    // later one finds a free socket. `held` is captured by reference and is still in scope, as the
    // timer fires within waitForIdle().
    QTimer::singleShot(AsyncItem::kStartRetryMs,
                       [&] { show.controller.ReleaseWebDAVSocket(held.takeFirst()); });
    ASSERT_TRUE(host.waitForIdle());
    EXPECT_EQ(calls, QStringList { "late.txt 0" });

    // Takes the socket that the finished store left free, which fills the pool again. This time
    // nothing is released, so the next item runs out of attempts.
    show.controller.NextAvailableWebDAVSocket(QStringLiteral("shows/Gala/"));
    host.AsyncAdd(AsyncItem::StoreFile(QStringLiteral("never.txt"), "x", QVariant(), note), false);
    host.AsyncAdd(AsyncItem::Callback([this](const QVariant &) { calls << "done"; }, {}), false);
    ASSERT_TRUE(host.waitForIdle());
    // Skips "late.txt 0" from the first half, which is still in the list.
    EXPECT_EQ(calls.mid(1), (QStringList { "never.txt " + QString::number(AsyncItem::kNotStarted), "done" }));
    EXPECT_FALSE(show.exists(QStringLiteral("never.txt")));
}

// ---- The queue's own guarantees

namespace {

// An item whose request reports that it did not start and still answers, as
// an offline load of a missing record does.
class LoadRecordItem : public AsyncItem
{
public:
    LoadRecordItem(ResourcePtr record, QStringList &calls)
        : mRecord(std::move(record))
        , mCalls(calls)
    { }
    QString Description() const override { return QStringLiteral("Load Record"); }
    // The result tells the queue whether the request started; without a window it counts as not
    // started. The host may call FILE_ReceiveError() from within RequestLoadResource() and still
    // return false, and that is the case this item is for.
    bool Execute() override
    {
        ShowFileHost *window = editorWindow();
        return window && window->RequestLoadResource(mRecord, this, QVariant());
    }
    void FILE_ReceiveError(qint64 code, const QString &, const QVariant &) override
    {
        // Lets an answer through only while the item is waiting for one. Without this check the
        // error of a start that returned false would complete the item, and the kNotStarted at the
        // end of the attempts would complete it again.
        if (answering())
            Complete([this, code] { mCalls << QString::number(code); });
    }

protected:
    QString RequestPath() const override { return mRecord->Path(); }

private:
    ResourcePtr mRecord;
    // Refers to the test's own list, which therefore has to live until the item has completed.
    QStringList &mCalls;
};

// A host whose fetches come in pieces of 4 KiB, as a slow connection hands
// them over: after each piece it notes how much of the fetch is in its file.
class SmallPieceHost : public ShowTestHost
{
public:
    // Built with a null pointer and an empty string, since the one request the test makes of this
    // host is answered by the override below.
    SmallPieceHost()
        : ShowTestHost(nullptr, QString())
    { }
    bool RequestFetchFileInto(const QString &path, MVWebDAVSink *sink, MVWebDAVListener *listener,
                              const QVariant &userData) override
    {
        // Answers from the event loop, so the request has returned true, and counts as started,
        // before the first byte or the ACK arrives. The path and the user data are copied because
        // the references end with the call; the sink and the listener are plain pointers and must
        // live until the timer fires.
        QTimer::singleShot(0, this, [=, this] {
            const QDir temporary = QDir::temp();
            // The temporary file's name is not passed on, so it is found by listing the temporary
            // folder before and after Begin(): the name that is new is the fetch's. Hidden files
            // are included in case the name makes it one.
            const QStringList before = temporary.entryList(QDir::Files | QDir::Hidden);
            if (!sink->Begin(-1))
                return;
            QStringList made = temporary.entryList(QDir::Files | QDir::Hidden);
            for (const QString &name : before)
                made.removeOne(name);
            EXPECT_EQ(made.size(), 1) << "the fetch's temporary file";
            // value(0) gives an empty name if no file was found, so after the failed expectation
            // above the lambda goes on instead of reading past the list.
            const QString file = temporary.filePath(made.value(0));
            for (int piece = 0; piece < 3; ++piece) {
                EXPECT_TRUE(sink->Append(QByteArray(4096, 'p')));
                // A new QFileInfo for each piece, because an existing one may return a cached
                // size. It asks the file system, so bytes still in the writer's buffer are not
                // counted.
                inFile << QFileInfo(file).size();
            }
            listener->FILE_ReceiveACK(path, 0, userData);
        });
        return true;
    }
    // The size of the temporary file after each piece, in order.
    QList<qint64> inFile;
};

} // namespace

// A piece a fetch took is in its file, not in a buffer, when the disk's
// account counts it there: a writer whose claim ends meanwhile has the disk
// asked again, which must not miss it.
TEST(AsyncQueue, EachPieceAFetchTookIsInItsFile)
{
    SmallPieceHost host;
    // Stays -1 unless the delegate gets both a file and status 0, so a failed fetch cannot pass
    // for an empty one.
    qint64 fetched = -1;
    host.AsyncAdd(AsyncItem::FetchFile(
                      QStringLiteral("slow.bin"), 1024 * 1024,
                      [&](const QString &, const std::shared_ptr<QFile> &file, const QVariant &, qint64 status) {
                          fetched = file && status == 0 ? file->size() : -1;
                      },
                      QVariant()),
                  false);
    ASSERT_TRUE(host.waitForIdle());
    // Each piece of 4096 bytes shows up at once. A writer that held small pieces back would leave
    // a smaller size here, for example 0 after the first.
    EXPECT_EQ(host.inFile, (QList<qint64> { 4096, 8192, 12288 }));
    EXPECT_EQ(fetched, 12288);
}

TEST(AsyncQueue, AnAnswerAfterAFalseStartIsIgnoredAndTheItemCompletesOnce)
{
    ShowFixture show;
    ASSERT_TRUE(show.start(false));
    QStringList calls;
    // The show is offline and has no "records/7.rec", so each attempt answers with an error and
    // also reports that it did not start.
    show.host->AsyncAdd(std::make_shared<LoadRecordItem>(std::make_shared<TestRecord>(""), calls), false);
    ASSERT_TRUE(show.host->waitForIdle());
    // One entry, not one per attempt: the errors of the attempts are ignored, and the item
    // completes when they run out.
    EXPECT_EQ(calls, QStringList { QString::number(AsyncItem::kNotStarted) });
}

TEST(AsyncQueue, ListingTheRootPassesEveryNameUnchanged)
{
    ShowFixture show;
    ASSERT_TRUE(show.start(false));
    ASSERT_TRUE(show.write(QStringLiteral("show.cfg"), "x"));
    QStringList names;
    show.host->AsyncAdd(AsyncItem::GetDirectory(
                            QStringLiteral("/"),
                            [&](const QString &name, const QDateTime &, qint64, bool, const QVariant &,
                                qint64) { names << name; },
                            QVariant()),
                        false);
    ASSERT_TRUE(show.host->waitForIdle());
    // The root's own entry "/" is passed on, and the file keeps its leading slash. In other
    // folders the own entry is skipped and the names come without their path, as in "7.rec". The
    // empty name is the end marker.
    EXPECT_EQ(names, (QStringList { "/", "/show.cfg", "" }));
}

TEST(AsyncQueue, TenThousandCallbacksRunWithAFlatStack)
{
    ShowFixture show;
    ASSERT_TRUE(show.start(false));
    constexpr int kCount = 10000;
    int ran = 0;
    // Starting from the opposite extremes, the first callback sets both values to its own address.
    quintptr deepest = 0;
    quintptr shallowest = ~quintptr(0);
    for (int i = 0; i < kCount; ++i) {
        show.host->AsyncAdd(AsyncItem::Callback(
                                [&](const QVariant &) {
                                    // The address of a local stands for how deep the stack is at
                                    // this call. Only the distance between the two extremes is
                                    // used, so the direction in which the stack grows does not
                                    // matter.
                                    int marker = 0;
                                    const auto at = quintptr(&marker);
                                    deepest = qMax(deepest, at);
                                    shallowest = qMin(shallowest, at);
                                    ++ran;
                                },
                                QVariant()),
                            false);
    }
    ASSERT_TRUE(show.host->waitForIdle(60000));
    EXPECT_EQ(ran, kCount);
    // One item's frames at most, not one per item run before it.
    EXPECT_LT(deepest - shallowest, quintptr(64 * 1024));
}
