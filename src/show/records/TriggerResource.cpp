/*
 * Turns a trigger definition into its byte record and back: a 64-byte header with fixed offsets,
 * then a run of texts whose order alone tells them apart. StringValue writes version '2' only,
 * while setStringValue also takes version '1' and an older text order marked by function 0. An
 * offset or text changed in one must change in the other. StringValue narrows values without
 * checking, so StoreRefusal has to be asked first. The Uses methods derive from fn and target
 * which fields matter.
 */
#include "show/records/TriggerResource.h"

#include "common/values/Colors.h"
#include "show/records/ActionOperand.h"
#include "show/records/RecordBytes.h"

#include <climits>

using namespace RecordBytes;

namespace {

constexpr qsizetype kHeaderSize = 64;
// Header offsets of colours 0 to 8; the recorded colour came last, into a spare word.
constexpr qsizetype kColorOffset[9] = { 16, 20, 24, 28, 32, 36, 40, 44, 8 };

} // namespace

TriggerResource::TriggerResource(qint64 id)
    : Resource(id)
{
    // A default QColor is invalid, so all nine start as the unset colour that IsEmpty compares
    // with.
    colors.fill(Colors::UInt32ToColor(kUnsetColor));
}

QString TriggerResource::FileExtension() const
{
    // The three kinds share one record layout; only the extension tells them apart, and an unknown
    // kind has none.
    switch (resType) {
    case 0:
        return QStringLiteral(".button");
    case 1:
        return QStringLiteral(".contact");
    case 2:
        return QStringLiteral(".control");
    default:
        return QString();
    }
}

bool TriggerResource::IsEmpty() const
{
    // Compares with the values of a new definition. Zone, playback index, hold time and fade times
    // are not looked at, so they alone do not make a definition count as filled.
    for (const QColor &color : colors)
        if (Colors::ColorToUInt32(color) != kUnsetColor)
            return false;
    return name.isEmpty() && rules.isEmpty() && fn == 255 && target == 0 && param1 == "0" && value == 0
        && optionFlags == 0 && keycapStr.isEmpty() && note.isEmpty() && indicatorMode == 0;
}

ResourcePtr TriggerResource::NewInstance() const
{
    return std::make_shared<TriggerResource>(-1);
}

QString TriggerResource::StoreRefusal() const
{
    // Function 0 marks the older string layout: the strings would be read back wrong.
    if (fn == 0)
        return QStringLiteral("A definition needs a function code other than 0.");
    // The field has 64 bits, but its header word has 32.
    if (value < INT_MIN || value > INT_MAX)
        return QStringLiteral("A definition's value must fit in 32 bits.");
    if (ActionOperand::OutOfRange(param1))
        return QStringLiteral("The number %1 is out of range for a definition.").arg(param1.text());
    // The count is stored in one byte, where 256 would become 0.
    if (rules.size() > 255)
        return QStringLiteral("A definition holds at most 255 rules; this one has %1.").arg(rules.size());
    if (AnyHoldsNul({ &name, &param1, &zone, &keycapStr, &note }) || AnyHoldsNul(rules))
        return QStringLiteral("A text of the definition holds a NUL character.");
    return QString();
}

QByteArray TriggerResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'T', '2');
    PutU8(record, 2, fn);
    PutU8(record, 3, target);
    // The operand has two places: this word holds its number, or a marker telling the reader to
    // take the text slot written after the name.
    PutU32(record, 4, quint32(ActionOperand::HeaderWord(param1)));
    for (int i = 0; i < 9; ++i)
        PutU32(record, kColorOffset[i], Colors::ColorToUInt32(colors[size_t(i)]));
    PutU32(record, 12, quint32(value));
    PutF32(record, 48, fadeUpTime);
    PutF32(record, 52, fadeDownTime);
    PutU8(record, 58, recordHoldTime);
    PutU8(record, 59, quint8(optionFlags));
    PutU8(record, 60, playbackIndex);
    PutU8(record, 61, indicatorMode);
    // The reader's older layout takes bit 0 as rules present and bit 1 as zone present; the
    // current layout does not need them.
    PutU8(record, 62, zone.isEmpty() ? 1 : 3);
    const quint8 ruleCount = quint8(rules.size());
    PutU8(record, 63, ruleCount);
    AppendText(record, name);
    AppendText(record, ActionOperand::TextSlot(param1));
    AppendText(record, zone);
    AppendText(record, keycapStr);
    AppendText(record, note);
    for (int i = 0; i < ruleCount; ++i)
        AppendText(record, rules.at(i));
    record.append(4, '\0');
    return record;
}

void TriggerResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    // On a wrong tag the other fields keep their earlier values, so callers must check valid.
    valid = Tagged(header, 'T', { '1', '2' });
    if (!valid)
        return;
    fn = U8(header, 2);
    target = U8(header, 3);
    param1 = QString::number(I32(header, 4));
    value = I32(header, 12);
    fadeUpTime = F32(header, 48);
    fadeDownTime = F32(header, 52);
    recordHoldTime = U8(header, 58);
    optionFlags = U8(header, 59);
    playbackIndex = U8(header, 60);
    indicatorMode = U8(header, 61);
    // Colours are taken from version '2' only; a version '1' record gets them all unset.
    if (header.at(1) == '1') {
        colors.fill(Colors::UInt32ToColor(kUnsetColor));
    } else {
        for (int i = 0; i < 8; ++i)
            colors[size_t(i)] = Colors::UInt32ToColor(U32(header, kColorOffset[i]));
        // A zero word here means that no recorded colour was stored.
        const quint32 recorded = U32(header, kColorOffset[8]);
        colors[8] = Colors::UInt32ToColor(recorded == 0 ? kUnsetColor : recorded);
    }

    const quint8 flags = U8(header, 62);
    const int ruleCount = U8(header, 63);
    // Each NextText call moves the position on, so the calls below must follow the order in
    // StringValue.
    qint64 position = kHeaderSize + 1;
    name = NextText(bytes, position);
    if (fn != 0) {
        // Read even when the header holds the number, because the zone comes after it.
        const RecordText operand = NextText(bytes, position);
        if (I32(header, 4) == ActionOperand::kTextMarker)
            param1 = operand;
        zone = NextText(bytes, position);
        keycapStr = NextText(bytes, position);
        note = NextText(bytes, position);
        rules.clear();
        for (int i = 0; i < ruleCount; ++i)
            rules << NextText(bytes, position);
        return;
    }
    // The older layout: rules, then the zone, behind flags of byte 62.
    if (flags & 1) {
        rules.clear();
        for (int i = 0; i < ruleCount; ++i)
            rules << NextText(bytes, position);
        zone = (flags & 2) ? NextText(bytes, position) : RecordText();
        keycapStr = RecordText();
    }
    // Function 0 only marked the old layout. 255 is the default, which StoreRefusal accepts, so
    // the definition can be stored again in the current layout.
    fn = 255;
}

QString TriggerResource::TargetName() const
{
    switch (target) {
    case 0:
        return QStringLiteral("Channel");
    case 1:
        return QStringLiteral("Group");
    case 2:
        return QStringLiteral("Submaster");
    case 3:
        return QStringLiteral("Cue");
    case 4:
        return QStringLiteral("Preset");
    case 5:
        return QStringLiteral("Variable");
    default:
        return QStringLiteral("?");
    }
}

bool TriggerResource::UsesTarget() const
{
    // Functions 1 to 11 act on a target; the other predicates build on this range.
    return fn >= 1 && fn <= 11;
}

bool TriggerResource::UsesParam1() const
{
    return UsesTarget() || fn == 51 || fn == 52 || fn == 53 || (fn >= 91 && fn <= 93);
}

bool TriggerResource::UsesPlaybackIndex() const
{
    // Only channels, groups and cues take a playback index.
    return UsesTarget() && (target == 0 || target == 1 || target == 3);
}

bool TriggerResource::UsesValue() const
{
    return (fn == 1 || fn == 3 || fn == 7 || fn == 8 || fn == 9) && target != 3;
}

bool TriggerResource::UsesFadeTime() const
{
    return target != 5 && fn != 11;
}

bool TriggerResource::UsesPushHoldRecord() const
{
    return fn == 1 || fn == 3;
}

bool TriggerResource::UsesPushHoldAdjust() const
{
    // Narrower than UsesPushHoldRecord: cues and variables are left out.
    return UsesPushHoldRecord() && target != 3 && target != 5;
}
