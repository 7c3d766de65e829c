#include "transport/lintra/LintraPortEndpointStruct.h"

namespace LintraDefinitions {

// Its fields are single bytes: swapping changes nothing.
LintraPortEndpointStruct::LintraPortEndpointStruct()
    : BinaryRecord(Size, {})
{ }

void LintraPortEndpointStruct::setProtocol(quint16 value)
{
    setProtocolHigh(quint8(value >> 8));
    setProtocolLow(quint8(value));
}

QString LintraPortEndpointStruct::ProtocolName(quint16 protocol)
{
    switch (protocol) {
    case Local:
        return QStringLiteral("Local");
    case SACN:
        return QStringLiteral("sACN");
    case ArtNet:
        return QStringLiteral("Art-Net");
    case KiNETv1:
        return QStringLiteral("KiNET v1");
    case KiNETv2:
        return QStringLiteral("KiNET v2");
    case Opalink:
        return QStringLiteral("Opalink");
    default:
        return QString();
    }
}

} // namespace LintraDefinitions
