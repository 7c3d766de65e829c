// "Group" to "Random": groups, conditions, inputs, joins, times, links, the
// log, macros, pages, playbacks, "+", presets, properties and random values.
#include "dravish/DravishGrammar.h"

namespace DravishGrammar {

namespace {

// Kinds, keywords and range are alternatives: "Join 7" and "Join Clear" pass, while the 40 of
// "Join 40" is marked but still taken. "Random" accepts an array only when it has exactly two
// elements.
constexpr OneParameter kRows[] = {
    { .commands = { Group }, .accepts = { .keywords = { Semicolon }, .range = Range { 0, 99999 } }, .hint = u"group number|;" },
    { .commands = { Input },
      .accepts = { .keywords = { Enable, Disable, Question }, .range = Range { 1, 16384 } },
      .hint = u"channel number|Enable|Disable|?" },
    { .commands = { Join },
      .accepts = { .keywords = { Clear, Question, Semicolon }, .range = Range { 0, 32 } },
      .hint = u"join number|Clear|?|;" },
    { .commands = { Length, Offset }, .accepts = { .kinds = kNumber, .keywords = { Question } }, .hint = u"time|?" },
    { .commands = { Link },
      .accepts = { .keywords = { Clear, Question, Semicolon }, .range = Range { 0, 999999.99 } },
      .hint = u"cue number|Clear|?|;" },
    { .commands = { Macro }, .accepts = { .range = Range { 1, 99999 } }, .hint = u"macro number" },
    { .commands = { Page },
      .accepts = { .keywords = { Star, Clear, Question, Semicolon }, .range = Range { 0, 32767 } },
      .hint = u"page number|*|Clear|?|;" },
    { .commands = { Preset }, .accepts = { .range = Range { 1, 999 } }, .hint = u"preset number" },
    { .commands = { Property },
      .accepts = { .kinds = kString, .range = Range { 1, 255 } },
      .hint = u"property number|\"property name\"" },
    { .commands = { Random }, .accepts = { .kinds = kNumber | kPairArray }, .hint = u"number|{2-element array}" },
};

void IfSteps(Reader &r)
{
    if (!r.Read(Accepts { .kinds = kNestedScript }))
        return r.Hint(QStringLiteral("(expression)"));
    const DravishToken *next = r.Peek();
    if (!next) {
        // Peek does not move the index, so it is pushed past the end here, as a failed read would
        // have done.
        ++r.index;
        return r.Hint(QStringLiteral("Then|statement(s)"));
    }
    // Anything but "Then" is not taken: it begins the next command.
    if (next->id() == Then)
        r.ReadUntested();
}

// Reads modifiers until another token ends the command. In "Log ! ~ 5" the "!" passes, the "~" is
// marked because a modifier was already read, and the loop still goes on to take 5. Each turn
// takes a token or returns at the end, so the loop stops.
void LogSteps(Reader &r)
{
    bool modifierRead = false;
    for (;;) {
        const DravishToken *token = r.Read([&](const DravishToken &t) {
            return t.IsString() || t.IsNumber() || (IsOneOf(t, { Not, Tilde }) && !modifierRead)
                || IsOneOf(t, { Clear, Reset, Question });
        });
        if (!token) {
            return r.Hint(modifierRead ? QStringLiteral("\"string\"|value|Clear|Reset|?")
                                       : QStringLiteral("[!|~] \"string\"|value|Clear|Reset|?"));
        }
        if (!IsOneOf(*token, { Not, Tilde }))
            return;
        modifierRead = true;
    }
}

// One "Set" may come first, and it narrows what follows: "Playback *" passes, but in "Playback Set
// *" the star is marked. A second "Set" is no longer skipped; it is taken as the operand and
// marked.
void PlaybackSteps(Reader &r)
{
    bool setRead = false;
    for (;;) {
        const DravishToken *next = r.Peek();
        if (!next) {
            // Keeps the rule that a command cut short leaves the index past the end.
            ++r.index;
            return r.Hint(setRead ? QStringLiteral("playback number|Live|Next|Previous")
                                  : QStringLiteral("[Set] playback number|Live|Next|Previous|*|?"));
        }
        if (!setRead && next->id() == Set) {
            r.ReadUntested();
            setRead = true;
            continue;
        }
        r.Read([&](const DravishToken &t) {
            return t.InRange(0, 32, DravishToken::Plain) || IsOneOf(t, { Live, Next, Previous })
                || (!setRead && IsOneOf(t, { Star, Question }));
        });
        return;
    }
}

// A string operand passes only after a scalar: in 1 + "a" it is accepted, while after "Channel 5"
// only a number is. If the script ends there, the hint becomes "channel number".
void PlusSteps(Reader &r)
{
    r.command.extendsScalarValue = true;
    const bool afterScalar = r.context.previousScalar;
    if (!r.Read(Accepts { .kinds = afterScalar ? kNumber | kString : kNumber }))
        return r.Hint(afterScalar ? QStringLiteral("value|\"string\"") : r.NounPrefix() + QStringLiteral("number"));
    // Makes the result count as a scalar for the next command, so in 1 + 2 + "a" the second "+"
    // accepts the string. Without an operand the early return leaves it false.
    r.command.isScalar = true;
}

constexpr Branch kBranches[] = {
    { { If }, IfSteps },
    { { Log }, LogSteps },
    { { Playback }, PlaybackSteps },
    { { Plus }, PlusSteps },
};

} // namespace

std::span<const OneParameter> GroupToRandomRows()
{
    return kRows;
}

std::span<const Branch> GroupToRandomBranches()
{
    return kBranches;
}

} // namespace DravishGrammar
