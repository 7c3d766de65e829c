/*
 * Turns a serial event into a 16-byte header with flag and port, followed by four texts, and back;
 * reader and writer must keep the same text order.
 */
#include "show/records/SerialResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
constexpr qsizetype kHeaderSize = 16;
constexpr quint8 kDisabled = 0x80;
const QString kNulRefusal = QStringLiteral("A text of the event holds a NUL character.");
} // namespace

QString SerialResource::FileExtension() const
{
    return QStringLiteral(".serial");
}

ResourcePtr SerialResource::NewInstance() const
{
    return std::make_shared<SerialResource>(-1);
}

QString SerialResource::StoreRefusal() const
{
    return AnyHoldsNul({ &name, &search, &action, &note }) ? kNulRefusal : QString();
}

QByteArray SerialResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'E', '1');
    PutU8(record, 2, disabled ? kDisabled : 0);
    PutU8(record, 3, port);
    AppendText(record, name);
    AppendText(record, search);
    AppendText(record, action);
    AppendText(record, note);
    return record;
}

void SerialResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    valid = Tagged(header, 'E', { '1' });
    // A wrong tag ends the read before another field is touched.
    if (!valid)
        return;
    // Only the top bit counts: 0x81 reads as disabled, and StringValue then writes 0x80, as the
    // other bits are not kept.
    disabled = (U8(header, 2) & kDisabled) != 0;
    port = U8(header, 3);
    qint64 position = kHeaderSize + 1;
    name = NextText(bytes, position);
    search = NextText(bytes, position);
    action = NextText(bytes, position);
    note = NextText(bytes, position);
}
