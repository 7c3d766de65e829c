/*
 * Checks the free functions that make the panel's texts, mostly with tables of inputs and expected
 * results and without a panel, show or device. They cover which names and parameters are accepted,
 * the notices for the device, the header and footer around the code, the list's caption, proposed
 * names, and the code and calls built from descriptions. The tests share no state and can run in
 * any order.
 */
#include "editors/functions/FunctionTexts.h"
#include "show/resources/FunctionResource.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace FunctionTexts;

namespace {

// One text goes through every road a name can take, with the answer expected from each. A listed
// name without a class shares the typed column, since the two must agree.
struct NameCase
{
    const char *text;
    bool typed;           // a typed or listed name
    bool duplicate;       // entered in the functions' duplicate dialog
    bool handlerDuplicate; // entered in the handlers' duplicate dialog
};

// A name starts with a letter or underscore. One dot is accepted in the handlers' duplicate dialog
// alone, and both sides of it must be names: "Timer.onTick2" passes there, "Timer.9" fails on its
// digit, ".onTick" on the empty class and "a.b.c" on the second dot.
TEST(FunctionTexts, NamesFromEveryRoadMeetTheOneNameRule)
{
    const NameCase cases[] = {
        { "Fade", true, true, true },
        { "_x", true, true, true },
        { "9a", false, false, false },
        { "a'b", false, false, false },
        { "a/b", false, false, false },
        { "..", false, false, false },
        { "", false, false, false },
        { "fade time", false, false, false },
        { "Timer.onTick2", false, false, true },
        { "Timer.9", false, false, false },
        { "a.b.c", false, false, false },
        { ".onTick", false, false, false },
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAcceptedTypedName(c.text), c.typed);
        EXPECT_EQ(IsAcceptedListedName(QString(), c.text), c.typed);
        EXPECT_EQ(IsAcceptedDuplicateName(c.text, false), c.duplicate);
        EXPECT_EQ(IsAcceptedDuplicateName(c.text, true), c.handlerDuplicate);
    }
    // A listed handler's instance meets the rule as well.
    EXPECT_TRUE(IsAcceptedListedName("Lamp1", "onStart"));
    // The name is the good one from the line above, so the refusal can come from the class alone.
    EXPECT_FALSE(IsAcceptedListedName("Lamp'1", "onStart"));
    EXPECT_FALSE(IsAcceptedListedName("..", "onStart"));
}

TEST(FunctionTexts, ParametersTakeTheirOwnCharacters)
{
    // Empty is accepted, as a function may take no parameters. Digits, spaces, commas, equals
    // signs and hyphens pass, so a default such as "level = 100" can be written. Parentheses are
    // refused; the header adds its own pair.
    EXPECT_TRUE(IsAcceptedParameters(""));
    EXPECT_TRUE(IsAcceptedParameters("level = 100, fade-time"));
    EXPECT_FALSE(IsAcceptedParameters("a'b"));
    EXPECT_FALSE(IsAcceptedParameters("(x)"));
}

struct NoticeCase
{
    bool eventMode;
    const char *className;
    const char *name;
    const char *reload;
    const char *removed;
};

// In function mode the class is left out even when one is set: Lamp1 with Fade still gives 'Fade'.
// In event mode it goes in front with a dot, and an empty class leaves no dot behind.
TEST(FunctionTexts, NoticesNameTheFunctionAsItsModeCallsIt)
{
    const NoticeCase cases[] = {
        { false, "", "Fade", "[_functionReload('Fade');]", "[_functionRemoved('Fade');]" },
        { false, "Lamp1", "Fade", "[_functionReload('Fade');]", "[_functionRemoved('Fade');]" },
        { true, "Lamp1", "onStart", "[_handlerReload('Lamp1.onStart');]", "[_handlerRemoved('Lamp1.onStart');]" },
        { true, "", "onStart", "[_handlerReload('onStart');]", "[_handlerRemoved('onStart');]" },
    };
    for (const NoticeCase &c : cases) {
        SCOPED_TRACE(c.reload);
        EXPECT_EQ(ReloadNotice(c.eventMode, c.className, c.name), c.reload);
        EXPECT_EQ(RemovedNotice(c.eventMode, c.className, c.name), c.removed);
    }
}

struct HeaderCase
{
    qint64 language;
    const char *className;
    const char *parameters;
    const char *returns;
    const char *header;
    const char *footer;
};

// Language 1 gives the "= function(" form with a closing brace. The others in the table give the
// bracketed form, the number 7 included, so an unexpected language reads like 0. The arrow appears
// in the footer when there is a return text, and without one language 0 has an empty footer.
TEST(FunctionTexts, HeaderAndFooterReadLikeTheDeclarationInItsLanguage)
{
    const HeaderCase cases[] = {
        { 0, "", "", "", "[Fade()] = ", "" },
        { 0, "Lamp1", "a, b", "level", "[Lamp1.Fade(a, b)] = ", " \u2192 level" },
        { 1, "", "", "", "Fade = function() {", "}" },
        { 1, "Lamp1", "a", "level", "Lamp1.Fade = function(a) {", "} \u2192 level" },
        { 7, "", "x", "", "[Fade(x)] = ", "" },
    };
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.header);
        FunctionResource f;
        f.name = "Fade";
        f.language = c.language;
        f.className = c.className;
        f.parameters = c.parameters;
        f.returns = c.returns;
        EXPECT_EQ(HeaderText(&f), QString::fromUtf8(c.header));
        EXPECT_EQ(FooterText(&f), QString::fromUtf8(c.footer));
    }
    // With no function there is still a pair of braces to show, and null must not be dereferenced.
    EXPECT_EQ(HeaderText(nullptr), "{");
    EXPECT_EQ(FooterText(nullptr), "}");
}

// Zero gives a hint in place of a count, and exactly 1 takes the singular.
TEST(FunctionTexts, CaptionCountsWhatTheListHolds)
{
    EXPECT_EQ(ListCaption(false, 0), "No Functions (Click \"+\" to add a new Function)");
    EXPECT_EQ(ListCaption(false, 1), "1 function");
    EXPECT_EQ(ListCaption(false, 2), "2 functions");
    EXPECT_EQ(ListCaption(true, 0), "No Event Handlers (Click \"+\" to add a new Event Handler)");
    EXPECT_EQ(ListCaption(true, 1), "1 event handler");
    EXPECT_EQ(ListCaption(true, 12), "12 event handlers");
}

TEST(FunctionTexts, ProposedNamesSkipWhatTheListShows)
{
    // The lower-case "untitled" and the gap-free run up to "Untitled2" are there to make the
    // search compare without case and go on past its first try.
    const QSet<QString> listed { "untitled", "Untitled2", "Fade3", "Example" };
    const auto taken = [&](const QString &name) {
        for (const QString &other : listed)
            if (other.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // "Untitled" meets "untitled", "Untitled2" is listed too, so 3 is the first free number. The
    // first number tried is 2, as "Example2" shows, and a free base stays without one.
    EXPECT_EQ(FirstFreeName("Untitled", taken), "Untitled3");
    EXPECT_EQ(FirstFreeName("Example", taken), "Example2");
    EXPECT_EQ(FirstFreeName("Fresh", taken), "Fresh");

    const struct
    {
        const char *source;
        const char *proposal;
    } duplicates[] = {
        { "Fade", "Fade2" }, { "Fade9", "Fade10" }, { "Fade007", "Fade8" },
        { "Fade2", "Fade4" }, { "42", "43" },     { "Timer.onTick", "Timer.onTick2" },
    };
    // A number at the end is counted up, not extended: "Fade9" gives "Fade10", and "Fade007" loses
    // its zeros and gives "Fade8". "Fade2" would give "Fade3", which is listed, so it moves on to
    // "Fade4".
    for (const auto &c : duplicates) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(DuplicateProposal(c.source, taken), c.proposal);
    }
}

TEST(FunctionTexts, NewFunctionKindsAndExamples)
{
    EXPECT_EQ(NewFunctionOfKind(0).baseName, "Untitled");
    EXPECT_TRUE(NewFunctionOfKind(0).code.isEmpty());
    const NewFunctionKind dravish = NewFunctionOfKind(1);
    EXPECT_EQ(dravish.language, 0);
    EXPECT_EQ(dravish.parameters, "srcChannel, dstChannel");
    EXPECT_EQ(dravish.code.count('\n'), 1);
    const NewFunctionKind script = NewFunctionOfKind(2);
    EXPECT_EQ(script.language, 1);
    // Three line breaks with none at the end make four lines, so the example does not open with an
    // empty last line.
    EXPECT_EQ(script.code.count('\n'), 3);
    EXPECT_FALSE(script.code.endsWith('\n'));
}

struct CallCase
{
    qint64 language;
    const char *name; // nullptr: no "name" entry
    const char *params;
    const char *module;
    const char *call;
};

// Language 0 puts the call in brackets; 1 and 5 leave it bare. Each word of the parameters is
// wrapped in underscores while the signs between stay: "level = 100" becomes "__level__ =
// __100__". A hyphen or underscore belongs to its word, so "fade-time" is wrapped once. Text
// without a word, "..[]", passes unchanged.
TEST(FunctionTexts, CallTextsFollowTheLanguageOfTheFunctionTheyGoInto)
{
    const CallCase cases[] = {
        { 0, "fade", "channel, time", "Lights", "[Lights.fade(__channel__, __time__);]" },
        { 1, "fade", "channel, time", "Lights", "Lights.fade(__channel__, __time__);" },
        { 5, "fade", "", "", "fade();" },
        { 0, "go", "level = 100", "", "[go(__level__ = __100__);]" },
        { 0, "go", "fade-time, start_time", "", "[go(__fade-time__, __start_time__);]" },
        { 0, "go", "..[]", "", "[go(..[]);]" },
        { 0, nullptr, "", "", "[?();]" },
    };
    for (const CallCase &c : cases) {
        SCOPED_TRACE(c.call);
        QJsonObject description { { "params", c.params } };
        // Leaves the key out altogether for nullptr, which is the case that must give "?" as the
        // name.
        if (c.name)
            description.insert("name", c.name);
        EXPECT_EQ(CallText(c.language, description, c.module), c.call);
    }
}

// The language follows from the description: with "default" code it is 1, without it 0 and the
// code is empty. A missing name becomes "?" behind the class, as in the call texts.
TEST(FunctionTexts, HandlersFromTheChooserTakeTheirDescription)
{
    const NewHandler plain = HandlerFromDescription(QJsonObject { { "name", "onTick" } }, "Timer");
    EXPECT_EQ(plain.baseName, "Timer.onTick");
    EXPECT_EQ(plain.language, 0);
    EXPECT_TRUE(plain.code.isEmpty());
    const NewHandler script = HandlerFromDescription(
        QJsonObject { { "name", "onStart" }, { "params", "a" }, { "returns", "b" }, { "default", "x();" } }, "Lamp1");
    EXPECT_EQ(script.language, 1);
    EXPECT_EQ(script.code, "x();");
    EXPECT_EQ(script.parameters, "a");
    EXPECT_EQ(script.returns, "b");
    EXPECT_EQ(HandlerFromDescription(QJsonObject(), "Lamp1").baseName, "Lamp1.?");
}

} // namespace
