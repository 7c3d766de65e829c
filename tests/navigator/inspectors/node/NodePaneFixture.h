// The node panes' tests: a node met through the node double on a network of
// the test's own, and a host that records what the panes ask of the window.
#pragma once

#include "NodeDouble.h"
#include "NodeProgramLink.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "RecordingInspectorHost.h"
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

using RecordingHost = RecordingInspectorHost;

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
    NodeProgramLink mLink;
    RecordingHost mHost;
    std::shared_ptr<Node> mNode;
};

} // namespace NodePaneTest
