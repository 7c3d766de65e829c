/*
 * Converts a zone to and from one fixed block: the tag "Z1", the playback index in byte 2 and the
 * channel mask from byte 32 to the end, since 32 + 2048 = 2080. Four zero bytes follow the block.
 */
#include "show/records/ZoneResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
constexpr qsizetype kHeaderSize = 2080;
constexpr qsizetype kMaskOffset = 32;
} // namespace

ZoneResource::ZoneResource(qint64 id)
    : Resource(id)
    , mask(kMaskSize, '\0')
{ }

QString ZoneResource::FileExtension() const
{
    return QStringLiteral(".zone");
}

ResourcePtr ZoneResource::NewInstance() const
{
    return std::make_shared<ZoneResource>(-1);
}

QString ZoneResource::StoreRefusal() const
{
    // One bit per channel: 2048 bytes of 8 bits make 16384.
    if (mask.size() > kMaskSize)
        return QStringLiteral("A zone covers at most 16384 channels.");
    return QString();
}

QByteArray ZoneResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'Z', '1');
    PutU8(record, 2, playbackIndex);
    // A shorter mask leaves the channels past it out of the zone.
    record.replace(kMaskOffset, qMin(mask.size(), kMaskSize), mask.left(kMaskSize));
    record.append(4, '\0');
    return record;
}

void ZoneResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    // A wrong tag leaves mask and index as they were.
    valid = Tagged(header, 'Z', { '1' });
    if (!valid)
        return;
    playbackIndex = U8(header, 2);
    mask = header.mid(kMaskOffset, kMaskSize);
}
