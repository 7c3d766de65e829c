// The file requests of a live show controller against the device double: the
// SD card is Apache's WebDAV folder, so every effect is checked on disk.
#include "DeviceDouble.h"
#include "controller/FileRequestTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "device/DeviceResource.h"
#include "device/controller/Morvantis.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/http/MVHTTPSocket.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace FileRequestTestSupport;

// A live controller reached at the double's address, with the card's credentials.
class LiveController : public ::testing::Test
{
public:
    // options is read here, not in a constructor, so a derived fixture can still change it in its
    // own constructor before the double starts. A fatal assertion in SetUp keeps googletest from
    // running the test body.
    void SetUp() override
    {
        ASSERT_TRUE(device.start(options));
        controller.externalAddress->setValue(device.address());
        // The cache holds "user:password" in base64, the form HTTP Basic authentication sends.
        // RefusedCredentialsCountUntilASuccessfulRequest replaces it to provoke a 401.
        controller.setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
        // mkpath also makes the folders above, so this line creates shows/ and shows/Gala/ too.
        // Tests count on timers/ and cues/ being there and on every other folder of the show being
        // missing.
        ASSERT_TRUE(QDir(device.sdCardFolder()).mkpath(QStringLiteral("shows/Gala/timers")));
        ASSERT_TRUE(QDir(device.sdCardFolder()).mkpath(QStringLiteral("shows/Gala/cues")));
    }

    QString onCard(const QString &path) const { return QDir(device.sdCardFolder()).filePath(path); }
    QString inShow(const QString &path) const { return onCard(QStringLiteral("shows/Gala/") + path); }
    // A file that cannot be opened reads as "<missing>", so a comparison can tell it from an empty
    // file, which gives an empty array.
    QByteArray read(const QString &path) const
    {
        QFile file(inShow(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // WriteOnly empties an existing file first, and the QFile closes on return, so the bytes are
    // on disk before the next request is sent. The folder must exist already, or the result is
    // false.
    bool write(const QString &path, const QByteArray &bytes) const
    {
        QFile file(inShow(path));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // A free slot is a null pointer. One busy slot is enough to make the answer false.
    bool poolIsEmpty() const
    {
        for (int slot = 0; slot < Morvantis::kWebDAVSocketCount; ++slot)
            if (controller.webDAVSocket(slot))
                return false;
        return true;
    }
    // A listener can hear its answer while a socket is still in the pool. Tests that check for
    // "nothing more was sent" therefore wait here before they look at the calls or the disk.
    bool waitForEmptyPool() const
    {
        return TestSupport::waitFor([&] { return poolIsEmpty(); });
    }

    // The requests that reached the card in the show, in order: "PUT timers/5.timer 201".
    QStringList showRequests() const
    {
        QStringList requests;
        // A log line is "method path status" split at blanks. "PUT
        // /sdcard/shows/Gala/timers/5.timer 201" gives three parts, and section() keeps what
        // follows the first "/shows/Gala/", so the entry reads "PUT timers/5.timer 201".
        for (const QString &line : device.accessLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char(' '));
            // The size check comes first because parts[1] and parts[2] are read afterwards.
            // Requests outside the show, such as one for shows/.activeshow, are left out.
            if (parts.size() > 2 && parts[1].contains(QStringLiteral("/shows/Gala/")))
                requests << parts[0] + QLatin1Char(' ') + parts[1].section(QStringLiteral("/shows/Gala/"), 1)
                        + QLatin1Char(' ') + parts[2];
        }
        return requests;
    }

    // The base path of most requests. It ends in a slash, and the paths given with it and told to
    // the listener are relative to it.
    const QString show = QStringLiteral("shows/Gala/");
    DeviceDoubleOptions options;
    // Members are destroyed in reverse order, so the controller goes while the double it talks to
    // still exists.
    DeviceDouble device;
    Morvantis controller;
    FileListener listener;
};

} // namespace

// ---- Listing and loading

TEST_F(LiveController, ListingGivesTheFolderFirstThenItsItemsThenAnEmptyName)
{
    // Five bytes, which is the size the listing must give: "ITEM timers/a.timer 5 file [7]".
    ASSERT_TRUE(write(QStringLiteral("timers/a.timer"), "12345"));
    ASSERT_TRUE(QDir(inShow(QString())).mkpath(QStringLiteral("timers/sub")));

    ASSERT_TRUE(controller.GetDirectoryListingFromPath(show, QStringLiteral("timers/"), &listener, 7));
    // Four calls: the folder itself, the file, the subfolder and the closing empty name. The order
    // of the two items in the middle is left open, so they are looked up with contains() and not
    // by position.
    ASSERT_TRUE(listener.waitForCalls(4)) << listener.calls.join('\n').toStdString();
    ASSERT_EQ(listener.calls.size(), 4);
    EXPECT_EQ(listener.calls.first(), QStringLiteral("ITEM timers/ 0 folder [7]"));
    EXPECT_TRUE(listener.calls.contains(QStringLiteral("ITEM timers/a.timer 5 file [7]")));
    EXPECT_TRUE(listener.calls.contains(QStringLiteral("ITEM timers/sub/ 0 folder [7]")));
    // The empty name, written "<end>" by the test listener, tells the caller that the listing is
    // complete. It carries the caller's 7 like the items before it.
    EXPECT_EQ(listener.calls.last(), QStringLiteral("ITEM <end> 0 file [7]"));
    EXPECT_TRUE(waitForEmptyPool());
    EXPECT_TRUE(controller.httpUnlocked());
}

TEST_F(LiveController, LoadingAFileGivesItsBytesAndAResourceOnlyItsRange)
{
    // 30000 bytes is longer than the 24576 a cue record is read with, so a whole read and a range
    // read give different results.
    const QByteArray cueFile = Pattern('a', 30000);
    ASSERT_TRUE(write(QStringLiteral("cues/5.cue"), cueFile));
    ASSERT_TRUE(
        controller.RequestLoadFile(show, QStringLiteral("cues/5.cue"), &listener, QStringLiteral("f")));
    const auto cue = TestRecord::Cue(5, {});
    ASSERT_TRUE(controller.RequestLoadResource(show, cue, &listener, QStringLiteral("r")));
    ASSERT_TRUE(listener.waitForCalls(2));

    // The two loads run on sockets of their own and may end in either order, hence the sort before
    // the comparison.
    QStringList calls = listener.calls;
    calls.sort();
    EXPECT_EQ(calls, (QStringList { "DATA 30000 [f]", "DATA record [r]" }));
    // The record gets the first 24576 bytes; the remaining 5424 are not read, as this record was
    // given no recordSize.
    EXPECT_EQ(cue->filled, cueFile.left(24576));
    // The listener must be handed the same object the caller passed in, not a copy, because the
    // caller looks for the result in its own record.
    for (const QVariant &object : std::as_const(listener.objects)) {
        if (object.metaType() == QMetaType::fromType<MVWebDAVRecordPtr>()) {
            EXPECT_EQ(object.value<MVWebDAVRecordPtr>().get(), cue.get()) << "not the caller's own resource";
        }
    }
}

// A record that runs past its range is read again whole before its listener
// hears once; a record whose range held it all is read once.
TEST_F(LiveController, ARecordCutByItsRangeIsReadWholeBeforeItsListenerHears)
{
    const QByteArray cueFile = Pattern('a', 30000);
    ASSERT_TRUE(write(QStringLiteral("cues/5.cue"), cueFile));
    ASSERT_TRUE(write(QStringLiteral("cues/6.cue"), cueFile));
    const auto cut = TestRecord::Cue(5, {});
    // 30000 is past the 24576 of the range, so the first answer is incomplete and a second, whole
    // read has to follow.
    cut->recordSize = cueFile.size();
    const auto held = TestRecord::Cue(6, {});
    // The boundary case: a size equal to the range counts as held, so no second read is made
    // although the file on the card is longer.
    held->recordSize = 24576;
    ASSERT_TRUE(controller.RequestLoadResource(show, cut, &listener, QStringLiteral("cut")));
    ASSERT_TRUE(controller.RequestLoadResource(show, held, &listener, QStringLiteral("held")));
    ASSERT_TRUE(listener.waitForCalls(2));
    // Waiting for the pool as well as the two calls gives a surplus answer from the second read
    // the time to show up in the list.
    ASSERT_TRUE(waitForEmptyPool());
    QStringList calls = listener.calls;
    calls.sort();
    EXPECT_EQ(calls, (QStringList { "DATA record [cut]", "DATA record [held]" }));
    EXPECT_EQ(cut->filled, cueFile);
    // The file has 30000 bytes, so 24576 here proves that the whole read was not made for this
    // record.
    EXPECT_EQ(held->filled, cueFile.left(24576));

    // A missing file is told as it is, with the caller's own data.
    const auto missing = TestRecord::Cue(9, {});
    // The size would ask for a second read, but the first one already fails, and the caller must
    // hear that failure once.
    missing->recordSize = cueFile.size();
    ASSERT_TRUE(controller.RequestLoadResource(show, missing, &listener, QStringLiteral("gone")));
    ASSERT_TRUE(listener.waitForCalls(3));
    EXPECT_EQ(listener.calls.last(), QStringLiteral("ERROR 404 cues/9.cue [gone]"));
}

TEST_F(LiveController, LoadingAMissingFileAnswers404)
{
    ASSERT_TRUE(controller.RequestLoadFile(show, QStringLiteral("timers/9.timer"), &listener, 1));
    ASSERT_TRUE(listener.waitForCalls(1));
    EXPECT_EQ(listener.calls, (QStringList { "ERROR 404 timers/9.timer [1]" }));
}

// ---- Storing

TEST_F(LiveController, StoringFilesAndRecordsAcknowledgesWithKind4)
{
    // The old timer is 500 bytes and the new one 10, so any bytes left over from the old file
    // would show in the comparison below.
    ASSERT_TRUE(write(QStringLiteral("timers/5.timer"), Pattern('x', 500)));
    const QByteArray oldCue = Pattern('a', 30000);
    ASSERT_TRUE(write(QStringLiteral("cues/3.cue"), oldCue));

    // The base folder is shows/ here, not the show, and the acknowledged path is relative to it:
    // ".activeshow".
    ASSERT_TRUE(controller.RequestStoreFile(QStringLiteral("shows/"), QStringLiteral(".activeshow"), "Gala",
                                            &listener, QStringLiteral("marker")));
    ASSERT_TRUE(controller.RequestStoreResource(show, TestRecord::Timer(5, "timer five"), &listener,
                                                QStringLiteral("timer")));
    // Exactly the cue's range. Bytes 0 to 24575 are replaced and the last 5424 of the old 30000
    // must survive, so the file keeps its length.
    const QByteArray newHead = Pattern('K', 24576);
    ASSERT_TRUE(
        controller.RequestStoreResource(show, TestRecord::Cue(3, newHead), &listener, QStringLiteral("cue")));
    ASSERT_TRUE(listener.waitForCalls(3));

    // Three stores run side by side, so their answers are sorted: ".activeshow" before "cues"
    // before "timers".
    QStringList calls = listener.calls;
    calls.sort();
    EXPECT_EQ(calls,
              (QStringList { "ACK 4 .activeshow [marker]", "ACK 4 cues/3.cue [cue]",
                             "ACK 4 timers/5.timer [timer]" }));
    QFile marker(onCard(QStringLiteral("shows/.activeshow")));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("Gala"));
    // A whole record replaces a longer file; a cue keeps what lies past its range.
    EXPECT_EQ(read(QStringLiteral("timers/5.timer")), QByteArray("timer five"));
    EXPECT_EQ(read(QStringLiteral("cues/3.cue")), newHead + oldCue.mid(24576));
}

class LiveControllerLogged : public LiveController
{
public:
    // Set in the constructor because the base SetUp starts the double with these options.
    // showRequests() reads the log this turns on.
    LiveControllerLogged() { options.accessLog = true; }
};

// A store or a new folder whose folder is missing (the card answers 409) makes
// the folder, the nearest first and a missing one above it before it, and is
// sent once more; the caller hears once, with its own data. A folder in
// the way of a file leaves the store's own answer; a folder the card refuses
// to make answers with its own refusal (below).
TEST_F(LiveControllerLogged, AStoreMakesTheFoldersItWritesInto)
{
    // stations/1/ exists and only html/ below it is missing, so the first case needs a single
    // MKCOL.
    ASSERT_TRUE(QDir(inShow(QString())).mkpath(QStringLiteral("stations/1")));
    // SetUp has made timers/, so it is taken away again to let the record's PUT run into a 409.
    ASSERT_TRUE(QDir(inShow(QStringLiteral("timers"))).removeRecursively());
    ASSERT_TRUE(write(QStringLiteral("plain"), "a file, no folder"));
    // The folder and the sound file in it are deleted when this object goes, so it has to outlive
    // the request that reads the file.
    QTemporaryDir here;
    const QString local = here.filePath(QStringLiteral("sound.wav"));
    {
        // The inner block closes the file, so its 3145728 bytes are on disk before the controller
        // opens it. The body is needed twice, since the first PUT is answered 409 and the second
        // must send it again.
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(Pattern('s', 3 * 1024 * 1024)) > 0);
    }
    // The cases run in order on one card. Each gives the exact requests expected in the log, the
    // refused ones included, and the single answer the caller may hear.
    const struct
    {
        const char *name;
        std::function<bool()> request;
        QString path;
        QStringList requests;
        QString answer;
    } cases[] = {
        { "a file in a missing folder",
          [&] {
              return controller.RequestStoreFile(show, QStringLiteral("stations/1/html/0.layout"), "{}",
                                                 &listener, QStringLiteral("layout"));
          },
          QStringLiteral("stations/1/html/0.layout"),
          { "PUT stations/1/html/0.layout 409", "MKCOL stations/1/html/ 201",
            "PUT stations/1/html/0.layout 201" },
          QStringLiteral("ACK 4 stations/1/html/0.layout [layout]") },
        { "a record whose folder is missing",
          [&] {
              return controller.RequestStoreResource(show, TestRecord::Timer(5, "timer five"), &listener,
                                                     QStringLiteral("timer"));
          },
          QStringLiteral("timers/5.timer"),
          { "PUT timers/5.timer 409", "MKCOL timers/ 201", "PUT timers/5.timer 201" },
          QStringLiteral("ACK 4 timers/5.timer [timer]") },
        { "a local file two folders down",
          [&] {
              // Two folders are missing. The nearest, sounds/new/, is tried first and gets 409,
              // then sounds/ is made, then sounds/new/ again, and only then is the file sent a
              // second time.
              return controller.RequestStoreLocalFile(show, QStringLiteral("sounds/new/a.wav"), local,
                                                      &listener, QStringLiteral("sound"));
          },
          QStringLiteral("sounds/new/a.wav"),
          { "PUT sounds/new/a.wav 409", "MKCOL sounds/new/ 409", "MKCOL sounds/ 201", "MKCOL sounds/new/ 201",
            "PUT sounds/new/a.wav 201" },
          QStringLiteral("ACK 4 sounds/new/a.wav [sound]") },
        // A new station in a show that has no station yet.
        { "a folder whose parent is missing",
          [&] {
              // Making a folder follows the same path as a store, but the request sent once more
              // is the MKCOL itself, and the answer is kind 1 instead of 4.
              return controller.RequestCreateDirectory(show, QStringLiteral("zones/new/"), &listener,
                                                       QStringLiteral("folder"));
          },
          QStringLiteral("zones/new/"),
          { "MKCOL zones/new/ 409", "MKCOL zones/ 201", "MKCOL zones/new/ 201" },
          QStringLiteral("ACK 1 zones/new/ [folder]") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        listener.calls.clear();
        // The log grows through all the cases, so only the lines after this count belong to the
        // current one. The first case adds 3, and the second then starts at entry 3.
        const qsizetype before = showRequests().size();
        ASSERT_TRUE(c.request());
        ASSERT_TRUE(listener.waitForCalls(1));
        // The folder requests use sockets too, so an empty pool means the whole chain has ended
        // and not just the first request.
        ASSERT_TRUE(waitForEmptyPool());
        // httpd writes a line once it has answered; fewer lines are told by the comparison.
        TestSupport::waitFor([&] { return showRequests().size() >= before + c.requests.size(); });
        // The lists are joined and turned into std::string so that googletest prints them readably
        // when they differ.
        EXPECT_EQ(showRequests().mid(before).join(u'|').toStdString(), c.requests.join(u'|').toStdString());
        EXPECT_EQ(listener.calls.join(u'|').toStdString(), c.answer.toStdString());
        // The trailing slash decides what must be on the card: "zones/new/" a folder,
        // "timers/5.timer" a file.
        const QFileInfo made(inShow(c.path));
        EXPECT_TRUE(c.path.endsWith(u'/') ? made.isDir() : made.isFile());
    }

    // Below a file no folder can be made: the caller hears the store's answer once.
    listener.calls.clear();
    // "plain" is a file, so no folder of that name can be made for x.cfg. The attempt has to end
    // with one error and not go on trying.
    ASSERT_TRUE(controller.RequestStoreFile(show, QStringLiteral("plain/x.cfg"), "x", &listener, 9));
    ASSERT_TRUE(listener.waitForCalls(1));
    ASSERT_TRUE(waitForEmptyPool());
    QCoreApplication::processEvents(); // a request sent after the answer would be in the pool now
    EXPECT_TRUE(poolIsEmpty());
    EXPECT_EQ(listener.calls.size(), 1) << qPrintable(listener.calls.join(u'\n'));
    // Only the start is compared, so the test leaves the status code open.
    EXPECT_TRUE(listener.calls.value(0).startsWith(QStringLiteral("ERROR ")))
        << qPrintable(listener.calls.value(0));
    EXPECT_EQ(read(QStringLiteral("plain")), QByteArray("a file, no folder"));
}

// A store into a folder whose listing answered 404 makes the folder first (the
// highest one known missing down to its own), not after the card's 409: the
// record goes once. A folder listed, or made since, takes the store alone.
TEST_F(LiveControllerLogged, AStoreIntoAFolderItsListingMissedMakesTheFolderFirst)
{
    // Builds a one-line record whose path is folder, number and suffix: record("timecode/", 1) is
    // stored as "timecode/1.rec".
    const auto record = [](const char *folder, qint64 number) {
        return std::make_shared<TestRecord>(QString::fromLatin1(folder), number, QStringLiteral(".rec"), "one");
    };
    // The order of the cases matters: the second has no listing and expects a lone PUT because the
    // first has made timecode/.
    const struct
    {
        const char *name;
        const char *listed; // the folder listed first, none: no listing
        std::function<bool()> request;
        QStringList requests;
        QString answer;
    } cases[] = {
        { "a record", "timecode/",
          [&] { return controller.RequestStoreResource(show, record("timecode/", 1), &listener, 1); },
          { "PROPFIND timecode/ 404", "MKCOL timecode/ 201", "PUT timecode/1.rec 201" },
          QStringLiteral("ACK 4 timecode/1.rec [1]") },
        { "the next record into the folder made", nullptr,
          [&] { return controller.RequestStoreResource(show, record("timecode/", 2), &listener, 2); },
          { "PUT timecode/2.rec 201" }, QStringLiteral("ACK 4 timecode/2.rec [2]") },
        { "a file below a missing folder", "stations/",
          [&] {
              // The listing told only that stations/ is missing, but whatever lies below a missing
              // folder is missing too. The three folders are made from the top down without a
              // failed attempt: stations/, stations/1/, stations/1/html/.
              return controller.RequestStoreFile(show, QStringLiteral("stations/1/html/0.layout"), "{}", &listener,
                                                 3);
          },
          { "PROPFIND stations/ 404", "MKCOL stations/ 201", "MKCOL stations/1/ 201", "MKCOL stations/1/html/ 201",
            "PUT stations/1/html/0.layout 201" },
          QStringLiteral("ACK 4 stations/1/html/0.layout [3]") },
        { "a folder listed without its slash", "functions",
          [&] {
              // The folder was listed as "functions" while the file's folder is "functions/". Both
              // must count as the same folder, or the store would start with a PUT and a 409.
              return controller.RequestStoreFile(show, QStringLiteral("functions/1.fn"), "x", &listener, 4);
          },
          { "PROPFIND functions 404", "MKCOL functions/ 201", "PUT functions/1.fn 201" },
          QStringLiteral("ACK 4 functions/1.fn [4]") },
        { "a new folder", "zones/",
          [&] { return controller.RequestCreateDirectory(show, QStringLiteral("zones/new/"), &listener, 5); },
          { "PROPFIND zones/ 404", "MKCOL zones/ 201", "MKCOL zones/new/ 201" },
          QStringLiteral("ACK 1 zones/new/ [5]") },
        { "a folder listed", "cues/",
          [&] { return controller.RequestStoreResource(show, record("cues/", 7), &listener, 6); },
          { "PROPFIND cues/ 207", "PUT cues/7.rec 201" }, QStringLiteral("ACK 4 cues/7.rec [6]") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        listener.calls.clear();
        // Taken before the listing, so the PROPFIND is among the requests compared below.
        const qsizetype before = showRequests().size();
        if (c.listed) {
            ASSERT_TRUE(controller.GetDirectoryListingFromPath(show, QString::fromLatin1(c.listed), &listener, 0));
            // A listing ends in one of two ways: the empty name after a 207, or an error after a
            // 404. Waiting for only one of them would time out in the other cases.
            ASSERT_TRUE(TestSupport::waitFor([&] {
                return listener.calls.contains(QStringLiteral("ITEM <end> 0 file [0]"))
                    || !listener.calls.filter(QStringLiteral("ERROR")).isEmpty();
            }));
            ASSERT_TRUE(waitForEmptyPool());
            // The listing's own calls are dropped, so that the wait and the comparison below see
            // the answer of the store alone.
            listener.calls.clear();
        }
        ASSERT_TRUE(c.request());
        ASSERT_TRUE(listener.waitForCalls(1));
        ASSERT_TRUE(waitForEmptyPool());
        // Delivers events that are already posted, so a second answer that was only queued would
        // be in the list before it is compared.
        QCoreApplication::processEvents();
        TestSupport::waitFor([&] { return showRequests().size() >= before + c.requests.size(); });
        EXPECT_EQ(showRequests().mid(before).join(u'|').toStdString(), c.requests.join(u'|').toStdString());
        EXPECT_EQ(listener.calls.join(u'|').toStdString(), c.answer.toStdString());
    }
}

// The card refuses to make the folders "groups/" and "macros/" (403).
class LiveControllerRefusedFolder : public LiveControllerLogged
{
public:
    LiveControllerRefusedFolder()
    {
        // The condition limits the refusal to MKCOL, so a PUT into these folders still gets the
        // card's own 409. Redirect with a 403 takes no target and matches by path prefix, which
        // covers "groups/" with its slash.
        options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MKCOL'\">")
                               << QStringLiteral("Redirect 403 /sdcard/shows/Gala/groups")
                               << QStringLiteral("Redirect 403 /sdcard/shows/Gala/macros")
                               << QStringLiteral("</If>");
    }
};

// A store whose folder the card refuses to make answers its caller once, with
// the folder's own refusal: its code and path, not the store's "folder missing".
// The refused folder stays known missing: a later store into it asks for the
// folder first, not for a PUT the card answers 409 again.
TEST_F(LiveControllerRefusedFolder, AStoreWhoseFolderIsRefusedHearsTheFoldersRefusal)
{
    // The third case depends on the first: groups/ was refused there, so it is known to be
    // missing, and the next record starts with the MKCOL and sends no PUT.
    const struct
    {
        const char *name;
        std::function<bool()> request;
        QStringList requests;
    } cases[] = {
        { "a record",
          [&] {
              return controller.RequestStoreResource(
                  show, std::make_shared<TestRecord>(QStringLiteral("groups/"), 1, QStringLiteral(".group"), "one"),
                  &listener, QStringLiteral("mine"));
          },
          { "PUT groups/1.group 409", "MKCOL groups/ 403" } },
        { "a file",
          [&] {
              // A second refused folder, so that this case starts without knowledge of the folder,
              // as the first one does, and its PUT goes out before the MKCOL.
              return controller.RequestStoreFile(show, QStringLiteral("macros/x.cfg"), "x", &listener,
                                                 QStringLiteral("mine"));
          },
          { "PUT macros/x.cfg 409", "MKCOL macros/ 403" } },
        { "a record after its folder's refusal",
          [&] {
              return controller.RequestStoreResource(
                  show, std::make_shared<TestRecord>(QStringLiteral("groups/"), 2, QStringLiteral(".group"), "two"),
                  &listener, QStringLiteral("mine"));
          },
          { "MKCOL groups/ 403" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        listener.calls.clear();
        const qsizetype before = showRequests().size();
        ASSERT_TRUE(c.request());
        ASSERT_TRUE(listener.waitForCalls(1));
        ASSERT_TRUE(waitForEmptyPool());
        QCoreApplication::processEvents();
        TestSupport::waitFor([&] { return showRequests().size() >= before + c.requests.size(); });
        EXPECT_EQ(showRequests().mid(before).join(u'|').toStdString(), c.requests.join(u'|').toStdString());
        // The expected path is taken from the last request of the case: "MKCOL groups/ 403" gives
        // "groups/", so the answer must be "ERROR 403 groups/ [mine]".
        EXPECT_EQ(listener.calls.join(u'|').toStdString(),
                  QStringLiteral("ERROR 403 %1 [mine]").arg(c.requests.last().section(u' ', 1, 1)).toStdString());
    }
}

TEST_F(LiveController, RenumberingARecordDeletesTheOldFileOnlyAfterTheNewOneIsStored)
{
    ASSERT_TRUE(write(QStringLiteral("timers/5.timer"), "old five"));
    const auto timer = TestRecord::Timer(5, "timer now seven");
    // A newResID other than resID asks for a renumbering: the record is written as 7.timer and
    // then 5.timer is deleted. The order matters, because a failed store must leave the old file.
    timer->newResID = 7;
    // The caller hears of the store once the old file has gone, so a listing
    // it starts then never shows the old number again.
    struct : FileListener
    {
        std::function<bool()> oldFileThere;
        // Starts as true, so the check at the end also fails if the store's acknowledgement never
        // comes.
        bool oldFileAtStored = true;
        // Looks at the card at the moment the caller hears, which a check after the wait could not
        // do, then passes the call on so that it is recorded and counted as usual.
        void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override
        {
            if (kind == MVWebDAVListener::Stored)
                oldFileAtStored = oldFileThere();
            FileListener::FILE_ReceiveACK(path, kind, userData);
        }
    } listener;
    listener.oldFileThere = [&] { return QFileInfo::exists(inShow(QStringLiteral("timers/5.timer"))); };

    ASSERT_TRUE(controller.RequestStoreResource(show, timer, &listener, QStringLiteral("mine")));
    // The record has its new number as soon as the request returns, before any answer. newResID
    // goes back to -1, which means no renumbering is pending, so storing it again is a plain
    // store.
    EXPECT_EQ(timer->resID, 7);
    EXPECT_EQ(timer->newResID, -1);
    ASSERT_TRUE(listener.waitForCalls(2));
    // The deletion is told as well, after the store and with empty user data, so the caller can
    // tell it from the answer to its own request.
    EXPECT_EQ(listener.calls, (QStringList { "ACK 4 timers/7.timer [mine]", "ACK 2 timers/5.timer []" }));
    EXPECT_FALSE(listener.oldFileAtStored);
    EXPECT_EQ(read(QStringLiteral("timers/7.timer")), QByteArray("timer now seven"));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("timers/5.timer"))));
    EXPECT_TRUE(waitForEmptyPool());
}

TEST_F(LiveController, RenumberingWhoseStoreIsRefusedKeepsTheOldFile)
{
    ASSERT_TRUE(write(QStringLiteral("timers/5.timer"), "old five"));
    // A folder in the way of the new file: the device refuses the PUT (with a redirect to the folder).
    ASSERT_TRUE(QDir(inShow(QString())).mkpath(QStringLiteral("timers/7.timer")));
    // The store to 7.timer has to fail with the old file still in place, since the deletion may
    // only follow a successful store.
    const auto timer = TestRecord::Timer(5, "timer now seven");
    timer->newResID = 7;

    ASSERT_TRUE(controller.RequestStoreResource(show, timer, &listener, QStringLiteral("mine")));
    ASSERT_TRUE(listener.waitForCalls(1));
    ASSERT_TRUE(waitForEmptyPool());
    // One call and no "ACK 2": the deletion was not sent.
    EXPECT_EQ(listener.calls, (QStringList { "ERROR 301 timers/7.timer [mine]" }));
    EXPECT_EQ(read(QStringLiteral("timers/5.timer")), QByteArray("old five"));
}

// With the other seven sockets busy, the write waits for the move's own
// socket to free.
TEST_F(LiveController, RenumberingACueMovesItsFileThenWritesItsRange)
{
    // The cases use different numbers, so the files left by the first cannot affect the second.
    const struct
    {
        qint64 from;
        qint64 to;
        bool othersBusy;
    } cases[] = { { 5, 6, false }, { 8, 9, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.othersBusy);
        const QString oldPath = QStringLiteral("cues/%1.cue").arg(c.from);
        const QString newPath = QStringLiteral("cues/%1.cue").arg(c.to);
        const QByteArray oldCue = Pattern('a', 30000);
        ASSERT_TRUE(write(oldPath, oldCue));
        // Only the range is written, so the cue's tail exists nowhere but in the old file. That is
        // why the file is moved first and its head then overwritten, instead of being stored anew
        // and the old one deleted.
        const QByteArray newHead = Pattern('K', 24576);
        const auto cue = TestRecord::Cue(c.from, newHead);
        cue->newResID = c.to;
        listener.calls.clear();

        ASSERT_TRUE(controller.RequestStoreResource(show, cue, &listener, QStringLiteral("mine")));
        // The move has just taken slot 0 of the empty pool, so the loop takes the slots from 1 up.
        // The write then has no socket to use until the move gives its own back.
        QList<MVWebDAVSocket *> held;
        for (int slot = 1; c.othersBusy && slot < Morvantis::kWebDAVSocketCount; ++slot)
            held << controller.NextAvailableWebDAVSocket(show);
        ASSERT_TRUE(listener.waitForCalls(1));
        // The held sockets are released only after the answer, which shows that the write did not
        // need one of them.
        for (MVWebDAVSocket *socket : held)
            socket->Release();
        ASSERT_TRUE(waitForEmptyPool());
        // One call for two requests: the move is not told to the caller, only the write that
        // completes the store.
        EXPECT_EQ(listener.calls, QStringList { QStringLiteral("ACK 4 %1 [mine]").arg(newPath) });
        EXPECT_EQ(read(newPath), newHead + oldCue.mid(24576));
        EXPECT_FALSE(QFileInfo::exists(inShow(oldPath)));
    }
}

TEST_F(LiveController, RenumberingACueWhoseMoveIsRefusedWritesNothing)
{
    // With no cues/5.cue the move gets a 404, and the range must not be sent after it, as it would
    // create a cue with a head and no tail.
    const auto cue = TestRecord::Cue(5, Pattern('K', 24576)); // no file 5 on the card
    cue->newResID = 6;

    ASSERT_TRUE(controller.RequestStoreResource(show, cue, &listener, QStringLiteral("mine")));
    ASSERT_TRUE(listener.waitForCalls(1));
    ASSERT_TRUE(waitForEmptyPool());
    // The error is that of the move, so it names both paths, source first, joined by a comma.
    EXPECT_EQ(listener.calls, (QStringList { "ERROR 404 cues/5.cue,cues/6.cue [mine]" }));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("cues/6.cue"))));
}

TEST_F(LiveController, ARefusedRecordIsAnsweredLaterAndNothingIsWrittenOrRenumbered)
{
    RefusedStoreScene scene;
    // A fatal assertion inside Prepare leaves only Prepare. This wrapper ends the test as well, so
    // it does not go on with a half-made scene.
    ASSERT_NO_FATAL_FAILURE(scene.Prepare(*this));

    ASSERT_TRUE(controller.RequestStoreResource(show, scene.timer, &listener, QStringLiteral("mine")));
    // The request returns true although the record is refused. The error comes later from the
    // event loop, so a caller is not called back while it is still inside its own request.
    EXPECT_EQ(listener.calls, QStringList()) << "answered inside the request";
    // No socket is taken, so the 422 is the controller's own answer and not one from the card.
    EXPECT_TRUE(poolIsEmpty());
    ASSERT_TRUE(listener.waitForCalls(1));
    EXPECT_EQ(listener.calls, (QStringList { "ERROR 422 timers/5.timer [mine]" }));
    scene.ExpectNothingChanged(*this);
}

TEST_F(LiveController, ARecordStoredWholeReplacesItsLongerFile)
{
    WholeStoreScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.Prepare(*this));

    // Stored whole, this cue does not keep the tail of a longer file, unlike a cue written by its
    // range.
    ASSERT_TRUE(controller.RequestStoreResource(show, scene.cue, &listener, QStringLiteral("cue")));
    ASSERT_TRUE(listener.waitForCalls(1));
    ASSERT_TRUE(controller.RequestStoreResource(show, scene.renumbered, &listener, QStringLiteral("moved")));
    // Three calls: one for the plain store and two for the renumbering. A whole cue is renumbered
    // like a timer, by a store and a deletion, as its old file holds nothing that must be kept.
    ASSERT_TRUE(listener.waitForCalls(3));
    ASSERT_TRUE(waitForEmptyPool());
    EXPECT_EQ(listener.calls, (QStringList { "ACK 4 cues/3.cue [cue]", "ACK 4 cues/6.cue [moved]",
                                             "ACK 2 cues/5.cue []" }));
    scene.ExpectStored(*this);
}

TEST_F(LiveController, StoringUnderTheSameNumberIsAPlainStore)
{
    ASSERT_TRUE(write(QStringLiteral("timers/5.timer"), "old five"));
    const auto timer = TestRecord::Timer(5, "still five");
    // The new number equals the old one. Treated as a renumbering, this would delete the file it
    // had just written.
    timer->newResID = 5;

    ASSERT_TRUE(controller.RequestStoreResource(show, timer, &listener, QStringLiteral("mine")));
    ASSERT_TRUE(listener.waitForCalls(1));
    // A deletion sent after the store would still hold a socket, so the calls are compared only
    // once the pool is empty.
    ASSERT_TRUE(waitForEmptyPool());
    EXPECT_EQ(listener.calls, (QStringList { "ACK 4 timers/5.timer [mine]" }));
    EXPECT_EQ(read(QStringLiteral("timers/5.timer")), QByteArray("still five"));
    EXPECT_EQ(timer->newResID, -1);
}

// ---- Deleting, moving, copying and creating folders

TEST_F(LiveController, FolderAndFileOperationsAcknowledgeWithTheirKindAndPaths)
{
    ASSERT_TRUE(write(QStringLiteral("timers/1.timer"), "one"));
    // Runs one request and expects exactly one answer. A fatal assertion in here leaves only the
    // lambda, so the steps after a failed one still run.
    const auto step = [&](const std::function<bool()> &request, const QString &answer) {
        listener.calls.clear();
        ASSERT_TRUE(request());
        ASSERT_TRUE(listener.waitForCalls(1));
        EXPECT_EQ(listener.calls, QStringList { answer });
    };
    // The steps build on each other: the folder made here takes the copy, the copy is moved inside
    // it, and the last step deletes the folder with its file.
    step([&] { return controller.RequestCreateDirectory(show, QStringLiteral("stacks/"), &listener, 1); },
         QStringLiteral("ACK 1 stacks/ [1]"));
    step(
        [&] {
            // A copy or a move is answered with both paths, source first, joined by a comma. A
            // request with one path gets just that path back.
            return controller.RequestCopyFile(show, QStringLiteral("timers/1.timer"),
                                              QStringLiteral("stacks/1.timer"), &listener, 2);
        },
        QStringLiteral("ACK 5 timers/1.timer,stacks/1.timer [2]"));
    step(
        [&] {
            return controller.RequestMoveFile(show, QStringLiteral("stacks/1.timer"),
                                              QStringLiteral("stacks/2.timer"), &listener, 3);
        },
        QStringLiteral("ACK 3 stacks/1.timer,stacks/2.timer [3]"));
    EXPECT_EQ(read(QStringLiteral("stacks/2.timer")), QByteArray("one"));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("stacks/1.timer"))));
    // The folder still holds 2.timer, so this also shows that a deletion takes the contents with
    // it. The source of the copy in timers/ must stay.
    step([&] { return controller.RequestDeletePath(show, QStringLiteral("stacks/"), &listener, 4); },
         QStringLiteral("ACK 2 stacks/ [4]"));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("stacks"))));
    EXPECT_EQ(read(QStringLiteral("timers/1.timer")), QByteArray("one"));
}

TEST_F(LiveController, RenamingAShowOntoAnotherIsRefusedWith412WhenItMustNotReplace)
{
    ASSERT_TRUE(QDir(onCard(QString())).mkpath(QStringLiteral("shows/Encore")));
    QFile other(onCard(QStringLiteral("shows/Encore/show.cfg")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("encore") == 6);
    // Closed here so that the six bytes are on disk before the rename is tried; the file is read
    // back through another QFile.
    other.close();

    // The last argument forbids replacing the target. WebDAV answers 412 when the target exists
    // and may not be overwritten; without the flag the whole show Encore would be at stake.
    ASSERT_TRUE(controller.RequestMoveFile(QStringLiteral("shows/"), QStringLiteral("Gala/"),
                                           QStringLiteral("Encore/"), &listener, QStringLiteral("rename"),
                                           true));
    ASSERT_TRUE(listener.waitForCalls(1));
    EXPECT_EQ(listener.calls, (QStringList { "ERROR 412 Gala/,Encore/ [rename]" }));
    EXPECT_TRUE(QFileInfo(onCard(QStringLiteral("shows/Gala"))).isDir());
    QFile kept(onCard(QStringLiteral("shows/Encore/show.cfg")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("encore"));

    // To a free name the same rename goes through.
    listener.calls.clear();
    // The new name has a blank in it, and the answer must give it back as the caller wrote it, not
    // in the encoded form of a URL.
    ASSERT_TRUE(controller.RequestMoveFile(QStringLiteral("shows/"), QStringLiteral("Gala/"),
                                           QStringLiteral("Gala 2/"), &listener, QStringLiteral("rename"),
                                           true));
    ASSERT_TRUE(listener.waitForCalls(1));
    EXPECT_EQ(listener.calls, (QStringList { "ACK 3 Gala/,Gala 2/ [rename]" }));
    EXPECT_TRUE(QFileInfo(onCard(QStringLiteral("shows/Gala 2"))).isDir());
}

// ---- Credentials and the pool

TEST_F(LiveController, RefusedCredentialsCountUntilASuccessfulRequest)
{
    // The request itself fills an empty cache, which is why the cache is checked right after the
    // call and before any answer has come.
    controller.setHttpAuthCache(QString());
    ASSERT_TRUE(controller.RequestLoadFile(show, QStringLiteral("timers/1.timer"), &listener, 1));
    // An empty cache takes the default user with an empty password.
    EXPECT_EQ(controller.httpAuthCache(), QString::fromLatin1(QByteArray("admin:").toBase64()));
    ASSERT_TRUE(listener.waitForCalls(1));
    ASSERT_TRUE(controller.RequestLoadFile(show, QStringLiteral("timers/1.timer"), &listener, 2));
    ASSERT_TRUE(listener.waitForCalls(2));
    EXPECT_EQ(listener.calls,
              (QStringList { "ERROR 401 timers/1.timer [1]", "ERROR 401 timers/1.timer [2]" }));
    // One count for each request refused with 401. The counter is not reset by a new password
    // alone but by the request that succeeds with it.
    EXPECT_EQ(controller.authFailCount(), 2);
    EXPECT_FALSE(controller.httpUnlocked());

    controller.setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
    // The file is written only now. While the credentials are refused the card answers 401 whether
    // the file exists or not.
    ASSERT_TRUE(write(QStringLiteral("timers/1.timer"), "one"));
    ASSERT_TRUE(controller.RequestLoadFile(show, QStringLiteral("timers/1.timer"), &listener, 3));
    ASSERT_TRUE(listener.waitForCalls(3));
    EXPECT_EQ(listener.calls.last(), QStringLiteral("DATA 3 [3]"));
    EXPECT_EQ(controller.authFailCount(), 0);
    EXPECT_TRUE(controller.httpUnlocked());
}

TEST_F(LiveController, WithEverySocketBusyEveryRequestIsRefusedAndNeverAnswered)
{
    LogCapture log;
    // Each listing takes the next free slot from 0 up, and no events run in between, so none of
    // them can finish before the pool is full.
    for (int slot = 0; slot < Morvantis::kWebDAVSocketCount; ++slot) {
        ASSERT_TRUE(controller.GetDirectoryListingFromPath(show, QString(), &listener, slot));
        ASSERT_TRUE(controller.webDAVSocket(slot)) << slot;
    }
    // A listener of its own keeps the refused requests apart from the listings that fill the pool,
    // so any call it gets comes from a request made below.
    FileListener refused;
    const auto timer = TestRecord::Timer(5, "five");
    // A pending renumbering must survive the refusal, or the caller could not simply try again.
    // Both numbers are checked after the requests.
    timer->newResID = 7;
    const QList<std::function<bool()>> requests {
        [&] { return controller.GetDirectoryListingFromPath(show, QString(), &refused, 0); },
        [&] { return controller.RequestLoadFile(show, QStringLiteral("a"), &refused, 0); },
        [&] { return controller.RequestLoadResource(show, timer, &refused, 0); },
        [&] { return controller.RequestStoreFile(show, QStringLiteral("a"), "x", &refused, 0); },
        [&] { return controller.RequestStoreResource(show, timer, &refused, 0); },
        [&] { return controller.RequestDeletePath(show, QStringLiteral("a"), &refused, 0); },
        [&] {
            return controller.RequestMoveFile(show, QStringLiteral("a"), QStringLiteral("b"), &refused, 0);
        },
        [&] {
            return controller.RequestCopyFile(show, QStringLiteral("a"), QStringLiteral("b"), &refused, 0);
        },
        [&] { return controller.RequestCreateDirectory(show, QStringLiteral("a/"), &refused, 0); },
    };
    for (qsizetype i = 0; i < requests.size(); ++i)
        EXPECT_FALSE(requests[i]()) << "request " << i;
    // One line for each of the nine requests, so none was refused silently and none logged twice,
    // the renumbering store included.
    EXPECT_EQ(log.lines.count(QStringLiteral("No WebDAV Sockets Available")), requests.size());
    EXPECT_EQ(timer->resID, 5);
    EXPECT_EQ(timer->newResID, 7);

    // A released slot is the next one taken, below the higher busy ones.
    controller.webDAVSocket(3)->Release();
    // Release empties the slot at once and does not wait for the event loop, so the very next
    // request can have it.
    EXPECT_EQ(controller.webDAVSocket(3), nullptr);
    ASSERT_TRUE(controller.RequestLoadFile(show, QStringLiteral("a"), &refused, 9));
    EXPECT_NE(controller.webDAVSocket(3), nullptr);

    ASSERT_TRUE(waitForEmptyPool());
    // The only answer is for the load sent after slot 3 was freed. For the nine refused requests
    // the false they returned is all the caller gets.
    EXPECT_EQ(refused.calls, (QStringList { "ERROR 404 a [9]" }));
    EXPECT_EQ(listener.calls.count(QStringLiteral("ITEM <end> 0 file [0]")), 1);
}

namespace {

// Runs a step in a posted event of the highest priority: before any deferred
// call of the program posted earlier.
class FirstPostedStep : public QObject
{
public:
    // The step is kept, not run. It runs on this object's thread each time the event sent by
    // post() is delivered.
    explicit FirstPostedStep(std::function<void()> step)
        : mStep(std::move(step))
    { }
    // Qt takes over a posted event and deletes it after delivery, so it has to be created with
    // new.
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority); }
    bool ran = false;

protected:
    bool event(QEvent *event) override
    {
        // Other events go to QObject, which needs them for its own work, such as deferred
        // deletion.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ran = true;
        mStep();
        return true;
    }

private:
    std::function<void()> mStep;
};

} // namespace

// A renumbering whose second request finds every socket busy waits for one to
// free; the caller hears of the store once it is complete, and not before.
TEST_F(LiveController, ARenumberingWaitsForAFreeSocketToDeleteTheOldFile)
{
    LogCapture log;
    ASSERT_TRUE(write(QStringLiteral("timers/5.timer"), "old five"));
    const auto timer = TestRecord::Timer(5, "timer now seven");
    timer->newResID = 7;
    ASSERT_TRUE(controller.RequestStoreResource(show, timer, &listener, QStringLiteral("mine")));
    // The pool was empty, so the store is in slot 0. Its pointer is kept to notice when this
    // socket closes.
    MVWebDAVSocket *store = controller.webDAVSocket(0);
    ASSERT_TRUE(store);
    // Every other slot held, and the store's own taken as soon as it frees.
    QList<MVWebDAVSocket *> held;
    for (int slot = 1; slot < Morvantis::kWebDAVSocketCount; ++slot)
        held << controller.NextAvailableWebDAVSocket(show);
    // Appends to held, so the freed slot ends up last in the list, where it is checked below.
    FirstPostedStep takeFreedSlot([&] { held << controller.NextAvailableWebDAVSocket(show); });
    // aboutToClose comes while the socket is still closing, too early to take its slot. The step
    // is therefore posted and runs from the event loop, ahead of calls posted there with normal
    // priority.
    QObject::connect(store, &QIODevice::aboutToClose, &takeFreedSlot, [&] { takeFreedSlot.post(); });

    // This log line marks the moment the test is about: the store has succeeded, and the deletion
    // has looked for a socket and found none.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return log.lines.contains(
            QStringLiteral("No WebDAV Sockets Available when trying to remove source of moved resource"));
    }));
    // These three checks make sure the scene is the intended one: the step ran, held has every
    // slot, and the last entry is a real socket and not the null of a full pool.
    ASSERT_TRUE(takeFreedSlot.ran);
    ASSERT_EQ(held.size(), Morvantis::kWebDAVSocketCount);
    ASSERT_TRUE(held.last());
    // Between the two requests both files are on the card. The store is not told yet, because a
    // listing made now would show the record under both numbers.
    EXPECT_EQ(read(QStringLiteral("timers/7.timer")), QByteArray("timer now seven"));
    EXPECT_EQ(read(QStringLiteral("timers/5.timer")), QByteArray("old five"));
    EXPECT_EQ(listener.calls, QStringList()) << "the old number is still on the card";

    // A socket frees: the old file goes, then the caller hears of the store.
    held.takeFirst()->Release();
    ASSERT_TRUE(listener.waitForCalls(2));
    EXPECT_EQ(listener.calls, (QStringList { "ACK 4 timers/7.timer [mine]", "ACK 2 timers/5.timer []" }));
    EXPECT_FALSE(QFileInfo::exists(inShow(QStringLiteral("timers/5.timer"))));
    // The first socket was taken out of the list when it was released, so this loop releases each
    // of the others once.
    for (MVWebDAVSocket *socket : held)
        socket->Release();
    EXPECT_TRUE(waitForEmptyPool());
}

// Works on the pool alone, without the device double, as no request is sent.
TEST(MorvantisWebDAVPool, ReleasingASocketThatIsNotInThePoolChangesNothing)
{
    LogCapture log;
    Morvantis controller;
    MVWebDAVSocket *inPool = controller.NextAvailableWebDAVSocket(QStringLiteral("shows/"));
    // Made directly and not by NextAvailableWebDAVSocket, so no slot of the pool points to it.
    MVWebDAVSocket stranger(nullptr, QString());
    controller.ReleaseWebDAVSocket(&stranger);
    // Slot 0 must still hold its own socket: a release looks for the socket it is given and does
    // not free some other slot instead.
    EXPECT_EQ(controller.webDAVSocket(0), inPool);
    EXPECT_EQ(log.lines,
              QStringList { "Somehow a non-existent socket is being released by ReleaseWebDAVSocket()" });
}

// ---- HTTP requests of a listener that goes

namespace {

class SilentListener : public QObject, public MVHTTPListener
{
public:
    // Only counts, so that the test can show that no answer reached the listener.
    void HTTP_ReceiveResponse(const QByteArray &, qint64, const QVariant &, qint64) override { ++answers; }
    int answers = 0;
};

} // namespace

TEST_F(LiveController, DequeueingAListenerReleasesOnlyItsPendingRequests)
{
    // The requests must still be pending when the listener is dequeued. One that had been answered
    // would leave nothing to release, and the test would prove nothing.
    ASSERT_TRUE(
        device.setHttpBehaviour(QStringLiteral("/get.cgi?req=log"), { { QStringLiteral("never"), true } }));
    const QString url = QStringLiteral("http://%1/get.cgi?req=log").arg(device.address());
    SilentListener stopping, other;
    // A QPointer turns null when its object is deleted. The checks below can then accept a socket
    // that is already gone as well as one that is only marked released.
    QPointer<MVHTTPSocket> first = controller.NextAvailableHTTPSocket();
    QPointer<MVHTTPSocket> second = controller.NextAvailableHTTPSocket();
    QPointer<MVHTTPSocket> third = controller.NextAvailableHTTPSocket();
    // The other listener's request sits between the two that go, so releasing by position or
    // stopping at the first match would be noticed.
    first->SendGETRequest(url, 5, &stopping, {});
    second->SendGETRequest(url, 5, &other, {});
    third->SendGETRequest(url, 5, &stopping, {});

    controller.DequeueRequestsForListener(&stopping);
    EXPECT_TRUE(!first || first->released());
    EXPECT_TRUE(!third || third->released());
    // Fatal, because the pointer is used on the next line and again at the end of the test.
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->released());
    // The two freed slots are handed out again, first the lower one.
    MVHTTPSocket *next = controller.NextAvailableHTTPSocket();
    ASSERT_TRUE(next);
    // Slots 0 and 2 are free and 1 is still busy, so the lower free one, index 0, must come first.
    EXPECT_EQ(next->index(), 0);
    next->Release();

    // A second call finds no request of this listener and must leave the other listener's alone.
    controller.DequeueRequestsForListener(&stopping); // nothing pending any more
    EXPECT_FALSE(second->released());
    EXPECT_EQ(stopping.answers, 0);
}
