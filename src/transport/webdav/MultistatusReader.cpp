#include "transport/webdav/MultistatusReader.h"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <utility>

namespace MultistatusReader {

namespace {

enum class Tag { Other, Multistatus, Response, Href, Propstat, LastModified, ContentLength, ResourceType, Status };

struct Name
{
    const char *text;
    qsizetype length;
    Tag tag;
};

constexpr Name kNames[] = {
    { "D:multistatus", 13, Tag::Multistatus },
    { "D:response", 10, Tag::Response },
    { "D:href", 6, Tag::Href },
    { "D:propstat", 10, Tag::Propstat },
    { "lp1:getlastmodified", 19, Tag::LastModified },
    { "lp1:getcontentlength", 20, Tag::ContentLength },
    { "lp1:resourcetype", 16, Tag::ResourceType },
    { "D:status", 8, Tag::Status },
};

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameAscii(const char *a, qsizetype length, const char *b)
{
    for (qsizetype i = 0; i < length; ++i)
        if (b[i] == 0 || asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return b[length] == 0;
}

// Names outside ASCII take Qt's case folding, as every other text comparison does.
Tag classifyText(const QString &name)
{
    for (const Name &known : kNames)
        if (name.compare(QLatin1String(known.text), Qt::CaseInsensitive) == 0)
            return known.tag;
    return Tag::Other;
}

static_assert(kNames[0].length == 13 && kNames[1].length == 10 && kNames[2].length == 6
              && kNames[3].length == 10 && kNames[4].length == 19 && kNames[5].length == 20
              && kNames[6].length == 16 && kNames[7].length == 8);

// The known name at an index, and whether the name is written as it is
// listed: compared at a fixed length, a few words without a call.
template<int Index> const Name *knownAs(const char *name, bool &written)
{
    constexpr Name known = kNames[Index];
    written = memcmp(name, known.text, size_t(known.length)) == 0;
    return &kNames[Index];
}

// The known name of a length, and whether the name is written just so; the
// two of length 10 differ in their third letter.
const Name *knownOfLength(const char *name, qsizetype length, bool &written)
{
    written = false;
    switch (length) {
    case 6:
        return knownAs<2>(name, written);
    case 8:
        return knownAs<7>(name, written);
    case 10:
        return (name[2] | 0x20) == 'r' ? knownAs<1>(name, written) : knownAs<3>(name, written);
    case 13:
        return knownAs<0>(name, written);
    case 16:
        return knownAs<6>(name, written);
    case 19:
        return knownAs<4>(name, written);
    case 20:
        return knownAs<5>(name, written);
    default:
        return nullptr;
    }
}

// Whether any byte of the text is outside ASCII, eight at a time.
bool hasHighBytes(const char *text, size_t length)
{
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        quint64 word;
        memcpy(&word, text + at, 8);
        if (word & 0x8080808080808080ULL)
            return true;
    }
    for (; at < length; ++at)
        if (uchar(text[at]) >= 0x80)
            return true;
    return false;
}

// Most elements are none of these: an ASCII name's length alone mostly tells,
// and then the one known name of that length decides.
Tag classify(const char *name)
{
    const size_t length = strlen(name);
    bool written = false;
    const Name *known = knownOfLength(name, qsizetype(length), written);
    // Devices write the names as listed: an exact comparison mostly decides.
    if (written)
        return known->tag;
    // Qt's folding may make a name outside ASCII one of them, whatever its length.
    if (hasHighBytes(name, length))
        return classifyText(QString::fromUtf8(name, qsizetype(length)));
    return known && sameAscii(name, qsizetype(length), known->text) ? known->tag : Tag::Other;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool onlySpace(const char *run)
{
    for (; *run; ++run)
        if (!isXmlSpace(*run))
            return false;
    return true;
}

bool onlySpace(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80 || !isXmlSpace(char(c.unicode())))
            return false;
    return true;
}

bool isXmlCharacter(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The character an escape ("amp", "#233", "#x20AC") stands for; none for a
// name XML does not define or a reference to no character XML allows.
std::optional<char32_t> EscapedCharacter(QByteArrayView name)
{
    static const struct
    {
        const char *name;
        char32_t character;
    } named[] = { { "lt", '<' }, { "gt", '>' }, { "amp", '&' }, { "apos", '\'' }, { "quot", '"' } };
    for (const auto &known : named)
        if (name == known.name)
            return known.character;
    if (!name.startsWith('#') || name.size() < 2)
        return std::nullopt;
    const bool hex = name.at(1) == 'x';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        code = code * (hex ? 16 : 10) + char32_t(digit);
    }
    if (!isXmlCharacter(code))
        return std::nullopt;
    return code;
}

// Character data with its escapes decoded. The reader decodes them rather
// than pugixml, which would write a reference to NUL as the end of the text
// and one to a lone surrogate as bytes no UTF-8 reader takes: such a
// reference, like an undefined name, stays as written.
QString Unescaped(const char *run)
{
    const char *amp = strchr(run, '&');
    if (!amp)
        return QString::fromUtf8(run);
    QByteArray out(run, amp - run);
    for (const char *at = amp; *at;) {
        if (*at != '&') {
            out += *at++;
            continue;
        }
        const char *end = at + 1;
        while (*end && *end != ';' && *end != '&' && end - at <= 10)
            ++end;
        const std::optional<char32_t> character
            = *end == ';' ? EscapedCharacter(QByteArrayView(at + 1, end - at - 1)) : std::nullopt;
        if (!character) {
            out += *at++;
            continue;
        }
        out += QString::fromUcs4(&*character, 1).toUtf8();
        at = end + 1;
    }
    return QString::fromUtf8(out);
}

// A node of pugixml's tree. Each of the library's accessors is a call into
// the shared library, its null test too; the walk below asks that test of
// every node, so it reads the node's pointer here.
class Node : public pugi::xml_node
{
public:
    explicit Node(const pugi::xml_node &node)
        : pugi::xml_node(node)
    { }
    bool isNull() const { return _root == nullptr; }
    Node firstChild() const { return Node(first_child()); }
    Node nextSibling() const { return Node(next_sibling()); }
};

// An element's children as the reader sees them: whether it has any child
// node (an element, or text that is not only white space), and its text, the
// runs of text before its first element child when a text comes first. A run
// is the character data between two pieces of markup (comments and processing
// instructions are not in the tree, but end a run all the same). The parse
// keeps a run that comes first as the element's own value and the rest as its
// children; the walk hands over the first child it has already asked for.
struct Content
{
    bool hasChild = false;
    bool hasText = false;
    QString text;
};

// A run as it mostly comes: without an escape, so that character data and
// CDATA read alike.
bool isPlainRun(const char *run)
{
    return !strchr(run, '&');
}

Content ContentOf(const Node &element, const Node &first)
{
    Content content;
    const char *own = element.value();
    // Mostly one plain run and nothing after it: read without a second pass or copy.
    if (first.isNull() && isPlainRun(own)) {
        if (!onlySpace(own)) {
            content.hasChild = content.hasText = true;
            content.text = QString::fromUtf8(own);
        }
        return content;
    }
    const auto take = [&content](const QString &text) {
        if (onlySpace(text))
            return;
        content.hasChild = true;
        if (content.hasText)
            content.text += text;
        else
            content.text = text;
        content.hasText = true;
    };
    if (*own)
        take(Unescaped(own));
    for (Node child = first; !child.isNull(); child = child.nextSibling()) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_element) {
            content.hasChild = true;
            break;
        }
        if (type == pugi::node_pcdata)
            take(Unescaped(child.value()));
        else if (type == pugi::node_cdata)
            take(QString::fromUtf8(child.value()));
    }
    return content;
}

// The parse keeps only elements, character data and CDATA sections (no
// declarations, processing instructions or comments): a node with a name is
// an element, which saves asking its type.
bool isElement(const char *name)
{
    return *name != 0;
}

// Whether no element among first and its siblings (which lie at depth, the
// root at 1) or below them lies deeper than kMaxDepth.
bool Shallow(const Node &first, int depth)
{
    for (Node child = first; !child.isNull(); child = child.nextSibling()) {
        if (!isElement(child.name()))
            continue;
        if (depth > kMaxDepth)
            return false;
        if (const Node grandchild = child.firstChild();
            !grandchild.isNull() && !Shallow(grandchild, depth + 1))
            return false;
    }
    return true;
}

// The decimal number at the start of a plain run, as sizeOf below reads it.
qint64 sizeOf(const char *run)
{
    while (isXmlSpace(*run))
        ++run;
    if (*run == '-')
        return 0;
    if (*run == '+')
        ++run;
    qint64 value = 0;
    for (; *run >= '0' && *run <= '9'; ++run) {
        if (value > (std::numeric_limits<qint64>::max() - (*run - '0')) / 10)
            return 0;
        value = value * 10 + (*run - '0');
    }
    return value;
}

// The decimal number at the start of the text, as the device writes sizes; 0
// when it is negative or does not fit.
qint64 sizeOf(const QString &text)
{
    qsizetype at = 0, end = text.size();
    while (at < end && text.at(at).unicode() < 0x80 && isXmlSpace(char(text.at(at).unicode())))
        ++at;
    if (at < end && text.at(at) == u'-')
        return 0;
    if (at < end && text.at(at) == u'+')
        ++at;
    qint64 value = 0;
    for (; at < end; ++at) {
        const char16_t c = text.at(at).unicode();
        if (c < u'0' || c > u'9')
            break;
        if (value > (std::numeric_limits<qint64>::max() - (c - u'0')) / 10)
            return 0;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A body parsed whole by pugixml, which finds its encoding (a byte order
// mark, the first characters, or the declaration) and converts it to UTF-8
// in its own copy; the reads below walk the tree once, checking its nesting
// as they go. The root is null when the body is not well-formed XML or has
// no single root element.
class Document
{
public:
    // A fragment (a run of a listing's responses, read while the rest
    // arrives) may hold any number of elements and text at its top: its
    // document node stands for the root.
    enum class Kind { Whole, Fragment };
    explicit Document(QByteArrayView body, Kind kind = Kind::Whole)
    {
        // A run of character data that comes first is kept in its element
        // (mostly an element's only child): a node fewer to make and to walk.
        const unsigned options = pugi::parse_minimal | pugi::parse_eol | pugi::parse_cdata
            | pugi::parse_embed_pcdata | (kind == Kind::Fragment ? pugi::parse_fragment : 0u);
        const pugi::xml_encoding encoding = kind == Kind::Fragment ? pugi::encoding_utf8 : pugi::encoding_auto;
        if (!mDocument.load_buffer(body.data(), size_t(body.size()), options, encoding))
            return;
        if (kind == Kind::Fragment) {
            mRoot = mDocument;
            return;
        }
        pugi::xml_node root;
        for (pugi::xml_node child = mDocument.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (root)
                return;
            root = child;
        }
        mRoot = root;
    }

    Node root() const { return Node(mRoot); }

private:
    pugi::xml_document mDocument;
    pugi::xml_node mRoot;
};

// An element found, and its first child.
struct Found
{
    Node element { pugi::xml_node() };
    Node first { pugi::xml_node() };
    bool isNull() const { return element.isNull(); }
};

// The first of each property below a propstat, depth first, as the entry takes them.
struct Properties
{
    Found lastModified;
    Found contentLength;
    Found resourceType;
    bool complete() const
    {
        return !lastModified.isNull() && !contentLength.isNull() && !resourceType.isNull();
    }
};

// One walk among first and its siblings (at depth, a propstat's children
// first) and below them: the properties found depth first, and the nesting
// checked; false when it goes past kMaxDepth.
bool SearchProperties(const Node &first, int depth, Properties &found)
{
    for (Node child = first; !child.isNull(); child = child.nextSibling()) {
        const char *name = child.name();
        if (!isElement(name))
            continue;
        if (depth > kMaxDepth)
            return false;
        const Node grandchild = child.firstChild();
        // Once all three are found, the rest is only walked for its nesting.
        if (!found.complete()) {
            Found *slot = nullptr;
            switch (classify(name)) {
            case Tag::LastModified:
                slot = &found.lastModified;
                break;
            case Tag::ContentLength:
                slot = &found.contentLength;
                break;
            case Tag::ResourceType:
                slot = &found.resourceType;
                break;
            default:
                break;
            }
            if (slot && slot->isNull())
                *slot = Found { child, grandchild };
        }
        if (!grandchild.isNull() && !SearchProperties(grandchild, depth + 1, found))
            return false;
    }
    return true;
}

// A size as it mostly comes, one plain run read where it lies; otherwise the
// element's text. None when the element has no text.
std::optional<qint64> SizeIn(const Found &property)
{
    if (property.first.isNull()) {
        const char *run = property.element.value();
        if (isPlainRun(run))
            return onlySpace(run) ? std::nullopt : std::optional<qint64>(sizeOf(run));
    }
    const Content text = ContentOf(property.element, property.first);
    return text.hasText ? std::optional<qint64>(sizeOf(text.text)) : std::nullopt;
}

// The files of one folder are mostly written together: a date text like the
// one before is the same text, shared rather than converted again.
class SharedDates
{
public:
    void take(const Found &property, QString &into)
    {
        if (property.first.isNull()) {
            const char *run = property.element.value();
            if (!mRun.isEmpty() && strcmp(mRun.constData(), run) == 0) {
                into = mText;
                return;
            }
            if (isPlainRun(run) && !onlySpace(run)) {
                mRun = run;
                into = mText = QString::fromUtf8(mRun);
                return;
            }
        }
        if (Content text = ContentOf(property.element, property.first); text.hasText)
            into = std::move(text.text);
    }

private:
    QByteArray mRun; // the last plain run read, as written
    QString mText;
};

// One D:response (at depth 2); false when it nests past kMaxDepth.
bool ReadResponse(const Node &response, Entry &entry, SharedDates &dates)
{
    constexpr int kChildDepth = 3;
    for (Node child = response.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const char *name = child.name();
        if (!isElement(name))
            continue;
        const Node first = child.firstChild();
        const Tag tag = classify(name);
        if (tag == Tag::Href) {
            Content href = ContentOf(child, first);
            entry.href = href.hasText ? std::move(href.text) : QString();
        } else if (tag == Tag::Propstat) {
            // A later propstat's property with a text wins.
            Properties found;
            if (!SearchProperties(first, kChildDepth + 1, found))
                return false;
            if (!found.lastModified.isNull())
                dates.take(found.lastModified, entry.lastModified);
            if (!found.contentLength.isNull())
                if (const std::optional<qint64> size = SizeIn(found.contentLength))
                    entry.size = *size;
            if (!found.resourceType.isNull()
                && ContentOf(found.resourceType.element, found.resourceType.first).hasChild)
                entry.isFolder = true;
            continue;
        }
        if (!Shallow(first, kChildDepth + 1))
            return false;
    }
    return true;
}

// The code of the first status in document order (at or below element) that is outside 200-299, or 0.
qint64 FailingStatusIn(const Node &element)
{
    const Node first = element.firstChild();
    if (classify(element.name()) == Tag::Status) {
        const Content content = ContentOf(element, first);
        // "HTTP/1.1 423 Locked"
        bool ok = false;
        const qint64 code
            = content.hasText ? content.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(1).toLongLong(&ok) : 0;
        if (ok && (code < 200 || code > 299))
            return code;
    }
    for (Node child = first; !child.isNull(); child = child.nextSibling())
        if (isElement(child.name()))
            if (const qint64 code = FailingStatusIn(child))
                return code;
    return 0;
}

} // namespace

std::optional<QList<Entry>> ReadListing(QByteArrayView body)
{
    const Document document(body);
    const Node root = document.root();
    if (root.isNull() || classify(root.name()) != Tag::Multistatus)
        return std::nullopt;
    // The root lies at depth 1, its responses at 2.
    constexpr int kResponseDepth = 2;
    QList<Entry> entries;
    SharedDates dates;
    for (Node child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const char *name = child.name();
        if (!isElement(name))
            continue;
        if (classify(name) != Tag::Response) {
            if (!Shallow(child.firstChild(), kResponseDepth + 1))
                return std::nullopt;
            continue;
        }
        Entry &entry = entries.emplace_back();
        if (!ReadResponse(child, entry, dates))
            return std::nullopt;
    }
    return entries;
}

// ---- A listing read while it arrives

namespace {

// Where a listing's body is cut into runs of whole responses: the markup is
// followed (declaration, root start tag, comments, CDATA sections, processing
// instructions, tags with their quoted attribute values) only far enough to
// find where each element under the root ends. Anything else (another
// encoding, a document type, text before the root) stops the cutting, and the
// body is then read whole.
class Cutter
{
public:
    enum class Phase { Prolog, Content, Ended, Stopped };

    // Follows the body from where it stopped, up to what has arrived.
    // whole: the body is all there, and is followed to its end.
    void follow(const char *data, qsizetype size, bool whole)
    {
        // Markup that had not all arrived is looked at again only once the body
        // holds twice as much from its start: a long comment or tag coming in
        // small pieces is not searched again at every piece.
        if (size < mRetryAt && !whole)
            return;
        while (mPhase == Phase::Prolog || mPhase == Phase::Content) {
            const qsizetype at = mPhase == Phase::Content ? find(data, size, mAt, '<') : skipSpace(data, size, mAt);
            mAt = at;
            if (at >= size)
                return;
            if (mPhase == Phase::Prolog && data[at] != '<') {
                mPhase = Phase::Stopped; // text before the root, or a byte order mark
                return;
            }
            const qsizetype end = markupEnd(data, size, at);
            if (end < 0) {
                mRetryAt = at + 2 * (size - at) + 1; // the rest of it has not arrived
                return;
            }
            if (mPhase == Phase::Stopped)
                return;
            mAt = end;
        }
    }

    Phase phase() const { return mPhase; }
    qsizetype prologEnd() const { return mPrologEnd; }
    qsizetype lastCut() const { return mLastCut; }

private:
    static qsizetype find(const char *data, qsizetype size, qsizetype from, char c)
    {
        const void *hit = from < size ? memchr(data + from, c, size_t(size - from)) : nullptr;
        return hit ? static_cast<const char *>(hit) - data : size;
    }
    static qsizetype findText(const char *data, qsizetype size, qsizetype from, const char *text)
    {
        return QByteArrayView(data, size).indexOf(text, from);
    }
    static qsizetype skipSpace(const char *data, qsizetype size, qsizetype at)
    {
        while (at < size && isXmlSpace(data[at]))
            ++at;
        return at;
    }
    // Compared in place: asked at every tag of a long listing, where a call
    // into the library each was a tenth of the read.
    template<qsizetype N> static bool startsWith(const char *data, qsizetype size, qsizetype at, const char (&text)[N])
    {
        return size - at >= N - 1 && memcmp(data + at, text, size_t(N - 1)) == 0;
    }
    // Whether the declaration names UTF-8, or no encoding.
    static bool declaresUTF8(const char *data, qsizetype end)
    {
        const QByteArrayView declaration(data, end);
        const qsizetype name = declaration.indexOf("encoding");
        if (name < 0)
            return true;
        qsizetype at = name + 8;
        while (at < end && (isXmlSpace(data[at]) || data[at] == '='))
            ++at;
        if (at >= end || (data[at] != '"' && data[at] != '\''))
            return false;
        const qsizetype close = declaration.indexOf(data[at], at + 1);
        return close > at && declaration.sliced(at + 1, close - at - 1).compare("utf-8", Qt::CaseInsensitive) == 0;
    }

    // The end of the markup at at ('<'), moving the depth and the cuts; -1
    // while it has not all arrived.
    qsizetype markupEnd(const char *data, qsizetype size, qsizetype at)
    {
        if (at + 9 > size && !startsWith(data, size, at, "</"))
            return -1; // too little to tell the kind of markup
        // Tags are the most of it: the other kinds begin "<!" or "<?".
        const char kind = data[at + 1];
        if (kind == '!' && startsWith(data, size, at, "<!--")) {
            const qsizetype close = findText(data, size, at + 4, "-->");
            return close < 0 ? -1 : close + 3;
        }
        if (kind == '!' && startsWith(data, size, at, "<![CDATA[") && mPhase == Phase::Content) {
            const qsizetype close = findText(data, size, at + 9, "]]>");
            return close < 0 ? -1 : close + 3;
        }
        if (kind == '?') {
            const qsizetype close = findText(data, size, at + 2, "?>");
            if (close < 0)
                return -1;
            if (at == 0) {
                // The declaration: only a body in UTF-8 is cut.
                if (!startsWith(data, size, 0, "<?xml ") || !declaresUTF8(data, close))
                    mPhase = Phase::Stopped;
                mDeclared = true;
            } else if (close - at >= 5 && asciiLower(data[at + 2]) == 'x' && asciiLower(data[at + 3]) == 'm'
                       && asciiLower(data[at + 4]) == 'l') {
                // A declaration further on is refused inside the root, not in a run read alone.
                mPhase = Phase::Stopped;
                return at;
            }
            return close + 2;
        }
        if (!mDeclared || data[at + 1] == '!' || data[at + 1] == '?') {
            mPhase = Phase::Stopped; // no declaration (the encoding is guessed), a document type
            return at;
        }
        if (data[at + 1] == '/') {
            const qsizetype close = find(data, size, at + 2, '>');
            if (close >= size)
                return -1;
            if (mPhase != Phase::Content) {
                mPhase = Phase::Stopped;
                return at;
            }
            --mDepth;
            if (mDepth == 1)
                mLastCut = close + 1;
            else if (mDepth == 0)
                mPhase = Phase::Ended;
            return close + 1;
        }
        // A start tag, to its '>' past any quoted attribute value.
        qsizetype close = at + 1;
        for (; close < size && data[close] != '>'; ++close)
            if (data[close] == '"' || data[close] == '\'') {
                close = find(data, size, close + 1, data[close]);
                if (close >= size)
                    return -1;
            }
        if (close >= size)
            return -1;
        const bool empty = data[close - 1] == '/';
        if (mPhase == Phase::Prolog) {
            if (empty) {
                mPhase = Phase::Stopped;
                return at;
            }
            mPhase = Phase::Content;
            mDepth = 1;
            mPrologEnd = mLastCut = close + 1;
        } else if (!empty) {
            ++mDepth;
        } else if (mDepth == 1) {
            mLastCut = close + 1;
        }
        return close + 1;
    }

    Phase mPhase = Phase::Prolog;
    bool mDeclared = false;
    qsizetype mAt = 0;
    qsizetype mRetryAt = 0;
    int mDepth = 0;
    qsizetype mPrologEnd = 0;
    qsizetype mLastCut = 0;
};

} // namespace

struct ListingReader::State
{
    Cutter cutter;
    qsizetype readTo = 0; // the body before this is read into entries
    bool failed = false; // a run was not a run of responses: the body is read whole
    QList<Entry> entries;
    SharedDates dates;

    void readRuns(QByteArrayView received)
    {
        if (failed || cutter.phase() == Cutter::Phase::Stopped)
            return;
        readTo = qMax(readTo, cutter.prologEnd());
        if (cutter.lastCut() <= readTo)
            return;
        const QByteArrayView bytes = received.sliced(readTo, cutter.lastCut() - readTo);
        readTo = cutter.lastCut();
        // pugixml ends a parse at a NUL byte: a fragment would end there without a word.
        if (bytes.contains('\0')) {
            failed = true;
            return;
        }
        const Document run(bytes, Document::Kind::Fragment);
        const Node top = run.root();
        failed = top.isNull();
        for (Node child = failed ? top : top.firstChild(); !failed && !child.isNull(); child = child.nextSibling()) {
            const char *name = child.name();
            if (!isElement(name))
                continue;
            // Another element under the root, or one nested too deep: the whole body decides.
            failed = classify(name) != Tag::Response || !ReadResponse(child, entries.emplace_back(), dates);
        }
    }
};

ListingReader::ListingReader()
    : d(std::make_unique<State>())
{ }

ListingReader::~ListingReader() = default;

void ListingReader::feed(QByteArrayView received)
{
    d->cutter.follow(received.data(), received.size(), false);
    d->readRuns(received);
}

std::optional<QList<Entry>> ListingReader::finish(QByteArrayView body)
{
    d->cutter.follow(body.data(), body.size(), true);
    d->readRuns(body);
    if (d->failed || d->cutter.phase() != Cutter::Phase::Ended)
        return ReadListing(body);
    // What lies outside the runs (declaration, root, what follows the last
    // response) read as a document of its own: a listing's root with no
    // element left in it.
    const Document rest(body.first(d->cutter.prologEnd()).toByteArray() + body.sliced(d->readTo).toByteArray());
    const Node root = rest.root();
    bool onlyText = !root.isNull() && classify(root.name()) == Tag::Multistatus;
    for (Node child = onlyText ? root.firstChild() : root; onlyText && !child.isNull(); child = child.nextSibling())
        onlyText = !isElement(child.name());
    if (!onlyText)
        return ReadListing(body);
    return std::move(d->entries);
}

qsizetype ListingReader::readCount() const
{
    return d->entries.size();
}

qint64 FirstFailingStatus(QByteArrayView body)
{
    const Document document(body);
    const Node root = document.root();
    return !root.isNull() && Shallow(root.firstChild(), 2) ? FailingStatusIn(root) : 0;
}

} // namespace MultistatusReader
