#include "transport/webdav/MultistatusReader.h"

#include <cstring>
#include <limits>
#include <string_view>
#include <pugixml.hpp>

namespace MultistatusReader {

namespace {

enum class Tag { Other, Multistatus, Response, Href, Propstat, LastModified, ContentLength, ResourceType, Status };

struct Name
{
    std::string_view text;
    Tag tag;
};

constexpr Name kNames[] = {
    { "D:multistatus", Tag::Multistatus },
    { "D:response", Tag::Response },
    { "D:href", Tag::Href },
    { "D:propstat", Tag::Propstat },
    { "lp1:getlastmodified", Tag::LastModified },
    { "lp1:getcontentlength", Tag::ContentLength },
    { "lp1:resourcetype", Tag::ResourceType },
    { "D:status", Tag::Status },
};

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameAscii(const char *a, std::string_view b)
{
    for (size_t i = 0; i < b.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// Names outside ASCII take Qt's case folding, as every other text comparison does.
Tag classifyText(const QString &name)
{
    for (const Name &known : kNames)
        if (name.compare(QLatin1String(known.text.data(), qsizetype(known.text.size())), Qt::CaseInsensitive) == 0)
            return known.tag;
    return Tag::Other;
}

// Whether any of the length bytes at text lies outside ASCII, eight at a time.
bool hasHighByte(const char *text, size_t length)
{
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080ull)
            return true;
    }
    for (; i < length; ++i)
        if (uchar(text[i]) >= 0x80)
            return true;
    return false;
}

// Every element of a listing passes here: only a known name of its length is compared.
Tag classify(const char *name)
{
    const size_t length = std::strlen(name);
    if (hasHighByte(name, length))
        return classifyText(QString::fromUtf8(name, qsizetype(length)));
    for (const Name &known : kNames)
        if (known.text.size() == length && sameAscii(name, known.text))
            return known.tag;
    return Tag::Other;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool onlySpace(const char *text)
{
    for (; *text; ++text)
        if (!isXmlSpace(*text))
            return false;
    return true;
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
        if (onlySpace(run))
            continue;
        content.hasChild = true;
        content.hasText = true;
        content.text += QString::fromUtf8(run);
    }
    return content;
}

// False when an element below root lies deeper than kMaxDepth (root's depth
// is 1). Walked without recursion, and a node's type is asked only that deep:
// only elements have children.
bool WithinDepth(const pugi::xml_node &root)
{
    pugi::xml_node node = root.first_child();
    int depth = 2;
    while (node) {
        if (depth > kMaxDepth && node.type() == pugi::node_element)
            return false;
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (--depth == 1)
                return true;
        }
        node = node.next_sibling();
    }
    return true;
}

// The decimal number at the start of the text, as the device writes sizes; 0
// when it is negative or does not fit.
qint64 sizeOf(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const QByteArrayView trimmed = QByteArrayView(bytes).trimmed();
    if (trimmed.startsWith('-'))
        return 0;
    qint64 value = 0;
    for (qsizetype i = trimmed.startsWith('+') ? 1 : 0; i < trimmed.size(); ++i) {
        const char c = trimmed.at(i);
        if (c < '0' || c > '9')
            break;
        if (value > (std::numeric_limits<qint64>::max() - (c - '0')) / 10)
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A body parsed whole: pugixml builds the tree in place in a copy of the body,
// then the reads below walk only what they need. On Apache's answer for a
// folder of 2,000 files (825 KB) this took a fraction of the time of expat
// streaming the body through a state machine. The root is null when the body
// is not well-formed XML, has no single root element, or nests past kMaxDepth.
class Document
{
public:
    explicit Document(QByteArrayView body)
        : mBuffer(body.data(), body.size())
    {
        const unsigned options
            = pugi::parse_minimal | pugi::parse_escapes | pugi::parse_eol | pugi::parse_cdata;
        if (!mDocument.load_buffer_inplace(mBuffer.data(), size_t(mBuffer.size()), options))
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
    QByteArray mBuffer;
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
    // Text nodes have an empty name and no children: they need no test of their type.
    for (pugi::xml_node child = element.first_child(); child && !found.complete(); child = child.next_sibling()) {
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
        if (classify(child) == Tag::Response)
            entries.append(ReadResponse(child));
    return entries;
}

qint64 FirstFailingStatus(QByteArrayView body)
{
    const Document document(body);
    return document.root() ? FailingStatusIn(document.root()) : 0;
}

} // namespace MultistatusReader
