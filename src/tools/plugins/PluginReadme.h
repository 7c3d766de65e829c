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

} // namespace PluginReadme
