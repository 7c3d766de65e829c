#include "device/controller/messages/DeviceRecord.h"

QByteArray DeviceRecord::fixedField(int offset, int length) const
{
    QByteArray field = bytes(offset, length);
    qsizetype end = field.size();
    while (end > 0 && field.at(end - 1) == '\0')
        --end;
    field.truncate(end);
    return field;
}

QString DeviceRecord::text(int offset, int length) const
{
    const QByteArray field = bytes(offset, length);
    const qsizetype end = field.indexOf('\0');
    return QString::fromUtf8(end < 0 ? field : field.first(end));
}

quint8 DeviceRecord::element(const char *accessor, int offset, int count, int index) const
{
    CheckIndex(accessor, index, count);
    return u8(offset + index);
}
