// One entry of the "SUBL" subscription list: the controller sends the data of
// the module slot it names. Single bytes only, so no byte order applies.
#pragma once

#include "device/controller/messages/DeviceRecord.h"

class ModuleSubscription : public DeviceRecord
{
public:
    static constexpr int Size = 8;
    static constexpr quint8 Kind = 13;

    ModuleSubscription();

    quint8 kind() const { return u8(0); }
    void setKind(quint8 value) { setU8(0, value); }
    // The low 8 bits of the registration's identifier.
    quint8 number() const { return u8(4); }
    void setNumber(quint8 value) { setU8(4, value); }

    // The entry's 8 bytes for the module number.
    static QByteArray Encode(quint8 number);
};
