#include "device/controller/messages/SMPTEInfo.h"

SMPTEInfo::SMPTEInfo()
    : DeviceRecord(Size, { { 0, 2 }, { 2, 2 }, { 4, 4 } })
{ }

SMPTEInfo SMPTEInfo::FromReply(const QByteArray &reply)
{
    SMPTEInfo info;
    info.SetStringValue(true, reply);
    info.mReceived = int(qMin<qsizetype>(reply.size(), Size));
    return info;
}

SMPTEInfo SMPTEInfo::Failure(qint64 errorCode)
{
    SMPTEInfo info;
    info.setSignature(kFailureSignature);
    info.setVersion(quint16(errorCode & 0xFFFF));
    return info;
}
