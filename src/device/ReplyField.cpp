#include "device/ReplyField.h"

#include "common/values/Variant.h"
#include "device/values/ValueController.h"

#include <QMetaType>

namespace ReplyField {

QVariant Text(const QStringList &fields, qint64 index)
{
    if (index < 0 || index >= fields.size())
        return {};
    return fields[index];
}

QVariant Filled(const QStringList &fields, qint64 index)
{
    const QVariant text = Text(fields, index);
    return Variant::IsNil(text) || text.toString().isEmpty() ? QVariant() : text;
}

// The field's text without the blanks or line end around it, which are no
// part of an address, a flag or a number (a reply by address may end in a
// line feed); nil when absent.
QVariant Trimmed(const QStringList &fields, qint64 index)
{
    const QVariant text = Text(fields, index);
    return Variant::IsNil(text) ? text : QVariant(text.toString().trimmed());
}

QVariant Address(const QStringList &fields, qint64 index)
{
    const QVariant text = Trimmed(fields, index);
    return !Variant::IsNil(text) && ValueController::ValidateIPAddress(text) ? text : QVariant();
}

QVariant Flag(const QStringList &fields, qint64 index, const QString &onText, const QString &offText)
{
    const QVariant text = Trimmed(fields, index);
    if (Variant::IsNil(text))
        return {};
    const QString given = text.toString();
    if (given.compare(onText, Qt::CaseInsensitive) == 0)
        return true;
    if (given.compare(offText, Qt::CaseInsensitive) == 0)
        return false;
    return {};
}

QVariant NumberText(QStringView text, qint64 low, qint64 high)
{
    // Eighteen digits always fit in 64 bits; longer is out of every range here.
    if (text.isEmpty() || text.size() > 18)
        return {};
    qint64 number = 0;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return {};
        number = number * 10 + (character.unicode() - u'0');
    }
    if (number < low || number > high)
        return {};
    return number;
}

QVariant Number(const QStringList &fields, qint64 index, qint64 low, qint64 high)
{
    const QVariant text = Trimmed(fields, index);
    return Variant::IsNil(text) ? QVariant() : NumberText(text.toString(), low, high);
}

bool Store(ValueController &controller, const QVariant &reading)
{
    const QVariant before = controller.value();
    if (Variant::IsNil(reading)) {
        if (Variant::IsNil(before))
            return false;
        controller.forgetValue();
        return true;
    }
    bool changed = Variant::IsNil(before);
    if (!changed) {
        if (reading.metaType().id() == QMetaType::QString)
            changed = Variant::ToString(before).compare(reading.toString(), Qt::CaseInsensitive) != 0;
        else
            changed = !Variant::Equals(before, reading);
    }
    controller.setValue(reading);
    return changed;
}

} // namespace ReplyField
