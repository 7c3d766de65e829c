// A plug-in's readme.md as any package may carry it: the page is made or
// refused, never broken, and what the Markdown holds cannot become a script,
// a style or a frame of the page.
#include "tools/plugins/PluginReadme.h"
#include "FuzzSupport.h"

#include <cstdint>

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

// An attribute's value as the engine reads it: character references decoded,
// the blanks and controls a URL drops left out.
QString UrlOf(const QString &value)
{
    QString decoded;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'&') {
            const qsizetype semicolon = value.indexOf(u';', i);
            if (semicolon > i) {
                const QString name = value.mid(i + 1, semicolon - i - 1);
                bool ok = false;
                uint code = 0;
                if (name.startsWith(u"#x"))
                    code = name.mid(2).toUInt(&ok, 16);
                else if (name.startsWith(u'#'))
                    code = name.mid(1).toUInt(&ok, 10);
                else if (name == u"colon")
                    code = ':', ok = true;
                else if (name == u"tab" || name == u"newline")
                    code = ' ', ok = true;
                if (ok) {
                    decoded += QChar(char16_t(code));
                    i = semicolon;
                    continue;
                }
            }
        }
        decoded += value[i];
    }
    QString url;
    for (const QChar c : decoded)
        if (c.unicode() > 0x20)
            url += c;
    return url;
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
            // A link of another protocol stays text. (An image's source is no
            // link, and the engine never runs a "javascript:" image source.)
            if (attribute == u"href" || attribute == u"action" || attribute == u"formaction") {
                const QString url = UrlOf(value);
                for (const char *scheme : { "javascript:", "data:", "vbscript:", "file:" })
                    Check(!url.startsWith(QLatin1String(scheme)));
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
