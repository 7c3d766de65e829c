#include "tools/plugins/PluginReadme.h"

#include "common/DebugExtensions.h"
#include "common/colors/ColorExtensions.h"

#include <algorithm>
#include <iterator>
#include <utility>

extern "C" {
#include <mkdio.h>
}

namespace PluginReadme {

namespace {

// Auto-links, tab stops of four, extra-style footnotes and fenced code; no raw
// HTML and only safe link protocols.
constexpr mkd_flag_t kFlags = MKD_AUTOLINK | MKD_TABSTOP | MKD_EXTRA_FOOTNOTE | MKD_FENCEDCODE | MKD_NOHTML
    | MKD_SAFELINK;

QString StyleSheet()
{
    static const char *const rules[] = {
        "body { font-family:\"Source Sans Pro\", \"Myriad Pro\", \"Helvetica Neue\", \"Arial\", sans-serif; "
        "font-size:10pt; color:#444; margin:20px }",
        "h1, h2 { color:#0074bc }",
        "b, strong { color:#000 }",
        "code { font-family:monospace; font-size:90%; color:#d14; white-space:nowrap; padding:2px 4px; "
        "background-color:#f7f7f9; border:1px solid #e1e1e8; border-radius:3px }",
        "hr { margin:0px 12px; position:relative; height:16px; border:none; background-position:50% 50%; "
        "background-repeat:no-repeat; background-image:url(\"data:image/svg+xml;charset=UTF-8,<svg width='16' "
        "height='16' viewBox='0 0 16 16' xmlns='http://www.w3.org/2000/svg'><circle fill='none' stroke='#e5e5e5' "
        "stroke-width='1' cx='8' cy='8' r='5' /></svg>\") }",
        "hr::before, hr::after { content:\"\"; position:absolute; top:50%; max-width:calc(50% - (50px / 2)); "
        "border-bottom:1px solid #e5e5e5 }",
        "hr::before { right:calc(50% + (50px / 2)); width:100% }",
        "hr::after { left:calc(50% + (50px / 2)); width:100% }",
        "@media (prefers-color-scheme: dark) {",
        "    html, body { background: #333; color: rgba(255, 255, 255, 0.75) }",
        "    b, strong { color: rgba(255, 255, 255, 0.75) }",
        "    a[href] { color: rgba(87, 137, 255) }",
        "    code { background-color:#222; border-color:#444 }",
        "}",
    };
    QString css;
    for (const char *rule : rules)
        css += QString::fromUtf8(rule);
    return css;
}

// Discount writes a fence's info string into the code's class attribute as it
// stands, so a quote there ends the attribute and what follows becomes markup.
// The characters that can end it or open a tag are left out of every line
// after its first run of three fence marks, wherever the line may open a fence.
void MakeFenceInfoInert(QString &text)
{
    // Discount drops control characters, which would join marks around them.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\n' && c != u'\t'; });
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        qsizetype infoAt = -1;
        for (qsizetype i = lineStart; i + 2 < lineEnd && infoAt < 0; ++i) {
            if ((text[i] == u'`' || text[i] == u'~') && text[i + 1] == text[i] && text[i + 2] == text[i])
                infoAt = i + 3;
        }
        for (qsizetype at = lineEnd - 1; infoAt >= 0 && at >= infoAt; --at) {
            if (QStringView(u"\"'<>&").contains(text[at])) {
                text.remove(at, 1);
                --lineEnd;
            }
        }
        lineStart = lineEnd + 1;
    }
}

bool IsHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiAlnum(QChar c)
{
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

int DigitOf(QChar c, int base)
{
    const int digit = c >= u'0' && c <= u'9' ? c.unicode() - u'0'
        : c >= u'a' && c <= u'f'             ? c.unicode() - u'a' + 10
        : c >= u'A' && c <= u'F'             ? c.unicode() - u'A' + 10
                                             : -1;
    return digit < base ? digit : -1;
}

// An attribute's value as the web engine reads it, its character references
// decoded; none when it holds a named reference this reading does not know
// (Discount writes only the four it escapes with), since that could stand for
// any character.
std::optional<QString> DecodedValue(QStringView value)
{
    static const std::pair<QStringView, char16_t> named[] = {
        { u"amp", u'&' },   { u"lt", u'<' },    { u"gt", u'>' },   { u"quot", u'"' },
        { u"apos", u'\'' }, { u"colon", u':' }, { u"Tab", u'\t' }, { u"NewLine", u'\n' },
    };
    QString decoded;
    qsizetype i = 0;
    while (i < value.size()) {
        if (value[i] != u'&') {
            decoded += value[i++];
            continue;
        }
        qsizetype at = i + 1;
        if (at < value.size() && value[at] == u'#') {
            ++at;
            const bool hex = at < value.size() && (value[at] == u'x' || value[at] == u'X');
            if (hex)
                ++at;
            const qsizetype digitsAt = at;
            const int base = hex ? 16 : 10;
            char32_t code = 0;
            while (at < value.size() && DigitOf(value[at], base) >= 0) {
                code = std::min<char32_t>(code * base + char32_t(DigitOf(value[at], base)), 0x110000);
                ++at;
            }
            if (at == digitsAt) {
                // "&#" without digits stays as written.
                decoded += value[i++];
                continue;
            }
            if (at < value.size() && value[at] == u';')
                ++at;
            // Whatever the engine makes of a character outside ASCII, it is no
            // protocol's letter, blank or colon.
            decoded += code > 0 && code < 0x80 ? QChar(char16_t(code)) : QChar(QChar::ReplacementCharacter);
            i = at;
            continue;
        }
        while (at < value.size() && IsAsciiAlnum(value[at]))
            ++at;
        if (at == i + 1) {
            decoded += value[i++];
            continue;
        }
        const QStringView name = value.mid(i + 1, at - i - 1);
        const auto known = std::find_if(std::begin(named), std::end(named),
                                        [&](const auto &entry) { return entry.first == name; });
        if (known == std::end(named))
            return std::nullopt;
        decoded += QChar(known->second);
        i = at < value.size() && value[at] == u';' ? at + 1 : at;
    }
    return decoded;
}

// A link the page may hold: a relative one or a fragment, or one of the web's
// or mail's protocols, read as the engine reads an address (blanks and
// controls around it dropped, tabs and line breaks inside it too).
bool IsSafeLink(QStringView value)
{
    const std::optional<QString> decoded = DecodedValue(value);
    if (!decoded)
        return false;
    QString url;
    for (const QChar c : *decoded)
        if (c != u'\t' && c != u'\n' && c != u'\r')
            url += c;
    qsizetype from = 0;
    qsizetype to = url.size();
    while (from < to && url[from].unicode() <= 0x20)
        ++from;
    while (to > from && url[to - 1].unicode() <= 0x20)
        --to;
    const QStringView address = QStringView(url).mid(from, to - from);
    if (address.isEmpty() || !IsAsciiLetter(address[0]))
        return true;
    qsizetype at = 1;
    while (at < address.size() && (IsAsciiAlnum(address[at]) || QStringView(u"+-.").contains(address[at])))
        ++at;
    if (at == address.size() || address[at] != u':')
        return true;
    const QStringView scheme = address.left(at);
    for (const QStringView allowed : { QStringView(u"http"), QStringView(u"https"), QStringView(u"mailto") })
        if (scheme.compare(allowed, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The dark appearance's rules, for a page that cannot ask the desktop which
// appearance it is in: the program's own dark colours, each text as far from
// its background as it needs.
QString DarkStyleSheet()
{
    using ColorExtensions::LegibleOn;
    using ColorExtensions::MakeWebColor;
    using ColorExtensions::UIColor;
    const QColor page = UIColor(44, true);
    const QColor text = UIColor(4, true);
    const QColor code = UIColor(36, true);
    return QStringLiteral("html, body { background: %1; color: %2 }"
                          "b, strong { color: %2 }"
                          "h1, h2 { color: %3 }"
                          "a[href] { color: %4 }"
                          "code { color: %5; background-color: %6; border-color: %7 }")
        .arg(MakeWebColor(page), MakeWebColor(text), MakeWebColor(LegibleOn(UIColor(30, true), page)),
             MakeWebColor(LegibleOn(UIColor(23, true), page)),
             MakeWebColor(LegibleOn(UIColor(40, true), code)), MakeWebColor(code),
             MakeWebColor(UIColor(34, true)));
}

} // namespace

// Discount's safe-link check reads a link as written and takes its backslash
// escapes out after, so "javascript\:x" passes it: every link and source of
// the HTML it wrote is read again here as the engine will read it.
QString SafeLinksOnly(const QString &html)
{
    QString safe;
    safe.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < n) {
        if (html[i] != u'<' || i + 1 >= n || !IsAsciiLetter(html[i + 1])) {
            ++i;
            continue;
        }
        ++i;
        while (i < n && !IsHtmlSpace(html[i]) && html[i] != u'/' && html[i] != u'>')
            ++i;
        while (i < n && html[i] != u'>') {
            if (IsHtmlSpace(html[i]) || html[i] == u'/') {
                ++i;
                continue;
            }
            const qsizetype attributeAt = i;
            ++i;
            while (i < n && !IsHtmlSpace(html[i]) && html[i] != u'/' && html[i] != u'>' && html[i] != u'=')
                ++i;
            const QStringView attribute = QStringView(html).mid(attributeAt, i - attributeAt);
            qsizetype at = i;
            while (at < n && IsHtmlSpace(html[at]))
                ++at;
            if (at >= n || html[at] != u'=')
                continue;
            ++at;
            while (at < n && IsHtmlSpace(html[at]))
                ++at;
            QStringView value;
            if (at < n && (html[at] == u'"' || html[at] == u'\'')) {
                const qsizetype end = html.indexOf(html[at], at + 1);
                value = QStringView(html).mid(at + 1, (end < 0 ? n : end) - at - 1);
                i = end < 0 ? n : end + 1;
            } else {
                const qsizetype valueAt = at;
                while (at < n && !IsHtmlSpace(html[at]) && html[at] != u'>')
                    ++at;
                value = QStringView(html).mid(valueAt, at - valueAt);
                i = at;
            }
            const bool link = attribute.compare(u"href", Qt::CaseInsensitive) == 0
                || attribute.compare(u"src", Qt::CaseInsensitive) == 0;
            if (link && !IsSafeLink(value)) {
                safe += QStringView(html).mid(copied, attributeAt - copied);
                copied = i;
            }
        }
    }
    safe += QStringView(html).mid(copied);
    return safe;
}

std::optional<QString> PageFor(const QString &markdown, bool dark)
{
    QString text = markdown;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MakeFenceInfoInert(text);
    const QByteArray bytes = text.toUtf8();
    MMIOT *document = mkd_string(bytes.constData(), int(bytes.size()), kFlags);
    if (!document || !mkd_compile(document, kFlags)) {
        DebugExtensions::Log(QStringLiteral("Failed to process markdown data"));
        if (document)
            mkd_cleanup(document);
        return std::nullopt;
    }
    char *css = nullptr;
    const int cssSize = mkd_css(document, &css);
    char *body = nullptr;
    const int bodySize = mkd_document(document, &body);
    QString page = QStringLiteral("<html><head><style>") + StyleSheet() + QStringLiteral("</style>");
    if (dark)
        page += QStringLiteral("<style>") + DarkStyleSheet() + QStringLiteral("</style>");
    if (css && cssSize > 0)
        page += QString::fromUtf8(css, cssSize);
    page += QStringLiteral("</head><body>");
    if (body && bodySize > 0)
        page += SafeLinksOnly(QString::fromUtf8(body, bodySize));
    page += QStringLiteral("</body></html>");
    // The style text is the caller's to free; the document text goes with the document.
    free(css);
    mkd_cleanup(document);
    return page;
}

} // namespace PluginReadme
