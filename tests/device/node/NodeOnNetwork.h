// A node on a network of the test's own: the Lintra network the node sends
// through, a listener at the node's address that collects what it sends, and
// builders of the messages a node sends back.
#pragma once

#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/text/StringConversions.h"
#include "device/DeviceServices.h"
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace NodeTest {

constexpr quint32 kSerial = 305419896; // 0x12345678

class FakeNetwork : public LintraNetwork
{
public:
    QUdpSocket *unicast = nullptr;
    quint32 lintraSourceID() const override { return 0xA1B2C3D4; }
    QUdpSocket *lintraUnicastSocket() const override { return unicast; }
    QList<QUdpSocket *> lintraGroupSockets() const override { return {}; }
};

// One message as the node sent it.
struct Sent
{
    QString code; // "M?"
    QByteArray payload;
};

inline QString CodeText(quint16 code)
{
    return QString(QChar(char16_t(code >> 8))) + QChar(char16_t(code & 0xFF));
}

inline QStringList Codes(const QList<Sent> &sent)
{
    QStringList codes;
    for (const Sent &message : sent)
        codes.append(message.code);
    return codes;
}

// The fields of a discovery reply ("AR"); the defaults are a node of two
// modules at 127.0.0.1, so its unicast messages reach the listener.
struct Reply
{
    quint8 moduleCount = 2;
    quint8 configTag = 1;
    QList<quint8> moduleTags = QList<quint8>(16, 1);
    quint32 firmware = StringConversions::VersionStringToUInt32(QStringLiteral("2.1.0"));
    quint32 ipAddress = 0x7F000001;
    quint8 flags = 0;
    QByteArray moduleMap = QByteArray(16, '\0');
    QByteArray name = "Stage Left";
    bool nameTerminated = true;
    quint32 uptime = 90061;

    QByteArray payload() const
    {
        LintraDefinitions::LintraARPReplyMessage reply;
        reply.setModelID(0x3001);
        reply.setModuleCount(moduleCount);
        reply.setConfigETag(configTag);
        reply.setFirmware(firmware);
        reply.setIpAddress(ipAddress);
        reply.setSubnetMask(0xFFFFFF00);
        reply.setGateway(0x7F0000FE);
        for (int i = 0; i < 6; ++i)
            reply.setMacAddress(i, quint8(0xA0 + i));
        reply.setStatusLED(0x21);
        reply.setFlags(flags);
        reply.setModuleMap(moduleMap);
        reply.setModuleLED(QByteArray(16, '\x11'));
        for (int i = 0; i < 16; ++i)
            reply.setModuleETag(i, moduleTags.value(i));
        reply.setUptimeSeconds(uptime);
        return reply.StringValue(true) + name + (nameTerminated ? QByteArray(1, '\0') : QByteArray());
    }
};

inline LintraDefinitions::LintraPacketHeader Header(quint16 code)
{
    LintraDefinitions::LintraPacketHeader header;
    header.setMagic(LintraDefinitions::LintraMagic);
    header.setSenderID(kSerial);
    header.setTargetID(1);
    header.setMessageCode(code);
    return header;
}

// A version-1 module configuration of the slot: every endpoint empty.
inline QByteArray ModuleConfig(quint8 index, const QByteArray &name = "Module")
{
    QByteArray payload(192, '\0');
    payload[0] = char(index);
    payload[3] = 1;
    return payload + name + QByteArray(1, '\0');
}

// A node whose messages are collected; every test of it runs in a network
// namespace of its own.
class NodeOnPrivateNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << mNetwork.error().toStdString();
        ASSERT_TRUE(mUnicast.bind(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(mListener.bind(QHostAddress::LocalHost, LintraDefinitions::LintraPort));
        mFakeNetwork.unicast = &mUnicast;
        // Counted as the node writes them (the signal comes from inside writeDatagram).
        QObject::connect(&mUnicast, &QIODevice::bytesWritten, [this](qint64) { ++mWritten; });
        node.setLintraNetwork(&mFakeNetwork);
        QCoreApplication::setApplicationVersion(QStringLiteral("6.0.0b2"));
        hooks.setNow(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC));
    }
    void TearDown() override { DeviceServices::ResetAll(); }

    void deliver(quint16 code, const QByteArray &payload) { node.HandleLintraMessage(Header(code), payload); }
    void reply(const Reply &fields = Reply()) { deliver(Node::kCodeDiscoveryReply, fields.payload()); }
    // The first reply and the answers to every request it brought.
    void loadNode(const Reply &fields = Reply())
    {
        reply(fields);
        QByteArray config(128, '\0');
        config[13] = 1;
        deliver(Node::kCodeNodeConfig, config);
        for (int i = 0; i < fields.moduleCount; ++i)
            deliver(Node::kCodeModuleConfig, ModuleConfig(quint8(i)));
        sent();
    }

    // What the node has sent since the last call: every datagram it wrote, however
    // late loopback hands it over (on a loaded machine the kernel may deliver it
    // only after the write has returned, and it would fall into the next call).
    QList<Sent> sent()
    {
        QList<Sent> messages;
        const auto drain = [&] {
            while (mListener.hasPendingDatagrams()) {
                const QByteArray datagram = mListener.receiveDatagram().data();
                ++mReceived;
                LintraDefinitions::LintraPacketHeader header;
                header.SetStringValue(true, datagram);
                EXPECT_EQ(header.targetID(), kSerial);
                EXPECT_EQ(int(header.payloadLength()), datagram.size() - 16);
                messages.append({ CodeText(header.messageCode()), datagram.mid(16) });
            }
            return mReceived >= mWritten;
        };
        EXPECT_TRUE(TestSupport::waitFor(drain))
            << "the node wrote " << mWritten << " datagrams, " << mReceived << " arrived";
        return messages;
    }

    // Makes the next sends fail.
    void loseNetwork() { node.setLintraNetwork(nullptr); }

    PrivateNetwork mNetwork;
    RecordingHooks hooks;
    Node node;

private:
    QUdpSocket mUnicast;
    QUdpSocket mListener;
    FakeNetwork mFakeNetwork;
    qint64 mWritten = 0;
    qint64 mReceived = 0;
};

} // namespace NodeTest
