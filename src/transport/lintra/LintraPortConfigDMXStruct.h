// Port configuration of a DMX input or output port.
#pragma once

#include "transport/BinaryRecord.h"

namespace LintraDefinitions {

class LintraPortConfigDMXStruct : public BinaryRecord
{
public:
    static constexpr int Size = 8;

    LintraPortConfigDMXStruct();

    quint8 portRate() const { return u8(0); }
    void setPortRate(quint8 value) { setU8(0, value); }
};

} // namespace LintraDefinitions
