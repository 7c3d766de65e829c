/*
 * Converts a cue, stream cue or preset between its fields and one binary record, and answers
 * questions about its file name, load range and channel levels. The record is a 64-byte header,
 * the channel mask, the levels (not for a stream cue) and the texts; a stream cue's data starts at
 * a fixed offset. StringValue and setStringValue must keep the same offsets and order.
 * StoreRefusal names what the record cannot hold, and StringValue does not repeat those checks.
 */
#include "show/records/CueResource.h"

#include "common/DebugExtensions.h"
#include "common/text/StringConversions.h"
#include "show/records/RecordBytes.h"
#include "show/records/ZoneResource.h"

using namespace RecordBytes;

namespace {

// The last header field, the 16-bit channel count at offset 62, ends exactly here, so a further
// field has to fit a gap between the others.
constexpr qsizetype kHeaderSize = 64;

// Channels count from 1 and the highest bit comes first: channel 10 is byte 1, bit 0x80 >> 1 =
// 0x40. A channel past the end of the mask is not set. The caller must rule out channels below 1.
bool BitSet(const QByteArray &mask, qint64 channel)
{
    const qint64 byte = (channel - 1) / 8;
    if (byte >= mask.size())
        return false;
    return (quint8(mask.at(byte)) & (0x80 >> ((channel - 1) % 8))) != 0;
}

QByteArray Sized(const QByteArray &block, qsizetype size)
{
    if (block.size() == size)
        return block;
    QByteArray sized = block.left(size);
    if (sized.size() < size)
        sized.append(size - sized.size(), '\0');
    return sized;
}

} // namespace

// The blocks match the default of 2048 channels: one level byte each and 2048 / 8 = 256 mask
// bytes. With no mask bit set, a new cue contains no channel yet.
CueResource::CueResource(qint64 id)
    : Resource(id)
    , levels(2048, '\0')
    , mask(256, '\0')
{ }

// Copies by writing and reading the record, so a member that is not part of it, such as
// newResource, keeps its default. The other cue must not be null.
CueResource::CueResource(const CueResource *other)
    : CueResource(other->resID)
{
    setStringValue(other->StringValue());
}

QString CueResource::FileExtension() const
{
    return type == Preset ? QStringLiteral(".preset") : QStringLiteral(".cue");
}

QString CueResource::FileName() const
{
    if (type == Preset)
        return QString::number(resID) + FileExtension();
    // Hundredths with a point, whatever the user's locale: 150 is "1.50".
    const quint64 magnitude = resID < 0 ? 0 - quint64(resID) : quint64(resID);
    // The sign is put in front separately because a division would lose it for small numbers: -50
    // has magnitude 50 and becomes "-0.50.cue". Negating as unsigned also works for the lowest
    // 64-bit number.
    return (resID < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0')) + FileExtension();
}

QString CueResource::IDString() const
{
    if (type == Preset)
        return QString::number(resID);
    return StringConversions::CueNumberFromID(qint32(resID));
}

ResourcePtr CueResource::NewInstance() const
{
    return std::make_shared<CueResource>(-1);
}

// Judged by length alone: a load that stops at kRangeLength leaves 24576 - 4096 = 20480 stream
// bytes. Other types hold no streamData after a read and so never count as partial.
bool CueResource::PartiallyLoaded() const
{
    return streamData && streamData->size() == kRangeLength - kStreamOffset;
}

std::optional<DeviceResource::ByteRange> CueResource::Range() const
{
    return ByteRange { 0, kRangeLength };
}

bool CueResource::ReadCutByRange() const
{
    return mReadCutByRange;
}

std::optional<DeviceResource::ByteRange> CueResource::StoreRange() const
{
    // Only a stream cue whose tail was never loaded is written in part; every
    // other cue replaces its whole file, so a shorter cue leaves no stale bytes.
    if (PartiallyLoaded())
        return Range();
    return std::nullopt;
}

QString CueResource::StoreRefusal() const
{
    if (type != Cue && type != StreamCue && type != Preset)
        return QStringLiteral("The cue has an unknown type (%1).").arg(type);
    // The header keeps the rule count in one byte and, below, the channel count in two; larger
    // numbers would be cut and the blocks after the header misread.
    if (rules.size() > 255)
        return QStringLiteral("A cue holds at most 255 rules; this one has %1.").arg(rules.size());
    if (channels < 0 || channels > 65535)
        return QStringLiteral("A cue covers at most 65535 channels.");
    // NUL ends each text in the record, so one inside a text would shift all the texts after it.
    if (AnyHoldsNul({ &name, &effectStr, &note }) || AnyHoldsNul(rules))
        return QStringLiteral("A text of the cue holds a NUL character.");
    if (type == StreamCue) {
        // The 3 counts the terminators of name, effectStr and note; each rule adds its own. With
        // 2048 channels, 64 + 256 + 3 = 323 bytes are taken, which leaves 3773 for the texts and
        // the rules' terminators.
        qsizetype used = kHeaderSize + channels / 8 + name.bytes().size() + effectStr.bytes().size()
            + note.bytes().size() + 3;
        for (const RecordText &rule : rules)
            used += rule.bytes().size() + 1;
        if (used > kStreamOffset)
            return QStringLiteral("The stream cue's texts do not fit before its stream data.");
    }
    return QString();
}

QByteArray CueResource::StringValue() const
{
    if (type != Cue && type != StreamCue && type != Preset) {
        // The kept record goes out as it was read, so changes made to the fields of such a cue are
        // not in it.
        if (!mUnknownRecord.isEmpty())
            return mUnknownRecord;
        DebugExtensions::Log(QStringLiteral("Unknown cue type"));
        return QByteArray();
    }
    QByteArray record = NewHeader(kHeaderSize, 'C', '1');
    PutU8(record, 2, quint8(type));
    PutF32(record, 4, fadeUpTime);
    PutF32(record, 8, fadeUpDelay);
    PutF32(record, 12, fadeDownTime);
    PutF32(record, 16, fadeDownDelay);
    PutF32(record, 20, followTime);
    // A linkCue of -1 is stored as 0xFFFFFFFF and becomes -1 again because the reader takes this
    // word as signed.
    PutU32(record, 24, quint32(linkCue));
    PutU32(record, 32, quint32(streamDuration));
    PutU32(record, 36, quint32(streamTrimBegin));
    PutU32(record, 40, quint32(streamTrimEnd));
    PutU8(record, 44, quint8(streamMode));
    PutU8(record, 61, quint8(rules.size()));
    PutU16(record, 62, quint16(channels));
    // The blocks take the sizes the header gives them (a block read short from a
    // cut file is filled with zeros), so the record always reads back aligned.
    const qsizetype channelCount = quint16(channels);
    qsizetype textBytes = name.bytes().size() + effectStr.bytes().size() + note.bytes().size() + 3;
    for (const RecordText &rule : rules)
        textBytes += rule.bytes().size() + 1;
    record.reserve(kHeaderSize + channelCount / 8 + channelCount + textBytes);
    record += Sized(mask, channelCount / 8);
    if (type != StreamCue)
        record += Sized(levels, channelCount);
    AppendText(record, name);
    AppendText(record, effectStr);
    for (const RecordText &rule : rules)
        AppendText(record, rule);
    AppendText(record, note);
    if (type == StreamCue) {
        const QByteArray stream = streamData.value_or(QByteArray());
        // Zeros fill the gap between the last text and the stream data. The same call would cut
        // texts that run past the offset, which is why StoreRefusal measures them.
        record.resize(kStreamOffset, '\0');
        record += stream;
    }
    return record;
}

void CueResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    // Cleared before the tag is tested, so a rejected record does not keep the answer of an
    // earlier read. The other fields do keep their old values when valid turns false.
    mReadCutByRange = false;
    valid = Tagged(header, 'C', { '1' });
    if (!valid)
        return;
    const qint64 readType = U8(header, 2);
    // An own copy: the bytes may lie in the caller's buffer.
    mUnknownRecord = readType == Cue || readType == StreamCue || readType == Preset
        ? QByteArray()
        : QByteArray(bytes.constData(), bytes.size());
    channels = U16(header, 62);
    fadeUpTime = F32(header, 4);
    fadeUpDelay = F32(header, 8);
    fadeDownTime = F32(header, 12);
    fadeDownDelay = F32(header, 16);
    followTime = F32(header, 20);
    linkCue = I32(header, 24);
    streamDuration = U32(header, 32);
    streamMode = U8(header, 44);
    streamTrimBegin = U32(header, 36);
    streamTrimEnd = U32(header, 40);
    type = readType;
    const int ruleCount = U8(header, 61);

    // Counts from 1, hence the position - 1 in each mid call. It advances by the size the header
    // declares even when mid returns fewer bytes; that is how a cut block is noticed after the
    // last text.
    qint64 position = kHeaderSize + 1;
    mask = bytes.mid(position - 1, channels / 8);
    position += channels / 8;
    // A stream cue has no levels block, so levels keeps its earlier content; ChannelValue returns
    // before it would look there.
    if (type == Cue || type == Preset) {
        levels = bytes.mid(position - 1, channels);
        position += channels;
    }
    // NextText moves position on, so these calls must follow the order in which StringValue
    // appends: name, effectStr, the rules, note.
    name = NextText(bytes, position);
    effectStr = NextText(bytes, position);
    rules.clear();
    for (int i = 0; i < ruleCount; ++i)
        rules << NextText(bytes, position);
    note = NextText(bytes, position);
    // Past the end, a block was cut short or a text had no terminator.
    mReadCutByRange = type != StreamCue && bytes.size() >= kRangeLength && position - 1 > bytes.size();
    // A stream cue gets a value even when the file ends before the stream offset, namely an empty
    // one; having no value at all marks the other types.
    if (type == StreamCue)
        streamData = bytes.size() <= kStreamOffset ? QByteArray() : bytes.mid(kStreamOffset);
    else
        streamData.reset();
}

qint64 CueResource::ChannelValue(qint64 channel, const ZoneResource *zone) const
{
    if (type == StreamCue)
        return -1;
    // Answered before a mask is read: with a zone, a channel outside the cue's range has level 0,
    // without one it is no part of the cue.
    if (channel < 1 || channel > channels)
        return zone ? 0 : -1;
    if (!BitSet(zone ? zone->mask : mask, channel))
        return -1;
    const qint64 index = channel - 1;
    // The cast keeps levels above 127 positive where char is signed: byte 0xFF is 255 and not -1,
    // which means no level.
    return index < levels.size() ? quint8(levels.at(index)) : -1;
}

FadeTimes CueResource::fadeTimes() const
{
    FadeTimes times;
    times.upTime = fadeUpTime;
    times.upDelay = fadeUpDelay;
    times.downTime = fadeDownTime;
    times.downDelay = fadeDownDelay;
    return times;
}

// Replaces the four fade values together; followTime is not among them and stays as it is.
void CueResource::setFadeTimes(const FadeTimes &times)
{
    fadeUpTime = times.upTime;
    fadeUpDelay = times.upDelay;
    fadeDownTime = times.downTime;
    fadeDownDelay = times.downDelay;
}
