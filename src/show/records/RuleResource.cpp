/*
 * Keeps a rule as a tagged 32-byte header followed by name, rule text and note, and converts
 * between that form and the fields.
 */
#include "show/records/RuleResource.h"

#include "show/records/RecordBytes.h"

using namespace RecordBytes;

namespace {
const QString kNulRefusal = QStringLiteral("A text of the record holds a NUL character.");
} // namespace

// The second hex escape stops at T because T is no hex digit; a letter from A to F there would be
// taken into the escape.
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

// On a wrong tag only valid changes. The texts must be read in the order StringValue appends them.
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
