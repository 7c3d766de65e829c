// The file requests of an offline show: the same requests as against a live
// controller, served from an unpacked show folder in a temporary directory.
#include "controller/FileRequestTestSupport.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/Exception.h"
#include "device/DeviceResource.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisExceptions.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSink.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace FileRequestTestSupport;

// An unpacked show "Gala" in a temporary directory, beside a folder "outside"
// that is not part of it, served by an offline controller.
class OfflineShowFolder : public ::testing::Test
{
public:
    // A fatal assertion here makes the test framework skip the test body, so no test runs on a
    // half-built tree. The folders come before the files, because opening a file for writing does
    // not create its parents. "Gala" and "outside" are siblings, which is what lets a path such as
    // "../outside/secret.txt" lead out of the show.
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        ASSERT_TRUE(QDir(temporary.path()).mkpath(QStringLiteral("Gala/timers")));
        ASSERT_TRUE(QDir(temporary.path()).mkpath(QStringLiteral("Gala/cues")));
        ASSERT_TRUE(QDir(temporary.path()).mkpath(QStringLiteral("outside/deep")));
        ASSERT_TRUE(write(QStringLiteral("show.cfg"), "config"));
        ASSERT_TRUE(writeAt(outsidePath(QStringLiteral("secret.txt")), "secret"));
        controller.isRealDevice = false;
        controller.localFile = showFolder();
    }

    QString showFolder() const { return temporary.filePath(QStringLiteral("Gala")); }
    // Requests take this folder and a path below it as separate arguments. The trailing slash
    // belongs to the base; the rename test builds its own base the same way, one level higher.
    QString base() const { return showFolder() + QLatin1Char('/'); }
    // The path is only joined on: links and ".." are left for the file system to resolve when the
    // result is used.
    QString inShow(const QString &path) const { return QDir(showFolder()).filePath(path); }
    QString outsidePath(const QString &path) const
    {
        return temporary.filePath(QStringLiteral("outside/") + path);
    }
    // Replaces what the file held and is true only if every byte was taken. It does not make
    // missing folders, so callers create them first.
    static bool writeAt(const QString &file, const QByteArray &bytes)
    {
        QFile stream(file);
        return stream.open(QIODevice::WriteOnly) && stream.write(bytes) == bytes.size();
    }
    bool write(const QString &path, const QByteArray &bytes) const { return writeAt(inShow(path), bytes); }
    // An unreadable file gives a marker instead of an empty array, so a comparison can tell a
    // missing file from an empty one.
    QByteArray read(const QString &path) const
    {
        QFile file(inShow(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Runs every answer already scheduled: they come before a call scheduled after them.
    static void drain()
    {
        // The event loop runs zero timers in the order they were started, so once this one has
        // fired the answers scheduled before it have been delivered. Being a void function allows
        // the fatal assertion, but a failure leaves only this function and not the calling test.
        bool done = false;
        QTimer::singleShot(0, [&] { done = true; });
        ASSERT_TRUE(TestSupport::waitFor([&] { return done; }));
    }
    // The request answers only after it has returned.
    QStringList answersOf(const std::function<bool()> &request, bool started = true)
    {
        // Only the recorded call texts are reset, so the returned list holds the answers of this
        // one request. Tests that start several requests before draining, or that expect an
        // exception, clear the list themselves.
        listener.calls.clear();
        // The expected return value is separate from the answer: a request may return false and
        // still answer later, as the load of a missing resource does.
        EXPECT_EQ(request(), started);
        EXPECT_EQ(listener.calls, QStringList()) << "answered inside the request";
        drain();
        return listener.calls;
    }

    // Members are destroyed in reverse order: the listener goes first, then the controller, and
    // the directory is removed from disk last, when nothing here uses it any more.
    QTemporaryDir temporary;
    Morvantis controller;
    FileListener listener;
};

} // namespace

// ---- Listing and loading

TEST_F(OfflineShowFolder, ListingGivesThePathAsPassedThenItsEntriesThenTheEndItem)
{
    // The 60 bytes come back as the size in the listing, "ITEM timers/1.timer 60 file"; folders
    // are listed with size 0.
    ASSERT_TRUE(write(QStringLiteral("timers/1.timer"), Pattern('a', 60)));
    ASSERT_TRUE(QDir(showFolder()).mkpath(QStringLiteral("timers/a")));

    // The last argument is an arbitrary tag that the answer hands back, shown in brackets. It is
    // how a listener matches answers to requests.
    QStringList calls = answersOf([&] {
        return controller.GetDirectoryListingFromPath(base(), QStringLiteral("timers/"), &listener, 7);
    });
    // Four answers: the folder itself, its two entries and the end item. This is fatal because the
    // lines below index into the list.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls.first(), QStringLiteral("ITEM timers/ 0 folder [7]"));
    EXPECT_EQ(calls.last(), QStringLiteral("ITEM <end> 0 file [7]"));
    // The order of the entries is not promised, so the two middle answers are cut out and sorted
    // before they are compared.
    calls = calls.mid(1, 2);
    calls.sort();
    EXPECT_EQ(calls, (QStringList { "ITEM timers/1.timer 60 file [7]", "ITEM timers/a/ 0 folder [7]" }));
    // Only real entries carry a date. Index 1 is one of the two entries whichever was listed
    // first, so the check does not depend on their order.
    EXPECT_FALSE(listener.dates.first().isValid());
    EXPECT_TRUE(listener.dates[1].isValid());
    EXPECT_FALSE(listener.dates.last().isValid());

    // A missing folder lists as empty; an empty path names its entries from "/".
    EXPECT_EQ(answersOf([&] {
                  return controller.GetDirectoryListingFromPath(base(), QStringLiteral("zones/"), &listener,
                                                                8);
              }),
              (QStringList { "ITEM zones/ 0 folder [8]", "ITEM <end> 0 file [8]" }));
    // An empty path is recorded as "<end>" too, so here the first and the last answer differ only
    // in being a folder or a file.
    calls
        = answersOf([&] { return controller.GetDirectoryListingFromPath(base(), QString(), &listener, 9); });
    EXPECT_EQ(calls.first(), QStringLiteral("ITEM <end> 0 folder [9]")); // the empty path, as passed
    // Looked up with contains because the folders made by SetUp are listed as well, in no promised
    // order. The size 6 is the length of "config".
    EXPECT_TRUE(calls.contains(QStringLiteral("ITEM /show.cfg 6 file [9]")));
    EXPECT_TRUE(calls.contains(QStringLiteral("ITEM /timers/ 0 folder [9]")));
}

TEST_F(OfflineShowFolder, LoadingAFileGivesItsBytesAFolderOrFIFOIsRefusedAndAMissingFile404)
{
    ASSERT_TRUE(write(QStringLiteral("timers/1.timer"), "one"));
    // All requests of this test are started before a single drain, so the final list also shows
    // that the answers arrive in the order of the requests.
    listener.calls.clear();
    ASSERT_TRUE(controller.RequestLoadFile(base(), QStringLiteral("timers/1.timer"), &listener, 1));
    ASSERT_TRUE(controller.RequestLoadFile(base(), QStringLiteral("timers/9.timer"), &listener, 3));
    // A load without a listener is accepted and simply has no answer: tag 4 is absent from the
    // list at the end.
    ASSERT_TRUE(controller.RequestLoadFile(base(), QStringLiteral("timers/1.timer"), nullptr, 4));
    // Refused like an unreadable file, at once: a FIFO would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(inShow(QStringLiteral("timers/pipe"))).constData(), 0600), 0);
    // Both refusals are raised from the call itself, and the final list has no answer for tags 2
    // and 5. A missing file is different: its request returns true and the 404 comes later.
    EXPECT_THROW(controller.RequestLoadFile(base(), QStringLiteral("timers/"), &listener, 2), RuntimeException);
    EXPECT_THROW(controller.RequestLoadFile(base(), QStringLiteral("timers/pipe"), &listener, 5), RuntimeException);
    EXPECT_EQ(listener.calls, QStringList()) << "answered inside the request";
    drain();
    EXPECT_EQ(listener.calls, (QStringList { "DATA 3 [1]", "ERROR 404 timers/9.timer [3]" }));
    EXPECT_EQ(listener.objects.first().toByteArray(), QByteArray("one"));
}

TEST_F(OfflineShowFolder, LoadingAResourceReadsItsFileFromTheRangeStartToTheEnd)
{
    // 30000 bytes is longer than the 24576 bytes the cue stores in this file write, so a load that
    // stopped at such a range would come back short.
    const QByteArray cueFile = Pattern('a', 30000);
    ASSERT_TRUE(write(QStringLiteral("cues/5.cue"), cueFile));
    const auto cue = TestRecord::Cue(5, {});
    EXPECT_EQ(answersOf([&] { return controller.RequestLoadResource(base(), cue, &listener, 1); }),
              QStringList { "DATA record [1]" });
    // Locally a streaming cue comes whole, stream data included.
    EXPECT_EQ(cue->filled, cueFile);
    // The pointers are compared, not the contents: the listener receives the very record that was
    // passed in, already filled.
    EXPECT_EQ(listener.objects.first().value<MVWebDAVRecordPtr>().get(), cue.get());

    // Without a listener the resource is filled when the request returns.
    const auto again = TestRecord::Cue(5, {});
    // There is no drain before the next check, since the reading has to be finished when this call
    // returns.
    EXPECT_TRUE(controller.RequestLoadResource(base(), again, nullptr, 2));
    EXPECT_EQ(again->filled, cueFile);

    // Unlike the load of a plain file, the load of a missing resource returns false, yet its 404
    // still reaches the listener through the event loop.
    const auto missing = TestRecord::Timer(9, {});
    EXPECT_EQ(answersOf([&] { return controller.RequestLoadResource(base(), missing, &listener, 3); }, false),
              QStringList { "ERROR 404 timers/9.timer [3]" });
}

// ---- Storing

TEST_F(OfflineShowFolder, StoringFilesAndRecordsAcknowledgesWithKind4)
{
    // The old file is much longer than the ten bytes of "timer five", so a store that overwrote
    // without truncating would leave a tail of x behind.
    ASSERT_TRUE(write(QStringLiteral("timers/5.timer"), Pattern('x', 500)));
    const QByteArray oldCue = Pattern('a', 30000);
    ASSERT_TRUE(write(QStringLiteral("cues/3.cue"), oldCue));

    // Neither "functions" nor "functions/new" exists yet; storing a file creates the folders on
    // its path.
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreFile(base(), QStringLiteral("functions/new/main.js"), "code",
                                                     &listener, QStringLiteral("file"));
              }),
              QStringList { "ACK 4 functions/new/main.js [file]" });
    EXPECT_EQ(read(QStringLiteral("functions/new/main.js")), QByteArray("code"));

    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreResource(base(), TestRecord::Timer(5, "timer five"),
                                                         &listener, QStringLiteral("timer"));
              }),
              QStringList { "ACK 4 timers/5.timer [timer]" });
    // The head covers bytes 0 to 24575 of a 30000-byte file. After the store the file is still
    // 30000 bytes long: 24576 of K followed by the last 5424 bytes of the old content.
    const QByteArray newHead = Pattern('K', 24576);
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreResource(base(), TestRecord::Cue(3, newHead), &listener,
                                                         QStringLiteral("cue"));
              }),
              QStringList { "ACK 4 cues/3.cue [cue]" });
    // A whole record replaces a longer file; a cue keeps what lies past its range.
    EXPECT_EQ(read(QStringLiteral("timers/5.timer")), QByteArray("timer five"));
    EXPECT_EQ(read(QStringLiteral("cues/3.cue")), newHead + oldCue.mid(24576));
    // A record whose folder is missing gets it.
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreResource(
                      base(), std::make_shared<TestRecord>("presets/", 2, ".preset", "two"), &listener, 4);
              }),
              QStringList { "ACK 4 presets/2.preset [4]" });
    EXPECT_EQ(read(QStringLiteral("presets/2.preset")), QByteArray("two"));
}

TEST_F(OfflineShowFolder, RenumberingStoresTheNewFileThenRemovesTheOldOne)
{
    ASSERT_TRUE(write(QStringLiteral("timers/5.timer"), "old five, longer than the new"));
    const auto timer = TestRecord::Timer(5, "timer now seven");
    // A target number different from resID turns the store into a renumbering, acknowledged once
    // with the old and the new path separated by a comma.
    timer->newResID = 7;
    EXPECT_EQ(answersOf([&] { return controller.RequestStoreResource(base(), timer, &listener, "mine"); }),
              QStringList { "ACK 4 timers/5.timer,timers/7.timer [mine]" });
    // A successful renumbering updates the record itself: it takes the new number, and the pending
    // target goes back to -1.
    EXPECT_EQ(timer->resID, 7);
    EXPECT_EQ(timer->newResID, -1);
    EXPECT_EQ(read(QStringLiteral("timers/7.timer")), QByteArray("timer now seven"));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("timers/5.timer"))));

    // A ranged record carries only its head, so the rest of the new file has to come from the old
    // one. Here cues/6.cue gets 24576 new bytes and then the last 5424 bytes of cues/5.cue, which
    // can therefore be removed only afterwards.
    const QByteArray oldCue = Pattern('a', 30000);
    ASSERT_TRUE(write(QStringLiteral("cues/5.cue"), oldCue));
    const QByteArray newHead = Pattern('K', 24576);
    const auto cue = TestRecord::Cue(5, newHead);
    cue->newResID = 6;
    EXPECT_EQ(answersOf([&] { return controller.RequestStoreResource(base(), cue, &listener, "cue"); }),
              QStringList { "ACK 4 cues/5.cue,cues/6.cue [cue]" });
    EXPECT_EQ(read(QStringLiteral("cues/6.cue")), newHead + oldCue.mid(24576));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("cues/5.cue"))));

    // The same number again is a plain store.
    const auto same = TestRecord::Timer(7, "still seven");
    // Old and new path are the same here. Treating this as a renumbering would remove the file
    // just written, so the acknowledgement names one path and the file must still be there.
    same->newResID = 7;
    EXPECT_EQ(answersOf([&] { return controller.RequestStoreResource(base(), same, &listener, "same"); }),
              QStringList { "ACK 4 timers/7.timer [same]" });
    EXPECT_EQ(read(QStringLiteral("timers/7.timer")), QByteArray("still seven"));
}

TEST_F(OfflineShowFolder, ARefusedRecordIsAnsweredLaterAndNothingIsWrittenOrRenumbered)
{
    RefusedStoreScene scene;
    // A fatal assertion inside Prepare would end only Prepare; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(scene.Prepare(*this));
    // A refused record is reported through the listener, and the request still returns true. Only
    // a failure while writing a record is raised, as the test of the failed store shows.
    EXPECT_EQ(answersOf([&] { return controller.RequestStoreResource(base(), scene.timer, &listener, 1); }),
              QStringList { "ERROR 422 timers/5.timer [1]" });
    scene.ExpectNothingChanged(*this);
}

TEST_F(OfflineShowFolder, ARecordStoredWholeReplacesItsLongerFile)
{
    WholeStoreScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.Prepare(*this));
    // Two ways to the same rule: cue 3 is stored under its own number and cue 5 becomes 6. The
    // renumbering must not carry over a tail from the old file when the record is whole.
    EXPECT_EQ(answersOf([&] { return controller.RequestStoreResource(base(), scene.cue, &listener, 1); }),
              QStringList { "ACK 4 cues/3.cue [1]" });
    EXPECT_EQ(answersOf([&] { return controller.RequestStoreResource(base(), scene.renumbered, &listener, 2); }),
              QStringList { "ACK 4 cues/5.cue,cues/6.cue [2]" });
    scene.ExpectStored(*this);
}

TEST_F(OfflineShowFolder, AFailedStoreOfARecordIsRaisedAndKeepsTheOldFile)
{
    ASSERT_TRUE(write(QStringLiteral("timers/5.timer"), "old five"));
    // A folder in the new file's place.
    ASSERT_TRUE(QDir(showFolder()).mkpath(QStringLiteral("timers/7.timer")));
    // The target timers/7.timer is taken by a folder, so writing the new file fails. The old file
    // may go only once the new one is complete, or the timer would be lost altogether.
    const auto timer = TestRecord::Timer(5, "timer now seven");
    timer->newResID = 7;
    // The helper for answers is not used because the request is expected to throw. The drain after
    // it matters: without it the empty list would only show that nothing had been answered yet.
    listener.calls.clear();
    EXPECT_THROW(controller.RequestStoreResource(base(), timer, &listener, "mine"), RuntimeException);
    drain();
    EXPECT_EQ(listener.calls, QStringList()) << "a raised failure is not answered too";
    EXPECT_EQ(read(QStringLiteral("timers/5.timer")), QByteArray("old five"));

    // A ranged renumbering whose old file is missing.
    const auto cue = TestRecord::Cue(8, Pattern('K', 24576));
    // The record holds the first 24576 bytes and the rest would come from cues/8.cue, which was
    // not written. The store has to fail without leaving a cues/9.cue that contains just the head.
    cue->newResID = 9;
    EXPECT_THROW(controller.RequestStoreResource(base(), cue, &listener, "cue"), RuntimeException);
    drain();
    EXPECT_EQ(listener.calls, QStringList());
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("cues/9.cue"))));
}

TEST_F(OfflineShowFolder, AFullDiskKeepsTheOldFileOfARangedStoreAndOfACopy)
{
    const QByteArray oldCue = Pattern('a', 30000);
    // Both files are written before the limit applies, as 30000 bytes would not fit under it.
    ASSERT_TRUE(write(QStringLiteral("cues/3.cue"), oldCue));
    ASSERT_TRUE(write(QStringLiteral("cues/4.cue"), "old four"));
    listener.calls.clear();
    // With at most 100 bytes per file, both the 24576-byte head and the 30000-byte copy fail part
    // way through writing, not when the file is opened.
    TestSupport::withFileSizeLimit(100, [&] {
        EXPECT_THROW(controller.RequestStoreResource(base(), TestRecord::Cue(3, Pattern('K', 24576)), &listener,
                                                     QStringLiteral("cue")),
                     RuntimeException);
        EXPECT_THROW(controller.RequestCopyFile(base(), QStringLiteral("cues/3.cue"), QStringLiteral("cues/4.cue"),
                                                &listener, 1),
                     RuntimeException);
    });
    drain();
    EXPECT_EQ(listener.calls, QStringList());
    // The whole content is compared: a head written straight into the old file would already have
    // changed its first bytes before the failure.
    EXPECT_EQ(read(QStringLiteral("cues/3.cue")), oldCue);
    EXPECT_EQ(read(QStringLiteral("cues/4.cue")), QByteArray("old four"));
}

TEST_F(OfflineShowFolder, AFailedWriteOfAStoredFileIsAnsweredWithAnError)
{
    // A folder bearing the file's name cannot be opened for writing. For a plain file this failure
    // is answered with 500, while the store of a record raises it.
    ASSERT_TRUE(QDir(showFolder()).mkpath(QStringLiteral("functions/lib.js")));
    ASSERT_TRUE(write(QStringLiteral("functions/main.js"), "old code"));
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreFile(base(), QStringLiteral("functions/lib.js"), "code",
                                                     &listener, QStringLiteral("q"));
              }),
              QStringList { "ERROR 500 functions/lib.js [q]" });
    // A file in the place of a folder of the path.
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreFile(base(), QStringLiteral("functions/main.js/x.js"), "code",
                                                     &listener, QStringLiteral("r"));
              }),
              QStringList { "ERROR 500 functions/main.js/x.js [r]" });
    EXPECT_EQ(read(QStringLiteral("functions/main.js")), QByteArray("old code"));
}

TEST_F(OfflineShowFolder, StoringALocalFileCopiesItAndAnUnreadableOneIsAnError)
{
    // 3 * 1024 * 1024 + 7 is 3145735 bytes. The odd seven bytes make a copy in power-of-two pieces
    // end with a short piece, which must not be dropped or padded.
    const QByteArray sound = Pattern('w', 3 * 1024 * 1024 + 7);
    ASSERT_TRUE(writeAt(outsidePath(QStringLiteral("long.wav")), sound));
    // The source lies outside the show and is accepted; only the destination is confined to the
    // show folder. The missing "sounds" folder is created on the way.
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreLocalFile(base(), QStringLiteral("sounds/long.wav"),
                                                          outsidePath(QStringLiteral("long.wav")), &listener,
                                                          QStringLiteral("w"));
              }),
              QStringList { "ACK 4 sounds/long.wav [w]" });
    EXPECT_EQ(read(QStringLiteral("sounds/long.wav")), sound);
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreLocalFile(base(), QStringLiteral("sounds/gone.wav"),
                                                          outsidePath(QStringLiteral("gone.wav")), &listener,
                                                          QStringLiteral("g"));
              }),
              QStringList { "ERROR 500 sounds/gone.wav [g]" });
    // The source could not be read, so no empty destination file may be left in the show.
    EXPECT_EQ(read(QStringLiteral("sounds/gone.wav")), QByteArray("<missing>"));
    // The source is the readable file from the first step, so the 403 can only come from the
    // destination path.
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestStoreLocalFile(base(), QStringLiteral("../outside/copy.wav"),
                                                          outsidePath(QStringLiteral("long.wav")), &listener,
                                                          QStringLiteral("e"));
              }),
              QStringList { "ERROR 403 ../outside/copy.wav [e]" });
    EXPECT_FALSE(QFile::exists(outsidePath(QStringLiteral("copy.wav"))));
}

TEST_F(OfflineShowFolder, FetchingAFileIntoASinkHandsItOverInPieces)
{
    struct Sink : MVWebDAVSink
    {
        // The comma expression runs from left to right: it notes the size, counts the call and
        // then returns accept. A false result turns the transfer down before any bytes are handed
        // over.
        bool Begin(qint64 size) override { return announced = size, ++begun, accept; }
        // The view does not own its bytes, so they are appended to the sink's own array during the
        // call. The largest piece is kept to check the upper limit afterwards.
        bool Append(QByteArrayView piece) override
        {
            largest = qMax(largest, piece.size());
            bytes += piece;
            return true;
        }
        bool accept = true;
        int begun = 0;
        // The starting value cannot be mistaken for a size, so a fetch that skipped Begin would
        // fail the comparison with the file's size.
        qint64 announced = -2;
        qsizetype largest = 0;
        QByteArray bytes;
    } sink;
    const QByteArray sound = Pattern('f', 3 * 1024 * 1024 + 7);
    ASSERT_TRUE(write(QStringLiteral("cues/long.wav"), sound));
    // The sink is captured by reference, so replacing its value further down changes what later
    // fetches see while its address stays the same.
    const auto fetch = [&](const QString &path, const QString &tag) {
        return answersOf([&] { return controller.RequestFetchFileInto(base(), path, &sink, &listener, tag); });
    };
    EXPECT_EQ(fetch(QStringLiteral("cues/long.wav"), QStringLiteral("f")), QStringList { "ACK 6 cues/long.wav [f]" });
    EXPECT_EQ(sink.bytes, sound);
    EXPECT_EQ(sink.announced, sound.size()) << "the file's size is told first, as a device announces it";
    // The file is handed over in pieces no larger than this limit, so a receiver never has to take
    // more than that at once.
    EXPECT_LE(sink.largest, MVWebDAVSocket::kPutPieceBytes);
    sink = Sink();
    sink.accept = false;
    // A sink that declines in Begin ends the fetch with 114, and the empty byte array at the end
    // shows that Append was not called.
    EXPECT_EQ(fetch(QStringLiteral("cues/long.wav"), QStringLiteral("r")), QStringList { "ERROR 114 cues/long.wav [r]" });
    // The sink still declines everything, yet these fetches answer 404 and 403 instead of 114: the
    // path and the file are checked before the sink is asked. The outside file does not exist in
    // this test either, so the 403 also comes before the look for the file.
    EXPECT_EQ(fetch(QStringLiteral("cues/none.wav"), QStringLiteral("n")), QStringList { "ERROR 404 cues/none.wav [n]" });
    EXPECT_EQ(fetch(QStringLiteral("../outside/long.wav"), QStringLiteral("e")), QStringList { "ERROR 403 ../outside/long.wav [e]" });
    EXPECT_TRUE(sink.bytes.isEmpty());
}

// ---- Deleting, moving, copying and creating folders

TEST_F(OfflineShowFolder, FolderAndFileOperationsAcknowledgeWithTheirKindAndPaths)
{
    ASSERT_TRUE(write(QStringLiteral("timers/1.timer"), "one"));
    // Each step expects exactly one answer. The steps build on one another: the folder made first
    // receives the copy, which is then moved and finally deleted with its folder, so their order
    // matters.
    const auto step = [&](const std::function<bool()> &request, const QString &answer) {
        EXPECT_EQ(answersOf(request), QStringList { answer });
    };
    // The number after ACK is the kind of operation: 1 for a new folder, 2 for a deletion, 3 for a
    // move and 5 for a copy. Stores acknowledge with 4 and fetches with 6 in the other tests.
    step([&] { return controller.RequestCreateDirectory(base(), QStringLiteral("stacks/"), &listener, 1); },
         QStringLiteral("ACK 1 stacks/ [1]"));
    EXPECT_TRUE(QFileInfo(inShow(QStringLiteral("stacks"))).isDir());
    step(
        [&] {
            return controller.RequestCopyFile(base(), QStringLiteral("timers/1.timer"),
                                              QStringLiteral("stacks/1.timer"), &listener, 2);
        },
        QStringLiteral("ACK 5 timers/1.timer,stacks/1.timer [2]"));
    step(
        [&] {
            return controller.RequestMoveFile(base(), QStringLiteral("stacks/1.timer"),
                                              QStringLiteral("stacks/2.timer"), &listener, 3);
        },
        QStringLiteral("ACK 3 stacks/1.timer,stacks/2.timer [3]"));
    EXPECT_EQ(read(QStringLiteral("stacks/2.timer")), QByteArray("one"));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("stacks/1.timer"))));
    // The folder still holds 2.timer at this point, so deleting a folder has to take its contents
    // along.
    step([&] { return controller.RequestDeletePath(base(), QStringLiteral("stacks/"), &listener, 4); },
         QStringLiteral("ACK 2 stacks/ [4]"));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("stacks"))));
    EXPECT_EQ(read(QStringLiteral("timers/1.timer")), QByteArray("one"));
    // A missing item is deleted all the same.
    step([&] { return controller.RequestDeletePath(base(), QStringLiteral("gone/"), &listener, 5); },
         QStringLiteral("ACK 2 gone/ [5]"));

    // A missing source starts nothing and is never answered.
    EXPECT_EQ(answersOf(
                  [&] {
                      // The second argument of the helper is the expected return value false. With
                      // no answer to follow, that value is the only sign a caller gets that the
                      // source was missing.
                      return controller.RequestMoveFile(base(), QStringLiteral("nothing"),
                                                        QStringLiteral("b"), &listener, 6);
                  },
                  false),
              QStringList());
    EXPECT_EQ(answersOf(
                  [&] {
                      return controller.RequestCopyFile(base(), QStringLiteral("nothing"),
                                                        QStringLiteral("b"), &listener, 7);
                  },
                  false),
              QStringList());
}

TEST_F(OfflineShowFolder, ANewFolderIsMadeWithEveryMissingParentWithOrWithoutItsSlash)
{
    // The acknowledgement repeats the path as it was passed, with or without the final slash, so a
    // listener can compare it with what it asked for.
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestCreateDirectory(base(), QStringLiteral("presets/Stage/"),
                                                           &listener, 1);
              }),
              QStringList { "ACK 1 presets/Stage/ [1]" });
    EXPECT_TRUE(QFileInfo(inShow(QStringLiteral("presets/Stage"))).isDir());
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestCreateDirectory(base(), QStringLiteral("zones/Foyer"), &listener,
                                                           2);
              }),
              QStringList { "ACK 1 zones/Foyer [2]" });
    // Acknowledged means made: the last part too, as a live controller makes it.
    EXPECT_TRUE(QFileInfo(inShow(QStringLiteral("zones/Foyer"))).isDir());
    // Neither "media" nor "media/new" exists, so three levels have to be made by one request.
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestCreateDirectory(base(), QStringLiteral("media/new/deep"),
                                                           &listener, 3);
              }),
              QStringList { "ACK 1 media/new/deep [3]" });
    EXPECT_TRUE(QFileInfo(inShow(QStringLiteral("media/new/deep"))).isDir());
    // A file in the way: not made, and not acknowledged.
    ASSERT_TRUE(write(QStringLiteral("blocker"), "file"));
    // The file stands in the way in three forms: as the folder to be made, and as the parent of
    // one written without and with a slash. A check that only asked whether the path exists would
    // take the first for success.
    for (const char *path : { "blocker", "blocker/inside", "blocker/inside/" }) {
        listener.calls.clear();
        EXPECT_THROW(controller.RequestCreateDirectory(base(), QString::fromLatin1(path), &listener, 4),
                     RuntimeException)
            << path;
        drain();
        EXPECT_TRUE(listener.calls.isEmpty()) << path;
    }
    EXPECT_EQ(read(QStringLiteral("blocker")), QByteArray("file"));
}

TEST_F(OfflineShowFolder, MovesAndCopiesReplaceTheirDestination)
{
    // The destination stacks/2 gets a file that the source lacks. Merging the two folders would
    // leave old.cue behind, and replacing the folder removes it.
    ASSERT_TRUE(QDir(showFolder()).mkpath(QStringLiteral("stacks/1/cues")));
    ASSERT_TRUE(QDir(showFolder()).mkpath(QStringLiteral("stacks/2")));
    ASSERT_TRUE(write(QStringLiteral("stacks/1/cues/1.cue"), "cue one"));
    ASSERT_TRUE(write(QStringLiteral("stacks/2/old.cue"), "old"));
    ASSERT_TRUE(write(QStringLiteral("cues/1.cue"), "new cue"));
    ASSERT_TRUE(write(QStringLiteral("cues/2.cue"), "confirmed overwrite"));

    EXPECT_EQ(answersOf([&] {
                  return controller.RequestCopyFile(base(), QStringLiteral("cues/1.cue"),
                                                    QStringLiteral("cues/2.cue"), &listener, 1);
              }),
              QStringList { "ACK 5 cues/1.cue,cues/2.cue [1]" });
    EXPECT_EQ(read(QStringLiteral("cues/2.cue")), QByteArray("new cue"));

    EXPECT_EQ(answersOf([&] {
                  return controller.RequestCopyFile(base(), QStringLiteral("stacks/1/"),
                                                    QStringLiteral("stacks/2/"), &listener, 2);
              }),
              QStringList { "ACK 5 stacks/1/,stacks/2/ [2]" });
    EXPECT_EQ(read(QStringLiteral("stacks/2/cues/1.cue")), QByteArray("cue one"));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("stacks/2/old.cue"))));

    // The copy has just removed this file, so it is put back to let the move be checked for the
    // same replacement.
    ASSERT_TRUE(write(QStringLiteral("stacks/2/old.cue"), "old"));
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestMoveFile(base(), QStringLiteral("stacks/1/"),
                                                    QStringLiteral("stacks/2/"), &listener, 3);
              }),
              QStringList { "ACK 3 stacks/1/,stacks/2/ [3]" });
    EXPECT_EQ(read(QStringLiteral("stacks/2/cues/1.cue")), QByteArray("cue one"));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("stacks/2/old.cue"))));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("stacks/1"))));
    // The exact list also shows that no helper folder with a visible name stays behind beside the
    // destination after the replacement.
    EXPECT_EQ(QDir(inShow(QStringLiteral("stacks"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList { "2" });

    // A folder copied into itself is refused before anything changes.
    EXPECT_THROW(controller.RequestCopyFile(base(), QStringLiteral("stacks/2/"),
                                            QStringLiteral("stacks/2/cues/"), &listener, 4),
                 RuntimeException);
    // The destination lies inside the source and contains this very cue. Clearing the destination
    // first, as for an ordinary replacement, would already have destroyed part of what was to be
    // copied.
    EXPECT_EQ(read(QStringLiteral("stacks/2/cues/1.cue")), QByteArray("cue one"));
}

TEST_F(OfflineShowFolder, ARenameThatMustNotReplaceIsRefusedWith412)
{
    ASSERT_TRUE(QDir(temporary.path()).mkpath(QStringLiteral("Encore")));
    ASSERT_TRUE(writeAt(temporary.filePath(QStringLiteral("Encore/show.cfg")), "encore"));
    // The base is the folder that holds the shows, so "Gala/" and "Encore/" are themselves the
    // items to be renamed. The final argument true in the requests forbids replacing an existing
    // destination.
    const QString shows = temporary.path() + QLatin1Char('/');

    EXPECT_EQ(answersOf([&] {
                  return controller.RequestMoveFile(shows, QStringLiteral("Gala/"), QStringLiteral("Encore/"),
                                                    &listener, QStringLiteral("rename"), true);
              }),
              QStringList { "ERROR 412 Gala/,Encore/ [rename]" });
    // The refusal must leave both shows as they were: the source is still in place and the
    // destination keeps its own content.
    EXPECT_EQ(read(QStringLiteral("show.cfg")), QByteArray("config"));
    QFile kept(temporary.filePath(QStringLiteral("Encore/show.cfg")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("encore"));

    // To a free name the same rename goes through.
    EXPECT_EQ(answersOf([&] {
                  return controller.RequestMoveFile(shows, QStringLiteral("Gala/"), QStringLiteral("Gala 2/"),
                                                    &listener, QStringLiteral("rename"), true);
              }),
              QStringList { "ACK 3 Gala/,Gala 2/ [rename]" });
    // The show folder has moved, so the helpers that look under "Gala" no longer apply and the
    // path is built from the temporary directory.
    EXPECT_TRUE(QFileInfo(temporary.filePath(QStringLiteral("Gala 2/show.cfg"))).isFile());
}

// ---- Paths that leave the show folder

TEST_F(OfflineShowFolder, PathsThatLeaveTheShowFolderAreRefusedWith403)
{
    ASSERT_TRUE(write(QStringLiteral("timers/1.timer"), "one"));
    // A link that leads outside (into a folder whose parent is not the show), and one that stays inside.
    ASSERT_TRUE(
        QFile::link(temporary.filePath(QStringLiteral("outside/deep")), inShow(QStringLiteral("escape"))));
    ASSERT_TRUE(QFile::link(outsidePath(QStringLiteral("secret.txt")), inShow(QStringLiteral("mirror.txt"))));
    // A second secret.txt inside the show makes the difference visible. Shortened as text,
    // "escape/../secret.txt" names this file; followed through the link, it goes to outside/deep,
    // up to "outside" and on to the file there.
    ASSERT_TRUE(write(QStringLiteral("secret.txt"), "inside"));
    // This link and the next, which is relative and resolved from its own folder, stay within the
    // show. They keep the check from simply refusing every link.
    ASSERT_TRUE(QFile::link(inShow(QStringLiteral("timers")), inShow(QStringLiteral("inner"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("timers/1.timer"), inShow(QStringLiteral("relative.timer"))));

    struct Case
    {
        const char *path;
        const char *answer; // of a load of the path
    };
    // Each path is followed step by step. "escape/../../Gala/show.cfg" goes to outside/deep, up
    // twice to the temporary directory and back into the show; "inner/../../outside/secret.txt"
    // goes to timers, up to the show and then above it. Neither may be judged by its end or its
    // text alone. "/etc/passwd" becomes a path below the show where nothing exists, hence 404 and
    // not 403.
    const QList<Case> cases {
        { "../outside/secret.txt", "ERROR 403 ../outside/secret.txt [x]" },
        { "timers/../../outside/secret.txt", "ERROR 403 timers/../../outside/secret.txt [x]" },
        { "mirror.txt", "ERROR 403 mirror.txt [x]" },
        // Cleaned without the link this would be the show's own secret.txt.
        { "escape/../secret.txt", "ERROR 403 escape/../secret.txt [x]" },
        // A path that passes outside is refused even where it comes back.
        { "escape/../../Gala/show.cfg", "ERROR 403 escape/../../Gala/show.cfg [x]" },
        { "inner/../../outside/secret.txt", "ERROR 403 inner/../../outside/secret.txt [x]" },
        // An absolute path is joined below the show folder.
        { "/etc/passwd", "ERROR 404 /etc/passwd [x]" },
        { "inner/1.timer", "DATA 3 [x]" },
        { "secret.txt", "DATA 6 [x]" },
        { "relative.timer", "DATA 3 [x]" },
        { "timers/../timers/1.timer", "DATA 3 [x]" },
    };
    // The loads share one tag and are told apart by the path printed on failure.
    for (const Case &item : cases) {
        const QString path = QString::fromLatin1(item.path);
        EXPECT_EQ(answersOf([&] { return controller.RequestLoadFile(base(), path, &listener, "x"); }),
                  QStringList { QString::fromLatin1(item.answer) })
            << item.path;
    }

    // Every request that would reach outside is refused and changes nothing there.
    const QList<std::pair<std::function<bool()>, QString>> requests {
        { [&] { return controller.GetDirectoryListingFromPath(base(), "escape/", &listener, "l"); },
          "ERROR 403 escape/ [l]" },
        { [&] { return controller.RequestStoreFile(base(), "escape/new.txt", "x", &listener, "s"); },
          "ERROR 403 escape/new.txt [s]" },
        { [&] {
             // The folder "made" does not exist, so the path has to be refused before any missing
             // parents are created. The check near the end confirms that it was not left behind.
             return controller.RequestStoreFile(base(), "made/../../outside/new.txt", "x", &listener, "n");
         },
          "ERROR 403 made/../../outside/new.txt [n]" },
        { [&] { return controller.RequestCreateDirectory(base(), "escape/made/", &listener, "c"); },
          "ERROR 403 escape/made/ [c]" },
        { [&] { return controller.RequestDeletePath(base(), "mirror.txt", &listener, "d"); },
          "ERROR 403 mirror.txt [d]" },
        { [&] {
             // One path outside is enough for a refusal, whether it is the destination as here or
             // the source as in the copy below. The answer names both.
             return controller.RequestMoveFile(base(), "timers/1.timer", "escape/1.timer", &listener, "m");
         },
          "ERROR 403 timers/1.timer,escape/1.timer [m]" },
        { [&] {
             return controller.RequestCopyFile(base(), "../outside/secret.txt", "stolen.txt", &listener, "p");
         },
          "ERROR 403 ../outside/secret.txt,stolen.txt [p]" },
    };
    for (const auto &[request, answer] : requests)
        EXPECT_EQ(answersOf(request), QStringList { answer });

    // A record brings its own folder, so its path needs the same check as one passed as text. With
    // a new number pending, the refusal names both files.
    const auto stray = std::make_shared<TestRecord>("../outside/", 5, ".timer", "x");
    stray->newResID = 6;
    EXPECT_EQ(answersOf([&] { return controller.RequestStoreResource(base(), stray, &listener, "r"); }),
              QStringList { "ERROR 403 ../outside/5.timer,../outside/6.timer [r]" });
    // The numbers change only with a successful renumbering; after a refusal the record still has
    // its old number and the pending one.
    EXPECT_EQ(stray->resID, 5);
    EXPECT_EQ(stray->newResID, 6);
    // Loading goes by the present number and ignores the pending one, so only 5.timer is named. As
    // with a missing resource, the request returns false and the answer still follows.
    EXPECT_EQ(answersOf([&] { return controller.RequestLoadResource(base(), stray, &listener, "o"); }, false),
              QStringList { "ERROR 403 ../outside/5.timer [o]" });

    // Entries are sorted by name by default, so the list can be compared exactly: new.txt must not
    // have appeared, whether through the link or through "..".
    EXPECT_EQ(QDir(temporary.filePath(QStringLiteral("outside")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList { "deep", "secret.txt" }));
    EXPECT_TRUE(QDir(temporary.filePath(QStringLiteral("outside/deep"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("made"))));
    // The refused deletion must leave the link itself in place, not just the file it points to.
    EXPECT_TRUE(QFileInfo(inShow(QStringLiteral("mirror.txt"))).isSymLink());
    EXPECT_TRUE(QFileInfo(inShow(QStringLiteral("timers/1.timer"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("stolen.txt"))));
}

// ---- Listeners and the show folder going away

TEST_F(OfflineShowFolder, AnAnswerForAListenerThatHasGoneIsDropped)
{
    // Allocated by hand so that it can be deleted at a chosen moment: after both requests have
    // scheduled their answers and before the event loop delivers them.
    auto *closing = new FileListener;
    ASSERT_TRUE(controller.RequestLoadFile(base(), QStringLiteral("show.cfg"), closing, 1));
    ASSERT_TRUE(controller.GetDirectoryListingFromPath(base(), QString(), closing, 2));
    delete closing;
    drain(); // the sanitizer catches a call on the deleted listener
    SUCCEED();
}

TEST_F(OfflineShowFolder, AListingOfAPathTheFileSystemCannotHoldClosesTheEditorWindow)
{
    // Created before the request so that it is there to record the message shown while the request
    // is failing.
    RecordingHooks hooks;
    // The string keeps its length, so the null character stays in the middle of the path, where
    // the file system would take it as the end of the name.
    const QString broken = QStringLiteral("timers/") + QChar(0) + QStringLiteral("x");
    // A folder that is merely missing lists as empty, as "zones/" does in the first test. This
    // path cannot be looked up at all, so the listing raises the exception that closes the window.
    EXPECT_THROW(controller.GetDirectoryListingFromPath(base(), broken, &listener, 1),
                 MorvantisExceptions::CloseEditorWindow);
    // The user is told once, and by the time the exception arrives here. This is fatal because the
    // next line reads the first message.
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages.first().text,
              QStringLiteral("This window must close because the show file is no longer available."));
    // The exception takes the place of an answer: not even an end item may follow once the window
    // is closing.
    drain();
    EXPECT_EQ(listener.calls, QStringList());
}
