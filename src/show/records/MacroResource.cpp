/*
 * Stores a macro as a 16-byte header with two settings, then name, action and note as NUL-ended
 * texts, which setStringValue must read in the order StringValue wrote them.
 */
#include "show/records/MacroResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
const QString kNulRefusal = QStringLiteral("A text of the record holds a NUL character.");
} // namespace

QString MacroResource::FileExtension() const
{
    return QStringLiteral(".macro");
}

ResourcePtr MacroResource::NewInstance() const
{
    return std::make_shared<MacroResource>(-1);
}

QString MacroResource::StoreRefusal() const
{
    return AnyHoldsNul({ &name, &action, &note }) ? kNulRefusal : QString();
}

QByteArray MacroResource::StringValue() const
{
    QByteArray record = NewHeader(16, 'M', '1');
    PutU8(record, 2, showInMenu);
    // Stored inverted, 0 meaning enabled. Header fills missing bytes with 0, so a record that ends
    // before byte 3 reads as enabled, although a new macro starts disabled.
    PutU8(record, 3, enabled ? 0 : 1);
    AppendText(record, name);
    AppendText(record, action);
    AppendText(record, note);
    return record;
}

void MacroResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, 16);
    valid = Tagged(header, 'M', { '1' });
    if (!valid)
        return;
    showInMenu = U8(header, 2);
    enabled = U8(header, 3) == 0;
    qint64 position = 17;
    name = NextText(bytes, position);
    action = NextText(bytes, position);
    note = NextText(bytes, position);
}
