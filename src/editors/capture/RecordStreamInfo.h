// The stream recorder's status as a show controller answers "/get.cgi?req=rs":
// 16 bytes, little-endian. Only a record that carries the signature "MV" and
// the version 1 says anything; the panel reads the frame count and the state.
#pragma once

#include "device/controller/messages/DeviceRecord.h"

class RecordStreamInfo : public DeviceRecord
{
public:
    static constexpr int Size = 16;
    // The recorder's frames per second.
    static constexpr int kFramesPerSecond = 40;
    enum State : quint8 { Ready = 0, Recording = 1, WaitingForTrigger = 2, StoppedByError = 3 };

    RecordStreamInfo();
    // A reply body: shorter than Size gives an invalid record (no field is
    // taken from a cut reply); a longer one is read over its first Size bytes.
    static RecordStreamInfo FromReply(const QByteArray &reply);
    // The ready record a shown cue stands for: signature, version 1, state 0.
    static RecordStreamInfo ReadyWithFrames(quint32 frames);

    bool IsValid() const;
    QByteArray signature() const { return bytes(0, 2); }
    qint16 version() const { return s16(2); }
    quint32 frameCount() const { return u32(4); }
    void setFrameCount(quint32 frames) { setU32(4, frames); }
    quint8 recordState() const { return u8(12); }
    void setRecordState(quint8 state) { setU8(12, state); }

private:
    bool mCut = false;
};
