#include "device/controller/messages/TimeStatusData.h"

#include <cstring>

TimeStatusData::TimeStatusData()
    : DeviceRecord(Size, { { 0, 2 }, { 2, 2 }, { 4, 4 }, { 16, 4 }, { 20, 4 }, { 24, 4 }, { 28, 4 }, { 32, 4 } })
{ }

TimeStatusData TimeStatusData::FromReply(const QByteArray &reply)
{
    TimeStatusData data;
    data.SetStringValue(true, reply);
    data.mReceived = int(qMin<qsizetype>(reply.size(), Size));
    return data;
}

QString TimeStatusData::NTPText(const QByteArray &reply)
{
    return reply.size() > Size ? QString::fromUtf8(reply.constData() + Size, reply.size() - Size) : QString();
}

TimeStatusData TimeStatusData::Failure(qint64 errorCode)
{
    TimeStatusData data;
    data.setSignature(kFailureSignature);
    data.setVersion(quint16(errorCode & 0xFFFF));
    return data;
}

float TimeStatusData::f32(int offset) const
{
    const quint32 bits = u32(offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void TimeStatusData::setF32(int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    setU32(offset, bits);
}
