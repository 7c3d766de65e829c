// A plug-in's readme.md as the page the readme view shows: Discount's HTML
// under the built-in style sheet. Raw HTML in the Markdown is shown as text and
// links of other protocols than the web's and mail's stay plain text, since
// the readme comes from a package.
#pragma once

#include <QString>
#include <optional>

namespace PluginReadme {

// The whole page; none when Discount cannot compile the text. The web engine
// does not follow the program's appearance, so a dark page carries the dark
// rules outright, after the built-in ones.
std::optional<QString> PageFor(const QString &markdown, bool dark = false);

// The HTML with every href and src whose address, read as the web engine reads
// it (references decoded, blanks and controls dropped), names another protocol
// than http, https or mailto left out: a link stays its text, an image its
// alternative text. Relative addresses and fragments stay.
QString SafeLinksOnly(const QString &html);

} // namespace PluginReadme
