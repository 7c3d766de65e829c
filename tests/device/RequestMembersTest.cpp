// Every request that carries several settings sends the user's edits and,
// of each member the user did not edit, the device's value as last read: a
// member never read (or read as nothing the page offers) is never sent as a
// guess. The table has a row per request and member, from the builders
// (Morvantis: ApplyNetworkSettings, ApplyTimeSettings, HTTP and datagram;
// Touchscreen::InspectorApply; Node::InspectorApply's node configuration):
// the device as its reports leave it, that one member not known, another
// member edited; the Apply sends nothing, says which setting could not be
// read, and the edit stays pending.
#include "CaseNames.h"
#include "RecordingHooks.h"
#include "common/values/Variant.h"
#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The controller's HTTP set requests, heard and not started, so that a
// request made shows as its own message and the table needs no network.
class HeardController : public Morvantis
{
public:
    bool RequestSetNet(const QString &, qint64, quint32, quint32, quint32, bool, quint32, quint32, bool,
                       quint8, MVHTTPListener *, qint64) override
    {
        heard << QStringLiteral("net");
        return false;
    }
    bool RequestSetTimeManual(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                              qint64 second, const QString &zone, quint8, MVHTTPListener *, qint64) override
    {
        heard << QStringLiteral("time manual");
        clock = QDateTime(QDate(int(year), int(month), int(day)), QTime(int(hour), int(minute), int(second)),
                          QTimeZone::utc());
        timezone = zone;
        return false;
    }
    bool RequestSetTimeNTP(const QString &source, const QString &zone, quint8, MVHTTPListener *,
                           qint64) override
    {
        heard << QStringLiteral("time ntp");
        ntpList = source;
        timezone = zone;
        return false;
    }
    QStringList heard;
    QDateTime clock;
    QString ntpList;
    QString timezone;
};

enum class Kind {
    ControllerByAddress,
    ControllerOnTheNetwork,
    FirstGenerationOnTheNetwork,
    Touchscreen,
    Node
};

// A controller as its discovery reply and time information leave it: two
// ports, Manual time (or a time server), the zone Europe/Berlin.
void Reported(Morvantis &m, Kind kind, bool server)
{
    m.serial = QStringLiteral("10456");
    m.model = kind == Kind::FirstGenerationOnTheNetwork ? 50 : 200;
    m.onlineState = Device::kStateOnline;
    if (kind == Kind::ControllerByAddress)
        m.externalAddress->setValue(QStringLiteral("127.0.0.1:9"));
    m.deviceName->setValue(QStringLiteral("Stage"));
    m.interfaceCount->setValue(qint64(2));
    m.gateway->setValue(QStringLiteral("192.168.1.1"));
    m.ipAddressA->setValue(QStringLiteral("192.168.1.50"));
    m.subnetMaskA->setValue(QStringLiteral("255.255.255.0"));
    m.dhcpA->setValue(false);
    m.ipAddressB->setValue(QStringLiteral("10.0.0.5"));
    m.subnetMaskB->setValue(QStringLiteral("255.0.0.0"));
    m.dhcpB->setValue(false);
    m.setNetOptionsValue(0);
    m.setFormatFlagsValue(0);
    m.setNtpSourceListValue(server ? QStringLiteral("server ntp.example.org iburst minpoll 6 maxpoll 10\n")
                                   : QString());
    m.setTimezoneValue(QStringLiteral("Europe/Berlin"));
    m.time->setValue(QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc()));
}

struct Row
{
    const char *name;
    Kind kind;
    bool server; // the controller's time from a server (Advanced)
    ValueControllerSlot &(*member)(Device &); // the member not known
    const char *called; // what the message calls it
    void (*edit)(Device &); // the user's edit of another member
    const char *group; // "network", "time", ...
};

Morvantis &AsController(Device &d)
{
    return static_cast<Morvantis &>(d);
}

#define OV_DEVICE(slot)                                                                                      \
    [](Device &d) -> ValueControllerSlot & {                                                                 \
        return d.slot;                                                                                       \
    }
#define OV_CONTROLLER(slot)                                                                                  \
    [](Device &d) -> ValueControllerSlot & {                                                                 \
        return AsController(d).slot;                                                                         \
    }
#define OV_SCREEN(slot)                                                                                      \
    [](Device &d) -> ValueControllerSlot & {                                                                 \
        return static_cast<Touchscreen &>(d).slot;                                                           \
    }

void EditName(Device &d)
{
    d.deviceName->setUserValue(true, QStringLiteral("Edited"));
}
void EditGateway(Device &d)
{
    d.gateway->setUserValue(true, QStringLiteral("192.168.1.2"));
}
void EditDateFormat(Device &d)
{
    AsController(d).formatDate->setUserValue(true, qint64(5));
}
void EditTimeFormat(Device &d)
{
    AsController(d).formatTime->setUserValue(true, qint64(1));
}
void EditStation(Device &d)
{
    static_cast<Touchscreen &>(d).stationID->setUserValue(true, QStringLiteral("7"));
}

#define OV_NET_ROWS(prefix, kind)                                                                              \
    { prefix "Name", kind, false, OV_DEVICE(deviceName), "Name", EditGateway, "network" },                     \
        { prefix "Gateway", kind, false, OV_DEVICE(gateway), "Gateway", EditName, "network" },                 \
        { prefix "LanAAddress", kind, false, OV_DEVICE(ipAddressA), "LAN A IP Address", EditName, "network" }, \
        { prefix "LanAMask", kind, false, OV_DEVICE(subnetMaskA), "LAN A Subnet Mask", EditName, "network" },  \
    {                                                                                                          \
        prefix "LanADhcp", kind, false, OV_DEVICE(dhcpA), "LAN A Configuration", EditName, "network"           \
    }
#define OV_NET_MORE_ROWS(prefix, kind)                                                                         \
    { prefix "Interfaces", kind, false, OV_DEVICE(interfaceCount), "Interfaces", EditName, "network" },        \
        { prefix "LanBAddress", kind, false, OV_DEVICE(ipAddressB), "LAN B IP Address", EditName, "network" }, \
        { prefix "LanBMask", kind, false, OV_DEVICE(subnetMaskB), "LAN B Subnet Mask", EditName, "network" },  \
        { prefix "LanBDhcp", kind, false, OV_DEVICE(dhcpB), "LAN B Configuration", EditName, "network" },      \
        { prefix "IgmpA", kind,     false,    OV_CONTROLLER(netOptionIGMPQuerierA),                            \
          "IGMP Querier", EditName, "network" },                                                               \
        { prefix "IgmpB", kind,     false,    OV_CONTROLLER(netOptionIGMPQuerierB),                            \
          "IGMP Querier", EditName, "network" },                                                               \
        { prefix "GigabitA", kind, false, OV_CONTROLLER(netOptionGigabitA), "Gigabit", EditName, "network" },  \
    {                                                                                                          \
        prefix "GigabitB", kind, false, OV_CONTROLLER(netOptionGigabitB), "Gigabit", EditName, "network"       \
    }
#define OV_TIME_ROWS(prefix, kind)                                                                                \
    { prefix "TimeSource", kind, false, OV_CONTROLLER(ntpMode), "Time Source", EditDateFormat, "time" },          \
        { prefix "ZoneRegion", kind, false, OV_CONTROLLER(timezoneRegion), "Time Zone", EditDateFormat, "time" }, \
        { prefix "ZoneLocation", kind,           false, OV_CONTROLLER(timezoneLocation),                          \
          "Time Zone",           EditDateFormat, "time" },                                                        \
        { prefix "DateFormat", kind, false, OV_CONTROLLER(formatDate), "Date Format", EditTimeFormat, "time" },   \
        { prefix "TimeFormat", kind, false, OV_CONTROLLER(formatTime), "Time Format", EditDateFormat, "time" },   \
        { prefix "Clock", kind, false, OV_DEVICE(time), "Date and Time", EditDateFormat, "time" },                \
    {                                                                                                             \
        prefix "ServerOfAdvanced", kind, true, OV_CONTROLLER(ntpSource), "Source", EditDateFormat, "time"         \
    }

const Row kRows[] = {
    // The controller added by its address: set.cgi?dst=net, set.cgi?dst=time.
    OV_NET_ROWS("ByAddressNet", Kind::ControllerByAddress),
    OV_NET_MORE_ROWS("ByAddressNet", Kind::ControllerByAddress),
    OV_TIME_ROWS("ByAddressTime", Kind::ControllerByAddress),
    // On the local network: "#SET|" and "#TIME|".
    OV_NET_ROWS("LocalSet", Kind::ControllerOnTheNetwork),
    OV_NET_MORE_ROWS("LocalSet", Kind::ControllerOnTheNetwork),
    OV_TIME_ROWS("LocalTime", Kind::ControllerOnTheNetwork),
    { "LocalTimeIntervalOfAdvanced", Kind::ControllerOnTheNetwork, true, OV_CONTROLLER(ntpInterval),
      "Max Interval", EditDateFormat, "time" },
    // The first generation's seven- and eight-field datagrams.
    OV_NET_ROWS("FirstGenerationSet", Kind::FirstGenerationOnTheNetwork),
    { "FirstGenerationTimeClock", Kind::FirstGenerationOnTheNetwork, false, OV_DEVICE(time), "Date and Time",
      EditDateFormat, "time" },
    // The touchscreen's one "#SET|" of seven.
    { "TouchscreenName", Kind::Touchscreen, false, OV_DEVICE(deviceName), "Name", EditStation,
      "touchscreen" },
    { "TouchscreenGateway", Kind::Touchscreen, false, OV_DEVICE(gateway), "Gateway", EditStation,
      "touchscreen" },
    { "TouchscreenAddress", Kind::Touchscreen, false, OV_DEVICE(ipAddressA), "IP Address", EditStation,
      "touchscreen" },
    { "TouchscreenMask", Kind::Touchscreen, false, OV_DEVICE(subnetMaskA), "Subnet Mask", EditStation,
      "touchscreen" },
    { "TouchscreenDhcp", Kind::Touchscreen, false, OV_DEVICE(dhcpA), "Configuration", EditStation,
      "touchscreen" },
    { "TouchscreenHost", Kind::Touchscreen, false, OV_SCREEN(targetIP), "Host", EditStation, "touchscreen" },
    { "TouchscreenStation", Kind::Touchscreen, false, OV_SCREEN(stationID), "Station", EditName,
      "touchscreen" },
    // The node's configuration ("N!").
    { "NodeName", Kind::Node, false, OV_DEVICE(deviceName), "Name", EditGateway, "node" },
    { "NodeDhcp", Kind::Node, false, OV_DEVICE(dhcp), "Configuration", EditName, "node" },
    { "NodeAddress", Kind::Node, false, OV_DEVICE(ipAddress), "IP Address", EditName, "node" },
    { "NodeMask", Kind::Node, false, OV_DEVICE(subnetMask), "Subnet Mask", EditName, "node" },
    { "NodeGateway", Kind::Node, false, OV_DEVICE(gateway), "Gateway", EditName, "node" },
};
#undef OV_NET_ROWS
#undef OV_NET_MORE_ROWS
#undef OV_TIME_ROWS
#undef OV_DEVICE
#undef OV_CONTROLLER
#undef OV_SCREEN

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

std::unique_ptr<Device> Made(const Row &row)
{
    switch (row.kind) {
    case Kind::Touchscreen: {
        auto screen = std::make_unique<Touchscreen>();
        screen->UpdateFromPingString(
            QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4097||x|"
                           "00:1a:2b:3c:4d:5e|192.168.1.10|5")
                .split(QLatin1Char('|')),
            QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString());
        screen->onlineState = Device::kStateOnline;
        return screen;
    }
    case Kind::Node: {
        auto node = std::make_unique<Node>();
        node->onlineState = Device::kStateOnline;
        node->deviceName->setValue(QStringLiteral("Rack"));
        node->dhcp->setValue(false);
        node->ipAddress->setValue(QStringLiteral("192.168.1.60"));
        node->subnetMask->setValue(QStringLiteral("255.255.255.0"));
        node->gateway->setValue(QStringLiteral("192.168.1.1"));
        return node;
    }
    default: {
        auto controller = std::make_unique<HeardController>();
        Reported(*controller, row.kind, row.server);
        return controller;
    }
    }
}

class RequestMembers : public ::testing::TestWithParam<Row>
{
protected:
    RecordingHooks hooks;
};

} // namespace

TEST_P(RequestMembers, OneNeverReadIsNoGuessTheApplySendsNothingAndSaysWhich)
{
    const Row &row = GetParam();
    const std::unique_ptr<Device> device = Made(row);
    ValueControllerSlot &unknown = row.member(*device);
    unknown->forgetValue();
    ASSERT_FALSE(unknown->valueKnown());
    row.edit(*device);
    ASSERT_EQ(ValueController::CheckStateAll(device.get(), 0), 1) << "the edit is pending";

    device->InspectorApply();

    if (auto *controller = dynamic_cast<HeardController *>(device.get())) {
        EXPECT_TRUE(controller->heard.isEmpty()) << "requested: " << qPrintable(controller->heard.join(", "));
    }
    ASSERT_EQ(hooks.messages.size(), 1);
    const SystemHooks::Message &told = hooks.messages.constFirst();
    if (row.kind == Kind::Node) {
        EXPECT_EQ(told.text, QStringLiteral("Some changes could not be sent to the node."));
    } else {
        EXPECT_EQ(told.text, QStringLiteral("The %1 settings were not sent.").arg(QLatin1String(row.group)));
    }
    EXPECT_TRUE(told.explanation.contains(QLatin1String(row.called) + QLatin1String(" could not be read")))
        << qPrintable(told.explanation);
    // Titled with the device's name as last read, its own reading forgotten too.
    EXPECT_EQ(told.title,
              row.kind == Kind::Touchscreen ? "Lobby"
                  : row.kind == Kind::Node  ? "Rack"
                                            : "Stage");
    EXPECT_EQ(ValueController::CheckStateAll(device.get(), 0), 1) << "the edit stays pending";
    EXPECT_FALSE(unknown->valueKnown()) << "nothing was made up for it";
}

INSTANTIATE_TEST_SUITE_P(Table, RequestMembers, ::testing::ValuesIn(kRows),
                         TestSupport::NamedBy<&Row::name>());

namespace {

class TimeRequest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hooks.setNow(QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc()));
        Reported(controller, Kind::ControllerByAddress, false);
    }
    RecordingHooks hooks;
    HeardController controller;
};

} // namespace

// Manual time: an Apply of a format sends the controller's clock as its last
// report gave it, moved on by that report's age, not set back by it.
TEST_F(TimeRequest, AnUneditedClockGoesMovedOnByItsReportsAge)
{
    // A discovery reply gives the clock ("2026-01-01 12:00:00" on the controller).
    QStringList reply(10);
    reply[0] = QStringLiteral("10456");
    reply[7] = QStringLiteral("200");
    reply[9] = QStringLiteral("2026-01-01 12:00:00");
    controller.Device::UpdateFromPingString(reply, QStringLiteral("00:1A:2B:3C:4D:5E"), 0,
                                            QStringLiteral("127.0.0.1:9"));
    const QDateTime reported = controller.time->value().toDateTime();
    ASSERT_TRUE(reported.isValid());
    hooks.advanceMs(3400);
    controller.formatDate->setUserValue(true, qint64(5));
    controller.InspectorApply();
    ASSERT_EQ(controller.heard, QStringList({ QStringLiteral("time manual") }));
    // The request carries whole seconds, as the controller's clock reads them.
    EXPECT_EQ(controller.clock.time().toString(QStringLiteral("HH:mm:ss")),
              reported.addMSecs(3400).time().toString(QStringLiteral("HH:mm:ss")));
    EXPECT_EQ(controller.clock.time().second(), 3);
}

// The clock is set through its sheet, never typed: a clock not read is asked
// to be set.
TEST_F(TimeRequest, AClockNotReadIsAskedToBeSet)
{
    controller.time->forgetValue();
    ASSERT_EQ(Variant::ToInt64(controller.ntpMode->value()), 0) << "Manual carries the clock";
    EditDateFormat(controller);
    controller.InspectorApply();
    EXPECT_TRUE(controller.heard.isEmpty()) << qPrintable(controller.heard.join(", "));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith(QLatin1String("Date and Time could not be read")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_TRUE(hooks.messages[0].explanation.contains(QLatin1String(" Set it and apply again;")))
        << qPrintable(hooks.messages[0].explanation);
}

// The words name each way the members not read are given on the page.
TEST(NotReadMessage, AsksForEachMemberAsThePageGivesIt)
{
    using Entry = RequestMember::Entry;
    const struct
    {
        QList<Entry> entries;
        const char *asked;
    } cases[] = {
        { { Entry::Typed }, "Type it" },
        { { Entry::Set }, "Set it" },
        { { Entry::Chosen }, "Choose it" },
        { { Entry::Typed, Entry::Typed }, "Type them" },
        { { Entry::Chosen, Entry::Typed }, "Type or choose them" },
        { { Entry::Set, Entry::Chosen }, "Set or choose them" },
        { { Entry::Set, Entry::Typed }, "Type or set them" },
        { { Entry::Chosen, Entry::Set, Entry::Typed }, "Type, set or choose them" },
    };
    Morvantis controller;
    for (const auto &c : cases) {
        QList<RequestMember> members;
        for (const Entry entry : c.entries)
            members << RequestMember { nullptr, QStringLiteral("M%1").arg(members.size()), entry };
        const QString explanation = controller.NotReadMessage(QStringLiteral("time"), members).explanation;
        EXPECT_TRUE(explanation.contains(
            QStringLiteral("sent together. %1 and apply again;").arg(QLatin1String(c.asked))))
            << c.asked << ": " << qPrintable(explanation);
    }
}

// Advanced names a server: chosen from Manual, where none was ever read, the
// field stood empty, and the Apply sends nothing until one is typed, saying
// that Source is empty; Automatic is the public pool.
TEST_F(TimeRequest, AdvancedWithoutAServerIsRefusedAndAutomaticNamesThePool)
{
    controller.ntpMode->setUserValue(true, qint64(2));
    controller.InspectorApply();
    EXPECT_TRUE(controller.heard.isEmpty()) << qPrintable(controller.heard.join(", "));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith(QLatin1String("Source is empty")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_FALSE(hooks.messages[0].explanation.contains(QLatin1String("could not be read")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_TRUE(controller.ntpMode->changed());

    controller.ntpSource->setUserValue(true, QStringLiteral("ntp.example.org"));
    controller.InspectorApply();
    EXPECT_EQ(controller.ntpList, QStringLiteral("ntp.example.org"));

    controller.heard.clear();
    controller.ntpMode->setUserValue(true, qint64(1));
    controller.InspectorApply();
    ASSERT_EQ(controller.heard, QStringList({ QStringLiteral("time ntp") }));
    EXPECT_EQ(controller.ntpList, Morvantis::publicNTPPool());
}

// A zone is one pending value, and so is the time source with its server:
// an edit of a part keeps the whole as the user left it, whatever the
// controller reports of the other part meanwhile.
TEST_F(TimeRequest, APartsEditKeepsTheWholeAsTheUserLeftIt)
{
    controller.timezoneLocation->setUserValue(true, QStringLiteral("Paris"));
    {
        const ValueController::NotTheUser report;
        controller.setTimezoneValue(QStringLiteral("America/New_York"));
    }
    EXPECT_EQ(controller.timezoneUserValue(), QStringLiteral("Europe/Paris"));
    controller.InspectorApply();
    EXPECT_EQ(controller.timezone, QStringLiteral("Europe/Paris"));

    // The controller reads Advanced with its server; the server is edited,
    // and the controller then reports Manual.
    HeardController other;
    Reported(other, Kind::ControllerByAddress, true);
    other.ntpSource->setUserValue(true, QStringLiteral("ntp.example.net"));
    {
        const ValueController::NotTheUser report;
        other.setNtpSourceListValue(QString());
    }
    EXPECT_EQ(Variant::ToInt64(other.ntpMode->userValue()), 2);
    other.InspectorApply();
    ASSERT_EQ(other.heard, QStringList({ QStringLiteral("time ntp") }));
    EXPECT_EQ(other.ntpList, QStringLiteral("ntp.example.net"));

    // Back to the controller's own whole: nothing is pending.
    HeardController third;
    Reported(third, Kind::ControllerByAddress, false);
    third.timezoneLocation->setUserValue(true, QStringLiteral("Paris"));
    EXPECT_TRUE(third.timezoneRegion->changed());
    third.timezoneLocation->setUserValue(true, QStringLiteral("Berlin"));
    EXPECT_EQ(ValueController::CheckStateAll(&third, 0), 0);
}
