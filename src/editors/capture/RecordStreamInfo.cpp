/*
 * Builds status records from reply bytes or from a frame count, and checks them before use.
 */
#include "editors/capture/RecordStreamInfo.h"

RecordStreamInfo::RecordStreamInfo()
    : DeviceRecord(Size, { { 0, 2 }, { 2, 2 }, { 4, 4 }, { 8, 4 } })
{ }

RecordStreamInfo RecordStreamInfo::FromReply(const QByteArray &reply)
{
    RecordStreamInfo info;
    info.SetStringValue(true, reply);
    // A 15-byte reply sets this flag, and IsValid then answers false whatever the bytes hold.
    info.mCut = reply.size() < Size;
    return info;
}

RecordStreamInfo RecordStreamInfo::ReadyWithFrames(quint32 frames)
{
    RecordStreamInfo info;
    info.setBytes(0, 2, QByteArrayLiteral("MV"));
    info.setS16(2, 1);
    info.setFrameCount(frames);
    return info;
}

bool RecordStreamInfo::IsValid() const
{
    return !mCut && signature() == "MV" && version() == 1;
}
