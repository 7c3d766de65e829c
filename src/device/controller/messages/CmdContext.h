// The controller's command context as decoded from its "CTXD" message: the state
// its command line works in. Held in memory only; its byte form swaps the fade
// times and the page and station numbers.
#pragma once

#include "common/bytes/ResourceExtensions.h"
#include "device/controller/messages/DeviceRecord.h"

class CmdContext : public DeviceRecord
{
public:
    static constexpr int Size = 8392;
    static constexpr int NameLength = 16;
    static constexpr int BufferLength = 2048;
    static constexpr int StationBufferLength = 128;

    CmdContext();

    // Decodes a whole "CTXD" message, header included, field by field into this
    // context. False when it could not be decoded whole: shorter than its 68-byte
    // fixed part (nothing changed), or a selection, fixture, mask or station
    // section whose length or bytes lie past the message's end, that ends inside
    // a run, or that decodes to more than its buffer (the fields before it
    // updated, that one and the later ones as they were). A missing or bad filter
    // section keeps the old filter; a missing filter name empties it.
    [[nodiscard]] bool DecodeContextData(const QByteArray &message);

    // Numbered from 0.
    quint8 playbackIndex() const { return u8(0); }
    void setPlaybackIndex(quint8 value) { setU8(0, value); }
    quint8 targetKind() const { return u8(1); }
    void setTargetKind(quint8 value) { setU8(1, value); }
    quint8 contextFlag() const { return u8(2); }
    void setContextFlag(quint8 value) { setU8(2, value); }
    quint8 playbackCount() const { return u8(3); }
    void setPlaybackCount(quint8 value) { setU8(3, value); }
    FadeTimes fadeTimes() const { return FadeTimes::fromBytes(bytes(4, 16)); }
    void setFadeTimes(const FadeTimes &value) { setBytes(4, 16, value.toBytes()); }
    qint16 page() const { return s16(20); }
    void setPage(qint16 value) { setS16(20, value); }
    qint16 stationAt() const { return s16(22); }
    void setStationAt(qint16 value) { setS16(22, value); }
    QString stackName() const { return text(24, NameLength); }
    void setStackName(const QString &value) { setText(24, NameLength, value); }
    QString zoneName() const { return text(40, NameLength); }
    void setZoneName(const QString &value) { setText(40, NameLength, value); }

    // Bit sets, most significant bit of byte 0 first; read up to the last
    // non-zero byte (the missing tail is zero bits).
    QByteArray selectBuf() const { return fixedField(56, BufferLength); }
    void setSelectBuf(const QByteArray &value) { setBytes(56, BufferLength, value); }
    QByteArray fixtureBuf() const { return fixedField(2104, BufferLength); }
    void setFixtureBuf(const QByteArray &value) { setBytes(2104, BufferLength, value); }
    void setMaskBuf(const QByteArray &value) { setBytes(4152, BufferLength, value); }
    QByteArray stationBuf() const { return fixedField(6200, StationBufferLength); }
    void setStationBuf(const QByteArray &value) { setBytes(6200, StationBufferLength, value); }
    void setFilterBuf(const QByteArray &value) { setBytes(6328, BufferLength, value); }
    QString filterStr() const { return text(8376, NameLength); }
    void setFilterStr(const QString &value) { setText(8376, NameLength, value); }
};
