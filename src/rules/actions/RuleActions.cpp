/*
 * Works on rule phrases, lists of text parameters whose first entry is the action or function
 * code. For commands, a table of templates turns a phrase into command text, and a second table
 * tells which parameters may be switched on and off, "*" meaning off. For function phrases, a pair
 * of conversions each for timers and triggers turns the stored numbers into texts and back. Both
 * pairs share the value, target and fade helpers and the parameter order, so a change to one
 * direction needs the same change in the other.
 */
#include "rules/actions/RuleActions.h"

#include "common/bytes/ResourceExtensions.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "device/DravishStrings.h"
#include "dravish/DravishToken.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <algorithm>
#include <cmath>

#include <initializer_list>

namespace {

// One piece of a command template.
struct Piece
{
    // Word uses the word field, the other kinds use param. Playback to Station are optional
    // segments that vanish while the parameter is "*"; ValueWord chooses its own lead-in.
    enum Kind { Word, Param, Quoted, Playback, Time, Stack, Zone, Station, ValueWord };
    Kind kind;
    int param = 0;
    const char *word = nullptr;
};

Piece W(const char *word) { return { Piece::Word, 0, word }; }
Piece P(int param) { return { Piece::Param, param }; }
Piece Q(int param) { return { Piece::Quoted, param }; }
Piece S(Piece::Kind kind, int param) { return { kind, param }; }

// An initializer_list does not own its pieces. Those in kTemplates last because the table is
// initialised in place at namespace scope; a list kept from inside a function would dangle.
struct Template
{
    int code;
    std::initializer_list<Piece> pieces;
};

// Covers phrases that are too short. The index must not be negative, as that end is not checked.
const QString &ParamOrEmpty(const MVRulePhrase &phrase, int index)
{
    static const QString empty;
    return index < phrase.param.size() ? phrase.param[index] : empty;
}

using RuleActions::IsGiven;

QString InQuotes(const QString &text)
{
    return QLatin1Char('"') + DravishStrings::Escape(text) + QLatin1Char('"');
}

// The optional segment of a parameter: its word, the parameter (quoted for a
// name) and a blank; nothing while the parameter is "*".
QString Segment(Piece::Kind kind, const QString &text)
{
    // An empty text counts as given, so a stack without a name still yields Stack "" and not
    // nothing.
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
    // The result starts with its own blank because the templates place it right after a parameter:
    // "on" gives "Indicator 5 ON" and "50" gives "Indicator 5 At 50".
    for (const char *word : { "ON", "OFF", "FL" })
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return QLatin1Char(' ') + QLatin1String(word);
    return QLatin1String(" At ") + text;
}

using enum Piece::Kind;

// The numbers are positions in the phrase, where 0 is the code itself. Optional segments bring
// their own trailing blank, so the word after them has none in front. Code 920 with "5", "50", "*"
// and "3" gives "Channel 5 Time 3 At 50"; with "2" for the "*" it begins with "Playback 2 ".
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

// ---- The function phrase of a timer or definition action

double Number(const QString &text)
{
    return MVRulePhrase::NumericValue(text);
}

// Cuts toward zero and keeps the low 32 bits, so -1.9 gives -1 and 4294967297 gives 1. The clamp
// keeps the cast to qint64 defined; infinities and NaN give 0.
qint32 Whole32(double value)
{
    if (!(std::isfinite(value)))
        return 0;
    return qint32(qint64(std::trunc(std::clamp(value, -9.0e18, 9.0e18))));
}

// Wraps instead of clamping: 256 gives 0 and -1 gives 255.
quint8 Byte(double value)
{
    return quint8(Whole32(value) & 0xFF);
}

// A product such as 1.15 * 100 that misses a whole number only by the rounding
// of the fractions is that whole number; any other value is its shortest text.
QString DecimalText(double value)
{
    const double whole = std::round(value);
    // The tolerance is a billionth of the value, or 1e-9 for values below 1. 1.15 * 100 comes out
    // as 114.99999999999999 and so becomes 115, while 114.5 stays.
    if (std::abs(value - whole) <= 1e-9 * std::max(1.0, std::abs(value)))
        return DravishNumbers::Str(whole);
    return DravishNumbers::Str(value);
}

// The top two bits of the low flag byte tell how the value is written: 0x40 as hex after "$", 0x80
// as a whole number after "#", 0xC0 as a percent that may be the word FL, and 0 as a percent with
// 100 in place of FL.
constexpr quint8 kFormMask = 0xC0;
constexpr quint8 kTargetCue = 3;

// The way back from Param1Text: for a cue the record holds the number times 100. Text that is not
// a number passes unchanged.
QString TargetText(quint8 target, const QString &param1)
{
    if (target == kTargetCue && StringExtensions::IsANumber(param1))
        return StringConversions::CueNumberFromID(Whole32(Number(param1)));
    return param1;
}

// Width of the value field: a timer keeps 32 bits, a definition 64.
enum class Width { Bits32, Bits64 };

// The two widths treat large values differently: 32 bits wrap as in Whole32, 64 bits stop at
// 9.2e18, just inside the range of qint64.
qint64 WholeOf(double value, Width width)
{
    if (width == Width::Bits32)
        return Whole32(value);
    if (!std::isfinite(value))
        return 0;
    return qint64(std::trunc(std::clamp(value, -9.2e18, 9.2e18)));
}

QString ValueText(qint64 optionFlags, qint64 value, Width width)
{
    // Hex and percent show the lowest byte alone, so 0x1FF looks the same as 0xFF; the "#" form
    // shows the whole value.
    const quint8 level = quint8(value & 0xFF);
    switch (optionFlags & kFormMask) {
    case 0x40: return QLatin1Char('$') + StringConversions::Hex8(level);
    case 0x80: return QLatin1Char('#') + QString::number(width == Width::Bits32 ? qint64(qint32(value)) : value);
    case 0xC0: return StringConversions::ValueToPercent(level);
    default: {
        const QString percent = StringConversions::ValueToPercent(level);
        return percent == QLatin1String("FL") ? QStringLiteral("100") : percent;
    }
    }
}

QString FadeText(float up, float down)
{
    FadeTimes times;
    times.upTime = up;
    times.downTime = down;
    return StringConversions::FadeTimeString(times);
}

QString Param1Text(quint8 target, const QString &text)
{
    // The cue "1.15" is stored as "115". The target must already be the new one, since it decides
    // whether to scale.
    if (target == kTargetCue && StringExtensions::IsANumber(text))
        return DecimalText(Number(text) * 100);
    return text;
}

// Reads a value text into value and form. A text equal to what the stored
// value and form show keeps them; a percent is held to 0 to 100.
template <typename Flags>
void ReadValue(const QString &text, qint64 &value, Flags &optionFlags, Width width)
{
    // Without this, merging an untouched phrase could alter the record: a percent text is coarser
    // than the byte behind it, and a hex text lacks the upper bytes.
    if (text == ValueText(optionFlags, value, width))
        return;
    Flags form = 0x00;
    if (text.startsWith(QLatin1Char('#'))) {
        value = WholeOf(Number(text.mid(1)), width);
        form = 0x80;
    } else if (text.startsWith(QLatin1Char('$'))) {
        // Reading stops at the first character that is no hex digit, and "$" alone gives 0. For a
        // timer the low 32 bits are taken as signed, so "$FFFFFFFF" becomes -1.
        quint64 digits = 0;
        for (const QChar c : QStringView(text).mid(1)) {
            const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
            if (digit < 0)
                break;
            digits = digits * 16 + quint64(digit);
        }
        value = width == Width::Bits32 ? qint64(qint32(quint32(digits))) : qint64(digits);
        form = 0x40;
    } else if (text.compare(QLatin1String("FL"), Qt::CaseInsensitive) == 0
               || text.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0) {
        value = 255;
        form = 0xC0;
    } else if (text.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0) {
        // The form stays 0 here, so the value shows as a plain percent from now on.
        value = 0;
    } else {
        // The percent is scaled to 0 to 255 and cut, so "50" gives 127 and "100" gives 255.
        value = WholeOf(std::clamp(Number(text), 0.0, 100.0) * 255 / 100, width);
    }
    // Replaces the two form bits and keeps the other flags, among them 0x02, which the callers
    // test for the fade times.
    optionFlags = Flags((optionFlags & ~Flags(kFormMask)) | form);
}

struct OptionalRow
{
    std::initializer_list<int> codes;
    std::initializer_list<RuleActions::OptionalParameter> items;
};

// Each item holds its index in the menu, its caption, the phrase position it switches and whether
// it starts empty. The position must be the one its segment has in kTemplates for the same codes,
// or the menu would switch another parameter. Stack and zone are names and start empty; the others
// start at "1".
const OptionalRow kOptionalParameters[] = {
    { { 910 }, { { 0, "    In Playback\u2026", 2, false } } },
    { { 911, 912 }, { { 0, "    In Playback\u2026", 1, false } } },
    { { 913 }, { { 0, "    Playback\u2026", 1, false } } },
    { { 914 }, { { 0, "    Of Playback\u2026", 2, false }, { 1, "    With Time\u2026", 3, false } } },
    { { 916 }, { { 0, "    In Stack\u2026", 2, true } } },
    { { 920, 922 }, { { 0, "    In Playback\u2026", 3, false }, { 1, "    With Time\u2026", 4, false } } },
    { { 921, 923 }, { { 0, "    In Playback\u2026", 2, false } } },
    { { 930, 931, 932, 933 }, { { 0, "    In Zone\u2026", 2, true } } },
    { { 940, 941 }, { { 0, "    Of Station\u2026", 3, false } } },
};

} // namespace

namespace RuleActions {

// Only "*" means left out; an empty text is a parameter still to be filled in.
bool IsGiven(const QString &param)
{
    return param.compare(QLatin1String("*"), Qt::CaseInsensitive) != 0;
}

std::vector<OptionalParameter> OptionalParametersOf(const QString &actionCode)
{
    const double code = MVRulePhrase::NumericValue(actionCode);
    for (const OptionalRow &row : kOptionalParameters)
        for (const int c : row.codes)
            if (double(c) == code)
                return row.items;
    return {};
}

// An index from 0 up switches an optional parameter, -1 turns the phrase into a free command and
// -2 returns the command text with the phrase untouched. An action without a template changes
// nothing for either negative index.
std::optional<QString> ApplyMoreChoice(int index, const QString &actionCode, MVRulePhrase &phrase)
{
    if (index >= 0) {
        for (const OptionalParameter &item : OptionalParametersOf(actionCode)) {
            if (item.index != index || item.param >= phrase.param.size())
                continue;
            QString &param = phrase.param[item.param];
            // Switching off discards the text, so switching on again starts from the default and
            // not from the former value.
            param = IsGiven(param) ? QStringLiteral("*") : item.startsEmpty ? QString() : QStringLiteral("1");
        }
        return std::nullopt;
    }
    // Built before the phrase is rewritten, as it reads the parameters that are about to go.
    std::optional<QString> text = CommandTextForAction(actionCode, phrase);
    if (text && index == -1) {
        // Code 901 takes its parameter 1 as the whole command, so the rewritten phrase yields the
        // same text as before.
        phrase.param.resize(2);
        phrase.param[0] = QStringLiteral("901");
        phrase.param[1] = *text;
        return std::nullopt;
    }
    return index == -2 ? text : std::nullopt;
}

// No value means that the code has no template, which differs from a command that came out empty.
std::optional<QString> CommandTextForAction(const QString &actionCode, const MVRulePhrase &phrase)
{
    const double code = MVRulePhrase::NumericValue(actionCode);
    for (const Template &entry : kTemplates) {
        if (double(entry.code) != code)
            continue;
        QString text;
        for (const Piece &piece : entry.pieces) {
            // A parameter missing from the phrase reads as empty, which counts as given: to leave
            // a segment out, the phrase must hold "*".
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

// The positions are function, target, parameter, value, playback, fade times and an empty seventh.
// The timer keeps its actions in parallel lists and only the length of fn is tested, so the others
// must be at least as long.
MVRulePhrase ConvertTimerToPhrase(const TimerResource &timer, qint64 i)
{
    MVRulePhrase phrase;
    phrase.type = MVRulePhrase::Function;
    if (i < 0 || size_t(i) >= timer.fn.size()) {
        // An action the timer lacks: every parameter empty, so the row still has
        // its function menu before it reports the fault.
        phrase.param = QStringList(7, QString());
        return phrase;
    }
    const size_t k = size_t(i);
    phrase.param = { QString::number(timer.fn[k]),
                     QString::number(timer.target[k]),
                     TargetText(timer.target[k], timer.param1[k]),
                     ValueText(timer.optionFlags[k], timer.value[k], Width::Bits32),
                     QString::number(qint64(timer.playbackIndex[k]) + 1),
                     FadeText(timer.fadeUpTime[k], timer.fadeDownTime[k]),
                     QString() };
    return phrase;
}

// Takes the positions of ConvertTimerToPhrase. The order matters: the Uses calls question the
// record, so fn is stored first, and param1 is scaled by the target just stored. Fields the
// function does not use are reset, and an index out of range changes nothing.
void MergePhraseIntoTimer(TimerResource &timer, qint64 i, const MVRulePhrase &phrase)
{
    if (i < 0 || size_t(i) >= timer.fn.size())
        return;
    const size_t k = size_t(i);
    const auto p = [&phrase](int index) { return ParamOrEmpty(phrase, index); };
    timer.fn[k] = Byte(Number(p(0)));
    if (timer.UsesTarget(i)) {
        timer.target[k] = Byte(Number(p(1)));
    } else {
        timer.target[k] = 0;
        // Clears the 0x02 bit as well, so the fade times below become 0 too.
        timer.optionFlags[k] = 0;
    }
    timer.param1[k] = timer.UsesParam1(i) ? Param1Text(timer.target[k], p(2)) : QStringLiteral("0");
    if (timer.UsesValue(i)) {
        ReadValue(p(3), timer.value[k], timer.optionFlags[k], Width::Bits32);
    } else {
        timer.value[k] = 0;
        timer.optionFlags[k] &= quint8(~kFormMask);
    }
    timer.playbackIndex[k] = timer.UsesPlaybackIndex(i) ? Byte(Number(p(4)) - 1) : 0;
    // The bit comes from the record and not from the phrase: fade text in the phrase has no effect
    // while it is off.
    if (timer.optionFlags[k] & 0x02) {
        const FadeTimes times = StringConversions::FadeTimesFromString(p(5));
        timer.fadeUpTime[k] = times.upTime;
        timer.fadeDownTime[k] = times.downTime;
    } else {
        timer.fadeUpTime[k] = 0;
        timer.fadeDownTime[k] = 0;
    }
}

// The first six positions match those of a timer; indicator mode and hold time follow. The value
// keeps its 64 bits.
MVRulePhrase ConvertTriggerToPhrase(const TriggerResource &trigger)
{
    MVRulePhrase phrase;
    phrase.type = MVRulePhrase::Function;
    phrase.param = { QString::number(trigger.fn),
                     QString::number(trigger.target),
                     TargetText(trigger.target, trigger.param1),
                     ValueText(trigger.optionFlags, trigger.value, Width::Bits64),
                     QString::number(qint64(trigger.playbackIndex) + 1),
                     FadeText(trigger.fadeUpTime, trigger.fadeDownTime),
                     QString::number(trigger.indicatorMode),
                     QString::number(trigger.recordHoldTime) };
    return phrase;
}

// Follows the steps and order of MergePhraseIntoTimer, then settles the flags for the indicator
// and the hold time, which depend on the new function.
void ConvertPhraseToTrigger(const MVRulePhrase &phrase, TriggerResource &trigger)
{
    const auto p = [&phrase](int index) { return ParamOrEmpty(phrase, index); };
    trigger.fn = Byte(Number(p(0)));
    if (trigger.UsesTarget()) {
        trigger.target = Byte(Number(p(1)));
    } else {
        trigger.target = 0;
        trigger.optionFlags = 0;
    }
    trigger.param1 = trigger.UsesParam1() ? Param1Text(trigger.target, p(2)) : QStringLiteral("0");
    if (trigger.UsesValue()) {
        ReadValue(p(3), trigger.value, trigger.optionFlags, Width::Bits64);
    } else {
        trigger.value = 0;
        trigger.optionFlags &= ~qint64(kFormMask);
    }
    trigger.playbackIndex = trigger.UsesPlaybackIndex() ? Byte(Number(p(4)) - 1) : 0;
    if (trigger.optionFlags & 0x02) {
        const FadeTimes times = StringConversions::FadeTimesFromString(p(5));
        trigger.fadeUpTime = times.upTime;
        trigger.fadeDownTime = times.downTime;
    } else {
        trigger.fadeUpTime = 0;
        trigger.fadeDownTime = 0;
    }
    trigger.indicatorMode = Byte(Number(p(6)));
    // Bit 0x04 is worked out anew from the function each time, so its former state does not
    // matter.
    if (IsIndicatorVisibleForTrigger(trigger))
        trigger.optionFlags |= 0x04;
    else
        trigger.optionFlags &= ~qint64(0x04);
    // The hold time stays if at least one of the bits 0x08 and 0x10 is set and the function
    // supports that same bit. Otherwise both bits go with it, so that no flag is left without a
    // time.
    if (((trigger.optionFlags & 0x08) && trigger.UsesPushHoldRecord())
        || ((trigger.optionFlags & 0x10) && trigger.UsesPushHoldAdjust())) {
        trigger.recordHoldTime = Byte(Number(p(7)));
    } else {
        trigger.optionFlags &= ~qint64(0x18);
        trigger.recordHoldTime = 0;
    }
}

bool IsIndicatorVisibleForTrigger(const TriggerResource &trigger)
{
    // Both ends count: 1 and 11 show the indicator, 0 and 12 do not.
    return trigger.fn >= 1 && trigger.fn <= 11;
}

} // namespace RuleActions
