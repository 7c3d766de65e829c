#include "device/Touchscreen.h"
#include "DropTestSupport.h"
#include "LogCapture.h"
#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "device/DeviceServices.h"
#include "device/values/ValueController.h"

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

    // Ten fields empty what the touchscreen adds.
    EXPECT_TRUE(
        screen.UpdateFromPingString(fields("07A1|192.168.1.51|1.2.0|Lobby|255.0.0.0|192.168.1.1|0|4097||x"),
                                    QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()));
    EXPECT_EQ(screen.macAddressA, "");
    EXPECT_EQ(text(screen.targetIP), "");
    EXPECT_EQ(text(screen.stationID), "");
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
            fields("07A1|192.168.1.50|1.2.0|Conference Room B|255.255.255.0|192.168.1.1|0|"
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
    EXPECT_EQ(nextDatagram(), "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Conference Room|192.168.1.10|7");
    EXPECT_FALSE(screen.stationID->changed());
    EXPECT_EQ(text(screen.stationID), "7");
    EXPECT_FALSE(screen.stationID->needsUpdate());
    EXPECT_TRUE(hooks.messages.isEmpty());

    screen.dhcpA->setUserValue(true, true);
    screen.ipAddressA->setUserValue(true, QStringLiteral("10.0.0.2"));
    screen.gateway->setValue(QString());
    screen.InspectorApply();
    EXPECT_EQ(nextDatagram(), "#SET|07A1|0A000002|FFFFFF00|00000000|1|Conference Room|192.168.1.10|7");
    EXPECT_TRUE(mHeard.isEmpty());
}

TEST_F(TouchscreenOnTheGroup, NamesAreCutBeforeAWholeCharacter)
{
    struct Row
    {
        QString name;
        QString sent;
    };
    const Row rows[] = {
        { QStringLiteral("Fifteen Bytes!!"), QStringLiteral("Fifteen Bytes!!") },
        { QStringLiteral("Fourteen Bytes") + QChar(0xE9), QStringLiteral("Fourteen Bytes") },
        { QStringLiteral("Thirteen Byte") + QString::fromUtf8("\xF0\x9F\x8E\xAD"),
          QStringLiteral("Thirteen Byte") },
    };
    qint64 station = 10;
    for (const Row &row : rows) {
        screen.deviceName->setValue(row.name);
        screen.stationID->setUserValue(true, QString::number(++station));
        screen.InspectorApply();
        EXPECT_EQ(QString::fromUtf8(nextDatagram()).section(QLatin1Char('|'), 6, 6), row.sent);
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
    EXPECT_EQ(text(screen.deviceName), "Conference Room B");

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
