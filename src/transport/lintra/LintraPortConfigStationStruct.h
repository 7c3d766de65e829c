// Port configuration of an Opalink station port.
#pragma once

#include "transport/BinaryRecord.h"

namespace LintraDefinitions {

class LintraPortConfigStationStruct : public BinaryRecord
{
public:
    static constexpr int Size = 8;

    LintraPortConfigStationStruct();

    quint16 portThreshold() const { return u16(0); }
    void setPortThreshold(quint16 value) { setU16(0, value); }
};

} // namespace LintraDefinitions
