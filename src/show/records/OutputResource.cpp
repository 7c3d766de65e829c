/*
 * Stores an output's name behind a 32-byte header in which only the tag and version are set. The
 * name is the whole content, so it alone decides IsEmpty and StoreRefusal.
 */
#include "show/records/OutputResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
constexpr qsizetype kHeaderSize = 32;
const QString kNulRefusal = QStringLiteral("The name holds a NUL character.");
} // namespace

QString OutputResource::FileExtension() const
{
    return QStringLiteral(".output");
}

bool OutputResource::IsEmpty() const
{
    return name.isEmpty();
}

ResourcePtr OutputResource::NewInstance() const
{
    return std::make_shared<OutputResource>(-1);
}

QString OutputResource::StoreRefusal() const
{
    return name.holdsNul() ? kNulRefusal : QString();
}

QByteArray OutputResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'O', '1');
    AppendText(record, name);
    return record;
}

void OutputResource::setStringValue(const QByteArray &bytes)
{
    valid = Tagged(Header(bytes, kHeaderSize), 'O', { '1' });
    if (!valid)
        return;
    // Texts are counted from 1, so the name starts at position 33; using 32 would begin inside the
    // header.
    qint64 position = kHeaderSize + 1;
    name = NextText(bytes, position);
}
