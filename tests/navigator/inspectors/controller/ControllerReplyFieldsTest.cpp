// A controller's reply as a device may send it, field by field: absent (the
// reply cut before it), empty, unreadable or a value the page does not
// offer. Each reaches the value model as not known, so that the request
// that carries it sends nothing and names it, the edit pending; a field
// read goes back as read. From the edge in: by address the device double
// answers req=ping and req=ti, on the network the discovery double answers
// "#PING#"; the Name (or a format) is edited and applied, and what the
// double receives (set.cgi) or the group hears ("#SET|", "#TIME|") is asserted.
#include "../../../device/LogCapture.h"
#include "CaseNames.h"
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "MulticastListener.h"
#include "ProcessHandle.h"
#include "PrivateNetwork.h"
#include "ProcessTie.h"
#include "SettingsPaneFixture.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisRequestTypes.h"
#include "device/registry/DeviceListRecord.h"
#include "device/registry/DeviceListStore.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoverySockets.h"
#include "device/registry/RemotePingRequest.h"
#include "navigator/DeviceColumns.h"
#include "navigator/devicelist/DeviceListCells.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspectorControls.h"
#include "transport/http/MVHTTPSocket.h"
#include "transport/multicast/DravishDatagram.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

enum class Way { ByAddress, OnTheNetwork, FirstGeneration };
enum class Edit { Name, Gateway, DateFormat, TimeFormat };

struct Row
{
    const char *name;
    Way way;
    std::vector<std::pair<int, const char *>> fields; // the reply's fields changed
    int cut; // the reply's fields kept; 0: all 21
    Edit edit;
    // What the Apply sends: by address a part of set.cgi's target; on the
    // network the whole "#SET|" datagram, or the end of the "#TIME|" one.
    // Null: nothing is sent, and the message names notRead ("|" between names).
    const char *sent;
    const char *notRead = nullptr;
    const char *timeInformation = nullptr; // req=ti's answer; null: Automatic, Europe/Berlin
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

const QString kLanA = QStringLiteral("10.79.0.2");
const QString kLanB = QStringLiteral("10.79.1.2");
const QString kMAC = QStringLiteral("02:00:00:00:00:0A");

// A second-generation controller's whole reply (marker removed), both ports
// in use, IGMP A and Gigabit A on (5), date format 5 and the 24-hour clock
// (21). Too old a firmware for a live connection, which no row needs.
QStringList WholeReply(Way way)
{
    const bool local = way != Way::ByAddress;
    QStringList fields { way == Way::FirstGeneration ? QStringLiteral("00-1A-2B-3C-4D-60")
                                                     : QStringLiteral("10456"),
                         local ? kLanA : QStringLiteral("192.168.1.50"),
                         QStringLiteral("4.0.0"),
                         QStringLiteral("Stage"),
                         QStringLiteral("255.255.255.0"),
                         QStringLiteral("192.168.1.1"),
                         QStringLiteral("0"),
                         way == Way::FirstGeneration ? QStringLiteral("50") : QStringLiteral("200"),
                         QString(),
                         QStringLiteral("2026-01-01 12:00:00"),
                         QStringLiteral("N"),
                         QString(),
                         QStringLiteral("2"),
                         QStringLiteral("2"),
                         local ? kLanB : QStringLiteral("10.0.0.5"),
                         QStringLiteral("255.0.0.0"),
                         QStringLiteral("1"),
                         kMAC,
                         QStringLiteral("02:00:00:00:00:0B"),
                         QStringLiteral("5"),
                         QStringLiteral("21") };
    // The first generation's reply ends after its clock.
    return way == Way::FirstGeneration ? fields.mid(0, 10) : fields;
}

QStringList ReplyOf(const Row &row)
{
    QStringList fields = WholeReply(row.way);
    for (const auto &[index, text] : row.fields)
        fields[index] = QString::fromUtf8(text);
    return row.cut > 0 ? fields.mid(0, row.cut) : fields;
}

constexpr const char *kNet = "/set.cgi?dst=net&name=Edited&interfaces=2&gateway=192.168.1.1&ipA=192.168.1.50"
                             "&subA=255.255.255.0&dhcpA=0&ipB=10.0.0.5&subB=255.0.0.0&dhcpB=1&netOpt=5";
constexpr const char *kSet = "#SET|10456|0A4F0002|FFFFFF00|C0A80101|0|Edited|2|0A4F0102|FF000000|1|5";
constexpr const char *kNtpLine = "server 10.0.0.7 iburst minpoll 6 maxpoll 10\n|Europe/Berlin";

const Row kRows[] = {
    // ---- By address: req=ping's reply, set.cgi?dst=net
    { "ByAddressAsRead", Way::ByAddress, {}, 0, Edit::Name, kNet },
    { "ByAddressGatewayGarbage", Way::ByAddress, { { 5, "garbage" } }, 0, Edit::Name, nullptr, "Gateway" },
    { "ByAddressGatewayEmpty", Way::ByAddress, { { 5, "" } }, 0, Edit::Name, nullptr, "Gateway" },
    { "ByAddressGatewayOutOfRange",
      Way::ByAddress,
      { { 5, "192.168.1.256" } },
      0,
      Edit::Name,
      nullptr,
      "Gateway" },
    { "ByAddressLanAMaskEmpty", Way::ByAddress, { { 4, "" } }, 0, Edit::Name, nullptr, "LAN A Subnet Mask" },
    { "ByAddressLanAMaskGarbage",
      Way::ByAddress,
      { { 4, "255.255.255" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A Subnet Mask" },
    { "ByAddressLanAAddressEmpty",
      Way::ByAddress,
      { { 1, "" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A IP Address" },
    { "ByAddressLanAAddressGarbage",
      Way::ByAddress,
      { { 1, "evil.example" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A IP Address" },
    { "ByAddressLanADhcpYes",
      Way::ByAddress,
      { { 6, "yes" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A Configuration" },
    { "ByAddressLanADhcpEmpty",
      Way::ByAddress,
      { { 6, "" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A Configuration" },
    { "ByAddressNameEmpty", Way::ByAddress, { { 3, "" } }, 0, Edit::Gateway, nullptr, "Name" },
    { "ByAddressCutBeforeInterfaces",
      Way::ByAddress,
      {},
      13,
      Edit::Name,
      nullptr,
      "Interfaces|IGMP Querier|Gigabit|LAN B IP Address|LAN B Subnet Mask|LAN B Configuration" },
    { "ByAddressInterfacesEmpty", Way::ByAddress, { { 13, "" } }, 0, Edit::Name, nullptr, "Interfaces" },
    { "ByAddressInterfacesGarbage", Way::ByAddress, { { 13, "two" } }, 0, Edit::Name, nullptr, "Interfaces" },
    { "ByAddressInterfacesSeven", Way::ByAddress, { { 13, "7" } }, 0, Edit::Name, nullptr, "Interfaces" },
    { "ByAddressInterfacesZero", Way::ByAddress, { { 13, "0" } }, 0, Edit::Name, nullptr, "Interfaces" },
    // One port in use: LAN B is none, and goes so.
    { "ByAddressOnePort",
      Way::ByAddress,
      { { 13, "1" }, { 14, "" }, { 15, "" } },
      0,
      Edit::Name,
      "&interfaces=1&gateway=192.168.1.1&ipA=192.168.1.50&subA=255.255.255.0&dhcpA=0&ipB=0.0.0.0&subB=0.0.0.0"
      "&dhcpB=1&netOpt=5" },
    { "ByAddressLanBAddressEmpty",
      Way::ByAddress,
      { { 14, "" } },
      0,
      Edit::Name,
      nullptr,
      "LAN B IP Address" },
    { "ByAddressLanBAddressGarbage",
      Way::ByAddress,
      { { 14, "10.0.0.5:81" } },
      0,
      Edit::Name,
      nullptr,
      "LAN B IP Address" },
    { "ByAddressLanBMaskEmpty", Way::ByAddress, { { 15, "" } }, 0, Edit::Name, nullptr, "LAN B Subnet Mask" },
    { "ByAddressLanBDhcpMaybe",
      Way::ByAddress,
      { { 16, "maybe" } },
      0,
      Edit::Name,
      nullptr,
      "LAN B Configuration" },
    { "ByAddressCutBeforeOptions", Way::ByAddress, {}, 19, Edit::Name, nullptr, "IGMP Querier|Gigabit" },
    { "ByAddressOptionsEmpty",
      Way::ByAddress,
      { { 19, "" } },
      0,
      Edit::Name,
      nullptr,
      "IGMP Querier|Gigabit" },
    { "ByAddressOptionsGarbage",
      Way::ByAddress,
      { { 19, "x" } },
      0,
      Edit::Name,
      nullptr,
      "IGMP Querier|Gigabit" },
    { "ByAddressOptionsPastAByte",
      Way::ByAddress,
      { { 19, "261" } },
      0,
      Edit::Name,
      nullptr,
      "IGMP Querier|Gigabit" },
    // Bits 4 to 7 hold nothing the page shows: they go back as given.
    { "ByAddressOptionsHighBits", Way::ByAddress, { { 19, "245" } }, 0, Edit::Name, "&netOpt=245" },
    { "ByAddressOptionsBitFour", Way::ByAddress, { { 19, "17" } }, 0, Edit::Name, "&netOpt=17" },
    // ---- By address: the formats of req=ping's reply, set.cgi?dst=time
    { "ByAddressFormatsAsRead", Way::ByAddress, {}, 0, Edit::DateFormat, "&format=19" },
    // Bits 5 to 7 name nothing the page shows: they go back as given.
    { "ByAddressFormatsBitFive", Way::ByAddress, { { 20, "48" } }, 0, Edit::DateFormat, "&format=51" },
    { "ByAddressFormatsHighBitsBesideTheTimeFormat",
      Way::ByAddress,
      { { 20, "245" } },
      0,
      Edit::TimeFormat,
      "&format=229" },
    // The reply's line end is no part of its last field.
    { "ByAddressFormatsBeforeALineEnd", Way::ByAddress, { { 20, "21\r\n" } }, 0, Edit::DateFormat, "&format=19" },
    { "ByAddressCutBeforeFormats", Way::ByAddress, {}, 20, Edit::DateFormat, nullptr, "Time Format" },
    { "ByAddressFormatsEmpty", Way::ByAddress, { { 20, "" } }, 0, Edit::DateFormat, nullptr, "Time Format" },
    { "ByAddressFormatsGarbage",
      Way::ByAddress,
      { { 20, "x" } },
      0,
      Edit::DateFormat,
      nullptr,
      "Time Format" },
    { "ByAddressFormatsPastAByte",
      Way::ByAddress,
      { { 20, "300" } },
      0,
      Edit::DateFormat,
      nullptr,
      "Time Format" },
    // Date format 9, which the menu lacks, beside the 24-hour clock.
    { "ByAddressDateFormatNine",
      Way::ByAddress,
      { { 20, "25" } },
      0,
      Edit::TimeFormat,
      nullptr,
      "Date Format" },
    // By address the interval is not carried: one not read holds nothing back.
    { "ByAddressServerWithoutMaxpoll",
      Way::ByAddress,
      {},
      0,
      Edit::DateFormat,
      "ntpList=10.0.0.7&",
      nullptr,
      "server 10.0.0.7 iburst minpoll 6\n|Europe/Berlin" },
    // ---- On the network: the discovery reply, "#SET|" of the second generation
    { "OnTheNetworkAsRead", Way::OnTheNetwork, {}, 0, Edit::Name, kSet },
    { "OnTheNetworkGatewayGarbage",
      Way::OnTheNetwork,
      { { 5, "garbage" } },
      0,
      Edit::Name,
      nullptr,
      "Gateway" },
    { "OnTheNetworkLanAMaskEmpty",
      Way::OnTheNetwork,
      { { 4, "" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A Subnet Mask" },
    { "OnTheNetworkDhcpYes",
      Way::OnTheNetwork,
      { { 6, "yes" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A Configuration" },
    { "OnTheNetworkDhcpMaybe",
      Way::OnTheNetwork,
      { { 6, "maybe" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A Configuration" },
    { "OnTheNetworkOptionsGarbage",
      Way::OnTheNetwork,
      { { 19, "x" } },
      0,
      Edit::Name,
      nullptr,
      "IGMP Querier|Gigabit" },
    { "OnTheNetworkCutBeforeOptions",
      Way::OnTheNetwork,
      {},
      19,
      Edit::Name,
      nullptr,
      "IGMP Querier|Gigabit" },
    { "OnTheNetworkInterfacesSeven",
      Way::OnTheNetwork,
      { { 13, "7" } },
      0,
      Edit::Name,
      nullptr,
      "Interfaces" },
    // One port: the datagram carries no LAN B, whatever its fields held.
    { "OnTheNetworkOnePort",
      Way::OnTheNetwork,
      { { 13, "1" }, { 14, "garbage" }, { 16, "maybe" } },
      0,
      Edit::Name,
      "#SET|10456|0A4F0002|FFFFFF00|C0A80101|0|Edited|1|00000000|00000000|0|5" },
    { "OnTheNetworkOptionsBitFour",
      Way::OnTheNetwork,
      { { 19, "17" } },
      0,
      Edit::Name,
      "#SET|10456|0A4F0002|FFFFFF00|C0A80101|0|Edited|2|0A4F0102|FF000000|1|17" },
    // ---- On the network: "#TIME|", its NTP line from the time information
    { "OnTheNetworkNtpLineAsRead",
      Way::OnTheNetwork,
      {},
      0,
      Edit::DateFormat,
      "|server 10.0.0.7 iburst minpoll 6 maxpoll 10\n|Europe/Berlin|19",
      nullptr,
      kNtpLine },
    { "OnTheNetworkNtpLineWithoutMaxpoll",
      Way::OnTheNetwork,
      {},
      0,
      Edit::DateFormat,
      nullptr,
      "Max Interval",
      "server 10.0.0.7 iburst minpoll 6\n|Europe/Berlin" },
    { "OnTheNetworkNtpLineMaxpollFour",
      Way::OnTheNetwork,
      {},
      0,
      Edit::DateFormat,
      nullptr,
      "Max Interval",
      "server 10.0.0.7 iburst minpoll 3 maxpoll 4\n|Europe/Berlin" },
    { "OnTheNetworkNtpLineMaxpollGarbage",
      Way::OnTheNetwork,
      {},
      0,
      Edit::DateFormat,
      nullptr,
      "Max Interval",
      "server 10.0.0.7 iburst minpoll 6 maxpoll x\n|Europe/Berlin" },
    { "OnTheNetworkFormatsBitFive",
      Way::OnTheNetwork,
      { { 20, "48" } },
      0,
      Edit::DateFormat,
      "|server 10.0.0.7 iburst minpoll 6 maxpoll 10\n|Europe/Berlin|51",
      nullptr,
      kNtpLine },
    { "OnTheNetworkCutBeforeFormats",
      Way::OnTheNetwork,
      {},
      20,
      Edit::DateFormat,
      nullptr,
      "Time Format",
      kNtpLine },
    // ---- On the network: the first generation's "#SET|"
    { "FirstGenerationAsRead",
      Way::FirstGeneration,
      {},
      0,
      Edit::Name,
      "#SET|00-1A-2B-3C-4D-60|0A4F0002|FFFFFF00|C0A80101|0|Edited" },
    { "FirstGenerationGatewayGarbage",
      Way::FirstGeneration,
      { { 5, "garbage" } },
      0,
      Edit::Name,
      nullptr,
      "Gateway" },
    { "FirstGenerationDhcpMaybe",
      Way::FirstGeneration,
      { { 6, "maybe" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A Configuration" },
    { "FirstGenerationLanAMaskEmpty",
      Way::FirstGeneration,
      { { 4, "" } },
      0,
      Edit::Name,
      nullptr,
      "LAN A Subnet Mask" },
};

class ControllerReplies : public SettingsPaneFixture
{
protected:
    ControllerReplies()
        : SettingsPaneFixture(QStringLiteral("Europe/Berlin\nEurope/Paris\n"))
    { }

    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        SettingsPaneFixture::SetUp();
    }
    void TearDown() override
    {
        if (discovery.state() != QProcess::NotRunning) {
            TestSupport::KillChild(discovery, QStringLiteral("the discovery double, still running at its case's end"));
            discovery.waitForFinished(TestSupport::kProgramWaitMs);
        }
    }

    // By address: the placeholder polled, the controller replacing it with
    // the whole reply read; then polled again, the reply as the row gives it,
    // which must leave no earlier reading standing for a field it garbles.
    // http: the double's rules (a refused req=ti); with one, the time
    // information's arrival is the caller's to wait for.
    void StageByAddress(const QStringList &fields, const char *timeInformation, const QJsonArray &http = {})
    {
        const auto ping = [](const QStringList &reply) {
            return QJsonObject { { QStringLiteral("ping"), QStringLiteral("#PING|") + reply.join(u'|') } };
        };
        QJsonObject replies = ping(WholeReply(Way::ByAddress));
        if (timeInformation)
            replies.insert(QStringLiteral("ti"), QString::fromUtf8(timeInformation));
        DeviceDoubleOptions options;
        options.knobs = { { QStringLiteral("replies"), replies } };
        if (!http.isEmpty())
            options.knobs.insert(QStringLiteral("http"), http);
        ASSERT_TRUE(device.start(options));
        manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual);
        auto placeholder = std::make_shared<UnknownDevice>();
        placeholder->macAddress = QStringLiteral("FE:00:00:00:00:01");
        placeholder->externalAddress->setValue(device.address());
        manager->devices.append(placeholder);
        const auto poll = [&](Device *polled) {
            manager->SendRemotePing(polled);
            return TestSupport::waitFor([&] { return manager->findChildren<RemotePingRequest *>().isEmpty(); });
        };
        ASSERT_TRUE(poll(placeholder.get()));
        ASSERT_TRUE(FindController());
        ASSERT_TRUE(controller->gateway->valueKnown() && controller->interfaceCount->valueKnown());
        ASSERT_TRUE(device.setKnobs({ { QStringLiteral("replies"), ping(fields) } }));
        ASSERT_TRUE(poll(controller));
        // A reply cut before its MAC addresses names the controller by its
        // serial: the registry lists it as a controller of its own, read
        // from that reply alone.
        ASSERT_TRUE(FindController());
        // The page's build asks for the time information.
        bind(*controller);
        if (http.isEmpty()) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return controller->ntpMode->valueKnown(); }));
        }
    }

    // On the network: the discovery double on the far end of a pair answers
    // the registry's "#PING#"; the group heard on lo.
    void StageOnTheNetwork(const QStringList &fields, const char *timeInformation)
    {
        ASSERT_TRUE(network.addVethPair(QStringLiteral("ovP0"), QStringLiteral("10.79.0.1/16"),
                                        QStringLiteral("ovP1"), kLanA + QStringLiteral("/24")))
            << qPrintable(network.error());
        ASSERT_TRUE(network.ip({ QStringLiteral("addr"), QStringLiteral("add"), kLanB + QStringLiteral("/24"),
                                 QStringLiteral("dev"), QStringLiteral("ovP1") }))
            << qPrintable(network.error());
        ASSERT_TRUE(
            network.ip({ QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("224.0.0.0/4"),
                         QStringLiteral("dev"), QStringLiteral("ovP0") }))
            << qPrintable(network.error());
        listener = std::make_unique<MulticastListener>([&](const QList<QByteArray> &parts) {
            if (parts.size() == 3)
                heard.append(QByteArray::fromHex(parts[2]));
        });
        ASSERT_TRUE(
            listener->start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
            << qPrintable(listener->errorString());
        ASSERT_TRUE(listener->waitForJoined()) << listener->readAllStandardError().constData();

        ASSERT_TRUE(folder.isValid());
        QFile config(folder.filePath(QStringLiteral("double.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        const QString text = QStringLiteral("#PING|") + fields.join(u'|');
        config.write(
            QJsonDocument(QJsonObject { { QStringLiteral("group_interface"), kLanA },
                                        { QStringLiteral("answers"),
                                          QJsonArray { QJsonObject { { QStringLiteral("from"), kLanA },
                                                                     { QStringLiteral("text"), text } } } } })
                .toJson());
        config.close();
        TestSupport::endWithThisProcess(discovery);
        discovery.start(TestSupport::systemPython(),
                        { TestSupport::sourceDir() + QStringLiteral("/tests/support/discovery_double.py"),
                          config.fileName() });
        ASSERT_TRUE(discovery.waitForStarted(TestSupport::kProgramWaitMs));
        QByteArray output;
        ASSERT_TRUE(TestSupport::waitFor([&] {
                        output += discovery.readAllStandardOutput();
                        return output.contains("ready") || discovery.state() == QProcess::NotRunning;
                    })
                    && output.contains("ready"))
            << discovery.readAllStandardError().constData();

        manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual);
        manager->discoverySockets()->setInterfaceLister([] {
            QList<QNetworkInterface> programSide;
            for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
                if (interface.name() != QLatin1String("ovP1"))
                    programSide.append(interface);
            return programSide;
        });
        manager->CheckInterfaces();
        manager->AutodiscoveryTimer();
        ASSERT_TRUE(TestSupport::waitFor([&] { return FindController(); })) << output.constData();
        if (timeInformation) {
            // The page's build asks the controller at its address, which
            // nothing serves here: its answer comes as the socket gives it.
            bind(*controller);
            pane.HTTP_ReceiveResponse(QByteArray(timeInformation), MorvantisRequestTypes::kTimeInfoRequest,
                                      QVariant::fromValue(QPointer<QObject>(controller)), 0);
            ASSERT_TRUE(controller->ntpInterval->valueKnown() || controller->ntpMode->valueKnown());
        }
    }

    bool FindController()
    {
        for (const std::shared_ptr<Device> &listed : std::as_const(manager->devices))
            if (auto *found = dynamic_cast<Morvantis *>(listed.get()))
                controller = found;
        return controller != nullptr;
    }

    void MakeEdit(Edit edit)
    {
        switch (edit) {
        case Edit::Name:
            controller->deviceName->setUserValue(true, QStringLiteral("Edited"));
            break;
        case Edit::Gateway:
            controller->gateway->setUserValue(true, QStringLiteral("192.168.1.2"));
            break;
        case Edit::DateFormat:
            controller->formatDate->setUserValue(true, quint64(3));
            break;
        case Edit::TimeFormat:
            controller->formatTime->setUserValue(true, qint64(0));
            break;
        }
    }
    bool Pending(Edit edit) const
    {
        switch (edit) {
        case Edit::Name:
            return controller->deviceName->changed();
        case Edit::Gateway:
            return controller->gateway->changed();
        case Edit::DateFormat:
            return controller->formatDate->changed();
        case Edit::TimeFormat:
            return controller->formatTime->changed();
        }
        return false;
    }

    QStringList SetTargets() const
    {
        QStringList targets;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (entry.value(QLatin1String("path")).toString() == QLatin1String("/set.cgi"))
                targets << entry.value(QLatin1String("target")).toString();
        return targets;
    }
    // What the group heard of the controller's settings, once a marker sent
    // after the Apply has come: whatever it sent came before.
    QList<QByteArray> HeardSettings()
    {
        const QByteArray marker = "#IDEN|marker";
        if (!DravishDatagram::SendDravishUDPMulticast(QString::fromLatin1(marker)))
            return { "(the marker could not be sent)" };
        if (!listener->waitFor([&] { return heard.contains(marker); }))
            return { "(the marker was not heard)" };
        QList<QByteArray> settings;
        for (const QByteArray &datagram : std::as_const(heard))
            if ((datagram.startsWith("#SET|") || datagram.startsWith("#TIME|"))
                && !settings.contains(datagram))
                settings << datagram;
        return settings;
    }

    PrivateNetwork network;
    DeviceDouble device;
    QTemporaryDir folder;
    QProcess discovery;
    std::unique_ptr<MulticastListener> listener;
    QList<QByteArray> heard;
    std::unique_ptr<DeviceManager> manager;
    Morvantis *controller = nullptr;
};

class ControllerReply : public ControllerReplies, public ::testing::WithParamInterface<Row>
{
};

} // namespace

TEST_P(ControllerReply, AFieldNotReadIsNoGuessAndOneReadGoesBackAsRead)
{
    const Row &row = GetParam();
    if (row.way == Way::ByAddress)
        ASSERT_NO_FATAL_FAILURE(StageByAddress(ReplyOf(row), row.timeInformation));
    else
        ASSERT_NO_FATAL_FAILURE(StageOnTheNetwork(ReplyOf(row), row.timeInformation));
    hooks.messages.clear();
    MakeEdit(row.edit);
    ASSERT_TRUE(Pending(row.edit));

    std::optional<bool> applied;
    controller->InspectorApplyThen([&](bool taken) { applied = taken; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));

    const bool datagram = row.way != Way::ByAddress;
    if (row.sent) {
        EXPECT_TRUE(*applied);
        EXPECT_TRUE(hooks.messages.isEmpty()) << qPrintable(hooks.messages.value(0).explanation);
        if (!datagram) {
            const QStringList targets = SetTargets();
            ASSERT_EQ(targets.size(), 1) << qPrintable(targets.join(u'\n'));
            EXPECT_TRUE(targets[0].contains(QLatin1String(row.sent))) << qPrintable(targets[0]);
        } else {
            const QList<QByteArray> sent = HeardSettings();
            ASSERT_EQ(sent.size(), 1) << sent.value(0).constData();
            const QByteArray expected(row.sent);
            if (expected.startsWith("#SET|"))
                EXPECT_EQ(sent[0], expected);
            else
                EXPECT_TRUE(sent[0].startsWith("#TIME|") && sent[0].endsWith(expected))
                    << sent[0].constData();
        }
        return;
    }

    // Nothing sent, the setting named, the edit still pending.
    EXPECT_FALSE(*applied);
    if (datagram)
        EXPECT_EQ(HeardSettings(), QList<QByteArray>());
    else {
        ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
        EXPECT_EQ(SetTargets(), QStringList());
    }
    ASSERT_EQ(hooks.messages.size(), 1);
    const SystemHooks::Message &told = hooks.messages[0];
    const bool time = row.edit == Edit::DateFormat || row.edit == Edit::TimeFormat;
    EXPECT_EQ(told.text, time ? "The time settings were not sent." : "The network settings were not sent.");
    const QStringList names = QString::fromUtf8(row.notRead).split(u'|');
    EXPECT_TRUE(told.explanation.startsWith(names[0] + QLatin1Char(' '))
                || told.explanation.startsWith(names[0] + QLatin1Char(',')))
        << qPrintable(told.explanation);
    for (const QString &name : names)
        EXPECT_TRUE(told.explanation.contains(name)) << qPrintable(told.explanation);
    // A field is typed, the clock set through its sheet, a menu, button or
    // box chosen: the words say which.
    static const QStringList typedNames { "Name",     "Gateway",          "LAN A IP Address",
                                          "LAN A Subnet Mask", "LAN B IP Address", "LAN B Subnet Mask",
                                          "Source" };
    const qsizetype typed = std::count_if(names.cbegin(), names.cend(),
                                          [](const QString &name) { return typedNames.contains(name); });
    const qsizetype set = names.count(QStringLiteral("Date and Time"));
    QStringList ways;
    if (typed > 0)
        ways << QStringLiteral("type");
    if (set > 0)
        ways << QStringLiteral("set");
    if (typed + set < names.size())
        ways << QStringLiteral("choose");
    QString verb
        = ways.size() == 1 ? ways[0] : ways.mid(0, ways.size() - 1).join(u", ") + " or " + ways.last();
    verb[0] = verb[0].toUpper();
    EXPECT_TRUE(told.explanation.contains(
        QStringLiteral("sent together. %1 %2 and apply again;")
            .arg(verb, names.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"))))
        << qPrintable(told.explanation);
    EXPECT_TRUE(Pending(row.edit));
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerReply, ::testing::ValuesIn(kRows),
                         TestSupport::NamedBy<&Row::name>());

// The values a reply is read as are the ones the page offers: one it lacks
// is not read (named at the Apply), never a menu with no choice sent back
// unnamed.
class PageChoices : public SettingsPaneFixture
{
protected:
    PageChoices()
        : SettingsPaneFixture(QStringLiteral("Europe/Berlin\n"))
    { }
};

TEST_F(PageChoices, AreTheValuesTheReplyIsReadAs)
{
    const auto tags = [](const SuperPopupMenu *menu) {
        QList<qint64> found;
        for (int row = 0; row < menu->count(); ++row)
            found << menu->RowTag(row);
        return found;
    };
    QList<qint64> dateFormats;
    for (qint64 code = 0; code < Morvantis::kDateFormatCount; ++code)
        dateFormats << code;
    EXPECT_EQ(tags(pane.dateControls().FormatDateMenu), dateFormats);
    QList<qint64> intervals;
    for (qint64 exponent = Morvantis::kFirstMaxPoll; exponent <= Morvantis::kLastMaxPoll; ++exponent)
        intervals << exponent;
    EXPECT_EQ(tags(pane.dateControls().DateIntervalMenu), intervals);
    EXPECT_EQ(pane.ipControls().IPModeSingleButton->selectedValue, 1);
    EXPECT_EQ(pane.ipControls().IPModeDualButton->selectedValue, Morvantis::kMostInterfaces);
}

// ---- The clock and the time information, read as the page shows them

namespace {

// One reading of the clock (the reply's field 9), the NTP line or the zone
// (req=ti's two fields), as the page shows it and as a Date Format Apply
// sends it. On the network the "#TIME|" datagram carries the clock; by
// address set.cgi carries it only under Manual, the server under Advanced.
struct ReadingRow
{
    const char *name;
    Way way;
    const char *clock; // the reply's field 9; null: as the whole reply has it
    const char *timeInformation;
    const char *clockShown; // null: not looked at
    const char *sourceShown;
    const char *zoneShown; // "Region/Location", or "" for no choice
    const char *sent; // as Row::sent: a part of set.cgi's target, or the datagram's
    const char *notRead = nullptr;
};

void PrintTo(const ReadingRow &row, std::ostream *out)
{
    *out << row.name;
}

constexpr const char *kManual = "|Europe/Berlin";
constexpr const char *kBerlin = "Europe/Berlin";
constexpr const char *kLine = "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n";
constexpr const char *kLineSent = "|server 10.0.0.5 iburst minpoll 6 maxpoll 10\n|Europe/Berlin|19";

const ReadingRow kReadingRows[] = {
    // ---- The clock: "#TIME|" on the network, set.cgi under Manual by address
    { "ClockAsRead", Way::OnTheNetwork, "01/03/24 07:30:00 PM", kManual, "2024/1/3 @ 19:30:00", nullptr, kBerlin,
      "|2024|01|03|19|30|" },
    { "ClockAsReadByAddress", Way::ByAddress, "01/03/24 07:30:00 PM", kManual, "2024/1/3 @ 19:30:00", nullptr,
      kBerlin, "&year=2024&month=1&day=3&hour=19&minute=30&" },
    { "ClockYearGarbled", Way::OnTheNetwork, "01/03/x 07:30:00 PM", kManual, "n/a", nullptr, kBerlin, nullptr,
      "Date and Time" },
    { "ClockMinuteGarbled", Way::ByAddress, "01/03/24 07:3x:00 PM", kManual, "n/a", nullptr, kBerlin, nullptr,
      "Date and Time" },
    { "ClockHourAndMarkerGarbled", Way::ByAddress, "01/03/24 x:30:00 ZZ", kManual, "n/a", nullptr, kBerlin,
      nullptr, "Date and Time" },
    { "ClockMarkerGarbled", Way::OnTheNetwork, "01/03/24 07:30:00 ZZ", kManual, "n/a", nullptr, kBerlin, nullptr,
      "Date and Time" },
    { "ClockHourOutOfRange", Way::ByAddress, "01/03/24 13:30:00 PM", kManual, "n/a", nullptr, kBerlin, nullptr,
      "Date and Time" },
    { "ClockDayOutOfRange", Way::OnTheNetwork, "02/30/24 07:30:00 PM", kManual, "n/a", nullptr, kBerlin, nullptr,
      "Date and Time" },
    { "ClockEmpty", Way::OnTheNetwork, "", kManual, "n/a", nullptr, kBerlin, nullptr, "Date and Time" },
    { "ClockSecondFormGarbled", Way::ByAddress, "2024-01-0x 19:30:00", kManual, "n/a", nullptr, kBerlin, nullptr,
      "Date and Time" },
    { "ClockSecondFormAsRead", Way::ByAddress, "2024-01-03 19:30:00", kManual, "2024/1/3 @ 19:30:00", nullptr,
      kBerlin, "&year=2024&month=1&day=3&hour=19&minute=30&" },
    { "ClockBetweenTabsAndBlanks", Way::OnTheNetwork, "\t01/03/24  07:30:00\tPM ", kManual, "2024/1/3 @ 19:30:00",
      nullptr, kBerlin, "|2024|01|03|19|30|" },
    // ---- The NTP line: the server line's second word, blanks or tabs between
    { "NtpServerAfterATab", Way::OnTheNetwork, nullptr,
      "server\t10.0.0.5 iburst minpoll 6 maxpoll 10\n|Europe/Berlin", nullptr, "10.0.0.5", kBerlin, kLineSent },
    { "NtpServerAfterATabByAddress", Way::ByAddress, nullptr,
      "server\t10.0.0.5 iburst minpoll 6 maxpoll 10\n|Europe/Berlin", nullptr, "10.0.0.5", kBerlin,
      "ntpList=10.0.0.5&" },
    { "NtpLineBeforeACarriageReturn", Way::OnTheNetwork, nullptr,
      "  server 10.0.0.5\tiburst minpoll 6 maxpoll 10\r\n|Europe/Berlin", nullptr, "10.0.0.5", kBerlin,
      kLineSent },
    { "NtpFirstLineNoServerLine", Way::OnTheNetwork, nullptr,
      "driftfile /var/lib/ntp/drift\nserver 10.0.0.5 iburst minpoll 6 maxpoll 10\n|Europe/Berlin", nullptr,
      "10.0.0.5", kBerlin, kLineSent },
    { "NtpNoServerLine", Way::ByAddress, nullptr, "pool 10.0.0.5 iburst minpoll 6 maxpoll 10\n|Europe/Berlin",
      nullptr, "", kBerlin, nullptr, "Time Source" },
    { "NtpServerGarbled", Way::ByAddress, nullptr, "server iburst minpoll 6 maxpoll 10\n|Europe/Berlin", nullptr,
      "", kBerlin, nullptr, "Time Source" },
    // Blanks alone before the compact form's "+" give no host, never an empty one.
    { "NtpBlanksBeforeThePlus", Way::ByAddress, nullptr, " \t+600|Europe/Berlin", nullptr, "", kBerlin,
      nullptr, "Time Source" },
    { "NtpLineEndBeforeThePlus", Way::OnTheNetwork, nullptr, "\n+70000|Europe/Berlin", nullptr, "", kBerlin,
      nullptr, "Time Source" },
    { "NtpIntervalGarbled", Way::OnTheNetwork, nullptr,
      "server 10.0.0.5 iburst minpoll 6 maxpoll 1x\n|Europe/Berlin", nullptr, "10.0.0.5", kBerlin, nullptr,
      "Max Interval" },
    // ---- The zone: one word, blanks and line ends around it no part of it
    { "ZoneBeforeALineEnd", Way::ByAddress, nullptr, "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n|Europe/Berlin\r\n",
      nullptr, "10.0.0.5", kBerlin, "timezone=Europe%2FBerlin&" },
    { "ZoneBetweenBlanks", Way::OnTheNetwork, nullptr,
      "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n| \tEurope/Berlin \n|more", nullptr, "10.0.0.5", kBerlin,
      kLineSent },
    { "ZoneEmpty", Way::ByAddress, nullptr, "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n|", nullptr,
      "10.0.0.5", "", nullptr, "Time Zone" },
    { "ZoneGarbled", Way::ByAddress, nullptr, "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n|Europe/Ber lin",
      nullptr, "10.0.0.5", "", nullptr, "Time Zone" },
    { "ZoneNotOffered", Way::OnTheNetwork, nullptr, "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n|Mars/Olympus",
      nullptr, "10.0.0.5", "", nullptr, "Time Zone" },
    // Cut before the zone: the list is no whole reading either.
    { "ZoneAbsent", Way::ByAddress, nullptr, kLine, nullptr, "", "", nullptr, "Time Source|Time Zone" },
};

class TimeReading : public ControllerReplies, public ::testing::WithParamInterface<ReadingRow>
{
protected:
    // The reply with the row's clock, the page built on it and the row's
    // time information read; nothing of it waits for a part to be known.
    void Stage(const ReadingRow &row)
    {
        QStringList fields = WholeReply(row.way);
        if (row.clock)
            fields[9] = QString::fromUtf8(row.clock);
        const QString answer = QString::fromUtf8(row.timeInformation);
        if (row.way == Way::ByAddress) {
            ASSERT_NO_FATAL_FAILURE(StageByAddress(
                fields, nullptr,
                { QJsonObject { { QStringLiteral("match"), QStringLiteral("/get.cgi?req=ti") },
                                { QStringLiteral("body"), answer } } }));
            ASSERT_TRUE(TestSupport::waitFor([&] {
                for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
                    if (entry.value(QLatin1String("target")).toString() == QLatin1String("/get.cgi?req=ti"))
                        return true;
                return false;
            }));
            ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
        } else {
            ASSERT_NO_FATAL_FAILURE(StageOnTheNetwork(fields, nullptr));
            bind(*controller);
            pane.HTTP_ReceiveResponse(answer.toUtf8(), MorvantisRequestTypes::kTimeInfoRequest,
                                      QVariant::fromValue(QPointer<QObject>(controller)), 0);
        }
        settle();
    }

    QString ZoneShown() const
    {
        const MorvantisSettingsDateControls &date = pane.dateControls();
        if (date.TimeZoneRegionMenu->currentIndex() < 0 || date.TimeZoneLocationMenu->currentIndex() < 0)
            return {};
        return date.TimeZoneRegionMenu->currentText() + QLatin1Char('/')
            + date.TimeZoneLocationMenu->currentText();
    }
};

} // namespace

TEST_P(TimeReading, ShowsWhatWasReadAndADateFormatApplySendsItOrNothing)
{
    const ReadingRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Stage(row));
    const MorvantisSettingsDateControls &date = pane.dateControls();
    if (row.clockShown) {
        EXPECT_EQ(date.DateCurrentCaption->text(), QString::fromUtf8(row.clockShown));
    }
    if (row.sourceShown) {
        EXPECT_EQ(date.DateSourceField->text(), QString::fromUtf8(row.sourceShown));
    }
    EXPECT_EQ(ZoneShown(), QString::fromUtf8(row.zoneShown));

    hooks.messages.clear();
    MakeEdit(Edit::DateFormat);
    std::optional<bool> applied;
    controller->InspectorApplyThen([&](bool taken) { applied = taken; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));
    const bool datagram = row.way != Way::ByAddress;
    if (row.sent) {
        EXPECT_TRUE(*applied) << qPrintable(hooks.messages.value(0).explanation);
        if (datagram) {
            const QList<QByteArray> sent = HeardSettings();
            ASSERT_EQ(sent.size(), 1) << sent.value(0).constData();
            EXPECT_TRUE(sent[0].startsWith("#TIME|") && sent[0].contains(row.sent)) << sent[0].constData();
        } else {
            const QStringList targets = SetTargets();
            ASSERT_EQ(targets.size(), 1) << qPrintable(targets.join(u'\n'));
            EXPECT_TRUE(targets[0].contains(QLatin1String(row.sent))) << qPrintable(targets[0]);
        }
        return;
    }
    EXPECT_FALSE(*applied);
    if (datagram) {
        EXPECT_EQ(HeardSettings(), QList<QByteArray>());
    } else {
        ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
        EXPECT_EQ(SetTargets(), QStringList());
    }
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "The time settings were not sent.");
    const QString &explanation = hooks.messages[0].explanation;
    const QStringList names = QString::fromUtf8(row.notRead).split(u'|');
    EXPECT_TRUE(explanation.startsWith(names[0] + QLatin1Char(' '))
                || explanation.startsWith(names[0] + QLatin1Char(',')))
        << qPrintable(explanation);
    for (const QString &name : names)
        EXPECT_TRUE(explanation.contains(name)) << qPrintable(explanation);
    EXPECT_TRUE(controller->formatDate->changed());
}

INSTANTIATE_TEST_SUITE_P(Table, TimeReading, ::testing::ValuesIn(kReadingRows),
                         TestSupport::NamedBy<&ReadingRow::name>());

// Pictures to look at (TestSupport::screenshotFolder): the page of a
// controller whose reply garbled its gateway, options, port count and
// formats and its LAN A configuration, before and after the Apply that
// names them.
TEST_F(ControllerReplies, Screenshots)
{
    QStringList fields = WholeReply(Way::ByAddress);
    fields[5] = QStringLiteral("garbage");
    fields[6] = QStringLiteral("maybe");
    fields[13] = QStringLiteral("7");
    fields[19] = QStringLiteral("x");
    ASSERT_NO_FATAL_FAILURE(StageByAddress(fields.mid(0, 20), nullptr));
    TestSupport::saveInEachAppearance(pane, QStringLiteral("settings-not-read"), [&] { settle(); });
    MakeEdit(Edit::Name);
    std::optional<bool> applied;
    controller->InspectorApplyThen([&](bool taken) { applied = taken; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith(
        QLatin1String("Gateway, LAN A Configuration, Interfaces, IGMP Querier and Gigabit ")))
        << qPrintable(hooks.messages[0].explanation);
    TestSupport::saveInEachAppearance(pane, QStringLiteral("settings-not-read-applied"), [&] { settle(); });
}

// A configuration or port count not read shows no choice: DHCP or Static
// shown would read as the controller's. A click makes the user's edit.
TEST_F(ControllerReplies, AConfigurationNotReadShowsNoChoiceAndAClickIsTheEdit)
{
    QStringList fields = WholeReply(Way::ByAddress);
    fields[6] = QStringLiteral("maybe");
    fields[13] = QStringLiteral("7");
    fields[16] = QString();
    ASSERT_NO_FATAL_FAILURE(StageByAddress(fields, nullptr));
    const MorvantisSettingsIPControls &ip = pane.ipControls();
    EXPECT_EQ(ip.IPLANARadioGroup->value(), -1);
    EXPECT_EQ(ip.IPLANBRadioGroup->value(), -1);
    EXPECT_EQ(ip.IPModeRadioGroup->value(), -1);
    QTest::mouseClick(ip.IPLANAStaticButton, Qt::LeftButton);
    EXPECT_EQ(ip.IPLANARadioGroup->value(), 0);
    EXPECT_TRUE(controller->dhcpA->changed());
    EXPECT_FALSE(Variant::ToBool(controller->dhcpA->userValue()));
    EXPECT_EQ(ip.IPLANBRadioGroup->value(), -1);
}

// The controller's own name longer than the request carries (20
// characters, 15 bytes a second-generation controller's request holds) is
// not cut unsaid by an Apply of another setting: nothing is sent and the
// user is told, the edit pending; a name the user types goes as typed.
TEST_F(ControllerReplies, ANameLongerThanTheRequestCarriesIsNotCutUnsaid)
{
    QStringList fields = WholeReply(Way::ByAddress);
    fields[3] = QStringLiteral("Main Stage Control 1");
    ASSERT_NO_FATAL_FAILURE(StageByAddress(fields, kNtpLine));
    MakeEdit(Edit::Gateway);
    const auto apply = [&] {
        hooks.messages.clear();
        std::optional<bool> applied;
        controller->InspectorApplyThen([&](bool taken) { applied = taken; });
        EXPECT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));
        return applied.value_or(false);
    };
    EXPECT_FALSE(apply());
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
    EXPECT_EQ(SetTargets(), QStringList());
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "The network settings were not sent.");
    EXPECT_EQ(hooks.messages[0].explanation,
              "The controller's name \"Main Stage Control 1\" is longer than the 15 bytes these settings "
              "carry, and they are sent together: it would be cut to \"Main Stage Cont\". Type a shorter "
              "name and apply again; the changes are still pending.");
    EXPECT_TRUE(controller->gateway->changed());

    QLineEdit *name = pane.nameControls().DeviceNameField;
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Main Stage"));
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_TRUE(apply()) << qPrintable(hooks.messages.value(0).explanation);
    const QStringList targets = SetTargets();
    ASSERT_EQ(targets.size(), 1);
    EXPECT_TRUE(targets[0].contains(QLatin1String("name=Main+Stage&interfaces=2&gateway=192.168.1.2&")))
        << qPrintable(targets[0]);
}

// ---- A refused, cut or failed answer is no reading

namespace {

enum class Refused { TimeInformation, Ping };
// How the answer ends: refused by its status, cut (its connection closed
// after a few bytes), with no body, or past the size bound.
enum class Ends { Refused, Cut, Empty, PastTheSizeBound };

struct RefusedRow
{
    const char *name;
    Refused answer;
    Ends ends;
    int status; // of a refusal; otherwise 200
    bool readBefore; // the time information was read at an earlier build
};

void PrintTo(const RefusedRow &row, std::ostream *out)
{
    *out << row.name;
}

const RefusedRow kRefusedRows[] = {
    { "TimeInformationRefused500", Refused::TimeInformation, Ends::Refused, 500, true },
    { "TimeInformationRefused404", Refused::TimeInformation, Ends::Refused, 404, true },
    { "TimeInformationRefused403", Refused::TimeInformation, Ends::Refused, 403, true },
    { "TimeInformationCut", Refused::TimeInformation, Ends::Cut, 200, true },
    { "TimeInformationEmpty", Refused::TimeInformation, Ends::Empty, 200, true },
    { "TimeInformationPastTheSizeBound", Refused::TimeInformation, Ends::PastTheSizeBound, 200, true },
    { "TimeInformationNeverReadRefused500", Refused::TimeInformation, Ends::Refused, 500, false },
    { "TimeInformationNeverReadRefused404", Refused::TimeInformation, Ends::Refused, 404, false },
    { "TimeInformationNeverReadRefused403", Refused::TimeInformation, Ends::Refused, 403, false },
    { "TimeInformationNeverReadCut", Refused::TimeInformation, Ends::Cut, 200, false },
    { "TimeInformationNeverReadEmpty", Refused::TimeInformation, Ends::Empty, 200, false },
    { "PingRefused500", Refused::Ping, Ends::Refused, 500, true },
    { "PingRefused404", Refused::Ping, Ends::Refused, 404, true },
    { "PingRefused403", Refused::Ping, Ends::Refused, 403, true },
    { "PingCut", Refused::Ping, Ends::Cut, 200, true },
    { "PingEmpty", Refused::Ping, Ends::Empty, 200, true },
    { "PingPastTheSizeBound", Refused::Ping, Ends::PastTheSizeBound, 200, true },
};

// What a refusing page carries: an answer that would read whole.
const char *const kOtherTimeInformation = "server 10.0.0.9 iburst minpoll 6 maxpoll 12\n|Europe/Paris";

QJsonObject RefusingRule(const RefusedRow &row, const QString &body)
{
    QJsonObject rule { { QStringLiteral("match"),
                         row.answer == Refused::Ping ? QStringLiteral("/get.cgi?req=ping")
                                                     : QStringLiteral("/get.cgi?req=ti") },
                       { QStringLiteral("body"), body },
                       { QStringLiteral("status"), row.status } };
    switch (row.ends) {
    case Ends::Refused:
        break;
    case Ends::Cut:
        rule.insert(QStringLiteral("drop_after"), 12);
        break;
    case Ends::Empty:
        rule.insert(QStringLiteral("empty"), true);
        break;
    case Ends::PastTheSizeBound:
        rule.insert(QStringLiteral("pad_to"), 4300000);
        break;
    }
    return rule;
}

class RefusedAnswer : public ControllerReplies, public ::testing::WithParamInterface<RefusedRow>
{
};

} // namespace

// The double answers the refusing status with a body that would read; the
// page is built (and the controller polled) again, a format edited and
// applied. The controller gave nothing now: what that reading carries is not
// known, the page shows no choice for it and the Apply names it, sending
// nothing of the group (where it was read before, the earlier reading went
// back: a gateway or zone the controller had moved since set back); the
// refusal is logged. Read again, the next Apply goes with what it now holds.
TEST_P(RefusedAnswer, LeavesWhatItCarriedNotKnownUntilReadAgainAndIsLogged)
{
    const RefusedRow &row = GetParam();
    LogCapture log;
    // The reader's own line: the page's, or the registry's for the ping.
    const QLatin1String reader = row.answer == Refused::Ping
        ? QLatin1String("PING")
        : QLatin1String(" in MorvantisSettingsInspector HTTP_ReceiveResponse");
    const auto logged = [&] {
        for (const QString &line : std::as_const(log.lines))
            if (line.contains(reader))
                return true;
        return false;
    };
    // Or the refusing page read as data, which the Apply below then shows.
    const auto readAsData = [&] {
        if (!controller)
            return false;
        if (row.answer == Refused::Ping)
            return Variant::ToString(controller->gateway->value()) == QLatin1String("10.9.9.9");
        return Variant::ToString(controller->ntpSource->value()) == QLatin1String("10.0.0.9");
    };
    const auto answered = [&] {
        return logged() || readAsData();
    };
    if (row.answer == Refused::TimeInformation && !row.readBefore) {
        ASSERT_NO_FATAL_FAILURE(
            StageByAddress(WholeReply(Way::ByAddress), kNtpLine,
                           { RefusingRule(row, QString::fromUtf8(kOtherTimeInformation)) }));
        ASSERT_TRUE(TestSupport::waitFor(answered)) << qPrintable(log.lines.join(u'\n'));
    } else {
        ASSERT_NO_FATAL_FAILURE(StageByAddress(WholeReply(Way::ByAddress), kNtpLine));
        log.lines.clear();
        if (row.answer == Refused::TimeInformation) {
            ASSERT_TRUE(device.setKnobs(
                { { QStringLiteral("http"),
                    QJsonArray { RefusingRule(row, QString::fromUtf8(kOtherTimeInformation)) } } }));
            bind(*controller);
        } else {
            QStringList other = WholeReply(Way::ByAddress);
            other[3] = QStringLiteral("Other");
            other[5] = QStringLiteral("10.9.9.9");
            other[19] = QStringLiteral("0");
            other[20] = QStringLiteral("0");
            ASSERT_TRUE(device.setKnobs(
                { { QStringLiteral("http"),
                    QJsonArray { RefusingRule(row, QStringLiteral("#PING|") + other.join(u'|')) } } }));
            manager->SendRemotePing(controller);
            ASSERT_TRUE(
                TestSupport::waitFor([&] { return manager->findChildren<RemotePingRequest *>().isEmpty(); }));
        }
        ASSERT_TRUE(TestSupport::waitFor(answered)) << qPrintable(log.lines.join(u'\n'));
    }
    EXPECT_TRUE(logged()) << qPrintable(log.lines.join(u'\n'));
    settle();

    // What the page shows of the reading refused: no choice, no address.
    const MorvantisSettingsDateControls &date = pane.dateControls();
    const MorvantisSettingsIPControls &ip = pane.ipControls();
    if (row.answer == Refused::TimeInformation) {
        EXPECT_EQ(date.SetDateRadioGroup->value(), -1);
        EXPECT_EQ(date.TimeZoneRegionMenu->currentIndex(), -1);
        EXPECT_EQ(date.TimeZoneLocationMenu->currentIndex(), -1);
    } else {
        EXPECT_EQ(ip.IPLANARadioGroup->value(), -1);
        EXPECT_EQ(ip.IPModeRadioGroup->value(), -1);
        EXPECT_EQ(date.FormatTimeMenu->currentIndex(), -1);
        EXPECT_TRUE(ip.GatewayField->text().isEmpty()) << qPrintable(ip.GatewayField->text());
        EXPECT_TRUE(ip.GatewayField->isVisible());
        EXPECT_EQ(ip.GatewayField->placeholderText(), QStringLiteral("Not read"));
        EXPECT_EQ(pane.advancedControls().IGMPACheckbox->checkState(), Qt::PartiallyChecked);
    }

    hooks.messages.clear();
    const auto apply = [&] {
        std::optional<bool> applied;
        controller->InspectorApplyThen([&](bool taken) { applied = taken; });
        EXPECT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));
        return applied.value_or(false);
    };
    controller->formatDate->setUserValue(true, quint64(3));
    if (row.answer == Refused::Ping)
        controller->deviceName->setUserValue(true, QStringLiteral("Edited"));
    const bool applied = apply();

    // Nothing of a group the refused reading carried goes as a guess.
    EXPECT_FALSE(applied);
    for (const QString &target : SetTargets()) {
        EXPECT_FALSE(target.contains(QLatin1String("dst=time"))) << qPrintable(target);
        EXPECT_FALSE(target.contains(QLatin1String("dst=net"))) << qPrintable(target);
    }
    EXPECT_TRUE(controller->formatDate->changed());
    QStringList told;
    for (const SystemHooks::Message &message : std::as_const(hooks.messages))
        told << message.text + QLatin1Char(' ') + message.explanation;
    if (row.answer == Refused::TimeInformation) {
        ASSERT_EQ(told.size(), 1) << qPrintable(told.join(u'\n'));
        EXPECT_TRUE(told[0].startsWith(QLatin1String("The time settings were not sent. Time Source and "
                                                      "Time Zone could not be read")))
            << qPrintable(told[0]);
    } else {
        ASSERT_EQ(told.size(), 2) << qPrintable(told.join(u'\n'));
        EXPECT_TRUE(told[0].startsWith(QLatin1String("The network settings were not sent. Gateway, LAN A IP "
                                                      "Address, LAN A Subnet Mask, LAN A Configuration, "
                                                      "Interfaces, IGMP Querier, Gigabit, LAN B IP Address, "
                                                      "LAN B Subnet Mask and LAN B Configuration could not "
                                                      "be read")))
            << qPrintable(told[0]);
        EXPECT_TRUE(
            told[1].startsWith(QLatin1String("The time settings were not sent. Time Format could not be read")))
            << qPrintable(told[1]);
        EXPECT_TRUE(controller->deviceName->changed());
    }
    if (!row.readBefore)
        return;

    // Read again: what the controller now holds goes beside the edits.
    hooks.messages.clear();
    if (row.answer == Refused::TimeInformation) {
        ASSERT_TRUE(device.setKnobs({ { QStringLiteral("http"), QJsonArray {} },
                                      { QStringLiteral("replies"),
                                        QJsonObject { { QStringLiteral("ping"),
                                                        QStringLiteral("#PING|")
                                                            + WholeReply(Way::ByAddress).join(u'|') },
                                                      { QStringLiteral("ti"),
                                                        QString::fromUtf8(kOtherTimeInformation) } } } }));
        bind(*controller);
        ASSERT_TRUE(TestSupport::waitFor([&] { return controller->ntpMode->valueKnown(); }));
    } else {
        QStringList moved = WholeReply(Way::ByAddress);
        moved[5] = QStringLiteral("10.77.0.44");
        ASSERT_TRUE(device.setKnobs(
            { { QStringLiteral("http"), QJsonArray {} },
              { QStringLiteral("replies"),
                QJsonObject { { QStringLiteral("ping"), QStringLiteral("#PING|") + moved.join(u'|') },
                              { QStringLiteral("ti"), QString::fromUtf8(kNtpLine) } } } }));
        manager->SendRemotePing(controller);
        ASSERT_TRUE(TestSupport::waitFor([&] { return controller->gateway->valueKnown(); }));
    }
    EXPECT_TRUE(apply()) << qPrintable(hooks.messages.value(0).explanation);
    QString time;
    QString net;
    for (const QString &target : SetTargets()) {
        if (target.contains(QLatin1String("dst=time")))
            time = target;
        if (target.contains(QLatin1String("dst=net")))
            net = target;
    }
    if (row.answer == Refused::TimeInformation) {
        EXPECT_TRUE(time.contains(QLatin1String("ntpList=10.0.0.9&"))) << qPrintable(time);
        EXPECT_TRUE(time.contains(QLatin1String("timezone=Europe%2FParis&"))) << qPrintable(time);
    } else {
        EXPECT_TRUE(time.contains(QLatin1String("ntpList=10.0.0.7&"))) << qPrintable(time);
        EXPECT_TRUE(net.contains(QLatin1String("&gateway=10.77.0.44&"))) << qPrintable(net);
        EXPECT_TRUE(net.contains(QLatin1String("name=Edited&"))) << qPrintable(net);
    }
    // The 24-hour clock as read (bit 4) beside the edited date format.
    EXPECT_TRUE(time.endsWith(QLatin1String("&format=19"))) << qPrintable(time);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedAnswer, ::testing::ValuesIn(kRefusedRows),
                         TestSupport::NamedBy<&RefusedRow::name>());

// ---- A refused reading keeps the device named and its stored list whole

namespace {

struct KeptRow
{
    const char *name;
    int status;
    const char *body;
};

void PrintTo(const KeptRow &row, std::ostream *out)
{
    *out << row.name;
}

const KeptRow kKeptRows[] = {
    { "PingRefused500", 500, "#PING|10456|10.9.9.9|4.0.0|Other" },
    { "PingAnsweredWithNoPingReply", 200, "<html>busy</html>" },
};

class RefusedPingKeeps : public ControllerReplies, public ::testing::WithParamInterface<KeptRow>
{
};

} // namespace

// After a whole reading the ping is refused: the requests lose what it
// carried (a gateway Apply names the name and sends nothing), but the
// device list's row and the stored list keep what was last read.
TEST_P(RefusedPingKeeps, TheListAndItsStoreButNotTheRequests)
{
    const KeptRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StageByAddress(WholeReply(Way::ByAddress), kNtpLine));
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("http"),
                                    QJsonArray { QJsonObject { { QStringLiteral("match"),
                                                                 QStringLiteral("/get.cgi?req=ping") },
                                                               { QStringLiteral("status"), row.status },
                                                               { QStringLiteral("body"),
                                                                 QString::fromUtf8(row.body) } } } } }));
    manager->SendRemotePing(controller);
    ASSERT_TRUE(TestSupport::waitFor([&] { return manager->findChildren<RemotePingRequest *>().isEmpty(); }));
    ASSERT_FALSE(controller->deviceName->valueKnown());
    ASSERT_FALSE(controller->gateway->valueKnown());
    settle();

    using enum DeviceListColumn;
    EXPECT_EQ(DeviceListCells::GetCellText(controller, int(Name)), "Stage");
    EXPECT_EQ(DeviceListCells::GetCellText(controller, int(Gateway)), "192.168.1.1");
    EXPECT_EQ(DeviceListCells::GetCellText(controller, int(Subnet)), "255.255.255.0");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Devices.csv"));
    ASSERT_TRUE(manager->DatabaseWrite(file));
    const QList<DeviceListRecord> stored = DeviceListStore::ReadFile(file).records;
    const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                    [&](const DeviceListRecord &record) { return record.serial == controller->serial; });
    ASSERT_NE(found, stored.cend());
    EXPECT_EQ(found->deviceName, "Stage");
    EXPECT_EQ(found->ipAddressA, "192.168.1.50");
    EXPECT_EQ(found->subnetMaskA, "255.255.255.0");
    EXPECT_EQ(found->gateway, "192.168.1.1");
    EXPECT_EQ(found->ipAddressB, "10.0.0.5");
    EXPECT_TRUE(found->dhcpB);

    hooks.messages.clear();
    MakeEdit(Edit::Gateway);
    std::optional<bool> applied;
    controller->InspectorApplyThen([&](bool taken) { applied = taken; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));
    EXPECT_FALSE(applied.value_or(true));
    EXPECT_EQ(SetTargets(), QStringList());
    ASSERT_FALSE(hooks.messages.isEmpty());
    EXPECT_TRUE(hooks.messages[0].explanation.contains(QLatin1String("Name"))
                || hooks.messages[0].text.contains(QLatin1String("Name")))
        << qPrintable(hooks.messages[0].text + u' ' + hooks.messages[0].explanation);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedPingKeeps, ::testing::ValuesIn(kKeptRows),
                         TestSupport::NamedBy<&KeptRow::name>());

// ---- A network option not read

namespace {

struct OptionBox
{
    const char *name;
    SuperCheckbox *MorvantisSettingsAdvancedControls::*box;
    int bit;
};

void PrintTo(const OptionBox &row, std::ostream *out)
{
    *out << row.name;
}

const OptionBox kOptionBoxes[] = {
    { "IGMPQuerierA", &MorvantisSettingsAdvancedControls::IGMPACheckbox, 1 },
    { "IGMPQuerierB", &MorvantisSettingsAdvancedControls::IGMPBCheckbox, 2 },
    { "GigabitA", &MorvantisSettingsAdvancedControls::GigabitACheckbox, 4 },
    { "GigabitB", &MorvantisSettingsAdvancedControls::GigabitBCheckbox, 8 },
};

class OptionNotRead : public ControllerReplies, public ::testing::WithParamInterface<OptionBox>
{
protected:
    static QAccessible::State ReadState(SuperCheckbox *box)
    {
        return QAccessible::queryAccessibleInterface(box)->state();
    }
};

} // namespace

// The options byte not read: each box shows no choice (partially checked,
// heard as mixed), and a click on it is the user's edit, whichever state it
// leaves; no click leads back to no choice. With every box chosen the
// Apply sends the options as chosen.
TEST_P(OptionNotRead, ShowsNoChoiceAndAClickIsTheEditSentAsChosen)
{
    const OptionBox &row = GetParam();
    QStringList fields = WholeReply(Way::ByAddress);
    fields[19] = QStringLiteral("x");
    ASSERT_NO_FATAL_FAILURE(StageByAddress(fields, kNtpLine));
    const MorvantisSettingsAdvancedControls &advanced = pane.advancedControls();
    for (const OptionBox &each : kOptionBoxes) {
        SuperCheckbox *box = advanced.*each.box;
        SCOPED_TRACE(each.name);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
        const QAccessible::State heard = ReadState(box);
        EXPECT_TRUE(heard.checkStateMixed);
        EXPECT_FALSE(heard.checked);
    }

    SuperCheckbox *box = advanced.*row.box;
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_FALSE(ReadState(box).checkStateMixed);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    // Clear, the user's choice: an edit of a value never read.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);

    // The others pressed once through the bus, as a reader presses.
    for (const OptionBox &each : kOptionBoxes) {
        if (each.box == row.box)
            continue;
        SuperCheckbox *other = advanced.*each.box;
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(other);
        ASSERT_TRUE(reader && reader->actionInterface());
        reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(other->checkState(), Qt::Checked) << each.name;
    }
    std::optional<bool> applied;
    controller->InspectorApplyThen([&](bool taken) { applied = taken; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));
    EXPECT_TRUE(*applied) << qPrintable(hooks.messages.value(0).explanation);
    const QStringList targets = SetTargets();
    ASSERT_EQ(targets.size(), 1) << qPrintable(targets.join(u'\n'));
    EXPECT_TRUE(targets[0].endsWith(QStringLiteral("&netOpt=") + QString::number(15 - row.bit)))
        << qPrintable(targets[0]);
}

INSTANTIATE_TEST_SUITE_P(Table, OptionNotRead, ::testing::ValuesIn(kOptionBoxes),
                         TestSupport::NamedBy<&OptionBox::name>());

// Options read show checked or clear as read (5: IGMP A and Gigabit A), and
// the user's clicks go between the two.
TEST_F(ControllerReplies, OptionsReadShowAsReadAndClicksNeverShowNoChoice)
{
    ASSERT_NO_FATAL_FAILURE(StageByAddress(WholeReply(Way::ByAddress), kNtpLine));
    const MorvantisSettingsAdvancedControls &advanced = pane.advancedControls();
    EXPECT_EQ(advanced.IGMPACheckbox->checkState(), Qt::Checked);
    EXPECT_EQ(advanced.IGMPBCheckbox->checkState(), Qt::Unchecked);
    EXPECT_EQ(advanced.GigabitACheckbox->checkState(), Qt::Checked);
    EXPECT_EQ(advanced.GigabitBCheckbox->checkState(), Qt::Unchecked);
    for (SuperCheckbox *box : { advanced.IGMPACheckbox, advanced.IGMPBCheckbox }) {
        const Qt::CheckState read = box->checkState();
        for (int click = 0; click < 3; ++click) {
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_NE(box->checkState(), Qt::PartiallyChecked);
        }
        EXPECT_NE(box->checkState(), read);
    }
    EXPECT_TRUE(controller->netOptionIGMPQuerierA->changed());
    EXPECT_TRUE(controller->netOptionIGMPQuerierB->changed());
}

// ---- A member the page does not offer

namespace {

// What a request carries and the control the page offers it through.
struct Offered
{
    ValueControllerSlot Morvantis::*setting;
    QWidget *(*control)(const MorvantisSettingsInspector &);
};

template <auto Controls, auto Member> QWidget *ControlOf(const MorvantisSettingsInspector &pane)
{
    return (pane.*Controls)().*Member;
}

const Offered kOffered[] = {
    { &Morvantis::gateway,
      ControlOf<&MorvantisSettingsInspector::ipControls, &MorvantisSettingsIPControls::GatewayField> },
    { &Morvantis::ipAddressA,
      ControlOf<&MorvantisSettingsInspector::ipControls, &MorvantisSettingsIPControls::IPLANAAddressField> },
    { &Morvantis::subnetMaskA,
      ControlOf<&MorvantisSettingsInspector::ipControls, &MorvantisSettingsIPControls::IPLANASubnetField> },
    { &Morvantis::dhcpA,
      ControlOf<&MorvantisSettingsInspector::ipControls, &MorvantisSettingsIPControls::IPLANAStaticButton> },
    { &Morvantis::interfaceCount,
      ControlOf<&MorvantisSettingsInspector::ipControls, &MorvantisSettingsIPControls::IPModeSingleButton> },
    { &Morvantis::ipAddressB,
      ControlOf<&MorvantisSettingsInspector::ipControls, &MorvantisSettingsIPControls::IPLANBAddressField> },
    { &Morvantis::subnetMaskB,
      ControlOf<&MorvantisSettingsInspector::ipControls, &MorvantisSettingsIPControls::IPLANBSubnetField> },
    { &Morvantis::dhcpB,
      ControlOf<&MorvantisSettingsInspector::ipControls, &MorvantisSettingsIPControls::IPLANBStaticButton> },
    { &Morvantis::netOptionIGMPQuerierA,
      ControlOf<&MorvantisSettingsInspector::advancedControls, &MorvantisSettingsAdvancedControls::IGMPACheckbox> },
    { &Morvantis::netOptionIGMPQuerierB,
      ControlOf<&MorvantisSettingsInspector::advancedControls, &MorvantisSettingsAdvancedControls::IGMPBCheckbox> },
    { &Morvantis::netOptionGigabitA,
      ControlOf<&MorvantisSettingsInspector::advancedControls,
                &MorvantisSettingsAdvancedControls::GigabitACheckbox> },
    { &Morvantis::netOptionGigabitB,
      ControlOf<&MorvantisSettingsInspector::advancedControls,
                &MorvantisSettingsAdvancedControls::GigabitBCheckbox> },
    { &Morvantis::time,
      ControlOf<&MorvantisSettingsInspector::dateControls, &MorvantisSettingsDateControls::DateSetButton> },
};

struct NotOfferedRow
{
    const char *name;
    Way way;
    std::vector<std::pair<int, const char *>> fields;
    int cut;
    Edit edit;
    // Sent: what the Apply's request holds (as ControllerReply's rows);
    // null: the Apply names notRead and the page offers each, the user
    // chooses them there and the next Apply sends sentAfter.
    const char *sent;
    const char *notRead = nullptr;
    const char *sentAfter = nullptr;
    const char *timeInformation = nullptr;
};

void PrintTo(const NotOfferedRow &row, std::ostream *out)
{
    *out << row.name;
}

// One port (the PHY count 1) and one in use: LAN B is none.
#define ONE_PORT { 12, "1" }, { 13, "1" }, { 14, "" }, { 15, "" }

const NotOfferedRow kNotOffered[] = {
    // The options not read on a one-port controller: LAN B's boxes are
    // offered while not known; every box chosen, the options go as chosen.
    { "OnePortOptionsGarbage", Way::ByAddress, { ONE_PORT, { 19, "x" } }, 0, Edit::Name, nullptr,
      "IGMP Querier|Gigabit", "&netOpt=15" },
    { "OnePortOptionsPastAByte", Way::ByAddress, { ONE_PORT, { 19, "256" } }, 0, Edit::Name, nullptr,
      "IGMP Querier|Gigabit", "&netOpt=15" },
    { "OnePortOptionsAbsent", Way::ByAddress, { ONE_PORT }, 19, Edit::Name, nullptr, "IGMP Querier|Gigabit",
      "&netOpt=15" },
    { "OnePortOptionsGarbageOnTheNetwork", Way::OnTheNetwork, { ONE_PORT, { 19, "x" } }, 0, Edit::Name, nullptr,
      "IGMP Querier|Gigabit", "|1|00000000|00000000|0|15" },
    // The count not read on a one-port controller goes as its one port's.
    { "OnePortInterfacesZero", Way::ByAddress, { { 12, "1" }, { 13, "0" }, { 14, "" }, { 15, "" } }, 0,
      Edit::Name, "&interfaces=1&gateway=192.168.1.1&ipA=192.168.1.50&subA=255.255.255.0&dhcpA=0"
                  "&ipB=0.0.0.0&subB=0.0.0.0&dhcpB=1&netOpt=5" },
    { "OnePortInterfacesSeven", Way::ByAddress, { { 12, "1" }, { 13, "7" }, { 14, "" }, { 15, "" } }, 0,
      Edit::Name, "&interfaces=1&gateway=192.168.1.1&ipA=192.168.1.50&subA=255.255.255.0&dhcpA=0"
                  "&ipB=0.0.0.0&subB=0.0.0.0&dhcpB=1&netOpt=5" },
    { "OnePortInterfacesSevenOnTheNetwork", Way::OnTheNetwork, { { 12, "1" }, { 13, "7" } }, 0, Edit::Name,
      "#SET|10456|0A4F0002|FFFFFF00|C0A80101|0|Edited|1|00000000|00000000|0|5" },
    // LAN B's configuration, not shown with one port, goes as the datagram
    // gives it then.
    { "OnePortLanBDhcpNotRead", Way::ByAddress, { ONE_PORT, { 16, "maybe" } }, 0, Edit::Name,
      "&ipB=0.0.0.0&subB=0.0.0.0&dhcpB=0&netOpt=5" },
    // Two ports: the count not read is chosen on the page.
    { "TwoPortsInterfacesSeven", Way::ByAddress, { { 13, "7" } }, 0, Edit::Name, nullptr, "Interfaces",
      "&interfaces=1&" },
    // DHCP hides the addresses, but one not read is typed on the page.
    { "DhcpGatewayGarbage", Way::ByAddress, { { 6, "1" }, { 5, "garbage" } }, 0, Edit::Name, nullptr, "Gateway",
      "&gateway=10.1.1.1&" },
    { "DhcpLanAMaskEmpty", Way::ByAddress, { { 6, "1" }, { 4, "" } }, 0, Edit::Name, nullptr,
      "LAN A Subnet Mask", "&subA=10.1.1.1&" },
    { "LanBDhcpAddressGarbage", Way::ByAddress, { { 16, "1" }, { 14, "garbage" } }, 0, Edit::Name, nullptr,
      "LAN B IP Address", "&ipB=10.1.1.1&" },
    // The datagram carries the clock under Automatic too: Set… is offered.
    { "OnTheNetworkClockNotReadUnderAutomatic", Way::OnTheNetwork, { { 9, "garbage" } }, 0, Edit::DateFormat,
      nullptr, "Date and Time", nullptr, "server pool.ntp.org iburst minpoll 6 maxpoll 12\n|Europe/Berlin" },
};

#undef ONE_PORT

class MemberNotOffered : public ControllerReplies, public ::testing::WithParamInterface<NotOfferedRow>
{
};

} // namespace

// The user is never asked for what the page cannot offer: a member of a
// request the page shows no control for, not read, goes in the form the
// request gives it for the case, or the page offers it while not known.
TEST_P(MemberNotOffered, GoesInItsFormOrIsOfferedOnThePage)
{
    const NotOfferedRow &row = GetParam();
    QStringList fields = WholeReply(row.way);
    for (const auto &[index, text] : row.fields)
        fields[index] = QString::fromUtf8(text);
    if (row.cut > 0)
        fields = fields.mid(0, row.cut);
    if (row.way == Way::ByAddress) {
        ASSERT_NO_FATAL_FAILURE(StageByAddress(fields, row.timeInformation ? row.timeInformation : kNtpLine));
    } else {
        ASSERT_NO_FATAL_FAILURE(StageOnTheNetwork(fields, row.timeInformation));
        if (!row.timeInformation)
            bind(*controller);
    }
    settle();
    MakeEdit(row.edit);
    const auto apply = [&] {
        heard.clear();
        hooks.messages.clear();
        std::optional<bool> applied;
        controller->InspectorApplyThen([&](bool taken) { applied = taken; });
        EXPECT_TRUE(TestSupport::waitFor([&] { return applied.has_value(); }));
        return applied.value_or(false);
    };
    const auto sentHolds = [&](const char *part) {
        if (row.way == Way::ByAddress) {
            const QStringList targets = SetTargets();
            return !targets.isEmpty() && targets.constLast().contains(QString::fromUtf8(part));
        }
        for (const QByteArray &datagram : HeardSettings())
            if (datagram.contains(part))
                return true;
        return false;
    };
    const bool applied = apply();
    if (row.sent) {
        EXPECT_TRUE(applied) << qPrintable(hooks.messages.value(0).explanation);
        EXPECT_TRUE(sentHolds(row.sent)) << qPrintable(SetTargets().join(u'\n'));
        return;
    }
    EXPECT_FALSE(applied);
    ASSERT_EQ(hooks.messages.size(), 1);
    const QString told = hooks.messages[0].explanation;
    for (const QString &name : QString::fromUtf8(row.notRead).split(u'|'))
        EXPECT_TRUE(told.contains(name)) << qPrintable(told);
    // Each member named is offered: its control shows on the page.
    int offered = 0;
    for (const Offered &each : kOffered) {
        if (!Variant::IsNil((controller->*each.setting)->userValue()))
            continue;
        QWidget *control = each.control(pane);
        SCOPED_TRACE(qPrintable(control->objectName()));
        EXPECT_TRUE(control->isVisibleTo(&pane) && control->isEnabled());
        ++offered;
    }
    EXPECT_GT(offered, 0);
    if (!row.sentAfter)
        return;

    // The user chooses each there, and the next Apply sends it.
    for (const Offered &each : kOffered) {
        if (!Variant::IsNil((controller->*each.setting)->userValue()))
            continue;
        QWidget *control = each.control(pane);
        if (auto *field = qobject_cast<SuperTextField *>(control)) {
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("10.1.1.1"));
            QTest::keyClick(field, Qt::Key_Tab);
        } else {
            QTest::mouseClick(control, Qt::LeftButton);
        }
        settle();
        // Chosen or typed, it stays for the user to change again.
        EXPECT_TRUE(control->isVisibleTo(&pane)) << qPrintable(control->objectName());
    }
    EXPECT_TRUE(apply()) << qPrintable(hooks.messages.value(0).explanation);
    EXPECT_TRUE(sentHolds(row.sentAfter)) << qPrintable(SetTargets().join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Table, MemberNotOffered, ::testing::ValuesIn(kNotOffered),
                         TestSupport::NamedBy<&NotOfferedRow::name>());
