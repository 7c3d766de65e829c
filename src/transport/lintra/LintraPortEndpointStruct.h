// One streaming or station endpoint of a node's port.
#pragma once

#include "transport/BinaryRecord.h"

#include <QString>

namespace LintraDefinitions {

class LintraPortEndpointStruct : public BinaryRecord
{
public:
    static constexpr int Size = 36;
    static constexpr int EndpointConfigLength = 32;

    // Endpoint protocols: protocolHigh * 256 + protocolLow.
    enum Protocol : quint16 {
        NoEndpoint = 0,
        Local = 257,
        SACN = 258,
        ArtNet = 259,
        KiNETv1 = 260,
        KiNETv2 = 261,
        Opalink = 770,
    };

    LintraPortEndpointStruct();

    quint8 protocolHigh() const { return u8(0); }
    void setProtocolHigh(quint8 value) { setU8(0, value); }
    quint8 protocolLow() const { return u8(1); }
    void setProtocolLow(quint8 value) { setU8(1, value); }
    quint16 protocol() const { return quint16(protocolHigh() * 256 + protocolLow()); }
    void setProtocol(quint16 value);
    quint8 direction() const { return u8(2); }
    void setDirection(quint8 value) { setU8(2, value); }
    quint8 chainIndex() const { return u8(3); }
    void setChainIndex(quint8 value) { setU8(3, value); }
    // A stream or station endpoint configuration, as its 32 bytes.
    QByteArray endpointConfig() const { return bytes(4, EndpointConfigLength); }
    void setEndpointConfig(const QByteArray &value) { setBytes(4, EndpointConfigLength, value); }

    // "Local", "sACN", "Art-Net", "KiNET v1", "KiNET v2", "Opalink"; empty for
    // no endpoint and for a protocol not listed.
    static QString ProtocolName(quint16 protocol);
};

} // namespace LintraDefinitions
