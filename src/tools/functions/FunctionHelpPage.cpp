/*
 * Turns a function's JSON description into an HTML help page and collects its example code. Build
 * writes the signature and then walks the help entries, where KindOf decides the form of each and
 * the kind of the entry before it decides whether a new heading is due. Example code goes into the
 * caller's list, and its Add link carries only a number counted from 1. ExampleNumber gets that
 * number back from the address of a clicked link, so the list must be the one filled along with
 * the page on show.
 */
#include "tools/functions/FunctionHelpPage.h"

#include "common/colors/ColorExtensions.h"
#include "show/resources/JSONMembers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace FunctionHelpPage {

namespace {

enum class Kind { Paragraph, Parameter, Return, Example, Object };

// These are the kinds whose consecutive entries share one heading and one table. Object is not
// among them, since each object starts a table of its own.
bool IsSection(Kind kind)
{
    return kind == Kind::Parameter || kind == Kind::Return || kind == Kind::Example;
}

// The first key with a non-empty text decides, in this order: an entry with both parameter and
// example is a parameter. An entry with none of the four, such as one with only a text, is a
// paragraph.
Kind KindOf(const QJsonObject &entry)
{
    if (!Text(entry, QStringLiteral("parameter")).isEmpty())
        return Kind::Parameter;
    if (!Text(entry, QStringLiteral("return")).isEmpty())
        return Kind::Return;
    if (!Text(entry, QStringLiteral("example")).isEmpty())
        return Kind::Example;
    if (!Text(entry, QStringLiteral("define")).isEmpty())
        return Kind::Object;
    return Kind::Paragraph;
}

// Without a name the text spans both columns; otherwise the name goes to the left, kept on one
// line.
void AddInfo(QString &html, const QString &name, const QString &text)
{
    html += QStringLiteral("<tr>");
    if (name.isEmpty())
        html += QStringLiteral("<td colspan=\"2\">") + text + QStringLiteral("</td>");
    else
        html += QStringLiteral("<td><code><i style='white-space:nowrap'>") + name
            + QStringLiteral(":</i></code></td><td>") + text + QStringLiteral("</td>");
    html += QStringLiteral("</tr>");
}

void AddExample(QString &html, const QString &code, const QString &text, QStringList &examples)
{
    // Appended before the link is written, so the list's size is this example's own number: the
    // first one links to example1.
    examples.append(code);
    html += QStringLiteral("<tr><td colspan='2' style='padding-bottom:0px'><code style='white-space:nowrap'><b>")
        + code + QStringLiteral("</b></code></td></tr><tr>")
        + QStringLiteral("<td style='padding-right:24px; padding-bottom:8px'>&nbsp;</td><td>") + text
        + QStringLiteral("</td><td><a href='example") + QString::number(examples.size())
        + QStringLiteral("' class='add'>Add</a></td></tr>");
}

// In the body rule the later color declaration overrides the first, so the text takes the color
// passed in. The Add link is lettered in the page's background color on a fixed blue.
QString StyleSheet(const Colors &c)
{
    return QStringLiteral("<style>")
        + QStringLiteral("body { font-family:sans-serif; font-size:10pt; color:#444; line-height:1.4; "
                         "cursor:text; background-color:")
        + c.background + QStringLiteral("; color:") + c.text + QStringLiteral(" }")
        + QStringLiteral("code { font-family:monospace; color:") + c.code + QStringLiteral(" }")
        + QStringLiteral("code.inline { background-color:") + c.inlineBackground
        + QStringLiteral("; padding:0 4px; border-radius:4px; white-space:nowrap }")
        + QStringLiteral("span.note { background-color:") + c.noteBackground + QStringLiteral("; color:")
        + c.noteText + QStringLiteral("; padding:0 6px 0px 4px; border-radius:4px; font-style:italic }")
        + QStringLiteral("p { margin-left:5vw }") + QStringLiteral("table { margin-left:3vw; font-size:10pt }")
        + QStringLiteral("td { padding-left:1vw; padding-bottom:2px; vertical-align:top; line-height:1.4 }")
        + QStringLiteral("a.add { display:inline-block; padding:2px 6px; margin-left:12px; cursor:pointer; "
                         "text-decoration:none; color:")
        + c.background
        + QStringLiteral("; background-color:#3683FB; border-radius:6px; border:1px solid #0D61FC }")
        + QStringLiteral("a.add:hover { background-color:#4b8efa }")
        + QStringLiteral("a.add:active { color:#E1EBFD; background-color:#226DEA !important; }")
        + QStringLiteral("</style>");
}

} // namespace

Colors CurrentColors()
{
    using ColorExtensions::MakeWebColor;
    using ColorExtensions::Mix;
    using ColorExtensions::UIColor;
    const QColor grey(0x80, 0x80, 0x80);
    // The values are matched to the fields of Colors by position alone, so a change in the order
    // of either has to be made in both.
    return Colors { MakeWebColor(UIColor(2)),
                    MakeWebColor(UIColor(22)),
                    MakeWebColor(Mix(UIColor(22), UIColor(35), 0.25)),
                    MakeWebColor(Mix(UIColor(2), grey, 0.2)),
                    MakeWebColor(Mix(UIColor(22), UIColor(38), 0.25)),
                    MakeWebColor(Mix(UIColor(2), UIColor(38), 0.25)) };
}

// The fallback stands in only for a missing key. A list or an object under the key is given as
// compact JSON, so the list of 1 and 2 reads [1,2] instead of vanishing.
QString Text(const QJsonObject &description, const QString &key, const QString &fallback)
{
    const auto it = description.constFind(key);
    if (it == description.constEnd() || it->isUndefined())
        return fallback;
    if (it->isArray())
        return QString::fromUtf8(QJsonDocument(it->toArray()).toJson(QJsonDocument::Compact));
    if (it->isObject())
        return QString::fromUtf8(QJsonDocument(it->toObject()).toJson(QJsonDocument::Compact));
    return JSONMembers::Text(description, key);
}

// Replaces marked spans such as *word* by HTML. The opening mark must follow a space or an opening
// parenthesis, and the closing one must come before a space, period, comma or closing parenthesis,
// so 2*3*4 stays as it is.
QString ApplyInlineMarkup(const QString &text)
{
    struct Rule
    {
        QRegularExpression pattern;
        QString replacement;
    };
    static const QRegularExpression::PatternOptions options = QRegularExpression::CaseInsensitiveOption;
    // None of the patterns lets a span contain its own mark, so a span ends at the nearest one,
    // and none takes a line break. The static rules are compiled once.
    static const Rule rules[] = {
        { QRegularExpression(QStringLiteral(R"((?<=[\s\(])\*([a-z\x20-\x29\x2B-\x3F\_]+)\*(?=[\s.,\)]))"), options),
          QStringLiteral("<b>\\1</b>") },
        { QRegularExpression(QStringLiteral(R"((?<=[\s\(])\_([a-z\x20-\x3F]+)\_(?=[\s.,\)]))"), options),
          QStringLiteral("<i>\\1</i>") },
        { QRegularExpression(QStringLiteral(R"((?<=[\s\(])\+([a-z\x20-\x2A\x2C-\x3F\_]+)\+(?=[\s.,\)]))"), options),
          QStringLiteral("<u>\\1</u>") },
        { QRegularExpression(QStringLiteral(R"((?<=[\s\(])\-([a-z\x20-\x2C\x2E-\x3F\_]+)\-(?=[\s.,\)]))"), options),
          QStringLiteral("<strike>\\1</strike>") },
        { QRegularExpression(QStringLiteral(R"((?<=[\s\(])\@([a-z\x20-\x3F\_]+)\@(?=[\s.,\)]))"), options),
          QStringLiteral("<code class='inline'>\\1</code>") },
        { QRegularExpression(QStringLiteral(R"((?<=[\s\(])\#([a-z\x20-\x22\x24-\x3F\_]+)\#(?=[\s.,\)]))"), options),
          QStringLiteral("<span class='note'>\\1</span>") },
    };
    QString result = text;
    // The order matters, as each rule works on the result of the one before. Tags already inserted
    // consist of characters the later patterns accept, so bold inside italics works.
    for (const Rule &rule : rules)
        result.replace(rule.pattern, rule.replacement);
    return result;
}

QString Build(const std::optional<QJsonObject> &description, const Colors &colors, QStringList &examples)
{
    // Cleared even when there is no description, so no example of the previous page can be added
    // from an empty one.
    examples.clear();
    QString html = QStringLiteral("<html><head>");
    // The empty page still sets its colors, so the view does not change its background when
    // nothing is selected.
    if (!description) {
        html += QStringLiteral("<style>body { background-color:") + colors.background + QStringLiteral("; color:")
            + colors.text + QStringLiteral(" }</style></head><body></body></html>");
        return html;
    }
    const QJsonObject &d = *description;
    html += StyleSheet(colors) + QStringLiteral("</head><body>");
    html += QStringLiteral("<span style=\"font-size:120%\"><code><b>") + Text(d, QStringLiteral("name"), QStringLiteral("?"))
        + QStringLiteral("</b>(<i>") + Text(d, QStringLiteral("params")) + QStringLiteral("</i>)");
    const QString returns = Text(d, QStringLiteral("returns"));
    if (!returns.isEmpty())
        html += QStringLiteral(" <span style=\"font-size:83%\">\u2192</span> <i>") + returns + QStringLiteral("</i>");
    html += QStringLiteral("</code></span>");

    // A "help" that is no list, or an entry that is no object, shows nothing of itself.
    Kind previous = Kind::Paragraph;
    // A missing or unsuitable value converts to an empty array, and the loop does not run.
    const QJsonArray entries = d.value(QStringLiteral("help")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // Only an entry's text gets the inline markup. Names, example code and the field texts of
        // an object go in without it, so a * in code stays a *.
        const QString text = ApplyInlineMarkup(Text(entry, QStringLiteral("text")));
        const Kind kind = KindOf(entry);
        if (IsSection(kind)) {
            // For two parameters followed by a return, the first opens Parameters, the second only
            // adds a row, and the return closes that table and opens Returns. Since previous
            // starts as Paragraph, a section that comes first also gets its heading.
            if (previous != kind) {
                if (IsSection(previous))
                    html += QStringLiteral("</table>");
                html += kind == Kind::Parameter ? QStringLiteral("<p><b><u>Parameters:</u></b><br><table>")
                    : kind == Kind::Return      ? QStringLiteral("<p><b><u>Returns:</u></b><br><table>")
                                                : QStringLiteral("<p><b><u>Examples:</u></b><br><table>");
            }
            if (kind == Kind::Parameter)
                AddInfo(html, Text(entry, QStringLiteral("parameter")), text);
            else if (kind == Kind::Return)
                AddInfo(html, Text(entry, QStringLiteral("return")), text);
            else
                AddExample(html, Text(entry, QStringLiteral("example")), text, examples);
        } else if (kind == Kind::Object) {
            // The Object heading appears once for a run of objects; a further object closes the
            // table before it and begins its own.
            if (previous != kind) {
                if (IsSection(previous))
                    html += QStringLiteral("</table>");
                html += QStringLiteral("<p><b><u>Object:</u></b><br>");
            } else {
                html += QStringLiteral("</table>");
            }
            // An object's text serves as the title above its table, and is left out when empty.
            if (!text.isEmpty())
                html += QStringLiteral("<p><u><code><i>") + text + QStringLiteral("</i></code><br>");
            html += QStringLiteral("<table>");
            // The fields come from a help list nested in the entry itself, not from the outer one.
            const QJsonArray fields = entry.value(QStringLiteral("help")).toArray();
            for (const QJsonValue &field : fields) {
                const QJsonObject row = field.toObject();
                AddInfo(html, Text(row, QStringLiteral("field")), Text(row, QStringLiteral("text")));
            }
        } else {
            if (IsSection(previous))
                html += QStringLiteral("</table>");
            html += QStringLiteral("<p>") + text;
        }
        previous = kind;
    }
    // A section's table is closed by the entry after it, so one that ends the page has to be
    // closed here.
    if (IsSection(previous))
        html += QStringLiteral("</table>");
    html += QStringLiteral("</body></html>");
    return html;
}

// Gives the number of the example a link stands for, counted from 1, or 0 when the address names
// none. An address ending in /example12 gives 12.
int ExampleNumber(const QString &address)
{
    // The last occurrence counts, so a folder called example earlier in the address does no harm.
    const qsizetype at = address.lastIndexOf(QStringLiteral("/example"));
    if (at < 0)
        return 0;
    // Skips the eight characters of /example.
    const QString rest = address.mid(at + 8);
    qsizetype digits = 0;
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII. Whatever follows
    // the digits is ignored.
    while (digits < rest.size() && rest.at(digits).isDigit() && rest.at(digits).unicode() < 128)
        ++digits;
    bool ok = false;
    const int n = rest.left(digits).toInt(&ok);
    // No digits, a number too large for an int and example0 all end up as 0.
    return ok && n > 0 ? n : 0;
}

} // namespace FunctionHelpPage
