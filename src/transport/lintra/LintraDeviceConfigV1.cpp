#include "transport/lintra/LintraDeviceConfigV1.h"

namespace LintraDefinitions {

LintraDeviceConfigV1::LintraDeviceConfigV1()
    : BinaryRecord(Size, { { 0, 4 }, { 4, 4 }, { 8, 4 }, { 56, 4 }, { 60, 4 } })
{ }

QString LintraDeviceConfigV1::deviceName() const
{
    const QByteArray name = bytes(64, DeviceNameLength);
    const qsizetype end = name.indexOf('\0');
    return QString::fromUtf8(end < 0 ? name : name.left(end));
}

void LintraDeviceConfigV1::setDeviceName(const QString &name)
{
    setBytes(64, DeviceNameLength, name.toUtf8());
}

} // namespace LintraDefinitions
