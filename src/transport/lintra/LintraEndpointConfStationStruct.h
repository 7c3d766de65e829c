// Configuration of an Opalink station endpoint.
#pragma once

#include "transport/BinaryRecord.h"

namespace LintraDefinitions {

class LintraEndpointConfStationStruct : public BinaryRecord
{
public:
    static constexpr int Size = 32;

    LintraEndpointConfStationStruct();

    quint8 hubID() const { return u8(1); }
    void setHubID(quint8 value) { setU8(1, value); }
};

} // namespace LintraDefinitions
