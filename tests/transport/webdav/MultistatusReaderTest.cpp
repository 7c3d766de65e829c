#include "transport/webdav/MultistatusReader.h"

#include <gtest/gtest.h>

namespace {

using MultistatusReader::Entry;

QByteArray Multistatus(const QByteArray &responses)
{
    return "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\" xmlns:lp1=\"DAV:\">" + responses
        + "</D:multistatus>";
}

QByteArray Response(const QByteArray &inside)
{
    return "<D:response>" + inside + "</D:response>";
}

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
        QString href;
        QString lastModified;
        qint64 size;
        bool isFolder;
    };
    const QByteArray date = "Tue, 05 Mar 2024 14:07:09 GMT";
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
        ASSERT_TRUE(entries.has_value());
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
    const auto withDate = [](const QByteArray &text) {
        return Response("<D:href>/a</D:href>" + Propstat("<lp1:getlastmodified>" + text + "</lp1:getlastmodified>"));
    };
    const std::optional<QList<Entry>> entries = MultistatusReader::ReadListing(
        Multistatus(withDate(date) + withDate(date + "<!-- c --> later") + withDate(date) + withDate("&#84;ue")));
    ASSERT_TRUE(entries.has_value());
    QStringList dates;
    for (const Entry &entry : *entries)
        dates.append(entry.lastModified);
    const QString text = QString::fromLatin1(date);
    EXPECT_EQ(dates, QStringList({ text, text + QStringLiteral(" later"), text, QStringLiteral("Tue") }));
}

TEST(MultistatusReader, BodiesThatAreNoListing)
{
    const auto nested = [](int levels) {
        return QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels);
    };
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
        EXPECT_EQ(MultistatusReader::ReadListing(c.body).has_value(), c.listing);
    }
}

// Devices write UTF-8; a body in another encoding that says which is read alike.
TEST(MultistatusReader, BodiesInOtherEncodings)
{
    const QString body = QStringLiteral("<D:multistatus><D:response><D:href>/caf\u00E9</D:href></D:response>"
                                        "</D:multistatus>");
    const auto utf16 = [&](bool bigEndian, bool mark) {
        QByteArray bytes = mark ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") : QByteArray();
        for (const QChar c : body) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        return bytes;
    };
    const struct
    {
        const char *name;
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
        EXPECT_EQ(entries->first().href, QStringLiteral("/caf\u00E9"));
    }
}

TEST(MultistatusReader, TheFirstFailingStatusInDocumentOrder)
{
    const auto status = [](const char *line) { return "<D:status>" + QByteArray(line) + "</D:status>"; };
    const struct
    {
        const char *name;
        QByteArray body;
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
        EXPECT_EQ(MultistatusReader::FirstFailingStatus(c.body), c.code);
    }
}

} // namespace
