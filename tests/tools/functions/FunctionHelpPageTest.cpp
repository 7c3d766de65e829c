// The help page text: markup, sections, example numbering and link addresses.
#include "common/colors/Appearance.h"
#include "tools/functions/FunctionHelpPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Checks the HTML that FunctionHelpPage makes from a JSON description, character for character, so
// a change of spacing or quoting in the markup shows up here. Description parses the input, Build
// returns the page and fills the list of examples, and Body cuts off the style sheet so that the
// section tests compare only content. A link named example1 stands for the first entry of that
// list, and ExampleNumber turns a link's address back into the number. The fixed colours keep the
// built pages independent of the current appearance.
const FunctionHelpPage::Colors kColors { "#FFFFFF", "#000000", "#0000BF", "#E5E5E5", "#003F00", "#BFFFBF" };

// JSON that does not parse gives an empty object and no error, so a typo in a test's literal shows
// up as missing page content.
QJsonObject Description(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The page after its style sheet.
QString Body(const QString &page)
{
    // 6 is the length of "<body>". The closing tags stay, which is why the expected texts end in
    // "</body></html>".
    return page.mid(page.indexOf("<body>") + 6);
}

} // namespace

TEST(FunctionHelpPage, EmptyPageHasOnlyItsColours)
{
    // The list starts filled to show that Build empties it even without a description; otherwise
    // old examples would still be reachable by number.
    QStringList examples { "left over" };
    EXPECT_EQ(FunctionHelpPage::Build(std::nullopt, kColors, examples),
              "<html><head><style>body { background-color:#FFFFFF; color:#000000 }</style></head><body></body></html>");
    EXPECT_TRUE(examples.isEmpty());
}

TEST(FunctionHelpPage, InlineMarkupNeedsItsNeighbours)
{
    const struct
    {
        // A pair of marks counts only with a fitting character on both sides: a space or bracket
        // will do, but the start or end of the text and a semicolon will not. Of two nested pairs
        // only the outer one is turned into a tag. The bytes \xC3\xA9 are one accented letter in
        // UTF-8, and a marked word made of it stays as typed.
        const char *in, *out;
    } cases[] = {
        { "an *important* word.", "an <b>important</b> word." },
        { "*x* at the start", "*x* at the start" },
        { "at the end *x*", "at the end *x*" },
        { "a *x*; then", "a *x*; then" },
        { "(*x*)", "(<b>x</b>)" },
        { "a *Two Words* b", "a <b>Two Words</b> b" },
        { "x _*y*_ z", "x <i>*y*</i> z" },
        { "x *_y_* z", "x <b>_y_</b> z" },
        { "a *[x]* b", "a *[x]* b" },
        { "a *\xC3\xA9* b", "a *\xC3\xA9* b" },
        { "use @name@ here", "use <code class='inline'>name</code> here" },
        { "a #note# b +u+ c -s- d", "a <span class='note'>note</span> b <u>u</u> c <strike>s</strike> d" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FunctionHelpPage::ApplyInlineMarkup(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FunctionHelpPage, SectionsShareHeadingsAndExamplesNumberOn)
{
    QStringList examples;
    // Neighbouring entries of one kind share a heading and a table: a and b stand together, but
    // "plain" ends the table, so c opens a second one. An entry with both parameter and example
    // counts as a parameter, and its example gets no link. An empty example is treated as plain
    // text, and a description without a name is titled "?".
    const QString page = FunctionHelpPage::Build(Description(R"J({"params":"a","help":[
        {"parameter":"a","text":"first"},{"parameter":"b","text":"second"},
        {"text":"plain"},
        {"parameter":"c","text":"third","example":"not an example"},
        {"example":"one()","text":"1"},{"return":"r","text":"ret"},
        {"example":"two()"},{"example":"three()"},{"example":"","text":"no link"}]})J"),
                                                 kColors, examples);
    // The numbering runs on across sections: one() is example1, and two() and three() after the
    // Returns table are example2 and example3.
    EXPECT_EQ(Body(page),
              "<span style=\"font-size:120%\"><code><b>?</b>(<i>a</i>)</code></span>"
              "<p><b><u>Parameters:</u></b><br><table>"
              "<tr><td><code><i style='white-space:nowrap'>a:</i></code></td><td>first</td></tr>"
              "<tr><td><code><i style='white-space:nowrap'>b:</i></code></td><td>second</td></tr>"
              "</table><p>plain"
              "<p><b><u>Parameters:</u></b><br><table>"
              "<tr><td><code><i style='white-space:nowrap'>c:</i></code></td><td>third</td></tr>"
              "</table><p><b><u>Examples:</u></b><br><table>"
              "<tr><td colspan='2' style='padding-bottom:0px'><code style='white-space:nowrap'><b>one()</b></code></td></tr>"
              "<tr><td style='padding-right:24px; padding-bottom:8px'>&nbsp;</td><td>1</td>"
              "<td><a href='example1' class='add'>Add</a></td></tr>"
              "</table><p><b><u>Returns:</u></b><br><table>"
              "<tr><td><code><i style='white-space:nowrap'>r:</i></code></td><td>ret</td></tr>"
              "</table><p><b><u>Examples:</u></b><br><table>"
              "<tr><td colspan='2' style='padding-bottom:0px'><code style='white-space:nowrap'><b>two()</b></code></td></tr>"
              "<tr><td style='padding-right:24px; padding-bottom:8px'>&nbsp;</td><td></td>"
              "<td><a href='example2' class='add'>Add</a></td></tr>"
              "<tr><td colspan='2' style='padding-bottom:0px'><code style='white-space:nowrap'><b>three()</b></code></td></tr>"
              "<tr><td style='padding-right:24px; padding-bottom:8px'>&nbsp;</td><td></td>"
              "<td><a href='example3' class='add'>Add</a></td></tr>"
              "</table><p>no link</body></html>");
    // Only linked examples are in the list, in link order, so link n belongs to index n - 1.
    EXPECT_EQ(examples, (QStringList { "one()", "two()", "three()" }));
}

TEST(FunctionHelpPage, TitleObjectsAndFieldRows)
{
    QStringList examples;
    // The two neighbouring define entries share one Object heading. In a field row the stars
    // around "number" stay as typed, and an empty field name gives a single cell across both
    // columns. The arrow and the type in the title come from "returns"; the page of the test above
    // has none and ends its title at the bracket.
    const QString page = FunctionHelpPage::Build(Description(R"J({"name":"fade","params":"ch, level","returns":"Boolean","help":[
        {"define":"x","text":"Cue","help":[{"field":"id","text":"its *number*."},{"field":"","text":"wide"}]},
        {"define":"y","help":[]}]})J"),
                                                 kColors, examples);
    EXPECT_EQ(Body(page),
              QString::fromUtf8("<span style=\"font-size:120%\"><code><b>fade</b>(<i>ch, level</i>)"
                                " <span style=\"font-size:83%\">\u2192</span> <i>Boolean</i></code></span>"
                                "<p><b><u>Object:</u></b><br><p><u><code><i>Cue</i></code><br><table>"
                                "<tr><td><code><i style='white-space:nowrap'>id:</i></code></td><td>its *number*.</td></tr>"
                                "<tr><td colspan=\"2\">wide</td></tr>"
                                "</table><table></body></html>"));
}

TEST(FunctionHelpPage, ColoursFollowTheAppearance)
{
    Appearance::instance().setOverride(Appearance::Mode::Light);
    const auto light = FunctionHelpPage::CurrentColors();
    EXPECT_EQ(light.inlineBackground, "#E5E5E5");
    EXPECT_EQ(light.noteBackground, "#BFFFBF");
    Appearance::instance().setOverride(Appearance::Mode::Dark);
    const auto dark = FunctionHelpPage::CurrentColors();
    // The override holds for the whole process, so it is put back before the dark values are
    // checked. The checks above are EXPECTs, which do not leave the test, so this line is reached
    // even when one of them fails.
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    EXPECT_EQ(dark.background, "#1E1E1E");
    EXPECT_EQ(dark.inlineBackground, "#313131");
    EXPECT_EQ(dark.noteBackground, "#165616");
}

TEST(FunctionHelpPage, ExampleNumbersOfAddresses)
{
    // Numbers start at 1, so 0 means "no example". The last part of the path decides:
    // example1/example12 gives 12. Reading stops at the first character that is no digit, so
    // example2.7 gives 2. A number too large for an int, such as 99999999999, gives 0.
    const struct
    {
        const char *address;
        int number;
    } cases[] = {
        { "http://function-help.invalid/example2", 2 },
        { "http://x/a/example1/example12", 12 },
        { "http://x/example2.7", 2 },
        { "http://x/example0", 0 },
        { "http://x/exampleX", 0 },
        { "http://x/other", 0 },
        { "http://x/example99999999999", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FunctionHelpPage::ExampleNumber(c.address), c.number) << c.address;
}
