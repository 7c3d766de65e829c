// Every way an HTTP ping of a device added by address can end, for each
// device kind it reads, from the edge in: the device double answers the
// first ping whole, then ends the next one so. An ending that says the device
// gave nothing leaves every member the reading carries not known until read
// again, so that the next Apply names them and sends nothing of them.
#include "CaseNames.h"
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "RegistryTestSupport.h"
#include "TestSupport.h"

#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/RemotePingRequest.h"
#include "device/values/ValueController.h"
#include "transport/http/MVHTTPSocket.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace {

enum class Kind { Controller, Touchscreen };

struct Ending
{
    const char *name;
    QJsonObject rule; // the double's http rule for the ping's second answer
};

// Too old a firmware for a live connection, which no case needs.
const char *const kControllerReply = "#PING|10456|192.168.1.50|4.0.0|Stage|255.255.255.0|192.168.1.1|0|200||"
                                     "2026-01-01 12:00:00|N||2|2|10.0.0.5|255.0.0.0|1|02:00:00:00:00:0A|"
                                     "02:00:00:00:00:0B|5|21";
const char *const kTouchscreenReply = "#PING|07A1|192.168.1.60|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4112||x|"
                                      "02:00:00:00:00:0C|192.168.1.10|5";

// What a refusing page carries: the kind's reply with other values, which
// would read whole.
QString OtherReply(Kind kind)
{
    return QString::fromLatin1(kind == Kind::Controller ? kControllerReply : kTouchscreenReply)
        .replace(QStringLiteral("192.168.1.1|"), QStringLiteral("10.77.0.44|"));
}

QJsonObject Rule(std::initializer_list<std::pair<QString, QJsonValue>> fields)
{
    QJsonObject rule { { QStringLiteral("match"), QStringLiteral("/get.cgi?req=ping") } };
    for (const auto &[key, value] : fields)
        rule.insert(key, value);
    return rule;
}

const Ending kEndings[] = {
    { "Refused500", Rule({ { QStringLiteral("status"), 500 } }) },
    { "Refused404", Rule({ { QStringLiteral("status"), 404 } }) },
    { "PasswordAsked", Rule({ { QStringLiteral("status"), 401 } }) },
    { "Moved", Rule({ { QStringLiteral("status"), 302 } }) },
    { "Cut", Rule({ { QStringLiteral("drop_after"), 12 } }) },
    { "Empty", Rule({ { QStringLiteral("empty"), true } }) },
    { "PastTheSizeBound", Rule({ { QStringLiteral("pad_to"), 4300000 } }) },
    { "NoPingReply", Rule({ { QStringLiteral("body"), QStringLiteral("<html>busy</html>") } }) },
};

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.name;
}

void PrintTo(Kind kind, std::ostream *out)
{
    *out << (kind == Kind::Controller ? "controller" : "touchscreen");
}

using Case = std::tuple<Kind, Ending>;

std::string CaseName(const ::testing::TestParamInfo<Case> &info)
{
    const auto &[kind, ending] = info.param;
    return TestSupport::caseName(std::string(kind == Kind::Controller ? "Controller" : "Touchscreen")
                                 + ending.name);
}

class PingEnding : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(device.start());
    }

    // One ping from a device added at the double's address, run until it has reported.
    bool PollNewAddress()
    {
        manager.CreateNewUnknownDevice(device.address());
        return Poll(manager.devices.back().get());
    }
    bool Poll(Device *polled)
    {
        manager.SendRemotePing(polled);
        return TestSupport::waitFor([&] { return manager.findChildren<RemotePingRequest *>().isEmpty(); });
    }

    std::shared_ptr<Device> Listed(Kind kind) const
    {
        for (const std::shared_ptr<Device> &listed : manager.devices)
            if (kind == Kind::Controller ? dynamic_cast<Morvantis *>(listed.get()) != nullptr
                                         : dynamic_cast<Touchscreen *>(listed.get()) != nullptr)
                return listed;
        return nullptr;
    }

    // The members the ping's reply carries, by the names an Apply tells.
    static QList<std::pair<const char *, ValueController *>> Carried(Device &read, Kind kind)
    {
        QList<std::pair<const char *, ValueController *>> members {
            { "Name", read.deviceName.get() },         { "Gateway", read.gateway.get() },
            { "IP Address", read.ipAddressA.get() },   { "Subnet Mask", read.subnetMaskA.get() },
            { "Configuration", read.dhcpA.get() },
        };
        if (kind == Kind::Touchscreen) {
            auto &screen = static_cast<Touchscreen &>(read);
            members.append({ { "Host", screen.targetIP.get() }, { "Station", screen.stationID.get() } });
        } else {
            auto &controller = static_cast<Morvantis &>(read);
            members.append({ { "Interfaces", controller.interfaceCount.get() },
                             { "LAN B IP Address", controller.ipAddressB.get() },
                             { "LAN B Subnet Mask", controller.subnetMaskB.get() },
                             { "LAN B Configuration", controller.dhcpB.get() } });
        }
        return members;
    }

    PrivateNetwork network;
    DeviceDouble device;
    RecordingHooks hooks;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
};

} // namespace

// Read whole, then the next ping ends so. Where the kind has no ping of its
// own (a touchscreen is polled by nobody), its address added again asks.
TEST_P(PingEnding, LeavesEveryMemberItCarriesNotKnownAndTheNextApplySendsNone)
{
    const auto &[kind, ending] = GetParam();
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("replies"),
                                    QJsonObject { { QStringLiteral("ping"),
                                                    QString::fromLatin1(kind == Kind::Controller
                                                                            ? kControllerReply
                                                                            : kTouchscreenReply) } } } }));
    ASSERT_TRUE(PollNewAddress());
    const std::shared_ptr<Device> read = Listed(kind);
    ASSERT_NE(read, nullptr);
    for (const auto &[name, member] : Carried(*read, kind))
        ASSERT_TRUE(member->valueKnown()) << name;

    QJsonObject rule = ending.rule;
    if (!rule.contains(QLatin1String("body")))
        rule.insert(QStringLiteral("body"), OtherReply(kind));
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("http"), QJsonArray { rule } } }));
    ASSERT_TRUE(kind == Kind::Controller ? Poll(read.get()) : PollNewAddress());

    for (const auto &[name, member] : Carried(*read, kind)) {
        EXPECT_FALSE(member->valueKnown()) << name << " still holds "
                                           << qPrintable(member->value().toString());
        EXPECT_NE(member->value().toString(), QLatin1String("10.77.0.44")) << name;
    }

    // The next Apply of an edited name sends nothing the device did not give.
    read->deviceName->setUserValue(true, QStringLiteral("Edited"));
    hooks.messages.clear();
    if (kind == Kind::Controller) {
        std::optional<bool> applied;
        read->InspectorApplyThen([&](bool taken) { applied = taken; });
        ASSERT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));
        EXPECT_FALSE(*applied);
        ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*read));
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            EXPECT_FALSE(entry.value(QLatin1String("target")).toString().startsWith(QLatin1String("/set.cgi")))
                << qPrintable(entry.value(QLatin1String("target")).toString());
    } else {
        read->InspectorApply();
    }
    ASSERT_FALSE(hooks.messages.isEmpty());
    const QString told = hooks.messages[0].text + QLatin1Char(' ') + hooks.messages[0].explanation;
    EXPECT_TRUE(told.contains(QLatin1String("settings were not sent"))) << qPrintable(told);
    for (const auto &[name, member] : Carried(*read, kind)) {
        if (member != read->deviceName.get()) {
            EXPECT_TRUE(told.contains(QLatin1String(name))) << name << ": " << qPrintable(told);
        }
    }
    EXPECT_TRUE(read->deviceName->changed());
}

INSTANTIATE_TEST_SUITE_P(Table, PingEnding,
                         ::testing::Combine(::testing::Values(Kind::Controller, Kind::Touchscreen),
                                            ::testing::ValuesIn(kEndings)),
                         CaseName);
