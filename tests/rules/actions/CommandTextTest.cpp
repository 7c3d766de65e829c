// The Dravish text of every action: defaults, optional segments, value words,
// codes without text, short parameter lists; each text reads to its end as
// Dravish, and a quote in a name stays inside its string.
#include "CommandTexts.h"
#include "PhraseText.h"
#include "device/DravishStrings.h"
#include "dravish/Dravish.h"
#include "rules/actions/RuleActions.h"

#include <gtest/gtest.h>

namespace {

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
    for (const CommandCase &c : CommandCases()) {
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
