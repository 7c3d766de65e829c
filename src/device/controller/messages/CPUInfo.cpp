#include "device/controller/messages/CPUInfo.h"

QList<BinaryRecord::Field> CPUInfo::SwappedFields()
{
    QList<Field> fields;
    for (int offset = 0; offset < 40; offset += 4)
        fields.append({ offset, 4 });
    fields.append({ 40, 2 });
    fields.append({ 42, 2 });
    for (int offset = 44; offset < 68; offset += 4)
        fields.append({ offset, 4 });
    for (int offset = 68; offset < 76; offset += 2)
        fields.append({ offset, 2 });
    fields.append({ 92, 2 });
    return fields;
}

CPUInfo::CPUInfo()
    : DeviceRecord(Size, SwappedFields())
{ }

quint32 CPUInfo::loads(int index) const
{
    CheckIndex("loads", index, LoadCount);
    return u32(4 + 4 * index);
}

QString CPUInfo::CPUTypeText(quint8 cpuType)
{
    switch (cpuType) {
    case 1:
        return QStringLiteral(" PXA166");
    case 2:
        return QStringLiteral(" i.MX8M Nano");
    case 3:
        return QStringLiteral(" i.MX8M Mini");
    default:
        return {};
    }
}
