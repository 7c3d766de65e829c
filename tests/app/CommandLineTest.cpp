// The program's arguments: what each list of arguments starts, answers or
// refuses, what goes to the application object as Qt's, and what is a show.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using CommandLine::Action;

namespace {

// One argument list beside the outcome it must give. The rows fill it with designated
// initializers, which must follow the order of the fields here, and a field left out keeps its
// default: a row that names no action expects Start, with no refusal and nothing collected. A new
// field therefore needs a default that suits the rows already written.
struct Case
{
    // Appears only in the trace of a failed check. The items after it begin with the first
    // argument; no program name stands ahead of them.
    const char *name;
    QStringList items;
    Action action = Action::Start;
    QString refused = {};
    QStringList shows = {};
    QStringList qt = {};
    QString screenshots = {};
    QStringList appearance = {};
    PageWalk::Options walk = {};
};

// Reads the row's items and checks the result against the row. The refusal text is compared for
// every action, so Help, Version and Start must leave it empty. What was collected counts only for
// Start: a row expecting Help or Refuse may list shows or Qt options, but they would go unchecked.
void Expect(const Case &c)
{
    const CommandLine::Arguments read = CommandLine::Read(c.items);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(int(read.action), int(c.action));
    EXPECT_EQ(read.refused, c.refused);
    if (c.action != Action::Start)
        return;
    // The walk is compared field by field, so a field added to its options goes unchecked until it
    // has a line here. Rows that name no walk check as well that reading left these four at their
    // defaults.
    EXPECT_EQ(read.shows, c.shows);
    EXPECT_EQ(read.qt, c.qt);
    EXPECT_EQ(read.screenshots, c.screenshots);
    EXPECT_EQ(read.appearance, c.appearance);
    EXPECT_EQ(read.walk.folder, c.walk.folder);
    EXPECT_EQ(read.walk.show, c.walk.show);
    EXPECT_EQ(read.walk.device, c.walk.device);
    EXPECT_EQ(read.walk.parts, c.walk.parts);
}

} // namespace

// The list is read from the left and the first word that settles the outcome wins: "-h --version"
// gives Help, while "-x --help" is refused for -x. An appearance ahead of --help settles nothing,
// so Help still comes.
TEST(CommandLine, HelpAndVersionAnswerTheFirstTimeTheyCome)
{
    // For "-h=1" the refusal names the option without its value. After "--" the same words leave
    // the action at Start, the default these rows rely on.
    const Case cases[] = {
        { .name = "-h", .items = { "-h" }, .action = Action::Help },
        { .name = "--help", .items = { "--help" }, .action = Action::Help },
        { .name = "help beside an appearance and a show", .items = { "--dark", "--help", "Show.mv2" },
          .action = Action::Help },
        { .name = "--version", .items = { "--version" }, .action = Action::Version },
        { .name = "help before version", .items = { "-h", "--version" }, .action = Action::Help },
        { .name = "a refusal before help", .items = { "-x", "--help" }, .action = Action::Refuse,
          .refused = "unknown option -x" },
        { .name = "help after the end of options is a show", .items = { "--", "-h", "--help" },
          .shows = { "-h", "--help" } },
        { .name = "help with a value", .items = { "-h=1" }, .action = Action::Refuse, .refused = "-h takes no value" },
    };
    // The checks in Expect are non-fatal, so a row that fails doesn't keep the later ones from
    // running.
    for (const Case &c : cases)
        Expect(c);
}

// The refusal repeats the word with the dashes it was typed with, but without "=" and what
// follows: "--bogus=3" is reported as --bogus. The program's own options need exactly two dashes,
// so -dark and ---dark are as unknown as -x.
TEST(CommandLine, WhatIsNeitherTheProgramsNorQtsIsRefusedWhateverItsDashes)
{
    // A word of 64 characters, dashes included, is printed whole: 2 dashes and 62 letters. The
    // long ones keep their first 64 and then tell their full length. That length leaves out the
    // value: 1 dash and 99,999 letters make 100,000, and "=1" isn't counted.
    const Case cases[] = {
        { .name = "one dash", .items = { "-x" }, .action = Action::Refuse, .refused = "unknown option -x" },
        { .name = "one dash of a word of the program", .items = { "-dark" }, .action = Action::Refuse,
          .refused = "unknown option -dark" },
        { .name = "one dash of an option with a value", .items = { "-screenshot", "/tmp/s" },
          .action = Action::Refuse, .refused = "unknown option -screenshot" },
        { .name = "two dashes", .items = { "--x" }, .action = Action::Refuse, .refused = "unknown option --x" },
        { .name = "three dashes", .items = { "---dark" }, .action = Action::Refuse,
          .refused = "unknown option ---dark" },
        { .name = "typo beside a show", .items = { "Show.mv2", "--drak" }, .action = Action::Refuse,
          .refused = "unknown option --drak" },
        { .name = "unknown with a value", .items = { "--bogus=3" }, .action = Action::Refuse,
          .refused = "unknown option --bogus" },
        { .name = "Qt 6.4 reads no -sync", .items = { "-sync" }, .action = Action::Refuse,
          .refused = "unknown option -sync" },
        { .name = "flag of the program with a value", .items = { "--dark=yes" }, .action = Action::Refuse,
          .refused = "--dark takes no value" },
        { .name = "flag of Qt with a value", .items = { "-reverse=1" }, .action = Action::Refuse,
          .refused = "-reverse takes no value" },
        // Its start and where it was cut, not the whole word.
        { .name = "a word of 100,000 characters",
          .items = { "--" + QString(99998, QLatin1Char('x')) },
          .action = Action::Refuse,
          .refused = "unknown option --" + QString(62, QLatin1Char('x')) + "... (cut: 100000 characters)" },
        { .name = "a long word with a value",
          .items = { "-" + QString(99999, QLatin1Char('y')) + "=1" },
          .action = Action::Refuse,
          .refused = "unknown option -" + QString(63, QLatin1Char('y')) + "... (cut: 100000 characters)" },
        { .name = "a word just short enough",
          .items = { "--" + QString(62, QLatin1Char('z')) },
          .action = Action::Refuse,
          .refused = "unknown option --" + QString(62, QLatin1Char('z')) },
    };
    for (const Case &c : cases)
        Expect(c);
}

// After a space, a word that begins with a dash is not taken as the value of --screenshot, so
// "--screenshot --light" is refused rather than writing to a folder of that name. A folder that
// begins with a dash needs the "=" form. An empty value is refused like a missing one.
TEST(CommandLine, AnOptionsValueComesAfterASpaceOrAnEqualsSign)
{
    // The walks are filled by position: folder, show, device, parts. A row without a show still
    // needs "" in second place, or its device would be compared as the show. Parts are split at
    // commas, empty ones dropped, and a repeated --walk-part adds to the list: "RESOURCES,,live"
    // and then WINDOWS give three.
    const Case cases[] = {
        { .name = "screenshot after a space", .items = { "--screenshot", "/tmp/s" }, .screenshots = "/tmp/s" },
        { .name = "screenshot after =", .items = { "--screenshot=/tmp/s" }, .screenshots = "/tmp/s" },
        { .name = "after = whatever it is", .items = { "--screenshot=--dark" }, .screenshots = "--dark" },
        { .name = "walk after =", .items = { "--walk=/tmp/w", "--walk-show=A.mv2", "--walk-device=127.0.0.1:9" },
          .walk = { "/tmp/w", "A.mv2", "127.0.0.1:9" } },
        { .name = "walk after spaces", .items = { "--walk", "/tmp/w", "--walk-device", "127.0.0.1:9" },
          .walk = { "/tmp/w", "", "127.0.0.1:9" } },
        { .name = "screenshot last", .items = { "--dark", "--screenshot" }, .action = Action::Refuse,
          .refused = "--screenshot needs a folder" },
        { .name = "screenshot before an option", .items = { "--screenshot", "--light" }, .action = Action::Refuse,
          .refused = "--screenshot needs a folder" },
        { .name = "screenshot before a one-dash option", .items = { "--screenshot", "-reverse" },
          .action = Action::Refuse, .refused = "--screenshot needs a folder" },
        { .name = "screenshot with an empty value", .items = { "--screenshot=" }, .action = Action::Refuse,
          .refused = "--screenshot needs a folder" },
        { .name = "walk parts in a list and once more",
          .items = { "--walk", "/tmp/w", "--walk-part", "RESOURCES,,live", "--walk-part=WINDOWS" },
          .walk = { "/tmp/w", "", "", { "RESOURCES", "live", "WINDOWS" } } },
        { .name = "walk part without its value", .items = { "--walk-part" }, .action = Action::Refuse,
          .refused = "--walk-part needs a value" },
        { .name = "walk without its folder", .items = { "--walk" }, .action = Action::Refuse,
          .refused = "--walk needs a value" },
        { .name = "appearances in their order", .items = { "--light", "--dark" }, .appearance = { "--light", "--dark" } },
    };
    for (const Case &c : cases)
        Expect(c);
}

// Only the first "--" is taken out. Behind it nothing is looked up as an option, so a trailing
// --screenshot isn't refused for its missing folder, and the names join those given before the
// mark in one list.
TEST(CommandLine, TwoDashesEndTheOptionsAndWhatFollowsIsShows)
{
    const Case cases[] = {
        { .name = "options after the end", .items = { "--", "-x", "--dark", "--screenshot" },
          .shows = { "-x", "--dark", "--screenshot" } },
        { .name = "shows on both sides", .items = { "A.mv2", "--dark", "--", "B.mv2" }, .shows = { "A.mv2", "B.mv2" },
          .appearance = { "--dark" } },
        { .name = "a second end is a show", .items = { "--", "--" }, .shows = { "--" } },
        { .name = "Qt's option after the end", .items = { "--", "-reverse", "--webEngineArgs" },
          .shows = { "-reverse", "--webEngineArgs" } },
        { .name = "a lone dash is a name", .items = { "-" }, .shows = { "-" } },
        { .name = "nothing after the end", .items = { "--" } },
    };
    for (const Case &c : cases)
        Expect(c);
}

// Whichever form was typed, these are handed on with one dash and the value as an item of its own:
// "--platform=offscreen" becomes -platform, offscreen. Unlike --screenshot, they take the next
// word as value even when it begins with a dash, as -0+0 does.
TEST(CommandLine, QtsOwnOptionsGoToTheApplicationAsQtReadsThem)
{
    // --webEngineArgs keeps its two dashes and takes the rest of the list with it: -x behind it
    // isn't refused and S.mv2 is no show, so a show has to come before it.
    const Case cases[] = {
        { .name = "style, one dash", .items = { "-style", "Fusion" }, .qt = { "-style", "Fusion" } },
        { .name = "style, two dashes", .items = { "--style", "Fusion" }, .qt = { "-style", "Fusion" } },
        { .name = "style after =", .items = { "-style=Fusion" }, .qt = { "-style", "Fusion" } },
        { .name = "platform after =, two dashes", .items = { "--platform=offscreen" }, .qt = { "-platform", "offscreen" } },
        { .name = "a geometry that begins with a dash", .items = { "-qwindowgeometry", "-0+0" },
          .qt = { "-qwindowgeometry", "-0+0" } },
        { .name = "flags", .items = { "-reverse", "--nograb", "-widgetcount" },
          .qt = { "-reverse", "-nograb", "-widgetcount" } },
        { .name = "xcb's", .items = { "-display", ":1", "-name", "ov", "-visual", "33" },
          .qt = { "-display", ":1", "-name", "ov", "-visual", "33" } },
        { .name = "window title and icon", .items = { "-qwindowtitle", "T", "-qwindowicon", "i.png", "-title", "U" },
          .qt = { "-qwindowtitle", "T", "-qwindowicon", "i.png", "-title", "U" } },
        { .name = "between the program's and a show",
          .items = { "--dark", "-platform", "xcb", "Show.mv2", "-stylesheet=a.qss" },
          .shows = { "Show.mv2" }, .qt = { "-platform", "xcb", "-stylesheet", "a.qss" }, .appearance = { "--dark" } },
        { .name = "a Qt option last without its value", .items = { "-platform" }, .action = Action::Refuse,
          .refused = "-platform needs a value" },
        { .name = "the web engine's, whatever they are", .items = { "--webEngineArgs", "--disable-gpu", "-x", "S.mv2" },
          .qt = { "--webEngineArgs", "--disable-gpu", "-x", "S.mv2" } },
        { .name = "a show before the web engine's", .items = { "S.mv2", "--webEngineArgs", "--x" },
          .shows = { "S.mv2" }, .qt = { "--webEngineArgs", "--x" } },
    };
    for (const Case &c : cases)
        Expect(c);
}
