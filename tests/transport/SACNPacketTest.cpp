/*
 * Checks SACNPacket against datagrams built by hand. SetStringValue() lays the bytes over the
 * record, the getters give the multi-byte numbers in host order, and StringValue(false) must give
 * back the wire bytes. The cases cover a full packet, datagrams cut or extended around field
 * borders, and an identifier that does not match.
 */
#include "transport/SACNPacket.h"
#include "E131Packets.h"

#include <gtest/gtest.h>

using SACNProtocol::SACNPacket;

namespace {

// Gives 3, 10, 17 and so on, wrapping at 256: i = 36 gives 255, i = 37 gives 6. Slot 0 is 3 and
// slot 511 is 252, so losing either at a size border shows as a 0.
QByteArray Slots(int count)
{
    QByteArray values(count, '\0');
    for (int i = 0; i < count; ++i)
        values[i] = char((i * 7 + 3) & 0xFF);
    return values;
}

} // namespace

TEST(SACNPacket, FullUniverseRoundTrip)
{
    const QByteArray sent = E131Packets::DataPacket(7, 150, 42, Slots(512), "Desk \xC3\xA4");
    ASSERT_EQ(sent.size(), 638);
    SACNPacket packet;
    packet.SetStringValue(false, sent);

    EXPECT_EQ(packet.preambleSize(), 0x0010);
    EXPECT_EQ(packet.postambleSize(), 0);
    EXPECT_EQ(packet.packetIdentifier(), E131Packets::Identifier());
    EXPECT_EQ(packet.rootFlagsAndLength(), 0x7000 | 622);
    EXPECT_EQ(packet.rootVector(), 4u);
    EXPECT_EQ(packet.cid().toHex(), QByteArray("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(packet.framingFlagsAndLength(), 0x7000 | 600);
    EXPECT_EQ(packet.framingVector(), 2u);
    // "Desk " and the two UTF-8 bytes of the last letter make 7 bytes; 57 zeros fill the field up
    // to its 64.
    EXPECT_EQ(packet.sourceName(), QByteArray("Desk \xC3\xA4") + QByteArray(57, '\0'));
    EXPECT_EQ(packet.priority(), 150);
    EXPECT_EQ(packet.reserved().toHex(), QByteArray("1234")); // not converted
    EXPECT_EQ(packet.sequenceNumber(), 42);
    EXPECT_EQ(packet.universe(), 7);
    EXPECT_EQ(packet.dmpFlagsAndLength(), 0x7000 | 523);
    EXPECT_EQ(packet.dmpVector(), 0x02);
    EXPECT_EQ(packet.addressAndDataType(), 0xA1);
    EXPECT_EQ(packet.firstPropertyAddress(), 0);
    EXPECT_EQ(packet.addressIncrement(), 1);
    EXPECT_EQ(packet.propertyValueCount(), 513);
    EXPECT_EQ(packet.startCode(), 0);
    EXPECT_EQ(packet.data(), Slots(512));

    EXPECT_EQ(packet.StringValue(false), sent);
    // Swapping twice must restore the record, so no field may be swapped in one direction only.
    packet.EndianSwap();
    packet.EndianSwap();
    EXPECT_EQ(packet.StringValue(false), sent);
    // Host order in the record: the little-endian image differs exactly in the swapped fields.
    QByteArray host = packet.StringValue(true);
    // Offset 113 holds the universe, 7. Offset 123 holds the count, 513 = 0x0201, hence 01 02
    // reversed from the wire. Offset 18 holds the four-byte root vector, 4.
    EXPECT_EQ(host.mid(113, 2).toHex(), QByteArray("0700"));
    EXPECT_EQ(host.mid(123, 2).toHex(), QByteArray("0102"));
    EXPECT_EQ(host.mid(18, 4).toHex(), QByteArray("04000000"));
}

// Shorter datagrams fill a cleared record; values they do not carry read 0.
// Longer ones give their first 638 bytes.
TEST(SACNPacket, BoundarySizes)
{
    const QByteArray full = E131Packets::DataPacket(1, 100, 9, Slots(512));
    const struct
    {
        int size;
        int slotsCarried;
    } sizes[] = { { 0, 0 }, { 124, 0 }, { 125, 0 }, { 126, 0 }, { 127, 1 }, { 637, 511 }, { 638, 512 } };
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.size);
        SACNPacket packet;
        // Filling the record with 0xFF first makes any byte that Clear() leaves behind show up in
        // the checks below.
        packet.SetStringValue(false, QByteArray(638, '\xFF'));
        packet.Clear();
        packet.SetStringValue(false, full.left(s.size));
        EXPECT_EQ(packet.data(), Slots(s.slotsCarried) + QByteArray(512 - s.slotsCarried, '\0'));
        EXPECT_EQ(packet.universe(), s.size >= 115 ? 1 : 0);
        // The count lies at offsets 123 and 124. With 124 bytes only its high byte 0x02 has
        // arrived, which reads as 0x0200; one byte more completes 513.
        EXPECT_EQ(packet.propertyValueCount(), s.size >= 125 ? 513 : s.size == 124 ? 0x0200 : 0);
        EXPECT_EQ(packet.StringValue(false), full.left(s.size) + QByteArray(638 - s.size, '\0'));
    }
    SACNPacket packet;
    packet.SetStringValue(false, full + QByteArray(100, '\x77'));
    EXPECT_EQ(packet.StringValue(false), full);
}

TEST(SACNPacket, CorruptedIdentifierIsKeptAsReceived)
{
    QByteArray sent = E131Packets::DataPacket(3, 100, 1, Slots(512));
    sent[9] = '8'; // "ASC-E1.18"
    SACNPacket packet;
    packet.SetStringValue(false, sent);
    EXPECT_NE(packet.packetIdentifier(), E131Packets::Identifier());
    // Parsing does not refuse a foreign identifier, so a reader has to compare it; the fields
    // after it are read as usual.
    EXPECT_EQ(packet.packetIdentifier(), sent.mid(4, 12));
    EXPECT_EQ(packet.universe(), 3);
    EXPECT_EQ(packet.StringValue(false), sent);
}
