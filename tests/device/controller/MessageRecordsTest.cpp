/*
 * Holds the device's message records to their byte layouts, mostly by building a message with
 * MessageBytes, loading it with SetStringValue and reading the fields back. The flag passed to
 * SetStringValue and StringValue chooses the byte order: true takes or gives the bytes as the
 * record holds them, false converts from or to big-endian. One table test covers size and swapping
 * for all the listed records, and the tests after it check single records field by field. Others
 * cover short and over-long input, index ranges, text endings and the two messages that are
 * encoded for sending.
 */
#include "controller/MessageBytes.h"

#include "common/Exception.h"
#include "device/controller/messages/CPUInfo.h"
#include "device/controller/messages/CmdContext.h"
#include "device/controller/messages/ContextData.h"
#include "device/controller/messages/ExecuteDravishMessage.h"
#include "device/controller/messages/FrontPanelEventMessage.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/FrontPanelInfo_MV2.h"
#include "device/controller/messages/ModuleStatusRecords.h"
#include "device/controller/messages/PlaybackDataMessage.h"
#include "device/controller/messages/ShowInfo.h"
#include "device/controller/messages/StreamRecordData.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "device/controller/messages/WebSocketMessages.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A row of equally wide numbers lying side by side: { 12, 2, 4 } stands for the two-byte fields at
// 12, 14, 16 and 18. Single bytes and texts are not listed, since their order is the same in both
// forms.
struct Swapped
{
    int offset;
    int width;
    int count = 1;
};

// Gives the different record types one common factory type, so that a table can hold them and a
// loop can create each through BinaryRecord.
template<typename Record> std::function<std::unique_ptr<BinaryRecord>()> Make()
{
    return [] {
        return std::make_unique<Record>();
    };
}

// The wire form of counting bytes: each listed field reversed in place.
QByteArray SwapFields(QByteArray bytes, const QList<Swapped> &fields)
{
    // The array came in by value, so the caller's host bytes stay as they were for the later
    // comparisons. Bytes 01 02 03 04 in a four-byte field become 04 03 02 01.
    for (const Swapped &field : fields)
        for (int i = 0; i < field.count; ++i) {
            char *start = bytes.data() + field.offset + i * field.width;
            std::reverse(start, start + field.width);
        }
    return bytes;
}

} // namespace

// Every record's size and exactly the multi-byte fields its byte form swaps,
// as the wire layouts give them.
TEST(DeviceRecords, SizesAndSwappedFieldsFollowTheLayouts)
{
    // The two four-byte numbers at 0 and 4 that open a message, its identifier and its length.
    // Records that are not messages of their own, such as PortDMXStatus, do not use it.
    const QList<Swapped> header = { { 0, 4, 2 } };
    // The list must be complete in both directions: a number left out of it and a byte field
    // swapped by mistake both show as a difference in the hex text. An empty list, as for
    // PortIO8Status, says that the two forms are identical. When a record gains a field, its size
    // and its entry here change together.
    const struct Case
    {
        const char *name;
        std::function<std::unique_ptr<BinaryRecord>()> make;
        int size;
        QList<Swapped> swapped;
    } cases[] = {
        { "SystemStatus", Make<SystemStatus>(), 52, { { 0, 4, 3 }, { 12, 2, 4 }, { 20, 4, 2 } } },
        { "FrontPanelInfo", Make<FrontPanelInfo>(), 140, header },
        { "FrontPanelInfo_MV2", Make<FrontPanelInfo_MV2>(), 140, header },
        { "ShowInfo", Make<ShowInfo>(), 332, header },
        { "StreamRecordData", Make<StreamRecordData>(), 20, { { 0, 4, 4 } } },
        { "VariablesListMesage", Make<VariablesListMesage>(), 8208, { { 0, 4, 2 }, { 8, 2, 2 } } },
        { "ContextData", Make<ContextData>(), 68, { { 0, 4, 2 }, { 8, 2 }, { 14, 2, 3 }, { 20, 4, 4 } } },
        { "CmdContext", Make<CmdContext>(), 8392, { { 4, 4, 4 }, { 20, 2, 2 } } },
        { "PlaybackDataMessage",
          Make<PlaybackDataMessage>(),
          200,
          { { 0, 4, 2 }, { 12, 4, 14 }, { 72, 2, 4 } } },
        { "ExecuteDravishMessage", Make<ExecuteDravishMessage>(), 20, { { 0, 4, 2 }, { 8, 2, 2 } } },
        { "FrontPanelEventMessage", Make<FrontPanelEventMessage>(), 16, { { 0, 4, 2 }, { 8, 2, 3 } } },
        { "CPUInfo",
          Make<CPUInfo>(),
          144,
          { { 0, 4, 10 }, { 40, 2, 2 }, { 44, 4, 6 }, { 68, 2, 4 }, { 92, 2 } } },
        { "PortStatusMessage", Make<PortStatusMessage>(), 16, header },
        { "PortDMXStatus", Make<PortDMXStatus>(), 8, { { 4, 4 } } },
        { "DMXPacket", Make<DMXPacket>(), 520, { { 0, 2 } } },
        { "PortIO8Status", Make<PortIO8Status>(), 8, {} },
        { "IO8Status", Make<IO8Status>(), 20, { { 4, 4, 4 } } },
        { "PortRelayStatus", Make<PortRelayStatus>(), 8, {} },
        { "RelayStatus", Make<RelayStatus>(), 12, { { 4, 4, 2 } } },
        { "PortMIDIStatus", Make<PortMIDIStatus>(), 16, { { 0, 4, 3 }, { 12, 2, 2 } } },
        { "PortSerialStatus", Make<PortSerialStatus>(), 16, { { 0, 4, 3 }, { 12, 2, 2 } } },
        { "MIDILog", Make<MIDILog>(), 72, { { 0, 4 }, { 6, 2 } } },
        { "SerialLog", Make<SerialLog>(), 72, { { 0, 4 }, { 6, 2 } } },
        { "PortStationStatus", Make<PortStationStatus>(), 8, { { 6, 2 } } },
        { "StationStatus", Make<StationStatus>(), 32, { { 4, 2, 3 }, { 12, 4, 3 }, { 24, 2, 2 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<BinaryRecord> record = c.make();
        ASSERT_EQ(record->size(), c.size);
        // Neighbouring bytes always differ, even where the count wraps from 255 to 0 in the larger
        // records, so a swapped field cannot look like an unswapped one.
        const QByteArray host = Counting(c.size);
        record->SetStringValue(true, host);
        const QByteArray wire = record->StringValue(false);
        EXPECT_EQ(Hex(wire), Hex(SwapFields(host, c.swapped)));
        // Catches a getter that swaps the record's own memory to build the big-endian form and
        // does not swap it back.
        EXPECT_EQ(record->StringValue(true), host) << "the byte getter leaves the record as it is";
        record->SetStringValue(false, wire);
        EXPECT_EQ(record->StringValue(true), host) << "big-endian input gives the host values back";
    }
}

TEST(WebSocketMessages, IdentifiersAreFourLettersFirstInTheHighByte)
{
    using namespace WebSocketMessages;
    // The number is written out beside the constant, so the constants and IdentifierText are
    // checked against a third source and not against each other. For "STAT" the letters are 53 54
    // 41 54, and with the first in the high byte a big-endian write puts them on the wire in
    // reading order.
    const struct
    {
        quint32 identifier;
        quint32 value;
        const char *text;
    } cases[] = { { STAT, 0x53544154, "STAT" }, { FPIN, 0x4650494E, "FPIN" }, { FBUF, 0x46425546, "FBUF" },
                  { SHOW, 0x53484F57, "SHOW" }, { SRDA, 0x53524441, "SRDA" }, { VARL, 0x5641524C, "VARL" },
                  { CTXD, 0x43545844, "CTXD" }, { PSUS, 0x50535553, "PSUS" }, { LOGR, 0x4C4F4752, "LOGR" },
                  { CULC, 0x43554C43, "CULC" }, { PREC, 0x50524543, "PREC" }, { GRLC, 0x47524C43, "GRLC" },
                  { MALC, 0x4D414C43, "MALC" }, { TMLC, 0x544D4C43, "TMLC" }, { TRGC, 0x54524743, "TRGC" },
                  { VARC, 0x56415243, "VARC" }, { PLAD, 0x504C4144, "PLAD" }, { MODD, 0x4D4F4444, "MODD" },
                  { GSUB, 0x47535542, "GSUB" }, { SUBL, 0x5355424C, "SUBL" }, { PRSM, 0x5052534D, "PRSM" },
                  { EXMV, 0x45584D56, "EXMV" }, { FPEV, 0x46504556, "FPEV" }, { RLOG, 0x524C4F47, "RLOG" } };
    for (const auto &c : cases) {
        EXPECT_EQ(c.identifier, c.value) << c.text;
        EXPECT_EQ(IdentifierText(c.value), QLatin1String(c.text));
    }
}

// Header-only messages ("PSUS", "LOGR" chunks, the list-changed notices) are
// read through their header; a length is given as sent, however wrong.
TEST(WebSocketMessages, ReadHeaderTakesTheFirstEightBytes)
{
    using namespace WebSocketMessages;
    // Eight bytes are enough and more are ignored. Seven, the four letters and three zeros, give
    // no header. The length is not judged here: 2 is less than the header itself and 0xFFFFFFFF
    // far more than was sent, yet both are handed on, so a caller has to check it before using it.
    const struct
    {
        QByteArray data;
        std::optional<MessageHeader> expected;
    } cases[] = {
        { MessageBytes().letters("PSUS").be32(8).bytes(), MessageHeader { PSUS, 8 } },
        { MessageBytes().letters("TMLC").be32(8).hex("00112233").bytes(), MessageHeader { TMLC, 8 } },
        { MessageBytes().letters("LOGR").be32(2).bytes(), MessageHeader { LOGR, 2 } },
        { MessageBytes().letters("CULC").be32(0xFFFFFFFF).bytes(), MessageHeader { CULC, 0xFFFFFFFF } },
        { MessageBytes().letters("CULC").hex("000000").bytes(), std::nullopt },
        { QByteArray(), std::nullopt },
    };
    for (const auto &c : cases) {
        const std::optional<MessageHeader> header = ReadHeader(c.data);
        // Has to stop the test on a mismatch: the expected header is dereferenced below whenever
        // one was read.
        ASSERT_EQ(header.has_value(), c.expected.has_value()) << Hex(c.data);
        if (header) {
            EXPECT_EQ(header->messageID, c.expected->messageID);
            EXPECT_EQ(header->length, c.expected->length);
        }
    }
}

TEST(SystemStatus, ReadsEveryFieldOfAStatMessage)
{
    // The fields are given in wire order without gaps, so their widths alone fix the offsets: the
    // board number is at 12, the running mask at 20 and the module map at 32. A log count of 256
    // is 01 00 on the wire and would read as 1 in the wrong byte order.
    const QByteArray stat = MessageBytes()
                                .letters("STAT")
                                .be32(52)
                                .be32(0x01020304)
                                .hex("1023")
                                .be16(5)
                                .be16(256)
                                .be16(2)
                                .be32(0x0FFE)
                                .be32(0)
                                .u8(3)
                                .u8(7)
                                .hex("abcd")
                                .hex("02141516181eff00")
                                .hex("0102030405060708090a0b0c")
                                .bytes();
    ASSERT_EQ(stat.size(), 52);
    SystemStatus status;
    status.SetStringValue(false, stat);
    EXPECT_EQ(status.messageID(), WebSocketMessages::STAT);
    EXPECT_EQ(status.length(), 52u);
    EXPECT_EQ(status.statusWord(), 0x01020304u);
    EXPECT_EQ(status.boardID(), 0x1023);
    EXPECT_EQ(status.debugFlags(), 5);
    EXPECT_EQ(status.logMessageCount(), 256);
    EXPECT_EQ(status.logAlertCount(), 2);
    EXPECT_EQ(status.processRunningMask(), 0x0FFEu);
    EXPECT_EQ(status.processMonitorMask(), 0u);
    EXPECT_EQ(status.sdCardStatus(), 3);
    EXPECT_EQ(status.statusLED(), 7);
    // The map bytes 02 14 15 16 18 1e ff 00 in decimal; ff must come back as 255 and not as -1.
    const quint8 modules[] = { 2, 20, 21, 22, 24, 30, 0xFF, 0 };
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(status.moduleMap(slot), modules[slot]) << slot;
    // Also covers the bytes no getter above reads, ab cd at 30 and the last twelve.
    EXPECT_EQ(Hex(status.StringValue(false)), Hex(stat)) << "the cache replays the very bytes received";
}

TEST(SystemStatus, MissingProcessesTakeAZeroMonitorMaskAsTheTwelveDefaults)
{
    // A process is missing when its bit is in the monitor mask and not in the running mask. A
    // monitor mask of 0 is taken as 0x0FFF, so with 0x0FFE running, bit 0 is missing. Processes
    // that run without being monitored do not matter: 0x0004 against 0x2004 gives 0.
    const struct
    {
        quint32 monitor, running, missing;
    } cases[] = { { 0, 0x0FFF, 0 },           { 0, 0x0FFE, 0x0001 },      { 0, 0x3FFF, 0 },
                  { 0x3000, 0x1000, 0x2000 }, { 0x0001, 0x0000, 0x0001 }, { 0x0004, 0x2004, 0 } };
    for (const auto &c : cases) {
        SystemStatus status;
        status.setProcessMonitorMask(c.monitor);
        status.setProcessRunningMask(c.running);
        EXPECT_EQ(status.MissingProcessMask(), c.missing) << std::hex << c.monitor << " " << c.running;
    }
    EXPECT_EQ(SystemStatus::ProcessName(0), "Dravish Parser");
    EXPECT_EQ(SystemStatus::ProcessName(11), "Opalink Server");
    EXPECT_EQ(SystemStatus::ProcessName(13), "GUI Application");
    // A number without a name gives an empty text and does not throw, unlike the index accessors
    // of the records.
    EXPECT_EQ(SystemStatus::ProcessName(14), QString());
}

// A message cut short fills the fields it covers and leaves the rest zero;
// one that runs longer fills the record and ignores the rest.
TEST(DeviceRecords, ShortAndLongMessagesFillOnlyTheRecord)
{
    // padTo counts from the start of the message, so the eight map bytes land at 32 whatever came
    // before them.
    const QByteArray full = MessageBytes()
                                .letters("STAT")
                                .be32(52)
                                .be32(9)
                                .be16(0x2001)
                                .padTo(32)
                                .hex("0102030405060708")
                                .padTo(52)
                                .bytes();
    SystemStatus cut;
    // 14 bytes end right behind the board number. That field must be complete, the map must read
    // as zero, and the record still gives back its full 52 bytes, the last 38 of them zero.
    cut.SetStringValue(false, full.left(14));
    EXPECT_EQ(cut.boardID(), 0x2001);
    EXPECT_EQ(cut.statusWord(), 9u);
    EXPECT_EQ(cut.moduleMap(0), 0);
    EXPECT_EQ(Hex(cut.StringValue(false)), Hex(full.left(14) + QByteArray(38, '\0')));

    SystemStatus longer;
    longer.SetStringValue(false, full + QByteArray::fromHex("ffffffff"));
    EXPECT_EQ(longer.StringValue(false), full);

    // No bytes at all is the limit of a short message and gives an all-zero record, not an error.
    SystemStatus empty;
    empty.SetStringValue(false, QByteArray());
    EXPECT_EQ(empty.StringValue(true), QByteArray(52, '\0'));
}

TEST(DeviceRecords, IndexAccessorsThrowOutsideTheirRange)
{
    // The records need no data for this, as it is the index that is tested. The lambdas below hold
    // references to them, so they have to be declared before the table and outlive it.
    SystemStatus status;
    FrontPanelInfo panel;
    CPUInfo cpu;
    // The getters return different integer types; going through int lets them share one signature.
    // The count is that of single bytes for the buttons: 32 is eight buttons of four values, 24 is
    // eight of three.
    const struct
    {
        const char *name;
        int count;
        std::function<int(int)> read;
    } accessors[] = {
        { "moduleMap", 8,
          [&](int i) {
              return status.moduleMap(i);
          } },
        { "pcbIndicators", 12,
          [&](int i) {
              return panel.pcbIndicators(i);
          } },
        { "fnButtonRGBA", 32,
          [&](int i) {
              return panel.fnButtonRGBA(i);
          } },
        { "fnButtonOffRGB", 24,
          [&](int i) {
              return panel.fnButtonOffRGB(i);
          } },
        { "loads", 3,
          [&](int i) {
              return int(cpu.loads(i));
          } },
    };
    for (const auto &accessor : accessors) {
        SCOPED_TRACE(accessor.name);
        // Both ends are tried on either side: for the module map 0 and 7 must work, 8 and -1 must
        // throw.
        EXPECT_NO_THROW(accessor.read(0));
        EXPECT_NO_THROW(accessor.read(accessor.count - 1));
        EXPECT_THROW(accessor.read(accessor.count), RuntimeException);
        EXPECT_THROW(accessor.read(-1), RuntimeException);
    }
}

TEST(FrontPanelInfo, BothLayoutsReadTheSameBytes)
{
    // After the header come twelve indicator bytes from 8, four zero bytes, the button colours
    // from 24 and the colours for unlit buttons from 56. The value encodes its place: 0x70 is the
    // first byte of button 7, 0xB2 the second byte of button 2.
    MessageBytes fpin;
    fpin.letters("FPIN").be32(140).hex("010203040506070809101112").zeros(4);
    for (int k = 0; k < 8; ++k)
        fpin.u8(quint8(0x10 * k)).u8(quint8(0x10 * k + 1)).u8(quint8(0x10 * k + 2)).u8(quint8(k));
    for (int k = 0; k < 8; ++k)
        fpin.u8(quint8(0xA0 + k)).u8(quint8(0xB0 + k)).u8(quint8(0xC0 + k));
    // Byte 128 is the second layout's backlight, byte 129 the port count.
    fpin.zeros(48).u8(200).u8(4).padTo(140);
    ASSERT_EQ(fpin.size(), 140);

    FrontPanelInfo panel;
    panel.SetStringValue(false, fpin.bytes());
    EXPECT_EQ(panel.pcbIndicators(0), 0x01);
    EXPECT_EQ(panel.pcbIndicators(11), 0x12);
    // The colours are one flat array, so an index is button times width plus component: 4 * 7 + 0
    // = 28 here, and 3 * 2 + 1 = 7 in the array with three bytes per button.
    EXPECT_EQ(panel.fnButtonRGBA(4 * 7 + 0), 0x70);
    EXPECT_EQ(panel.fnButtonRGBA(31), 7) << "the eighth button's flash value";
    EXPECT_EQ(panel.fnButtonOffRGB(3 * 2 + 1), 0xB2);
    EXPECT_EQ(panel.fnButtonOffRGB(23), 0xC7);
    EXPECT_EQ(panel.portCount(), 4);
    // Both classes accept the same 140 bytes without complaint, so loading tells nothing about
    // which layout fits; the caller has to know.
    FrontPanelInfo_MV2 sameBytes;
    sameBytes.SetStringValue(false, fpin.bytes());
    EXPECT_EQ(sameBytes.lcdBacklight(), 200);
    // Setting the port count has to touch byte 129 alone, because its neighbour at 128 belongs to
    // the backlight in the other layout.
    FrontPanelInfo made;
    made.setPortCount(6);
    EXPECT_EQ(made.StringValue(false).at(129), '\x06');
    EXPECT_EQ(made.StringValue(false).at(128), '\0');

    // The display text takes bytes 48 to 127, where the first layout keeps button colours. The run
    // of spaces inside the text is kept, while the NUL padding behind it is not part of the
    // result.
    MessageBytes lcd;
    lcd.letters("FPIN").be32(140).padTo(48).text(QStringLiteral("Show: Gala      Cue 12"), 80).padTo(140);
    FrontPanelInfo_MV2 second;
    second.SetStringValue(false, lcd.bytes());
    EXPECT_EQ(second.lcdData(), "Show: Gala      Cue 12");

    // The number given here decides between the two layouts, and the pair holds one value for each
    // answer.
    EXPECT_TRUE(FrontPanelInfo_MV2::UsesLayout(0x0123));
    EXPECT_FALSE(FrontPanelInfo_MV2::UsesLayout(0x1023));
}

TEST(ShowInfo, ReadsThePathAsUtf8InTheShowRelativeForm)
{
    // showPath is the field as sent, and ActiveShowPath makes two changes to it. A leading
    // "/mnt/card/" is removed whatever its letter case, and a closing slash is added unless there
    // is one, so "/MNT/CARD/Demo" becomes "Demo/". Without the slash behind "card" the prefix does
    // not match and the path stays absolute. An empty path stays empty and does not become "/". A
    // path of 256 bytes fills the field without a NUL and must be read whole.
    const struct
    {
        QByteArray pathField;
        QString showPath;
        QString activeShowPath;
    } cases[] = {
        { "/mnt/card/X", "/mnt/card/X", "X/" },
        { "/MNT/CARD/Demo", "/MNT/CARD/Demo", "Demo/" },
        { "/mnt/card/shows/Gala", "/mnt/card/shows/Gala", "shows/Gala/" },
        { "/mnt/card/shows/Gala/", "/mnt/card/shows/Gala/", "shows/Gala/" },
        { "shows/Gala", "shows/Gala", "shows/Gala/" },
        { "shows/Gala/", "shows/Gala/", "shows/Gala/" },
        { "/var/shows/Gala", "/var/shows/Gala", "/var/shows/Gala/" },
        { "/mnt/card", "/mnt/card", "/mnt/card/" },
        { "", "", "" },
        { "/mnt/card/Caf\xc3\xa9", QStringLiteral("/mnt/card/Caf\u00e9"), QStringLiteral("Caf\u00e9/") },
        { QByteArray(256, 'a'), QString(256, 'a'), QString(256, 'a') + '/' },
    };
    for (const auto &c : cases) {
        // The path starts at byte 76, after the 8-byte header and 68 zeros, and 76 + 256 = 332 is
        // the whole record.
        const QByteArray show = MessageBytes()
                                    .letters("SHOW")
                                    .be32(332)
                                    .zeros(68)
                                    .raw(c.pathField.leftJustified(256, '\0'))
                                    .bytes();
        ShowInfo info;
        info.SetStringValue(false, show);
        EXPECT_EQ(info.showPath(), c.showPath);
        EXPECT_EQ(info.ActiveShowPath(), c.activeShowPath);
    }
}

TEST(VariablesListMesage, ListTextIsTheLengthLessTwelveBytesWithinTheRecord)
{
    const QByteArray list = "a=1\rb=Text";
    // The text begins at byte 12 and can hold 8208 - 12 = 8196 bytes. Length 15 therefore gives
    // three characters, "a=1". A length of 4 must give an empty text: 4 - 12 in unsigned numbers
    // would be a huge count. A length of 400 with ten text bytes ends where the text does, and
    // 0xFFFFFFFF must stop at the end of the record.
    const struct
    {
        const char *name;
        quint32 length;
        QByteArray textBytes;
        QString expected;
    } cases[] = {
        { "as sent", quint32(12 + list.size()), list, QString::fromLatin1(list) },
        { "shorter length", 15, list, "a=1" },
        { "header only", 12, list, "" },
        { "length below the header", 4, list, "" },
        { "length past the bytes received", 400, list, QString::fromLatin1(list) },
        { "length past the record", 0xFFFFFFFF, QByteArray(8196, 'x'), QString(8196, 'x') },
    };
    for (const auto &c : cases) {
        VariablesListMesage varl;
        varl.SetStringValue(false,
                            MessageBytes().letters("VARL").be32(c.length).zeros(4).raw(c.textBytes).bytes());
        EXPECT_EQ(varl.listText(), c.expected) << c.name;
    }
}

TEST(PlaybackDataMessage, ReadsItsFields)
{
    // The positions given to padTo fix the layout: the stack name at 80, the playback name at 160
    // and, 32 bytes on, the access flags at 192. The name has five letters but six bytes in UTF-8,
    // so decoding it byte by byte would show.
    const QByteArray plad = MessageBytes()
                                .letters("PLAD")
                                .be32(200)
                                .u8(5)
                                .u8(0xA1)
                                .u8(3)
                                .zeros(1)
                                .padTo(80)
                                .text(QStringLiteral("Main"), 16)
                                .padTo(160)
                                .text(QStringLiteral("B\u00fchne"), 32)
                                .u8(0x02)
                                .padTo(200)
                                .bytes();
    PlaybackDataMessage playback;
    playback.SetStringValue(false, plad);
    EXPECT_EQ(playback.messageID(), WebSocketMessages::PLAD);
    EXPECT_EQ(playback.playbackNumber(), 5);
    // 0xA1 is 0x80 + 0x20 + 0x01, and the three flags tested next must all be among these bits.
    EXPECT_EQ(playback.playbackFlags(), 0xA1);
    EXPECT_TRUE(playback.playbackFlags() & PlaybackDataMessage::StoppedFlag);
    EXPECT_TRUE(playback.playbackFlags() & PlaybackDataMessage::DisabledFlag);
    EXPECT_TRUE(playback.playbackFlags() & PlaybackDataMessage::LTPDisabledFlag);
    EXPECT_EQ(playback.playbackMode(), 3);
    EXPECT_EQ(playback.stackName(), "Main");
    EXPECT_EQ(playback.playbackName(), QStringLiteral("B\u00fchne"));
    EXPECT_TRUE(playback.accessFlags() & PlaybackDataMessage::UserAccessFlag);
}

TEST(ContextData, ReadsTheFixedPart)
{
    // The length says 80 while the record has 68 bytes, as in a message that goes on after its
    // fixed part; the record reports the number as sent.
    const QByteArray ctxd = MessageBytes()
                                .letters("CTXD")
                                .be32(80)
                                .zeros(2)
                                .u8(2)
                                .u8(7)
                                .u8(12)
                                .u8(0xFE)
                                .be16(0xFFFE)
                                .be16(0xFFFF)
                                .zeros(2)
                                .beFloat(1.5f)
                                .beFloat(0.25f)
                                .beFloat(2.0f)
                                .beFloat(0.0f)
                                .text(QStringLiteral("Main"), 16)
                                .text(QStringLiteral("Stage Left"), 16)
                                .bytes();
    ASSERT_EQ(ctxd.size(), ContextData::Size);
    ContextData fixed;
    fixed.SetStringValue(false, ctxd);
    EXPECT_EQ(fixed.length(), 80u);
    // The values are raw here: playback 2 stays 2 and the flags keep all their bits. Lowering the
    // playback by one and reducing the flags to bit 0 happens when CmdContext decodes the message.
    EXPECT_EQ(fixed.playback(), 2);
    EXPECT_EQ(fixed.targetKind(), 7);
    EXPECT_EQ(fixed.playbackCount(), 12);
    EXPECT_EQ(fixed.contextFlags(), 0xFE);
    // Both numbers are signed, so ff fe is -2 and not 65534.
    EXPECT_EQ(fixed.page(), -2);
    EXPECT_EQ(fixed.stationAt(), -1);
    const FadeTimes times = fixed.fadeTimes();
    EXPECT_EQ(times.upTime, 1.5f);
    EXPECT_EQ(times.upDelay, 0.25f);
    EXPECT_EQ(times.downTime, 2.0f);
    EXPECT_EQ(times.downDelay, 0.0f);
    EXPECT_EQ(fixed.stackName(), "Main");
    EXPECT_EQ(fixed.zoneName(), "Stage Left");
}

TEST(CmdContext, TextAndBitSetFieldsAreCutPaddedAndReadToTheirLastByte)
{
    CmdContext context;
    // The field has 16 bytes and a text may use them all, so no room is kept for a NUL and the
    // getter must stop at the field's end.
    context.setStackName(QStringLiteral("A stack name longer than sixteen"));
    EXPECT_EQ(context.stackName(), "A stack name lon");
    context.setZoneName(QStringLiteral("Zone"));
    EXPECT_EQ(context.zoneName(), "Zone");
    // Reads the raw bytes to show that the rest of the field is zeroed, which the getter alone
    // could not tell.
    EXPECT_EQ(context.StringValue(true).mid(40, 16), QByteArray("Zone").leftJustified(16, '\0'));
    // Zeros inside the set are kept and those at its end dropped, so 80 00 01 00 00 comes back as
    // 80 00 01. The length of the result is therefore not the length that was set.
    context.setSelectBuf(QByteArray::fromHex("8000010000"));
    EXPECT_EQ(Hex(context.selectBuf()), Hex(QByteArray::fromHex("800001"))) << "up to the last non-zero byte";
    // 200 bytes are cut to 128. Byte 6328, where the filter buffer begins, would hold 01 if the
    // copy ran on.
    context.setStationBuf(QByteArray(200, '\x01'));
    EXPECT_EQ(context.stationBuf(), QByteArray(128, '\x01'));
    EXPECT_EQ(context.StringValue(true).at(6328), '\0') << "the station buffer stays inside its 128 bytes";
}

TEST(ExecuteDravishMessage, EncodesTheHeaderAndTheTextUnchanged)
{
    // The length counts the 20 header bytes and the text's bytes, not its characters: "GO" gives
    // 22, and so does the single letter c3 a9. The number goes out in its low 16 bits, so 65537 is
    // sent as 1 and -1 as ff ff. The flag is byte 13, and the text follows at 20 without a closing
    // NUL.
    const struct
    {
        QByteArray text;
        qint64 number;
        bool flag;
        QByteArray expected;
    } cases[] = {
        { "", 0, false, MessageBytes().letters("EXMV").be32(20).zeros(12).bytes() },
        { "GO", 0, false, MessageBytes().letters("EXMV").be32(22).zeros(12).raw("GO").bytes() },
        { "LOG 1", 65537, true,
          MessageBytes().letters("EXMV").be32(25).be16(1).be16(0).u8(0).u8(1).zeros(6).raw("LOG 1").bytes() },
        { "X", -1, false, MessageBytes().letters("EXMV").be32(21).be16(0xFFFF).zeros(10).raw("X").bytes() },
        { "\xc3\xa9", 300, true,
          MessageBytes().letters("EXMV").be32(22).be16(300).zeros(3).u8(1).zeros(6).hex("c3a9").bytes() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Hex(ExecuteDravishMessage::Encode(c.text, c.number, c.flag)), Hex(c.expected))
            << c.text.data();
}

TEST(FrontPanelEventMessage, EncodesSixteenBigEndianBytes)
{
    // The expected text groups the fields: letters, length 0x10 = 16, event, x, y and two zero
    // bytes. fromHex skips the spaces. Negative coordinates go out in two's complement, -2 as ff
    // fe, and 300 is 01 2c.
    const struct
    {
        qint16 event, x, y;
        const char *expected;
    } cases[] = {
        { FrontPanelEventMessage::Press, 5, 300, "46504556 00000010 0001 0005 012c 0000" },
        { FrontPanelEventMessage::Drag, 10, 20, "46504556 00000010 0002 000a 0014 0000" },
        { FrontPanelEventMessage::Release, -1, -2, "46504556 00000010 0000 ffff fffe 0000" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Hex(FrontPanelEventMessage::Encode(c.event, c.x, c.y)),
                  Hex(QByteArray::fromHex(c.expected)));
}

TEST(CPUInfo, ReadsTheLittleEndianReplyBody)
{
    // Unlike the socket messages this reply is little-endian, so 10 0e 00 00 is 0x0E10 = 3600
    // seconds. The parts follow the record without gaps, with the firmware text at 76, the
    // processor type at 94 and the last text filling bytes 112 to 143.
    const QByteArray body = MessageBytes()
                                .hex("100e0000")
                                .le32(0x00018000)
                                .le32(0x00008000)
                                .le32(0x00004000)
                                .le32(250000)
                                .le32(100000)
                                .zeros(28)
                                .le32(1024)
                                .zeros(4)
                                .le32(140000)
                                .le32(47500)
                                .le16(4)
                                .le16(1600)
                                .le16(0xFFFF)
                                .zeros(2)
                                .text(QStringLiteral("iop 2.1"), 16)
                                .le16(120)
                                .u8(3)
                                .zeros(1)
                                .text(QStringLiteral("1.4.2"), 16)
                                .text(QStringLiteral("core 5.2.0 (2024)"), 32)
                                .bytes();
    ASSERT_EQ(body.size(), CPUInfo::Size);
    CPUInfo cpu;
    // true leaves the bytes unswapped, which is right for a little-endian reply on a little-endian
    // host; false would reverse the numbers.
    cpu.SetStringValue(true, body);
    EXPECT_EQ(cpu.uptime(), 3600u);
    EXPECT_EQ(cpu.loads(0), 0x18000u);
    EXPECT_EQ(cpu.loads(2), 0x4000u);
    EXPECT_EQ(cpu.totalRAM(), 250000u);
    EXPECT_EQ(cpu.freeRAM(), 100000u);
    EXPECT_EQ(cpu.memUnit(), 1024u);
    EXPECT_EQ(cpu.usedRAM(), 140000u);
    EXPECT_EQ(cpu.cpuTemperature(), 47500u);
    EXPECT_EQ(cpu.cpuCores(), 4);
    EXPECT_EQ(cpu.cpuMaxMHz(), 1600);
    EXPECT_EQ(cpu.cpuMinMHz(), -1);
    EXPECT_EQ(cpu.iopFirmware(), "iop 2.1");
    EXPECT_EQ(cpu.iopMHz(), 120);
    EXPECT_EQ(cpu.cpuType(), 3);
    // The text starts with a space, which belongs to the result and has to be kept when the names
    // are changed.
    EXPECT_EQ(CPUInfo::CPUTypeText(cpu.cpuType()), " i.MX8M Mini");
    EXPECT_EQ(cpu.webLibVersion(), "1.4.2");
    EXPECT_EQ(cpu.coreVersion(), "core 5.2.0 (2024)");

    // Types on both sides of the known range, 0 and 4, give an empty text.
    const struct
    {
        quint8 type;
        const char *text;
    } types[] = { { 1, " PXA166" }, { 2, " i.MX8M Nano" }, { 3, " i.MX8M Mini" }, { 0, "" }, { 4, "" } };
    for (const auto &t : types)
        EXPECT_EQ(CPUInfo::CPUTypeText(t.type), QLatin1String(t.text)) << int(t.type);

    CPUInfo empty;
    empty.SetStringValue(true, QByteArray());
    EXPECT_EQ(empty.uptime(), 0u) << "an empty reply body reads as zeros";
    EXPECT_EQ(empty.coreVersion(), QString());
}

// A text field ends at its first NUL: what a device leaves behind it is not
// shown, whichever record carries the text.
TEST(DeviceRecords, TextFieldsEndAtTheirFirstNul)
{
    // 3 + 5 + 1 + 7 = 16 bytes, with an "X" after the first NUL. Trimming zeros from the end alone
    // would keep that "X" in the text.
    const QByteArray behind = QByteArray("1.2", 3) + QByteArray(5, '\0') + "X" + QByteArray(7, '\0');
    const struct
    {
        const char *what;
        QByteArray field;
        const char *text;
    } cases[] = {
        { "junk behind the NUL", behind, "1.2" },
        { "a NUL first", QByteArray(1, '\0') + "hidden", "" },
        { "the whole field", QByteArray("0123456789abcdef"), "0123456789abcdef" },
        { "trailing NULs", QByteArray("v1") + QByteArray(14, '\0'), "v1" },
    };
    for (const auto &c : cases) {
        const QByteArray field = c.field.leftJustified(16, '\0');
        // The same field is placed at 76 and at 96, where the two 16-byte texts of this record
        // lie, and the rest stays zero so that nothing else can affect the result.
        QByteArray body(CPUInfo::Size, '\0');
        body.replace(76, 16, field);
        body.replace(96, 16, field);
        CPUInfo cpu;
        cpu.SetStringValue(true, body);
        EXPECT_EQ(cpu.iopFirmware(), QLatin1String(c.text)) << c.what;
        EXPECT_EQ(cpu.webLibVersion(), QLatin1String(c.text)) << c.what;

        // The path field is 256 bytes long, so here even the case that fills 16 bytes ends at a
        // NUL, the zero at byte 92.
        QByteArray show(ShowInfo::Size, '\0');
        show.replace(76, 16, field);
        ShowInfo info;
        info.SetStringValue(false, show);
        EXPECT_EQ(info.showPath(), QLatin1String(c.text)) << c.what;
    }
    // A bit set is no text: it keeps its zero bytes up to its last set one.
    CmdContext context;
    // Read like a text, 01 00 00 02 would end after its first byte and lose the last one.
    context.setSelectBuf(QByteArray::fromHex("01000002"));
    EXPECT_EQ(context.selectBuf(), QByteArray::fromHex("01000002"));
}
