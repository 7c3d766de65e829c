// The unsaved-edits question answered "Apply": the device's own InspectorApply
// sends the edits, seen where a device would see them.
#include "DeviceDouble.h"
#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "RecordingInspectorHost.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "controls/containers/ScrollContainer.h"
#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/InspectorHostCore.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using QuietHost = RecordingInspectorHost;

// Each test edits one device, leaves it through leaveWithApply and then looks for the sent message
// at a local receiver. The spare touchscreen is what the selection moves on to.
class ApplyOnLeaving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        // The core reads the selection through this callback, so assigning selected has no effect
        // until ShowInspectorForSelectedItem is called.
        core.setSelectionSource([this] { return selected; });
        other.deviceName->setValue(QStringLiteral("Other"));
        other.onlineState = Device::kStateOnline;
    }

    // Inspects the device on its settings tab, edits it, then moves on and answers Apply.
    void leaveWithApply(Device *device, int settingsTab, const std::function<void()> &edit)
    {
        device->onlineState = Device::kStateOnline;
        selected = device;
        core.ShowInspectorForSelectedItem();
        core.ShowInspectorTab(settingsTab);
        edit();
        // State 1 means valid edits and no refused entry. With nothing pending, the move below
        // would raise no question and there would be no Apply to answer.
        ASSERT_EQ(ValueController::CheckStateAll(device, 0), 1);
        // Queued before the move that asks. The number is a button index: 0 is Apply in the
        // question for valid edits.
        hooks.answerNextMessages({ 0 });
        selected = &other;
        core.ShowInspectorForSelectedItem();
        // The answer arrives later, not inside the call above, so the core reaches the other
        // device only after this wait.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_EQ(core.inspectedDevice(), &other);
    }

    PrivateNetwork network;
    RecordingHooks hooks;
    QWidget window;
    ScrollContainer *scroll = new ScrollContainer(&window);
    QuietHost host;
    InspectorHostCore core { &host, scroll, &window };
    Device *selected = nullptr;
    Touchscreen other;
};

} // namespace

TEST_F(ApplyOnLeaving, ATouchscreenSendsItsSetDatagram)
{
    QList<QByteArray> heard;
    MulticastListener listener([&](const QList<QByteArray> &parts) {
        // The third part carries the datagram as hex; records with another number of parts are
        // passed over.
        if (parts.size() == 3)
            heard.append(QByteArray::fromHex(parts[2]));
    });
    ASSERT_TRUE(listener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
        << qPrintable(listener.errorString());
    // The group must be joined before anything is sent, because multicast keeps no datagram for
    // late joiners.
    ASSERT_TRUE(listener.waitForJoined()) << listener.readAllStandardError().constData();

    Touchscreen screen;
    screen.UpdateFromPingString(
        QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4097||x|"
                       "00:1a:2b:3c:4d:5e|192.168.1.10|5")
            .split(QLatin1Char('|')),
        QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString());
    leaveWithApply(&screen, 1, [&] { screen.stationID->setUserValue(true, QStringLiteral("7")); });
    ASSERT_TRUE(listener.waitFor([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard.first(), "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby|192.168.1.10|7");
    EXPECT_FALSE(screen.stationID->changed());
}

TEST_F(ApplyOnLeaving, AControllerSendsItsSetRequest)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    Morvantis controller;
    controller.model = 200;
    controller.serial = QStringLiteral("10456");
    controller.externalAddress->setValue(device.address());
    // Its discovery reply read: the request carries the group as reported.
    controller.deviceName->setValue(QStringLiteral("Stage"));
    controller.interfaceCount->setValue(qint64(1));
    controller.gateway->setValue(QStringLiteral("192.168.1.1"));
    controller.ipAddressA->setValue(QStringLiteral("192.168.1.50"));
    controller.subnetMaskA->setValue(QStringLiteral("255.255.255.0"));
    controller.dhcpA->setValue(false);
    controller.ipAddressB->setValue(QString());
    controller.subnetMaskB->setValue(QString());
    controller.dhcpB->setValue(false);
    controller.setNetOptionsValue(0);
    leaveWithApply(&controller, 3,
                   [&] { controller.deviceName->setUserValue(true, QStringLiteral("Front")); });
    // Matched by the start of its target, so any other request the double records does not end the
    // wait.
    const QJsonObject request = device.waitForRecord([](const QJsonObject &entry) {
        return entry.value(QLatin1String("target")).toString().startsWith(QLatin1String("/set.cgi?dst=net"));
    });
    EXPECT_TRUE(request.value(QLatin1String("target")).toString().contains(QLatin1String("name=Front")))
        << qPrintable(request.value(QLatin1String("target")).toString());
    // Once applied, the name no longer counts as an edit.
    EXPECT_FALSE(controller.deviceName->changed());
}
