// The node against the node double: what it asks for, in which order, and
// what an edit sends, as a real node hears it.
#include "NodeDouble.h"
#include "node/NodeOnNetwork.h"
#include "common/values/Variant.h"

#include <QJsonObject>

using namespace NodeTest;

namespace {

class NodeAndDouble : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << mNetwork.error().toStdString();
        ASSERT_TRUE(mUnicast.bind(QHostAddress::LocalHost, 0));
        mFakeNetwork.unicast = &mUnicast;
        node.setLintraNetwork(&mFakeNetwork);
        QCoreApplication::setApplicationVersion(QStringLiteral("6.0.0b2"));
    }

    // The device registry's part: a discovery query, then every answer
    // handed to the node until the double has heard `heard` messages and
    // the node has been given `answers` datagrams in all.
    void query()
    {
        LintraDefinitions::LintraPacketHeader header;
        header.setMagic(LintraDefinitions::LintraMagic);
        header.setSenderID(LintraDefinitions::LintraNoID);
        header.setTargetID(LintraDefinitions::LintraNoID);
        header.setMessageCode(LintraDefinitions::MessageCode('A', '?'));
        mUnicast.writeDatagram(header.StringValue(true), QHostAddress::LocalHost,
                               LintraDefinitions::LintraPort);
    }
    void exchange(int heard, int answers)
    {
        EXPECT_TRUE(TestSupport::waitFor([&] {
            while (mUnicast.hasPendingDatagrams()) {
                const QByteArray datagram = mUnicast.receiveDatagram().data();
                LintraDefinitions::LintraPacketHeader header;
                header.SetStringValue(true, datagram);
                node.HandleLintraMessage(header, datagram.mid(16));
                ++mAnswers;
            }
            return double_.records().size() >= heard && mAnswers >= answers;
        })) << double_.codes().join(' ').toStdString()
            << "; answers " << mAnswers;
    }
    void start(const QStringList &knobs = {})
    {
        ASSERT_TRUE(double_.start(2, knobs)) << "the node double did not start";
    }
    QStringList codesFrom(int first) { return double_.codes().mid(first); }
    int moduleOf(int record) { return quint8(NodeDouble::payloadOf(double_.records().at(record)).at(0)); }

    PrivateNetwork mNetwork;
    NodeDouble double_;
    Node node;

private:
    QUdpSocket mUnicast;
    FakeNetwork mFakeNetwork;
    int mAnswers = 0;
};

} // namespace

TEST_F(NodeAndDouble, ReadsTheNodeThenReReadsOnlyWhatChangedAndWritesEdits)
{
    ASSERT_NO_FATAL_FAILURE(start());
    if (HasFatalFailure())
        return;
    // First reply: the node configuration, then each module in slot order.
    query();
    exchange(4, 4);
    ASSERT_EQ(double_.codes(), QStringList({ "A?", "N?", "M?", "M?" }));
    EXPECT_EQ(moduleOf(2), 0);
    EXPECT_EQ(moduleOf(3), 1);
    EXPECT_TRUE(node.configLoaded());
    ASSERT_EQ(node.modules.size(), 2u);
    EXPECT_TRUE(node.modules[1]->configLoaded());
    EXPECT_EQ(Variant::ToString(node.modules[1]->name->value()), QStringLiteral("Module B"));
    EXPECT_EQ(node.modules[1]->GetEndpointSummary(), QStringLiteral("sACN 2"));

    // Another program writes module 1: only that module is read again.
    LintraDefinitions::SendLintraMessage(*node.lintraNetwork(), node, Node::kCodeModuleConfigWrite,
                                         node.GenerateModuleConfig(node.modules[1].get()));
    query();
    exchange(7, 6);
    EXPECT_EQ(codesFrom(4), QStringList({ "M!", "A?", "M?" }));
    EXPECT_EQ(moduleOf(6), 1);

    // An endpoint edit: one "M!", and "N!" since the node records another editor version.
    node.modules[1]->endpoint[0]->universe->setUserValue(false, qint64(9));
    node.InspectorApply();
    exchange(9, 6);
    EXPECT_EQ(codesFrom(7), QStringList({ "M!", "N!" }));
    EXPECT_EQ(moduleOf(7), 1);

    // The node is read again after the Apply; now it records this version.
    query();
    exchange(13, 10);
    EXPECT_EQ(codesFrom(9), QStringList({ "A?", "N?", "M?", "M?" }));
    EXPECT_EQ(node.modules[1]->GetEndpointSummary(), QStringLiteral("sACN 9"));
    node.modules[0]->endpoint[0]->universe->setUserValue(false, qint64(4));
    node.InspectorApply();
    query(); // heard after anything the Apply sent
    exchange(15, 11);
    EXPECT_EQ(codesFrom(13).mid(0, 2), QStringList({ "M!", "A?" }));
    EXPECT_EQ(moduleOf(13), 0);
}

TEST_F(NodeAndDouble, CutAnswersAreDroppedAndAskedForAgainAfterAFewReplies)
{
    ASSERT_NO_FATAL_FAILURE(start({ "short=100" }));
    if (HasFatalFailure())
        return;
    query();
    exchange(4, 4);
    EXPECT_FALSE(node.configLoaded());
    EXPECT_FALSE(node.modules[0]->configLoaded());
    EXPECT_TRUE(Variant::IsNil(node.modules[0]->name->value()));
    for (int i = 1; i < Node::kRequestRetryReplies; ++i) {
        query();
        exchange(4 + i, 4 + i);
    }
    ASSERT_TRUE(double_.setKnob(QStringLiteral("short"), QStringLiteral("0")));
    query();
    const int heard = 4 + Node::kRequestRetryReplies;
    exchange(heard + 3, heard + 3);
    EXPECT_EQ(codesFrom(heard - 1), QStringList({ "A?", "N?", "M?", "M?" }));
    EXPECT_TRUE(node.configLoaded());
    EXPECT_TRUE(node.modules[1]->configLoaded());
    EXPECT_EQ(Variant::ToString(node.modules[1]->name->value()), QStringLiteral("Module B"));
}

TEST_F(NodeAndDouble, OlderLayoutsAreReadLikeTheCurrentOnes)
{
    ASSERT_NO_FATAL_FAILURE(start({ "old_layout=1" }));
    if (HasFatalFailure())
        return;
    query();
    exchange(4, 4);
    EXPECT_TRUE(node.configLoaded());
    ASSERT_EQ(node.modules.size(), 2u);
    EXPECT_TRUE(node.modules[1]->configLoaded());
    EXPECT_EQ(Variant::ToString(node.modules[1]->name->value()), QStringLiteral("Module B"));
    EXPECT_EQ(node.modules[1]->GetEndpointSummary(), QStringLiteral("sACN 2"));
}
