#include "controller/MessageBytes.h"

#include "device/controller/messages/ModuleStatusMessage.h"
#include "device/controller/messages/WebSocketMessages.h"

#include <gtest/gtest.h>

namespace {

// The big-endian head of a "MODD" message.
MessageBytes Head(quint32 length, quint8 moduleOn = 1)
{
    MessageBytes bytes;
    bytes.letters("MODD").be32(length).zeros(4).u8(moduleOn).zeros(3);
    return bytes;
}

} // namespace

TEST(ModuleStatusMessage, MessageSizesFollowTheRecordsOfEachKind)
{
    const struct
    {
        quint8 kind;
        int size;
    } cases[] = { { 2, 544 },   { 20, 184 },  { 21, 72 },   { 22, 4640 },
                  { 24, 4640 }, { 30, 2072 }, { 0xFF, 16 }, { 3, 16 } };
    for (const auto &c : cases)
        EXPECT_EQ(ModuleStatusMessage::MessageSize(c.kind), c.size) << int(c.kind);
}

TEST(ModuleStatusMessage, DecodesADMXOutput)
{
    const QByteArray message
        = Head(544).hex("0000010010270000").le16(513).zeros(2).hex("00ff80").padTo(544).bytes();
    ASSERT_EQ(Hex(message.mid(4, 4)), "00 00 02 20");
    const std::optional<ModuleStatusMessage> decoded
        = ModuleStatusMessage::Decode(message, ModuleStatusMessage::DMX);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->head.messageID(), WebSocketMessages::MODD);
    EXPECT_EQ(decoded->head.length(), 544u);
    EXPECT_EQ(decoded->dmxStatus.direction(), 0) << "an output";
    EXPECT_EQ(PortDMXStatus::OutputRateText(decoded->dmxStatus.outputRate()), "38Hz");
    EXPECT_EQ(decoded->dmxStatus.packetCount(), 10000u);
    EXPECT_EQ(decoded->dmxPacket.slotCount(), 513);
    EXPECT_EQ(Hex(decoded->dmxPacket.dmxSlots()), "00 ff 80");

    const struct
    {
        quint8 code;
        const char *text;
    } rates[] = { { 1, "38Hz" }, { 2, "35Hz" }, { 3, "30Hz" }, { 4, "20Hz" }, { 0, "40Hz" }, { 5, "40Hz" } };
    for (const auto &rate : rates)
        EXPECT_EQ(PortDMXStatus::OutputRateText(rate.code), QLatin1String(rate.text)) << int(rate.code);
}

TEST(ModuleStatusMessage, ReadsTheRecordsOfEveryOtherKindAtTheirPositions)
{
    MessageBytes io8 = Head(184);
    io8.u8(0x9C).zeros(7);
    for (int channel = 0; channel < 8; ++channel)
        io8.u8(quint8(channel % 2))
            .u8(1)
            .u8(0)
            .u8(quint8(0x40 + channel))
            .le32(1000u + channel)
            .le32(0)
            .le32(0)
            .le32(2000u + channel);
    const auto io = ModuleStatusMessage::Decode(io8.bytes(), ModuleStatusMessage::IO8);
    ASSERT_TRUE(io);
    EXPECT_EQ(io->io8Status.vinCode(), 0x9C);
    ASSERT_EQ(io->io8Channels.size(), 8);
    EXPECT_EQ(io->io8Channels[7].direction(), 1);
    EXPECT_EQ(io->io8Channels[7].outputState(), 1);
    EXPECT_EQ(io->io8Channels[7].voltageCode(), 0x47);
    EXPECT_EQ(io->io8Channels[7].outputTimeStampA(), 1007u);
    EXPECT_EQ(io->io8Channels[7].inputTimeStampB(), 2007u);

    MessageBytes relay = Head(72);
    relay.zeros(8);
    for (int i = 0; i < 4; ++i)
        relay.u8(quint8(i & 1)).zeros(3).le32(1700000000u + i).le32(0);
    const auto relays = ModuleStatusMessage::Decode(relay.bytes(), ModuleStatusMessage::Relay);
    ASSERT_TRUE(relays);
    ASSERT_EQ(relays->relays.size(), 4);
    EXPECT_EQ(relays->relays[3].relayState(), 1);
    EXPECT_EQ(relays->relays[3].timeStampA(), 1700000003u);

    MessageBytes station = Head(2072);
    station.zeros(8);
    for (int address = 0; address < 64; ++address)
        station.u8(address == 9 ? 0x02 : 0x01).padTo(16 + 8 + 32 * (address + 1));
    const auto stations = ModuleStatusMessage::Decode(station.bytes(), ModuleStatusMessage::StationBus);
    ASSERT_TRUE(stations);
    ASSERT_EQ(stations->stations.size(), 64);
    for (int address = 0; address < 64; ++address)
        EXPECT_EQ(stations->stations[address].present(), address == 9) << address;
}

TEST(ModuleStatusMessage, LogRingsAreReadFromLogStartModulo64)
{
    for (const quint8 kind : { ModuleStatusMessage::MIDI, ModuleStatusMessage::Serial }) {
        MessageBytes bytes = Head(4640);
        bytes.le32(11).le32(22).le32(3).le16(62).le16(3);
        for (int i = 0; i < 64; ++i) {
            bytes.le32(1000u + i).u8(i == 0 ? 1 : 0).zeros(1).le16(i == 63 ? 0 : 3);
            bytes.hex(i == 63 ? "" : "903c7f").padTo(16 + 16 + 72 * (i + 1));
        }
        const auto decoded = ModuleStatusMessage::Decode(bytes.bytes(), kind);
        ASSERT_TRUE(decoded);
        const PortLogStatus &port = kind == ModuleStatusMessage::MIDI
            ? static_cast<const PortLogStatus &>(decoded->midiStatus)
            : decoded->serialStatus;
        const QList<PortLogEntry> entries = kind == ModuleStatusMessage::MIDI
            ? QList<PortLogEntry>(decoded->midiLog.begin(), decoded->midiLog.end())
            : QList<PortLogEntry>(decoded->serialLog.begin(), decoded->serialLog.end());
        EXPECT_EQ(port.receivedCount(), 11u);
        EXPECT_EQ(port.sentCount(), 22u);
        EXPECT_EQ(port.errorCount(), 3u);
        EXPECT_EQ(port.LogIndexes(), (QList<int> { 62, 63, 0 }));
        ASSERT_EQ(entries.size(), 64);
        EXPECT_EQ(entries[62].timeStamp(), 1062u);
        EXPECT_EQ(Hex(entries[62].message()), "90 3c 7f");
        EXPECT_EQ(entries[63].messageLength(), 0) << "a receive error";
        EXPECT_EQ(entries[0].direction(), 1);
    }

    const struct
    {
        quint16 start, count;
        QList<int> indexes;
    } rings[] = { { 0, 0, {} }, { 0, 2, { 0, 1 } }, { 63, 2, { 63, 0 } }, { 100, 2, { 36, 37 } } };
    for (const auto &ring : rings) {
        PortMIDIStatus status;
        status.SetStringValue(true, MessageBytes().zeros(12).le16(ring.start).le16(ring.count).bytes());
        EXPECT_EQ(status.LogIndexes(), ring.indexes) << ring.start << " " << ring.count;
    }
}

// The head's port function code names the kind of records that follow.
TEST(ModuleStatusMessage, TheFunctionCodeNamesTheKind)
{
    const struct
    {
        quint8 code, kind;
    } cases[] = { { 1, 2 },  { 2, 2 },   { 22, 22 }, { 23, 22 }, { 20, 20 }, { 21, 21 }, { 24, 24 },
                  { 30, 30 }, { 0, 0 }, { 3, 0 },   { 4, 0 },   { 25, 0 },  { 31, 0 },  { 255, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(ModuleStatusMessage::KindOfFunctionCode(c.code), c.kind) << int(c.code);
}

// A module that is off, or of a kind without records, gives the head alone; a
// message too short for its head is not decoded, one too short for its records
// gives those wholly inside it.
TEST(ModuleStatusMessage, ShortOrSwitchedOffMessages)
{
    const QByteArray dmx = Head(544).hex("0000010010270000").padTo(544).bytes();
    const struct
    {
        const char *name;
        QByteArray message;
        quint8 kind;
        bool decoded;
        bool portRecord;
        bool complete;
    } cases[] = {
        { "switched off, head only", Head(16, 0).bytes(), ModuleStatusMessage::MIDI, true, false, true },
        { "switched off, records ignored", Head(544, 0).padTo(544).bytes(), ModuleStatusMessage::DMX, true, false,
          true },
        { "no module", Head(16).bytes(), 0xFF, true, false, true },
        { "kind without records", Head(40).padTo(40).bytes(), 7, true, false, true },
        { "whole DMX message", dmx, ModuleStatusMessage::DMX, true, true, true },
        { "bytes after the records", dmx + QByteArray(9, '\x01'), ModuleStatusMessage::DMX, true, true, true },
        { "one byte short", dmx.left(543), ModuleStatusMessage::DMX, true, true, false },
        { "port record alone", dmx.left(24), ModuleStatusMessage::DMX, true, true, false },
        { "cut inside the port record", dmx.left(23), ModuleStatusMessage::DMX, true, false, false },
        { "head only of a module that is on", dmx.left(16), ModuleStatusMessage::DMX, true, false, false },
        { "cut inside the head", dmx.left(15), ModuleStatusMessage::DMX, false, false, false },
        { "empty", QByteArray(), 0xFF, false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = ModuleStatusMessage::Decode(c.message, c.kind);
        ASSERT_EQ(decoded.has_value(), c.decoded);
        if (!decoded)
            continue;
        EXPECT_EQ(decoded->moduleKind, c.kind);
        EXPECT_EQ(decoded->hasPortRecord, c.portRecord);
        EXPECT_EQ(decoded->complete, c.complete);
        EXPECT_EQ(decoded->hasDMXPacket, c.complete && c.portRecord);
        EXPECT_EQ(decoded->dmxStatus.packetCount(), c.portRecord ? 10000u : 0u);
        EXPECT_TRUE(decoded->midiLog.isEmpty());
        EXPECT_TRUE(decoded->stations.isEmpty());
    }
    // Entries up to the first cut one: a ring cut in its third entry, stations cut in the last.
    const auto midi = ModuleStatusMessage::Decode(Head(4640).padTo(32 + 72 * 2 + 71).bytes(), ModuleStatusMessage::MIDI);
    ASSERT_TRUE(midi);
    EXPECT_TRUE(midi->hasPortRecord);
    EXPECT_FALSE(midi->complete);
    EXPECT_EQ(midi->midiLog.size(), 2);
    const auto stations = ModuleStatusMessage::Decode(Head(2072).padTo(2071).bytes(), ModuleStatusMessage::StationBus);
    ASSERT_TRUE(stations);
    EXPECT_FALSE(stations->complete);
    EXPECT_EQ(stations->stations.size(), 63);
}
