/*
 * Converts macros, scripts, rules and groups between their fields and the byte records that are
 * stored. Each StringValue writes a tagged header and then the texts, and the matching
 * setStringValue checks the tag, sets valid and reads the fields back in the same order, so the
 * two must change together. On a wrong tag the reader stops there and leaves the other fields as
 * they were. StoreRefusal gives the reason a record can't be stored, or an empty string. A group
 * also carries a raw member mask between header and texts, whose length shifts what follows.
 */
#include "show/records/ScriptRecords.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
const QString kNulRefusal = QStringLiteral("A text of the record holds a NUL character.");
} // namespace

// ---- Macro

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
    // The byte is the inverse of the field: enabled writes 0, so a zero byte reads back as
    // enabled.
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

// ---- Script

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
    if (!valid)
        return;
    showInMenu = U8(header, 2);
    qint64 position = 17;
    name = NextText(bytes, position);
    action = NextText(bytes, position);
}

// ---- Rule

RuleResource::RuleResource()
    : Resource(qint64(-1))
    , ruleStr(RecordText::FromBytes(QByteArrayLiteral("W:\x1d\x1dT:")))
{ }

QString RuleResource::FileExtension() const
{
    return QStringLiteral(".rule");
}

ResourcePtr RuleResource::NewInstance() const
{
    return std::make_shared<RuleResource>();
}

QString RuleResource::StoreRefusal() const
{
    return AnyHoldsNul({ &name, &ruleStr, &note }) ? kNulRefusal : QString();
}

QByteArray RuleResource::StringValue() const
{
    QByteArray record = NewHeader(32, 'R', '1');
    AppendText(record, name);
    AppendText(record, ruleStr);
    AppendText(record, note);
    return record;
}

void RuleResource::setStringValue(const QByteArray &bytes)
{
    valid = Tagged(Header(bytes, 32), 'R', { '1' });
    if (!valid)
        return;
    qint64 position = 33;
    name = NextText(bytes, position);
    ruleStr = NextText(bytes, position);
    note = NextText(bytes, position);
}

// ---- Group

QString GroupResource::FileExtension() const
{
    return QStringLiteral(".group");
}

ResourcePtr GroupResource::NewInstance() const
{
    return std::make_shared<GroupResource>(-1);
}

// An absent and an empty mask look alike to callers: both give an empty array.
QByteArray GroupResource::mask() const
{
    if (mMask && !mMask->isEmpty())
        return *mMask;
    return QByteArray();
}

void GroupResource::setMask(const QByteArray &block)
{
    mMask = block;
    // The cast keeps the low 16 bits, so a block of 65536 bytes would give 0; StoreRefusal
    // therefore checks the size of the block itself.
    maskBytes = quint16(block.size());
}

QString GroupResource::StoreRefusal() const
{
    if (mMask && mMask->size() > kMaxMaskBytes)
        return QStringLiteral("A group's member mask holds at most 65535 bytes.");
    return AnyHoldsNul({ &name, &note }) ? kNulRefusal : QString();
}

QByteArray GroupResource::StringValue() const
{
    QByteArray record = NewHeader(16, 'G', '1');
    PutU16(record, 2, maskBytes);
    PutU8(record, 4, groupType);
    // The mask goes in raw, with maskBytes in the header as its only length mark.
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
    // mid() stops at the end of the data, and setMask takes maskBytes from what it got: a header
    // claiming 40 bytes with 25 left gives 25.
    setMask(bytes.mid(16, U16(header, 2)));
    // Must follow setMask, which updates maskBytes; a 4-byte mask puts the name at 21.
    qint64 position = 17 + maskBytes;
    name = NextText(bytes, position);
    note = NextText(bytes, position);
}
