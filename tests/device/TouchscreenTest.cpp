#include "device/Touchscreen.h"
#include "CaseNames.h"
#include "DropTestSupport.h"
#include "LogCapture.h"
#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/text/CaptionText.h"
#include "common/values/Variant.h"
#include "device/DeviceServices.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "transport/multicast/DravishDatagram.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace {

QString text(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->value());
}

QStringList fields(const char *reply)
{
    return QString::fromUtf8(reply).split(QLatin1Char('|'));
}

// ---- Discovery reply

class TouchscreenReply : public ::testing::Test
{
protected:
    RecordingHooks hooks;
    Touchscreen screen;
    const char *full = "07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4097||x|"
                       "00:1a:2b:3c:4d:5e|192.168.1.10|5";
};

TEST_F(TouchscreenReply, AppliesItsOwnFieldsAndItsSinglePort)
{
    EXPECT_TRUE(screen.UpdateFromPingString(fields(full), QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));
    EXPECT_EQ(screen.macAddressA, "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(text(screen.targetIP), "192.168.1.10");
    EXPECT_EQ(text(screen.stationID), "5");
    EXPECT_EQ(text(screen.ipAddress), "192.168.1.50");
    EXPECT_EQ(text(screen.subnetMask), "255.255.255.0");
    EXPECT_EQ(screen.phyCount, 1);
    EXPECT_EQ(Variant::ToInt64(screen.interfaceCount->value()), 1);
    EXPECT_TRUE(Variant::IsNil(screen.time->value()));
    EXPECT_FALSE(
        screen.UpdateFromPingString(fields(full), QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));

    // A new port A address is copied and reported.
    EXPECT_TRUE(screen.UpdateFromPingString(fields("07A1|192.168.1.51|1.2.0|Lobby|255.255.255.0|192.168.1.1|"
                                                   "0|4097||x|00:1A:2B:3C:4D:5E|192.168.1.10|5"),
                                            QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));
    EXPECT_EQ(text(screen.ipAddress), "192.168.1.51");

    // Ten fields leave what the touchscreen adds not read: no host or station
    // is made up for it.
    EXPECT_TRUE(
        screen.UpdateFromPingString(fields("07A1|192.168.1.51|1.2.0|Lobby|255.0.0.0|192.168.1.1|0|4097||x"),
                                    QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));
    EXPECT_EQ(screen.macAddressA, "");
    EXPECT_FALSE(screen.targetIP->valueKnown());
    EXPECT_FALSE(screen.stationID->valueKnown());
    EXPECT_EQ(text(screen.subnetMask), "255.0.0.0");

    // The same reply twice is one change, whatever the field holds ("ß" is
    // kept as "SS").
    const char *odd = "07A1|192.168.1.51|1.2.0|Lobby|255.0.0.0|192.168.1.1|0|4097||x|straße|192.168.1.10|5";
    EXPECT_TRUE(screen.UpdateFromPingString(fields(odd), QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));
    EXPECT_EQ(screen.macAddressA, "STRASSE");
    EXPECT_FALSE(screen.UpdateFromPingString(fields(odd), QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));
}

// Not read as the screen's IP Address, which its "#SET|" would send; the
// screen is still reached where it was.
TEST_F(TouchscreenReply, AnAddressFieldThatIsNoIPv4AddressIsNotReadAndLogged)
{
    for (const char *address : { "evil.example.com", "192.168.1.50@10.0.0.9", "192.168.1.50/x", "192.168.1.500" }) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(
            screen.UpdateFromPingString(fields(full), QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));
        QStringList reply = fields(full);
        reply[1] = QString::fromLatin1(address);
        LogCapture log;
        EXPECT_TRUE(screen.UpdateFromPingString(reply, QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));
        EXPECT_FALSE(screen.ipAddressA->valueKnown());
        EXPECT_EQ(text(screen.ipAddress), "192.168.1.50");
        EXPECT_EQ(log.lines.size(), 1) << qPrintable(log.lines.join(u'\n'));
    }
}

// ---- Apply: the "#SET|" datagram, heard by an independent receiver joined to the group on lo

class TouchscreenOnTheGroup : public ::testing::Test
{
protected:
    // What the test sends stays in a network namespace of its own.
    PrivateNetwork mNetwork;

    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << qPrintable(mNetwork.error());
        ASSERT_TRUE(
            mListener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
            << qPrintable(mListener.errorString());
        ASSERT_TRUE(mListener.waitForJoined()) << mListener.readAllStandardError().constData();

        screen.UpdateFromPingString(
            fields("07A1|192.168.1.50|1.2.0|Conference Rm B|255.255.255.0|192.168.1.1|0|"
                   "4097||x|00:1A:2B:3C:4D:5E|192.168.1.10|5"),
            QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString());
    }

    QByteArray nextDatagram()
    {
        if (!mListener.waitFor([&] { return !mHeard.isEmpty(); }))
            return "nothing received";
        return mHeard.takeFirst();
    }

    RecordingHooks hooks;
    // An independent receiver joined to the group on lo.
    QList<QByteArray> mHeard;
    MulticastListener mListener { [this](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            mHeard.append(QByteArray::fromHex(parts[2]));
    } };
    Touchscreen screen;
};

TEST_F(TouchscreenOnTheGroup, SendsAllSevenSettingsWhenOneWasEditedAndCommits)
{
    screen.InspectorApply(); // nothing edited: nothing sent
    screen.stationID->setUserValue(true, QStringLiteral("7"));
    screen.InspectorApply();
    EXPECT_EQ(nextDatagram(), "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Conference Rm B|192.168.1.10|7");
    EXPECT_FALSE(screen.stationID->changed());
    EXPECT_EQ(text(screen.stationID), "7");
    EXPECT_FALSE(screen.stationID->needsUpdate());
    EXPECT_TRUE(hooks.messages.isEmpty());

    screen.dhcpA->setUserValue(true, true);
    screen.ipAddressA->setUserValue(true, QStringLiteral("10.0.0.2"));
    screen.gateway->setValue(QString());
    screen.InspectorApply();
    EXPECT_EQ(nextDatagram(), "#SET|07A1|0A000002|FFFFFF00|00000000|1|Conference Rm B|192.168.1.10|7");
    // A marker sent after the Apply: on the loopback group datagrams come in
    // the order they were sent, so a second one of the Apply's would be first.
    ASSERT_TRUE(DravishDatagram::SendDravishUDPMulticast(QStringLiteral("#MARK|1")));
    EXPECT_EQ(nextDatagram(), "#MARK|1");
}

// A name of 15 bytes goes whole; one longer is not sent, and the words say
// where the datagram would cut it: before a whole character.
TEST_F(TouchscreenOnTheGroup, NamesAreCutBeforeAWholeCharacter)
{
    struct Row
    {
        QString name;
        QString cut;
    };
    const Row rows[] = {
        { QStringLiteral("Fifteen Bytes!!"), QStringLiteral("Fifteen Bytes!!") },
        { QStringLiteral("Fourteen Bytes") + QChar(0xE9), QStringLiteral("Fourteen Bytes") },
        { QStringLiteral("Thirteen Byte") + QString::fromUtf8("\xF0\x9F\x8E\xAD"),
          QStringLiteral("Thirteen Byte") },
    };
    qint64 station = 10;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        hooks.messages.clear();
        screen.deviceName->setValue(row.name);
        screen.stationID->setUserValue(true, QString::number(++station));
        screen.InspectorApply();
        if (row.cut == row.name) {
            EXPECT_EQ(QString::fromUtf8(nextDatagram()).section(QLatin1Char('|'), 6, 6), row.name);
            EXPECT_TRUE(hooks.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_TRUE(
            hooks.messages[0].explanation.contains(QStringLiteral("it would be cut to \"%1\".").arg(row.cut)))
            << qPrintable(hooks.messages[0].explanation);
    }
}

// The screen's own name longer than the datagram carries (21 bytes, 15
// held) is not cut unsaid by an Apply of another setting: nothing is sent,
// the user is told and the edit stays pending; a shorter name typed goes.
TEST_F(TouchscreenOnTheGroup, ItsOwnNameLongerThanTheDatagramCarriesIsNotCutUnsaid)
{
    struct Row
    {
        const char *edit;
        ValueControllerSlot Touchscreen::*setting;
        const char *value;
        const char *sent;
    };
    const Row rows[] = {
        { "Gateway", &Touchscreen::gateway, "192.168.1.2",
          "#SET|07A1|C0A80132|FFFFFF00|C0A80102|0|Lobby Panel|192.168.1.10|5" },
        { "Station", &Touchscreen::stationID, "7",
          "#SET|07A1|C0A80132|FFFFFF00|C0A80102|0|Lobby Panel|192.168.1.10|7" },
    };
    int marker = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.edit);
        hooks.messages.clear();
        screen.deviceName->setValue(QStringLiteral("Lobby Panel Main Hall"));
        ValueController &edited = *(screen.*row.setting);
        edited.setUserValue(true, QString::fromUtf8(row.value));
        screen.InspectorApply();
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_EQ(hooks.messages[0].text, "The touchscreen settings were not sent.");
        EXPECT_EQ(hooks.messages[0].explanation,
                  "The touchscreen's name \"Lobby Panel Main Hall\" is longer than the 15 bytes these "
                  "settings carry, and they are sent together: it would be cut to \"Lobby Panel Mai\". Type "
                  "a shorter name and apply again; the changes are still pending.");
        EXPECT_TRUE(edited.changed());
        // The first datagram the group hears is the marker sent after it.
        const QString mark = QStringLiteral("#MARK|%1").arg(++marker);
        ASSERT_TRUE(DravishDatagram::SendDravishUDPMulticast(mark));
        EXPECT_EQ(QString::fromUtf8(nextDatagram()), mark);

        screen.deviceName->setUserValue(true, QStringLiteral("Lobby Panel"));
        screen.InspectorApply();
        EXPECT_EQ(QString::fromUtf8(nextDatagram()), QString::fromUtf8(row.sent));
        EXPECT_FALSE(edited.changed());
        EXPECT_EQ(hooks.messages.size(), 1);
    }
}

TEST_F(TouchscreenOnTheGroup, AFieldWithABarIsNotSentAndStaysPending)
{
    screen.deviceName->setUserValue(true, QStringLiteral("Lobby|1"));
    ASSERT_TRUE(screen.deviceName->changed());
    screen.InspectorApply();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].icon, SystemHooks::MessageIcon::Caution);
    EXPECT_TRUE(screen.deviceName->changed());
    EXPECT_EQ(text(screen.deviceName), "Conference Rm B");

    // A NUL from the device is refused the same way.
    screen.deviceName->setUserValue(true, QStringLiteral("Lobby"));
    screen.targetIP->setValue(QStringLiteral("192.168.1.10") + QChar(0));
    screen.InspectorApply();
    EXPECT_EQ(hooks.messages.size(), 2);
    EXPECT_TRUE(screen.deviceName->changed());

    // The first datagram the group hears is the one sent after the mend.
    screen.targetIP->setValue(QStringLiteral("192.168.1.10"));
    screen.InspectorApply();
    EXPECT_EQ(nextDatagram(), "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby|192.168.1.10|5");
    EXPECT_FALSE(screen.deviceName->changed());
    EXPECT_EQ(text(screen.deviceName), "Lobby");
}

// ---- Each field of the reply, through the registry, to the "#SET|" the group hears

namespace {

// The reply as a touchscreen sends it, with one field cut off (text none: the
// reply ends before it), emptied, unreadable or out of range. The name is then
// edited (the station, where the name is the field) and applied: a field not
// read sends nothing and is named; once the user gives it, the group hears the
// datagram. A field read goes back as read.
struct ReplyRow
{
    const char *name;
    int field;
    const char *text;
    const char *named; // what the refused Apply names, "|"-separated; "" when it sends at once
    const char *sent; // the datagram heard (the named settings as typed)
};

const ReplyRow kReplyFields[] = {
    // The replies: cut before host and station, an empty station.
    { "HostCutOff", 11, nullptr, "Host|Station",
      "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|10.1.1.1|9" },
    { "StationCutOff", 12, nullptr, "Station",
      "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|9" },
    { "StationEmpty", 12, "", "Station", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|9" },
    { "HostEmpty", 11, "", "Host", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|10.1.1.1|5" },
    // Host and station are carried as text: whatever the device gave goes
    // back as it gave it (a host name, or a station the page would refuse
    // typed), shown in its field as the device's.
    { "HostUnreadable", 11, "garbage", "", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|garbage|5" },
    { "HostOutOfRange", 11, "192.168.1.300", "",
      "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|192.168.1.300|5" },
    { "StationUnreadable", 12, "x", "", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|x" },
    { "StationOutOfRange", 12, "1000", "",
      "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|1000" },
    { "StationZero", 12, "0", "", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|0" },
    { "GatewayEmpty", 5, "", "Gateway", "#SET|07A1|C0A80132|FFFFFF00|C0A80102|0|Lobby N|192.168.1.10|5" },
    { "GatewayUnreadable", 5, "garbage", "Gateway",
      "#SET|07A1|C0A80132|FFFFFF00|C0A80102|0|Lobby N|192.168.1.10|5" },
    { "GatewayOutOfRange", 5, "192.168.1.256", "Gateway",
      "#SET|07A1|C0A80132|FFFFFF00|C0A80102|0|Lobby N|192.168.1.10|5" },
    { "MaskEmpty", 4, "", "Subnet Mask", "#SET|07A1|C0A80132|FFFF0000|C0A80101|0|Lobby N|192.168.1.10|5" },
    { "MaskUnreadable", 4, "x", "Subnet Mask",
      "#SET|07A1|C0A80132|FFFF0000|C0A80101|0|Lobby N|192.168.1.10|5" },
    { "DhcpEmpty", 6, "", "Configuration", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|1|Lobby N|192.168.1.10|5" },
    { "DhcpUnreadable", 6, "yes", "Configuration",
      "#SET|07A1|C0A80132|FFFFFF00|C0A80101|1|Lobby N|192.168.1.10|5" },
    { "DhcpOutOfRange", 6, "2", "Configuration",
      "#SET|07A1|C0A80132|FFFFFF00|C0A80101|1|Lobby N|192.168.1.10|5" },
    { "DhcpOn", 6, "1", "", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|1|Lobby N|192.168.1.10|5" },
    { "AddressEmpty", 1, "", "IP Address", "#SET|07A1|C0A8013C|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|5" },
    { "AddressUnreadable", 1, "garbage", "IP Address",
      "#SET|07A1|C0A8013C|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|5" },
    { "NameEmpty", 3, "", "Name", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Typed|192.168.1.10|7" },
    // Read whole: it goes back as the device gave it.
    { "Whole", 0, "07A1", "", "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|5" },
};

class TouchscreenReplyField : public ::testing::TestWithParam<ReplyRow>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << qPrintable(mNetwork.error());
        ASSERT_TRUE(
            mListener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
            << qPrintable(mListener.errorString());
        ASSERT_TRUE(mListener.waitForJoined()) << mListener.readAllStandardError().constData();
    }

    // The reply as the registry receives it from the touchscreen.
    void Receive(const QStringList &fields)
    {
        manager.MorvantisDiscoverySocketDataAvailable(
            (QStringLiteral("#PING|") + fields.join(QLatin1Char('|'))).toUtf8(), QStringLiteral("127.0.0.1"));
    }

    Touchscreen *Listed() const
    {
        for (const std::shared_ptr<Device> &device : manager.devices)
            if (auto *screen = dynamic_cast<Touchscreen *>(device.get()))
                return screen;
        return nullptr;
    }

    QByteArray NextDatagram()
    {
        if (!mListener.waitFor([&] { return !mHeard.isEmpty(); }))
            return "nothing received";
        return mHeard.takeFirst();
    }

    static QStringList FullReply()
    {
        return QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4097||x|"
                              "00:1a:2b:3c:4d:5e|192.168.1.10|5")
            .split(QLatin1Char('|'));
    }

    // What the user types into a setting the Apply named.
    static void Type(Touchscreen &screen, const QString &setting)
    {
        const std::pair<const char *, std::pair<ValueController *, QVariant>> typed[] = {
            { "Host", { screen.targetIP.get(), QStringLiteral("10.1.1.1") } },
            { "Station", { screen.stationID.get(), QStringLiteral("9") } },
            { "Gateway", { screen.gateway.get(), QStringLiteral("192.168.1.2") } },
            { "Subnet Mask", { screen.subnetMaskA.get(), QStringLiteral("255.255.0.0") } },
            { "Configuration", { screen.dhcpA.get(), qint64(1) } },
            { "IP Address", { screen.ipAddressA.get(), QStringLiteral("192.168.1.60") } },
            { "Name", { screen.deviceName.get(), QStringLiteral("Typed") } },
        };
        for (const auto &[name, entry] : typed)
            if (setting == QLatin1String(name))
                entry.first->setUserValue(true, entry.second);
    }

    PrivateNetwork mNetwork;
    RecordingHooks hooks;
    QList<QByteArray> mHeard;
    MulticastListener mListener { [this](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            mHeard.append(QByteArray::fromHex(parts[2]));
    } };
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
};

void PrintTo(const ReplyRow &row, std::ostream *out)
{
    *out << row.name;
}

} // namespace

TEST_P(TouchscreenReplyField, AFieldNotGivenIsNotReadAndAnApplySendsNoGuess)
{
    const ReplyRow &row = GetParam();
    QStringList reply = FullReply();
    if (row.text)
        reply[row.field] = QString::fromUtf8(row.text);
    else
        reply = reply.mid(0, row.field);
    Receive(reply);
    Touchscreen *screen = Listed();
    ASSERT_NE(screen, nullptr) << "the reply listed no touchscreen";
    screen->onlineState = Device::kStateOnline;
    const QStringList named
        = *row.named ? QString::fromUtf8(row.named).split(QLatin1Char('|')) : QStringList();

    if (row.field == 3)
        screen->stationID->setUserValue(true, QStringLiteral("7"));
    else
        screen->deviceName->setUserValue(true, QStringLiteral("Lobby N"));
    screen->InspectorApply();
    if (!named.isEmpty()) {
        ASSERT_EQ(hooks.messages.size(), 1) << "the Apply says which setting was not read";
        EXPECT_EQ(hooks.messages[0].text, QStringLiteral("The touchscreen settings were not sent."));
        EXPECT_TRUE(hooks.messages[0].explanation.startsWith(CaptionText::Listed(named)
                                                             + QStringLiteral(" could not be read")))
            << qPrintable(hooks.messages[0].explanation);
        // Every field but the configuration is typed: the words say which.
        const bool chosen = named.contains(QStringLiteral("Configuration"));
        const QString verb = !chosen ? QStringLiteral("Type")
            : named.size() == 1      ? QStringLiteral("Choose")
                                     : QStringLiteral("Type or choose");
        EXPECT_TRUE(hooks.messages[0].explanation.contains(
            verb + (named.size() == 1 ? QStringLiteral(" it") : QStringLiteral(" them"))
            + QStringLiteral(" and apply again")))
            << qPrintable(hooks.messages[0].explanation);
        EXPECT_EQ(ValueController::CheckStateAll(screen, 0), 1) << "the edit stays pending";
        // Given by the user, it goes: the first datagram the group hears.
        for (const QString &setting : named)
            Type(*screen, setting);
        screen->InspectorApply();
    }
    EXPECT_EQ(QString::fromUtf8(NextDatagram()), QString::fromUtf8(row.sent));
    EXPECT_EQ(hooks.messages.size(), named.isEmpty() ? 0 : 1);
}

// Read once, then given no more: the value is no longer known.
TEST_P(TouchscreenReplyField, AFieldReadBeforeAndNotGivenNowIsNotReadAnyMore)
{
    const ReplyRow &row = GetParam();
    Receive(FullReply());
    QStringList reply = FullReply();
    if (row.text)
        reply[row.field] = QString::fromUtf8(row.text);
    else
        reply = reply.mid(0, row.field);
    Receive(reply);
    Touchscreen *screen = Listed();
    ASSERT_NE(screen, nullptr);
    screen->onlineState = Device::kStateOnline;
    if (row.field == 3)
        screen->stationID->setUserValue(true, QStringLiteral("7"));
    else
        screen->deviceName->setUserValue(true, QStringLiteral("Lobby N"));
    screen->InspectorApply();
    if (!*row.named) {
        EXPECT_EQ(QString::fromUtf8(NextDatagram()), QString::fromUtf8(row.sent));
        return;
    }
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith(
        CaptionText::Listed(QString::fromUtf8(row.named).split(QLatin1Char('|')))
        + QStringLiteral(" could not be read")))
        << qPrintable(hooks.messages[0].explanation);
    // The full reply again: read again, the Apply goes.
    Receive(FullReply());
    screen->InspectorApply();
    const QString expected = row.field == 3
        ? QStringLiteral("#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby|192.168.1.10|7")
        : QStringLiteral("#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby N|192.168.1.10|5");
    EXPECT_EQ(QString::fromUtf8(NextDatagram()), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TouchscreenReplyField, ::testing::ValuesIn(kReplyFields),
                         TestSupport::NamedBy<&ReplyRow::name>());

TEST(TouchscreenEntries, UserTypedSettingsAreTested)
{
    Touchscreen screen;
    struct Row
    {
        ValueController *controller;
        QString entry;
        bool accepted;
    };
    const Row rows[] = {
        { screen.deviceName.get(), QStringLiteral("Lobby"), true },
        { screen.deviceName.get(), QStringLiteral("Lob\tby"), false },
        { screen.deviceName.get(), QStringLiteral("Sixteen bytes!!!"), false },
        { screen.targetIP.get(), QStringLiteral("192.168.1.10"), true },
        { screen.targetIP.get(), QStringLiteral("host.example.com"), false },
        { screen.targetIP.get(), QStringLiteral("192.168.1.10/x"), false },
        { screen.stationID.get(), QStringLiteral("999"), true },
        { screen.stationID.get(), QStringLiteral("1000"), false },
        { screen.ipAddressA.get(), QStringLiteral("192.168.1.256"), false },
    };
    for (const Row &row : rows) {
        row.controller->setUserValue(true, row.entry);
        EXPECT_EQ(row.controller->changed() && !row.controller->holdsInvalidValue(), row.accepted)
            << row.controller->name().toStdString() << " " << row.entry.toStdString();
        ValueController::RevertAllValues(&screen);
    }
}

// ---- Drag and drop, menus, station page

using DropTestSupport::Files;

TEST(TouchscreenDrop, OneFirmwareFileStartsTheUpdateWindow)
{
    Touchscreen screen;
    std::vector<std::pair<Device *, QString>> started;
    DeviceServices::SetFirmwareUpdateStarter(
        [&](Device *device, const QString &file) { started.emplace_back(device, file); });

    const std::unique_ptr<QMimeData> one(Files({ QStringLiteral("/tmp/firmware.V7F") }));
    const std::unique_ptr<QMimeData> two(
        Files({ QStringLiteral("/tmp/a.v7f"), QStringLiteral("/tmp/b.v7f") }));
    const std::unique_ptr<QMimeData> other(Files({ QStringLiteral("/tmp/firmware.m2f") }));
    auto plain = std::make_unique<QMimeData>();
    plain->setText(QStringLiteral("/tmp/firmware.v7f"));
    EXPECT_TRUE(screen.DragItemIsValid(one.get()));
    EXPECT_FALSE(screen.DragItemIsValid(two.get()));
    EXPECT_FALSE(screen.DragItemIsValid(other.get()));
    EXPECT_FALSE(screen.DragItemIsValid(plain.get()));
    EXPECT_FALSE(screen.DragItemIsValid(nullptr));

    screen.DragItemDropped(other.get());
    screen.DragItemDropped(plain.get());
    EXPECT_TRUE(started.empty());
    screen.DragItemDropped(one.get());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, &screen);
    EXPECT_EQ(started[0].second, "/tmp/firmware.V7F");
    DeviceServices::ResetAll();
}

TEST(TouchscreenMenus, OnlyWhileOnline)
{
    Touchscreen screen;
    EXPECT_EQ(screen.GetListIcon(), "VY_TPA7_24H");
    EXPECT_EQ(screen.GetInspectorIcon(), "VY_TPA7_48H");
    for (qint64 state = 0; state <= 8; ++state) {
        screen.onlineState = state;
        EXPECT_EQ(screen.MenuEnableIdentify(), state == 1);
        EXPECT_EQ(screen.MenuEnableOpenWeb(), state == 1);
        EXPECT_EQ(screen.MenuEnableUpdateFirmware(), state == 1);
    }
}

TEST(TouchscreenStationPage, FromAnIPv4HostAndTheEncodedStation)
{
    RecordingHooks hooks;
    Touchscreen screen;
    struct Row
    {
        const char *host;
        const char *station;
        const char *url; // "" opens nothing
    };
    const Row rows[] = {
        { "10.0.0.20", "12", "http://10.0.0.20/station/12" },
        { "10.0.0.20", "", "http://10.0.0.20/station/" },
        { "10.0.0.20", "1/../../admin?x#y", "http://10.0.0.20/station/1%2F..%2F..%2Fadmin%3Fx%23y" },
        { "10.0.0.20", "a b", "http://10.0.0.20/station/a%20b" },
        { "", "12", "" },
        { "host.example.com", "12", "" },
        { "10.0.0.20:8080", "12", "" },
        { "10.0.0.20/evil", "12", "" },
    };
    for (const Row &row : rows) {
        hooks.openedUrls.clear();
        screen.targetIP->setValue(QString::fromUtf8(row.host));
        screen.stationID->setValue(QString::fromUtf8(row.station));
        screen.OpenEditorWindow();
        if (*row.url) {
            ASSERT_EQ(hooks.openedUrls.size(), 1) << row.host;
            EXPECT_EQ(hooks.openedUrls[0].toEncoded(), QByteArray(row.url));
        } else {
            EXPECT_TRUE(hooks.openedUrls.isEmpty()) << row.host;
        }
    }
}

} // namespace
