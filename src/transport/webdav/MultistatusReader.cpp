#include "transport/webdav/MultistatusReader.h"

#include <cstring>
#include <limits>
#include <pugixml.hpp>
#include <vector>

namespace MultistatusReader {

namespace {

enum class Tag { Other, Multistatus, Response, Href, Propstat, LastModified, ContentLength, ResourceType, Status };

struct Name
{
    const char *text;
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

Tag classify(const char *name, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (uchar(name[i]) >= 0x80)
            return classifyText(QString::fromUtf8(name, length));
    // Most elements are none of these: their length alone tells.
    switch (length) {
    case 6:
    case 8:
    case 10:
    case 13:
    case 16:
    case 19:
    case 20:
        break;
    default:
        return Tag::Other;
    }
    for (const Name &known : kNames)
        if (sameAscii(name, length, known.text))
            return known.tag;
    return Tag::Other;
}

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// What an element's text is wanted for.
enum class Role { None, Href, LastModified, ContentLength, ResourceType, Status };

struct Frame
{
    Tag tag = Tag::Other;
    Role role = Role::None;
    // Any child node: an element, or text that is not only white space.
    bool hasChild = false;
    // The text before the first element child, when a text is the first child.
    bool firstIsText = false;
    bool textOpen = false;
    QString text;
};

// The state machine a walk of the parsed body drives: start, text runs, end. A
// text run is the character data between two pieces of markup.
class Scanner
{
public:
    enum class Mode { Listing, Statuses };

    explicit Scanner(Mode mode)
        : mMode(mode)
    {
        mFrames.reserve(kMaxDepth + 1);
    }

    bool failed() const { return mFailed; }
    QList<Entry> &entries() { return mEntries; }
    qint64 firstFailingStatus() const { return mFailingCode; }

    // False once the body is known to be no answer: the parser then stops.
    bool Start(Tag tag)
    {
        FlushRun();
        if (!mFrames.empty()) {
            Frame &parent = mFrames.back();
            parent.hasChild = true;
            parent.textOpen = false;
        }
        const int depth = int(mFrames.size()) + 1;
        if (depth > kMaxDepth) {
            mFailed = true;
            return false;
        }
        Frame frame;
        frame.tag = tag;
        if (mMode == Mode::Statuses) {
            if (tag == Tag::Status) {
                frame.role = Role::Status;
                mStatusOrder.push_back(mStatusCount++);
            }
        } else if (depth == 1) {
            if (tag != Tag::Multistatus) {
                mFailed = true;
                return false;
            }
        } else if (depth == 2) {
            if (tag == Tag::Response) {
                mInResponse = true;
                mEntry = Entry();
            }
        } else if (depth == 3 && mInResponse) {
            if (tag == Tag::Href) {
                frame.role = Role::Href;
            } else if (tag == Tag::Propstat) {
                mPropstatDepth = depth;
                mFoundLastModified = mFoundContentLength = mFoundResourceType = false;
            }
        } else if (mPropstatDepth > 0) {
            // The first of each property inside the propstat, depth first.
            if (tag == Tag::LastModified && !mFoundLastModified) {
                mFoundLastModified = true;
                frame.role = Role::LastModified;
            } else if (tag == Tag::ContentLength && !mFoundContentLength) {
                mFoundContentLength = true;
                frame.role = Role::ContentLength;
            } else if (tag == Tag::ResourceType && !mFoundResourceType) {
                mFoundResourceType = true;
                frame.role = Role::ResourceType;
            }
        }
        mFrames.push_back(std::move(frame));
        return true;
    }

    void End()
    {
        FlushRun();
        if (mFrames.empty())
            return;
        const int depth = int(mFrames.size());
        Frame frame = std::move(mFrames.back());
        mFrames.pop_back();
        const QString *text = frame.firstIsText ? &frame.text : nullptr;
        switch (frame.role) {
        case Role::Href:
            mEntry.href = text ? *text : QString();
            break;
        case Role::LastModified:
            if (text)
                mEntry.lastModified = *text;
            break;
        case Role::ContentLength:
            if (text)
                mContentLength = *text;
            break;
        case Role::ResourceType:
            if (frame.hasChild)
                mEntry.isFolder = true;
            break;
        case Role::Status: {
            const qint64 order = mStatusOrder.back();
            mStatusOrder.pop_back();
            if (!text || order >= mFailingOrder)
                break;
            // "HTTP/1.1 423 Locked"
            bool ok = false;
            const qint64 code = text->split(QLatin1Char(' '), Qt::SkipEmptyParts).value(1).toLongLong(&ok);
            if (ok && (code < 200 || code > 299)) {
                mFailingOrder = order;
                mFailingCode = code;
            }
            break;
        }
        case Role::None:
            break;
        }
        if (depth == mPropstatDepth)
            mPropstatDepth = 0;
        if (depth == 2 && mInResponse) {
            mInResponse = false;
            mEntry.size = sizeOf(mContentLength);
            mContentLength.clear();
            mEntries.append(std::move(mEntry));
        }
    }

    // Character data, in as many pieces as the parser likes.
    void Characters(const char *data, int length)
    {
        if (wantsText())
            mRun += QString::fromUtf8(data, length);
    }
    // A comment, processing instruction or CDATA boundary ends a text run.
    void Markup() { FlushRun(); }

private:
    static qint64 sizeOf(const QString &text)
    {
        // The decimal number at the start of the text, as the device writes sizes;
        // 0 when it is negative or does not fit.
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

    bool wantsText() const
    {
        if (mFrames.empty())
            return false;
        const Frame &top = mFrames.back();
        return top.role != Role::None && (!top.hasChild || top.textOpen);
    }

    void AddRun(QStringView run)
    {
        Frame &top = mFrames.back();
        if (!top.hasChild) {
            top.hasChild = true;
            top.firstIsText = true;
            top.textOpen = true;
            top.text = run.toString();
        } else if (top.textOpen) {
            top.text += run;
        }
    }

    void FlushRun()
    {
        if (mRun.isEmpty())
            return;
        bool whitespace = true;
        for (QChar c : std::as_const(mRun))
            if (!isXmlSpace(c)) {
                whitespace = false;
                break;
            }
        if (!whitespace && !mFrames.empty())
            AddRun(mRun);
        mRun.clear();
    }

    Mode mMode;
    bool mFailed = false;
    std::vector<Frame> mFrames;
    QString mRun;

    bool mInResponse = false;
    int mPropstatDepth = 0;
    bool mFoundLastModified = false;
    bool mFoundContentLength = false;
    bool mFoundResourceType = false;
    Entry mEntry;
    QString mContentLength;
    QList<Entry> mEntries;

    qint64 mStatusCount = 0;
    std::vector<qint64> mStatusOrder;
    qint64 mFailingOrder = std::numeric_limits<qint64>::max();
    qint64 mFailingCode = 0;
};

// Drives the scanner over a parsed tree, depth first: an element's start, its
// children in document order, its end. A text or CDATA node is a run of its own,
// as the markup around it ends one.
bool Walk(const pugi::xml_node &element, Scanner &scanner)
{
    const char *name = element.name();
    if (!scanner.Start(classify(name, qsizetype(strlen(name)))))
        return false;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_element:
            if (!Walk(child, scanner))
                return false;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata: {
            const char *text = child.value();
            scanner.Characters(text, int(strlen(text)));
            scanner.Markup();
            break;
        }
        default:
            break;
        }
    }
    scanner.End();
    return true;
}

// pugixml parses the body in place into a tree, then a walk reads it: on an
// 825 KB listing of Apache's this took a fifth of the time of expat streaming
// the same body into the same machine. Comments and processing instructions
// are left out of the tree, as the machine needs only where they end a run.
bool Parse(QByteArrayView body, Scanner &scanner)
{
    // Parsed in place: the tree points into this copy instead of copying every name and text.
    QByteArray buffer(body.data(), body.size());
    pugi::xml_document document;
    const unsigned options = pugi::parse_minimal | pugi::parse_escapes | pugi::parse_eol | pugi::parse_cdata;
    if (!document.load_buffer_inplace(buffer.data(), size_t(buffer.size()), options))
        return false;
    // One root element, as a well-formed document has.
    pugi::xml_node root;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (root)
            return false;
        root = child;
    }
    if (!root)
        return false;
    return Walk(root, scanner) && !scanner.failed();
}

} // namespace

std::optional<QList<Entry>> ReadListing(QByteArrayView body)
{
    Scanner scanner(Scanner::Mode::Listing);
    if (!Parse(body, scanner))
        return std::nullopt;
    return std::move(scanner.entries());
}

qint64 FirstFailingStatus(QByteArrayView body)
{
    Scanner scanner(Scanner::Mode::Statuses);
    return Parse(body, scanner) ? scanner.firstFailingStatus() : 0;
}

} // namespace MultistatusReader
