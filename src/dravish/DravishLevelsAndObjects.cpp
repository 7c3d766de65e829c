// Levels, the station, I/O and lighting objects, cues, comparisons, the value
// extensions, timing and the selection filter.
#include "dravish/DravishGrammar.h"

namespace DravishGrammar {

namespace {

// Rows with setsLastObject change the hints of later commands, not only their own. After "Channel
// 5", a script ending in ">" gets "channel value", but after a bare 5 it gets just "value". The
// kAny rows leave every operand unmarked and give a hint only when the operand is absent.
constexpr OneParameter kRows[] = {
    { .commands = { Audio }, .accepts = { .kinds = kString, .keywords = { Stop } }, .hint = u"\"filename\"|Stop" },
    { .commands = { Button, Contact, Control, Indicator, Module, Output },
      .accepts = { .kinds = kDottedDecimal, .keywords = { Star, Clear, Question, Semicolon }, .range = Range { 1, 999 } },
      .hint = u"number|*|Clear|?|;",
      .hintForm = HintForm::NounPrefix,
      .setsLastObject = true },
    { .commands = { Channel },
      .accepts = { .keywords = { Star, Clear, Question, Semicolon }, .range = Range { 1, 16384 } },
      .hint = u"channel number|*|Clear|?|;",
      .setsLastObject = true },
    { .commands = { Cue },
      .accepts = { .keywords = { Star, Question }, .range = Range { 0, 999999.99 } },
      .hint = u"cue number|*|?" },
    { .commands = { Effect },
      .accepts = { .keywords = { Star, Clear, Question, Semicolon }, .range = Range { 1, 4 } },
      .hint = u"effect number|*|Clear|?|;",
      .setsLastObject = true },
    { .commands = { Equal, NotEqual, Less, GreaterOrEqual, LessOrEqual },
      .accepts = { .kinds = kAny },
      .hint = u"value",
      .extendsScalar = true },
    { .commands = { Fade, Time },
      .accepts = { .kinds = kNumber | kFadeTime, .keywords = { Question } },
      .hint = u"fade time|?" },
    { .commands = { Fixture },
      .accepts = { .keywords = { Star, Clear, Question, Semicolon }, .range = Range { 1, 16384 } },
      .hint = u"fixture number|*|Clear|?|;",
      .setsLastObject = true },
    { .commands = { Follow },
      .accepts = { .kinds = kNumber, .keywords = { Clear, Question, Semicolon } },
      .hint = u"follow time|Clear|?" },
    { .commands = { Greater, Minus },
      .accepts = { .kinds = kNumber },
      .hint = u"value",
      .hintForm = HintForm::NounPrefixUnlessScalar,
      .extendsScalar = true },
};

// A level: 0 to 100 percent written plain or with "%", 0 to 65535 after "#" or "$".
bool LevelInRange(const DravishToken &token)
{
    const bool wide = token.valueType == DravishToken::Absolute || token.valueType == DravishToken::Hexadecimal;
    return token.InRange(0, wide ? 65535 : 255, DravishToken::Percent);
}

// Reads what follows "At", "Remainder" or "Toggle": an optional "!", then one level, then an
// operand if that level needs one. "At ! 50" takes both tokens; in "At ! ! 50" the second "!" is
// marked, yet reading goes on to 50.
void Level(Reader &r)
{
    bool notRead = false;
    for (;;) {
        const DravishToken *level = r.Read([&](const DravishToken &token) {
            return LevelInRange(token) || token.IsArray()
                || IsOneOf(token, { Plus, Minus, On, Off, Question, Cue, Input, Page, Playback, Output, Release, FL })
                || (token.id() == Not && !notRead);
        });
        if (!level) {
            // The noun comes from the last object command, so "Channel 5 At" at the end of a
            // script gives "channel value|{array}|...". Once "!" has been read, the hint no longer
            // offers it.
            return r.Hint(r.NounPrefix()
                          + (notRead ? QStringLiteral("value|{array}|+/-|On|Off|Cue|Input|Page|Playback|Output|Release|?")
                                     : QStringLiteral("value|{array}|+/-|On|Off|Cue|Input|Page|Playback|Output|Release|!|?")));
        }
        // Copied now because the reads below append to params, which may leave the level pointer
        // dangling.
        const quint32 id = level->id();
        if (id == Not) {
            notRead = true;
            continue;
        }
        // A sign is a separate token, so "At + 20" reads the 20 here under the same limits as a
        // level without a sign.
        if (id == Plus || id == Minus) {
            if (!r.Read(LevelInRange))
                r.Hint(QStringLiteral("value"));
        } else if (id == Cue) {
            // A number outside the range is taken and marked; the hint appears only when the
            // script ends after "Cue". "Playback" below works the same way, so "At Playback 40"
            // marks the 40.
            if (!r.Read(Accepts { .range = Range { 0, 999999.99 } }))
                r.Hint(QStringLiteral("cue number"));
        } else if (id == Playback) {
            if (!r.Read(Accepts { .range = Range { 1, 32 } }))
                r.Hint(QStringLiteral("playback number"));
        }
        // Other levels, such as "On" or an array, are complete in themselves, so no further token
        // is taken.
        return;
    }
}

// Only "Group" needs a second token: "Filter Group 12" takes the number as well, while "Filter
// Next" or a string ends the command at once.
void FilterSteps(Reader &r)
{
    const DravishToken *filter
        = r.Read(Accepts { .kinds = kString, .keywords = { Group, Next, Previous, Clear, Semicolon, Question } });
    if (!filter)
        return r.Hint(QStringLiteral("\"filter expression\"|Group|Next|Previous|Clear|?|;"));
    // The id is tested before the second read, which would make the filter pointer unusable.
    if (filter->id() == Group && !r.Read(Accepts { .range = Range { 0, 99999 } }))
        r.Hint(QStringLiteral("group number"));
}

// The three level commands share one routine, so a change to Level affects "Remainder" and
// "Toggle" as well as "At".
constexpr Branch kBranches[] = {
    { { At, Remainder, Toggle }, Level },
    { { Filter }, FilterSteps },
};

} // namespace

std::span<const OneParameter> LevelAndObjectRows()
{
    return kRows;
}

std::span<const Branch> LevelAndFilterBranches()
{
    return kBranches;
}

} // namespace DravishGrammar
