/*
 * Stores a group as a 16-byte header, the raw mask and two NUL-ended texts. The mask has no end
 * mark: maskBytes in the header tells the reader where the name starts. So setMask changes both
 * together, and StoreRefusal checks that they still agree.
 */
#include "show/records/GroupResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
const QString kNulRefusal = QStringLiteral("A text of the record holds a NUL character.");
} // namespace

QString GroupResource::FileExtension() const
{
    return QStringLiteral(".group");
}

ResourcePtr GroupResource::NewInstance() const
{
    return std::make_shared<GroupResource>(-1);
}

QByteArray GroupResource::mask() const
{
    if (mMask && !mMask->isEmpty())
        return *mMask;
    return QByteArray();
}

void GroupResource::setMask(const QByteArray &block)
{
    mMask = block;
    // A block of 65536 bytes would give 0 here; StoreRefusal tests the size first, so that its
    // message names the real cause.
    maskBytes = quint16(block.size());
}

QString GroupResource::StoreRefusal() const
{
    if (mMask && mMask->size() > kMaxMaskBytes)
        return QStringLiteral("A group's member mask holds at most 65535 bytes.");
    if (maskBytes != mask().size())
        return QStringLiteral("The group's mask length does not match its mask.");
    return AnyHoldsNul({ &name, &note }) ? kNulRefusal : QString();
}

QByteArray GroupResource::StringValue() const
{
    QByteArray record = NewHeader(16, 'G', '1');
    PutU16(record, 2, maskBytes);
    PutU8(record, 4, groupType);
    record += mask();
    AppendText(record, name);
    AppendText(record, note);
    return record;
}

void GroupResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, 16);
    valid = Tagged(header, 'G', { '1' });
    if (!valid)
        return;
    groupType = U8(header, 4);
    // When the record ends early, mid returns fewer bytes and setMask lowers maskBytes to match.
    setMask(bytes.mid(16, U16(header, 2)));
    // Counted from 1: a 4-byte mask puts the name at position 21.
    qint64 position = 17 + maskBytes;
    name = NextText(bytes, position);
    note = NextText(bytes, position);
}
