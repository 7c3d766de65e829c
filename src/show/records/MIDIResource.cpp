/*
 * Stores a MIDI event as a 16-byte header of one-byte fields, then name, action and note as
 * NUL-ended texts. StringValue and setStringValue share these offsets and this order, so they must
 * change together. StoreRefusal looks only at the texts; the numbers are written as they stand.
 */
#include "show/records/MIDIResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
constexpr qsizetype kHeaderSize = 16;
constexpr quint8 kDisabled = 0x80;
const QString kNulRefusal = QStringLiteral("A text of the event holds a NUL character.");
} // namespace

MIDIResource::MIDIResource()
    : Resource(qint64(-1))
{ }

QString MIDIResource::FileExtension() const
{
    return QStringLiteral(".midi");
}

ResourcePtr MIDIResource::NewInstance() const
{
    return std::make_shared<MIDIResource>();
}

QString MIDIResource::StoreRefusal() const
{
    return AnyHoldsNul({ &name, &action, &note }) ? kNulRefusal : QString();
}

QByteArray MIDIResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'I', '1');
    // Only the top bit of byte 2 carries meaning: the reader masks out the rest, and they are
    // written as 0.
    PutU8(record, 2, disabled ? kDisabled : 0);
    PutU8(record, 3, channel);
    PutU8(record, 4, command);
    PutU8(record, 5, data1);
    PutU8(record, 6, data2);
    AppendText(record, name);
    AppendText(record, action);
    AppendText(record, note);
    return record;
}

void MIDIResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    valid = Tagged(header, 'I', { '1' });
    // After a wrong tag or version, all fields except valid keep their values.
    if (!valid)
        return;
    disabled = (U8(header, 2) & kDisabled) != 0;
    channel = U8(header, 3);
    command = U8(header, 4);
    data1 = U8(header, 5);
    data2 = U8(header, 6);
    qint64 position = kHeaderSize + 1;
    name = NextText(bytes, position);
    action = NextText(bytes, position);
    note = NextText(bytes, position);
}
