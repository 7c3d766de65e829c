// The node panes' tests: a node met through the node double on a network of
// the test's own, and a host that records what the panes ask of the window.
#pragma once

#include "NodeDouble.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorHost.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace NodePaneTest {

class RecordingHost : public InspectorHost
{
public:
    void ShowInspectorForSelectedItem() override { }
    void ShowInspectorTab(int) override { }
    void ShowInspectorForNodePort(qint64 moduleIndex) override { ports.append(moduleIndex); }
    void ShowInspectorButtons(qint64 state) override { states.append(state); }
    void SetInspectorContentHeight(qint64) override { }
    void HandleIdentify(Device *device) override { identified.append(device); }
    void HandleSetPassword(Device *) override { }
    void HandleUpdateFirmware(Device *device) override { updated.append(device); }

    qint64 lastState() const { return states.isEmpty() ? -1 : states.last(); }

    QList<qint64> ports;
    QList<qint64> states;
    QList<Device *> identified;
    QList<Device *> updated;
};

// The registry's side, reduced to what a node needs: the program's unicast
// socket, on which the double's answers arrive and are handed to the node.
class ProgramLink : public LintraNetwork
{
public:
    ProgramLink() { EXPECT_TRUE(mSocket.bind(QHostAddress::LocalHost, 0)); }

    quint32 lintraSourceID() const override { return 0xA1B2C3D4; }
    QUdpSocket *lintraUnicastSocket() const override { return const_cast<QUdpSocket *>(&mSocket); }
    QList<QUdpSocket *> lintraGroupSockets() const override { return {}; }

    void Discover()
    {
        mSeen.clear();
        Send('A', '?');
    }
    // A message the node ignores: once the double has heard it, it has heard
    // everything sent before it.
    void SendMarker() { Send('Z', '?'); }

    // Hands every arriving message to the node until count of the code arrived.
    void Deliver(Node &node, const char *code, int count)
    {
        const QString wanted = QLatin1String(code);
        EXPECT_TRUE(TestSupport::waitFor([&] {
            while (mSocket.hasPendingDatagrams()) {
                const QByteArray datagram = mSocket.receiveDatagram().data();
                LintraDefinitions::LintraPacketHeader header;
                header.SetStringValue(true, datagram);
                const quint16 message = header.messageCode();
                mSeen.append(QString(QChar(message >> 8)) + QChar(message & 0xFF));
                node.HandleLintraMessage(header, datagram.mid(LintraDefinitions::LintraPacketHeader::Size));
            }
            return mSeen.count(wanted) >= count;
        })) << "waiting for "
            << count << " " << code << ", got " << mSeen.join(u' ').toStdString();
    }

private:
    void Send(char first, char second)
    {
        LintraDefinitions::LintraPacketHeader header;
        header.setMagic(LintraDefinitions::LintraMagic);
        header.setSenderID(lintraSourceID());
        header.setTargetID(LintraDefinitions::LintraNoID);
        header.setMessageCode(LintraDefinitions::MessageCode(first, second));
        mSocket.writeDatagram(header.StringValue(true), QHostAddress::LocalHost, LintraDefinitions::LintraPort);
    }

    QUdpSocket mSocket;
    QStringList mSeen;
};

// A node that the double plays, met as discovery meets it and connected.
class NodeOnDouble : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mNetwork.error().isEmpty()) << mNetwork.error().toStdString(); }

    // Starts the double and reads the node from it: its reply and every module's configuration.
    void Meet(int modules = 2, const QStringList &knobs = {})
    {
        // One double at a time on the node's port: the last one stops first.
        mDouble.reset();
        mDouble = std::make_unique<NodeDouble>();
        ASSERT_TRUE(mDouble->start(modules, knobs));
        mNode = std::make_shared<Node>();
        mNode->setLintraNetwork(&mLink);
        mLink.Discover();
        mLink.Deliver(*mNode, "AR", 1);
        if (modules > 0)
            mLink.Deliver(*mNode, "MC", qMin(modules, int(Node::kMaxModules)));
        mNode->MarkSeen(true);
        mNode->UpdateOnlineState();
        ASSERT_TRUE(mDouble->waitForRecords(2 + qMin(modules, int(Node::kMaxModules))));
    }

    // The number of messages the double has heard: all that were sent so far.
    int Heard()
    {
        const int before = int(mDouble->records().size());
        mLink.SendMarker();
        EXPECT_TRUE(TestSupport::waitFor([&] {
            const QStringList codes = mDouble->codes();
            return codes.size() > before && codes.last() == QStringLiteral("Z?");
        }));
        return int(mDouble->records().size());
    }

    // The codes the double heard from record from on, markers left out.
    QStringList CodesSince(int from)
    {
        Heard();
        QStringList codes = mDouble->codes().mid(from);
        codes.removeAll(QStringLiteral("Z?"));
        return codes;
    }

    PrivateNetwork mNetwork;
    RecordingHooks mHooks;
    std::unique_ptr<NodeDouble> mDouble;
    ProgramLink mLink;
    RecordingHost mHost;
    std::shared_ptr<Node> mNode;
};

} // namespace NodePaneTest
