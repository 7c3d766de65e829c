#include "device/controller/PlaybackSubscription.h"

PlaybackSubscription::PlaybackSubscription()
    : DeviceRecord(Size, {})
{ }

QByteArray PlaybackSubscription::Encode(quint8 number)
{
    PlaybackSubscription entry;
    entry.setKind(Kind);
    entry.setNumber(number);
    return entry.StringValue(false);
}
