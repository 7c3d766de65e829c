// The Dravish text of every action: defaults, optional segments, value words,
// codes without text, short parameter lists; each text reads to its end as
// Dravish, and a quote in a name stays inside its string.
#include "PhraseText.h"
#include "device/DravishStrings.h"
#include "dravish/Dravish.h"
#include "rules/actions/RuleActions.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *params; // the phrase's param list, "|" between parameters
    const char *text;   // nullptr: no text
    int warnings = 0;   // tokens the reader marks (the reason in the table)
};

MVRulePhrase Action(const char *params)
{
    return PhraseOf(MVRulePhrase::Then, params);
}

int Warnings(const QString &text)
{
    int count = 0;
    for (const DravishCommand &command : Dravish(text).GetCommands())
        for (const DravishToken &token : command.params)
            count += token.valueWarning() ? 1 : 0;
    return count;
}

} // namespace

TEST(CommandText, EveryActionAndExample)
{
    const Case cases[] = {
        // Every code with its defaults.
        { "901|", "" },
        { "902|1", "Macro 1" },
        { "910|1|*", "Cue 1 Go" },
        { "911|*", "Go" },
        { "912|*", "Back", 2 }, // no keyword spells "Back"
        { "913|*", "Clear" },
        { "914|100|*|*", "At 100" },
        { "915|1", "Playback 1" },
        { "916|1|*", "Update Cue 1" },
        { "920|1|100|*|*", "Channel 1 At 100" },
        { "921|1|*", "Channel 1 Release" },
        { "922|1|100|*|*", "Group 1 At 100" },
        { "923|1|*", "Group 1 Release" },
        { "930|1|*", "Preset 1 On" },
        { "931|1|*", "Preset 1 Off" },
        { "932|1|*", "Preset 1 Toggle On" },
        { "933|1|*", "Update Preset 1" },
        { "940|1|ON|*", "Indicator 1 ON" },
        { "941|1|ON|*", "Output 1 ON" },
        { "942|<string>|10.0.0.1", "Write \"10.0.0.1\" \"<string>\"" },
        { "943|<variable>|<value>", "\"<variable>\" = \"<value>\"" },
        // The examples.
        { "910|12|2", "Playback 2 Cue 12 Go" },
        { "910|12|*", "Cue 12 Go" },
        { "910||*", "Cue  Go", 1 }, // an empty cue number
        { "914|50|3|2", "Playback 3 Time 2 At 50" },
        { "914|50|*|2", "Time 2 At 50" },
        { "920|5|FL|*|1.5", "Channel 5 Time 1.5 At FL" },
        { "940|1|On|*", "Indicator 1 ON" },
        { "940|1|fl|*", "Indicator 1 FL" },
        { "940|1|50|*", "Indicator 1 At 50" },
        { "940|1||*", "Indicator 1 At " },
        { "941|1|off|4", "Station 4 Output 1 OFF" },
        { "913|2", "Playback 2 Clear" },
        { "911|3", "Playback 3 Go" },
        { "915|*", "Playback *" },
        // Right after In Stack or In Zone was switched on; the templates put
        // the option after the object, while the reader takes options first.
        { "916|1|", "Update Cue Stack \"\" 1", 1 },
        { "930|1|", "Zone \"\" Preset 1 On" },
        { "933|2|Stage", "Update Preset Zone \"Stage\" 2", 1 },
        { "901|Cue 1 Go\nPreset 2 On", "Cue 1 Go\nPreset 2 On" },
        // Codes without text.
        { "0", nullptr },
        { "905|1", nullptr },
        { "abc", nullptr },
        // A stored phrase shorter than its template: missing reads as empty,
        // so a missing optional parameter counts as given.
        { "910", "Playback  Cue  Go", 1 },
        { "942", "Write \"\" \"\"" },
    };
    for (const Case &c : cases) {
        const MVRulePhrase phrase = Action(c.params);
        const std::optional<QString> text = RuleActions::CommandTextForAction(phrase.param[0], phrase);
        SCOPED_TRACE(c.params);
        if (!c.text) {
            EXPECT_FALSE(text.has_value());
            continue;
        }
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->toStdString(), c.text);
        EXPECT_EQ(Dravish(*text).unparsedStr.toStdString(), "");
        EXPECT_EQ(Warnings(*text), c.warnings) << text->toStdString();
    }
}

// A quote or backslash in a name or text is escaped, so the string it stands
// in ends where the command says and nothing after it runs as a command.
TEST(CommandText, QuotedPiecesAreEscaped)
{
    struct Quoting
    {
        const char *params;
        const char *text;
        QStringList strings; // the names, each found whole in one string (as escaped)
    };
    const Quoting cases[] = {
        { "916|1|Main\" Preset 9 On \"", "Update Cue Stack \"Main\\\" Preset 9 On \\\"\" 1", { "Main\" Preset 9 On \"" } },
        { "930|1|A\\B", "Zone \"A\\\\B\" Preset 1 On", { "A\\B" } },
        { "942|say \"hi\"|10.0.0.1", "Write \"10.0.0.1\" \"say \\\"hi\\\"\"", { "10.0.0.1", "say \"hi\"" } },
        { "943|v\"|x\" Cue 1 Go \"", "\"v\\\"\" = \"x\\\" Cue 1 Go \\\"\"", { "v\"", "x\" Cue 1 Go \"" } },
    };
    for (const Quoting &c : cases) {
        const MVRulePhrase phrase = Action(c.params);
        const std::optional<QString> text = RuleActions::CommandTextForAction(phrase.param[0], phrase);
        SCOPED_TRACE(c.params);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->toStdString(), c.text);
        const Dravish script(*text);
        EXPECT_EQ(script.unparsedStr.toStdString(), "");
        QStringList strings;
        for (const DravishToken &token : script.tokens)
            if (token.IsString())
                strings << token.str;
        QStringList escaped;
        for (const QString &name : c.strings)
            escaped << DravishStrings::Escape(name);
        EXPECT_EQ(strings, escaped);
    }
}
