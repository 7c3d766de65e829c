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

std::optional<CPUInfo> CPUInfo::FromReply(const QByteArray &reply)
{
    if (reply.size() < Size)
        return std::nullopt;
    if (QString::fromLatin1(reply).contains(QLatin1String("500 Internal Server Error"), Qt::CaseInsensitive))
        return std::nullopt;
    CPUInfo info;
    info.SetStringValue(true, reply);
    // Any text page fails here too: the four letters where the temperature
    // stands make at least 16843 degrees.
    if (qint32(info.uptime()) < 0 || info.cpuTemperature() > kHottestReading)
        return std::nullopt;
    return info;
}

std::optional<double> CPUInfo::memoryInUse() const
{
    // In megabytes held as single precision, the products in 64 bits, as
    // the view has always shown them.
    const quint64 unit = memUnit();
    const float total = float(double(quint64(totalRAM()) * unit) / 1048576.0);
    if (total == 0 || freeRAM() > totalRAM())
        return std::nullopt;
    float used = float(double(quint64(usedRAM()) * unit) / 1048576.0);
    if (used == 0)
        used = float(double(quint64(totalRAM() - freeRAM()) * unit) / 1048576.0);
    if (used > total)
        return std::nullopt;
    return 1.0 - (double(total) - double(used)) / double(total);
}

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
