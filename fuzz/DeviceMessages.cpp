// A WebSocket message's bytes cut into device messages as the connection cuts
// them, each handed to the decoder of its identifier; the whole input is also
// read as the processor-information, timecode and time status reply bodies.
#include "common/Exception.h"
#include "device/controller/messages/CPUInfo.h"
#include "device/controller/messages/CmdContext.h"
#include "device/controller/messages/ExecuteDravishMessage.h"
#include "device/controller/messages/FrontPanelEventMessage.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/FrontPanelInfo_MV2.h"
#include "device/controller/messages/LogReplyMessage.h"
#include "device/controller/messages/ModuleStatusMessage.h"
#include "device/controller/messages/PlaybackDataMessage.h"
#include "device/controller/messages/SMPTEInfo.h"
#include "device/controller/messages/ShowInfo.h"
#include "device/controller/messages/StreamRecordData.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/TimeStatusData.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "device/controller/messages/WebSocketMessages.h"

#include "FuzzSupport.h"

#include <cstdint>

using FuzzSupport::Check;

namespace {

// A record filled from a message holds its first bytes and gives them back.
void Fill(BinaryRecord &record, const QByteArray &message)
{
    // For a message shorter than the record only the size is checked below; what fills the
    // remaining bytes is left open here.
    record.SetStringValue(false, message);
    const QByteArray wire = record.StringValue(false);
    Check(wire.size() == record.size());
    if (message.size() >= record.size())
        Check(wire == message.left(record.size()));
}

// Getters whose results are dropped are called for their reads alone: an index or length taken
// from the message must not lead them outside the record. The message may be shorter than its
// header claims, so no case may count on a full record.
void Decode(quint32 identifier, const QByteArray &message)
{
    using namespace WebSocketMessages;
    switch (identifier) {
    case STAT: {
        SystemStatus status;
        Fill(status, message);
        for (int slot = 0; slot < SystemStatus::ModuleSlotCount; ++slot)
            (void)status.moduleMap(slot);
        (void)status.MissingProcessMask();
        break;
    }
    case FPIN: {
        FrontPanelInfo panel;
        Fill(panel, message);
        for (int i = 0; i < FrontPanelInfo::ButtonRGBALength; ++i)
            (void)panel.fnButtonRGBA(i);
        FrontPanelInfo_MV2 second;
        Fill(second, message);
        // A UTF-16 unit takes at most three bytes in UTF-8 (a surrogate pair takes four for its
        // two units), so a text of LCDDataLength units stays within three times that number.
        Check(second.lcdData().toUtf8().size() <= 3 * FrontPanelInfo_MV2::LCDDataLength);
        Check(second.lcdCodes().size() == FrontPanelInfo_MV2::LCDDataLength);
        (void)second.lcdBacklight();
        break;
    }
    case SHOW: {
        ShowInfo info;
        Fill(info, message);
        // The program's form of the path: the card's prefix gone, one "/" at
        // the end of a path that is not empty.
        const QString path = info.showPath();
        const QString active = info.ActiveShowPath();
        Check(!path.contains(QChar(u'\0')));
        // The shortened path is empty in just two cases: the path was empty, or it was the bare
        // prefix in any letter case.
        Check(active.isEmpty()
              == (path.isEmpty() || path.compare(QLatin1String("/mnt/card/"), Qt::CaseInsensitive) == 0));
        if (!active.isEmpty()) {
            Check(active.endsWith(QLatin1Char('/')));
            // The closing "/" may have been added, so it is compared only if the path has one:
            // "/mnt/card/Show" gives "Show/" and must end with "Show", while "/mnt/card/Show/"
            // must end with "Show/" itself.
            Check(path.endsWith(path.endsWith(QLatin1Char('/')) ? active : active.chopped(1)));
            Check(active.size() <= path.size() + 1);
        }
        break;
    }
    case SRDA: {
        StreamRecordData data;
        Fill(data, message);
        break;
    }
    case VARL: {
        VariablesListMesage list;
        Fill(list, message);
        Check(list.listText().size() <= VariablesListMesage::ListTextLength);
        break;
    }
    case CTXD: {
        CmdContext context;
        (void)context.DecodeContextData(message);
        // Holds whether or not the message was accepted, as a refusal must leave a whole context
        // too.
        Check(context.StringValue(true).size() == CmdContext::Size);
        break;
    }
    case PLAD: {
        PlaybackDataMessage playback;
        Fill(playback, message);
        (void)playback.playbackName();
        break;
    }
    case LOGR: {
        const std::optional<LogReplyMessage> reply = LogReplyMessage::Decode(message);
        // Reaching the text's offset is enough: a message of exactly kTextOffset bytes is a reply
        // with an empty text, for which the bound below is 0.
        Check(reply.has_value() == (message.size() >= LogReplyMessage::kTextOffset));
        if (reply) {
            Check(reply->cursor.size() == LogReplyMessage::kCursorSize);
            Check(reply->text.toUtf8().size() <= 3 * (message.size() - LogReplyMessage::kTextOffset));
        }
        break;
    }
    case MODD:
        // The kind is handed over beside the message, so the same bytes are tried as each of
        // these.
        for (const quint8 kind : { 2, 20, 21, 22, 24, 30 })
            (void)ModuleStatusMessage::Decode(message, kind);
        break;
    default: {
        const std::optional<MessageHeader> header = ReadHeader(message);
        // A length of 4 to 7 leaves a message shorter than its own header.
        Check(header.has_value() == (message.size() >= HeaderSize));
        // The identifier came from these same leading bytes, so reading the header again must give
        // it back.
        Check(!header || header->messageID == identifier);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray frame(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray rest = frame;
    // Ends by itself once fewer bytes are left than a header takes.
    while (const std::optional<WebSocketMessages::MessageHeader> header
           = WebSocketMessages::ReadHeader(rest)) {
        // A length of 0 would leave rest as it is and loop forever. The length counts from the
        // message's own start, header included.
        if (header->length < 4)
            break;
        // A length beyond the input is cut to what is there: 100 claimed with 20 bytes left hands
        // over 20. Comparing as quint32 keeps a length above the signed range from turning
        // negative.
        const QByteArray message = rest.left(qsizetype(qMin<quint32>(header->length, quint32(rest.size()))));
        Decode(header->messageID, message);
        // The last message, whole or cut short. With 40 bytes holding lengths 16 and 24, the first
        // pass leaves 24 and the second stops here.
        if (header->length >= quint32(rest.size()))
            break;
        rest = rest.mid(qsizetype(header->length));
    }

    CPUInfo cpu;
    cpu.SetStringValue(true, frame);
    // left() comes first because leftJustified() only pads and does not cut; a short input must
    // read as if zero bytes followed it.
    Check(cpu.StringValue(true) == frame.left(CPUInfo::Size).leftJustified(CPUInfo::Size, '\0'));
    for (int i = 0; i < CPUInfo::LoadCount; ++i)
        (void)cpu.loads(i);
    // A record read is the reply's first bytes, its figures ones a controller
    // can have, its memory in use a fraction of what there is.
    if (const std::optional<CPUInfo> read = CPUInfo::FromReply(frame)) {
        Check(read->StringValue(true) == frame.left(CPUInfo::Size));
        // Read as signed, an uptime with its top bit set is negative and must have been refused.
        Check(qint32(read->uptime()) >= 0 && read->cpuTemperature() <= CPUInfo::kHottestReading);
    } else {
        // A refusal needs one of these grounds. They are judged on cpu, filled from the same
        // bytes, and on the error text anywhere in the reply; Latin-1 turns each byte into one
        // character, so no byte sequence is lost to decoding.
        Check(frame.size() < CPUInfo::Size || qint32(cpu.uptime()) < 0
              || cpu.cpuTemperature() > CPUInfo::kHottestReading
              || QString::fromLatin1(frame).contains(QLatin1String("500 internal server error"),
                                                     Qt::CaseInsensitive));
    }
    // A NaN fails both comparisons and so stops the run as well.
    if (const std::optional<double> inUse = cpu.memoryInUse())
        Check(*inUse >= 0 && *inUse <= 1);

    const SMPTEInfo smpte = SMPTEInfo::FromReply(frame);
    Check(smpte.StringValue(true) == frame.left(SMPTEInfo::Size).leftJustified(SMPTEInfo::Size, '\0'));
    (void)smpte.IsValid();
    const TimeStatusData time = TimeStatusData::FromReply(frame);
    Check(time.StringValue(true) == frame.left(TimeStatusData::Size).leftJustified(TimeStatusData::Size, '\0'));
    (void)time.tzName();
    (void)time.utcOffset();
    // The text is whatever follows the record, so a reply of exactly Size bytes has none.
    Check(TimeStatusData::NTPText(frame).isEmpty() == (frame.size() <= TimeStatusData::Size));

    // The encoders take any text and number.
    const QByteArray command = ExecuteDravishMessage::Encode(frame, qint64(size) - 1, size % 2 == 1);
    // The text follows the fixed part byte for byte, zero bytes included. An empty input passes -1
    // as the number.
    Check(command.size() == ExecuteDravishMessage::Size + frame.size());
    Check(command.mid(ExecuteDravishMessage::Size) == frame);
    // The first two bytes, high byte first, as a signed number: 0xFF 0xFE gives 65534, which
    // becomes -2. A shorter input gives 0 without touching data.
    const qint16 value = size >= 2 ? qint16(quint16(data[0] << 8 | data[1])) : 0;
    Check(FrontPanelEventMessage::Encode(value, value, value).size() == FrontPanelEventMessage::Size);
    return 0;
}
