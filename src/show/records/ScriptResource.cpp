/*
 * Stores a script as a tagged 16-byte header with the menu flag at offset 2, then name and action,
 * and reads it back in that order.
 */
#include "show/records/ScriptResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
const QString kNulRefusal = QStringLiteral("A text of the record holds a NUL character.");
} // namespace

QString ScriptResource::FileExtension() const
{
    return QStringLiteral(".script");
}

ResourcePtr ScriptResource::NewInstance() const
{
    return std::make_shared<ScriptResource>(-1);
}

QString ScriptResource::StoreRefusal() const
{
    return AnyHoldsNul({ &name, &action }) ? kNulRefusal : QString();
}

QByteArray ScriptResource::StringValue() const
{
    QByteArray record = NewHeader(16, 'S', '1');
    PutU8(record, 2, showInMenu);
    AppendText(record, name);
    AppendText(record, action);
    return record;
}

void ScriptResource::setStringValue(const QByteArray &bytes)
{
    const QByteArray header = Header(bytes, 16);
    valid = Tagged(header, 'S', { '1' });
    // Without the expected tag, flag and texts keep their earlier values.
    if (!valid)
        return;
    showInMenu = U8(header, 2);
    // The first text starts one byte past the 16-byte header.
    qint64 position = 17;
    name = NextText(bytes, position);
    action = NextText(bytes, position);
}
