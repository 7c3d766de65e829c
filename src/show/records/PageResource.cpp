/*
 * Stores a page as a 32-byte header, which includes the PIN, then the name, the rules and an
 * optional zone as NUL-ended texts. Bytes 30 and 31 tell the reader whether a zone follows and how
 * many rules come before it.
 */
#include "show/records/PageResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
constexpr qsizetype kHeaderSize = 32;
constexpr qsizetype kPinOffset = 8;
} // namespace

PageResource::PageResource()
    : Resource(qint64(-1))
{ }

QString PageResource::FileExtension() const
{
    return QStringLiteral(".page");
}

QString PageResource::FileName() const
{
    // Fixed, so neither resID nor resName affects the name.
    return QStringLiteral("0") + FileExtension();
}

ResourcePtr PageResource::NewInstance() const
{
    return std::make_shared<PageResource>();
}

QString PageResource::StoreRefusal() const
{
    if (rules.size() > 255)
        return QStringLiteral("A page holds at most 255 rules; this one has %1.").arg(rules.size());
    // The message never repeats the PIN.
    if (AnyHoldsNul({ &name, &pin, &zone }) || AnyHoldsNul(rules))
        return QStringLiteral("A text of the page holds a NUL character.");
    return QString();
}

QByteArray PageResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'G', '1');
    const QByteArray pinBytes = pin.bytes().left(kPinSize);
    // Replacing as many bytes as are inserted keeps the header at 32 bytes; a 4-byte PIN fills
    // bytes 8 to 11 and leaves 12 to 15 zero.
    record.replace(kPinOffset, pinBytes.size(), pinBytes);
    PutU8(record, 30, zone.isEmpty() ? 0 : 2);
    const quint8 ruleCount = quint8(rules.size());
    PutU8(record, 31, ruleCount);
    AppendText(record, name);
    for (int i = 0; i < ruleCount; ++i)
        AppendText(record, rules.at(i));
    if (!zone.isEmpty())
        AppendText(record, zone);
    return record;
}

void PageResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, kHeaderSize);
    valid = Tagged(header, 'G', { '1' });
    if (!valid)
        return;
    QByteArray pinBytes = header.mid(kPinOffset, kPinSize);
    // A PIN of the full 8 bytes has no NUL after it, so the field is then taken whole.
    const qsizetype end = pinBytes.indexOf('\0');
    if (end >= 0)
        pinBytes.truncate(end);
    pin = RecordText::FromBytes(pinBytes);
    qint64 position = kHeaderSize + 1;
    name = NextText(bytes, position);
    rules.clear();
    const int ruleCount = U8(header, 31);
    for (int i = 0; i < ruleCount; ++i)
        rules << NextText(bytes, position);
    // Without the flag no zone text exists, and an earlier zone is cleared.
    zone = (U8(header, 30) & 2) ? NextText(bytes, position) : RecordText();
}
