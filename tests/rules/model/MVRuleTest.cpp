// The rule text read into phrases and written back, byte for byte, with the
// reader's errors; stored pieces that do not read are kept, not lost.
#include "CaseNames.h"
#include "RuleTexts.h"
#include "common/Exception.h"
#include "rules/model/MVRule.h"

#include <gtest/gtest.h>

namespace {

// One row feeds the whole round trip: the text is turned into real separators, read as a rule, and
// its opening, conditions and actions are compared with the row before the rule is written out
// again. A second table, ErrorCase, runs twice, since the same bad text raises an error when
// assigned but is kept when constructed. The tests at the end work on single phrases and on rules
// changed after reading.
struct ReadCase
{
    const char *text;
    const char *whenever;   // letter and parameters of the opening phrase, as written
    QStringList conditions; // each phrase as written
    QStringList actions;
    const char *written;    // nullptr: written back unchanged
};

// Found by GoogleTest through the type's namespace, so a failing row shows its rule text instead
// of the raw bytes of the struct.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.text;
}

class RuleReading : public ::testing::TestWithParam<ReadCase>
{ };

// Goes through StringValue, so a piece that did not read, such as X9, comes back as stored and
// keeps its place in the list.
QStringList Written(const QList<MVRulePhrasePtr> &phrases)
{
    QStringList texts;
    for (const MVRulePhrasePtr &phrase : phrases)
        texts << Readable(phrase->StringValue());
    return texts;
}

TEST_P(RuleReading, ReadsPhrasesAndWritesTheTextBack)
{
    const ReadCase &c = GetParam();
    const MVRule rule(RuleText(c.text));
    // Stops here on an unreadable rule, whose empty lists would only add misleading mismatches
    // below.
    ASSERT_FALSE(rule.isUnreadable());
    EXPECT_EQ(Readable(rule.whenever->StringValue()), QString::fromUtf8(c.whenever));
    EXPECT_EQ(Written(rule.conditions), c.conditions);
    EXPECT_EQ(Written(rule.actions), c.actions);
    EXPECT_EQ(Readable(rule.StringValue()), QString::fromUtf8(c.written ? c.written : c.text));
}

// An empty section gives no phrases, but "T:" gives one action with an empty parameter, so the two
// must not be confused. Type letters are written back in upper case, which is why the rows with
// small letters need their own written text.
INSTANTIATE_TEST_SUITE_P(
    Texts, RuleReading,
    ::testing::Values(
        ReadCase { "W:102~1##T:901~Channel 512 @ FL", "W:102~1", {}, { "T:901~Channel 512 @ FL" }, nullptr },
        ReadCase { "W:##T:", "W:", {}, { "T:" }, nullptr },
        ReadCase { "S:111~0##V:", "S:111~0", {}, { "V:" }, nullptr },
        ReadCase { "W:114~##T:", "W:114~", {}, { "T:" }, nullptr },
        ReadCase { "W:101~1##", "W:101~1", {}, {}, nullptr },
        // An opening phrase is never split: a 30 belongs to its last parameter.
        ReadCase { "W:101^A:501##", "W:101^A:501", {}, {}, nullptr },
        ReadCase { "w:101~1##", "W:101~1", {}, {}, "W:101~1##" },
        ReadCase { "W:##T:901~", "W:", {}, { "T:901~" }, nullptr },
        // Empty pieces vanish; a piece that does not read stays in its place.
        ReadCase { "W:101#A:501^^Q:1^O:502^#T:901", "W:101", { "A:501", "Q:1", "O:502" }, { "T:901" },
                   "W:101#A:501^Q:1^O:502#T:901" },
        ReadCase { "W:101#A:501#T:901^X9^T:902", "W:101", { "A:501" }, { "T:901", "X9", "T:902" }, nullptr },
        ReadCase { "W:101#ZZ:1~2~3#", "W:101", { "ZZ:1~2~3" }, {}, nullptr },
        ReadCase { "W:101#a:501~1#t:902~3", "W:101", { "A:501~1" }, { "T:902~3" }, "W:101#A:501~1#T:902~3" }),
    TestSupport::NamedBy<&ReadCase::text>());

struct ErrorCase
{
    const char *text;
    const char *message;
};

void PrintTo(const ErrorCase &c, std::ostream *out)
{
    *out << c.text;
}

class RuleErrors : public ::testing::TestWithParam<ErrorCase>
{ };

// The error must surface before anything is replaced. "X:1##" passes the section count and fails
// only at its opening phrase, yet the old rule has to remain whole.
TEST_P(RuleErrors, AssigningRaisesTheReadersErrorAndLeavesTheRule)
{
    MVRule rule(RuleText("W:102~1##T:901"));
    try {
        rule.setStringValue(RuleText(GetParam().text));
        // FAIL records the failure and returns without throwing, so the handler below cannot
        // swallow it.
        FAIL() << "no error";
    } catch (const RuntimeException &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(GetParam().message));
        EXPECT_EQ(error.errorNumber(), -1);
    }
    EXPECT_EQ(Readable(rule.StringValue()), QStringLiteral("W:102~1##T:901"));
}

TEST_P(RuleErrors, ConstructingKeepsTheTextAsAnUnreadableRule)
{
    const QString text = RuleText(GetParam().text);
    const MVRule rule(text);
    EXPECT_TRUE(rule.isUnreadable());
    EXPECT_TRUE(rule.whenever->isOpaque());
    EXPECT_TRUE(rule.conditions.isEmpty());
    EXPECT_TRUE(rule.actions.isEmpty());
    // Compared without Readable, which would hide a separator swapped for its visible mark.
    EXPECT_EQ(rule.StringValue(), text);
    EXPECT_EQ(rule.Text(), QStringLiteral("Whenever ?"));
}

// The checks run in order: section count, type letter, colon. "##T:" has three sections but an
// empty opening, so its message ends after the space with no letter.
INSTANTIATE_TEST_SUITE_P(Texts, RuleErrors,
                         ::testing::Values(ErrorCase { "W:101#T:901", "MVRule Strings Must Have Exactly 3 Sections" },
                                           ErrorCase { "", "MVRule Strings Must Have Exactly 3 Sections" },
                                           ErrorCase { "W:1###", "MVRule Strings Must Have Exactly 3 Sections" },
                                           ErrorCase { "##T:", "Unknown RulePhrase Type " },
                                           ErrorCase { "X:1##", "Unknown RulePhrase Type X" },
                                           ErrorCase { "W1##", "Expected colon in char(2)" }),
                         TestSupport::NamedBy<&ErrorCase::text>());

// An empty parameter list and a list with one empty parameter share the text "T:". Reading it
// gives the latter, so an emptied list does not survive a round trip.
TEST(RulePhrase, WritesItsParametersWithSeparatorsBetween)
{
    MVRulePhrase phrase(RuleText("T:901~"));
    EXPECT_EQ(phrase.param, QStringList({ "901", "" }));
    phrase.param.clear();
    EXPECT_EQ(phrase.StringValue(), QStringLiteral("T:"));
    EXPECT_EQ(MVRulePhrase(phrase.StringValue()).param, QStringList({ "" }));
    phrase.type = MVRulePhrase::Function;
    phrase.param = QStringList({ "255", "0" });
    EXPECT_EQ(Readable(phrase.StringValue()), QStringLiteral("*:255~0"));
}

// Unlike assigning to a rule, a failed read can leave the phrase changed: here the type is already
// taken from "T9" when the missing colon raises the error.
TEST(RulePhrase, ReadingFailsWithTheTypeLetterSetBeforeTheColonCheck)
{
    MVRulePhrase phrase;
    EXPECT_THROW(phrase.setStringValue(QStringLiteral("T9")), RuntimeException);
    EXPECT_EQ(phrase.type, MVRulePhrase::Then);
}

// Both separators stay even with nothing between them, because the reader accepts exactly three
// sections.
TEST(Rule, WithoutConditionsOrActionsIsItsOpeningAndTwoSeparators)
{
    MVRule rule(RuleText("W:101~1#A:501#T:901"));
    rule.conditions.clear();
    rule.actions.clear();
    EXPECT_EQ(Readable(rule.StringValue()), QStringLiteral("W:101~1##"));
}

// The value is changed in place, and the result tells whether anything was taken out. An empty
// value alone cannot tell: "#^~" ends empty with true, while "" stays empty with false.
TEST(RulePhrase, RemovesSeparatorsFromATypedValue)
{
    const struct
    {
        const char *typed;
        const char *kept;
        bool removed;
    } cases[] = { { "Go 1", "Go 1", false }, { "a~b", "ab", true }, { "#^~", "", true }, { "", "", false } };
    for (const auto &c : cases) {
        QString value = RuleText(c.typed);
        EXPECT_EQ(MVRulePhrase::RemoveSeparators(value), c.removed) << c.typed;
        EXPECT_EQ(value, QString::fromUtf8(c.kept)) << c.typed;
    }
}

} // namespace
