#include "rules/actions/RuleActions.h"

#include "device/DravishStrings.h"

#include <initializer_list>

namespace {

// One piece of a command template.
struct Piece
{
    enum Kind { Word, Param, Quoted, Playback, Time, Stack, Zone, Station, ValueWord };
    Kind kind;
    int param = 0;
    const char *word = nullptr;
};

Piece W(const char *word) { return { Piece::Word, 0, word }; }
Piece P(int param) { return { Piece::Param, param }; }
Piece Q(int param) { return { Piece::Quoted, param }; }
Piece S(Piece::Kind kind, int param) { return { kind, param }; }

struct Template
{
    int code;
    std::initializer_list<Piece> pieces;
};

const QString &ParamOrEmpty(const MVRulePhrase &phrase, int index)
{
    static const QString empty;
    return index < phrase.param.size() ? phrase.param[index] : empty;
}

bool IsGiven(const QString &text)
{
    return text.compare(QLatin1String("*"), Qt::CaseInsensitive) != 0;
}

QString InQuotes(const QString &text)
{
    return QLatin1Char('"') + DravishStrings::Escape(text) + QLatin1Char('"');
}

// The optional segment of a parameter: its word, the parameter (quoted for a
// name) and a blank; nothing while the parameter is "*".
QString Segment(Piece::Kind kind, const QString &text)
{
    if (!IsGiven(text))
        return {};
    switch (kind) {
    case Piece::Playback: return QLatin1String("Playback ") + text + QLatin1Char(' ');
    case Piece::Time: return QLatin1String("Time ") + text + QLatin1Char(' ');
    case Piece::Stack: return QLatin1String("Stack ") + InQuotes(text) + QLatin1Char(' ');
    case Piece::Zone: return QLatin1String("Zone ") + InQuotes(text) + QLatin1Char(' ');
    case Piece::Station: return QLatin1String("Station ") + text + QLatin1Char(' ');
    default: return {};
    }
}

// ON, OFF and FL stand as words; any other value follows "At".
QString ValueWordFor(const QString &text)
{
    for (const char *word : { "ON", "OFF", "FL" })
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return QLatin1Char(' ') + QLatin1String(word);
    return QLatin1String(" At ") + text;
}

using enum Piece::Kind;

const Template kTemplates[] = {
    { 901, { P(1) } },
    { 902, { W("Macro "), P(1) } },
    { 910, { S(Playback, 2), W("Cue "), P(1), W(" Go") } },
    { 911, { S(Playback, 1), W("Go") } },
    { 912, { S(Playback, 1), W("Back") } },
    { 913, { S(Playback, 1), W("Clear") } },
    { 914, { S(Playback, 2), S(Time, 3), W("At "), P(1) } },
    { 915, { W("Playback "), P(1) } },
    { 916, { W("Update Cue "), S(Stack, 2), P(1) } },
    { 920, { S(Playback, 3), W("Channel "), P(1), W(" "), S(Time, 4), W("At "), P(2) } },
    { 921, { S(Playback, 2), W("Channel "), P(1), W(" Release") } },
    { 922, { S(Playback, 3), W("Group "), P(1), W(" "), S(Time, 4), W("At "), P(2) } },
    { 923, { S(Playback, 2), W("Group "), P(1), W(" Release") } },
    { 930, { S(Zone, 2), W("Preset "), P(1), W(" On") } },
    { 931, { S(Zone, 2), W("Preset "), P(1), W(" Off") } },
    { 932, { S(Zone, 2), W("Preset "), P(1), W(" Toggle On") } },
    { 933, { W("Update Preset "), S(Zone, 2), P(1) } },
    { 940, { S(Station, 3), W("Indicator "), P(1), S(ValueWord, 2) } },
    { 941, { S(Station, 3), W("Output "), P(1), S(ValueWord, 2) } },
    { 942, { W("Write "), Q(2), W(" "), Q(1) } },
    { 943, { Q(1), W(" = "), Q(2) } },
};

} // namespace

namespace RuleActions {

std::optional<QString> CommandTextForAction(const QString &actionCode, const MVRulePhrase &phrase)
{
    const double code = MVRulePhrase::NumericValue(actionCode);
    for (const Template &entry : kTemplates) {
        if (double(entry.code) != code)
            continue;
        QString text;
        for (const Piece &piece : entry.pieces) {
            const QString &param = ParamOrEmpty(phrase, piece.param);
            switch (piece.kind) {
            case Word: text += QLatin1String(piece.word); break;
            case Param: text += param; break;
            case Quoted: text += InQuotes(param); break;
            case ValueWord: text += ValueWordFor(param); break;
            default: text += Segment(piece.kind, param); break;
            }
        }
        return text;
    }
    return std::nullopt;
}

} // namespace RuleActions
