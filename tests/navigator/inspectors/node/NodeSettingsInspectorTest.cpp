// The node's Settings tab: entries judged as they are typed, the DHCP band,
// and Apply reaching the node double as "M!" and "N!".
#include "NodePaneFixture.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/RoundedPlacard.h"
#include "navigator/inspectors/node/NodeSettingsInspector.h"
#include "transport/lintra/LintraDeviceConfigV1.h"

#include <QTest>

using namespace NodePaneTest;

namespace {

class NodeSettings : public NodeOnDouble
{
protected:
    // mPane belongs to the derived fixture and is destroyed before the base's mNode, so it has to
    // leave the node's listeners here.
    void TearDown() override
    {
        // mNode is still null when Meet stopped before it made the node, for instance because the
        // double did not start.
        if (mNode)
            mNode->RemoveValueListener(&mPane);
    }

    // Binds the pane to the met node, so Meet must have succeeded before: mNode is dereferenced
    // here. Values a test wants in the first build, such as DHCP on, are set on the node before
    // this call.
    NodeSettingsInspector &Show()
    {
        mPane.setInspectorHost(&mHost);
        mNode->AddValueListener(&mPane);
        mPane.InitializeInspector(mNode.get());
        return mPane;
    }

    // The user types the whole text into the field.
    static void Type(SuperTextField *field, const QString &text)
    {
        // With the old text selected, the first key, the insert or the Backspace replaces all of
        // it. The Latin-1 round trip picks the way: "Stage" survives it and goes in key by key,
        // while the euro sign U+20AC does not and is inserted.
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else if (QString::fromLatin1(text.toLatin1()) != text)
            field->insert(text); // the key simulation types ASCII only
        else
            QTest::keyClicks(field, text);
    }

    NodeSettingsInspector mPane;
};

} // namespace

TEST_F(NodeSettings, EntriesAreJudgedAsTheyAreTyped)
{
    ASSERT_NO_FATAL_FAILURE(Meet(1));
    NodeSettingsInspector &pane = Show();
    EXPECT_EQ(pane.DeviceNameField()->text(), QStringLiteral("Stage Left"));
    EXPECT_EQ(pane.AddressField()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(pane.SubnetField()->text(), QStringLiteral("255.0.0.0"));
    EXPECT_EQ(mHost.lastState(), 0);

    // The name's limit is counted in UTF-8 bytes: 63 letters pass and 64 do not, and 22 euro signs
    // are refused because each takes three bytes. An address needs four numbers up to 255, with no
    // leading zero and no blank at either end.
    const struct
    {
        SuperTextField *field;
        QString entry;
        qint64 state; // 1 valid edit, 2 held invalid entry
    } cases[] = {
        { pane.DeviceNameField(), QString(63, u'n'), 1 },
        { pane.DeviceNameField(), QString(64, u'n'), 2 },
        { pane.DeviceNameField(), QString(22, QChar(0x20AC)), 2 }, // 66 bytes of UTF-8
        { pane.DeviceNameField(), QString(), 2 },
        { pane.DeviceNameField(), QStringLiteral("Front of House"), 1 },
        { pane.AddressField(), QStringLiteral("0.0.0.0"), 1 },
        { pane.AddressField(), QStringLiteral("10.0.0.256"), 2 },
        { pane.AddressField(), QStringLiteral("10.0.0.01"), 2 },
        { pane.AddressField(), QStringLiteral("10.0.0"), 2 },
        { pane.AddressField(), QStringLiteral(" 10.0.0.1"), 2 },
        { pane.AddressField(), QStringLiteral("10.0.0.1 "), 2 },
        { pane.SubnetField(), QStringLiteral("255.255.255.0"), 1 },
        { pane.SubnetField(), QStringLiteral("255.255.255"), 2 },
        { pane.GatewayField(), QStringLiteral("10.0.0.254"), 1 },
        { pane.GatewayField(), QStringLiteral("10.0.0.x"), 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.field->accessibleName() + QStringLiteral(": ") + c.entry));
        // Dropping the previous row's edit first keeps rows apart: a refused address left in its
        // field would hold the state at 2 while the next row tests a valid mask.
        mNode->InspectorCancel();
        ASSERT_EQ(mHost.lastState(), 0);
        Type(c.field, c.entry);
        EXPECT_EQ(mHost.lastState(), c.state);
        // A refused entry stays in the field as typed, so the user can correct it.
        EXPECT_EQ(c.field->text(), c.entry);
    }

    // Typing the node's own value back drops the edit.
    mNode->InspectorCancel();
    Type(pane.DeviceNameField(), QStringLiteral("Stage"));
    EXPECT_EQ(mHost.lastState(), 1);
    Type(pane.DeviceNameField(), QStringLiteral("Stage Left"));
    EXPECT_EQ(mHost.lastState(), 0);
}

TEST_F(NodeSettings, DHCPFoldsTheStaticBandAway)
{
    ASSERT_NO_FATAL_FAILURE(Meet(1));
    mNode->dhcp->setValue(qint64(1));
    NodeSettingsInspector &pane = Show();
    EXPECT_TRUE(pane.IPConfigDHCPButton()->isChecked());
    EXPECT_TRUE(pane.IPStaticGroup()->isCollapsed());
    // The pane has not been shown yet, so isVisible would be false for each of its fields.
    // isVisibleTo tells whether the field would appear once the pane does.
    EXPECT_FALSE(pane.AddressField()->isVisibleTo(&pane));
    // The placard is 98 high when folded and 150 when unfolded. Taking the difference of 52 off a
    // second time would leave 46, which the repeated announcement below would reveal.
    EXPECT_EQ(pane.IPPlacard()->minimumHeight(), 98);

    // Announced again unchanged: the box does not shrink twice.
    mNode->dhcp->setNeedsUpdate(true);
    ValueController::UpdateAllValues(mNode.get(), false, 0);
    EXPECT_EQ(pane.IPPlacard()->minimumHeight(), 98);

    // The user picks Static: the fields come back with the node's addresses.
    pane.show();
    QTest::mouseClick(pane.IPConfigStaticButton(), Qt::LeftButton);
    EXPECT_FALSE(pane.IPStaticGroup()->isCollapsed());
    EXPECT_TRUE(pane.AddressField()->isVisible());
    EXPECT_EQ(pane.AddressField()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(pane.IPPlacard()->minimumHeight(), 150);
    // The node still says DHCP, so picking Static is already an edit, although no address was
    // changed.
    EXPECT_EQ(mHost.lastState(), 1);

    // An invalid address stays in force while DHCP hides it.
    Type(pane.AddressField(), QStringLiteral("10.0.0.300"));
    QTest::mouseClick(pane.IPConfigDHCPButton(), Qt::LeftButton);
    EXPECT_TRUE(pane.IPStaticGroup()->isCollapsed());
    EXPECT_EQ(mHost.lastState(), 2);

    // Cancel puts the node's DHCP setting back.
    mNode->InspectorCancel();
    EXPECT_TRUE(pane.IPConfigDHCPButton()->isChecked());
    EXPECT_EQ(mHost.lastState(), 0);

    // A value that is neither: no button, no static fields.
    mNode->dhcp->setValue(qint64(2));
    // The value 2 was set on the node as its own, not as a user's edit, and reaches the pane
    // through this announcement.
    ValueController::UpdateAllValues(mNode.get(), false, 0);
    EXPECT_FALSE(pane.IPConfigDHCPButton()->isChecked());
    EXPECT_FALSE(pane.IPConfigStaticButton()->isChecked());
    EXPECT_TRUE(pane.IPStaticGroup()->isCollapsed());
}

TEST_F(NodeSettings, ApplySendsModulesThenTheNodeConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(Meet(2));
    NodeSettingsInspector &pane = Show();
    // A module edit left pending by the Modules tab goes out first.
    mNode->modules.at(1)->name->setUserValue(false, QStringLiteral("Truss"));
    Type(pane.DeviceNameField(), QStringLiteral("Front"));
    pane.show();
    QTest::mouseClick(pane.IPConfigDHCPButton(), Qt::LeftButton);
    EXPECT_EQ(mHost.lastState(), 1);

    // Heard sends a marker and waits until the double has it, so everything sent earlier is
    // counted. Records from this index on come from the Apply, apart from the markers, which
    // CodesSince removes.
    const int from = Heard();
    mNode->InspectorApply();
    EXPECT_EQ(CodesSince(from), QStringList({ "M!", "N!" }));
    const QList<QJsonObject> records = mDouble->records();
    // Searching from the end finds the latest "N!". Both reverse iterators must come from the same
    // list, which is why the records are kept in a local first.
    const QJsonObject nodeSet = *std::find_if(records.rbegin(), records.rend(), [](const QJsonObject &r) {
        return r.value(QStringLiteral("code")).toString() == QStringLiteral("N!");
    });
    LintraDefinitions::LintraDeviceConfigV1 sent;
    // Decoding the payload the double received checks what went over the network, not what the
    // pane shows.
    sent.SetStringValue(true, NodeDouble::payloadOf(nodeSet));
    EXPECT_EQ(sent.deviceName(), QStringLiteral("Front"));
    EXPECT_EQ(sent.dhcp(), 1);
    // After the Apply nothing is pending, and the new name and DHCP setting stay on show as the
    // node's values.
    EXPECT_EQ(mHost.lastState(), 0);
    EXPECT_EQ(pane.DeviceNameField()->text(), QStringLiteral("Front"));
    EXPECT_TRUE(pane.IPStaticGroup()->isCollapsed());
}

TEST_F(NodeSettings, ANodeThatCannotBeReachedKeepsTheEditPending)
{
    ASSERT_NO_FATAL_FAILURE(Meet(1));
    NodeSettingsInspector &pane = Show();
    Type(pane.DeviceNameField(), QStringLiteral("Front"));
    // Without a network the node has no way to send, so the Apply has to fail however the double
    // is doing.
    mNode->setLintraNetwork(nullptr);
    mNode->InspectorApply();
    // This one must be fatal, because the next line reads the first message.
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Some changes could not be sent to the node."));
    EXPECT_EQ(mHost.lastState(), 1); // Apply stays enabled
    EXPECT_TRUE(mNode->deviceName->changed());
    EXPECT_EQ(pane.DeviceNameField()->text(), QStringLiteral("Front"));
}

// Read with DHCP off, the node turns it on and its discovery replies come
// cut (80 bytes): the page shows no Static the node no longer gives, and
// once its text reply says DHCP, DHCP; a Name Apply then sends that.
TEST_F(NodeSettings, ACutDiscoveryReplyAfterAReadingLeavesNoStaticShown)
{
    // The node is first read with flags at 1, which the pane shows as Static. That gives it an old
    // setting it could wrongly keep when the cut reply arrives.
    ASSERT_NO_FATAL_FAILURE(Meet(1, { QStringLiteral("flags=1") }));
    NodeSettingsInspector &pane = Show();
    ASSERT_TRUE(pane.IPConfigStaticButton()->isChecked());

    // The knobs change what the running double answers, and the pane learns of it only through the
    // Discover and Deliver that follow. Flags at 3 turns DHCP on, and the short knob cuts the
    // reply so that it no longer tells.
    ASSERT_TRUE(mDouble->setKnob(QStringLiteral("flags"), QStringLiteral("3")));
    ASSERT_TRUE(mDouble->setKnob(QStringLiteral("short"), QStringLiteral("80")));
    mLink.Discover();
    mLink.Deliver(*mNode, "AR", 1);
    EXPECT_FALSE(pane.IPConfigStaticButton()->isChecked());
    EXPECT_FALSE(pane.IPConfigDHCPButton()->isChecked());
    pane.show();
    TestSupport::saveInEachAppearance(pane, QStringLiteral("node-settings-cut-reply"));

    mNode->UpdateFromPingString(
        QStringLiteral("305419896|127.0.0.1|2.1.0|Stage Left|255.0.0.0|0.0.0.0|1|12288||x|00:1D:C1:10:20:30")
            .split(QLatin1Char('|')),
        QStringLiteral("00:1D:C1:10:20:30"), 0, QString());
    // The text reply alone brings the setting back: the DHCP button comes on and the band folds
    // without a click from the user.
    EXPECT_TRUE(pane.IPConfigDHCPButton()->isChecked());
    EXPECT_TRUE(pane.IPStaticGroup()->isCollapsed());

    // Only the name is edited, yet "N!" carries the DHCP setting too. The 1 expected below shows
    // that the value learned from the text reply is sent, not the Static read at the start.
    Type(pane.DeviceNameField(), QStringLiteral("Front"));
    const int from = Heard();
    mNode->InspectorApply();
    EXPECT_EQ(CodesSince(from), QStringList({ "N!" }));
    const QList<QJsonObject> records = mDouble->records();
    const QJsonObject nodeSet = *std::find_if(records.rbegin(), records.rend(), [](const QJsonObject &r) {
        return r.value(QStringLiteral("code")).toString() == QStringLiteral("N!");
    });
    LintraDefinitions::LintraDeviceConfigV1 sent;
    sent.SetStringValue(true, NodeDouble::payloadOf(nodeSet));
    EXPECT_EQ(sent.deviceName(), QStringLiteral("Front"));
    EXPECT_EQ(sent.dhcp(), 1);
    EXPECT_TRUE(mHooks.messages.isEmpty());
}
