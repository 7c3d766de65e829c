#include "transport/webdav/MultistatusReader.h"

#include <QStringDecoder>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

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

// A name of ASCII name characters against a known name in lower case: setting
// bit 0x20 of each byte folds the letters and leaves digits, ":", "-" and "."
// as they are ("_" turns into DEL, which no known name holds).
bool sameFolded(const char *name, std::string_view lowered)
{
    constexpr quint64 kFold = 0x2020202020202020ull;
    const size_t length = lowered.size();
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 a, b;
        std::memcpy(&a, name + i, 8);
        std::memcpy(&b, lowered.data() + i, 8);
        if ((a | kFold) != b)
            return false;
    }
    for (; i < length; ++i)
        if ((uchar(name[i]) | 0x20) != uchar(lowered[i]))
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

// The known names in lower case, by length (at most two share one).
constexpr size_t kLongestName = 20;
struct LoweredName
{
    std::array<char, kLongestName> text {};
    size_t length = 0;
    Tag tag = Tag::Other;
    std::string_view view() const { return { text.data(), length }; }
};
constexpr std::array<std::array<LoweredName, 2>, kLongestName + 1> kNamesByLength = [] {
    std::array<std::array<LoweredName, 2>, kLongestName + 1> table {};
    for (const Name &known : kNames) {
        LoweredName &slot = table[known.text.size()][table[known.text.size()][0].length ? 1 : 0];
        for (size_t i = 0; i < known.text.size(); ++i)
            slot.text[i] = known.text[i] >= 'A' && known.text[i] <= 'Z' ? char(known.text[i] - 'A' + 'a') : known.text[i];
        slot.length = known.text.size();
        slot.tag = known.tag;
    }
    return table;
}();

// Every element of a listing passes here: an ASCII name is compared with the
// known names of its length only.
Tag classify(QByteArrayView name, bool ascii)
{
    if (!ascii)
        return classifyText(QString::fromUtf8(name));
    if (size_t(name.size()) > kLongestName)
        return Tag::Other;
    for (const LoweredName &known : kNamesByLength[size_t(name.size())])
        if (known.length && sameFolded(name.data(), known.view()))
            return known.tag;
    return Tag::Other;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool onlySpace(QByteArrayView text)
{
    for (const char c : text)
        if (!isXmlSpace(c))
            return false;
    return true;
}

// The characters of XML names as read here: ASCII letters, digits, "_", ":",
// "-", "." and every byte outside ASCII.
constexpr std::array<bool, 256> nameCharacters(bool start)
{
    std::array<bool, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'
            || (!start && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
    return table;
}
constexpr std::array<bool, 256> kNameStart = nameCharacters(true);
constexpr std::array<bool, 256> kNameChar = nameCharacters(false);

bool isNameStart(char c)
{
    return kNameStart[uchar(c)];
}

bool isNameChar(char c)
{
    return kNameChar[uchar(c)];
}

// The escape at at ("&..."), appended as the character it stands for; returns
// where the text goes on, or null when it is none of the five named escapes or
// a character reference of a character XML allows (it then stays as written).
const char *appendEscape(QByteArray &out, const char *at, const char *end)
{
    const std::string_view rest(at, size_t(end - at));
    static constexpr std::pair<std::string_view, char> kNamed[]
        = { { "&lt;", '<' }, { "&gt;", '>' }, { "&amp;", '&' }, { "&apos;", '\'' }, { "&quot;", '"' } };
    for (const auto &[escape, character] : kNamed)
        if (rest.starts_with(escape)) {
            out.append(character);
            return at + escape.size();
        }
    if (!rest.starts_with("&#"))
        return nullptr;
    const bool hex = rest.size() > 2 && rest[2] == 'x';
    const char *p = at + (hex ? 3 : 2);
    char32_t code = 0;
    const char *digits = p;
    for (; p < end && *p != ';'; ++p) {
        const uchar lower = uchar(*p) | 0x20;
        const int digit = *p >= '0' && *p <= '9'           ? *p - '0'
            : hex && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10
                                                           : -1;
        if (digit < 0)
            return nullptr;
        code = code * (hex ? 16 : 10) + char32_t(digit);
        if (code > 0x10FFFF)
            return nullptr;
    }
    if (p == end || p == digits || code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        return nullptr;
    out += QString::fromUcs4(&code, 1).toUtf8();
    return p + 1;
}

// Appends a run of character data as the text it stands for: line ends as LF,
// and outside CDATA the escapes decoded.
void appendText(QByteArray &out, QByteArrayView run, bool cdata)
{
    const char *p = run.data();
    const char *const end = p + run.size();
    while (p < end) {
        const char *q = p;
        while (q < end && *q != '\r' && (cdata || *q != '&'))
            ++q;
        out.append(p, q - p);
        if (q == end)
            break;
        if (*q == '\r') {
            out.append('\n');
            p = q + 1 < end && q[1] == '\n' ? q + 2 : q + 1;
        } else if (const char *next = appendEscape(out, q, end)) {
            p = next;
        } else {
            out.append('&');
            p = q + 1;
        }
    }
}

const char *find(const char *from, const char *end, std::string_view what)
{
    const void *found = memmem(from, size_t(end - from), what.data(), what.size());
    return static_cast<const char *>(found);
}

// Past a document type declaration (after "<!DOCTYPE"): its internal subset in
// brackets and its quoted literals may hold ">". Null when it does not end.
const char *skipDoctype(const char *p, const char *end)
{
    int brackets = 0;
    for (; p < end; ++p) {
        if (*p == '"' || *p == '\'') {
            p = static_cast<const char *>(std::memchr(p + 1, *p, size_t(end - p - 1)));
            if (!p)
                return nullptr;
        } else if (*p == '[') {
            ++brackets;
        } else if (*p == ']') {
            --brackets;
        } else if (*p == '>' && brackets <= 0) {
            return p + 1;
        }
    }
    return nullptr;
}

enum class Progress { More, Done, Unreadable };

// Reads a body in one pass, without building a tree, and tells the handler of
// each element's start and end (with its depth, the root's being 1) and of
// each run of character data inside the root that is not only white space. A
// run is the character data between two pieces of markup (a comment or a
// processing instruction ends one too); a CDATA section is a run of its own.
// Unreadable when the body is not well-formed as read here, nests deeper than
// kMaxDepth, or the handler's start() answers false (no need to read on).
// What is not checked, as it changes nothing read: text outside the root,
// invalid UTF-8, names of undeclared entities (they stay as written).
// The body may come a piece at a time: each call reads on from where the one
// before stopped, up to the last piece of markup or text that is surely whole.
template<typename Handler>
class Scanner
{
public:
    explicit Scanner(Handler &handler, qsizetype from = 0)
        : mHandler(handler)
        , mAt(from)
    { }

    // body: all of the body so far (it only grows, and may have moved); whole
    // once it is all there.
    Progress Read(QByteArrayView body, bool whole)
    {
        if (mFailed)
            return Progress::Unreadable;
        const char *const begin = body.data();
        const char *const end = begin + body.size();
        if (mNulCheckedTo < body.size()) {
            if (std::memchr(begin + mNulCheckedTo, 0, size_t(body.size() - mNulCheckedTo)))
                return fail();
            mNulCheckedTo = body.size();
        }
        const char *p = begin + mAt;
        while (p < end) {
            const char *lt = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
            if (!lt && !whole)
                break; // the run may go on
            const QByteArrayView run(p, (lt ? lt : end) - p);
            if (mDepth > 0 && !onlySpace(run))
                mHandler.text(run, false, mDepth);
            if (!lt) {
                p = end;
                break;
            }
            p = lt + 1;
            const Piece piece = ReadMarkup(p, begin, end);
            if (piece == Piece::Bad || (piece == Piece::Cut && whole))
                return fail();
            if (piece == Piece::Cut) {
                p = lt;
                break;
            }
        }
        mAt = p - begin;
        if (!whole)
            return Progress::More;
        return mDepth == 0 && mRootRead ? Progress::Done : fail();
    }

    // Where the next call reads on.
    qsizetype position() const { return mAt; }

private:
    // Cut: the markup goes on past what has come.
    enum class Piece { Read, Cut, Bad };

    Progress fail()
    {
        mFailed = true;
        return Progress::Unreadable;
    }

    // The markup after a "<" at p; p ends past it.
    Piece ReadMarkup(const char *&p, const char *begin, const char *end)
    {
        if (p == end)
            return Piece::Cut;
        if (*p == '/')
            return ReadEndTag(p, begin, end);
        if (*p == '!') {
            const std::string_view rest(p, size_t(end - p));
            if (rest.starts_with("!--")) {
                const char *close = find(p + 3, end, "-->");
                if (!close)
                    return Piece::Cut;
                p = close + 3;
                return Piece::Read;
            }
            if (rest.starts_with("![CDATA[")) {
                const char *close = find(p + 8, end, "]]>");
                if (!close)
                    return Piece::Cut;
                const QByteArrayView section(p + 8, close - (p + 8));
                if (mDepth > 0 && !onlySpace(section))
                    mHandler.text(section, true, mDepth);
                p = close + 3;
                return Piece::Read;
            }
            if (mDepth == 0 && rest.starts_with("!DOCTYPE")) {
                const char *after = skipDoctype(p + 8, end);
                if (!after)
                    return Piece::Cut;
                p = after;
                return Piece::Read;
            }
            // What has come may still grow into one of them.
            for (const std::string_view opener : { "!--", "![CDATA[", "!DOCTYPE" })
                if (opener.starts_with(rest))
                    return Piece::Cut;
            return Piece::Bad;
        }
        if (*p == '?') {
            if (p + 1 == end)
                return Piece::Cut;
            if (!isNameStart(p[1]))
                return Piece::Bad;
            const char *close = find(p + 1, end, "?>");
            if (!close)
                return Piece::Cut;
            p = close + 2;
            return Piece::Read;
        }
        return ReadStartTag(p, begin, end);
    }

    Piece ReadEndTag(const char *&p, const char *begin, const char *end)
    {
        if (mDepth == 0)
            return Piece::Bad;
        const auto [offset, length] = mOpen[size_t(mDepth - 1)];
        ++p;
        const qsizetype compared = qMin<qsizetype>(length, end - p);
        if (std::memcmp(p, begin + offset, size_t(compared)) != 0)
            return Piece::Bad;
        if (compared < length)
            return Piece::Cut;
        p += length;
        while (p < end && isXmlSpace(*p))
            ++p;
        if (p == end)
            return Piece::Cut;
        if (*p != '>')
            return Piece::Bad;
        ++p;
        mHandler.end(mDepth--);
        return Piece::Read;
    }

    Piece ReadStartTag(const char *&p, const char *begin, const char *end)
    {
        if (!isNameStart(*p))
            return Piece::Bad;
        const char *nameStart = p;
        uchar bits = 0;
        while (p < end && isNameChar(*p))
            bits |= uchar(*p++);
        const qsizetype nameLength = p - nameStart;
        bool empty = false;
        // Attributes are passed over: names are matched as written, so no xmlns is needed.
        for (;;) {
            const char *afterPrevious = p;
            while (p < end && isXmlSpace(*p))
                ++p;
            if (p == end)
                return Piece::Cut;
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/') {
                if (p + 1 == end)
                    return Piece::Cut;
                if (p[1] != '>')
                    return Piece::Bad;
                p += 2;
                empty = true;
                break;
            }
            // White space sets each attribute apart.
            if (p == afterPrevious || !isNameStart(*p))
                return Piece::Bad;
            while (p < end && isNameChar(*p))
                ++p;
            while (p < end && isXmlSpace(*p))
                ++p;
            if (p == end)
                return Piece::Cut;
            if (*p != '=')
                return Piece::Bad;
            ++p;
            while (p < end && isXmlSpace(*p))
                ++p;
            if (p == end)
                return Piece::Cut;
            if (*p != '"' && *p != '\'')
                return Piece::Bad;
            const char *close = static_cast<const char *>(std::memchr(p + 1, *p, size_t(end - p - 1)));
            if (!close)
                return Piece::Cut;
            p = close + 1;
        }
        if (mDepth == 0 && std::exchange(mRootRead, true))
            return Piece::Bad;
        if (mDepth == kMaxDepth)
            return Piece::Bad;
        // Offsets, not pointers: the body may move between calls.
        mOpen[size_t(mDepth++)] = { nameStart - begin, nameLength };
        if (!mHandler.start(classify(QByteArrayView(nameStart, nameLength), bits < 0x80), mDepth))
            return Piece::Bad;
        if (empty)
            mHandler.end(mDepth--);
        return Piece::Read;
    }

    Handler &mHandler;
    qsizetype mAt;
    qsizetype mNulCheckedTo = 0;
    // Where the name of each open element lies in the body, and its length.
    std::array<std::pair<qsizetype, qsizetype>, kMaxDepth> mOpen {};
    int mDepth = 0;
    bool mRootRead = false;
    bool mFailed = false;
};

// How far into a body its XML declaration is looked for.
constexpr qsizetype kDeclarationBytes = 1024;

// Devices write UTF-8. A body in UTF-16 or UTF-32 (by its byte order mark or
// its first character) or declared as Latin-1 is read converted to it.
std::optional<QStringConverter::Encoding> foreignEncoding(QByteArrayView body)
{
    static constexpr std::pair<std::string_view, QStringConverter::Encoding> kStarts[] = {
        { { "\0\0\xFE\xFF", 4 }, QStringConverter::Utf32BE }, { { "\xFF\xFE\0\0", 4 }, QStringConverter::Utf32LE },
        { { "\0\0\0<", 4 }, QStringConverter::Utf32BE },      { { "<\0\0\0", 4 }, QStringConverter::Utf32LE },
        { "\xFE\xFF", QStringConverter::Utf16BE },             { "\xFF\xFE", QStringConverter::Utf16LE },
        { { "\0<", 2 }, QStringConverter::Utf16BE },           { { "<\0", 2 }, QStringConverter::Utf16LE },
    };
    const std::string_view start(body.data(), size_t(qMin<qsizetype>(body.size(), 4)));
    for (const auto &[bytes, encoding] : kStarts)
        if (start.starts_with(bytes))
            return encoding;
    if (!body.startsWith("<?xml"))
        return std::nullopt;
    const qsizetype close = body.first(qMin(body.size(), kDeclarationBytes)).indexOf("?>");
    const QByteArray declaration = body.first(close < 0 ? 0 : close).toByteArray().toLower();
    for (const char *name : { "\"iso-8859-1\"", "'iso-8859-1'", "\"latin1\"", "'latin1'" })
        if (declaration.contains(name) && declaration.contains("encoding"))
            return QStringConverter::Latin1;
    return std::nullopt;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Scans the whole body as UTF-8, converted first when it is in another encoding.
template<typename Handler>
bool ScanBody(QByteArrayView body, Handler &handler)
{
    if (const std::optional<QStringConverter::Encoding> encoding = foreignEncoding(body)) {
        QStringDecoder decoder(*encoding);
        const QByteArray converted = QString(decoder.decode(body)).toUtf8();
        return !decoder.hasError() && Scanner(handler).Read(converted, true) == Progress::Done;
    }
    const qsizetype from = body.startsWith(kUtf8Mark) ? qsizetype(kUtf8Mark.size()) : 0;
    return Scanner(handler, from).Read(body, true) == Progress::Done;
}

// An element's children as the reader sees them: whether it has any child node
// (an element, or a run that is not only white space), and its text, the runs
// before its first element child, each run of only white space passed over.
class Content
{
public:
    void begin(int depth)
    {
        mDepth = depth;
        mState = State::Text;
        mHasChild = mHasText = mDecoded = false;
    }
    void reset() { mDepth = 0; }
    bool found() const { return mDepth != 0; }

    void run(QByteArrayView run, bool cdata, int depth)
    {
        if (mState != State::Text || depth != mDepth)
            return;
        // Mostly the one run of a text, without escapes: read where it lies in the body.
        if (!mHasText && plain(run, cdata)) {
            mRaw = run;
            mHasChild = mHasText = true;
            return;
        }
        if (!mDecoded) {
            // The room stays for the next text.
            mText.resize(0);
            if (mHasText)
                mText.append(mRaw);
            mDecoded = true;
        }
        const qsizetype before = mText.size();
        appendText(mText, run, cdata);
        if (onlySpace(QByteArrayView(mText).sliced(before))) {
            mText.truncate(before);
            return;
        }
        mHasChild = mHasText = true;
    }
    // An element starts at depth: the first child ends the text.
    void elementStarts(int depth)
    {
        if (mState == State::Text && depth == mDepth + 1) {
            mHasChild = true;
            mState = State::Children;
        }
    }
    // True when the element read is the one that ends.
    bool ends(int depth)
    {
        if (mDepth == 0 || depth != mDepth || mState == State::Ended)
            return false;
        mState = State::Ended;
        return true;
    }

    // A text taken where it lies in the body is copied: the body may move.
    void hold()
    {
        if (mDepth != 0 && mHasText && !mDecoded) {
            mText.resize(0);
            mText.append(mRaw);
            mDecoded = true;
        }
    }

    bool hasChild() const { return mHasChild; }
    bool hasText() const { return mHasText; }
    QByteArrayView text() const { return mDecoded ? QByteArrayView(mText) : mRaw; }

private:
    // A run that stands for itself (the scanner passes no run of only white space).
    static bool plain(QByteArrayView run, bool cdata)
    {
        for (const char c : run)
            if (c == '\r' || (c == '&' && !cdata))
                return false;
        return true;
    }

    enum class State { Text, Children, Ended };
    int mDepth = 0;
    State mState = State::Ended;
    bool mHasChild = false;
    bool mHasText = false;
    bool mDecoded = false;
    QByteArrayView mRaw;
    QByteArray mText;
};

// Text as UTF-8; ASCII, as devices write names and dates, widened without decoding.
QString textOf(QByteArrayView utf8)
{
    quint64 bits = 0;
    qsizetype i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, utf8.data() + i, 8);
        bits |= word;
    }
    for (; i < utf8.size(); ++i)
        bits |= uchar(utf8[i]);
    return bits & 0x8080808080808080ull ? QString::fromUtf8(utf8) : QString::fromLatin1(utf8);
}

// The files of one folder are mostly written together: a date as the one
// before shares its text.
class RepeatedTexts
{
public:
    QString operator()(QByteArrayView utf8)
    {
        if (!mRead || utf8 != QByteArrayView(mLast)) {
            mLast.resize(0); // the room stays for the next one
            mLast.append(utf8);
            mText = textOf(utf8);
            mRead = true;
        }
        return mText;
    }

private:
    bool mRead = false;
    QByteArray mLast;
    QString mText;
};

// The decimal number at the start of the text, as the device writes sizes; 0
// when it is negative or does not fit.
qint64 sizeOf(QByteArrayView text)
{
    const QByteArrayView trimmed = text.trimmed();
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

// The entries of a listing: the responses below the root, each with the text
// of its last href and, of each propstat, the first of each property below it
// (in document order); a later propstat's property with a text wins.
class ListingReader
{
public:
    bool start(Tag tag, int depth)
    {
        if (depth == 1)
            return tag == Tag::Multistatus;
        if (depth == 2) {
            mInResponse = tag == Tag::Response;
            mEntry = {};
            return true;
        }
        if (!mInResponse)
            return true;
        mHref.elementStarts(depth);
        for (Content &property : mProperties)
            property.elementStarts(depth);
        if (depth == 3) {
            if (tag == Tag::Href)
                mHref.begin(depth);
            mInPropstat = tag == Tag::Propstat;
            if (mInPropstat)
                for (Content &property : mProperties)
                    property.reset();
        } else if (mInPropstat) {
            if (Content *property = propertyFor(tag); property && !property->found())
                property->begin(depth);
        }
        return true;
    }

    void text(QByteArrayView run, bool cdata, int depth)
    {
        if (!mInResponse || depth < 3)
            return;
        mHref.run(run, cdata, depth);
        if (mInPropstat)
            for (Content &property : mProperties)
                property.run(run, cdata, depth);
    }

    void end(int depth)
    {
        if (!mInResponse)
            return;
        if (mHref.ends(depth))
            mEntry.href = mHref.hasText() ? textOf(mHref.text()) : QString();
        for (Content &property : mProperties)
            property.ends(depth);
        if (depth == 3 && mInPropstat) {
            mInPropstat = false;
            const Content &lastModified = mProperties[0];
            const Content &contentLength = mProperties[1];
            const Content &resourceType = mProperties[2];
            if (lastModified.found() && lastModified.hasText())
                mEntry.lastModified = mDates(lastModified.text());
            if (contentLength.found() && contentLength.hasText())
                mEntry.size = sizeOf(contentLength.text());
            if (resourceType.found() && resourceType.hasChild())
                mEntry.isFolder = true;
        } else if (depth == 2) {
            mInResponse = false;
            mEntries.append(std::move(mEntry));
        }
    }

    void hold()
    {
        mHref.hold();
        for (Content &property : mProperties)
            property.hold();
    }

    QList<Entry> take() { return std::move(mEntries); }

private:
    Content *propertyFor(Tag tag)
    {
        switch (tag) {
        case Tag::LastModified:
            return &mProperties[0];
        case Tag::ContentLength:
            return &mProperties[1];
        case Tag::ResourceType:
            return &mProperties[2];
        default:
            return nullptr;
        }
    }

    QList<Entry> mEntries;
    Entry mEntry;
    RepeatedTexts mDates;
    bool mInResponse = false;
    bool mInPropstat = false;
    Content mHref;
    // getlastmodified, getcontentlength, resourcetype
    std::array<Content, 3> mProperties;
};

// The code of the first status in document order that is outside 200-299.
class FailingStatusFinder
{
public:
    bool start(Tag tag, int depth)
    {
        // Only a status still being read is found: this element is its first child.
        if (mStatus.found())
            judge();
        if (tag == Tag::Status)
            mStatus.begin(depth);
        return true;
    }
    void text(QByteArrayView run, bool cdata, int depth) { mStatus.run(run, cdata, depth); }
    void end(int depth)
    {
        if (mStatus.ends(depth))
            judge();
    }

    qint64 code() const { return mCode; }

private:
    // A status's text is whole once its first child starts or it ends.
    void judge()
    {
        if (mCode == 0 && mStatus.hasText()) {
            // "HTTP/1.1 423 Locked"
            bool ok = false;
            const qint64 code = QString::fromUtf8(mStatus.text())
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                    .value(1)
                                    .toLongLong(&ok);
            if (ok && (code < 200 || code > 299))
                mCode = code;
        }
        mStatus.reset();
    }

    Content mStatus;
    qint64 mCode = 0;
};

} // namespace

struct ListingScan::State
{
    ListingReader reader;
    std::optional<Scanner<ListingReader>> scanner; // once the encoding is known
    bool foreign = false;
    qsizetype nextReadAt = 0;
};

ListingScan::ListingScan()
    : d(std::make_unique<State>())
{ }

ListingScan::~ListingScan() = default;

void ListingScan::Add(QByteArrayView body)
{
    if (body.size() < d->nextReadAt || d->foreign)
        return;
    if (!d->scanner) {
        // The encoding shows in the first bytes, or in the declaration once it is whole.
        if (body.size() < 4
            || (body.startsWith("<?xml") && body.size() < kDeclarationBytes && !body.contains("?>")))
            return;
        if ((d->foreign = foreignEncoding(body).has_value()))
            return;
        d->scanner.emplace(d->reader, body.startsWith(kUtf8Mark) ? qsizetype(kUtf8Mark.size()) : 0);
    }
    if (d->scanner->Read(body, false) != Progress::More)
        return;
    d->reader.hold();
    // A piece that goes on is read again from its start: only once as much again has come.
    d->nextReadAt = body.size() + qMax<qsizetype>(body.size() - d->scanner->position(), 1);
}

std::optional<QList<Entry>> ListingScan::Finish(QByteArrayView body)
{
    const bool read = d->scanner && !d->foreign ? d->scanner->Read(body, true) == Progress::Done
                                                : ScanBody(body, d->reader);
    if (!read)
        return std::nullopt;
    return d->reader.take();
}

std::optional<QList<Entry>> ReadListing(QByteArrayView body)
{
    return ListingScan().Finish(body);
}

qint64 FirstFailingStatus(QByteArrayView body)
{
    FailingStatusFinder finder;
    return ScanBody(body, finder) ? finder.code() : 0;
}

} // namespace MultistatusReader
