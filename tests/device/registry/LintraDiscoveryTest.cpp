/*
 * Hands self-made Lintra datagrams straight to DeviceManager and checks the device list, the state
 * of the nodes and the events the delegate records. The sender id in the header selects a listed
 * node by its serial, which is refreshed and given the message. A discovery reply from an unlisted
 * sender adds a node, and one addressed to a placeholder's id replaces that placeholder. The
 * target id also tells a group message from one sent to this manager, which counts as proof that
 * unicast works.
 */
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "RegistryTestSupport.h"

#include "common/values/Variant.h"
#include "device/registry/DeviceManager.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraDefinitions.h"

#include <gtest/gtest.h>

namespace {

using LintraDefinitions::MessageCode;

// In hex this is 0x12345678. Its four bytes all differ, so a mix-up in byte order would give
// another serial and miss the listed node.
constexpr quint32 kSerial = 305419896;
// The fixture makes this the manager's own id; a datagram with it as target counts as unicast.
constexpr quint32 kManagerID = 0x11223344;

// The payload length is taken from the payload itself, so a datagram is well formed unless a test
// changes the magic or cuts bytes off the result. A payload must stay below 65536 bytes to fit the
// length field.
QByteArray Datagram(quint32 source, quint32 destination, quint16 code, const QByteArray &payload = {},
                    quint16 magic = LintraDefinitions::LintraMagic)
{
    LintraDefinitions::LintraPacketHeader header;
    header.setMagic(magic);
    header.setSenderID(source);
    header.setTargetID(destination);
    header.setMessageCode(code);
    header.setPayloadLength(quint16(payload.size()));
    return header.StringValue(true) + payload;
}

// Builds the payload of a discovery reply. The default address is the one that later shows up as
// 00:50:C2:AB:CD:EF on the created node.
QByteArray Reply(quint16 model, const QList<quint8> &mac = { 0x00, 0x50, 0xC2, 0xAB, 0xCD, 0xEF })
{
    LintraDefinitions::LintraARPReplyMessage reply;
    reply.setModelID(model);
    for (int i = 0; i < mac.size(); ++i)
        reply.setMacAddress(i, mac[i]);
    return reply.StringValue(true);
}

class LintraRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be set before a datagram comes in, since the target id is judged against it.
        manager.sourceID = kManagerID;
        manager.AddDeviceManagerDelegate(&delegate);
    }

    // Puts the node into the list directly, so the delegate records nothing for it. The last digit
    // of the MAC is the list's size at that moment: 0 for the first node, 1 for the second. That
    // gives well-formed addresses for up to ten devices.
    std::shared_ptr<RecordingNode> listedNode(const QString &serial)
    {
        auto node = std::make_shared<RecordingNode>();
        node->serial = serial;
        node->macAddress = QStringLiteral("00:50:C2:00:00:0") + QString::number(manager.devices.size());
        manager.devices.append(node);
        return node;
    }

    // First: the registry binds its ports and joins its groups inside it.
    PrivateNetwork network;
    // Declared ahead of the manager, so the hooks are in place while it is built and until it is
    // destroyed.
    RecordingHooks hooks;
    // Manual mode keeps ticks from coming between two steps of a test, so the refreshTimeout
    // values compared are those the datagrams left.
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    RecordingDelegate delegate;
};

TEST_F(LintraRegistry, ListedSenderIsRefreshedAndGetsEveryMessage)
{
    // Two nodes share a serial on purpose: the first in the list takes the messages and the twin
    // has to stay untouched.
    const auto node = listedNode(QString::number(kSerial));
    const auto twin = listedNode(QString::number(kSerial));
    const qint64 counterBefore = node->unicastSuccessCounter;

    // The byte 0x80 is not valid UTF-8 on its own, so a payload that passed through a text
    // conversion on its way would no longer compare equal.
    manager.NodeDiscoverySocketDataAvailable(
        Datagram(kSerial, LintraDefinitions::LintraNoID, MessageCode('N', '!'), "\x01\x80"));
    EXPECT_FALSE(node->stateUnknown);
    EXPECT_EQ(node->refreshTimeout, 3);
    EXPECT_EQ(node->unicastSuccessCounter, counterBefore) << "a group message proves no unicast";
    EXPECT_EQ(node->messages, QList<quint16> { MessageCode('N', '!') });
    // The payload's bytes one to one.
    EXPECT_EQ(node->payloads, QList<QByteArray> { QByteArray("\x01\x80", 2) });
    // The node left its unknown state, which is reported once and under the MAC of the first node.
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("ChangedState 00:50:C2:00:00:00") });

    // The same sender, now writing to the manager's own id: this sets the unicast counter to 5,
    // and the node receives its second message.
    manager.NodeDiscoverySocketDataAvailable(Datagram(kSerial, kManagerID, MessageCode('M', '!')));
    EXPECT_EQ(node->unicastSuccessCounter, 5);
    EXPECT_EQ(node->messages.size(), 2);
    EXPECT_TRUE(twin->messages.isEmpty());
    EXPECT_EQ(twin->refreshTimeout, 0);
}

TEST_F(LintraRegistry, DatagramsThatDoNotFitAreDropped)
{
    const auto node = listedNode(QString::number(kSerial));
    // The first two rows carry the serial of the listed node, so they would reach it if the magic
    // or the length went unchecked; 15 bytes is one short of the 16-byte header. The senders 7 to
    // 11 are unlisted, so a reply wrongly accepted from one of them would lengthen the list.
    const QByteArray cases[] = {
        Datagram(kSerial, kManagerID, MessageCode('N', '!'), {}, 0x4C55),
        Datagram(kSerial, kManagerID, MessageCode('N', '!')).left(15),
        QByteArray(),
        // Another program's query, and replies that name no device kind.
        Datagram(7, LintraDefinitions::LintraNoID, MessageCode('A', '?')),
        Datagram(8, LintraDefinitions::LintraNoID, MessageCode('A', 'R'), Reply(0x5001)),
        Datagram(9, LintraDefinitions::LintraNoID, MessageCode('A', 'R'), Reply(0x3001).left(83)),
        // A controller or touchscreen reply would give a device with no serial.
        Datagram(10, LintraDefinitions::LintraNoID, MessageCode('A', 'R'), Reply(120)),
        Datagram(11, LintraDefinitions::LintraNoID, MessageCode('A', 'R'), Reply(0x1001)),
    };
    for (const QByteArray &datagram : cases)
        manager.NodeDiscoverySocketDataAvailable(datagram);
    EXPECT_EQ(manager.devices.size(), 1);
    EXPECT_TRUE(node->messages.isEmpty());
    EXPECT_TRUE(delegate.events.isEmpty());
}

TEST_F(LintraRegistry, ReplyFromAnUnlistedNodeAddsIt)
{
    manager.NodeDiscoverySocketDataAvailable(
        Datagram(kSerial, kManagerID, MessageCode('A', 'R'), Reply(0x3001)));
    ASSERT_EQ(manager.devices.size(), 1);
    Device &node = *manager.devices[0];
    EXPECT_NE(dynamic_cast<Node *>(&node), nullptr);
    EXPECT_EQ(node.refreshTimeout, 3);
    // The reply was addressed to kManagerID, so the new node starts with unicast already proven.
    EXPECT_EQ(node.unicastSuccessCounter, 5);
    EXPECT_FALSE(node.stateUnknown);
    EXPECT_EQ(delegate.events.last(), QStringLiteral("ListUpdated"));

    // Emptying the list makes the sender unlisted again. The datagram that added a node above must
    // add nothing in staged mode.
    manager.devices.clear();
    manager.internalStagedMode = true;
    manager.NodeDiscoverySocketDataAvailable(
        Datagram(kSerial, kManagerID, MessageCode('A', 'R'), Reply(0x3001)));
    EXPECT_TRUE(manager.devices.isEmpty());
}

TEST_F(LintraRegistry, AnswerToAPlaceholderReplacesIt)
{
    // The placeholder's MAC, fe:00:00:00:00:07, corresponds to the id 0xFE000007 used as target
    // below: FE at the top and 7 at the bottom.
    auto placeholder = std::make_shared<CountingUnknownDevice>();
    placeholder->macAddress = QStringLiteral("fe:00:00:00:00:07");
    placeholder->externalAddress->setValue(QStringLiteral("10.1.2.3:52740"));
    manager.devices.append(placeholder);

    // Anything but a discovery reply to the placeholder's id is dropped.
    manager.NodeDiscoverySocketDataAvailable(Datagram(kSerial, 0xFE000007, MessageCode('N', '!')));
    EXPECT_EQ(manager.devices.size(), 1);
    EXPECT_EQ(placeholder->disposed, 0);

    manager.NodeDiscoverySocketDataAvailable(
        Datagram(kSerial, 0xFE000007, MessageCode('A', 'R'), Reply(0x3001)));
    ASSERT_EQ(manager.devices.size(), 1);
    // Disposed exactly once; a placeholder dropped without it, or disposed twice, fails here.
    EXPECT_EQ(placeholder->disposed, 1);
    Device &node = *manager.devices[0];
    EXPECT_NE(dynamic_cast<Node *>(&node), nullptr);
    // The MAC and the model come from the reply's payload and the serial from the header's sender
    // id, while the external address is carried over from the placeholder.
    EXPECT_EQ(node.macAddress, QStringLiteral("00:50:C2:AB:CD:EF"));
    EXPECT_EQ(node.serial, QString::number(kSerial));
    EXPECT_EQ(node.model, 0x3001);
    EXPECT_EQ(Variant::ToString(node.externalAddress->value()), QStringLiteral("10.1.2.3:52740"));
    EXPECT_EQ(node.unicastSuccessCounter, 5);
    // Found again by its serial: the reply that made it reached it.
    EXPECT_EQ(node.refreshTimeout, 3);
    EXPECT_FALSE(node.stateUnknown);

    // With the placeholder gone, the same id is any listed sender's datagram.
    manager.NodeDiscoverySocketDataAvailable(Datagram(kSerial, 0xFE000007, MessageCode('N', '!')));
    EXPECT_EQ(manager.devices.size(), 1);
}

TEST_F(LintraRegistry, ControllerAnsweringForAPlaceholderTakesItsIdentity)
{
    // The created placeholder gets the MAC FE:00:00:00:00:01, hence the target id in the next
    // call. Model 120 is dropped when it comes unasked, but here the reply answers a placeholder,
    // and the sender id supplies the serial.
    manager.CreateNewUnknownDevice(QStringLiteral("10.1.2.3"));
    manager.NodeDiscoverySocketDataAvailable(
        Datagram(kSerial, 0xFE000001, MessageCode('A', 'R'), Reply(120)));
    ASSERT_EQ(manager.devices.size(), 1);
    EXPECT_NE(dynamic_cast<Morvantis *>(manager.devices[0].get()), nullptr);
    EXPECT_EQ(manager.devices[0]->serial, QString::number(kSerial));
}

} // namespace
