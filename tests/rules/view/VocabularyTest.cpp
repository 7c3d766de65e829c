// Every item code's row: the phrase in, the words the row shows and the
// phrase as the row leaves it out. One table per kind of phrase.
#include "CaseNames.h"
#include "RuleViewFixture.h"

namespace {

// One line of the tables: a rule goes in, and two texts are expected back, one read from the parts
// of the rows and one from the rule the view holds afterwards. They are kept apart because a row
// can leave out a piece that the stored rule keeps: "W:114~0~x##" shows nothing of the x, yet
// stores it unchanged.
struct RowCase
{
    // A rule has three sections parted by two "#": the opening phrase, the conditions, and the
    // actions or the state. "^" parts phrases within a section and "~" the values within a phrase.
    // "W:101~1#A:504~1~12^A:505~4~9~x~y~z#" is thus event 101 with value 1, two conditions and an
    // empty last section. With a single "#", as in "W:101#T:1", the whole rule counts as
    // unreadable and is kept as it came. The text also names the case and is what PrintTo writes.
    const char *rule;
    // Rows are parted by " | ". Menus stand in [ ], fields in { }, a script button in ( ) and the
    // buttons at the row's end in < >; fixed words are bare. A menu whose value is empty reads
    // [Choose…], as for "W:116~##", while a value its menu does not offer leaves the title blank:
    // "T:934~1" gives []. A blank item menu need not stop the row: condition 121 still shows {1}
    // and [Is Pressed] after it.
    const char *words;
    // Set where showing the rule alone changes it. A hold without a time gains its default:
    // "W:121~1~2##" becomes "W:121~1~2~3##", and for a page "W:115~2##" gets 15. A time that the
    // chosen event does not use is cut: "W:123~4~1~10##" becomes "W:123~4~1##". An empty time is a
    // value of its own, so "W:121~1~2~##" shows {} and stays. The cut is not made for each item
    // either: "W:122~1~0~5##" keeps its 5.
    const char *stored; // nullptr: unchanged
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of RowCase. Without it a failure would show the bytes of the struct, mere
// pointers.
void PrintTo(const RowCase &c, std::ostream *out)
{
    *out << c.rule;
}

// The shared fixture is also used with TEST_F below and has no parameter of its own, so the
// parameter interface is added here rather than in the fixture.
class RuleRows : public RuleViewTest, public ::testing::WithParamInterface<RowCase>
{ };

// Runs once for each line of the tables that follow. The cases also settle how values are told
// apart: a missing one ends the row in *ERROR* and takes its buttons away, an empty one leaves an
// empty field, and "*" leaves the clause out. For cue 5, "T:910~5" would thus be an error,
// "T:910~5~" shows "in playback {}" and "T:910~5~*" shows no playback. The match is exact: " *"
// with a space is a playback named { *}.
TEST_P(RuleRows, ShowTheirWordsAndShapeThePhrase)
{
    const RowCase &c = GetParam();
    Show(c.rule);
    // The expected words hold characters outside ASCII, such as "…" and "↩", so they are decoded
    // as UTF-8; a Latin-1 reading would fail on correct rows. This check does not end the test, so
    // a wrong row still reports what was stored.
    EXPECT_EQ(Words(), QString::fromUtf8(c.words)) << c.rule;
    // A null entry means that the input itself is the expected result. That also covers phrases
    // the view cannot read: "?x" has to come back letter for letter, though its row shows only the
    // error text.
    EXPECT_EQ(Stored(), QString::fromUtf8(c.stored ? c.stored : c.rule)) << c.rule;
}

// Row frames: header words, item menus, fixed subjects and row buttons.
INSTANTIATE_TEST_SUITE_P(
    Frames, RuleRows,
    ::testing::Values(
        RowCase { "W:102~1##T:", "WHENEVER [The Show] [Has Loaded] <and> | THEN [Choose…] <more> <then>", nullptr },
        RowCase { "W:##T:^T:", "WHENEVER [Choose…] <and> | THEN [Choose…] <more> <remove> <then> | "
                               "THEN [Choose…] <more> <remove> <then>", nullptr },
        RowCase { "W:111~1#A:#T:", "WHENEVER This Button [Is Pressed] <and> | AND [Choose…] <remove> <and> <or> | "
                                   "THEN [Choose…] <more> <then>", nullptr },
        RowCase { "S:116~0##V:801~1", "SET This Control's [Indicator] | TO [The State of Cue] {1}", nullptr },
        RowCase { "S:120~0##V:", "SET [] | TO [Choose…]", nullptr },
        RowCase { "W:111.5~1##", "WHENEVER This Button <and>", nullptr },
        RowCase { "W:999##T:abc", "WHENEVER [] <and> | THEN [] <more> <then>", nullptr },
        // A row that cannot be built keeps its parts and ends with the error word.
        RowCase { "W:101##T:911", "WHENEVER [The System] *ERROR* | THEN [Next Cue] *ERROR*", nullptr },
        // Stored pieces that do not read: kept, shown as errors, removable.
        RowCase { "W:101~1#Q:1#T:901~Go^?x", "WHENEVER [The System] [Has Powered On] <and> | "
                                             "*ERROR* unreadable phrase, kept as stored <remove> | "
                                             "THEN [Perform Dravish] (Go) <more> <remove> <then> | "
                                             "*ERROR* unreadable phrase, kept as stored <remove>", nullptr },
        RowCase { "W:101#T:1", "*ERROR* unreadable rule, kept as stored", nullptr }),
    TestSupport::NamedBy<&RowCase::rule>());

// Events of the system, the show, numbered items and inputs.
INSTANTIATE_TEST_SUITE_P(
    Events, RuleRows,
    ::testing::Values(
        RowCase { "W:101~0##", "WHENEVER [The System] [Is Powering Off] <and>", nullptr },
        RowCase { "W:121~1~2##", "WHENEVER [Button] {1} [Is Held] for {3} seconds <and>", "W:121~1~2~3##" },
        RowCase { "W:123~4~2~10##", "WHENEVER [Control] {4} [Is Held] for {10} seconds <and>", nullptr },
        RowCase { "W:123~4~1~10##", "WHENEVER [Control] {4} [Is Pressed] <and>", "W:123~4~1##" },
        RowCase { "W:121~1~2~##", "WHENEVER [Button] {1} [Is Held] for {} seconds <and>", nullptr },
        RowCase { "W:122~1~2##", "WHENEVER [Contact] {1} [Is Held] <and>", nullptr },
        RowCase { "W:122~1~0~5##", "WHENEVER [Contact] {1} [Is Opened] <and>", nullptr },
        RowCase { "W:161~1~1##", "WHENEVER [DMX Universe] {1} [Begins Receiving Data] <and>", nullptr },
        RowCase { "W:162~1~0##", "WHENEVER [DMX Port] {1} [Stops Receiving Data] <and>", nullptr },
        RowCase { "W:171~1##", "WHENEVER [Audio Input] [Begins Receiving SMPTE Signal] <and>", nullptr },
        RowCase { "W:121~1##", "WHENEVER [Button] {1} *ERROR*", nullptr },
        RowCase { "W:101##", "WHENEVER [The System] *ERROR*", nullptr },
        RowCase { "W:102~0#A:121~1~1#T:171~0", "WHENEVER [The Show] [Will Be Unloaded] <and> | "
                                               "AND [] {1} [Is Pressed] <remove> <and> <or> | "
                                               "THEN [] [Stops Receiving SMPTE Signal] <more> <then>", nullptr }),
    TestSupport::NamedBy<&RowCase::rule>());

// Events of the object the rule belongs to.
INSTANTIATE_TEST_SUITE_P(
    ThisItem, RuleRows,
    ::testing::Values(
        RowCase { "W:111~2##", "WHENEVER This Button [Is Held] for {3} seconds <and>", "W:111~2~3##" },
        RowCase { "W:115~2##", "WHENEVER This Page [Is Idle] for {15} seconds <and>", "W:115~2~15##" },
        RowCase { "W:115~3~20##", "WHENEVER This Page [Cancels Authentication] <and>", "W:115~3##" },
        RowCase { "W:112~2~##", "WHENEVER This Contact [Is Held] for {} seconds <and>", nullptr },
        RowCase { "W:111~2~5~x##", "WHENEVER This Button [Is Held] for {5} seconds <and>", nullptr },
        RowCase { "W:111~1~5##", "WHENEVER This Button [Is Pressed] <and>", "W:111~1##" },
        RowCase { "W:116~2.0##", "WHENEVER This Control [Is Held] for {3} seconds <and>", "W:116~2.0~3##" },
        RowCase { "W:116~##", "WHENEVER This Control [Choose…] <and>", nullptr },
        RowCase { "S:112~2~9##V:", "SET This Contact's [] | TO [Choose…]", nullptr },
        RowCase { "W:101#A:111~2#T:115~1", "WHENEVER [The System] *ERROR* | AND This Button <remove> <and> <or> | "
                                           "THEN This Page [Is Hidden] <more> <then>", nullptr },
        RowCase { "W:114~0~x##", "WHENEVER This DMX Trigger [Enters Range] <and>", nullptr },
        RowCase { "W:114##", "WHENEVER This DMX Trigger *ERROR*", nullptr }),
    TestSupport::NamedBy<&RowCase::rule>());

// Conditions.
INSTANTIATE_TEST_SUITE_P(
    Conditions, RuleRows,
    ::testing::Values(
        RowCase { "W:101~1#A:501~2~10~30~0~1#",
                  "WHENEVER [The System] [Has Powered On] <and> | "
                  "AND [The Time] [Is After] {10} : {30} : {0} [PM] <remove> <and> <or>", nullptr },
        RowCase { "W:101~1#O:502~3#", "WHENEVER [The System] [Has Powered On] <and> | OR [The Sun Brightness] [] "
                                      "<remove> <and> <or>", nullptr },
        RowCase { "W:101~1#A:503~0~3~7~2026#", "WHENEVER [The System] [Has Powered On] <and> | "
                                               "AND [The Date] [Is] [March] {7} , {2026} <remove> <and> <or>", nullptr },
        RowCase { "W:101~1#A:504~1~12^A:505~4~9~x~y~z#", "WHENEVER [The System] [Has Powered On] <and> | "
                                                         "AND [The Month] [Is Not] [December] <remove> <and> <or> | "
                                                         "AND [The Day] [Is Before] {9} <remove> <and> <or>", nullptr },
        RowCase { "W:101~1#A:507~5~12~0^A:508~3~5^A:509~0~59#",
                  "WHENEVER [The System] [Has Powered On] <and> | AND [The Hour] [Is or Before] {12} [AM] "
                  "<remove> <and> <or> | AND [The Minute] [Is or After] {5} <remove> <and> <or> | "
                  "AND [The Second] [Is] {59} <remove> <and> <or>", nullptr },
        RowCase { "W:101~1#A:506~0~2026^A:521~4~2^A:522~2~0#",
                  "WHENEVER [The System] [Has Powered On] <and> | AND [The Year] [Is] {2026} <remove> <and> <or> | "
                  "AND [Button] {4} [Is Held] <remove> <and> <or> | AND [Contact] {2} [Is Opened] <remove> <and> <or>",
                  nullptr },
        RowCase { "W:101~1#A:523~1~1^O:524~2~0^A:541~x~0~y#",
                  "WHENEVER [The System] [Has Powered On] <and> | AND [Indicator] {1} [Is On] <remove> <and> <or> | "
                  "OR [Output] {2} [Is Off] <remove> <and> <or> | AND [Variable] {x} [=] {y} <remove> <and> <or>",
                  nullptr },
        RowCase { "W:116~1#A:533~1#", "WHENEVER This Control [Is Pressed] <and> | "
                                      "AND [This Control] [Was Held] <remove> <and> <or>", nullptr },
        RowCase { "W:112~1#A:532~1^A:531~0#", "WHENEVER This Contact [Is Closed] <and> | "
                                              "AND [This Contact] [Was Held] <remove> <and> <or> | "
                                              "AND [] [Was Not Held] <remove> <and> <or>", nullptr },
        RowCase { "W:101~1#A:501#T:523~1~0", "WHENEVER [The System] [Has Powered On] <and> | AND [The Time] *ERROR* | "
                                             "THEN [] {1} [Is Off] <more> <then>", nullptr }),
    TestSupport::NamedBy<&RowCase::rule>());

// Actions: scripts, cues, playbacks, channels and groups.
INSTANTIATE_TEST_SUITE_P(
    Actions, RuleRows,
    ::testing::Values(
        RowCase { "W:##T:901~", "WHENEVER [Choose…] <and> | THEN [Perform Dravish] (None) <more> <then>", nullptr },
        RowCase { "W:##T:901~Go 1\nGo 2^T:902~7",
                  "WHENEVER [Choose…] <and> | THEN [Perform Dravish] (Go 1↩ Go 2) <more> <remove> <then> | "
                  "THEN [Perform Macro] {7} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:910~5~*^T:910~5~2^T:910~5~",
                  "WHENEVER [Choose…] <and> | THEN [Execute Cue] {5} <more> <remove> <then> | "
                  "THEN [Execute Cue] {5} in playback {2} <more> <remove> <then> | "
                  "THEN [Execute Cue] {5} in playback {} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:911~*^T:912~2^T:913~*^T:913~2",
                  "WHENEVER [Choose…] <and> | THEN [Next Cue] <more> <remove> <then> | "
                  "THEN [] in playback {2} <more> <remove> <then> | THEN [Clear Playback] <more> <remove> <then> | "
                  "THEN [Clear Playback] {2} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:914~100~*~*^T:914~50~1~3",
                  "WHENEVER [Choose…] <and> | THEN [Set Submaster] to {100} <more> <remove> <then> | "
                  "THEN [Set Submaster] of playback {1} to {50} with time {3} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:915~1^T:916~4~Gone^T:916~4~backup^T:916~4~*",
                  "WHENEVER [Choose…] <and> | THEN [Select Playback] {1} <more> <remove> <then> | "
                  "THEN [Update Cue] {4} in stack [Gone] <more> <remove> <then> | "
                  "THEN [Update Cue] {4} in stack [backup] <more> <remove> <then> | "
                  "THEN [Update Cue] {4} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:920~1~100~*~2^T:922~1~100~4~*^T:920~1~100~*~*~extra",
                  "WHENEVER [Choose…] <and> | THEN [Set Channel] {1} to {100} with time {2} <more> <remove> <then> | "
                  "THEN [Set Group] {1} to {100} in playback {4} <more> <remove> <then> | "
                  "THEN [Set Channel] {1} to {100} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:921~1~*^T:923~7~2^T:910~1~ *",
                  "WHENEVER [Choose…] <and> | THEN [Release Channel] {1} <more> <remove> <then> | "
                  "THEN [Release Group] {7} in playback {2} <more> <remove> <then> | "
                  "THEN [Execute Cue] {1} in playback { *} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:910~1^T:914~100~*^T:920~1~100~*",
                  "WHENEVER [Choose…] <and> | THEN [Execute Cue] {1} *ERROR* | THEN [Set Submaster] to {100} *ERROR* | "
                  "THEN [Set Channel] {1} to {100} *ERROR*", nullptr }),
    TestSupport::NamedBy<&RowCase::rule>());

// Actions: presets, indicators, outputs, strings and variables.
INSTANTIATE_TEST_SUITE_P(
    PresetsAndOutputs, RuleRows,
    ::testing::Values(
        RowCase { "W:##T:930~1~*^T:931~2~^T:932~3~Pit^T:933~4~house",
                  "WHENEVER [Choose…] <and> | THEN [Activate Preset] {1} <more> <remove> <then> | "
                  "THEN [Deactivate Preset] {2} in zone [Choose…] <more> <remove> <then> | "
                  "THEN [Toggle Preset] {3} in zone [Pit] <more> <remove> <then> | "
                  "THEN [Update Preset] {4} in zone [house] <more> <remove> <then>", nullptr },
        RowCase { "W:##T:940~1~ON~*^T:940~1~ON~2^T:941~5~FL~",
                  "WHENEVER [Choose…] <and> | THEN [Set Indicator] {1} to {ON} <more> <remove> <then> | "
                  "THEN [Set Indicator] {1} to {ON} of station {2} <more> <remove> <then> | "
                  "THEN [Set Output] {5} to {FL} of station {} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:942~<string>~10.0.1.99~x^T:943~<variable>~<value>",
                  "WHENEVER [Choose…] <and> | THEN [Send String] {<string>} to {10.0.1.99} <more> <remove> <then> | "
                  "THEN [Set Variable] {<variable>} to {<value>} <more> <remove> <then>", nullptr },
        RowCase { "W:##T:930~1^T:940~1~ON^T:930.0~1~*^T:934~1",
                  "WHENEVER [Choose…] <and> | THEN [Activate Preset] {1} *ERROR* | "
                  "THEN [Set Indicator] {1} to {ON} *ERROR* | THEN [Activate Preset] {1} <more> <remove> <then> | "
                  "THEN [] <more> <remove> <then>", nullptr }), TestSupport::NamedBy<&RowCase::rule>());

// States.
INSTANTIATE_TEST_SUITE_P(States, RuleRows,
                         ::testing::Values(RowCase { "S:111~0##V:801~1", "SET This Button's [Indicator] | "
                                                                         "TO [The State of Cue] {1}", nullptr },
                                           RowCase { "S:111~0##V:803~12~x", "SET This Button's [Indicator] | "
                                                                            "TO [The State of Channel] {12}", nullptr },
                                           RowCase { "S:111~0##V:804~3", "SET This Button's [Indicator] | TO [] {3}",
                                                     nullptr },
                                           RowCase { "S:111~0##V:802", "SET This Button's [Indicator] | "
                                                                       "TO [The State of Preset] *ERROR*", nullptr },
                                           RowCase { "S:111~0##V:801.0~1", "SET This Button's [Indicator] | "
                                                                           "TO [The State of Cue] {1}", nullptr }),
                         TestSupport::NamedBy<&RowCase::rule>());

TEST_F(RuleViewTest, CueRulesSpeakOfCuesOrPresets)
{
    // The flag is set before Show in both halves, so the rows are built with it already in place.
    // It changes only the subject, "This Cue" or "This Preset"; the event word comes from the
    // value, 0 for executed and 1 for deactivated.
    view->cueIdiom = true;
    Show("W:113~0##");
    EXPECT_EQ(Words(), QStringLiteral("WHENEVER This Cue [Is Executed] <and>"));
    view->cueIdiom = false;
    Show("W:113~1~x##");
    EXPECT_EQ(Words(), QStringLiteral("WHENEVER This Preset [Is Deactivated] <and>"));
    // The surplus x has no place in the row, but it must survive in the rule, or merely looking at
    // a rule would lose data.
    EXPECT_EQ(Stored(), QStringLiteral("W:113~1~x##"));
}

TEST_F(RuleViewTest, NameMenusListTheShowsNamesAndTintAMissingOne)
{
    // Menus are counted across the rows. 0 is the empty event, and each action then brings two,
    // its item and its name: 1 and 2 for "Gone", 3 and 4 for "backup", 5 and 6 for the preset
    // without a zone. Hence the even numbers below.
    Show("W:##T:916~4~Gone^T:916~4~backup^T:931~2~");
    const MVRulePart::Ptr missing = Nth(MVRulePart::Menu, 2);
    const MVRulePart::Ptr found = Nth(MVRulePart::Menu, 4);
    const MVRulePart::Ptr empty = Nth(MVRulePart::Menu, 6);
    EXPECT_EQ(missing->variation, MVRulePart::NamesMenu | MVRulePart::WarningTint);
    // The unknown name is added after a divider, so the menu can still show what the rule stores
    // and the user does not lose it by opening the menu.
    EXPECT_EQ(MenuLabels(*missing), QStringList({ "Main", "Backup", "-", "Gone" }));
    // "backup" matches the show's "Backup" without regard to case, so there is neither a tint nor
    // an extra row. The rule keeps its own spelling all the same, as the table above shows for the
    // same phrase.
    EXPECT_EQ(found->variation, MVRulePart::NamesMenu);
    EXPECT_EQ(MenuLabels(*found), QStringList({ "Main", "Backup" }));
    // An empty name is a choice not yet made, not a missing one: no warning tint and no added row.
    // The list differs from the one above because presets take zones and cues take stacks.
    EXPECT_EQ(empty->variation, MVRulePart::NamesMenu);
    EXPECT_EQ(MenuLabels(*empty), QStringList({ "Stage", "House" }));

    // Without a source of names those rows end in the error word.
    view->editorWindow.reset();
    // "Main" was a valid stack a moment ago, so the error comes from the absent source and not
    // from the name. The last action has "*" for its zone, needs no name menu, and therefore
    // builds in full with its row buttons.
    Show("W:##T:916~4~Main^T:930~1~Stage^T:930~1~*");
    EXPECT_EQ(Words(), QStringLiteral("WHENEVER [Choose…] <and> | THEN [Update Cue] {4} in stack *ERROR* | "
                                      "THEN [Activate Preset] {1} in zone *ERROR* | "
                                      "THEN [Activate Preset] {1} <more> <remove> <then>"));
}

TEST_F(RuleViewTest, ItemMenusListTheirItemsInOrder)
{
    // In this rule "This Button" is fixed text and not a menu, so menu 0 is the event [Is
    // Pressed], menu 1 the empty condition and menu 2 the first empty action.
    Show("W:111~1#A:#T:^T:");
    // Only the head of the list is compared, so items added further down do not break the test.
    // The order is the menu's own and not that of the codes: The Time is 501 and The Hour 507.
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 1)).mid(0, 4),
              QStringList({ "This Button", "-", "The Time", "The Hour" }));
    // Here too the codes do not give the order: Update Cue, 916, follows Next Cue, 911, directly.
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 2)).mid(0, 6),
              QStringList({ "Perform Dravish", "Perform Macro", "-", "Execute Cue", "Next Cue", "Update Cue" }));
    // A system event has two menus, item and event, which moves the condition's menu to 2. The
    // rule belongs to no button now, so "This Button" and its divider are gone from the head of
    // the list.
    Show("W:101~1#A:#");
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 2)).mid(0, 2), QStringList({ "The Time", "The Hour" }));
    // This list is compared whole, dividers included. It offers no "This …" item, since those
    // events belong to rules of the object itself.
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 0)),
              QStringList({ "The System", "The Show", "-", "Button", "Contact", "Control", "-", "DMX Universe",
                            "DMX Port", "-", "Audio Input" }));
}

} // namespace
