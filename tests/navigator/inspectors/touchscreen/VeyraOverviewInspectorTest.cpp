// The touchscreen's Overview tab, hosted as the navigator hosts it: texts per
// connection state, the station band, the firmware line following its value,
// the station page at the URL hook and the commands handed to the host.
#include "navigator/inspectors/touchscreen/VeyraOverviewInspector.h"
#include "TestSupport.h"
#include "TouchscreenPaneHost.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/RoundedPlacard.h"
#include "device/values/ValueController.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The reply is split at every bar and read by position, so the thirteen fields must keep their
// order. The double bar after 4112 is an empty ninth field; dropping it would shift the MAC, the
// station's host and the station number one place forward.
const char *const kLobby = "07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4112||x|"
                           "00:1a:2b:3c:4d:5e|192.168.1.10|5";

// Google Test builds a new fixture for each test, so a state or value that one test writes into
// the screen does not reach the next.
class TouchscreenOverview : public TouchscreenPanes
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp would return from that function only. The wrapper
        // ends this one too, so no test goes on with a half-built host.
        ASSERT_NO_FATAL_FAILURE(TouchscreenPanes::SetUp());
        Describe(screen, QString::fromLatin1(kLobby));
        // Set after the reply is taken in, so that a test starts online whatever the parsing did
        // to the state.
        screen.onlineState = Device::kStateOnline;
    }

    // Tab 0 must yield the Overview pane. Show casts the current pane with qobject_cast, so the
    // result is null when another type is current, which is why callers assert it first.
    VeyraOverviewInspector *Open() { return Show<VeyraOverviewInspector>(&screen, 0); }

    // Both positions are taken in the window and subtracted, so the header above the pane and any
    // scrolling cancel out. A placard at 216 in a pane that starts at 40 gives 176.
    static int Top(QWidget *widget) { return widget->mapTo(widget->window(), QPoint()).y() - Offset(widget); }
    // Pane coordinates: the pane's own top in the window.
    static int Offset(QWidget *widget)
    {
        // The walk starts at the widget itself, so passing the pane gives its own top and Top
        // becomes 0.
        QWidget *pane = widget;
        while (pane && !qobject_cast<VeyraOverviewInspector *>(pane))
            pane = pane->parentWidget();
        // Without an Overview pane among the ancestors the offset is 0, and Top then gives plain
        // window coordinates.
        return pane ? pane->mapTo(pane->window(), QPoint()).y() : 0;
    }

    Touchscreen screen;
};

} // namespace

// Runs every state through the same device. Only the online state opens the station band and
// enables the commands; the last-seen time changes the status text alone.
TEST_F(TouchscreenOverview, ShowsTheTouchscreenPerConnectionState)
{
    struct Case
    {
        const char *name;
        qint64 onlineState;
        bool seenToday;
        // Only the beginning of the caption, because the seen-today text goes on with a time that
        // differs from run to run.
        const char *status;
        const char *picture;
        bool enabled;
        // Tops in pane coordinates. The open band pushes both placards down by 64: 112 becomes 176
        // and 304 becomes 368.
        int infoTop, manageTop;
    };
    // The value 5 stands for a state that is neither online nor one of the named offline ones
    // here; it must read as not connected, so the pane cannot merely test for offline.
    const Case cases[] = {
        { "connected", Device::kStateOnline, false, "Connected", "Bullet_Green", true, 176, 368 },
        { "never seen", Device::kStateOffline, false, "Not Connected (Never)", "Bullet_Off", false, 112,
          304 },
        { "placeholder", 5, false, "Not Connected (Never)", "Bullet_Off", false, 112, 304 },
        { "seen today", Device::kStateOffline, true, "Not Connected (Last Seen at ", "Bullet_Off", false, 112,
          304 },
        { "live connection closed", Device::kStateLiveConnectionClosed, false, "Not Connected (Never)",
          "Bullet_Off", false, 112, 304 },
    };
    // isVisible is true only when every ancestor is shown, so without this the link placard would
    // fail the connected case.
    window.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        screen.onlineState = c.onlineState;
        // A null date is what the caption words as "Never".
        screen.lastSeen = c.seenToday ? SystemHooks::Now() : QDateTime();
        VeyraOverviewInspector *pane = Open();
        ASSERT_TRUE(pane);
        // Posted layout work has to run before the placards' positions are read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(pane->DeviceStatusCaption()->text().startsWith(QLatin1String(c.status)))
            << qPrintable(pane->DeviceStatusCaption()->text());
        // Together with the prefix this pins both ends of the caption and leaves the time between
        // them free.
        EXPECT_TRUE(
            pane->DeviceStatusCaption()->text().endsWith(QLatin1String(c.enabled ? "Connected" : ")")));
        EXPECT_EQ(pane->connectionPicture(), QLatin1String(c.picture));
        EXPECT_EQ(pane->ManageIdentifyButton()->isEnabled(), c.enabled);
        EXPECT_EQ(pane->ManageUpdateFirmwareButton()->isEnabled(), c.enabled);
        EXPECT_EQ(pane->LinkPlacard()->isVisible(), c.enabled);
        EXPECT_EQ(Top(pane->InfoPlacard()), c.infoTop);
        EXPECT_EQ(Top(pane->ManagePlacard()), c.manageTop);

        // These texts come from the discovery reply and not from the connection, so they are
        // expected unchanged in every case, offline ones included.
        EXPECT_EQ(pane->DeviceModelLabel()->text(), QStringLiteral("7\" Veyra Touchscreen"));
        EXPECT_EQ(pane->ModelCaption()->text(), QStringLiteral("VY-TPA7"));
        EXPECT_EQ(pane->SerialCaption()->text(), QStringLiteral("07A1"));
        // The reply spells the MAC in lower case, while Describe also passes it separately in
        // upper case; upper case is what the pane must show.
        EXPECT_EQ(pane->MACCaption()->text(), QStringLiteral("00:1A:2B:3C:4D:5E"));
        EXPECT_EQ(pane->AddressCaption()->text(), QStringLiteral("192.168.1.50"));
        EXPECT_EQ(pane->FirmwareCaption()->text(), QStringLiteral("1.2.0"));
        EXPECT_EQ(pane->LinkCaption()->text(), QStringLiteral("Station 5 @ 192.168.1.10"));
    }
}

TEST_F(TouchscreenOverview, TheStationBandMovesThePlacardsOncePerChange)
{
    window.show();
    screen.onlineState = Device::kStateOffline;
    // Opened offline before the spy exists, so that settling into the first state is not counted
    // as a move.
    VeyraOverviewInspector *pane = Open();
    ASSERT_TRUE(pane);
    QSignalSpy moves(pane->StationGroup(), &CollapseGroup::HeightChanged);
    // The first and last steps repeat the state before them, so five steps hold only three
    // changes.
    const struct
    {
        qint64 state;
        int infoTop;
    } steps[] = { { Device::kStateOffline, 112 },
                  { Device::kStateOnline, 176 },
                  { Device::kStateOffline, 112 },
                  { Device::kStateOnline, 176 },
                  { Device::kStateOnline, 176 } };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.state);
        screen.onlineState = step.state;
        // The host keeps the pane and initialises it again.
        ASSERT_EQ(Open(), pane);
        QCoreApplication::processEvents();
        EXPECT_EQ(Top(pane->InfoPlacard()), step.infoTop);
        // The distance between the placards stays 192 whether the band is open or closed: 112 +
        // 192 = 304 and 176 + 192 = 368.
        EXPECT_EQ(Top(pane->ManagePlacard()), step.infoTop + 192);
    }
    // Online, offline, online: each by the band's 64 points; repeats move nothing.
    ASSERT_EQ(moves.size(), 3);
    EXPECT_EQ(moves.at(0).at(0).toLongLong(), 64);
    EXPECT_EQ(moves.at(1).at(0).toLongLong(), -64);
    EXPECT_EQ(moves.at(2).at(0).toLongLong(), 64);
}

// Empty is not read: the line says so, and no page is offered.
TEST_F(TouchscreenOverview, EmptyStationValuesAreSaidNotReadAndViewDisabled)
{
    // The two bars at the end split into two empty fields, so the reply still has thirteen parts:
    // host and station are present but empty, not cut off.
    Describe(screen,
             QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4112||x|"
                            "00:1a:2b:3c:4d:5e||"));
    VeyraOverviewInspector *pane = Open();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->LinkCaption()->text(), QStringLiteral("Station (not read) @ (not read)"));
    EXPECT_FALSE(pane->ViewButton()->isEnabled());
}

// The values are set directly rather than through a reply, so each case tests only how the pane
// judges the address and builds the URL.
TEST_F(TouchscreenOverview, ViewOpensOnlyAStationPageTheAddressCanName)
{
    struct Case
    {
        const char *targetIP;
        const char *stationID;
        const char *opened; // nullptr: View is disabled and opens nothing
    };
    // The address alone decides whether View is enabled: an empty station number with a good
    // address still opens a page, whereas a good number does not help a refused address.
    const Case cases[] = {
        { "192.168.1.10", "5", "http://192.168.1.10/station/5" },
        // Typed with leading zeros, kept as typed.
        { "10.0.0.2", "007", "http://10.0.0.2/station/007" },
        { "10.0.0.2", "", "http://10.0.0.2/station/" },
        // Refused: the page would name another host or path, or none.
        { "", "5", nullptr },
        { "stage.local", "5", nullptr },
        { "10.0.0.2/admin?x=", "5", nullptr },
        { "10.0.0.2:8080", "5", nullptr },
        { "256.1.1.1", "5", nullptr },
        { "01.2.3.4", "5", nullptr },
    };
    window.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.targetIP);
        screen.targetIP->setValue(QString::fromLatin1(c.targetIP));
        screen.stationID->setValue(QString::fromLatin1(c.stationID));
        // Opening again initialises the pane from the values just set.
        VeyraOverviewInspector *pane = Open();
        ASSERT_TRUE(pane);
        // The hook's list keeps growing, so it is emptied for each case; otherwise a URL opened
        // earlier would count here.
        hooks.openedUrls.clear();
        EXPECT_EQ(pane->ViewButton()->isEnabled(), c.opened != nullptr);
        // The click is made in refused cases too, to show that the disabled button really opens
        // nothing.
        QTest::mouseClick(pane->ViewButton(), Qt::LeftButton);
        if (c.opened) {
            // Fatal, so that first() is not called on an empty list.
            ASSERT_EQ(hooks.openedUrls.size(), 1);
            EXPECT_EQ(hooks.openedUrls.first().toString(), QLatin1String(c.opened));
        } else {
            EXPECT_TRUE(hooks.openedUrls.isEmpty()) << qPrintable(hooks.openedUrls.value(0).toString());
        }
    }
}

TEST_F(TouchscreenOverview, AStationAddressThatArrivesLaterDecidesView)
{
    window.show();
    VeyraOverviewInspector *pane = Open();
    ASSERT_TRUE(pane);
    // View must start enabled, or finding it disabled at the end would prove nothing.
    ASSERT_TRUE(pane->ViewButton()->isEnabled());
    // A discovery reply with a host name for the station's host.
    Describe(screen,
             QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4112||x|"
                            "00:1a:2b:3c:4d:5e|stage.local|6"));
    // Brings the new values to the pane that is already open; it is not opened again, so the
    // caption and the button must follow through the value update.
    ValueController::UpdateAllValues(&screen, false, 0);
    // The caption repeats the host name as read, even though that name is refused for the page.
    EXPECT_EQ(pane->LinkCaption()->text(), QStringLiteral("Station 6 @ stage.local"));
    EXPECT_FALSE(pane->ViewButton()->isEnabled());
    QTest::mouseClick(pane->ViewButton(), Qt::LeftButton);
    EXPECT_TRUE(hooks.openedUrls.isEmpty());
}

TEST_F(TouchscreenOverview, TheFirmwareAndAddressLinesFollowTheirValues)
{
    VeyraOverviewInspector *pane = Open();
    ASSERT_TRUE(pane);
    // The value holds a version as a number, so the text is packed first and the pane has to turn
    // it back, beta suffix included.
    screen.firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("2.1.0b7"))));
    screen.ipAddress->setValue(QStringLiteral("192.168.1.51"));
    ValueController::UpdateAllValues(&screen, false, 0);
    EXPECT_EQ(pane->FirmwareCaption()->text(), QStringLiteral("2.1.0b7"));
    EXPECT_EQ(pane->AddressCaption()->text(), QStringLiteral("192.168.1.51"));
    // A firmware field no reply gave readably is no version.
    screen.firmware->forgetValue();
    ValueController::UpdateAllValues(&screen, false, 0);
    EXPECT_EQ(pane->FirmwareCaption()->text(), QStringLiteral("Not read"));

    // Another touchscreen's values reach a listener too: its firmware is the one shown.
    Touchscreen other;
    other.firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("3.0.0"))));
    // Called directly with a value of a device that is not selected: the pane must take the
    // firmware from the value's own device.
    pane->ValueUpdated(other.firmware.get());
    EXPECT_EQ(pane->FirmwareCaption()->text(), QStringLiteral("3.0.0"));
    // Values of anything but a touchscreen are ignored, whatever their name.
    Device plain;
    // A plain Device has a firmware value as well, so the pane has to check the device's type; the
    // caption stays at 3.0.0.
    plain.firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("4.0.0"))));
    pane->ValueUpdated(plain.firmware.get());
    EXPECT_EQ(pane->FirmwareCaption()->text(), QStringLiteral("3.0.0"));

    // Switched away, the closed pane hears no more (ASan would see it used).
    core.ShowInspectorTab(1);
    // From here the old pointer is only compared, not followed, since the pane may already be
    // deleted.
    ASSERT_NE(core.currentPane(), pane);
    screen.firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("5.0.0"))));
    ValueController::UpdateAllValues(&screen, false, 0);
    QCoreApplication::processEvents();
}

TEST_F(TouchscreenOverview, CommandsGoToTheHostWithTheTouchscreen)
{
    // Made without Show, so it has a host but no device, and the handlers are called directly.
    VeyraOverviewInspector loose;
    // Not initialised: Identify names no device (the host takes the selected
    // row's); Update Firmware and View do nothing.
    loose.setInspectorHost(&host);
    loose.ManageIdentifyButton_Pressed();
    loose.ManageUpdateFirmwareButton_Pressed();
    loose.ViewButton_Pressed();
    ASSERT_EQ(host.identified.size(), 1);
    // The request still reaches the host, carrying a null device.
    EXPECT_EQ(host.identified.first(), nullptr);
    EXPECT_TRUE(host.updated.isEmpty());
    EXPECT_TRUE(hooks.openedUrls.isEmpty());

    window.show();
    VeyraOverviewInspector *pane = Open();
    ASSERT_TRUE(pane);
    // Real clicks also test that the buttons are connected to their handlers, which the direct
    // calls above do not.
    QTest::mouseClick(pane->ManageIdentifyButton(), Qt::LeftButton);
    QTest::mouseClick(pane->ManageUpdateFirmwareButton(), Qt::LeftButton);
    // The host's lists carry on from the loose pane: identified goes from one to two, updated from
    // none to one.
    ASSERT_EQ(host.identified.size(), 2);
    EXPECT_EQ(host.identified.last(), &screen);
    ASSERT_EQ(host.updated.size(), 1);
    EXPECT_EQ(host.updated.first(), &screen);
}

TEST_F(TouchscreenOverview, Screenshots)
{
    window.resize(553, 600);
    // No layout ties the container to the window, so both have to be resized.
    scroll->setGeometry(0, 0, 553, 600);
    ASSERT_TRUE(Open());
    Screenshot(QStringLiteral("veyra-overview-connected"));
    screen.onlineState = Device::kStateOffline;
    screen.lastSeen = SystemHooks::Now().addDays(-3);
    // Opened again because the pane takes up the new state and last-seen time when it is
    // initialised.
    ASSERT_TRUE(Open());
    Screenshot(QStringLiteral("veyra-overview-offline"));
}
