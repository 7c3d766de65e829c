#include "device/controller/messages/CmdContext.h"

#include "device/controller/messages/ContextData.h"
#include "transport/RunLengthEncoding.h"

#include <cstring>
#include <optional>

namespace {

// Run-length data of one section into a zero buffer of the given length; none
// when a run is cut by the section's end or writes past the buffer's end.
std::optional<QByteArray> DecodeRuns(const char *source, qsizetype sourceLength, int length)
{
    QByteArray buffer(length, '\0');
    if (!RunLengthEncoding::RLEDecode(buffer, QByteArray::fromRawData(source, sourceLength)))
        return std::nullopt;
    return buffer;
}

// The section at position: a big-endian 16-bit length n, then n bytes of
// run-length data. Position moves past it only when it decodes.
std::optional<QByteArray> ReadSection(const QByteArray &message, qsizetype &position, int length)
{
    if (message.size() - position < 2)
        return std::nullopt;
    const qsizetype n = (qsizetype(quint8(message.at(position))) << 8) | quint8(message.at(position + 1));
    if (message.size() - position - 2 < n)
        return std::nullopt;
    std::optional<QByteArray> decoded = DecodeRuns(message.constData() + position + 2, n, length);
    if (decoded)
        position += 2 + n;
    return decoded;
}

} // namespace

CmdContext::CmdContext()
    : DeviceRecord(Size, { { 4, 4 }, { 8, 4 }, { 12, 4 }, { 16, 4 }, { 20, 2 }, { 22, 2 } })
{ }

bool CmdContext::DecodeContextData(const QByteArray &message)
{
    if (message.size() < ContextData::Size)
        return false;
    ContextData fixed;
    fixed.SetStringValue(false, message);
    setPlaybackIndex(quint8(fixed.playback() - 1));
    setTargetKind(fixed.targetKind());
    setPlaybackCount(fixed.playbackCount());
    setContextFlag(fixed.contextFlags() & 1);
    setFadeTimes(fixed.fadeTimes());
    setPage(fixed.page());
    setStationAt(fixed.stationAt());
    setBytes(24, NameLength, fixed.stackNameBytes());
    setBytes(40, NameLength, fixed.zoneNameBytes());

    qsizetype position = ContextData::Size;
    const struct
    {
        int offset;
        int length;
    } sections[] = {
        { 56, BufferLength }, { 2104, BufferLength }, { 4152, BufferLength }, { 6200, StationBufferLength }
    };
    for (const auto &section : sections) {
        const std::optional<QByteArray> decoded = ReadSection(message, position, section.length);
        if (!decoded)
            return false;
        setBytes(section.offset, section.length, *decoded);
    }
    // The filter section and its name may be missing: the filter then stays.
    if (const std::optional<QByteArray> filter = ReadSection(message, position, BufferLength))
        setFilterBuf(*filter);
    qint64 namePosition = qint64(position) + 1;
    setBytes(8376, NameLength, ResourceExtensions::GetNextCString(message, namePosition));
    return true;
}
