/*
 * Turns a DMX trigger into a 16-byte header followed by NUL-ended texts, and back. The mode
 * decides which header fields and texts are stored, so StringValue and setStringValue must branch
 * alike and keep the text order: name, rules or action, note. StringValue checks nothing itself;
 * StoreRefusal reports the values its narrowing casts would alter. Fields the mode does not use
 * are not written, so a clone, which is filled from these bytes, has their defaults.
 */
#include "show/records/DMXTrigResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {

constexpr qsizetype kHeaderSize = 16;

bool Fits16(qint64 value)
{
    return value >= 0 && value <= 65535;
}

} // namespace

DMXTrigResource::DMXTrigResource()
    : Resource(qint64(-1))
{ }

QString DMXTrigResource::FileExtension() const
{
    return QStringLiteral(".dmxtrig");
}

ResourcePtr DMXTrigResource::NewInstance() const
{
    return std::make_shared<DMXTrigResource>();
}

QString DMXTrigResource::StoreRefusal() const
{
    // Modes 3 to 255 pass too; they are stored with just the channel, name and note.
    if (mode < 0 || mode > 255)
        return QStringLiteral("A DMX trigger's kind must lie between 0 and 255.");
    if (!Fits16(channel))
        return QStringLiteral("A DMX trigger's channel must lie between 0 and 65535.");
    // Limits are tested only for the mode that stores them: a rangeHigh of 70000 does not matter
    // in mode 1.
    if (mode == EnterExitRange && (!Fits16(rangeLow) || !Fits16(rangeHigh)))
        return QStringLiteral("A DMX trigger's range must lie between 0 and 65535.");
    if (mode == SubmasterControl && !Fits16(playback))
        return QStringLiteral("A DMX trigger's submaster must lie between 0 and 65535.");
    if (mode == ActOnChange && !Fits16(delay))
        return QStringLiteral("A DMX trigger's delay must lie between 0 and 65535 ms.");
    if (mode == EnterExitRange && rules.size() > 255)
        return QStringLiteral("A DMX trigger holds at most 255 rules; this one has %1.").arg(rules.size());
    if (AnyHoldsNul({ &name, &note }) || (mode == EnterExitRange && AnyHoldsNul(rules))
        || (mode == ActOnChange && action.holdsNul()))
        return QStringLiteral("A text of the DMX trigger holds a NUL character.");
    return QString();
}

QByteArray DMXTrigResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'D', '1');
    PutU8(record, 2, quint8(mode));
    PutU16(record, 4, quint16(channel));
    // The count has one byte, so 256 rules would become 0; hence the limit of 255 in StoreRefusal.
    const quint8 ruleCount = quint8(rules.size());
    switch (mode) {
    case EnterExitRange:
        // Reversed limits are put in order: 200 and 100 are stored as 100 and 200.
        PutU16(record, 6, quint16(qMin(rangeLow, rangeHigh)));
        PutU16(record, 8, quint16(qMax(rangeLow, rangeHigh)));
        PutU8(record, 15, ruleCount);
        break;
    case SubmasterControl:
        PutU16(record, 6, quint16(playback));
        PutU8(record, 10, invert ? 1 : 0);
        break;
    case ActOnChange:
        PutU16(record, 6, quint16(delay));
        break;
    default:
        break;
    }
    AppendText(record, name);
    if (mode == EnterExitRange)
        for (int i = 0; i < ruleCount; ++i)
            AppendText(record, rules.at(i));
    if (mode == ActOnChange)
        AppendText(record, action);
    AppendText(record, note);
    return record;
}

void DMXTrigResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    valid = Tagged(header, 'D', { '1' });
    if (!valid)
        return;
    channel = U16(header, 4);
    mode = U8(header, 2);
    int ruleCount = 0;
    // Bytes 6 and 7 hold the lower limit, the submaster or the delay, so mode must be read before
    // this switch.
    switch (mode) {
    case EnterExitRange:
        rangeLow = U16(header, 6);
        rangeHigh = U16(header, 8);
        ruleCount = U8(header, 15);
        break;
    case SubmasterControl:
        playback = U16(header, 6);
        invert = U8(header, 10) != 0;
        break;
    case ActOnChange:
        delay = U16(header, 6);
        break;
    default:
        break;
    }
    // NextText counts from 1, so the first byte after the header is position 17.
    qint64 position = kHeaderSize + 1;
    name = NextText(bytes, position);
    // Emptied in every mode, whereas range, submaster, delay and action keep their earlier values
    // when the mode does not store them.
    rules.clear();
    for (int i = 0; i < ruleCount; ++i)
        rules << NextText(bytes, position);
    if (mode == ActOnChange)
        action = NextText(bytes, position);
    note = NextText(bytes, position);
}
