// The settings pane's binding, its sections per controller, the network rows
// and what Apply sends of the name and network settings.
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "SettingsPaneFixture.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/display/RoundedPlacard.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/controller/TimeZoneList.h"
#include "transport/URLEncoding.h"

#include <QAccessible>
#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests use these model values through Situation. Configure singles out the first generation,
// whose time settings it leaves unset, and the cases expect different sections, name lengths and
// datagram forms from the three.
constexpr qint64 kSecondGeneration = 200;
constexpr qint64 kThirdGeneration = 0x2010;
constexpr qint64 kFirstGeneration = 50;

// Counts the time-information requests the pane asks for.
class CountingController : public Morvantis
{
public:
    bool RequestTimeInfo(MVHTTPListener *listener, const QVariant &userData) override
    {
        // Counted before the call is passed on, so the base class still makes its request and the
        // pane under test behaves as it would with a plain Morvantis.
        ++timeInfoRequests;
        return Morvantis::RequestTimeInfo(listener, userData);
    }
    int timeInfoRequests = 0;
};

// The cases fill this by position, so the order of the fields is part of every table below: model,
// state, ports, interfaces, dhcpA, dhcpB, ntpMode. Fields left off the end keep the defaults, as {
// kFirstGeneration } still means online, two ports, two interfaces and both LANs static. Add a new
// field at the end, or the existing rows change their meaning without a compile error.
struct Situation
{
    qint64 model = kSecondGeneration;
    qint64 state = Device::kStateOnline;
    qint64 ports = 2;
    qint64 interfaces = 2;
    qint64 dhcpA = 0;
    qint64 dhcpB = 0;
    // The section cases tell the modes apart: 0 shows the Set button, 1 shows neither that button
    // nor the time source, and 2 shows the source. For a first-generation controller the value is
    // ignored, as Configure does not pass it on.
    qint64 ntpMode = 1;
};

// A controller as its discovery replies leave it.
void Configure(Morvantis &m, const Situation &s)
{
    m.model = s.model;
    m.onlineState = s.state;
    m.serial = QStringLiteral("10456");
    m.phyCount = s.ports;
    m.deviceName->setValue(QStringLiteral("Stage"));
    m.interfaceCount->setValue(s.interfaces);
    m.ipAddressA->setValue(QStringLiteral("192.168.1.50"));
    m.subnetMaskA->setValue(QStringLiteral("255.255.255.0"));
    m.gateway->setValue(QStringLiteral("192.168.1.1"));
    m.dhcpA->setValue(s.dhcpA);
    m.ipAddressB->setValue(QStringLiteral("10.0.0.5"));
    m.subnetMaskB->setValue(QStringLiteral("255.0.0.0"));
    m.dhcpB->setValue(s.dhcpB);
    // Both flag words start at zero, so an options value seen in a request later comes from the
    // boxes the test clicked and from nothing else.
    m.setNetOptionsValue(0);
    m.setFormatFlagsValue(0);
    // Only the time-information reply tells these, and a first-generation
    // controller's comes later.
    if (s.model != kFirstGeneration) {
        m.ntpMode->setValue(s.ntpMode);
        m.ntpSource->setValue(QStringLiteral("pool.ntp.org"));
        m.ntpInterval->setValue(qint64(12));
    }
    // A fixed moment keeps the clock text and the pictures the same on every run.
    m.time->setValue(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
}

class SettingsPane : public SettingsPaneFixture
{
protected:
    SettingsPane()
        : SettingsPaneFixture(QStringLiteral("Europe/Berlin\nEurope/Paris\nAmerica/Denver\n"))
    { }

    // isVisible is true only when the control and all its parents are shown, so a control inside a
    // folded band counts as hidden even if nobody hid the control itself.
    static bool shown(const QWidget *control) { return control->isVisible(); }
    const MorvantisSettingsIPControls &ip() const { return pane.ipControls(); }
    const MorvantisSettingsDateControls &date() const { return pane.dateControls(); }
    const MorvantisSettingsAdvancedControls &advanced() const { return pane.advancedControls(); }
};

// Types into a field as the user does, replacing its text.
void Type(SuperTextField *field, const QString &text)
{
    // Focus and selection come first because the keys then replace the whole old text. The field's
    // own key handling and validation run for each character, which setting the text directly
    // could bypass.
    field->setFocus();
    field->selectAll();
    // An empty text gives the loop below nothing to type, so the selected old text has to be
    // deleted by a key of its own.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar character : text) {
        // Only ASCII characters go through the char form of keyClick. Others, such as the accented
        // letters in the name test, are sent as a key event that carries the character as its
        // text.
        if (character.unicode() < 128)
            QTest::keyClick(field, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

QMap<QString, QString> QueryOf(const QJsonObject &entry)
{
    // The record holds the query as a list of [name, value] pairs. In the map their order is lost
    // and a repeated name keeps its last value, so comparing maps checks which fields were sent
    // and with what value, not their sequence.
    QMap<QString, QString> fields;
    for (const QJsonValue &pair : entry.value(QLatin1String("query")).toArray())
        fields.insert(pair.toArray().at(0).toString(), pair.toArray().at(1).toString());
    return fields;
}

// The next set.cgi request of that destination after the entry numbered after.
QJsonObject NextSet(const DeviceDouble &device, const QString &destination, qint64 after)
{
    // The device double keeps its records, so the sequence number is what separates a new request
    // from one already examined. Passing 0 accepts the first numbered from 1 upwards. Callers
    // check for an empty object before they read the result.
    return device.waitForRecord([&](const QJsonObject &entry) {
        return entry.value(QLatin1String("seq")).toInteger() > after
            && entry.value(QLatin1String("path")).toString() == QLatin1String("/set.cgi")
            && entry.value(QLatin1String("dst")).toString() == destination;
    });
}

} // namespace

// ---- Sections per controller

TEST_F(SettingsPane, SectionsFollowGenerationAndConnection)
{
    struct Case
    {
        const char *name;
        Situation setup;
        bool chooser, source, clock, display, unavailable, advanced, setButton;
        // The expected height of the date section's placard follows from the bands left open. The
        // advanced case is 377 and the automatic one 325, so the source band takes 52. The manual
        // case is also 325, which shows that the Set button adds no height.
        int datePlacard;
        int requests;
    };
    // One pane for every case, as the host reuses it: each binding meets the
    // bands the one before it left.
    const Case cases[] = {
        { "third generation, automatic",
          { kThirdGeneration },
          true,
          false,
          true,
          true,
          false,
          true,
          false,
          325,
          1 },
        { "second generation, not connected",
          { kSecondGeneration, Device::kStateOffline },
          false,
          false,
          false,
          false,
          true,
          false,
          false,
          80,
          0 },
        { "first generation",
          { kFirstGeneration, Device::kStateFirstGeneration },
          false,
          false,
          true,
          false,
          false,
          false,
          true,
          97,
          1 },
        { "first generation, not connected",
          { kFirstGeneration, Device::kStateOffline },
          false,
          false,
          true,
          false,
          false,
          false,
          true,
          97,
          1 },
        { "second generation, advanced",
          { kSecondGeneration, Device::kStateOnline, 2, 2, 0, 0, 2 },
          true,
          true,
          true,
          true,
          false,
          true,
          false,
          377,
          1 },
        { "second generation, manual",
          { kSecondGeneration, Device::kStateFirmwareTooOld, 2, 2, 0, 0, 0 },
          true,
          false,
          true,
          true,
          false,
          true,
          true,
          325,
          1 },
        { "second generation, live connection closed",
          { kSecondGeneration, Device::kStateLiveConnectionClosed },
          false,
          false,
          false,
          false,
          true,
          false,
          false,
          80,
          0 },
    };
    // A list grows without moving its elements, so the controller the pane is still bound to keeps
    // its address while the next one is added.
    std::list<CountingController> controllers;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CountingController &controller = controllers.emplace_back();
        Configure(controller, c.setup);
        bind(controller);
        EXPECT_EQ(shown(date().DateHideGroup1), c.chooser);
        EXPECT_EQ(shown(date().DateSourceGroup), c.source);
        EXPECT_EQ(shown(date().DateCurrentGroup), c.clock);
        EXPECT_EQ(shown(date().DateDisplayGroup), c.display);
        EXPECT_EQ(shown(date().DateUnavailableGroup), c.unavailable);
        EXPECT_EQ(shown(advanced().AdvancedPlacard), c.advanced);
        EXPECT_EQ(shown(date().DateSetButton), c.setButton);
        EXPECT_EQ(date().DatePlacard->height(), c.datePlacard);
        // The expected count is 1 exactly where the clock band is shown and 0 where the section is
        // unavailable. Each case has its own controller, so a second request during one binding
        // would show up as 2.
        EXPECT_EQ(controller.timeInfoRequests, c.requests);
        // Binding makes the pane the controller's delegate for edits. The host test below checks
        // the other half, that the controller left behind loses it.
        EXPECT_EQ(controller.touchedDelegate(), &pane);
        EXPECT_GE(pane.height(), MorvantisSettingsInspector::kHeight);
        if (c.unavailable) {
            EXPECT_EQ(date().DateUnavailableLabel->text(), "Unavailable while Morvantis is not connected.");
            EXPECT_EQ(textColor(date().DateUnavailableLabel),
                      ColorExtensions::ToneColor(ColorExtensions::Tone::Warning));
            // Coloured when the link went, it follows a flip of the appearance after.
            TestSupport::inEachAppearance([&](const QString &look) {
                EXPECT_GE(TestSupport::shownContrast(date().DateUnavailableLabel), 4.5)
                    << "the notice on its band, " << qPrintable(look);
            });
            EXPECT_EQ(top(date().DateUnavailableLabel), 476);
        }
        // Without the chooser the clock row is the first in the section and has to move up to the
        // place the notice takes in the unavailable cases, so both are expected at the same 476.
        if (c.clock && !c.chooser) {
            EXPECT_EQ(top(date().DateCurrentLabel), 476);
        }
        if (c.advanced) {
            // The advanced placard follows the date placard at a gap of 12, whatever height the
            // date section has. With the date placard at 432 and 325 high it would stand at 432 +
            // 325 + 12 = 769.
            EXPECT_EQ(top(advanced().AdvancedPlacard), top(date().DatePlacard) + c.datePlacard + 12);
        }
    }
}

TEST_F(SettingsPane, BeforeBindingEveryBandIsExpanded)
{
    // These are the heights of the layout as built, before any binding folds a band. The tops
    // follow from them: the IP placard starts at 92, so the date placard is at 92 + 328 + 12 = 432
    // and the advanced one at 432 + 409 + 12 = 853. A change to one height moves every figure
    // below it.
    EXPECT_EQ(date().DatePlacard->height(), 409);
    EXPECT_EQ(ip().IPPlacard->height(), 328);
    EXPECT_EQ(top(date().DatePlacard), 432);
    EXPECT_EQ(top(advanced().AdvancedPlacard), 853);
    EXPECT_EQ(date().DateCurrentCaption->text(), "12/31/1999 @ 11:59:59 PM");
    EXPECT_TRUE(date().DateSetAutoButton->isChecked());
    EXPECT_TRUE(ip().IPModeDualButton->isChecked());
    EXPECT_TRUE(ip().IPLANAStaticButton->isChecked());
    EXPECT_TRUE(ip().IPLANBStaticButton->isChecked());
    EXPECT_FALSE(shown(date().DateSetButton));
    EXPECT_EQ(date().DateHeading->text(), "Date & Time");
    EXPECT_EQ(ip().IPLANAAddressField->text(), "255.255.255.255");
    // Every control can be told apart by an assistive reader.
    for (QWidget *control : pane.findChildren<QWidget *>()) {
        // Only named controls are checked. Unnamed widgets are skipped, as are those whose name
        // starts with qt_, the prefix Qt gives to the inner parts of its own widgets.
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_"))) {
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
                << qPrintable(control->objectName());
        }
    }
}

// ---- Network rows

TEST_F(SettingsPane, IPBandsFollowPortsModeAndDHCP)
{
    struct Case
    {
        const char *name;
        Situation setup;
        // The heights add up from the bands. From 328 with everything open, a LAN on DHCP folds 52
        // (328 - 52 = 276), a single LAN drops LAN B's 115 (328 - 115 = 213), and one port also
        // drops the chooser's 62 (213 - 62 = 151). With DHCP on top of that, 151 - 52 = 99 remain.
        // The one-port static case sets dhcpB to 1 to show that LAN B's setting does not count
        // while its rows are gone.
        int ipPlacard;
        const char *caption;
        bool lanBChecks;
    };
    const Case cases[] = {
        { "two ports, dual LAN, both static",
          { kThirdGeneration, Device::kStateOnline, 2, 2, 0, 0 },
          328,
          "LAN A Configuration",
          true },
        { "two ports, dual LAN, LAN A DHCP",
          { kThirdGeneration, Device::kStateOnline, 2, 2, 1, 0 },
          276,
          "LAN A Configuration",
          true },
        { "two ports, single LAN, static",
          { kThirdGeneration, Device::kStateOnline, 2, 1, 0, 0 },
          213,
          "Configuration",
          false },
        { "one port, single LAN, static",
          { kThirdGeneration, Device::kStateOnline, 1, 1, 0, 1 },
          151,
          "Configuration",
          false },
        { "one port, single LAN, DHCP",
          { kThirdGeneration, Device::kStateOnline, 1, 1, 1, 0 },
          99,
          "Configuration",
          false },
        { "two ports, dual LAN, LAN B DHCP",
          { kThirdGeneration, Device::kStateOnline, 2, 2, 0, 1 },
          276,
          "LAN A Configuration",
          true },
    };
    std::list<Morvantis> controllers;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Morvantis &controller = controllers.emplace_back();
        Configure(controller, c.setup);
        bind(controller);
        EXPECT_EQ(ip().IPPlacard->height(), c.ipPlacard);
        // The IP placard's top stays at 92 and the gap below it at 12, so only its height moves
        // the date section: 432 for 328, and 203 for 99.
        EXPECT_EQ(top(date().DatePlacard), 92 + c.ipPlacard + 12);
        EXPECT_EQ(ip().IPLANALabel->text(), c.caption);
        EXPECT_EQ(shown(ip().IPModeRadioGroup->buttons().first()), c.setup.ports == 2);
        EXPECT_EQ(shown(advanced().IGMPBCheckbox), c.lanBChecks);
        EXPECT_EQ(shown(advanced().GigabitBCheckbox), c.lanBChecks);
        EXPECT_EQ(ip().IPLANADHCPButton->isChecked(), c.setup.dhcpA == 1);
        // Checked in the DHCP cases too, since the field keeps the controller's address whichever
        // mode is chosen.
        EXPECT_EQ(ip().IPLANAAddressField->text(), "192.168.1.50");
        EXPECT_EQ(pane.nameControls().DeviceNameField->text(), "Stage");
        // The same values again move nothing.
        const int before = top(date().DatePlacard);
        // Marking the value as needing an update makes the next round deliver it again although it
        // has not changed. A pane that moved rows by a difference on each notification, without
        // looking at what is already folded, would drift here.
        controller.dhcpA->setNeedsUpdate(true);
        ValueController::UpdateAllValues(&controller, false, 0);
        settle();
        EXPECT_EQ(top(date().DatePlacard), before);
    }
}

// The Interfaces chooser stands where the count can be chosen: a two-port
// controller, and one whose port count is not one while its count is not
// known (forgotten, or never read), also once the user chose one there and
// until the device holds it. A one-port controller's count goes as 1.
TEST_F(SettingsPane, TheInterfacesChooserStandsWhileTheCountIsNotKnown)
{
    struct Case
    {
        const char *name;
        // Zero stands for a port count that has not been read. It has to be told apart from 1,
        // which settles that there is nothing to choose.
        qint64 ports;
        bool countKnown;
        int chosen; // the button the user clicked, -1 none
        bool chooser;
    };
    const Case cases[] = {
        { "two ports, count read", 2, true, -1, true },
        { "one port, count read", 1, true, -1, false },
        { "ports not read, count read", 0, true, -1, false },
        { "two ports, count not known", 2, false, -1, true },
        { "one port, count not known", 1, false, -1, false },
        { "ports not read, count not known", 0, false, -1, true },
        { "ports not read, count not known, single chosen", 0, false, 0, true },
        { "ports not read, count not known, dual chosen", 0, false, 1, true },
    };
    std::list<Morvantis> controllers;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Morvantis &controller = controllers.emplace_back();
        Configure(controller, { kThirdGeneration, Device::kStateOnline, c.ports, 1, 0, 0 });
        // Configure has just set the count to 1, so it must be forgotten after that call and
        // before the binding that decides on the chooser.
        if (!c.countKnown)
            controller.interfaceCount->forgetValue();
        bind(controller);
        if (c.chosen >= 0) {
            // The click needs a visible button, so a chooser missing at this point ends the test
            // here and is not mistaken for one that vanished because of the choice.
            ASSERT_TRUE(shown(ip().IPModeGroup));
            QTest::mouseClick(c.chosen == 0 ? ip().IPModeSingleButton : ip().IPModeDualButton, Qt::LeftButton);
            settle();
        }
        EXPECT_EQ(shown(ip().IPModeGroup), c.chooser);
        EXPECT_EQ(shown(ip().IPModeDualButton), c.chooser);
    }
}

TEST_F(SettingsPane, RadioChoicesMoveTheRowsAtOnceAndCancelBringsThemBack)
{
    Morvantis controller;
    Configure(controller, { kThirdGeneration, Device::kStateOnline, 2, 1, 0, 0 });
    bind(controller);
    ASSERT_EQ(ip().IPPlacard->height(), 213);
    // Taken as a reference instead of a fixed number, so the checks below measure only how far the
    // rows moved since the binding.
    const int advancedTop = top(advanced().AdvancedPlacard);

    // Dual-LAN shows LAN B's rows, but its option boxes wait for the next binding.
    QTest::mouseClick(ip().IPModeDualButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(ip().IPPlacard->height(), 328);
    // 115 is the height of LAN B's rows, the same as 328 - 213 on the IP placard. The sections
    // below have to move by the full amount or they would overlap it.
    EXPECT_EQ(top(advanced().AdvancedPlacard), advancedTop + 115);
    EXPECT_EQ(ip().IPLANALabel->text(), "LAN A Configuration");
    EXPECT_FALSE(shown(advanced().IGMPBCheckbox));
    EXPECT_EQ(textColor(ip().IPModeLabel), ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));
    // The state covers the pane as a whole: 0 means nothing is pending, 1 means there are edits
    // that can be applied, and 2 means at least one entry is rejected.
    EXPECT_EQ(lastState(), 1);

    QTest::mouseClick(ip().IPLANADHCPButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(ip().IPPlacard->height(), 276);
    EXPECT_FALSE(shown(ip().GatewayField));
    // Nothing left the program.
    EXPECT_EQ(Variant::ToInt64(controller.dhcpA->value()), 0);

    // Choosing the old settings by hand has to lead back to the same layout as Cancel does further
    // down, so folding and unfolding must undo each other exactly.
    QTest::mouseClick(ip().IPModeSingleButton, Qt::LeftButton);
    QTest::mouseClick(ip().IPLANAStaticButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(ip().IPPlacard->height(), 213);
    EXPECT_EQ(top(advanced().AdvancedPlacard), advancedTop);

    QTest::mouseClick(ip().IPModeDualButton, Qt::LeftButton);
    QTest::mouseClick(ip().IPLANADHCPButton, Qt::LeftButton);
    // Cancel drops the pending choices in the controller, and the update round after it brings the
    // controls back to the stored values. The checks on the rows and radio buttons come after both
    // steps.
    controller.InspectorCancel();
    ValueController::UpdateAllValues(&controller, false, 0);
    settle();
    EXPECT_EQ(ip().IPPlacard->height(), 213);
    EXPECT_TRUE(ip().IPLANAStaticButton->isChecked());
    EXPECT_EQ(textColor(ip().IPModeLabel), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(lastState(), 0);

    // Bound again, the pane shows LAN B's option boxes for a dual-LAN controller.
    controller.interfaceCount->setValue(qint64(2));
    bind(controller);
    EXPECT_TRUE(shown(advanced().IGMPBCheckbox));
    EXPECT_TRUE(shown(advanced().GigabitBCheckbox));
}

TEST_F(SettingsPane, NotificationNamesIgnoreLetterCase)
{
    Morvantis controller;
    Configure(controller, { kThirdGeneration });
    bind(controller);
    // Without this check the test could pass on a group that was hidden from the start.
    ASSERT_TRUE(shown(ip().IPLANAStaticGroup));
    controller.dhcpA->setUserValue(true, qint64(1));
    // This object brings only a name in different letter case and no value of its own. The pending
    // 1 is in the bound controller's dhcpA, and that is what has to fold the group.
    ValueController differentlyWritten(&controller, &controller, QStringLiteral("DHCPa"));
    pane.ValueUpdated(&differentlyWritten);
    settle();
    EXPECT_FALSE(shown(ip().IPLANAStaticGroup));
    // A notification of a controller the pane is not bound to changes nothing.
    Morvantis other;
    Configure(other, { kThirdGeneration });
    // The value is deliberately the opposite of the bound controller's. If the pane took it over,
    // the static rows would unfold and the last check would fail.
    other.dhcpA->setUserValue(true, qint64(0));
    pane.ValueUpdated(other.dhcpA.get());
    settle();
    EXPECT_FALSE(shown(ip().IPLANAStaticGroup));
}

TEST_F(SettingsPane, ARejectedEntryKeepsApplyOffAndColoursItsCaption)
{
    Morvantis controller;
    // Two interfaces and time mode 2 are needed so that LAN B's subnet field and the time source
    // field are on show and can be typed into.
    Configure(controller, { kThirdGeneration, Device::kStateOnline, 2, 2, 0, 0, 2 });
    bind(controller);
    struct Case
    {
        SuperTextField *field;
        QWidget *caption;
        QString text;
        qint64 state;
    };
    const Case cases[] = {
        { pane.nameControls().DeviceNameField, pane.nameControls().DeviceNameLabel,
          QString(64, QLatin1Char('n')), 2 },
        { pane.nameControls().DeviceNameField, pane.nameControls().DeviceNameLabel, QString(), 2 },
        { pane.nameControls().DeviceNameField, pane.nameControls().DeviceNameLabel,
          QString(63, QLatin1Char('n')), 1 },
        { ip().IPLANAAddressField, ip().IPLANAAddressLabel, QStringLiteral("192.168.1.256"), 2 },
        { ip().GatewayField, ip().GatewayLabel, QStringLiteral("10.0.0.1"), 1 },
        { ip().IPLANBSubnetField, ip().IPLANBSubnetLabel, QStringLiteral("255.255.0"), 2 },
        { date().DateSourceField, date().DateSourceLabel, QStringLiteral("timeserver"), 2 },
        { date().DateSourceField, date().DateSourceLabel, QStringLiteral("time.example.com"), 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Type(c.field, c.text);
        EXPECT_EQ(lastState(), c.state);
        EXPECT_EQ(textColor(c.caption), c.state == 2 ? ColorExtensions::UIColor(40)
                                                     : ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));
        // Told in words too, and readable on the pane's placard in both appearances.
        EXPECT_EQ(c.caption->accessibleDescription(), c.state == 2 ? "Not valid" : "Edited");
        // The description is also read through the accessibility interface, the way a screen
        // reader gets it, and not only from the widget's property.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(c.caption);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Description), c.caption->accessibleDescription());
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(QAccessible::Description), c.caption->accessibleDescription())
            << "the field says what its caption shows";
        if (c.state == 1) {
            TestSupport::inEachAppearance([&](const QString &look) {
                EXPECT_GE(TestSupport::shownContrast(c.caption), 4.5) << "the edited caption, " << qPrintable(look);
            });
        }
        // The state belongs to the whole pane, so a rejected entry left standing would keep it at
        // 2 and spoil the next case. The checks after it also show that the descriptions are
        // emptied, not just the colours reset.
        controller.InspectorCancel();
        ValueController::UpdateAllValues(&controller, false, 0);
        EXPECT_EQ(lastState(), 0);
        EXPECT_EQ(c.caption->accessibleDescription(), "");
        EXPECT_EQ(c.field->accessibleDescription(), "");
    }
}

// ---- The host

TEST_F(SettingsPane, TheHostReusesThePaneForAnotherController)
{
    QWidget window;
    auto *scroll = new ScrollContainer(&window);
    scroll->resize(553, 600);
    window.show();
    InspectorPaneTable table;
    // The pane is registered under tab 3, the same number ShowInspectorTab is given below. The
    // factory hands over the fixture's time zone list before the pane is bound to a controller.
    table.Register(InspectorKind::Controller, 3,
                   { QStringLiteral("MorvantisSettingsInspector"), [this]() -> InspectorPane * {
                        auto *created = new MorvantisSettingsInspector;
                        created->setTimeZoneList(&zones);
                        return created;
                    } });
    Morvantis a, b;
    Configure(a, { kThirdGeneration });
    // The second controller differs in everything the checks below look at: one port, a single
    // LAN, DHCP and another name. Anything left over from the first would be visible.
    Configure(b, { kSecondGeneration, Device::kStateOnline, 1, 1, 1, 0 });
    b.deviceName->setValue(QStringLiteral("Foyer"));
    Device *selected = &a;
    // The core is declared after the window, the table and both controllers, so it is destroyed
    // before the objects it was given.
    InspectorHostCore core(&host, scroll, &window);
    core.setPaneTable(&table);
    // The source reads the variable by reference. Assigning selected and asking for the selected
    // item's inspector again is therefore all it takes to switch controllers.
    core.setSelectionSource([&] { return selected; });
    host.core = &core;
    core.ShowInspectorForSelectedItem();
    core.ShowInspectorTab(3);
    auto *first = qobject_cast<MorvantisSettingsInspector *>(core.currentPane());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->morvantis(), &a);
    Type(first->nameControls().DeviceNameField, QStringLiteral("Front"));
    EXPECT_TRUE(core.applyEnabled());
    // The typed name is dropped before the selection changes, so the switch below starts with no
    // edit pending.
    core.InspectorCancel();

    selected = &b;
    core.ShowInspectorForSelectedItem();
    // The same pointer as before proves that the pane was bound again and not replaced by a new
    // one.
    ASSERT_EQ(core.currentPane(), first);
    EXPECT_EQ(first->morvantis(), &b);
    EXPECT_EQ(first->nameControls().DeviceNameField->text(), "Foyer");
    EXPECT_EQ(a.touchedDelegate(), nullptr);
    EXPECT_EQ(b.touchedDelegate(), first);
    // A's settings no longer reach the controls.
    a.deviceName->setValue(QStringLiteral("Elsewhere"));
    ValueController::UpdateAllValues(&a, false, 0);
    EXPECT_EQ(first->nameControls().DeviceNameField->text(), "Foyer");
    // isVisibleTo asks whether the group would show if the pane did, so the answer does not depend
    // on the window or the scroll position. Controller b has one port, so its chooser must be
    // folded.
    EXPECT_FALSE(first->ipControls().IPModeGroup->isVisibleTo(first));
    // The host belongs to the fixture and outlives this function, while the core is a local, so
    // the pointer has to be cleared before the core goes.
    host.core = nullptr;
}

// ---- Apply: what the device object sends of the network settings

TEST_F(SettingsPane, ANameIsCutToWhatTheGenerationTakes)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    struct Case
    {
        qint64 model;
        QString typed, sent;
    };
    const QString twenty = QStringLiteral("Main Stage Left Rack");
    const QString sixtyThree = QString(60, QLatin1Char('x')) + QStringLiteral("abc");
    // "é" takes two bytes: a character that would be cut in half goes whole.
    const QString accented = QStringLiteral("Salle de fêtes éé");
    // The limit for the first two generations is 15 bytes, not characters. "Main Stage Left" is
    // exactly 15. "Salle de fêtes" has 14 characters but 15 bytes, because ê takes two, so the
    // space after it no longer fits, though a count of characters would keep it. The name of 14
    // bytes goes unchanged. The third generation takes all 63, and the ending abc would reveal a
    // cut at the tail.
    const Case cases[] = {
        { kSecondGeneration, twenty, twenty.left(15) },
        { kThirdGeneration, twenty, twenty },
        { kThirdGeneration, sixtyThree, sixtyThree },
        { kSecondGeneration, accented, QStringLiteral("Salle de fêtes") },
        { kFirstGeneration, accented, QStringLiteral("Salle de fêtes") },
        { kSecondGeneration, QStringLiteral("Fourteen bytes"), QStringLiteral("Fourteen bytes") },
    };
    // One device double serves all the cases and its records pile up. Carrying the last sequence
    // number forward keeps a case from finding the request of the one before.
    qint64 after = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Morvantis controller;
        Configure(
            controller,
            { c.model, c.model == kFirstGeneration ? Device::kStateFirstGeneration : Device::kStateOnline });
        // With an external address the settings go to the double as a set.cgi request over HTTP.
        // The multicast test leaves the address unset and gets a datagram instead.
        controller.externalAddress->setValue(device.address());
        bind(controller);
        Type(pane.nameControls().DeviceNameField, c.typed);
        ASSERT_EQ(lastState(), 1);
        controller.InspectorApply();
        const QJsonObject request = NextSet(device, QStringLiteral("net"), after);
        ASSERT_FALSE(request.isEmpty());
        after = request.value(QLatin1String("seq")).toInteger();
        // As the bytes arrived: the query's own encoding of the cut name.
        const QString target = request.value(QLatin1String("target")).toString();
        // The value is cut out of the raw target, from after &name= up to the next &, and not
        // taken from the decoded query, so the escaping is compared too.
        EXPECT_EQ(target.section(QStringLiteral("&name="), 1).section(QLatin1Char('&'), 0, 0),
                  URLEncoding::URLEncodeString(c.sent));
        EXPECT_EQ(lastState(), 0);
        EXPECT_EQ(textColor(pane.nameControls().DeviceNameLabel),
                  QApplication::palette().color(QPalette::WindowText));
    }
}

TEST_F(SettingsPane, ApplySendsTheNetworkFieldsToARemoteController)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    Morvantis controller;
    Configure(controller, { kThirdGeneration });
    controller.externalAddress->setValue(device.address());
    bind(controller);
    Type(ip().IPLANAAddressField, QStringLiteral("192.168.2.60"));
    Type(ip().GatewayField, QStringLiteral("192.168.2.1"));
    QTest::mouseClick(ip().IPLANBDHCPButton, Qt::LeftButton);
    QTest::mouseClick(advanced().IGMPBCheckbox, Qt::LeftButton);
    QTest::mouseClick(advanced().GigabitACheckbox, Qt::LeftButton);
    ASSERT_EQ(lastState(), 1);
    controller.InspectorApply();

    const QJsonObject request = NextSet(device, QStringLiteral("net"), 0);
    ASSERT_FALSE(request.isEmpty());
    // Apply sends the complete set of network fields, not just the edited ones: the name and LAN
    // A's mask were never touched, and LAN B's address goes along although it was switched to
    // DHCP. The options started at 0, so 6 is what the two clicked boxes add up to. Since whole
    // maps are compared, an extra field fails the test as much as a missing one.
    const QMap<QString, QString> expected {
        { "dst", "net" },          { "name", "Stage" },
        { "interfaces", "2" },     { "gateway", "192.168.2.1" },
        { "ipA", "192.168.2.60" }, { "subA", "255.255.255.0" },
        { "dhcpA", "0" },          { "ipB", "10.0.0.5" },
        { "subB", "255.0.0.0" },   { "dhcpB", "1" },
        { "netOpt", "6" },
    };
    EXPECT_EQ(QueryOf(request), expected);
    // Committed: the values are the device's now and the captions plain again.
    EXPECT_EQ(Variant::ToString(controller.ipAddressA->value()), "192.168.2.60");
    EXPECT_EQ(lastState(), 0);
    EXPECT_EQ(textColor(ip().IPLANAAddressLabel), QApplication::palette().color(QPalette::WindowText));
    EXPECT_TRUE(device.recordOf(QStringLiteral("http")).size() >= 1);
    // That no time request was sent can be told only once the requests under way have been
    // answered. Checked earlier, the loop could pass simply because one had not arrived yet. Only
    // network settings were edited, so none is expected.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
        EXPECT_NE(entry.value(QLatin1String("dst")).toString(), "time");
}

TEST_F(SettingsPane, ApplyMulticastsTheSetDatagramOnTheLocalNetwork)
{
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    // The listener's callback holds a reference to this list, so it is declared first and outlives
    // the listener.
    QList<QByteArray> heard;
    MulticastListener listener([&](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            heard.append(QByteArray::fromHex(parts[2]));
    });
    ASSERT_TRUE(listener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
        << qPrintable(listener.errorString());
    // A datagram sent before the listener has joined the group would be lost, as multicast is not
    // repeated for late members.
    ASSERT_TRUE(listener.waitForJoined()) << listener.readAllStandardError().constData();

    struct Case
    {
        Situation setup;
        bool single;
        QByteArray datagram;
    };
    const Case cases[] = {
        { { kSecondGeneration },
          false,
          "#SET|10456|C0A80132|FFFFFF00|C0A80101|0|FrontOfHouseLef|2|0A000005|FF000000|0|1" },
        { { kSecondGeneration },
          true,
          "#SET|10456|C0A80132|FFFFFF00|C0A80101|0|FrontOfHouseLef|1|00000000|00000000|0|1" },
        { { kFirstGeneration, Device::kStateFirstGeneration },
          false,
          "#SET|10456|C0A80132|FFFFFF00|C0A80101|0|FrontOfHouseLef" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.datagram.constData());
        Morvantis controller;
        Configure(controller, c.setup);
        bind(controller);
        // Cut to 15 bytes on the way out.
        Type(pane.nameControls().DeviceNameField, QStringLiteral("FrontOfHouseLeftRack"));
        // A first-generation controller has no advanced section on show, so there is no box to
        // click, and its datagram has no options field either.
        if (c.setup.model != kFirstGeneration)
            QTest::mouseClick(advanced().IGMPACheckbox, Qt::LeftButton);
        if (c.single)
            QTest::mouseClick(ip().IPModeSingleButton, Qt::LeftButton);
        // Emptied just before Apply, so that the first datagram heard afterwards belongs to this
        // case and not to an earlier one.
        heard.clear();
        controller.InspectorApply();
        ASSERT_TRUE(listener.waitFor([&] { return !heard.isEmpty(); }));
        EXPECT_EQ(heard.first(), c.datagram);
        EXPECT_EQ(lastState(), 0);
        // A datagram sent without trouble must not put up a message to the user.
        EXPECT_TRUE(hooks.messages.isEmpty());
    }
}

// Pictures to look at (TestSupport::screenshotFolder); each must be made.
TEST_F(SettingsPane, Screenshots)
{
    struct Shot
    {
        const char *name;
        Situation setup;
    };
    const Shot shots[] = {
        { "settings-gen3", { kThirdGeneration, Device::kStateOnline, 2, 2, 0, 0, 2 } },
        { "settings-gen2-single", { kSecondGeneration, Device::kStateOnline, 1, 1, 0, 0, 0 } },
        { "settings-gen2-offline", { kSecondGeneration, Device::kStateOffline, 2, 2, 1, 0 } },
        { "settings-gen1", { kFirstGeneration, Device::kStateFirstGeneration, 1, 1, 0, 0 } },
    };
    std::list<Morvantis> controllers;
    for (const Shot &shot : shots) {
        Morvantis &controller = controllers.emplace_back();
        Configure(controller, shot.setup);
        controller.timezoneRegion->setValue(QStringLiteral("Europe"));
        controller.timezoneLocation->setValue(QStringLiteral("Paris"));
        bind(controller);
        // One pending edit and one rejected entry, to show their colours.
        Type(pane.nameControls().DeviceNameField, QStringLiteral("Front of House"));
        // With LAN A on DHCP the gateway field is folded away and cannot be typed into, so the
        // offline picture shows only the pending name. In the others, 300 is above 255 and gives
        // the rejected entry.
        if (shot.setup.dhcpA == 0)
            Type(ip().GatewayField, QStringLiteral("192.168.1.300"));
        TestSupport::saveInEachAppearance(pane, shot.name, [&] { settle(); });
        controller.InspectorCancel();
    }
}
