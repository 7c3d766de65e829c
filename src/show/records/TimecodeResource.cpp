/*
 * Stores a timecode event whose timecode is its resource id, written as eight decimal digits. The
 * id goes into the file name, while the record carries only name, action and note, so reading
 * bytes does not set the timecode.
 */
#include "show/records/TimecodeResource.h"

#include "common/text/StringConversions.h"
#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
constexpr qsizetype kHeaderSize = 16;
const QString kNulRefusal = QStringLiteral("A text of the event holds a NUL character.");
} // namespace

TimecodeResource::TimecodeResource()
    : Resource(qint64(-1))
{ }

QString TimecodeResource::FileExtension() const
{
    return QStringLiteral(".tcevent");
}

QString TimecodeResource::FileName() const
{
    // Eight digits in the C locale; a negative number keeps its sign ("-0000001").
    return QString::asprintf("%08lld", static_cast<long long>(resID)) + FileExtension();
}

QString TimecodeResource::IDString() const
{
    // Only a timecode has two-digit parts; anything else shows as its number.
    if (resID < 0 || resID > kLargestTimecode)
        return QString::number(resID);
    // Moves each pair of decimal digits into a byte of its own: 12345678 gives the bytes 12, 34,
    // 56 and 78, or 0x0C22384E. A pair is at most 99, so it can't spill into its neighbour.
    const quint32 packed = quint32(resID / 1000000) << 24 | quint32(resID / 10000 % 100) << 16
        | quint32(resID / 100 % 100) << 8 | quint32(resID % 100);
    return StringConversions::LTCString(packed);
}

ResourcePtr TimecodeResource::NewInstance() const
{
    return std::make_shared<TimecodeResource>();
}

QString TimecodeResource::StoreRefusal() const
{
    // newResID wins over resID unless it is -1. When both are -1, the event has no timecode yet
    // and storing is refused.
    const qint64 id = newResID != -1 ? newResID : resID;
    if (id < 0 || id > kLargestTimecode)
        return QStringLiteral("A timecode event needs a timecode from 00:00:00:00 to 99:99:99:99.");
    return AnyHoldsNul({ &name, &action, &note }) ? kNulRefusal : QString();
}

QByteArray TimecodeResource::StringValue() const
{
    QByteArray record = NewHeader(kHeaderSize, 'L', '1');
    AppendText(record, name);
    AppendText(record, action);
    AppendText(record, note);
    return record;
}

void TimecodeResource::setStringValue(const QByteArray &bytes)
{
    valid = Tagged(Header(bytes, kHeaderSize), 'L', { '1' });
    if (!valid)
        return;
    qint64 position = kHeaderSize + 1;
    name = NextText(bytes, position);
    action = NextText(bytes, position);
    note = NextText(bytes, position);
}
