/*
 * Converts a timer between its fields and a stored record: a 112-byte header with times, day rules
 * and two action blocks, then the name, two operand texts, an optional hourly schedule and the
 * note. Writing uses layout 2; reading also takes layout 1, which has script texts in place of
 * action blocks, so such a timer becomes layout 2 when written again. StoreRefusal checks times,
 * levels, operands and schedule before they are narrowed. The Uses methods tell from an action's
 * function and target codes which of its fields matter.
 */
#include "show/records/TimerResource.h"

#include "common/bytes/ResourceExtensions.h"
#include "show/records/ActionOperand.h"
#include "show/records/RecordBytes.h"

#include <climits>

using namespace RecordBytes;

namespace {

constexpr qsizetype kHeaderSize = 112;
constexpr qsizetype kVersion1Strings = 48;
// Each block fills 20 bytes from its base, 48 to 67 and 80 to 99, inside the header. In layout 1
// the texts already start at 49.
constexpr qsizetype kActionBase[2] = { 48, 80 };
constexpr quint8 kPerformDravish = 51;
constexpr quint8 kNoFunction = 255;

// Guards the casts in StringValue: 2147483648 would be written as 0x80000000 and read back as
// -2147483648.
bool Fits32(qint64 value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

} // namespace

TimerResource::TimerResource()
    : Resource(qint64(-1))
{
    // The constructor taking an id sets neither this nor enabled.
    fn[0] = kNoFunction;
    enabled = 1;
}

TimerResource::TimerResource(qint64 id)
    : Resource(id)
{ }

QString TimerResource::FileExtension() const
{
    return QStringLiteral(".timer");
}

ResourcePtr TimerResource::NewInstance() const
{
    return std::make_shared<TimerResource>();
}

QString TimerResource::StoreRefusal() const
{
    if (!Fits32(time) || !Fits32(offTime))
        return QStringLiteral("A timer's on and off times must fit in 32 bits.");
    for (int i = 0; i < 2; ++i) {
        if (!Fits32(value[i]))
            return QStringLiteral("A timer's action level must fit in 32 bits.");
        if (ActionOperand::OutOfRange(param1[i]))
            return QStringLiteral("The number %1 is out of range for a timer's action.")
                .arg(param1[i].text());
    }
    // The schedule is checked only when it will be written, that is when repeatSeconds is -1. A -1
    // among the entries would end the list early on reading.
    for (const qint16 entry : repeatSeconds == -1 ? hourlySchedule : QList<qint16>())
        if (entry < 0 || entry > 3599)
            return QStringLiteral("An hourly schedule time must lie between 0 and 3599 seconds; %1 does not.")
                .arg(entry);
    if (AnyHoldsNul({ &name, &note, &param1[0], &param1[1] }))
        return QStringLiteral("A text of the timer holds a NUL character.");
    return QString();
}

QByteArray TimerResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'T', '2');
    PutU8(record, 2, quint8(timerType));
    PutU8(record, 3, quint8(offType));
    PutU8(record, 4, enabled);
    PutU8(record, 5, quint8(dayType));
    PutU16(record, 6, quint16(repeatSeconds));
    PutU32(record, 8, quint32(time));
    PutU32(record, 12, quint32(offTime));
    PutU8(record, 16, day1_dotw);
    PutU8(record, 17, quint8(day1_weeks));
    PutU8(record, 32, day2_dotw);
    PutU8(record, 33, quint8(day2_weeks));
    // Records on devices hold the specific-days bit sets in network order.
    if (quint8(dayType) == 2) {
        PutU16BE(record, 18, day1_months);
        PutU32BE(record, 20, day1_days);
        PutU32BE(record, 24, day1_year);
        PutU16BE(record, 34, day2_months);
        PutU32BE(record, 36, day2_days);
        PutU32BE(record, 40, day2_year);
    } else {
        PutU16(record, 18, day1_months);
        PutU32(record, 20, day1_days);
        PutU32(record, 24, day1_year);
        PutU16(record, 34, day2_months);
        PutU32(record, 36, day2_days);
        PutU32(record, 40, day2_year);
    }
    for (int i = 0; i < 2; ++i) {
        const qsizetype base = kActionBase[i];
        PutU8(record, base, fn[i]);
        PutU8(record, base + 1, target[i]);
        PutU8(record, base + 2, optionFlags[i]);
        PutU8(record, base + 3, playbackIndex[i]);
        // A numeric operand travels in this word; for a text the word holds a marker and the text
        // goes in a slot after the name.
        PutU32(record, base + 4, quint32(ActionOperand::HeaderWord(param1[i])));
        PutU32(record, base + 8, quint32(value[i]));
        PutF32(record, base + 12, fadeUpTime[i]);
        PutF32(record, base + 16, fadeDownTime[i]);
    }
    AppendText(record, name);
    // Both slots are written even for numeric operands, as the reader steps over two texts here.
    AppendText(record, ActionOperand::TextSlot(param1[0]));
    AppendText(record, ActionOperand::TextSlot(param1[1]));
    if (repeatSeconds == -1) {
        QByteArray entry(2, '\0');
        for (const qint16 seconds : hourlySchedule) {
            PutU16(entry, 0, quint16(seconds));
            record += entry;
        }
        // The bytes FF FF read as -1 and end the list; a schedule of 0 and 1800 thus takes six
        // bytes.
        record += QByteArray(2, char(0xFF));
    }
    AppendText(record, note);
    return record;
}

void TimerResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    valid = Tagged(header, 'T', { '1', '2' });
    if (!valid)
        return;
    timerType = U8(header, 2);
    offType = U8(header, 3);
    enabled = U8(header, 4);
    dayType = U8(header, 5);
    // A stored 65535 becomes -1 again, the value that marks an hourly schedule.
    repeatSeconds = qint16(U16(header, 6));
    time = I32(header, 8);
    offTime = I32(header, 12);
    day1_dotw = U8(header, 16);
    day1_weeks = qint8(U8(header, 17));
    day2_dotw = U8(header, 32);
    day2_weeks = qint8(U8(header, 33));
    // dayType must be read before this point, since it picks the byte order; the test has to match
    // the one in StringValue.
    if (dayType == 2) {
        day1_months = U16BE(header, 18);
        day1_days = U32BE(header, 20);
        day1_year = U32BE(header, 24);
        day2_months = U16BE(header, 34);
        day2_days = U32BE(header, 36);
        day2_year = U32BE(header, 40);
    } else {
        day1_months = U16(header, 18);
        day1_days = U32(header, 20);
        day1_year = U32(header, 24);
        day2_months = U16(header, 34);
        day2_days = U32(header, 36);
        day2_year = U32(header, 40);
    }

    qint64 position = 0;
    if (header.at(1) == '1') {
        position = kVersion1Strings + 1;
        name = NextText(bytes, position);
        for (int i = 0; i < 2; ++i) {
            const RecordText script = NextText(bytes, position);
            // Layout 1 has no function codes, so a text means 51 and an empty one 255.
            fn[i] = script.isEmpty() ? kNoFunction : kPerformDravish;
            if (!script.isEmpty())
                param1[i] = script;
        }
    } else {
        for (int i = 0; i < 2; ++i) {
            const qsizetype base = kActionBase[i];
            fn[i] = U8(header, base);
            target[i] = U8(header, base + 1);
            optionFlags[i] = U8(header, base + 2);
            playbackIndex[i] = U8(header, base + 3);
            // Taken as a number for now; the loop over the texts replaces it where the word is the
            // text marker.
            param1[i] = QString::number(I32(header, base + 4));
            value[i] = I32(header, base + 8);
            fadeUpTime[i] = F32(header, base + 12);
            fadeDownTime[i] = F32(header, base + 16);
        }
        position = kHeaderSize + 1;
        name = NextText(bytes, position);
        for (int i = 0; i < 2; ++i) {
            const RecordText operand = NextText(bytes, position);
            if (I32(header, kActionBase[i] + 4) == ActionOperand::kTextMarker)
                param1[i] = operand;
        }
    }
    // Cleared in either case, so a second read neither appends to the old schedule nor keeps it.
    hourlySchedule.clear();
    if (repeatSeconds == -1) {
        for (;;) {
            const qint16 entry = ResourceExtensions::GetNextInt16(bytes, position, -1);
            if (entry == -1)
                break;
            hourlySchedule << entry;
        }
    }
    // Must come last, because the schedule before it has no fixed length.
    note = NextText(bytes, position);
}

// HasIndex comes first so that a bad index does not reach the array.
bool TimerResource::UsesTarget(qint64 i) const
{
    return HasIndex(i) && fn[i] >= 1 && fn[i] <= 11;
}

bool TimerResource::UsesParam1(qint64 i) const
{
    if (!HasIndex(i))
        return false;
    const quint8 code = fn[i];
    return (code >= 1 && code <= 11) || code == 51 || code == 52 || code == 53 || (code >= 91 && code <= 93);
}

bool TimerResource::UsesPlaybackIndex(qint64 i) const
{
    return UsesTarget(i) && (target[i] == 0 || target[i] == 1 || target[i] == 3);
}

// Code 7 with target 0 uses the level, with target 3 it doesn't.
bool TimerResource::UsesValue(qint64 i) const
{
    if (!HasIndex(i))
        return false;
    const quint8 code = fn[i];
    return (code == 1 || code == 3 || code == 7 || code == 8 || code == 9) && target[i] != 3;
}

// Works by exclusion where the others list codes: a valid index gives true unless fn is 11 or
// target is 5.
bool TimerResource::UsesFadeTime(qint64 i) const
{
    return HasIndex(i) && fn[i] != 11 && target[i] != 5;
}
