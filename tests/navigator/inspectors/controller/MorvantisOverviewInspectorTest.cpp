// The Overview pane of a show controller, driven offscreen: what it shows per
// generation and state, the live status LED and show name from the device
// double's messages, and where its buttons lead.
#include "ControllerPaneSupport.h"
#include "DeviceDouble.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "device/DeviceExtensions.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/controller/MorvantisOverviewInspector.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The three model numbers stand for the generations these tests tell apart. 200 is also the model
// field of the discovery replies used further down, so a controller filled from a reply lands in
// the same generation as one set by hand.
constexpr qint64 kSecondGeneration = 200;
constexpr qint64 kThirdGenerationAtlas = 0x2010;
constexpr qint64 kFirstGeneration = 50;

// Goes through the program's own parser, so a test can write "5.2.0" and compare with the packed
// number the controller stores. The result is 32 bits wide and is widened to qint64 where it
// becomes a firmware value.
quint32 Version(const char *text)
{
    return StringConversions::VersionStringToUInt32(QLatin1String(text));
}

class OverviewPane : public ::testing::Test
{
protected:
    // Leaves the pane shown but unbound: no test has a controller in the pane until it calls
    // InitializeInspector itself. The controller starts as second generation with firmware 5.2.0,
    // and tests override what they need.
    void SetUp() override
    {
        pane.setInspectorHost(&host);
        controller.AddValueListener(&pane); // as the host does before binding
        // The pane reads time from the member now, counted in microseconds, so a test moves the
        // clock by adding to it and never has to sleep.
        pane.setMicrosecondClock([this] { return now; });
        pane.show();
        controller.serial = QStringLiteral("10042");
        controller.macAddress = QStringLiteral("02:00:00:00:00:01");
        controller.model = kSecondGeneration;
        controller.ipAddress->setValue(QStringLiteral("10.0.0.5"));
        controller.firmware->setValue(QVariant::fromValue(qint64(Version("5.2.0"))));
        // Stands in for the show editor window. It records the show path when the pane hands over
        // this fixture's controller and "?" for another device, so one list checks both arguments.
        DeviceServices::SetEditorWindowInvoker(
            [this](Morvantis *device, const QString &show) { editorOpened << (device == &controller ? show : "?"); });
    }
    // These three settings live outside the fixture and would carry over into the next test. The
    // editor invoker also captures this fixture and must not be called once it is gone.
    void TearDown() override
    {
        DeviceServices::ResetAll();
        ModifierKeyDetector::instance().setQuery(nullptr);
        MorvantisOverviewInspector::SetShippedFirmware(0, 0);
    }

    template<typename T = QWidget> T *control(const char *name) { return Find<T>(pane, name); }
    QString text(const char *name) { return control<QLabel>(name)->text(); }
    // Compares the name the label keeps as a dynamic property, so the tests need not look at
    // pixels.
    QString picture(const char *name) { return control<QLabel>(name)->property("pictureName").toString(); }
    // Asks whether the control would show if the pane did, so the answer depends on the control
    // and the containers between it and the pane, not on the window.
    bool shown(const char *name) { return control(name)->isVisibleTo(&pane); }
    bool enabled(const char *name) { return control(name)->isEnabled(); }
    // What the pane asked of the host, the Apply and Cancel states aside.
    QStringList actions() const
    {
        // Filters a copy, so host.calls keeps the button states that lastState is asked for. The
        // list grows through a test and is not reset between clicks.
        QStringList asked = host.calls;
        asked.removeIf([](const QString &call) { return call.startsWith(QLatin1String("buttons ")); });
        return asked;
    }
    // Settles the pane first, because a collapsed group moves its neighbours through the layout.
    // The result is in pane coordinates, so controls nested in different bands can be compared.
    int top(const char *name)
    {
        Settle(pane);
        return control(name)->mapTo(&pane, QPoint()).y();
    }

    // Members are destroyed in reverse order: the controller goes before the pane it holds as a
    // listener, and the pane before the host it was given. Keep that order when adding members.
    RecordingHooks hooks;
    RecordingInspectorHost host;
    MorvantisOverviewInspector pane;
    Morvantis controller;
    qint64 now = 1000000;
    QStringList editorOpened;
};

} // namespace

// ---- Layout

TEST_F(OverviewPane, UnboundShowsPlaceholdersAndBandsCloseTheirGaps)
{
    // Nothing has been bound yet, so these are the texts the labels are built with. Gathering them
    // from the children finds a placeholder whatever its label is called.
    QStringList texts;
    for (QLabel *label : pane.findChildren<QLabel *>())
        texts << label->text();
    for (const char *name : { "firmwareVersion", "macAddress", "ipAddress", "modelType", "serialNumber",
                              "externalAddress", "Model Name", "Show Name" })
        EXPECT_TRUE(texts.contains(QLatin1String(name))) << name;
    EXPECT_EQ(text("DeviceStatusCaption"), "Connected");
    EXPECT_TRUE(shown("DeviceStatusLED"));
    EXPECT_EQ(picture("DisconnectedIcon"), "Bullet_Off");

    struct Case
    {
        const char *collapse;
        int address, mac, firmware, generalHeight, manage;
        int general;
    };
    // Closing ExternalGroup takes 32 out of the General band: its height goes from 212 to 180, and
    // the rows below the external address and the Manage band rise by 32. Closing ShowGroup takes
    // out 78 above the General band, so its top goes from 190 to 112 and its rows follow, while
    // its height stays 212.
    const Case cases[] = {
        { nullptr, 302, 334, 366, 212, 414, 190 },
        { "ExternalGroup", 270, 302, 334, 180, 382, 190 },
        { "ShowGroup", 224, 256, 288, 212, 336, 112 },
    };
    // The group is opened again at the end of the pass, so the offsets of each row are measured
    // from the full layout and do not add up.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.collapse ? c.collapse : "none");
        CollapseGroup *group = c.collapse ? control<CollapseGroup>(c.collapse) : nullptr;
        if (group)
            group->setVisible(false);
        EXPECT_EQ(top("Placard1"), 12);
        // The model and serial rows keep their distance from the top of the General band: with
        // nothing closed they sit at 206 and 238, with ShowGroup closed at 128 and 160.
        EXPECT_EQ(top("ModelLabel"), c.general + 16);
        EXPECT_EQ(top("SerialCaption"), c.general + 48);
        EXPECT_EQ(top("AddressCaption"), c.address);
        EXPECT_EQ(top("MACCaption"), c.mac);
        EXPECT_EQ(top("FirmwareCaption"), c.firmware);
        EXPECT_EQ(control("GeneralPlacard")->height(), c.generalHeight);
        EXPECT_EQ(top("GeneralPlacard"), c.general);
        EXPECT_EQ(top("ManagePlacard"), c.manage);
        // The pane keeps its full height whatever is closed; the space gained stays at the bottom.
        EXPECT_EQ(pane.height(), 658);
        if (group)
            group->setVisible(true);
    }
    // Collapsing the manage band moves nothing; collapsing twice reports once.
    auto *external = control<CollapseGroup>("ExternalGroup");
    // The spy listens to the external group alone, so closing the Manage band before it is not
    // counted. The signal carries the change in height, -32, the same step as in the table above,
    // and 334 - 32 gives the 302 checked last.
    QSignalSpy changes(external, &CollapseGroup::HeightChanged);
    control<CollapseGroup>("ManageGroup")->setVisible(false);
    external->setVisible(false);
    external->setVisible(false);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().first().toLongLong(), -32);
    EXPECT_EQ(top("MACCaption"), 302);
}

// ---- Status by generation and state

TEST_F(OverviewPane, StatusSectionFollowsGenerationAndOnlineState)
{
    // Read once, so the rows of the table count back from the same moment.
    const QDateTime today = SystemHooks::Now();
    struct Case
    {
        qint64 model;
        qint64 state;
        QDateTime lastSeen;
        // The last-seen captions end in a time or date that varies from run to run, so the
        // comparison stops before it.
        const char *caption; // a prefix
        bool led;
        // Null where the live LED takes the place of the bullet and there is no picture to
        // compare.
        const char *bullet;
        // Maintenance covers Identify, Update Firmware and Restart. The password button has a
        // column of its own because firmware that is too old leaves maintenance open, so the
        // update can be started, but closes the password and show buttons.
        bool showButtons, maintenance, password, bands;
    };
    // The offline rows step through the last-seen wording: an invalid date gives Never, a minute
    // ago a time, one day back Yesterday, and nine days back a date. The states Offline,
    // PingDisabled and Unknown all read as Not Connected.
    const Case cases[] = {
        { kFirstGeneration, Device::kStateFirstGeneration, today, "Online", false, "Bullet_Green", false, false,
          false, false },
        { kFirstGeneration, Device::kStateOffline, today, "Not Connected", false, "Bullet_Off", false, false, false,
          false },
        { kSecondGeneration, Device::kStateLiveConnectionClosed, today, "Establishing Connection", false, "Bullet_Off",
          false, false, false, true },
        { kSecondGeneration, Device::kStateOnline, today, "Connected", true, nullptr, true, true, true, true },
        { kThirdGenerationAtlas, Device::kStateFirmwareTooOld, today, "Firmware Requires Update", false,
          "Bullet_Warning", false, true, false, true },
        { kSecondGeneration, Device::kStateOffline, QDateTime(), "Not Connected (Never)", false, "Bullet_Off", false,
          false, false, true },
        { kSecondGeneration, Device::kStateOffline, today.addSecs(-60), "Not Connected (Last Seen at ", false,
          "Bullet_Off", false, false, false, true },
        { kSecondGeneration, Device::kStatePingDisabled, today.addDays(-1), "Not Connected (Last Seen Yesterday at ",
          false, "Bullet_Off", false, false, false, true },
        { kSecondGeneration, Device::kStateUnknown, today.addDays(-9), "Not Connected (Last Seen on ", false,
          "Bullet_Off", false, false, false, true },
    };
    // The label shows the last folder of the path, here "Opening Night", and stays empty unless
    // the controller is online with its LED showing, although the path is set throughout.
    controller.setActiveShowPath(QStringLiteral("shows/Opening Night/"));
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("model %1 state %2").arg(c.model).arg(c.state).toStdString());
        // The same pane and controller are bound again for each row, so whatever a rebuild fails
        // to reset from the row before shows up as a mismatch.
        controller.model = c.model;
        controller.onlineState = c.state;
        controller.lastSeen = c.lastSeen;
        pane.InitializeInspector(&controller);
        EXPECT_TRUE(text("DeviceStatusCaption").startsWith(QLatin1String(c.caption))) << qPrintable(text("DeviceStatusCaption"));
        EXPECT_EQ(shown("DeviceStatusLED"), c.led);
        EXPECT_EQ(shown("DisconnectedIcon"), !c.led);
        if (c.bullet) {
            EXPECT_EQ(picture("DisconnectedIcon"), c.bullet);
        }
        EXPECT_EQ(shown("OpenWebMV1Button"), c.model == kFirstGeneration);
        EXPECT_EQ(shown("ShowIcon"), c.led);
        EXPECT_EQ(text("ShowNameLabel"), c.led ? "Opening Night" : "");
        // First generation controllers have neither the Show nor the Manage band, so the state of
        // the buttons inside is left unchecked for them.
        if (c.bands) {
            EXPECT_EQ(enabled("ShowChangeButton"), c.showButtons);
            EXPECT_EQ(enabled("ShowEditButton"), c.showButtons);
            EXPECT_EQ(enabled("ManageIdentifyButton"), c.maintenance);
            EXPECT_EQ(enabled("ManageUpdateFirmwareButton"), c.maintenance);
            EXPECT_EQ(enabled("ManageRestartButton"), c.maintenance);
            EXPECT_EQ(enabled("ManagePasswordButton"), c.password);
        }
        EXPECT_EQ(shown("ShowPlacard"), c.bands);
        EXPECT_EQ(shown("ManagePlacard"), c.bands);
        EXPECT_EQ(text("MACCaption"), c.model == kFirstGeneration ? "" : "02:00:00:00:00:01");
    }
    EXPECT_EQ(text("SerialCaption"), "10042");
}

// A reply whose firmware field is no version reads none: the row says it
// was not read, and the controller is no firmware too old for the program.
TEST_F(OverviewPane, AFirmwareFieldNotReadIsSaidSoAndAsksNoUpdate)
{
    // The first version is the one second generation controllers are compared with, the second the
    // one for the third generation. The replies below carry model 200, so 5.4.0 counts.
    MorvantisOverviewInspector::SetShippedFirmware(Version("5.4.0"), Version("6.0.0"));
    // A version with trailing text is refused as a whole: "5.4.0x" is not taken for 5.4.0. An
    // unread version must not count as zero either, or it would be older than any shipped one and
    // ask for an update as 4.0.0 does.
    const struct
    {
        const char *field;
        const char *firmware, *status; // status: a prefix
    } cases[] = {
        { "5.4.0", "5.4.0", "Establishing Connection" },
        { "4.0.0", "4.0.0   (Version 5.4.0 Available)", "Firmware Requires Update" },
        { "x.y", "Not read", "Establishing Connection" },
        { "5.4.0x", "Not read", "Establishing Connection" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // The reply is split at the bars, and the third field is the firmware under test. The
        // online state is then worked out from the reply by UpdateOnlineState, not assigned as in
        // the test above.
        controller.UpdateFromPingString(QStringLiteral("10042|10.0.0.5|%1|Stage|255.0.0.0|10.0.0.1|0|200")
                                            .arg(QLatin1String(c.field))
                                            .split(QLatin1Char('|')),
                                        controller.macAddress, 0, QString());
        controller.MarkSeen();
        controller.UpdateOnlineState();
        pane.InitializeInspector(&controller);
        EXPECT_EQ(text("FirmwareCaption"), c.firmware);
        EXPECT_TRUE(text("DeviceStatusCaption").startsWith(QLatin1String(c.status)))
            << qPrintable(text("DeviceStatusCaption"));
    }
}

TEST_F(OverviewPane, ValuesFillFirmwareAddressAndPasswordRows)
{
    MorvantisOverviewInspector::SetShippedFirmware(Version("5.4.0"), Version("6.0.0"));
    controller.onlineState = Device::kStateOnline;
    struct Case
    {
        qint64 model;
        const char *firmware;
        const char *expected;
        bool orange;
    };
    // The same 5.4.0 is current for the second generation and behind 6.0.0 for the third. The
    // first generation gets no note even at 1.0.0.
    const Case cases[] = {
        { kSecondGeneration, "5.4.0", "5.4.0", false },
        { kSecondGeneration, "5.2.0", "5.2.0   (Version 5.4.0 Available)", true },
        { kThirdGenerationAtlas, "5.4.0", "5.4.0   (Version 6.0.0 Available)", true },
        { kFirstGeneration, "1.0.0", "1.0.0", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firmware);
        controller.model = c.model;
        controller.firmware->setValue(QVariant::fromValue(qint64(Version(c.firmware))));
        pane.InitializeInspector(&controller);
        EXPECT_EQ(text("FirmwareCaption"), c.expected);
        // The caption acts as a link when there is an update to offer and the controller is
        // connected; the note alone is not enough.
        EXPECT_EQ(pane.FirmwareIsClickable(), c.orange && controller.IsConnected());
    }

    // Clicking the orange note opens the firmware update for this controller.
    controller.model = kSecondGeneration;
    // The loop ended on a first generation controller, which gets no note, so an outdated second
    // generation one has to be bound again before the click.
    controller.firmware->setValue(QVariant::fromValue(qint64(Version("5.2.0"))));
    pane.InitializeInspector(&controller);
    Press(*control("FirmwareCaption"), QPoint(5, 5));
    EXPECT_EQ(actions(), (QStringList { "firmware 10042" }));

    // A link-local address is flagged, and the link opens the bare address.
    controller.ipAddress->setValue(QStringLiteral("169.254.3.4"));
    controller.externalAddress->setValue(QStringLiteral("203.0.113.7:8080"));
    // The changed values reach the pane because SetUp made it a listener of the controller; it is
    // not bound again here.
    ValueController::UpdateAllValues(&controller, false, 0);
    EXPECT_EQ(text("AddressCaption"), "169.254.3.4 (Link-Local)");
    // Both warnings read at 4.5:1 on the pane, in both appearances and after a flip.
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const char *caption : { "FirmwareCaption", "AddressCaption" })
            EXPECT_GE(TestSupport::shownContrast(control(caption)), 4.5)
                << qPrintable(look) << " " << caption;
    });
    EXPECT_EQ(pane.FirmwareIsClickable(), controller.IsConnected()) << "still a link after a flip";
    EXPECT_TRUE(shown("ExternalCaption"));
    EXPECT_EQ(text("ExternalCaption"), "203.0.113.7:8080");
    emit control<SuperSpriteButton>("AddressLinkButton")->Action();
    emit control<SuperSpriteButton>("ExternalLinkButton")->Action();
    // The suffix "(Link-Local)" belongs to the caption and must stay out of the URL, while the
    // port of the external address must stay in.
    EXPECT_EQ(hooks.openedUrls, (QList<QUrl> { QUrl("http://169.254.3.4"), QUrl("http://203.0.113.7:8080") }));

    // An empty external address closes its row when the address is next reported.
    controller.externalAddress->setValue(QString());
    controller.ipAddress->setValue(QStringLiteral("10.0.0.6"));
    ValueController::UpdateAllValues(&controller, false, 0);
    EXPECT_FALSE(shown("ExternalCaption"));
    // The address row is back at 302 - 32 = 270, the position the layout test gives with
    // ExternalGroup closed.
    EXPECT_EQ(top("AddressCaption"), 270);

    for (bool has : { true, false }) {
        controller.hasPassword->setValue(has);
        ValueController::UpdateAllValues(&controller, false, 0);
        EXPECT_EQ(control<QPushButton>("ManagePasswordButton")->text(), has ? "Change Password…" : "Set Password…");
        // The button is resized along with its caption, so both have to change together.
        EXPECT_EQ(control("ManagePasswordButton")->width(), has ? 145 : 120);
    }
}

// ---- Buttons

TEST_F(OverviewPane, ButtonsGoToTheHostAndTheDevice)
{
    controller.onlineState = Device::kStateOnline;
    controller.refreshTimeout = Device::kRefreshTimeout;
    // Set without a closing slash; the editor is handed "shows/Demo/" below.
    controller.setActiveShowPath(QStringLiteral("shows/Demo"));
    // Before binding only Identify acts, for the selected row.
    Click(*control("ManageIdentifyButton"));
    Click(*control("ManagePasswordButton"));
    EXPECT_EQ(actions(), (QStringList { "identify none" }));

    pane.InitializeInspector(&controller);
    Click(*control("ManageIdentifyButton"));
    Click(*control("ManageUpdateFirmwareButton"));
    Click(*control("ManagePasswordButton"));
    Click(*control("ShowChangeButton"));
    Click(*control("ShowEditButton"));
    DoubleClick(*control("ShowIcon"));
    // The list still starts with the click made before binding. Change Show asks the host for tab
    // 2, while Edit and the double click on the icon go to the editor invoker and so appear in
    // editorOpened instead.
    EXPECT_EQ(actions(),
              (QStringList { "identify none", "identify 10042", "firmware 10042", "password 10042", "tab 2" }));
    EXPECT_EQ(editorOpened, (QStringList { "shows/Demo/", "shows/Demo/" }));

    // An edit's state that changes while this page shows (a refused Apply
    // puts its edits back) reaches the host's buttons through the pane.
    EXPECT_EQ(controller.touchedDelegate(), &pane);
    // Stands for an edit typed by the user. The host's state is 1 while it is pending and 0 once
    // InspectorCancel has dropped it and ValueCheckTouched has looked again.
    controller.deviceName->setUserValue(true, QStringLiteral("Front"));
    controller.deviceName->UpdateValue();
    EXPECT_EQ(host.lastState(), 1);
    controller.InspectorCancel();
    controller.ValueCheckTouched();
    EXPECT_EQ(host.lastState(), 0);
}

TEST_F(OverviewPane, ShowNameOpensTheEditorOnADoublePressWithinHalfASecond)
{
    controller.onlineState = Device::kStateOnline;
    controller.refreshTimeout = Device::kRefreshTimeout;
    controller.setActiveShowPath(QStringLiteral("shows/Demo"));
    pane.InitializeInspector(&controller);
    QWidget &name = *control("ShowNameLabel");
    // Each gap is counted from the press before, and opened is the running total. With presses at
    // 1000000 and 1499999 the second opens the editor; the next two come exactly 500000 later and
    // do not, so the limit itself is too late; the last, 1 later, opens it again.
    const struct
    {
        qint64 gap;
        int opened;
    } presses[] = { { 0, 0 }, { 499999, 1 }, { 500000, 1 }, { 500000, 1 }, { 1, 2 } };
    for (const auto &p : presses) {
        now += p.gap;
        Press(name, QPoint(3, 3));
        EXPECT_EQ(editorOpened.size(), p.opened) << p.gap;
    }
}

// ---- Against the device double

class OverviewAtTheDouble : public OverviewPane
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        // An ASSERT in a called function leaves that function alone, so without this wrapper the
        // set-up would go on after the base class had failed.
        ASSERT_NO_FATAL_FAILURE(OverviewPane::SetUp());
        ASSERT_TRUE(device.start());
        // The discovery reply the double gives, as the registry hands it to the device.
        QStringList fields = QStringLiteral("10042|127.0.0.1|5.2.0|Double|255.0.0.0|0.0.0.0|0|200||2026-01-01 "
                                            "12:00:00|N|/mnt/card/shows/Demo|1|1||||02:00:00:00:00:01||0|16")
                                 .split(QLatin1Char('|'));
        controller.UpdateFromPingString(fields, QStringLiteral("02:00:00:00:00:01"), 0, QStringLiteral("127.0.0.1"));
        // Reached at the double's port, as a remote controller is.
        controller.CloseWebSocket();
        // The old socket is closed before the address changes, so that WebSocketEstablish connects
        // to the double's own port.
        controller.externalAddress->setValue(device.address());
        controller.WebSocketEstablish();
        ASSERT_TRUE(TestSupport::waitFor([&] { return controller.isWebSocketConnected(); }));
        // The LED and the show name appear in the Online state alone, so it is set before the pane
        // is bound.
        controller.onlineState = Device::kStateOnline;
        pane.InitializeInspector(&controller);
    }

    // The double is destroyed before the network it runs on, and both go before the controller,
    // which belongs to the base class.
    PrivateNetwork network;
    DeviceDouble device;
};

TEST_F(OverviewAtTheDouble, StatusLEDFollowsTheStatusAndTheShowNameItsMessage)
{
    EXPECT_EQ(text("ShowNameLabel"), "Demo");
    EXPECT_EQ(text("DeviceModelLabel"), DeviceExtensions::GetNameFromID(200));
    auto *led = control<LEDIndicator>("DeviceStatusLED");
    // Two different values, so the second pass proves that the LED follows a change. The message
    // first has to arrive in the controller's statusLED value, which takes a wait, and then be
    // passed on to the listeners.
    for (int status : { 6, 3 }) {
        ASSERT_TRUE(device.send(QStringLiteral("STAT"), { { "statusLED", status } }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return Variant::ToInt64(controller.statusLED->value()) == status; }));
        // The device's next push of its changed values reaches the LED.
        ValueController::UpdateAllValues(&controller, false, 0);
        EXPECT_EQ(led->indicatorValue(), status);
    }

    ASSERT_TRUE(device.send(QStringLiteral("SHOW"), { { "showPath", "/mnt/card/shows/Finale" } }));
    // The controller drops the card's mount folder and closes the path with a slash:
    // "/mnt/card/shows/Finale" becomes "shows/Finale/".
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller.activeShowPath() == "shows/Finale/"; }));
    // The host's next rebuild (a state change, a tab switch) shows it.
    pane.InitializeInspector(&controller);
    EXPECT_EQ(text("ShowNameLabel"), "Finale");
}

TEST_F(OverviewAtTheDouble, OptionTurnsRebootIntoAFactoryReset)
{
    bool option = false;
    ModifierKeyDetector &keys = ModifierKeyDetector::instance();
    keys.setQuery([&] { return option; });
    auto *restart = control<QPushButton>("ManageRestartButton");
    // Picks the requests to /exe.cgi out of everything the double recorded over HTTP and reduces
    // each to "command user", read afresh at every call so that it can be polled.
    const auto commands = [&] {
        QStringList sent;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == "/exe.cgi")
                sent << entry.value("command").toString() + " " + entry.value("user").toString();
        return sent;
    };

    option = true;
    // Makes the detector ask the query now, so the caption and width can be checked at once.
    keys.Tick();
    EXPECT_EQ(restart->text(), "Reset to Factory Defaults…");
    EXPECT_EQ(restart->width(), 190);
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled. 1 goes ahead and 0 cancels.
    hooks.answerNextMessages({ 1 });
    Click(*restart);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages.first().text, "Do you want to reset this Morvantis to Factory Defaults?");
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands().size() == 1; }));
    EXPECT_EQ(commands(), (QStringList { "FACTORY -1" }));

    option = false;
    keys.Tick();
    EXPECT_EQ(restart->text(), "Reboot…");
    EXPECT_EQ(restart->width(), 80);
    hooks.answerNextMessages({ 0 }); // Cancel sends nothing
    Click(*restart);
    hooks.answerNextMessages({ 1 });
    Click(*restart);
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands().size() == 2; }));
    EXPECT_EQ(commands(), (QStringList { "FACTORY -1", "REBOOT -1" }));
    // Both reboot clicks asked a question, so the recorded messages now start with the reset and
    // end with the reboot.
    EXPECT_EQ(hooks.messages.last().text, "Do you want to reboot this Morvantis?");
}
