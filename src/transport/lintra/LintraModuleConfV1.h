// A module's configuration as "M!" stores it and a current "MC" carries it.
#pragma once

#include "transport/BinaryRecord.h"
#include "transport/lintra/LintraPortEndpointStruct.h"

namespace LintraDefinitions {

class LintraModuleConfV0;

class LintraModuleConfV1 : public BinaryRecord
{
public:
    static constexpr int Size = 192;
    static constexpr int PortConfigLength = 8;
    static constexpr int EndpointCount = 4;

    LintraModuleConfV1();

    // The configuration an "MC" payload carries: version 0 (byte 3 is 0) is
    // read as such and converted, anything else is read as version 1.
    static LintraModuleConfV1 FromPayload(const QByteArray &payload);
    // Copies the four leading bytes, the port configuration and the endpoints.
    static LintraModuleConfV1 FromV0(const LintraModuleConfV0 &old);

    quint8 moduleIndex() const { return u8(0); }
    void setModuleIndex(quint8 value) { setU8(0, value); }
    quint8 moduleType() const { return u8(1); }
    void setModuleType(quint8 value) { setU8(1, value); }
    quint8 portFunction() const { return u8(2); }
    void setPortFunction(quint8 value) { setU8(2, value); }
    quint8 layoutVersion() const { return u8(3); }
    void setLayoutVersion(quint8 value) { setU8(3, value); }
    // A DMX or station port configuration as its 8 bytes.
    QByteArray portConfigData() const { return bytes(8, PortConfigLength); }
    void setPortConfigData(const QByteArray &value) { setBytes(8, PortConfigLength, value); }
    LintraPortEndpointStruct endpoints(int index) const;
    void setEndpoints(int index, const LintraPortEndpointStruct &endpoint);
    QList<LintraPortEndpointStruct> endpoints() const;
};

} // namespace LintraDefinitions
