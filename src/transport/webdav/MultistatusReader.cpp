#include "transport/webdav/MultistatusReader.h"

#include <cstring>
#include <limits>
#include <optional>
#include <pugixml.hpp>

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

// Most elements are none of these: an ASCII name's length alone mostly tells,
// so the name is measured and checked for other characters in one pass.
Tag classify(const char *name)
{
    constexpr qsizetype longest = 20;
    qsizetype length = 0;
    for (; name[length]; ++length) {
        if (uchar(name[length]) >= 0x80)
            return classifyText(QString::fromUtf8(name));
        if (length > longest) {
            // Longer than every known name unless folding shortens it.
            for (const char *rest = name + length; *rest; ++rest)
                if (uchar(*rest) >= 0x80)
                    return classifyText(QString::fromUtf8(name));
            return Tag::Other;
        }
    }
    // Devices write the names as listed: an exact comparison mostly decides.
    for (const Name &known : kNames)
        if (known.length == length
            && (memcmp(name, known.text, size_t(length)) == 0 || sameAscii(name, length, known.text)))
            return known.tag;
    return Tag::Other;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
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

Tag classify(const pugi::xml_node &element)
{
    return classify(element.name());
}

// An element's children as the reader sees them: whether it has any child
// node (an element, or text that is not only white space), and its text, the
// runs of text before its first element child when a text comes first. A run
// is the character data between two pieces of markup (comments and processing
// instructions are not in the tree, but end a run all the same).
struct Content
{
    bool hasChild = false;
    bool hasText = false;
    QString text;
};

Content ContentOf(const pugi::xml_node &element)
{
    Content content;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_element) {
            content.hasChild = true;
            break;
        }
        if (type != pugi::node_pcdata && type != pugi::node_cdata)
            continue;
        const char *run = child.value();
        const QString text = type == pugi::node_pcdata ? Unescaped(run) : QString::fromUtf8(run);
        if (onlySpace(text))
            continue;
        content.hasChild = true;
        if (content.hasText)
            content.text += text;
        else
            content.text = text;
        content.hasText = true;
    }
    return content;
}

// Whether no element lies deeper than kMaxDepth, the root at depth 1: one
// traversal inside pugixml, a call per node.
bool WithinDepth(pugi::xml_node &root)
{
    struct Walker : pugi::xml_tree_walker
    {
        bool deep = false;
        bool for_each(pugi::xml_node &node) override
        {
            // depth() is 0 for the root's children.
            if (depth() + 2 > kMaxDepth && node.type() == pugi::node_element) {
                deep = true;
                return false;
            }
            return true;
        }
    } walker;
    root.traverse(walker);
    return !walker.deep;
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
// in its own copy; the reads below walk only the parts of the tree they need.
// The root is null when the body is not well-formed XML, has no single root
// element, or nests past kMaxDepth.
class Document
{
public:
    explicit Document(QByteArrayView body)
    {
        const unsigned options = pugi::parse_minimal | pugi::parse_eol | pugi::parse_cdata;
        if (!mDocument.load_buffer(body.data(), size_t(body.size()), options, pugi::encoding_auto))
            return;
        pugi::xml_node root;
        for (pugi::xml_node child = mDocument.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (root)
                return;
            root = child;
        }
        if (root && WithinDepth(root))
            mRoot = root;
    }

    pugi::xml_node root() const { return mRoot; }

private:
    pugi::xml_document mDocument;
    pugi::xml_node mRoot;
};

// The first of each property below a propstat, depth first, as the entry takes them.
struct Properties
{
    pugi::xml_node lastModified;
    pugi::xml_node contentLength;
    pugi::xml_node resourceType;
    bool complete() const { return lastModified && contentLength && resourceType; }
};

void FindProperties(const pugi::xml_node &element, Properties &found)
{
    for (pugi::xml_node child = element.first_child(); child && !found.complete(); child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        switch (classify(child)) {
        case Tag::LastModified:
            if (!found.lastModified)
                found.lastModified = child;
            break;
        case Tag::ContentLength:
            if (!found.contentLength)
                found.contentLength = child;
            break;
        case Tag::ResourceType:
            if (!found.resourceType)
                found.resourceType = child;
            break;
        default:
            break;
        }
        FindProperties(child, found);
    }
}

Entry ReadResponse(const pugi::xml_node &response)
{
    Entry entry;
    QString contentLength;
    for (pugi::xml_node child = response.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const Tag tag = classify(child);
        if (tag == Tag::Href) {
            Content href = ContentOf(child);
            entry.href = href.hasText ? std::move(href.text) : QString();
        } else if (tag == Tag::Propstat) {
            // A later propstat's property with a text wins.
            Properties found;
            FindProperties(child, found);
            if (found.lastModified)
                if (Content text = ContentOf(found.lastModified); text.hasText)
                    entry.lastModified = std::move(text.text);
            if (found.contentLength)
                if (Content text = ContentOf(found.contentLength); text.hasText)
                    contentLength = std::move(text.text);
            if (found.resourceType && ContentOf(found.resourceType).hasChild)
                entry.isFolder = true;
        }
    }
    entry.size = sizeOf(contentLength);
    return entry;
}

// The code of the first status in document order (at or below element) that is outside 200-299, or 0.
qint64 FailingStatusIn(const pugi::xml_node &element)
{
    if (classify(element) == Tag::Status) {
        const Content content = ContentOf(element);
        // "HTTP/1.1 423 Locked"
        bool ok = false;
        const qint64 code
            = content.hasText ? content.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(1).toLongLong(&ok) : 0;
        if (ok && (code < 200 || code > 299))
            return code;
    }
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            if (const qint64 code = FailingStatusIn(child))
                return code;
    return 0;
}

} // namespace

std::optional<QList<Entry>> ReadListing(QByteArrayView body)
{
    const Document document(body);
    const pugi::xml_node root = document.root();
    if (!root || classify(root) != Tag::Multistatus)
        return std::nullopt;
    QList<Entry> entries;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && classify(child) == Tag::Response)
            entries.append(ReadResponse(child));
    return entries;
}

qint64 FirstFailingStatus(QByteArrayView body)
{
    const Document document(body);
    return document.root() ? FailingStatusIn(document.root()) : 0;
}

} // namespace MultistatusReader
