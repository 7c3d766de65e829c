// OLA's E1.31 plugin as the sender: what a real sACN source puts on the wire
// must read back through the record. olad refuses root and binds the first
// non-loopback interface, so it runs as nobody inside a namespace of the
// test's own that holds only lo and one veth pair.
#include "E131Packets.h"
#include "OlaPeer.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "transport/SACNPacket.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

using SACNProtocol::SACNPacket;

namespace {

// Builds the network, then the receiver, then olad, in that order: the receiver has joined the
// group before the first frame can be sent. Each step is an ASSERT, so a failed one ends the
// set-up and the test body does not run.
class SACNFromOLA : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << mNetwork.error().toStdString();
        ASSERT_TRUE(mNetwork.addVethPair(QStringLiteral("ovA"), QStringLiteral("10.77.0.1/24"),
                                         QStringLiteral("ovB"), QStringLiteral("10.77.0.2/24")))
            << mNetwork.error().toStdString();
        ASSERT_TRUE(
            mNetwork.ip({ QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("239.0.0.0/8"),
                          QStringLiteral("dev"), QStringLiteral("ovA") }))
            << mNetwork.error().toStdString();

        // Universe 1's group.
        const QHostAddress group(QStringLiteral("239.255.0.1"));
        ASSERT_TRUE(
            mReceiver.bind(group, 5568, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
        // The group is joined on ovB, the far end of the pair, so what arrives has really crossed
        // the link from ovA.
        ASSERT_TRUE(
            mReceiver.joinMulticastGroup(group, QNetworkInterface::interfaceFromName(QStringLiteral("ovB"))));

        OlaOptions options;
        options.ip = QStringLiteral("10.77.0.1");
        ASSERT_TRUE(mOla.start(options));
        ASSERT_TRUE(mOla.patch(0, 1));
    }

    void TearDown() override { mOla.stop(); }

    // Sends the values on universe 1 and waits for the datagram that carries them.
    // ola_set_dmx waits for olad to take the frame; the streaming client may exit first.
    QByteArray Send(const QByteArray &values)
    {
        EXPECT_TRUE(mOla.setDmx(1, values));
        // A datagram counts only if both its size and its slots match. After Values(4) a repeated
        // frame of 126 + 4 = 130 bytes is thus not taken for the 126 + 24 = 150 bytes of
        // Values(24). If none comes in time, the check fails without ending the test and the
        // result is empty.
        QByteArray found;
        QList<qsizetype> seen;
        EXPECT_TRUE(TestSupport::waitFor([&] {
            while (mReceiver.hasPendingDatagrams()) {
                const QByteArray datagram = mReceiver.receiveDatagram().data();
                seen << datagram.size();
                if (datagram.size() == 126 + values.size() && datagram.mid(126) == values)
                    found = datagram;
            }
            return !found.isEmpty();
        })) << "no E1.31 datagram with "
            << values.size() << " slots";
        return found;
    }

    // Members are destroyed in reverse order, so the peer and the socket go before the network
    // they use.
    PrivateNetwork mNetwork;
    QUdpSocket mReceiver;
    OlaPeer mOla;
};

// Gives 1, 14, 27, 40 and so on, wrapping at 256 (i = 20 gives 261, kept as 5). The first slots
// are not 0, so they can't be mistaken for slots that were never filled.
QByteArray Values(int count)
{
    QByteArray values(count, '\0');
    for (int i = 0; i < count; ++i)
        values[i] = char((i * 13 + 1) & 0xFF);
    return values;
}

} // namespace

TEST_F(SACNFromOLA, FullUniverseReadsBackFieldByField)
{
    const QByteArray sent = Send(Values(512));
    ASSERT_EQ(sent.size(), 638);
    SACNPacket packet;
    packet.SetStringValue(false, sent);
    EXPECT_EQ(packet.preambleSize(), 0x0010);
    EXPECT_EQ(packet.packetIdentifier(), E131Packets::Identifier());
    // Each layer's length runs from its own flags field to the end of the packet: 638 - 16 = 622
    // for the root, 638 - 38 = 600 for the framing and 638 - 115 = 523 for DMP. The upper four
    // bits are the flags, 0x7.
    EXPECT_EQ(packet.rootFlagsAndLength(), 0x7000 | 622);
    EXPECT_EQ(packet.rootVector(), 4u);
    EXPECT_EQ(packet.cid().toHex(), QByteArray("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(packet.framingFlagsAndLength(), 0x7000 | 600);
    EXPECT_EQ(packet.framingVector(), 2u);
    EXPECT_TRUE(packet.sourceName().startsWith("OLA Server\0")) << packet.sourceName().toStdString();
    EXPECT_EQ(packet.sourceName().size(), 64);
    EXPECT_EQ(packet.priority(), 100);
    EXPECT_EQ(packet.universe(), 1);
    EXPECT_EQ(packet.dmpFlagsAndLength(), 0x7000 | 523);
    EXPECT_EQ(packet.addressAndDataType(), 0xA1);
    EXPECT_EQ(packet.addressIncrement(), 1);
    // The start code is counted along with the 512 slots.
    EXPECT_EQ(packet.propertyValueCount(), 513);
    EXPECT_EQ(packet.startCode(), 0);
    EXPECT_EQ(packet.data(), Values(512));
    EXPECT_EQ(packet.StringValue(false), sent);
}

TEST_F(SACNFromOLA, ShortFrameLeavesTheOtherSlotsZeroAndSequenceAdvances)
{
    const QByteArray first = Send(Values(4));
    SACNPacket packet;
    packet.SetStringValue(false, first);
    EXPECT_EQ(packet.propertyValueCount(), 5);
    EXPECT_EQ(packet.data(), Values(4) + QByteArray(508, '\0'));

    const QByteArray second = Send(Values(24));
    SACNPacket next;
    next.SetStringValue(false, second);
    EXPECT_EQ(next.propertyValueCount(), 25);
    // Only a difference is asked for, not the next number, as olad may send further frames between
    // the two that are picked out.
    EXPECT_NE(next.sequenceNumber(), packet.sequenceNumber());
    EXPECT_EQ(next.data(), Values(24) + QByteArray(488, '\0'));
}
