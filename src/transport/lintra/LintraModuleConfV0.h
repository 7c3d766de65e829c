// The older module configuration that an "MC" payload may carry.
#pragma once

#include "transport/BinaryRecord.h"
#include "transport/lintra/LintraPortEndpointStruct.h"

namespace LintraDefinitions {

class LintraModuleConfV0 : public BinaryRecord
{
public:
    static constexpr int Size = 156;
    static constexpr int PortConfigLength = 8;
    static constexpr int EndpointCount = 4;

    LintraModuleConfV0();

    quint8 moduleIndex() const { return u8(0); }
    void setModuleIndex(quint8 value) { setU8(0, value); }
    quint8 moduleType() const { return u8(1); }
    void setModuleType(quint8 value) { setU8(1, value); }
    quint8 portFunction() const { return u8(2); }
    void setPortFunction(quint8 value) { setU8(2, value); }
    // 0 in this version.
    quint8 layoutVersion() const { return u8(3); }
    void setLayoutVersion(quint8 value) { setU8(3, value); }
    // A DMX or station port configuration as its 8 bytes.
    QByteArray portConfigData() const { return bytes(4, PortConfigLength); }
    void setPortConfigData(const QByteArray &value) { setBytes(4, PortConfigLength, value); }
    LintraPortEndpointStruct endpoints(int index) const;
    void setEndpoints(int index, const LintraPortEndpointStruct &endpoint);
    QList<LintraPortEndpointStruct> endpoints() const;
};

} // namespace LintraDefinitions
