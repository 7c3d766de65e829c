#include "device/controller/ModuleSubscription.h"

ModuleSubscription::ModuleSubscription()
    : DeviceRecord(Size, {})
{ }

QByteArray ModuleSubscription::Encode(quint8 number)
{
    ModuleSubscription entry;
    entry.setKind(Kind);
    entry.setNumber(number);
    return entry.StringValue(false);
}
