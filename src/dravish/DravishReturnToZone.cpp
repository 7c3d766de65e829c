// "Return" to "Zone": returned and set values, the value operators "/" and
// "*", timecode, stacks, stations, universes, waits, writes and zones.
#include "dravish/DravishGrammar.h"

namespace DravishGrammar {

namespace {

// Keywords that take a single parameter need no function of their own, only a row: what is
// accepted and the hint to show. "/" and "*" share a row because their parameter is the same.
constexpr OneParameter kRows[] = {
    { .commands = { Return }, .accepts = { .kinds = kString | kNumber }, .hint = u"\"string\"|value" },
    { .commands = { Slash, Star }, .accepts = { .kinds = kNumber }, .hint = u"number", .extendsScalar = true },
    { .commands = { Stack },
      .accepts = { .kinds = kString, .keywords = { Clear, Question, Semicolon } },
      .hint = u"\"stack name\"|Clear|?|;" },
    { .commands = { Station }, .accepts = { .keywords = { Question }, .range = Range { 0, 1000 } }, .hint = u"station number|?" },
    { .commands = { Universe },
      .accepts = { .keywords = { Star, Clear, Question, Semicolon }, .range = Range { 1, 128 } },
      .hint = u"universe number|*|Clear|?|;" },
    { .commands = { Zone },
      .accepts = { .kinds = kString, .keywords = { Clear, Question, Semicolon } },
      .hint = u"\"zone name\"|Clear|?|;" },
};

// Reads a name, then a value. The first step that fails gives its hint and returns, so the hint
// matches the part that is wanted next.
void SetSteps(Reader &r)
{
    if (!r.Read(Accepts { .kinds = kImpliedString }))
        return r.Hint(QStringLiteral("\"string\""));
    const DravishToken *value = r.Read(Accepts { .kinds = kNumber | kString, .keywords = { Minus } });
    if (!value)
        return r.Hint(QStringLiteral("value|\"string\""));
    // A minus sign is a token of its own, so a negative value takes two reads: the sign above,
    // then the number here. A string or unsigned number is complete already.
    if (value->id() == Minus && !r.Read(Accepts { .kinds = kNumber }))
        r.Hint(QStringLiteral("value"));
}

// The first token decides the rest: "Input" needs a source, a sign needs a frame number, and the
// other accepted tokens end the command.
void SMPTESteps(Reader &r)
{
    const DravishToken *action
        = r.Read(Accepts { .kinds = kString | kNumber, .keywords = { Start, Stop, Clear, Plus, Minus, Input } });
    if (!action)
        return r.Hint(QStringLiteral("Start|Stop|Clear|\"timecode\"|frame number|+/-|Input"));
    const quint32 id = action->id();
    if (id == Input) {
        // InRange comes first and lets variables and nested scripts through, so the names are
        // compared just for other strings, in upper or lower case. A percentage is scaled before
        // the test: 1% becomes 2.55 and is refused.
        const bool read = r.Read([](const DravishToken &t) {
            return t.InRange(0, 1, DravishToken::Plain)
                || (t.IsString()
                    && (t.str.compare(QLatin1String("Internal"), Qt::CaseInsensitive) == 0
                        || t.str.compare(QLatin1String("Audio"), Qt::CaseInsensitive) == 0));
        });
        if (!read)
            r.Hint(QStringLiteral("0|1|\"Internal\"|\"Audio\""));
    } else if (id == Plus || id == Minus) {
        if (!r.Read(Accepts { .kinds = kNumber }))
            r.Hint(QStringLiteral("frame number"));
    }
}

void WaitSteps(Reader &r)
{
    const DravishToken *first = r.Read(Accepts { .kinds = kNumber, .keywords = { Clear, Stop, Question } });
    if (!first)
        return r.Hint(QStringLiteral("wait time|Clear|Stop|?"));
    // "Stop" alone needs a second token, the id; a time, "Clear" and "?" are complete after one.
    if (first->id() == Stop && !r.Read(Accepts { .kinds = kNumber }))
        r.Hint(QStringLiteral("wait id"));
}

void WriteSteps(Reader &r)
{
    // The destination may be any string token, with or without quotes, but the value below must be
    // a number or a delimited string.
    if (!r.Read(Accepts { .kinds = kImpliedString }))
        return r.Hint(QStringLiteral("COM1|COM2|\"ip-address\"|\"ip-address:port\""));
    if (!r.Read(Accepts { .kinds = kString | kNumber }))
        r.Hint(QStringLiteral("value|\"string\""));
}

// Keywords whose later tokens depend on earlier ones, which a row of kRows cannot express.
constexpr Branch kBranches[] = {
    { { Set }, SetSteps },
    { { SMPTE }, SMPTESteps },
    { { Wait }, WaitSteps },
    { { Write }, WriteSteps },
};

} // namespace

std::span<const OneParameter> ReturnToZoneRows()
{
    return kRows;
}

// The span refers to the constant table above, so it stays valid after the return.
std::span<const Branch> ReturnToZoneBranches()
{
    return kBranches;
}

} // namespace DravishGrammar
