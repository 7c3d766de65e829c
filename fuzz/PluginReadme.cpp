// A plug-in's readme.md as any package may carry it: the page is made or
// refused, never broken, and what the Markdown holds cannot become a script,
// a style or a frame of the page.
#include "tools/plugins/PluginReadme.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <utility>

using FuzzSupport::Check;

namespace {

bool IsTagStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || c == u'/' || c == u'!';
}

bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// An attribute's value as the engine reads it: character references decoded
// (a number's without its semicolon too), tabs and line breaks and the blanks
// and controls around it left out. A named reference it does not know stays as written; the body is
// in lower case.
QString UrlOf(const QString &value)
{
    QString decoded;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'&') {
            qsizetype end = i + 1;
            uint code = 0;
            bool ok = false;
            if (value.mid(i + 1, 1) == u"#") {
                const bool hex = value.mid(i + 2, 1) == u"x";
                const QStringView digits = QStringView(u"0123456789abcdef").left(hex ? 16 : 10);
                const qsizetype first = i + (hex ? 3 : 2);
                for (end = first; end < value.size() && digits.contains(value[end]); ++end)
                    code = std::min<uint>(uint(code * digits.size() + digits.indexOf(value[end])), 0x110000);
                ok = end > first;
            } else {
                while (end < value.size() && value[end].unicode() < 0x80 && value[end].isLetterOrNumber())
                    ++end;
                const QString name = value.mid(i + 1, end - i - 1);
                for (const auto &[known, character] :
                     { std::pair { "colon", ':' }, { "tab", '\t' }, { "newline", '\n' }, { "amp", '&' } })
                    if (name == QLatin1String(known))
                        code = uint(character), ok = true;
            }
            if (ok) {
                const bool ascii = code > 0 && code < 0x80;
                decoded += ascii ? QChar(char16_t(code)) : QChar(QChar::ReplacementCharacter);
                i = end < value.size() && value[end] == u';' ? end : end - 1;
                continue;
            }
        }
        decoded += value[i];
    }
    QString url;
    for (const QChar c : decoded)
        if (c != u'\t' && c != u'\n' && c != u'\r')
            url += c;
    qsizetype from = 0;
    qsizetype to = url.size();
    while (from < to && url[from].unicode() <= 0x20)
        ++from;
    while (to > from && url[to - 1].unicode() <= 0x20)
        --to;
    return url.mid(from, to - from);
}

// An address's protocol as a URL parser finds it; empty for a relative one.
QString SchemeOf(const QString &url)
{
    if (url.isEmpty() || url[0] < u'a' || url[0] > u'z')
        return QString();
    qsizetype at = 1;
    while (at < url.size()
           && ((url[at] >= u'a' && url[at] <= u'z') || (url[at] >= u'0' && url[at] <= u'9')
               || QStringView(u"+-.").contains(url[at])))
        ++at;
    return at < url.size() && url[at] == u':' ? url.left(at) : QString();
}

// Walks the body as the engine's tokenizer does (tags, their attributes,
// quoted values, comments): only what becomes an element or an attribute is
// checked, so text inside a quoted value, which cannot run, is not.
void CheckNothingRuns(const QString &body)
{
    const qsizetype n = body.size();
    qsizetype i = 0;
    while (i < n) {
        if (body[i] != u'<' || i + 1 >= n || !IsTagStart(body[i + 1])) {
            ++i;
            continue;
        }
        if (body.mid(i, 4) == u"<!--") {
            const qsizetype end = body.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        ++i;
        const bool closing = body[i] == u'/' || body[i] == u'!';
        if (closing)
            ++i;
        const qsizetype nameAt = i;
        while (i < n && !IsSpace(body[i]) && body[i] != u'/' && body[i] != u'>')
            ++i;
        const QString tag = body.mid(nameAt, i - nameAt);
        if (!closing)
            for (const char *forbidden : { "script", "style", "iframe", "object", "embed", "meta", "link", "base",
                                            "form", "svg", "math" })
                Check(tag != QLatin1String(forbidden));
        while (i < n && body[i] != u'>') {
            if (IsSpace(body[i]) || body[i] == u'/') {
                ++i;
                continue;
            }
            const qsizetype attributeAt = i;
            while (i < n && !IsSpace(body[i]) && body[i] != u'/' && body[i] != u'>' && body[i] != u'=')
                ++i;
            const QString attribute = body.mid(attributeAt, i - attributeAt);
            while (i < n && IsSpace(body[i]))
                ++i;
            QString value;
            if (i < n && body[i] == u'=') {
                ++i;
                while (i < n && IsSpace(body[i]))
                    ++i;
                if (i < n && (body[i] == u'"' || body[i] == u'\'')) {
                    const qsizetype end = body.indexOf(body[i], i + 1);
                    value = body.mid(i + 1, (end < 0 ? n : end) - i - 1);
                    i = end < 0 ? n : end + 1;
                } else {
                    const qsizetype valueAt = i;
                    while (i < n && !IsSpace(body[i]) && body[i] != u'>')
                        ++i;
                    value = body.mid(valueAt, i - valueAt);
                }
            }
            if (closing)
                continue;
            Check(!attribute.startsWith(u"on"));
            Check(attribute != u"srcdoc");
            // A link or a source of another protocol than the web's or mail's
            // never reaches the page; relative ones and fragments do.
            if (attribute == u"href" || attribute == u"src" || attribute == u"action"
                || attribute == u"formaction") {
                const QString scheme = SchemeOf(UrlOf(value));
                Check(scheme.isEmpty() || scheme == u"http" || scheme == u"https" || scheme == u"mailto");
            }
        }
        ++i;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QString markdown = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> page = PluginReadme::PageFor(markdown);
    if (!page)
        return 0;
    const QString head = QStringLiteral("</head><body>");
    Check(page->startsWith(QLatin1String("<html><head><style>")));
    Check(page->endsWith(QLatin1String("</body></html>")));
    const qsizetype bodyAt = page->indexOf(head);
    Check(bodyAt > 0);
    CheckNothingRuns(page->mid(bodyAt + head.size()).toLower());
    Check(PluginReadme::PageFor(markdown) == page);
    return 0;
}
