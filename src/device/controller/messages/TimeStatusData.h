// The controller's clock, the 76-byte little-endian head of the reply to
// "/get.cgi?req=ts"; the NTP status text follows it. The clock view makes one
// of its own for a transport failure (signature 99, the error's low 16 bits).
#pragma once

#include "device/controller/messages/DeviceRecord.h"

class TimeStatusData : public DeviceRecord
{
public:
    static constexpr int Size = 76;
    static constexpr quint16 kSignature = 0x564D; // "MV"
    static constexpr quint16 kFailureSignature = 99;
    static constexpr quint16 kVersion = 1;

    TimeStatusData();
    // The first 76 bytes of a reply; missing bytes stay 0, and a short reply
    // is not a good record.
    static TimeStatusData FromReply(const QByteArray &reply);
    // Everything behind the record, as UTF-8.
    static QString NTPText(const QByteArray &reply);
    static TimeStatusData Failure(qint64 errorCode);

    quint16 signature() const { return u16(0); }
    void setSignature(quint16 value) { setU16(0, value); }
    quint16 version() const { return u16(2); }
    void setVersion(quint16 value) { setU16(2, value); }
    // Seconds since the device's local midnight.
    quint32 timeOfDay() const { return u32(4); }
    void setTimeOfDay(quint32 value) { setU32(4, value); }
    quint8 dayOfMonth() const { return u8(8); }
    void setDayOfMonth(quint8 value) { setU8(8, value); }
    quint8 month() const { return u8(9); }
    void setMonth(quint8 value) { setU8(9, value); }
    // Years since 1900.
    quint8 year() const { return u8(10); }
    void setYear(quint8 value) { setU8(10, value); }
    // 0 Sunday to 6 Saturday.
    quint8 dayOfWeek() const { return u8(11); }
    void setDayOfWeek(quint8 value) { setU8(11, value); }
    quint8 isDST() const { return u8(12); }
    void setIsDST(quint8 value) { setU8(12, value); }
    // 1 Dark, 2 Twilight, 3 Nautical, 4 Civil Twilight, 5 Daylight.
    quint8 lightState() const { return u8(13); }
    void setLightState(quint8 value) { setU8(13, value); }
    quint8 ntpSynced() const { return u8(14); }
    void setNtpSynced(quint8 value) { setU8(14, value); }
    // Hours from UTC.
    float utcOffset() const { return f32(16); }
    void setUtcOffset(float value) { setF32(16, value); }
    float latitude() const { return f32(20); }
    void setLatitude(float value) { setF32(20, value); }
    float longitude() const { return f32(24); }
    void setLongitude(float value) { setF32(24, value); }
    quint32 sunrise() const { return u32(28); }
    void setSunrise(quint32 value) { setU32(28, value); }
    quint32 sunset() const { return u32(32); }
    void setSunset(quint32 value) { setU32(32, value); }
    QString tzAbbreviation() const { return text(36, 8); }
    void setTzAbbreviation(const QString &value) { setText(36, 8, value); }
    // Words joined by "_".
    QString tzName() const { return text(44, 32); }
    void setTzName(const QString &value) { setText(44, 32, value); }

    // A good record: the whole record arrived, with the signature and version.
    bool IsValid() const { return complete() && signature() == kSignature && version() == kVersion; }
    // Whether a reply filled every byte (a made record always does).
    bool complete() const { return mReceived >= Size; }
    // The failure text's case: a good signature with a version other than ours.
    bool OtherVersion() const { return signature() == kSignature && version() != kVersion; }

private:
    int mReceived = Size;
    float f32(int offset) const;
    void setF32(int offset, float value);
};
