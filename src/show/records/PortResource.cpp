/*
 * Stores a serial port as a 32-byte header with its settings, then its name. StringValue narrows
 * the 64-bit settings to their field widths, and setStringValue widens them again as unsigned
 * numbers.
 */
#include "show/records/PortResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
constexpr qsizetype kHeaderSize = 32;
const QString kNulRefusal = QStringLiteral("The name holds a NUL character.");
} // namespace

// An id of 3 gives "COM3". NewInstance passes -1, and the resulting "COM-1" lasts until
// setStringValue accepts a record.
PortResource::PortResource(qint64 id)
    : Resource(id)
    , name(QStringLiteral("COM") + QString::number(id))
{ }

QString PortResource::FileExtension() const
{
    return QStringLiteral(".port");
}

bool PortResource::IsEmpty() const
{
    return name.isEmpty() && format == 0 && baud == 115200 && flags == 0 && rxProtocol == 0;
}

ResourcePtr PortResource::NewInstance() const
{
    return std::make_shared<PortResource>(-1);
}

QString PortResource::StoreRefusal() const
{
    return name.holdsNul() ? kNulRefusal : QString();
}

QByteArray PortResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'P', '1');
    // Fills bytes 2 to 5; bytes 6 and 8 are not assigned and stay 0.
    PutU32(record, 2, quint32(baud));
    // Only the low byte survives: 300 would be read back as 44.
    PutU8(record, 7, quint8(format));
    PutU8(record, 9, quint8(rxProtocol));
    PutU8(record, 10, quint8(flags));
    AppendText(record, name);
    return record;
}

void PortResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    valid = Tagged(header, 'P', { '1' });
    if (!valid)
        return;
    baud = U32(header, 2);
    format = U8(header, 7);
    rxProtocol = U8(header, 9);
    flags = U8(header, 10);
    qint64 position = kHeaderSize + 1;
    name = NextText(bytes, position);
}
