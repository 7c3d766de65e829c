// The device object of a device whose kind is not known: one added by address,
// a device-list row with the model "FFFF", an entry of the legacy remote-device
// list, or a discovery reply without a model number. It counts as a device with
// one network port whose main settings mirror that port's.
#pragma once

#include "device/Device.h"

class UnknownDevice : public Device
{
    Q_OBJECT

public:
    UnknownDevice() = default;

    QString GetInspectorIcon() override;
    QString GetListIcon() override;
    bool UpdateFromPingString(const QStringList &fields, const QString &macAddress, qint64 portIndex,
                              const QString &address) override;
};
