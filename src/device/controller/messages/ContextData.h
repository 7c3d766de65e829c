// The fixed first 68 bytes of a "CTXD" message; the run-length-coded sections
// that follow are decoded into a CmdContext.
#pragma once

#include "common/bytes/ResourceExtensions.h"
#include "device/controller/messages/MessageRecord.h"

class ContextData : public MessageRecord
{
public:
    static constexpr int Size = 68;
    static constexpr int NameLength = 16;

    ContextData();

    // Numbered from 1.
    quint8 playback() const { return u8(10); }
    void setPlayback(quint8 value) { setU8(10, value); }
    quint8 targetKind() const { return u8(11); }
    void setTargetKind(quint8 value) { setU8(11, value); }
    quint8 playbackCount() const { return u8(12); }
    void setPlaybackCount(quint8 value) { setU8(12, value); }
    quint8 contextFlags() const { return u8(13); }
    void setContextFlags(quint8 value) { setU8(13, value); }
    qint16 page() const { return s16(14); }
    void setPage(qint16 value) { setS16(14, value); }
    // Negative when no station follows " @ ".
    qint16 stationAt() const { return s16(16); }
    void setStationAt(qint16 value) { setS16(16, value); }
    FadeTimes fadeTimes() const { return FadeTimes::fromBytes(bytes(20, 16)); }
    void setFadeTimes(const FadeTimes &value) { setBytes(20, 16, value.toBytes()); }
    QString stackName() const { return text(36, NameLength); }
    void setStackName(const QString &value) { setText(36, NameLength, value); }
    QString zoneName() const { return text(52, NameLength); }
    void setZoneName(const QString &value) { setText(52, NameLength, value); }

    // The name fields' bytes as sent, for a byte-exact copy.
    QByteArray stackNameBytes() const { return fixedField(36, NameLength); }
    QByteArray zoneNameBytes() const { return fixedField(52, NameLength); }
};
