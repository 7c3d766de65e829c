/*
 * Checks how the body of a WebDAV multi-status reply becomes a list of entries, and which bodies
 * are refused as a whole. Small builders wrap fragments into a response and a root, so that each
 * case shows just the markup it is about. ReadListing() reads a complete body and gives no value
 * when it is no well-formed listing; FirstFailingStatus() looks in the same kind of body for an
 * error code. ListingReader reads a body while it grows: feed() takes ever longer prefixes of it,
 * then finish() takes the whole. Its result is compared with that of ReadListing(), which serves
 * as the reference.
 */
#include "transport/webdav/MultistatusReader.h"

#include <gtest/gtest.h>

namespace {

using MultistatusReader::Entry;

// Binds both D and lp1 to the same namespace, since servers write properties with either prefix.
// The declaration comes first, so nothing may be put in front of the result without moving it from
// the start of the body.
QByteArray Multistatus(const QByteArray &responses)
{
    return "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\" xmlns:lp1=\"DAV:\">" + responses
        + "</D:multistatus>";
}

QByteArray Response(const QByteArray &inside)
{
    return "<D:response>" + inside + "</D:response>";
}

// The properties end up four levels deep, under root, response, propstat and prop; the nesting
// cases below count on that. The status is a fixed 200, so no case here is about a failed
// propstat.
QByteArray Propstat(const QByteArray &props)
{
    return "<D:propstat><D:prop>" + props + "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>";
}

// What the text rules take from an element, and which property of a response
// counts: the first of each below a propstat, a later propstat's with a text.
TEST(MultistatusReader, TextsAndPropertiesAsTheRulesTakeThem)
{
    struct Case
    {
        const char *name;
        QByteArray response;
        // An element without a usable text is expected as an empty string; the entry itself still
        // exists.
        QString href;
        QString lastModified;
        // 0 stands for a missing length as well as for one that cannot be read.
        qint64 size;
        bool isFolder;
    };
    const QByteArray date = "Tue, 05 Mar 2024 14:07:09 GMT";
    // The rules differ by property. The last href counts even when it has no text, so "/a"
    // followed by one of white space leaves it empty, whereas an empty date does not replace an
    // earlier one. Of two lengths in one propstat the first counts, 7 and not 9. A length of
    // twenty nines exceeds 64 bits and gives 0. The bytes C5 BF are the long s, U+017F, which
    // folds to a plain s, so that name matches resourcetype.
    const Case cases[] = {
        { "runs on both sides of a comment are one text", "<D:href>/a<!-- c -->b</D:href>", "/ab", {}, 0, false },
        { "an escape and a CDATA section are text", "<D:href>/a&amp;<![CDATA[<b>]]></D:href>", "/a&<b>", {}, 0,
          false },
        { "a run of white space before the text is passed over", "<D:href> \n <?pi x?>/x</D:href>", "/x", {}, 0,
          false },
        { "text after an element child is no text", "<D:href><b/>/x</D:href>", {}, {}, 0, false },
        { "the last href counts", "<D:href>/a</D:href><D:href>/b</D:href>", "/b", {}, 0, false },
        { "the first length below a propstat",
          "<D:href>/a</D:href>"
              + Propstat("<lp1:getcontentlength>7</lp1:getcontentlength><lp1:getcontentlength>9</lp1:getcontentlength>"),
          "/a", {}, 7, false },
        { "a later propstat's date with a text wins, an empty one does not",
          "<D:href>/a</D:href>" + Propstat("<lp1:getlastmodified>Mon, 04 Mar 2024 10:00:00 GMT</lp1:getlastmodified>")
              + Propstat("<lp1:getlastmodified>" + date + "</lp1:getlastmodified>")
              + Propstat("<lp1:getlastmodified/>"),
          "/a", QString::fromLatin1(date), 0, false },
        { "a property outside a propstat is not the entry's",
          "<D:href>/a</D:href><lp1:getcontentlength>7</lp1:getcontentlength>", "/a", {}, 0, false },
        { "a resource type with a child is a folder",
          "<D:href>/a/</D:href>" + Propstat("<lp1:resourcetype><D:collection/></lp1:resourcetype>"), "/a/", {}, 0,
          true },
        { "one of white space only is a file", "<D:href>/a</D:href>" + Propstat("<lp1:resourcetype> </lp1:resourcetype>"),
          "/a", {}, 0, false },
        { "a size that does not fit is 0",
          "<D:href>/a</D:href>" + Propstat("<lp1:getcontentlength>99999999999999999999</lp1:getcontentlength>"),
          "/a", {}, 0, false },
        { "character references, and line ends as LF", "<D:href>/a&#233;&#x20AC;&lt;\r\nb\rc</D:href>",
          QStringLiteral("/a\u00E9\u20AC<\nb\nc"), {}, 0, false },
        { "a reference to no character XML allows stays as written", "<D:href>/a&b;&#xD800;&#0;&#x;&amp</D:href>",
          "/a&b;&#xD800;&#0;&#x;&amp", {}, 0, false },
        { "a reference with anything but its digits stays as written",
          "<D:href>/&#65;&# 65;&#x+41;&#X41;&#x1F600;</D:href>",
          QStringLiteral("/A&# 65;&#x+41;&#X41;\U0001F600"), {}, 0, false },
        { "a text that is a reference to white space is no text", "<D:href>/a</D:href><D:href>&#32;&#x9;</D:href>", {},
          {}, 0, false },
        { "a text before an element child is the text", "<D:href>/a<b/>c</D:href>", "/a", {}, 0, false },
        { "a size and a date in two runs each",
          "<D:href>/a</D:href>"
              + Propstat("<lp1:getcontentlength>1<!-- c -->2</lp1:getcontentlength>"
                         "<lp1:getlastmodified>Tue, 05 Mar<![CDATA[ 2024]]> 14:07:09 GMT</lp1:getlastmodified>"),
          "/a", QString::fromLatin1(date), 12, false },
        { "a resource type with a text is a folder",
          "<D:href>/a/</D:href>" + Propstat("<lp1:resourcetype>x</lp1:resourcetype>"), "/a/", {}, 0, true },
        { "an href stays percent-encoded", "<D:href>/a%20b+c</D:href>", "/a%20b+c", {}, 0, false },
        { "attributes quoted either way may hold > and />", "<D:href a='>' b = \"/>\">/x</D:href>", "/x", {}, 0,
          false },
        { "names in any case", "<d:HREF>/x</d:HREF>" + Propstat("<LP1:GetContentLength>3</LP1:GetContentLength>"),
          "/x", {}, 3, false },
        { "a name outside ASCII folds as Qt folds it",
          "<D:href>/a/</D:href>" + Propstat("<lp1:re\xC5\xBFourcetype><D:collection/></lp1:re\xC5\xBFourcetype>"),
          "/a/", {}, 0, true },
        { "a property inside another is found, the outer has no text",
          "<D:href>/a</D:href>"
              + Propstat("<lp1:getlastmodified><lp1:getcontentlength>4</lp1:getcontentlength></lp1:getlastmodified>"),
          "/a", {}, 4, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QList<Entry>> entries = MultistatusReader::ReadListing(Multistatus(Response(c.response)));
        // Stops this test before the optional is read; without a value the next line would be
        // undefined behaviour.
        ASSERT_TRUE(entries.has_value());
        // Each case is wrapped into exactly one response, so a second entry would mean that markup
        // inside it was taken for another.
        ASSERT_EQ(entries->size(), 1);
        const Entry &entry = entries->first();
        EXPECT_EQ(entry.href, c.href);
        EXPECT_EQ(entry.lastModified, c.lastModified);
        EXPECT_EQ(entry.size, c.size);
        EXPECT_EQ(entry.isFolder, c.isFolder);
    }
}

// The dates of a folder's files are mostly one text, read once: a date that
// only starts as the one before reads whole, and the one after it alike.
TEST(MultistatusReader, DatesLikeTheOneBefore)
{
    const QByteArray date = "Tue, 05 Mar 2024 14:07:09 GMT";
    // Puts the text into an otherwise equal response, so the entries differ in nothing but the
    // date.
    const auto withDate = [](const QByteArray &text) {
        return Response("<D:href>/a</D:href>" + Propstat("<lp1:getlastmodified>" + text + "</lp1:getlastmodified>"));
    };
    // The second date is two runs, the first of which equals the date before it; taking that as
    // the match would lose " later". The third must not inherit " later" from the second. The
    // last, "&#84;ue", reads as "Tue", a mere beginning of the known date, and must not be
    // completed to it.
    const std::optional<QList<Entry>> entries = MultistatusReader::ReadListing(
        Multistatus(withDate(date) + withDate(date + "<!-- c --> later") + withDate(date) + withDate("&#84;ue")));
    ASSERT_TRUE(entries.has_value());
    // The dates are gathered into one list so that a failure shows all four together and makes it
    // plain which one leaked into another.
    QStringList dates;
    for (const Entry &entry : *entries)
        dates.append(entry.lastModified);
    const QString text = QString::fromLatin1(date);
    EXPECT_EQ(dates, QStringList({ text, text + QStringLiteral(" later"), text, QStringLiteral("Tue") }));
}

TEST(MultistatusReader, BodiesThatAreNoListing)
{
    // Adds exactly as many levels as asked for below the place it is put in, and closes them
    // again, so the depth alone decides.
    const auto nested = [](int levels) {
        return QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels);
    };
    // Covers just the decision between listing and no listing; what the entries hold is tested
    // above. The deepest level allowed is 32. In a response, at level 2, 30 more fit and 31 do
    // not; in an href, at level 3, 30 are already too many; in a prop, at level 4, 28 fit and 29
    // do not; beside the responses, right below the root, 32 reach level 33.
    const struct
    {
        const char *name;
        QByteArray body;
        bool listing;
    } cases[] = {
        { "a listing", Multistatus(Response("<D:href>/a</D:href>")), true },
        { "two root elements", Multistatus("") + "<D:multistatus/>", false },
        { "an element left open", "<D:multistatus><D:response>", false },
        { "end tags crossed", "<D:multistatus><D:response></D:multistatus></D:response>", false },
        { "another root", "<D:error/>", false },
        // The root lies at 1, a response at 2: 30 more levels in it reach the bound.
        { "nesting to the bound", Multistatus(Response(nested(30))), true },
        { "nesting past it", Multistatus(Response(nested(31))), false },
        // The walk reads a response's parts and checks the nesting of all the rest as it goes.
        { "past it inside an href", Multistatus(Response("<D:href>/a" + nested(30) + "</D:href>")), false },
        { "past it inside a propstat, after every property",
          Multistatus(Response(
              Propstat("<lp1:getlastmodified/><lp1:getcontentlength/><lp1:resourcetype/>" + nested(29)))),
          false },
        { "to the bound inside a propstat", Multistatus(Response(Propstat(nested(28)))), true },
        { "past it beside the responses", Multistatus(nested(32)), false },
        { "a declaration, a document type, comments and a byte order mark around the root",
          "\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE D:multistatus [<!ENTITY a \">\">]><!-- c -->"
              + Multistatus("") + "<?pi?>",
          true },
        { "an end tag with white space", "<D:multistatus></D:multistatus \n>", true },
        { "a comment left open", "<D:multistatus><!-- </D:multistatus>", false },
        { "a CDATA section left open", "<D:multistatus><![CDATA[ </D:multistatus>", false },
        { "an attribute without quotes", "<D:multistatus a=b></D:multistatus>", false },
        { "attributes not set apart", "<D:multistatus a=\"1\"b=\"2\"/>", false },
        { "a name that starts with a digit", "<D:multistatus><1x/></D:multistatus>", false },
        { "a NUL byte", QByteArray("<D:multistatus>") + '\0' + "</D:multistatus>", false },
        { "end tags in another case", "<D:multistatus></d:multistatus>", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A refused body has no value at all; a listing without responses has one, an empty list.
        // That is why has_value() is compared and not the number of entries.
        EXPECT_EQ(MultistatusReader::ReadListing(c.body).has_value(), c.listing);
    }
}

// Devices write UTF-8; a body in another encoding that says which is read alike.
TEST(MultistatusReader, BodiesInOtherEncodings)
{
    // Kept as text, so that the encodings below are made from one source. The é is the character
    // that tells them apart: C3 A9 in UTF-8, E9 in Latin-1, 00 E9 in big-endian UTF-16.
    const QString body = QStringLiteral("<D:multistatus><D:response><D:href>/caf\u00E9</D:href></D:response>"
                                        "</D:multistatus>");
    const auto utf16 = [&](bool bigEndian, bool mark) {
        // The byte order mark is U+FEFF in the order of the text: FE FF for big-endian, FF FE for
        // little-endian.
        QByteArray bytes = mark ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") : QByteArray();
        for (const QChar c : body) {
            // Splits one UTF-16 unit into bytes. For '<', U+003C, high is 00 and low is 3C, so
            // little-endian text starts with 3C 00 and big-endian with 00 3C. In the case without
            // a mark, and with no declaration either, that pattern is the only hint.
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        return bytes;
    };
    const struct
    {
        const char *name;
        // The Latin-1 body is the one that must name its encoding: a lone E9 followed by '<' is
        // not valid UTF-8.
        QByteArray body;
    } cases[] = {
        { "UTF-8", body.toUtf8() },
        { "UTF-16, little-endian with its mark", utf16(false, true) },
        { "UTF-16, big-endian with its mark", utf16(true, true) },
        { "UTF-16 without a mark", utf16(false, false) },
        { "Latin-1 by its declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body.toLatin1() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QList<Entry>> entries = MultistatusReader::ReadListing(c.body);
        ASSERT_TRUE(entries.has_value());
        ASSERT_EQ(entries->size(), 1);
        // The same href from each encoding shows that the bytes were decoded, not just let
        // through.
        EXPECT_EQ(entries->first().href, QStringLiteral("/caf\u00E9"));
    }
}

TEST(MultistatusReader, TheFirstFailingStatusInDocumentOrder)
{
    // Wraps a complete status line, since the code has to be picked out of its middle, 423 from
    // "HTTP/1.1 423 Locked".
    const auto status = [](const char *line) { return "<D:status>" + QByteArray(line) + "</D:status>"; };
    const struct
    {
        const char *name;
        QByteArray body;
        // 0 says that no failing status was found. That covers success, a status line without a
        // code, and a body that is not well-formed, even if a 423 can be read in it.
        qint64 code;
    } cases[] = {
        { "all succeeded", Multistatus(Response(status("HTTP/1.1 200 OK") + status("HTTP/1.1 204 No Content"))), 0 },
        { "the first of two failures",
          Multistatus(Response(status("HTTP/1.1 200 OK") + status("HTTP/1.1 423 Locked"))
                      + Response(status("HTTP/1.1 403 Forbidden"))),
          423 },
        { "an outer status before the one inside it",
          Multistatus(Response("<D:status>HTTP/1.1 507 Full<D:status>HTTP/1.1 423 Locked</D:status></D:status>")),
          507 },
        { "a status without a code", Multistatus(Response(status("broken"))), 0 },
        { "no well-formed body", "<D:multistatus>" + status("HTTP/1.1 423 Locked"), 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Order is that of the start tags: the outer 507 wins over the 423 nested in it although
        // the inner element ends first, and 423 wins over the 403 of the later response.
        EXPECT_EQ(MultistatusReader::FirstFailingStatus(c.body), c.code);
    }
}

} // namespace

namespace {

// A listing as Apache's mod_dav writes one: a declaration, namespaces, a line a part.
QByteArray ApacheListing(int files)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:multistatus xmlns:D=\"DAV:\">\n";
    // Turn 0 is the folder itself, with no name after the slash and a collection as its type, so
    // the listing holds files + 1 responses. Entry i has the length i * 7, which ties a size to
    // its place in the list.
    for (int i = 0; i <= files; ++i)
        body += "<D:response xmlns:lp1=\"DAV:\">\n<D:href>/sdcard/list/" + (i ? "entry%20" + QByteArray::number(i) : "")
            + "</D:href>\n<D:propstat>\n<D:prop>\n"
              "<lp1:getlastmodified>Thu, 31 Dec 2026 06:02:53 GMT</lp1:getlastmodified>\n"
              "<lp1:getcontentlength>"
            + QByteArray::number(i * 7) + "</lp1:getcontentlength>\n<lp1:resourcetype>"
            + (i ? "" : "<D:collection/>") + "</lp1:resourcetype>\n</D:prop>\n"
            + "<D:status>HTTP/1.1 200 OK</D:status>\n</D:propstat>\n</D:response>\n";
    return body + "</D:multistatus>\n";
}

// Returns nothing because the ASSERTs in it need a void function. They leave just this function,
// so the caller goes on with its next step size.
void ExpectSameListing(const std::optional<QList<Entry>> &read, const std::optional<QList<Entry>> &whole)
{
    ASSERT_EQ(read.has_value(), whole.has_value());
    // Both sides refused the body, which counts as agreement; there are no entries to compare.
    if (!whole)
        return;
    // Must hold before the loop, which indexes both lists by the length of the second.
    ASSERT_EQ(read->size(), whole->size());
    for (qsizetype i = 0; i < whole->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->at(i).href, whole->at(i).href);
        EXPECT_EQ(read->at(i).lastModified, whole->at(i).lastModified);
        EXPECT_EQ(read->at(i).size, whole->at(i).size);
        EXPECT_EQ(read->at(i).isFolder, whole->at(i).isFolder);
    }
}

} // namespace

// A listing read while it arrives answers what the whole body answers, however
// the body comes in pieces: the markup a run of responses is cut at (comments,
// CDATA, quoted attributes, empty elements), and every body that cannot be cut
// so or is no listing.
TEST(MultistatusReader, AListingReadAsItArrivesReadsWhatTheWholeBodyReads)
{
    // Kept apart from the root so that cases can drop the declaration, change it, or put something
    // between the two.
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    const QByteArray root = "<D:multistatus xmlns:D=\"DAV:\" xmlns:lp1=\"DAV:\">";
    // A file with a length and, below, a folder: the two differ in each of href, size and type, so
    // swapped or mixed-up entries show.
    const QByteArray a = Response("<D:href>/a</D:href>" + Propstat("<lp1:getcontentlength>4</lp1:getcontentlength>"));
    const QByteArray b = Response("<D:href>/b/</D:href>" + Propstat("<lp1:resourcetype><D:collection/></lp1:resourcetype>"));
    const auto listing = [&](const QByteArray &inside) { return decl + root + inside + "</D:multistatus>"; };
    // No expected result is written down, since ReadListing() supplies it. Many cases put the
    // trouble after one or two good responses, when a reader that works as it goes has already
    // taken entries that a refusal must then throw away. The last one loses 30 bytes, the two
    // closing tags of 16 and 13 and one more, so it breaks off inside "</D:propstat".
    const struct
    {
        const char *name;
        QByteArray body;
    } cases[] = {
        { "Apache's listing", ApacheListing(40) },
        { "Apache's listing with CR LF line ends", ApacheListing(5).replace("\n", "\r\n") },
        { "no responses", listing("") },
        { "an empty root", decl + "<D:multistatus/>" },
        { "an empty response", listing("<D:response/>" + a) },
        { "an end tag between comments and CDATA that hold markup",
          listing(a + "<!-- </D:response></D:multistatus> -->" + Response("<D:href><![CDATA[</D:response>]]>/c</D:href>") + b) },
        { "a quoted attribute holding '>' and '/'", listing("<D:response x=\"a>/\" y='>'>" "<D:href>/q</D:href></D:response>" + b) },
        { "processing instructions and text between responses", listing(a + "<?pi > ?>text" + b + "\n") },
        { "a declaration between responses", listing(a + "<?xml version=\"1.0\"?>" + b) },
        { "a document type between responses", listing(a + "<!DOCTYPE x>" + b) },
        { "an element beside the responses", listing(a + "<D:other/>" + b) },
        { "a late response nested too deep",
          listing(a + b + Response(QByteArray("<x>").repeated(31) + QByteArray("</x>").repeated(31))) },
        { "a late response's end tags crossed", listing(a + b + "<D:response><D:href></D:response></D:href>") },
        { "a late NUL byte", listing(a + b + QByteArray("<D:response>") + '\0' + "</D:response>") },
        { "NUL bytes between responses", listing(a + QByteArray(3, '\0') + b) },
        { "an attribute without quotes in a late response", listing(a + "<D:response x=y/>" + b) },
        { "an end tag too many", listing(a + "</D:response>" + b) },
        { "the root left open", decl + root + a + b },
        { "a second root after the first", listing(a) + "<D:multistatus/>" },
        { "text and a comment after the root", listing(a) + "\n<!-- c -->\n" },
        { "another root", decl + "<D:error>" + a + "</D:error>" },
        { "an unquoted attribute in the root", decl + "<D:multistatus x=y>" + a + "</D:multistatus>" },
        { "no declaration", root + a + b + "</D:multistatus>" },
        { "a byte order mark", "\xEF\xBB\xBF" + listing(a + b) },
        { "a declaration in upper case", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + root + a + "</D:multistatus>" },
        { "Latin-1 by its declaration",
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + root + "<D:response><D:href>/caf\xE9</D:href></D:response>"
              + "</D:multistatus>" },
        { "a document type before the root", decl + "<!DOCTYPE D:multistatus>" + root + a + "</D:multistatus>" },
        { "cut short in a response", listing(a + b).chopped(30) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Read once per case from the complete body; it may have no value, and then the reader
        // must refuse the body too, however it was cut.
        const std::optional<QList<Entry>> whole = MultistatusReader::ReadListing(c.body);
        // One piece, single bytes, and pieces of a few sizes.
        for (const qsizetype step : { c.body.size(), qsizetype(1), qsizetype(7), qsizetype(64), qsizetype(500) }) {
            SCOPED_TRACE(step);
            // A new reader for each size, as it carries what it has read from one feed() to the
            // next.
            MultistatusReader::ListingReader reader;
            // Each call passes the body from its start, not just the new bytes: with a step of 7
            // the views are 7, 14, 21 bytes long. The loop stops short of the full size, so with
            // the first step, the size itself, feed() is not called and finish() does all the
            // work.
            for (qsizetype end = step; end < c.body.size(); end += step)
                reader.feed(QByteArrayView(c.body).first(end));
            // The complete body is passed again, which lets the reader fall back on it for bodies
            // that cannot be read in runs.
            ExpectSameListing(reader.finish(c.body), whole);
        }
    }
}

// The responses are read as they arrive, not once the body is whole: what is
// left for the last byte is the last run.
TEST(MultistatusReader, TheResponsesOfAListingAreReadAsTheyArrive)
{
    // 99 files and the folder itself, 100 responses.
    const QByteArray body = ApacheListing(99);
    MultistatusReader::ListingReader reader;
    // Up to the end of the 40th response (the folder's own first), and half of the next.
    qsizetype end = 0;
    // Each turn searches on from behind the last end tag found; after 40 turns end lies just past
    // the 40th response.
    for (int i = 0; i < 40; ++i)
        end = body.indexOf("</D:response>", end) + qsizetype(strlen("</D:response>"));
    reader.feed(QByteArrayView(body).first(end + 100));
    // The 100 bytes of the 41st response must not count: an entry is taken once its end tag has
    // arrived.
    EXPECT_EQ(reader.readCount(), 40);
    reader.feed(body);
    // Reached before finish() is called, so the reading was done by feed() and not put off to the
    // end.
    EXPECT_EQ(reader.readCount(), 100);
    const std::optional<QList<Entry>> entries = reader.finish(body);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 100);
    // The last entry is number 99, since the folder takes place 0. Its "%20" stays encoded, and
    // its size of 693 shows that entries from the first and the second feed() stand in document
    // order.
    EXPECT_EQ(entries->at(99).href, QStringLiteral("/sdcard/list/entry%2099"));
    EXPECT_EQ(entries->at(99).size, 99 * 7);
    EXPECT_TRUE(entries->at(0).isFolder);
}
