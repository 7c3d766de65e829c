// The Overview of a device of unknown kind, hosted as the navigator hosts it:
// the added-by-address and identification-missing texts, and the address link
// at the URL hook.
#include "navigator/inspectors/unknown/UnknownOverviewInspector.h"
#include "RecordingHooks.h"
#include "RecordingInspectorHost.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/DarkModeCanvas.h"
#include "controls/drawing/BlinkClock.h"
#include "device/UnknownDevice.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/window/NavigatorPanes.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using QuietHost = RecordingInspectorHost;

const char *const kPowerAdvice
    = "Check to make sure the device is powered on, and that there is a valid network "
      "route to reach the device.";
const char *const kFaultAdvice
    = "This device has encountered a fault that prevented it from determining what type "
      "of device it is. Contact Support for further assistance.";

// Show() picks a device and returns the pane the core then holds. Within one test the core and its
// window stay the same, so a test can show several devices in turn and look for leftovers of the
// one before.
class UnknownOverview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        // The table is filled before any Show(), because the core finds the pane for a device
        // through it.
        RegisterNavigatorPanes(table);
        core.setPaneTable(&table);
        // The core asks for the selection through this callback, so Show() just sets the member
        // and tells the core to look again.
        core.setSelectionSource([this]() -> Device * { return selected; });
        window.resize(553, 500);
        scroll->setGeometry(0, 0, 553, 500);
        // A child widget reports isVisible() as false until its window is shown, and the checks on
        // the wheel and the warning icon depend on it.
        window.show();
    }

    // The result is null when the current pane is missing or of another class, so callers assert
    // on it before they use it.
    UnknownOverviewInspector *Show(Device *device)
    {
        selected = device;
        core.ShowInspectorForSelectedItem();
        return qobject_cast<UnknownOverviewInspector *>(core.currentPane());
    }

    // As the registry makes them: added by the address typed, or from a reply without a model.
    static void AddedByAddress(UnknownDevice &device, const QString &address)
    {
        // The typed address goes into externalAddress alone. ipAddress stays untouched, and that
        // is the difference from FromReply() which the tests build on.
        device.externalAddress->setValue(address);
        device.deviceName->setValue(QStringLiteral("Unknown Device"));
        device.onlineState = Device::kStateOffline;
    }
    // An empty address is allowed here: it gives a device that is online but has nothing to open.
    static void FromReply(UnknownDevice &device, const QString &address)
    {
        device.ipAddressA->setValue(address);
        device.ipAddress->setValue(address);
        device.onlineState = Device::kStateOnline;
    }

    struct Texts
    {
        QString kind, status, address, title, advice;
    };
    static Texts TextsOf(UnknownOverviewInspector *pane)
    {
        // The members are filled by position, so this order must match the declaration in Texts:
        // kind, status, address, title, advice.
        return { pane->DeviceModelLabel()->text(), pane->DeviceStatusCaption()->text(),
                 pane->AddressCaption()->text(), pane->WarningTitle()->text(),
                 pane->WarningMessage()->text() };
    }

    RecordingHooks hooks;
    InspectorPaneTable table;
    QWidget window;
    // The window owns the container as its Qt parent, so nothing deletes it here.
    ScrollContainer *scroll = new ScrollContainer(&window);
    QuietHost host;
    // It is given pointers to the three members above, so it stands after them: it is built once
    // they exist and destroyed before they go.
    InspectorHostCore core { &host, scroll, &window };
    Device *selected = nullptr;
};

} // namespace

TEST_F(UnknownOverview, TellsAnAddressStillSearchedForFromADeviceWithoutAKind)
{
    UnknownDevice added, nameless;
    AddedByAddress(added, QStringLiteral("192.168.1.77:8080"));
    FromReply(nameless, QStringLiteral("10.1.2.3"));
    struct Case
    {
        const char *name;
        UnknownDevice *device;
        const char *kind, *status, *address, *title, *advice;
    };
    const Case cases[] = {
        { "added by address", &added, "Manually Added Device", "Searching…", "192.168.1.77:8080",
          "Address Not Responding", kPowerAdvice },
        { "identification missing", &nameless, "Unknown Device", "Not able to connect", "10.1.2.3",
          "Device Identification Missing", kFaultAdvice },
        // The same pane again, for the other kind: nothing of the first remains.
        { "added by address again", &added, "Manually Added Device", "Searching…", "192.168.1.77:8080",
          "Address Not Responding", kPowerAdvice },
    };
    // Keeps the pane of the first round. Later rounds must get the same object back, which makes
    // the third row a real test of old texts being overwritten.
    UnknownOverviewInspector *first = nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UnknownOverviewInspector *pane = Show(c.device);
        ASSERT_TRUE(pane);
        if (!first)
            first = pane;
        EXPECT_EQ(pane, first);
        const Texts texts = TextsOf(pane);
        // The table holds UTF-8 text such as the ellipsis in "Searching…", which a Latin-1
        // conversion would garble.
        EXPECT_EQ(texts.kind, QString::fromUtf8(c.kind));
        EXPECT_EQ(texts.status, QString::fromUtf8(c.status));
        EXPECT_EQ(texts.address, QString::fromUtf8(c.address));
        EXPECT_EQ(texts.title, QString::fromUtf8(c.title));
        EXPECT_EQ(texts.advice, QString::fromUtf8(c.advice));
        EXPECT_EQ(pane->ModelCaption()->text(), QStringLiteral("Unknown"));
        EXPECT_EQ(pane->SerialCaption()->text(), QStringLiteral("Unknown"));
        EXPECT_TRUE(pane->DeviceStatusWheel()->isVisible());
        EXPECT_TRUE(pane->DeviceStatusWheel()->spinning());
        EXPECT_TRUE(pane->WarningIcon()->isVisible());
        // The expected text is read from the device, since AddedByAddress() sets the name and
        // FromReply() leaves it at its default.
        EXPECT_EQ(core.detailsText(), Variant::ToString(c.device->deviceName->value()));
    }
}

TEST_F(UnknownOverview, APendingAddressDecidesTheStateAndTheDevicesAddressShows)
{
    UnknownDevice device;
    FromReply(device, QStringLiteral("10.1.2.3"));
    device.externalAddress->setUserValue(false, QStringLiteral("10.9.9.9"));
    UnknownOverviewInspector *pane = Show(&device);
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->DeviceModelLabel()->text(), QStringLiteral("Manually Added Device"));
    // The device-side address is still empty: nothing to open.
    EXPECT_EQ(pane->AddressCaption()->text(), QString());
    EXPECT_FALSE(pane->AddressLinkButton()->isEnabled());
}

TEST_F(UnknownOverview, TheLinkOpensOnlyAnAddressThatNamesAHost)
{
    struct Case
    {
        bool added; // else from a reply
        const char *address;
        const char *opened; // nullptr: the link is disabled and opens nothing
    };
    const Case cases[] = {
        { true, "192.168.1.77", "http://192.168.1.77" },
        { true, "192.168.1.77:8080", "http://192.168.1.77:8080" },
        { true, "stage-box.local:81", "http://stage-box.local:81" },
        { false, "10.1.2.3", "http://10.1.2.3" },
        { true, "192.168.1.77:0", nullptr },
        { true, "192.168.1.77:65536", nullptr },
        { true, "192.168.1.77:http", nullptr },
        { true, "192.168.1.77:", nullptr },
        { true, "stage box/admin", nullptr },
        { true, "evil.example/@192.168.1.77", nullptr },
        // A reply without an address: there is nothing to open.
        { false, "", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        UnknownDevice device;
        if (c.added)
            AddedByAddress(device, QString::fromUtf8(c.address));
        else
            FromReply(device, QString::fromUtf8(c.address));
        UnknownOverviewInspector *pane = Show(&device);
        ASSERT_TRUE(pane);
        // Showing a pane posts layout and other events; they are handled here so that the button
        // is in place before the click.
        QCoreApplication::processEvents();
        // The list is shared by all rows, so it is emptied to make the count below stand for this
        // row's click.
        hooks.openedUrls.clear();
        EXPECT_EQ(pane->AddressLinkButton()->isEnabled(), c.opened != nullptr);
        // The click is sent for refused addresses as well, so the row checks that nothing reaches
        // the hook and not just that the button looks disabled.
        QTest::mouseClick(pane->AddressLinkButton(), Qt::LeftButton);
        if (c.opened) {
            ASSERT_EQ(hooks.openedUrls.size(), 1);
            EXPECT_EQ(hooks.openedUrls.first().toString(), QLatin1String(c.opened));
        } else {
            EXPECT_TRUE(hooks.openedUrls.isEmpty()) << qPrintable(hooks.openedUrls.value(0).toString());
        }
        // The device dies at the end of this round. Clearing the selection and letting the core
        // look again takes it off the pane first.
        selected = nullptr;
        core.ShowInspectorForSelectedItem();
    }
}

TEST_F(UnknownOverview, TheWheelTurnsWithTheBlinkClockWhileItShows)
{
    // The clock is one shared instance. In manual mode the test makes the steps itself, so the
    // exact counts below hold.
    BlinkClock::instance().setManual(true);
    UnknownDevice device;
    AddedByAddress(device, QStringLiteral("192.168.1.77"));
    UnknownOverviewInspector *pane = Show(&device);
    ASSERT_TRUE(pane);
    StatusWheel *wheel = pane->DeviceStatusWheel();
    const int before = wheel->step();
    BlinkClock::instance().Step();
    // The wheel has eight positions and wraps: from 7 the next step gives (7 + 1) % 8 = 0.
    EXPECT_EQ(wheel->step(), (before + 1) % 8);
    // Hiding the window hides the wheel with it. The second clock step must then leave the
    // position where the first one put it.
    window.hide();
    EXPECT_FALSE(wheel->spinning());
    BlinkClock::instance().Step();
    EXPECT_EQ(wheel->step(), (before + 1) % 8);
    // The clock outlives this test, so manual mode is taken back for the tests that follow.
    BlinkClock::instance().setManual(false);
}

// Saves pictures of both kinds in each appearance. The one thing it asserts is that a pane comes
// up; the reply without an address shows the empty caption.
TEST_F(UnknownOverview, Screenshots)
{
    UnknownDevice added, nameless;
    AddedByAddress(added, QStringLiteral("stage-box.example.com:8080"));
    FromReply(nameless, QString());
    const struct
    {
        UnknownDevice *device;
        const char *name;
    } shots[] = { { &added, "unknown-added" }, { &nameless, "unknown-missing" } };
    for (const auto &shot : shots) {
        ASSERT_TRUE(Show(shot.device));
        QCoreApplication::processEvents();
        TestSupport::saveInEachAppearance(window, QLatin1String(shot.name));
    }
}
