// The touchscreen's Settings tab, hosted as the navigator hosts it: what each
// field accepts, the DHCP choice and its band of static-address fields, and
// Apply and Cancel through the host, with the "#SET|" datagram heard where a
// touchscreen would hear it.
#include "navigator/inspectors/touchscreen/VeyraSettingsInspector.h"
#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "TouchscreenPaneHost.h"
#include "common/colors/ColorExtensions.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/RoundedPlacard.h"
#include "device/values/ValueController.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Serial 07A1 at 192.168.1.50/24, gateway .1, station 5 on 192.168.1.10; the DHCP field is given.
QString Reply(const char *dhcp)
{
    // The placeholder is the seventh field. It takes text rather than a bool, so that a test can
    // also send something unreadable such as "yes".
    return QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|%1|4112||x|"
                          "00:1a:2b:3c:4d:5e|192.168.1.10|5")
        .arg(QLatin1String(dhcp));
}

// Starts each test from a static address, so the band of address fields is open unless the test
// describes the screen otherwise.
class TouchscreenSettings : public TouchscreenPanes
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TouchscreenPanes::SetUp());
        Describe(screen, Reply("0"));
        screen.onlineState = Device::kStateOnline;
        // Shown here because StaticShown relies on isVisible, which is false for any child of a
        // hidden window.
        window.show();
    }

    // Tab 1 must yield the Settings pane, or the cast in Show returns null. Layouts are settled
    // before the return, so heights can be read straight away.
    VeyraSettingsInspector *Open()
    {
        auto *pane = Show<VeyraSettingsInspector>(&screen, 1);
        Settle();
        return pane;
    }

    // Lets the layouts follow a band that opened or closed.
    static void Settle()
    {
        // Handling one layout request can post another for the parent, so a single pass may leave
        // outer widgets at their old height. Only layout requests are sent, for all objects; other
        // queued events stay queued.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // Replaces the field's text as the user does, key by key.
    static void Type(SuperTextField *field, const QString &text)
    {
        // Every key is a separate edit, so the field passes through each partial entry and is
        // checked on the way; tests look only at the final one.
        field->setFocus();
        field->selectAll();
        // With the whole text selected, one Backspace empties the field. An empty text therefore
        // leaves it cleared, which is how the empty entries are tested.
        QTest::keyClick(field, Qt::Key_Backspace);
        for (const QChar c : text) {
            // A character such as "é" has no plain ASCII key, so it is sent as the text of a key
            // event with an unknown key code.
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // How the caption shows its setting: "normal", "changed" or "invalid".
    static QString Mark(const QLabel *label)
    {
        // Reads the state from the label's text colour, so it depends on the pane marking captions
        // through the WindowText palette role.
        const QColor color = label->palette().color(QPalette::WindowText);
        if (color == ColorExtensions::UIColor(40))
            return QStringLiteral("invalid");
        if (color == ColorExtensions::ToneColor(ColorExtensions::Tone::Edited))
            return QStringLiteral("changed");
        // Any colour other than the two above counts as normal; the normal colour itself is not
        // checked.
        return QStringLiteral("normal");
    }

    // Labels are listed with their fields, so a caption left behind when its field hides is
    // noticed.
    static QList<QWidget *> StaticControls(VeyraSettingsInspector *pane)
    {
        return { pane->IPAddressLabel(), pane->IPAddressField(), pane->IPSubnetLabel(),
                 pane->IPSubnetField(),  pane->GatewayLabel(),   pane->GatewayField() };
    }

    static bool StaticShown(VeyraSettingsInspector *pane)
    {
        // Two flags tell a mixed state from a hidden one. With five controls visible and one
        // hidden both end false, which fails the expectation; all hidden leaves none true and
        // returns false without a failure.
        bool all = true, none = true;
        for (QWidget *control : StaticControls(pane)) {
            all = all && control->isVisible();
            none = none && !control->isVisible();
        }
        EXPECT_TRUE(all || none) << "the static-address controls show and hide together";
        return all;
    }

    Touchscreen screen;
};

// The same, where the touchscreen's group can be heard.
class TouchscreenSettingsApply : public TouchscreenSettings
{
protected:
    void SetUp() override
    {
        // Checked first, because neither the listener nor an Apply is of use without the network;
        // its error text then explains the failure.
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_NO_FATAL_FAILURE(TouchscreenSettings::SetUp());
        ASSERT_TRUE(listener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
            << qPrintable(listener.errorString());
        // A multicast datagram sent before the group is joined is lost to the listener, so no test
        // may apply anything until this has succeeded.
        ASSERT_TRUE(listener.waitForJoined()) << listener.readAllStandardError().constData();
    }

    // Waits for one datagram more than had been heard when the call began, so it belongs straight
    // after the Apply. One that is already in the list by then is not returned.
    QByteArray NextDatagram()
    {
        const qsizetype seen = heard.size();
        if (!listener.waitFor([&] { return heard.size() > seen; }))
            return {};
        return heard.at(seen);
    }

    // Members are built in this order and destroyed in reverse: the network outlasts the listener,
    // and so does the list that the listener's callback appends to.
    PrivateNetwork network;
    QList<QByteArray> heard;
    // Only reports of exactly three parts count as datagrams. The third is the payload in hex,
    // decoded here so that tests can compare plain text.
    MulticastListener listener { [this](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            heard.append(QByteArray::fromHex(parts[2]));
    } };
};

} // namespace

// The choice may arrive as a bool or as an integer, and both must select the same button. The
// placard is 149 high with the band open and 97 with it closed, a difference of 52.
TEST_F(TouchscreenSettings, OpensOnTheTouchscreensDHCPChoice)
{
    struct Case
    {
        QVariant dhcp;
        bool dhcpSelected, staticSelected;
        int placardHeight;
    };
    const Case cases[] = {
        { QVariant(false), false, true, 149 },
        { QVariant(true), true, false, 97 },
        { QVariant(qint64(1)), true, false, 97 },
        { QVariant(qint64(0)), false, true, 149 },
        // A value the touchscreen should not hold selects neither and hides the addresses.
        { QVariant(qint64(2)), false, false, 97 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dhcp.toString().toStdString());
        // Set directly on the value, since a reply's DHCP field could not produce all these
        // variants, such as a known 2.
        screen.dhcpA->setValue(c.dhcp);
        VeyraSettingsInspector *pane = Open();
        ASSERT_TRUE(pane);
        EXPECT_EQ(pane->IPDHCPButton()->isChecked(), c.dhcpSelected);
        EXPECT_EQ(pane->IPStaticButton()->isChecked(), c.staticSelected);
        EXPECT_EQ(StaticShown(pane), c.staticSelected);
        EXPECT_EQ(pane->IPPlacard()->height(), c.placardHeight);
        // The placard's top stays put in every case, so the band may only change its height, not
        // its position.
        EXPECT_EQ(pane->IPPlacard()->y(), 202);
        EXPECT_EQ(pane->StationPlacard()->y(), 92);
        // The fields hold the touchscreen's settings even while the band hides some of them.
        EXPECT_EQ(pane->DeviceNameField()->text(), QStringLiteral("Lobby"));
        EXPECT_EQ(pane->IPAddressField()->text(), QStringLiteral("192.168.1.50"));
        EXPECT_EQ(pane->IPSubnetField()->text(), QStringLiteral("255.255.255.0"));
        EXPECT_EQ(pane->GatewayField()->text(), QStringLiteral("192.168.1.1"));
        EXPECT_EQ(pane->HostAddressField()->text(), QStringLiteral("192.168.1.10"));
        EXPECT_EQ(pane->StationNumberField()->text(), QStringLiteral("5"));
        // Filling the fields from the device must not count as an edit.
        EXPECT_FALSE(core.applyEnabled());
        EXPECT_FALSE(core.cancelEnabled());
    }
}

// A reply cut before host and station, with an empty gateway: the fields say
// "Not read" while empty, the others none; typed, they are the user's.
TEST_F(TouchscreenSettings, AFieldTheTouchscreenDidNotGiveSaysNotRead)
{
    // This splits into eleven parts instead of thirteen. SetUp has already read a complete reply,
    // so the earlier gateway, host and station must also give way to "Not read".
    Describe(screen,
             QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0||0|4112||x|"
                            "00:1a:2b:3c:4d:5e"));
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    for (SuperTextField *field :
         { pane->HostAddressField(), pane->StationNumberField(), pane->GatewayField() }) {
        SCOPED_TRACE(field->accessibleName().toStdString());
        EXPECT_EQ(field->text(), QString());
        EXPECT_EQ(field->placeholderText(), QStringLiteral("Not read"));
    }
    for (SuperTextField *field : { pane->DeviceNameField(), pane->IPAddressField(), pane->IPSubnetField() })
        EXPECT_EQ(field->placeholderText(), QString()) << field->text().toStdString();
    EXPECT_FALSE(core.applyEnabled());
    Type(pane->HostAddressField(), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(pane->HostAddressField()->text(), QStringLiteral("192.168.1.10"));
    // One typed field is enough: the station and gateway are still unread and empty, and they do
    // not hold Apply back.
    EXPECT_TRUE(core.applyEnabled());
}

// A DHCP field that is neither "1" nor "0" is not read: neither choice is
// shown, and the address fields stand for the user to see what was read.
TEST_F(TouchscreenSettings, ADHCPChoiceNotReadShowsNeitherAndTheAddresses)
{
    Describe(screen, Reply("yes"));
    // Confirms that the value is unknown. That differs from a known but odd value such as 2, for
    // which the addresses are hidden.
    ASSERT_FALSE(screen.dhcpA->valueKnown());
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    EXPECT_FALSE(pane->IPDHCPButton()->isChecked());
    EXPECT_FALSE(pane->IPStaticButton()->isChecked());
    EXPECT_TRUE(StaticShown(pane));
    EXPECT_FALSE(core.applyEnabled());
    QTest::mouseClick(pane->IPStaticButton(), Qt::LeftButton);
    Settle();
    // The band was already open, so the click changes the choice but not what is visible.
    EXPECT_TRUE(pane->IPStaticButton()->isChecked());
    EXPECT_TRUE(core.applyEnabled()) << "the choice is the user's edit";
}

// Under DHCP the addresses are hidden, but one the touchscreen did not give
// is typed on the page: the "#SET|" carries it, and the Apply asks for it.
TEST_F(TouchscreenSettings, AnAddressNotReadIsOfferedUnderDHCP)
{
    // The DHCP field is 1 and the sixth field, the gateway, is empty.
    Describe(screen, QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0||1|4112||x|"
                                    "00:1a:2b:3c:4d:5e|192.168.1.10|5"));
    ASSERT_FALSE(screen.gateway->valueKnown());
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->IPDHCPButton()->isChecked());
    // One unread address opens the whole band, with the address and mask that were read shown
    // beside it.
    EXPECT_TRUE(StaticShown(pane));
    EXPECT_TRUE(pane->GatewayField()->isVisibleTo(pane));
    EXPECT_EQ(pane->GatewayField()->placeholderText(), QStringLiteral("Not read"));
    Type(pane->GatewayField(), QStringLiteral("192.168.1.1"));
    Settle();
    // Once typed, the gateway is no longer empty, but the band must not close under the user's
    // hands.
    EXPECT_TRUE(StaticShown(pane)) << "the field typed into stays";
    EXPECT_TRUE(core.applyEnabled());
}

TEST_F(TouchscreenSettings, TheBandFollowsTheUsersChoiceOnly)
{
    // Starts under DHCP, so the band is closed when the spy is attached and each user choice
    // should give exactly one move.
    Describe(screen, Reply("1"));
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    QSignalSpy moves(pane->IPStaticGroup(), &CollapseGroup::HeightChanged);

    QTest::mouseClick(pane->IPStaticButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(StaticShown(pane));
    EXPECT_EQ(pane->IPPlacard()->height(), 149);
    EXPECT_EQ(Mark(pane->IPLabel()), QStringLiteral("changed"));
    EXPECT_TRUE(core.applyEnabled());

    // A refresh of the unchanged choice, and edits elsewhere, leave the band alone.
    screen.dhcpA->setNeedsUpdate(true);
    ValueController::UpdateAllValues(&screen, false, 0);
    Type(pane->DeviceNameField(), QStringLiteral("Foyer"));
    Type(pane->StationNumberField(), QStringLiteral("12"));
    Type(pane->IPAddressField(), QStringLiteral("10.0.0.9"));
    Settle();
    EXPECT_TRUE(pane->IPStaticButton()->isChecked());
    EXPECT_EQ(pane->IPPlacard()->height(), 149);

    QTest::mouseClick(pane->IPDHCPButton(), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(StaticShown(pane));
    EXPECT_EQ(pane->IPPlacard()->height(), 97);
    // The two clicks account for both moves, 97 to 149 and back, so the refresh and the typing
    // between them moved nothing.
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves.at(0).at(0).toLongLong(), 52);
    EXPECT_EQ(moves.at(1).at(0).toLongLong(), -52);
}

TEST_F(TouchscreenSettings, FieldsAcceptWhatTheTouchscreenTakes)
{
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    // Pairs each field with its caption, because the field keeps the text while the caption
    // carries the mark.
    struct Field
    {
        const char *name;
        SuperTextField *field;
        QLabel *caption;
    };
    const Field name { "name", pane->DeviceNameField(), pane->DeviceNameLabel() };
    const Field station { "station", pane->StationNumberField(), pane->StationNumberLabel() };
    const QList<Field> addresses = {
        { "host", pane->HostAddressField(), pane->HostAddressLabel() },
        { "address", pane->IPAddressField(), pane->IPAddressLabel() },
        { "mask", pane->IPSubnetField(), pane->IPSubnetLabel() },
        { "gateway", pane->GatewayField(), pane->GatewayLabel() },
    };
    struct Case
    {
        Field field;
        QString entry;
        bool accepted;
    };
    // The name limit is 15 bytes of UTF-8, not 15 characters: "é" takes two bytes, so seven make
    // 14 and pass while eight make 16 and fail. The station takes digits from 1 to 999; "+5" and "
    // 5" are refused although a lenient number parser would read them as 5.
    QList<Case> cases = {
        { name, QStringLiteral("FifteenCharsABC"), true },
        { name, QStringLiteral("SixteenCharsABCD"), false },
        { name, QStringLiteral("ééééééé"), true }, // 14 bytes
        { name, QStringLiteral("éééééééé"), false }, // 16 bytes
        { name, QString(), false },
        { station, QStringLiteral("1"), true },
        { station, QStringLiteral("999"), true },
        { station, QStringLiteral("007"), true },
        { station, QStringLiteral("0"), false },
        { station, QStringLiteral("1000"), false },
        { station, QStringLiteral("abc"), false },
        { station, QStringLiteral("-5"), false },
        { station, QStringLiteral("+5"), false },
        { station, QStringLiteral(" 5"), false },
        { station, QString(), false },
    };
    for (const Field &address : addresses) {
        // Accepted entries differ from everything the reply gave, since typing the present value
        // again would not be a change.
        cases.append({ address, QStringLiteral("192.168.1.20"), true });
        cases.append({ address, QStringLiteral("0.0.0.0"), true });
        cases.append({ address, QStringLiteral("256.1.1.1"), false });
        cases.append({ address, QStringLiteral("1.2.3"), false });
        cases.append({ address, QStringLiteral("01.2.3.4"), false });
        cases.append({ address, QStringLiteral("1.2.3.4 "), false });
        cases.append({ address, QStringLiteral("stage.local"), false });
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(QLatin1String(c.field.name), c.entry).toStdString());
        Type(c.field.field, c.entry);
        // A rejected entry stays in the field for the user to correct.
        EXPECT_EQ(c.field.field->text(), c.entry);
        EXPECT_EQ(Mark(c.field.caption), c.accepted ? QStringLiteral("changed") : QStringLiteral("invalid"));
        // Cancel is offered for refused entries as well, because a refused entry is still an edit
        // that can be undone; Apply is not.
        EXPECT_EQ(core.applyEnabled(), c.accepted);
        EXPECT_TRUE(core.cancelEnabled());
        // Undoes the entry before the next case, as one refused field would otherwise keep Apply
        // disabled for all that follow.
        core.InspectorCancel();
        EXPECT_EQ(Mark(c.field.caption), QStringLiteral("normal"));
        EXPECT_FALSE(core.cancelEnabled());
    }
}

TEST_F(TouchscreenSettings, OneRejectedEntryHoldsApplyUntilItIsCorrected)
{
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    Type(pane->DeviceNameField(), QStringLiteral("Foyer"));
    // Three parts only, so this entry is refused while the name is acceptable.
    Type(pane->GatewayField(), QStringLiteral("192.168.1"));
    EXPECT_FALSE(core.applyEnabled());
    EXPECT_TRUE(core.cancelEnabled());
    EXPECT_EQ(Mark(pane->DeviceNameLabel()), QStringLiteral("changed"));
    EXPECT_EQ(Mark(pane->GatewayLabel()), QStringLiteral("invalid"));
    // The cursor is still behind the last typed character, so these keys complete the address to
    // 192.168.1.254.
    QTest::keyClicks(pane->GatewayField(), QStringLiteral(".254"));
    EXPECT_TRUE(core.applyEnabled());
    EXPECT_EQ(Mark(pane->GatewayLabel()), QStringLiteral("changed"));
}

TEST_F(TouchscreenSettings, CancelPutsBackTheTouchscreensChoice)
{
    Describe(screen, Reply("1"));
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    QTest::mouseClick(pane->IPStaticButton(), Qt::LeftButton);
    Type(pane->IPAddressField(), QStringLiteral("10.0.0.9"));
    Settle();
    // Makes sure the band is open first, so the closed height after Cancel is a real change.
    ASSERT_EQ(pane->IPPlacard()->height(), 149);
    // Must restore the choice and the address together, and close the band that the choice had
    // opened.
    core.InspectorCancel();
    Settle();
    EXPECT_TRUE(pane->IPDHCPButton()->isChecked());
    EXPECT_FALSE(pane->IPStaticButton()->isChecked());
    EXPECT_FALSE(StaticShown(pane));
    EXPECT_EQ(pane->IPPlacard()->height(), 97);
    EXPECT_EQ(pane->IPAddressField()->text(), QStringLiteral("192.168.1.50"));
    EXPECT_EQ(Mark(pane->IPLabel()), QStringLiteral("normal"));
    EXPECT_EQ(Mark(pane->IPAddressLabel()), QStringLiteral("normal"));
    EXPECT_FALSE(core.applyEnabled());
    EXPECT_FALSE(core.cancelEnabled());
}

TEST_F(TouchscreenSettingsApply, ApplySendsEverySettingInOneDatagram)
{
    Describe(screen, Reply("1"));
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    // Only the station changes; the hidden static settings go too, as the touchscreen holds them.
    Type(pane->StationNumberField(), QStringLiteral("007"));
    ASSERT_TRUE(core.applyEnabled());
    core.InspectorApply();
    EXPECT_EQ(NextDatagram(), "#SET|07A1|C0A80132|FFFFFF00|C0A80101|1|Lobby|192.168.1.10|007");
    // The station remains text throughout; turned into a number it would have come back as 7.
    EXPECT_EQ(pane->StationNumberField()->text(), QStringLiteral("007"));
    EXPECT_EQ(Mark(pane->StationNumberLabel()), QStringLiteral("normal"));
    EXPECT_FALSE(core.applyEnabled());
    EXPECT_FALSE(core.cancelEnabled());

    // Static chosen, with new addresses and a new name.
    QTest::mouseClick(pane->IPStaticButton(), Qt::LeftButton);
    Type(pane->IPAddressField(), QStringLiteral("10.0.0.9"));
    Type(pane->IPSubnetField(), QStringLiteral("255.0.0.0"));
    Type(pane->GatewayField(), QStringLiteral("10.0.0.1"));
    Type(pane->DeviceNameField(), QStringLiteral("Foyer"));
    Type(pane->HostAddressField(), QStringLiteral("10.0.0.2"));
    core.InspectorApply();
    // The station was not typed again, yet 007 is sent: the first Apply made it the held value.
    // Choosing Static turns the DHCP field to 0.
    EXPECT_EQ(NextDatagram(), "#SET|07A1|0A000009|FF000000|0A000001|0|Foyer|10.0.0.2|007");
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(TouchscreenSettingsApply, ABarInASettingIsRefusedAndTheEditsStay)
{
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    Type(pane->DeviceNameField(), QStringLiteral("Lo|bby"));
    // The field itself accepts the bar, so the refusal can only come when the settings are sent.
    ASSERT_TRUE(core.applyEnabled());
    core.InspectorApply();
    // The bar separates the fields of the datagram, so a name containing one would push the host
    // and station out of place.
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages.first().text, QStringLiteral("The touchscreen settings were not sent."));
    EXPECT_EQ(pane->DeviceNameField()->text(), QStringLiteral("Lo|bby"));
    EXPECT_EQ(Mark(pane->DeviceNameLabel()), QStringLiteral("changed"));
    EXPECT_TRUE(core.applyEnabled());

    // Corrected, it goes; the refused text never did.
    Type(pane->DeviceNameField(), QStringLiteral("Lobby 2"));
    core.InspectorApply();
    EXPECT_EQ(NextDatagram(), "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby 2|192.168.1.10|5");
    // One datagram in the whole test, so the refused Apply sent nothing.
    EXPECT_EQ(heard.size(), 1);
}

TEST_F(TouchscreenSettings, Screenshots)
{
    window.resize(553, 400);
    scroll->setGeometry(0, 0, 553, 400);
    VeyraSettingsInspector *pane = Open();
    ASSERT_TRUE(pane);
    Type(pane->DeviceNameField(), QStringLiteral("Lobby East"));
    // An incomplete gateway beside a valid name puts both marks, invalid and changed, into one
    // picture.
    Type(pane->GatewayField(), QStringLiteral("192.168.1"));
    Screenshot(QStringLiteral("veyra-settings-static"));
    // Clears the edits, so the DHCP picture starts from the touchscreen's own settings.
    core.InspectorCancel();
    QTest::mouseClick(pane->IPDHCPButton(), Qt::LeftButton);
    Settle();
    Screenshot(QStringLiteral("veyra-settings-dhcp"));
    core.InspectorCancel();
    // A reply cut before host and station, its gateway empty.
    Describe(screen,
             QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0||0|4112||x|00:1a:2b:3c:4d:5e"));
    // The open pane takes the new reading through the value update and is not opened again; the
    // Cancel above left no edits to stand in its way.
    ValueController::UpdateAllValues(&screen, false, 0);
    Settle();
    Screenshot(QStringLiteral("veyra-settings-not-read"));
}
