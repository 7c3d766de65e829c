// The one judgement of a record's number against its range: what New and
// Duplicate propose (past the highest, a free number inside the range; none
// when every number is taken) and the refusal and the full range's texts.
#include "CaseNames.h"

#include "common/text/StringConversions.h"
#include "editors/PropertyForm.h"
#include "editors/RecordNumberRange.h"
#include "editors/cueprops/CueFieldTexts.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

RecordNumberRange Range(qint64 lowest, qint64 highest, qint64 step = 1)
{
    RecordNumberRange range;
    range.lowest = lowest;
    range.highest = highest;
    range.step = step;
    range.word = QStringLiteral("preset");
    return range;
}

RecordNumberRange Cues()
{
    RecordNumberRange range = Range(0, 99999999, 100);
    range.word = QStringLiteral("cue");
    range.text = [](qint64 id) {
        return StringConversions::CueNumberFromID(qint32(id));
    };
    return range;
}

QList<qint64> AllOf(qint64 lowest, qint64 highest)
{
    QList<qint64> numbers;
    for (qint64 n = lowest; n <= highest; ++n)
        numbers << n;
    return numbers;
}

struct ProposalCase
{
    const char *name;
    RecordNumberRange range;
    QList<qint64> taken;
    std::optional<qint64> proposed;
};

void PrintTo(const ProposalCase &c, std::ostream *out)
{
    *out << c.name;
}

class Proposal : public ::testing::TestWithParam<ProposalCase>
{
};

TEST_P(Proposal, IsInsideTheRangeOrNone)
{
    const ProposalCase &c = GetParam();
    EXPECT_EQ(c.range.Proposal(c.taken), c.proposed);
    if (const std::optional<qint64> proposed = c.range.Proposal(c.taken)) {
        EXPECT_TRUE(c.range.Holds(*proposed));
        EXPECT_FALSE(c.taken.contains(*proposed));
    }
}

const ProposalCase kProposals[] = {
    { "empty list starts at 1", Range(1, 999), {}, 1 },
    { "empty list from 0 starts at 1", Range(0, 99999), {}, 1 },
    { "after the highest", Range(1, 999), { 3, 5 }, 6 },
    { "the highest itself", Range(1, 999), { 3, 998 }, 999 },
    { "highest taken gives the lowest free", Range(1, 999), { 1, 3, 999 }, 2 },
    { "a listed number past the range", Range(1, 999), { 1, 1500 }, 2 },
    { "every number from 1 taken gives 0", Range(0, 9), AllOf(1, 9), 0 },
    { "every number taken", Range(1, 999), AllOf(1, 999), std::nullopt },
    { "every number from 0 taken", Range(0, 9), AllOf(0, 9), std::nullopt },
    { "cue after 12.5 is 13", Cues(), { 1250 }, 1300 },
    { "cue after 999999.99 is 1", Cues(), { 99999999 }, 100 },
    { "cue after 999999 with 1 taken is 2", Cues(), { 100, 99999900 }, 200 },
    { "whole cues taken gives a free part", Range(0, 299, 100), { 100, 200, 299 }, 0 },
    { "preset after 999 is 1", Range(1, 999), { 999 }, 1 },
};

INSTANTIATE_TEST_SUITE_P(Table, Proposal, ::testing::ValuesIn(kProposals),
                         TestSupport::NamedBy<&ProposalCase::name>());

TEST(RecordNumberRangeTexts, SayTheRangeAsTheUserReadsIt)
{
    EXPECT_EQ(Cues().Refusal(),
              QStringLiteral("That cue number is invalid. Please use a cue number from 0 to 999999.99."));
    // A cue's two decimals are named where they are the kind's.
    RecordNumberRange twoDecimals = Cues();
    twoDecimals.decimals = 2;
    EXPECT_EQ(twoDecimals.Refusal(),
              QStringLiteral("That cue number is invalid. Please use a cue number from 0 "
                             "to 999999.99, with at most 2 decimals."));
    EXPECT_EQ(Range(1, 999).Refusal(),
              QStringLiteral("That preset number is invalid. Please use a preset number from 1 to 999."));
    EXPECT_EQ(Range(1, 999).FullText(),
              QStringLiteral("Every preset number from 1 to 999 is taken. Delete a preset "
                             "or renumber one to make room."));
    EXPECT_TRUE(Cues().Holds(0));
    EXPECT_TRUE(Cues().Holds(99999999));
    EXPECT_FALSE(Cues().Holds(100000000));
}

// How a typed Number: reads, by the record's reader: the digit fields of
// the numbered records (groups, global rules, DMX triggers, MIDI and serial
// events) and the cue and preset fields. A number is the stored number (a
// cue in hundredths); kNoNumber is no number, which Apply refuses with the
// range and the field keeps; none is a text the field does not take (the
// key beeps, or a cue's text stays red and uncommitted).
struct TypedCase
{
    const char *name;
    const char *typed;
    std::optional<qint64> digits;
    std::optional<qint64> cue;
    std::optional<qint64> preset;
};

void PrintTo(const TypedCase &c, std::ostream *out)
{
    *out << c.name;
}

constexpr qint64 kNone = RecordNumberRange::kNoNumber;

const TypedCase kTyped[] = {
    { "plain", "7", 7, 700, 7 },
    { "zero", "0", 0, 0, 0 },
    { "leading zeros", "007", 7, 700, 7 },
    { "spaces around", " 5 ", 5, std::nullopt, std::nullopt },
    { "a point", "5.5", std::nullopt, 550, std::nullopt },
    { "an exponent", "1e3", std::nullopt, std::nullopt, std::nullopt },
    { "a minus", "-5", std::nullopt, std::nullopt, std::nullopt },
    { "emptied", "", kNone, std::nullopt, std::nullopt },
    { "the largest number", "9223372036854775806", qint64(9223372036854775806LL), std::nullopt,
      std::nullopt },
    { "twenty nines", "99999999999999999999", kNone, std::nullopt, std::nullopt },
};

class TypedNumber : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(TypedNumber, ReadsAsTheNumberMeansOrNone)
{
    const TypedCase &c = GetParam();
    const QString typed = QString::fromLatin1(c.typed);
    EXPECT_EQ(PropertyForm::NumberFromText(typed), c.digits) << "digits";
    const auto taken = [&](CueFieldTexts::Kind kind) -> std::optional<qint64> {
        const std::optional<double> value = CueFieldTexts::Taken(kind, typed);
        return value ? std::optional<qint64>(qint64(*value)) : std::nullopt;
    };
    // The cue and preset fields read an emptied Number: in the panel (no
    // number there too); their reader is asked only for a text.
    if (!typed.isEmpty()) {
        EXPECT_EQ(taken(CueFieldTexts::Kind::CueNumber), c.cue) << "cue";
        EXPECT_EQ(taken(CueFieldTexts::Kind::PresetNumber), c.preset) << "preset";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TypedNumber, ::testing::ValuesIn(kTyped),
                         TestSupport::NamedBy<&TypedCase::name>());

} // namespace
