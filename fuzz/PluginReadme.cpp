// A plug-in's readme.md as any package may carry it: the page is made or
// refused, never broken, and what the Markdown holds cannot become a script,
// a style or a frame of the page.
#include "tools/plugins/PluginReadme.h"
#include "FuzzSupport.h"

#include <cstdint>

using FuzzSupport::Check;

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
    const QString body = page->mid(bodyAt + head.size()).toLower();
    for (const char *tag : { "<script", "<style", "<iframe", "<object", "<embed", "<meta", "<link" })
        Check(!body.contains(QLatin1String(tag)));
    // A link of another protocol stays text. (An image's source is no link,
    // and the engine never runs a "javascript:" image source.)
    for (const char *link : { "href=\"javascript:", "href=\"data:", "href=\"vbscript:", "href=\"file:" })
        Check(!body.contains(QLatin1String(link)));
    Check(PluginReadme::PageFor(markdown) == page);
    return 0;
}
