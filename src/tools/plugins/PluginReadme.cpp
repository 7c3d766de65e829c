#include "tools/plugins/PluginReadme.h"

#include "common/DebugExtensions.h"
#include "common/colors/ColorExtensions.h"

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
        "    a { color: rgba(87, 137, 255) }",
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
                          "a { color: %4 }"
                          "code { color: %5; background-color: %6; border-color: %7 }")
        .arg(MakeWebColor(page), MakeWebColor(text), MakeWebColor(LegibleOn(UIColor(30, true), page)),
             MakeWebColor(LegibleOn(UIColor(23, true), page)),
             MakeWebColor(LegibleOn(UIColor(40, true), code)), MakeWebColor(code),
             MakeWebColor(UIColor(34, true)));
}

} // namespace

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
        page += QString::fromUtf8(body, bodySize);
    page += QStringLiteral("</body></html>");
    // The style text is the caller's to free; the document text goes with the document.
    free(css);
    mkd_cleanup(document);
    return page;
}

} // namespace PluginReadme
