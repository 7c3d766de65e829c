// Reading a folder listing (the multistatus answer of PROPFIND).
#include "PinnedTZ.h"
#include "RecordingHooks.h"
#include "webdav/WebDAVTestDoubles.h"

#include <QTimeZone>
#include <ctime>

namespace {

// The href goes in as the device would send it, escapes included, and props lands as raw markup
// inside D:prop. A test can therefore nest or misspell properties freely.
QByteArray entry(const QByteArray &href, const QByteArray &props)
{
    return "<D:response><D:href>" + href + "</D:href>\n<D:propstat><D:prop>" + props
        + "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>\n";
}

// The prefixes D and lp1 are both bound to DAV:, so a test that treats them differently shows that
// the prefix as written counts, not the namespace behind it.
QByteArray multistatus(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:multistatus xmlns:D=\"DAV:\" "
           "xmlns:lp1=\"DAV:\">\n"
        + entries + "</D:multistatus>\n";
}

// Has no content length, so a folder is reported with size 0.
const QByteArray kFolder = "<lp1:resourcetype><D:collection/></lp1:resourcetype>"
                           "<lp1:getlastmodified>Tue, 05 Mar 2024 14:07:09 GMT</lp1:getlastmodified>";
// The empty resourcetype makes it a file. The month is in lower case here and capitalised in
// kFolder, so both spellings pass through the listing tests.
const QByteArray kFile = "<lp1:resourcetype/><lp1:getcontentlength>24576</lp1:getcontentlength>"
                         "<lp1:getlastmodified>Tue, 05 mar 2024 14:07:09 GMT</lp1:getlastmodified>";

class WebDAVListing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // list() hands the answers to the socket itself through ReceiveBytes, so the peer must not
        // send one of its own.
        peer.answer = false;
        device.address = peer.address();
        hooks.recordAssertions();
    }

    // The items a listing of timers/ under shows/Demo/ delivers for this body,
    // the answer arriving whole or in pieces of the given size.
    QStringList list(const QByteArray &body, bool close = false, qsizetype piece = 0, bool chunked = false)
    {
        // Each call records into a fresh listener. It stays in the member after the return, so
        // that a test can still read the dates, which the returned calls do not contain.
        listener = std::make_unique<RecordingListener>();
        QPointer<FeedableSocket> socket = new FeedableSocket(&device, QStringLiteral("shows/Demo/"));
        socket->GetDirectoryListingFromPath(QStringLiteral("timers/"), listener.get(), QStringLiteral("u"));
        // The chunked form carries the whole body as one chunk with its size in hexadecimal: 1,000
        // bytes give "3e8". How the answer is cut up for ReceiveBytes is independent of this and
        // set by piece, so a cut may also fall inside the head or the chunk size.
        const QByteArray answer = chunked
            ? "HTTP/1.1 207 Multi-Status\r\nTransfer-Encoding: chunked\r\n\r\n"
                + QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n"
            : "HTTP/1.1 207 Multi-Status\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        // Without a piece size the whole answer is one step. The step is never 0, as the answer
        // has at least its head, so the loop below ends.
        const qsizetype step = piece > 0 ? piece : answer.size();
        for (qsizetype at = 0; at < answer.size() && socket && !socket->released(); at += step)
            socket->ReceiveBytes(answer.mid(at, step));
        // A body that is no listing does not end the request by itself. The tests for such bodies
        // pass close, and the error then comes from the device's end of the connection.
        if (socket && close)
            socket->Event_Error(QAbstractSocket::RemoteHostClosedError);
        // A socket that is still busy is deleted here, since the QPointer does not own it and the
        // next call replaces the listener it was given. If the socket has already been deleted,
        // the QPointer is null.
        if (socket && !socket->released())
            delete socket.data();
        return listener->calls;
    }

    RawPeer peer;
    FakeMorvantis device;
    RecordingHooks hooks;
    std::unique_ptr<RecordingListener> listener;
};

TEST_F(WebDAVListing, EntriesInAnswerOrderThenTheEndItem)
{
    const QByteArray body = multistatus(
        entry("/sdcard/shows/Demo/timers/", kFolder) + entry("/sdcard/shows/Demo/timers/5.timer", kFile)
        + entry("/sdcard/shows/Demo/timers/a%20b+c%C3%A9%E2%82%AC.timer", "<lp1:resourcetype/>"));
    // Both %20 and the plus sign come out as a space. Each escaped byte becomes one character:
    // %C3%A9 gives U+00C3 and U+00A9, not a single é.
    EXPECT_EQ(list(body),
              (QStringList { "ITEM timers/ 0 folder [u]", "ITEM timers/5.timer 24576 file [u]",
                             QStringLiteral("ITEM timers/a b c\u00C3\u00A9\u00E2\u0082\u00AC.timer 0 file [u]"),
                             "ITEM <end> 0 file [u]" }));
    EXPECT_TRUE(hooks.assertions.isEmpty());
}

TEST_F(WebDAVListing, DatesAreGmtShownAsLocalTime)
{
    const PinnedTZ berlin("Europe/Berlin");
    // Runs list() only for the date it leaves in the listener; each call starts from an empty
    // record.
    const auto date = [&](const QByteArray &text) {
        list(multistatus(
            entry("/sdcard/shows/Demo/timers/a", "<lp1:getlastmodified>" + text + "</lp1:getlastmodified>")));
        return listener->dates.value(0);
    };
    const QDateTime march = date("Tue, 05 Mar 2024 14:07:09 GMT");
    // In the system's zone, kept between conversions: the clock time of local time.
    EXPECT_EQ(march.timeZone(), QTimeZone(QByteArrayLiteral("Europe/Berlin")));
    // Berlin is one hour ahead of GMT in early March, so 14:07:09 becomes 15:07:09.
    EXPECT_EQ(march.time(), QTime(15, 7, 9));
    EXPECT_EQ(march.toUTC(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(date("Tue, 05 mar 2024 14:07:09 GMT").date(), QDate(2024, 3, 5));
    // A month name that is not known counts as January, while the day and year are kept. A
    // different layout or a day of 45 makes the date invalid instead.
    EXPECT_EQ(date("Tue, 05 Mrz 2024 14:07:09 GMT").date(), QDate(2024, 1, 5));
    EXPECT_FALSE(date("2024-03-05T14:07:09Z").isValid());
    EXPECT_FALSE(date("Tue, 45 Mar 2024 14:07:09 GMT").isValid());
}

TEST_F(WebDAVListing, NamesArePrefixedAsWrittenWithoutNamespaces)
{
    const QByteArray lower = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" xmlns:lp1=\"DAV:\">"
                             "<d:response><d:href>/sdcard/shows/Demo/timers/x</d:href><d:propstat>"
                             "<lp1:resourcetype><d:collection/></lp1:resourcetype></d:propstat></d:response>"
                             "</d:multistatus>";
    EXPECT_EQ(list(lower), (QStringList { "ITEM timers/x 0 folder [u]", "ITEM <end> 0 file [u]" }));

    // The same properties under D: instead of lp1: are not read, so the size stays 0 and the date
    // invalid, although the entry itself is delivered.
    list(multistatus(entry("/sdcard/shows/Demo/timers/x",
                           "<D:getlastmodified>Tue, 05 Mar 2024 14:07:09 GMT</D:getlastmodified>"
                           "<D:getcontentlength>5</D:getcontentlength>")));
    EXPECT_EQ(listener->calls.value(0), "ITEM timers/x 0 file [u]");
    EXPECT_FALSE(listener->dates.value(0).isValid());

    // A default namespace or another prefix is no listing: the request ends with the close.
    const QByteArray unprefixed = "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\"><response>"
                                  "<href>/sdcard/shows/Demo/timers/x</href></response></multistatus>";
    EXPECT_EQ(list(unprefixed, true), QStringList { "ERROR 102 timers/ [u]" });
    EXPECT_EQ(list("not xml <", true), QStringList { "ERROR 102 timers/ [u]" });
    // An empty multistatus is still a listing: it delivers the end item alone, not an error.
    EXPECT_EQ(list(multistatus(""), true), QStringList { "ITEM <end> 0 file [u]" });
}

TEST_F(WebDAVListing, EntriesOutsideTheListedFolderAreLeftOutWithoutADialog)
{
    // Left out are another show's folder, climbing out with plain dots, the same with escaped
    // dots, and an entry without an href. The fourth entry stays, because the folder is compared
    // without regard to case; its item carries the folder as the request spelled it.
    const QByteArray body = multistatus(
        entry("/sdcard/shows/Other/secret", kFile) + entry("/sdcard/shows/Demo/timers/../../Other/x", kFile)
        + entry("/sdcard/shows/Demo/timers/%2E%2E/x", kFile) + entry("/SDCARD/shows/demo/timers/ok", kFile)
        + "<D:response><D:propstat><D:prop>" + kFile + "</D:prop></D:propstat></D:response>");
    EXPECT_EQ(list(body), (QStringList { "ITEM timers/ok 24576 file [u]", "ITEM <end> 0 file [u]" }));
    EXPECT_TRUE(hooks.assertions.isEmpty());
}

TEST_F(WebDAVListing, NestingPastItsBoundIsNoListing)
{
    // The file's properties sit below the x elements, so the size 24576 in the first case shows
    // that they are found beneath unknown elements too.
    const auto wrapped = [](int depth) {
        return QByteArray("<x>").repeated(depth) + kFile + QByteArray("</x>").repeated(depth);
    };
    // Six levels of the listing itself, twenty of wrapping.
    EXPECT_EQ(list(multistatus(entry("/sdcard/shows/Demo/timers/a", wrapped(20)))),
              (QStringList { "ITEM timers/a 24576 file [u]", "ITEM <end> 0 file [u]" }));
    // About 350 KB of nesting: read like any body that is not a listing.
    EXPECT_EQ(list(multistatus(entry("/sdcard/shows/Demo/timers/a", wrapped(50000))), true),
              QStringList { "ERROR 102 timers/ [u]" });
}

// Read while it arrives: a piece may end anywhere, inside a name, an escape,
// a comment or a quoted value.
TEST_F(WebDAVListing, AListingInPiecesReadsAsAWholeOne)
{
    // Holds what could mislead a reader that looks for the next ">": one in a comment, one in each
    // quoted attribute value, and markup characters in a CDATA section. The first href joins its
    // text, the entity and the CDATA to a&b<c>.
    const QByteArray listing = multistatus(
        "<!-- a > comment --><D:response a=\"x>y\" b='/>'><D:href>/sdcard/shows/Demo/timers/a&amp;b<![CDATA[<c>]]>"
        "</D:href><D:propstat><D:prop>"
        + kFile + "</D:prop></D:propstat></D:response>\n" + entry("/sdcard/shows/Demo/timers/sub/", kFolder)
        + "<?pi x?>" + entry("/sdcard/shows/Demo/timers/%C3%A9t%C3%A9.timer", kFile));
    // An element after the closing multistatus tag spoils the body only at its very end, when a
    // complete entry has already been read.
    const QByteArray broken = multistatus(entry("/sdcard/shows/Demo/timers/a", kFile)) + "<D:extra/>";
    const QStringList whole = list(listing);
    // Three entries and the end item. Checked before the loop, as the result of the unbroken
    // answer is the measure for every piecewise one.
    ASSERT_EQ(whole.size(), 4);
    EXPECT_EQ(whole.value(0), "ITEM timers/a&b<c> 24576 file [u]");
    const struct
    {
        const char *name;
        qsizetype piece;
        bool chunked;
    } cases[] = {
        { "a byte at a time", 1, false },
        { "three bytes at a time, chunked", 3, true },
        { "64 bytes at a time", 64, false },
        { "1,000 bytes at a time, chunked", 1000, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list(listing, false, c.piece, c.chunked), whole);
        // A body that turns out to be no listing delivers nothing of what came before.
        EXPECT_EQ(list(broken, true, c.piece, c.chunked), QStringList { "ERROR 102 timers/ [u]" });
    }
}

// The socket is made by hand because list() answers with 207 every time. The missing end item is
// what lets a listener tell a failed listing from an empty folder.
TEST_F(WebDAVListing, FailedListingHasNoEndItem)
{
    RecordingListener recorder;
    QPointer<FeedableSocket> socket = new FeedableSocket(&device, QStringLiteral("shows/Demo/"));
    socket->GetDirectoryListingFromPath(QStringLiteral("gone/"), &recorder, 1);
    socket->ReceiveBytes("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(recorder.calls, QStringList { "ERROR 404 gone/ [1]" });
}

} // namespace
