// "PLAD": the live state of one playback.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class PlaybackDataMessage : public MessageRecord
{
public:
    static constexpr int Size = 200;
    static constexpr quint8 StoppedFlag = 0x01;
    static constexpr quint8 DisabledFlag = 0x20;
    static constexpr quint8 LTPDisabledFlag = 0x80;
    // Bit of accessFlags: open to user access.
    static constexpr quint8 UserAccessFlag = 0x02;

    PlaybackDataMessage();

    quint8 playbackNumber() const { return u8(8); }
    void setPlaybackNumber(quint8 value) { setU8(8, value); }
    quint8 playbackFlags() const { return u8(9); }
    void setPlaybackFlags(quint8 value) { setU8(9, value); }
    // The index of the playback's entry in the playback editor's mode list.
    quint8 playbackMode() const { return u8(10); }
    void setPlaybackMode(quint8 value) { setU8(10, value); }
    QString stackName() const { return text(80, 16); }
    void setStackName(const QString &value) { setText(80, 16, value); }
    // UTF-8.
    QString playbackName() const { return text(160, 32); }
    void setPlaybackName(const QString &value) { setText(160, 32, value); }
    quint8 accessFlags() const { return u8(192); }
    void setAccessFlags(quint8 value) { setU8(192, value); }

private:
    static QList<Field> SwappedFields();
};
