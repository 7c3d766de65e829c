// The opening phrase of a rule as one English sentence, for rule lists.
#include "CaseNames.h"
#include "RuleTexts.h"
#include "rules/model/MVRule.h"

#include <gtest/gtest.h>

namespace {

// Pairs a full rule text with the sentence for its opening phrase. The rule is read by MVRule and
// asked for its Text, so conditions and actions may be present but leave the sentence unchanged,
// as the first two rows show.
struct SentenceCase
{
    const char *rule;
    const char *sentence;
};

void PrintTo(const SentenceCase &c, std::ostream *out)
{
    *out << c.rule;
}

class RuleSentences : public ::testing::TestWithParam<SentenceCase>
{ };

TEST_P(RuleSentences, ReadTheOpeningPhrase)
{
    EXPECT_EQ(MVRule(RuleText(GetParam().rule)).Text(), QString::fromUtf8(GetParam().sentence));
}

// An unknown code loses the whole sentence, "Whenever ?", while a known code with an unknown value
// keeps its subject, "Whenever The System ?". Numbers are matched by value: 1.0 counts as 1, but
// 1.5 matches nothing. An empty value reads as 0, so "W:101~" is powering off, whereas "W:101" has
// no value and gives "?". A missing button number leaves its gap, hence the two spaces in the last
// row.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleSentences,
    ::testing::Values(SentenceCase { "W:102~1##", "Whenever The Show Was Loaded" },
                      SentenceCase { "W:102~1##T:901~Channel 512 @ FL", "Whenever The Show Was Loaded" },
                      SentenceCase { "W:101~0##", "Whenever The System Is Powering Off" },
                      SentenceCase { "W:101~2##", "Whenever The System ?" },
                      SentenceCase { "W:121~5~2##", "Whenever Button 5 Is Held" },
                      SentenceCase { "W:162~2~7##", "Whenever Port 2 ?" },
                      SentenceCase { "W:161~A~1##", "Whenever Universe A Begins Receiving Data" },
                      SentenceCase { "W:115~3##", "Whenever This Page Cancels Authentication" },
                      SentenceCase { "W:115~4##", "Whenever This Page ?" },
                      SentenceCase { "W:##", "Whenever ?" },
                      SentenceCase { "T:901~Channel 512 @ FL##", "Whenever ?" },
                      SentenceCase { "W:101~##", "Whenever The System Is Powering Off" },
                      SentenceCase { "W:999##", "Whenever ?" },
                      SentenceCase { "W:101.0~1.0##", "Whenever The System Has Powered On" },
                      SentenceCase { "W:101~1.5##", "Whenever The System ?" },
                      SentenceCase { "S:111~1##V:801~1", "Whenever This Button Is Pressed" },
                      // A stored phrase lacking its parameters reads "?" instead of failing.
                      SentenceCase { "W:101##", "Whenever The System ?" },
                      SentenceCase { "W:121~7##", "Whenever Button 7 ?" },
                      SentenceCase { "W:121##", "Whenever Button  ?" }),
    TestSupport::NamedBy<&SentenceCase::rule>());

TEST(RuleSentence, OfAPhraseWhoseParametersWereEmptiedIsUnknown)
{
    MVRulePhrase phrase(QStringLiteral("W:101"));
    // Removes even the code, which "W:101##" in the table still has, so the subject is lost as
    // well and Text must cope without a first parameter.
    phrase.param.clear();
    EXPECT_EQ(phrase.Text(), QStringLiteral("Whenever ?"));
}

} // namespace
