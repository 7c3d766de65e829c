#include "DeviceDouble.h"
#include "LogCapture.h"
#include "MVHTTPSocketTestAccess.h"
#include "PrivateNetwork.h"
#include "RecordingHTTPListener.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "device/controller/messages/CPUInfo.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "transport/multicast/DravishDatagram.h"
#include "transport/http/MVHTTPSocket.h"
#include "transport/websocket/WebSocketClient.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>
#include <QUdpSocket>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a controller's discovery reply and time information leave: every
// member of its network and time requests read, so that an Apply sends what
// is edited beside what the controller said, never a guess.
void AsReported(Morvantis &m)
{
    // Uses setValue throughout, so nothing counts as edited: after this call an InspectorApply
    // sends nothing until a test calls setUserValue.
    m.deviceName->setValue(QStringLiteral("Controller"));
    m.interfaceCount->setValue(qint64(1));
    m.gateway->setValue(QString());
    m.ipAddressA->setValue(QStringLiteral("192.168.1.99"));
    m.subnetMaskA->setValue(QStringLiteral("255.255.255.0"));
    m.dhcpA->setValue(false);
    m.ipAddressB->setValue(QString());
    m.subnetMaskB->setValue(QString());
    m.dhcpB->setValue(false);
    // Option edits are added to this reported base. From 0, gigabit on A alone goes out as 4, and
    // together with the IGMP querier on B as 6.
    m.setNetOptionsValue(0);
    m.setFormatFlagsValue(0);
    m.setNtpSourceListValue(QString());
    m.setTimezoneValue(QStringLiteral("America/Chicago"));
    // A time that a fixture has already set is kept, so this may be called after one; only a nil
    // time gets the fixed default, which keeps expected dates independent of the clock.
    if (Variant::IsNil(m.time->value()))
        m.time->setValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()));
}

// A missing key, or a value that is no string, gives an empty text. Callers can therefore scan
// records of mixed kinds: an entry without a target simply fails to match.
QString text(const QJsonObject &entry, const char *key)
{
    return entry.value(QLatin1String(key)).toString();
}

// A controller that the application cannot reach.
class UnreachableController : public Morvantis
{
public:
    // The override makes a request fail on reachability even though the object has an address,
    // which is a different path from having no address at all: here the listener is told.
    bool IsReachable() override { return false; }
};

using Start = std::function<bool(Morvantis &, MVHTTPListener *)>;

// One row of the table that the pool and refusal tests run through. The same start function serves
// both, given a different controller each time.
struct Operation
{
    // Shown by SCOPED_TRACE, so a failure inside the loop says which request it was.
    const char *name;
    Start start;
    // The number the listener must get back as the request's type. The two ways of setting the
    // time share 25, so the type alone does not tell them apart.
    qint64 requestType;
};

// Every request with a listener, user data 7 where the caller gives it.
const QList<Operation> &Operations()
{
    // Built once and handed out by reference. The lambdas capture nothing and take the controller
    // as a parameter, so the table can outlive the fixture of any one test.
    static const QList<Operation> operations = {
        { "cpu", [](Morvantis &m, MVHTTPListener *l) { return m.RequestCPUInfo(l, 7); }, 14 },
        { "cue stack",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestCueStackInfo(l, QStringLiteral("A"), true, 7);
          },
          19 },
        { "record stream", [](Morvantis &m, MVHTTPListener *l) { return m.RequestRecordStreamInfo(l); }, 8 },
        { "audio", [](Morvantis &m, MVHTTPListener *l) { return m.RequestSetAudioVolume(3, l, 7); }, 21 },
        { "backlight", [](Morvantis &m, MVHTTPListener *l) { return m.RequestSetLCDBacklight(3, l, 7); },
          22 },
        { "lcd field", [](Morvantis &m, MVHTTPListener *l) { return m.RequestSetLCDField(1, 2, l, 7); }, 23 },
        { "net",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestSetNet(QStringLiteral("S"), 1, 0, 0, 0, true, 0, 0, false, 0, l, 7);
          },
          26 },
        { "password",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestSetPassword(QString(), QStringLiteral("x"), l, 7);
          },
          30 },
        { "sd card", [](Morvantis &m, MVHTTPListener *l) { return m.RequestSetSDCard(1, l, 7); }, 29 },
        { "station colour",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestSetStationColor(-1, -1, QStringLiteral("on"), 0xFF, l, 7);
          },
          20 },
        { "manual time",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestSetTimeManual(2024, 1, 2, 3, 4, 5, QStringLiteral("UTC"), 0, l, 7);
          },
          25 },
        { "ntp",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestSetTimeNTP(QStringLiteral("ntp"), QStringLiteral("UTC"), 0, l, 7);
          },
          25 },
        { "variable scope",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestSetVariableScope(QStringLiteral("a"), QStringLiteral("b"), l, 7);
          },
          27 },
        { "smpte", [](Morvantis &m, MVHTTPListener *l) { return m.RequestSMPTEInfo(l, 7); }, 28 },
        { "log", [](Morvantis &m, MVHTTPListener *l) { return m.RequestSystemLog(l, 7, QString()); }, 12 },
        { "time info", [](Morvantis &m, MVHTTPListener *l) { return m.RequestTimeInfo(l, 7); }, 11 },
        { "time status", [](Morvantis &m, MVHTTPListener *l) { return m.RequestTimeStatus(l, 7); }, 17 },
        { "variables", [](Morvantis &m, MVHTTPListener *l) { return m.RequestVariables(l, 7); }, 13 },
    };
    return operations;
}

// A second-generation controller reached through the double's address as its
// external address: a remote controller.
class RemoteControllerAtTheDouble : public ::testing::Test
{
protected:
    // A failed ASSERT here stops the test before its body runs. The external address is the
    // double's own, and it is what turns later settings into HTTP requests instead of datagrams.
    // AsReported comes last so that each test starts with nothing edited.
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(device.start());
        controller.model = 200;
        controller.serial = QStringLiteral("10456");
        controller.externalAddress->setValue(device.address());
        AsReported(controller);
    }

    // The raw target of the next request the double hears.
    QString nextTarget()
    {
        // Counts calls, not records: the third call waits until three HTTP entries exist and
        // returns the one at index 2. The count goes up even when the wait fails. A test that also
        // sends requests it never fetches here would get an earlier target than it expects.
        const qsizetype wanted = ++mHeard;
        if (!TestSupport::waitFor([&] { return device.recordOf(QStringLiteral("http")).size() >= wanted; }))
            return QStringLiteral("(nothing heard)");
        return text(device.recordOf(QStringLiteral("http"))[wanted - 1], "target");
    }

    // Waits for at least count answers and may return with more. A test that needs an exact number
    // has to check the size afterwards.
    bool waitForAnswers(const RecordingHTTPListener &listener, size_t count)
    {
        return TestSupport::waitFor([&] { return listener.answers.size() >= count; });
    }

    // The targets the double heard that start with prefix, in arrival order.
    QStringList heard(const QString &prefix) const
    {
        // The match is by prefix, so "volume=6" finds 65 as well as 6. Callers use that to catch
        // every value of one setting.
        QStringList targets;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (text(entry, "target").startsWith(prefix))
                targets << text(entry, "target");
        return targets;
    }
    // Looks at the whole record since the double started, not at what is new. To wait for another
    // request with the same prefix, pass the total expected, such as 2 for the second.
    bool waitToHear(const QString &prefix, qsizetype count = 1) const
    {
        return TestSupport::waitFor([&] { return heard(prefix).size() >= count; });
    }
    // The place in the double's record of the first entry for target ("released" for a let-go hold).
    qint64 placeOf(const QString &target) const
    {
        // The record's own sequence number orders requests and releases against each other. It
        // belongs to the first matching entry, and -1 means there is none.
        for (const QJsonObject &entry : device.record())
            if (text(entry, "target") == target
                || (target == QLatin1String("released") && text(entry, "kind") == target))
                return entry.value(QLatin1String("seq")).toInteger();
        return -1;
    }
    // The pool's socket still waiting for the answer to target.
    MVHTTPSocket *socketFor(const QString &target) const
    {
        // Compares the end of the address, so "volume=6" does not pick the socket that carries 65.
        // Released sockets are passed over because they may still show the address of an earlier
        // request.
        for (MVHTTPSocket *socket : controller.findChildren<MVHTTPSocket *>())
            if (!socket->released() && socket->url().endsWith(target))
                return socket;
        return nullptr;
    }

    // Declaration order matters: members are destroyed in reverse, so the controller and its
    // sockets go before the double they talk to, and the private network goes last.
    PrivateNetwork network;
    DeviceDouble device;
    Morvantis controller;
    // How many requests nextTarget has asked for so far, which is also the index of the next entry
    // it will read.
    qsizetype mHeard = 0;
};

} // namespace

// ---- Requests as the device receives them

TEST_F(RemoteControllerAtTheDouble, EachRequestGoesOutWithTheExactQuery)
{
    // "~~~???a" gives Base64 with "+", "/" and "=": sent unescaped. 60 bytes
    // give 80 Base64 characters: still one line.
    const QString longPassword(60, QLatin1Char('p'));
    // 60 bytes are 20 groups of three, each giving four characters: 80, with no padding. The size
    // is asserted so that the case really tests a long line.
    const QString longBase64 = QString::fromLatin1(longPassword.toLatin1().toBase64());
    ASSERT_EQ(longBase64.size(), 80);
    // The lambdas capture the fixture by reference and are run one by one below. Passing no
    // listener is part of the check: a request goes out just the same without one.
    const struct Case
    {
        const char *name;
        std::function<bool()> start;
        QString target;
    } cases[] = {
        { "cpu", [&] { return controller.RequestCPUInfo(nullptr, 0); }, QStringLiteral("/get.cgi?req=cpu") },
        { "preset zone without a name",
          [&] { return controller.RequestCueStackInfo(nullptr, {}, false, {}); },
          QStringLiteral("/get.cgi?req=pzi") },
        { "cue stack with a blank in its name",
          [&] { return controller.RequestCueStackInfo(nullptr, QStringLiteral("Main Stack"), true, {}); },
          QStringLiteral("/get.cgi?req=csi&name=Main%20Stack") },
        { "record stream", [&] { return controller.RequestRecordStreamInfo(nullptr); },
          QStringLiteral("/get.cgi?req=rs") },
        { "smpte", [&] { return controller.RequestSMPTEInfo(nullptr, {}); },
          QStringLiteral("/get.cgi?req=smpte") },
        { "log without LOGR", [&] { return controller.RequestSystemLog(nullptr, {}, QStringLiteral("c1")); },
          QStringLiteral("/get.cgi?req=log") },
        { "time info", [&] { return controller.RequestTimeInfo(nullptr, {}); },
          QStringLiteral("/get.cgi?req=ti") },
        { "time status", [&] { return controller.RequestTimeStatus(nullptr, {}); },
          QStringLiteral("/get.cgi?req=ts") },
        { "variables", [&] { return controller.RequestVariables(nullptr, {}); },
          QStringLiteral("/get.cgi?req=var&id=*") },
        { "audio", [&] { return controller.RequestSetAudioVolume(-12, nullptr, 0); },
          QStringLiteral("/set.cgi?dst=audio&volume=-12") },
        { "backlight", [&] { return controller.RequestSetLCDBacklight(80, nullptr, 0); },
          QStringLiteral("/set.cgi?dst=lcd&backlight=80") },
        { "lcd field", [&] { return controller.RequestSetLCDField(4, 17, nullptr, 0); },
          QStringLiteral("/set.cgi?dst=lcd&field=4&id=17") },
        { "network",
          [&] {
              // Addresses are numbers with the first octet in the highest byte: 0xC0A80101 is
              // C0.A8.01.01, so 192.168.1.1. The booleans become 1 and 0, and the blank in the
              // name becomes a plus sign, unlike the %20 in a cue stack's name.
              return controller.RequestSetNet(QStringLiteral("Stage Left"), 2, 0xC0A80101, 0xC0A8010A,
                                              0xFFFFFF00, true, 0x0A000005, 0xFF000000, false, 6, nullptr, 0);
          },
          QStringLiteral("/set.cgi?dst=net&name=Stage+Left&interfaces=2&gateway=192.168.1.1&ipA=192.168.1.10"
                         "&subA=255.255.255.0&dhcpA=1&ipB=10.0.0.5&subB=255.0.0.0&dhcpB=0&netOpt=6") },
        { "password, empty old one",
          [&] { return controller.RequestSetPassword(QString(), QStringLiteral("~~~???a"), nullptr, 0); },
          QStringLiteral("/set.cgi?dst=passwd&old=&new=fn5+Pz8/YQ==") },
        { "long password on one line",
          [&] { return controller.RequestSetPassword(QStringLiteral("a"), longPassword, nullptr, 0); },
          QStringLiteral("/set.cgi?dst=passwd&old=YQ==&new=") + longBase64 },
        { "sd card", [&] { return controller.RequestSetSDCard(2, nullptr, 0); },
          QStringLiteral("/set.cgi?dst=sdcard&mode=2") },
        { "every indicator",
          [&] {
              // Station -1 and button -1 leave both parameters out, which addresses every
              // indicator. The colour is written lowest byte first, so 0x0000FF becomes FF0000.
              return controller.RequestSetStationColor(-1, -1, QStringLiteral("colOn"), 0x0000FF, nullptr, 0);
          },
          QStringLiteral("/set.cgi?dst=stcol&colOn=FF0000") },
        { "station 0, button 0",
          [&] {
              // Station 0 is a real station and is sent, while button 0 is left out just as -1 is.
              // The two numbers do not follow the same rule.
              return controller.RequestSetStationColor(0, 0, QStringLiteral("colOff"), 0x00FF00, nullptr, 0);
          },
          QStringLiteral("/set.cgi?dst=stcol&station=0&colOff=00FF00") },
        { "station 2, button 3, half transparent",
          [&] {
              // Lowest byte first again: 0x80FF0000 gives 00, 00, FF and then 80 for the top byte.
              // In the cases above the top byte is 0 and only six digits go out.
              return controller.RequestSetStationColor(2, 3, QStringLiteral("colOn"), 0x80FF0000, nullptr, 0);
          },
          QStringLiteral("/set.cgi?dst=stcol&station=2&button=3&colOn=0000FF80") },
        { "manual time",
          [&] {
              // The request takes the zone name as it is given and only encodes it: the slash
              // becomes %2F and blanks become plus signs. Putting underscores in place of blanks
              // is done earlier, by the Apply. The format 0x21 is written in decimal, 33.
              return controller.RequestSetTimeManual(
                  2024, 3, 9, 7, 5, 0, QStringLiteral("America/Port of Spain"), 0x21, nullptr, 0);
          },
          QStringLiteral("/set.cgi?dst=time&year=2024&month=3&day=9&hour=7&minute=5&second=0"
                         "&timezone=America%2FPort+of+Spain&format=33") },
        { "ntp",
          [&] {
              // With a time server the date and time fields are absent altogether; only the
              // server, the zone and the format go.
              return controller.RequestSetTimeNTP(QStringLiteral("ntp.example.net"),
                                                  QStringLiteral("Europe/Berlin"), 1, nullptr, 0);
          },
          QStringLiteral("/set.cgi?dst=time&ntpList=ntp.example.net&timezone=Europe%2FBerlin&format=1") },
        { "variable scopes",
          [&] {
              // Here a blank becomes %20 and the comma inside a name %2C, not the plus sign used
              // for the time and network settings.
              return controller.RequestSetVariableScope(QStringLiteral("a b,c"), QStringLiteral("d"), nullptr,
                                                        0);
          },
          QStringLiteral("/set.cgi?dst=var&volatile=a%20b%2Cc&nonvolatile=d") },
    };
    // One request at a time: the next starts only after the double has heard the last, so the
    // target fetched belongs to the case just started even though the pool has several sockets.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.start());
        EXPECT_EQ(nextTarget().toStdString(), c.target.toStdString());
    }
}

// Type, user data and body are checked together for three requests. Each is answered before the
// next is sent, which fixes the order of the answers; sent at once, they could come back in
// another order and the indexes below would mean nothing.
TEST_F(RemoteControllerAtTheDouble, AnswersReachTheListenerWithTypeAndUserData)
{
    // Sets the body that the double gives to the time information request, so the reply can be
    // compared byte for byte.
    ASSERT_TRUE(device.setKnobs(QJsonObject {
        { QStringLiteral("replies"),
          QJsonObject { { QStringLiteral("ti"), QStringLiteral("pool.ntp.org|Europe/Berlin") } } } }));
    RecordingHTTPListener listener;
    ASSERT_TRUE(controller.RequestCPUInfo(&listener, 7));
    ASSERT_TRUE(waitForAnswers(listener, 1));
    ASSERT_TRUE(controller.RequestTimeInfo(&listener, QStringLiteral("clock")));
    ASSERT_TRUE(waitForAnswers(listener, 2));
    ASSERT_TRUE(controller.RequestRecordStreamInfo(&listener));
    ASSERT_TRUE(waitForAnswers(listener, 3));

    const HTTPAnswer &cpuAnswer = listener.answers[0];
    EXPECT_EQ(cpuAnswer.requestType, 14);
    EXPECT_EQ(cpuAnswer.userData, QVariant::fromValue(qint64(7)));
    EXPECT_EQ(cpuAnswer.errorCode, 0);
    // The size is asserted first, since the fields decoded below are only meaningful when the
    // reply has exactly the structure's length.
    ASSERT_EQ(cpuAnswer.reply.size(), CPUInfo::Size);
    CPUInfo cpu;
    cpu.SetStringValue(true, cpuAnswer.reply);
    EXPECT_EQ(cpu.cpuCores(), 4);
    EXPECT_EQ(cpu.cpuMaxMHz(), 1600);
    EXPECT_EQ(cpu.cpuType(), 3);

    EXPECT_EQ(listener.answers[1].reply, QByteArray("pool.ntp.org|Europe/Berlin"));
    EXPECT_EQ(listener.answers[1].requestType, 11);
    EXPECT_EQ(listener.answers[1].userData, QVariant(QStringLiteral("clock")));
    EXPECT_EQ(listener.answers[2].requestType, 8);
    // RequestRecordStreamInfo takes no user data, and its listener hears 0 in that place.
    EXPECT_EQ(listener.answers[2].userData, QVariant::fromValue(qint64(0)));
}

// A setting's answer is read as a reply whatever its status (its listener
// reads the page); a reading's is not (below).
TEST_F(RemoteControllerAtTheDouble, ErrorPagesOfASettingArriveAsOrdinaryReplies)
{
    const QString page = QStringLiteral("page 500");
    // The behaviour is matched on the start of the query, so it applies to the full target with
    // its mode parameter too.
    ASSERT_TRUE(device.setHttpBehaviour(
        QStringLiteral("/set.cgi?dst=sdcard"),
        QJsonObject { { QStringLiteral("status"), 500 }, { QStringLiteral("body"), page } }));
    RecordingHTTPListener listener;
    ASSERT_TRUE(controller.RequestSetSDCard(1, &listener, 1));
    ASSERT_TRUE(waitForAnswers(listener, 1));
    EXPECT_EQ(listener.answers[0].reply, page.toUtf8());
    EXPECT_EQ(listener.answers[0].errorCode, 0);
}

// Every reading of the controller (get.cgi) refused by its status hears the
// status as its error and no body, though the page's body would read as
// the answer: a refusal is never read as the device's values.
TEST_F(RemoteControllerAtTheDouble, EveryReadingRefusedHearsItsStatusAndNoBody)
{
    // Lists the readings with the query each one sends, so that a refusal can be set for that
    // query alone. RequestCueStackInfo appears twice because its flag chooses between two queries,
    // csi and pzi.
    const struct Reading
    {
        const char *name;
        const char *match;
        Start start;
    } readings[] = {
        { "cpu", "/get.cgi?req=cpu",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestCPUInfo(l, 7);
          } },
        { "cue stack", "/get.cgi?req=csi",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestCueStackInfo(l, QStringLiteral("A"), true, 7);
          } },
        { "playback zone", "/get.cgi?req=pzi",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestCueStackInfo(l, QString(), false, 7);
          } },
        { "record stream", "/get.cgi?req=rs",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestRecordStreamInfo(l);
          } },
        { "smpte", "/get.cgi?req=smpte",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestSMPTEInfo(l, 7);
          } },
        { "log", "/get.cgi?req=log",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestSystemLog(l, 7, QString());
          } },
        { "time info", "/get.cgi?req=ti",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestTimeInfo(l, 7);
          } },
        { "time status", "/get.cgi?req=ts",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestTimeStatus(l, 7);
          } },
        { "variables", "/get.cgi?req=var",
          [](Morvantis &m, MVHTTPListener *l) {
              return m.RequestVariables(l, 7);
          } },
    };
    // Three statuses for each of nine readings, 27 runs. Nothing is reset in between: the
    // behaviour set for a query in one round is replaced by the next status in the following one.
    for (const int status : { 403, 404, 500 }) {
        for (const Reading &r : readings) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(status));
            // The body has the form of a time information answer. If a refusal's body were passed
            // on, the listener would get something that looks like real values.
            ASSERT_TRUE(device.setHttpBehaviour(
                QString::fromLatin1(r.match),
                QJsonObject {
                    { QStringLiteral("status"), status },
                    { QStringLiteral("body"), QStringLiteral("pool.ntp.org+4096|Europe/Paris") } }));
            // A new listener for each run, so that index 0 is the answer of this run and not a
            // leftover.
            RecordingHTTPListener listener;
            ASSERT_TRUE(r.start(controller, &listener));
            ASSERT_TRUE(waitForAnswers(listener, 1));
            EXPECT_EQ(listener.answers[0].errorCode, status);
            EXPECT_EQ(listener.answers[0].reply, QByteArray());
        }
    }
}

// An Apply that waits on the network and time requests tells a refusal from a
// taken value by the status; and a reply without a body still ends the wait.
TEST_F(RemoteControllerAtTheDouble, TheNetworkAndTimeRequestsHearARefusalAndAnEmptyReply)
{
    // Two failures and two successes over the same two queries. All four have an empty reply, so
    // only the error code tells them apart: the status for a refusal, 0 for an answer without a
    // body.
    const struct Case
    {
        const char *name;
        const char *match;
        QJsonObject behaviour;
        std::function<bool(MVHTTPListener *)> start;
        // The status itself, unlike the SD card setting above, whose 500 page arrives with error
        // 0.
        qint64 errorCode;
    } cases[] = {
        { "network refused", "/set.cgi?dst=net", { { QStringLiteral("status"), 500 } },
          [&](MVHTTPListener *l) {
              return controller.RequestSetNet(QStringLiteral("S"), 1, 0, 0, 0, true, 0, 0, false, 0, l, 1);
          },
          500 },
        { "time refused", "/set.cgi?dst=time", { { QStringLiteral("status"), 403 } },
          [&](MVHTTPListener *l) {
              return controller.RequestSetTimeNTP(QStringLiteral("ntp"), QStringLiteral("UTC"), 0, l, 1);
          },
          403 },
        { "network answered without a body", "/set.cgi?dst=net", { { QStringLiteral("empty"), true } },
          [&](MVHTTPListener *l) {
              return controller.RequestSetNet(QStringLiteral("T"), 1, 0, 0, 0, true, 0, 0, false, 0, l, 1);
          },
          0 },
        { "time answered without a body", "/set.cgi?dst=time", { { QStringLiteral("empty"), true } },
          [&](MVHTTPListener *l) {
              return controller.RequestSetTimeManual(2024, 1, 2, 3, 4, 5, QStringLiteral("UTC"), 0, l, 1);
          },
          0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The network and time queries each come up twice; the later behaviour takes the place of
        // the earlier refusal.
        ASSERT_TRUE(device.setHttpBehaviour(QString::fromLatin1(c.match), c.behaviour));
        RecordingHTTPListener listener;
        ASSERT_TRUE(c.start(&listener));
        ASSERT_TRUE(waitForAnswers(listener, 1));
        EXPECT_EQ(listener.answers[0].errorCode, c.errorCode);
        EXPECT_EQ(listener.answers[0].reply, QByteArray());
        EXPECT_EQ(listener.answers[0].userData, QVariant::fromValue(qint64(1)));
    }
}

// Empties the pool by hand, then checks three things: each request is refused with a log line, an
// Apply keeps its edits and tells the user, and a single socket given back is enough for requests
// to work again.
TEST_F(RemoteControllerAtTheDouble, EveryBusySocketMeansNoHTTPSocketsAvailable)
{
    LogCapture log;
    RecordingHTTPListener listener;
    QList<MVHTTPSocket *> busy;
    // Each call takes a socket out of the pool until none is left and null ends the loop. Whoever
    // takes a socket this way has to give it back with ReleaseHTTPSocket.
    while (MVHTTPSocket *socket = controller.NextAvailableHTTPSocket())
        busy << socket;
    ASSERT_EQ(busy.size(), Device::kHTTPSocketCount);

    for (const Operation &operation : Operations()) {
        SCOPED_TRACE(operation.name);
        // Cleared for each operation; otherwise the line logged by the first would satisfy the
        // check for all the rest.
        log.lines.clear();
        EXPECT_FALSE(operation.start(controller, &listener));
        EXPECT_TRUE(log.lines.contains(QStringLiteral("No HTTP Sockets Available")));
    }
    // Settings that could not be sent stay pending, and the user is told.
    RecordingHooks hooks;
    // One edit in each group, the name for the network and the region for the time, so that both
    // groups are tried and both fail.
    controller.deviceName->setUserValue(false, QStringLiteral("Pit"));
    controller.time->setValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()));
    controller.timezoneRegion->setUserValue(false, QStringLiteral("Europe"));
    controller.InspectorApply();
    EXPECT_TRUE(ValueController::IsChanged(controller.deviceName));
    EXPECT_TRUE(ValueController::IsChanged(controller.timezoneRegion));
    // Asserted before indexing. The network group is tried before the time group, which fixes the
    // order of the two messages.
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("The network settings were not sent."));
    EXPECT_EQ(hooks.messages[1].text, QStringLiteral("The time settings were not sent."));

    // takeLast also removes the socket from the list, so the loop at the end does not release it a
    // second time.
    controller.ReleaseHTTPSocket(busy.takeLast());
    ASSERT_TRUE(controller.RequestCPUInfo(&listener, 1));
    ASSERT_TRUE(waitForAnswers(listener, 1));
    // Exactly one answer although the same listener went into every refused request: running out
    // of sockets is reported by the return value and the log, not to the listener.
    EXPECT_EQ(listener.answers.size(), 1u);
    EXPECT_EQ(listener.answers[0].requestType, 14);
    for (MVHTTPSocket *socket : busy)
        controller.ReleaseHTTPSocket(socket);
}

// With this firmware value the log request has to use the WebSocket and must not fall back to
// HTTP. That holds even with no connection, where the request is refused, and the empty HTTP
// record at the end proves it.
TEST_F(RemoteControllerAtTheDouble, LogOverTheWebSocketWhenTheControllerSupportsIt)
{
    controller.firmware->setValue(QVariant::fromValue(quint32(0x52400001)));
    RecordingHTTPListener listener;
    EXPECT_FALSE(controller.RequestSystemLog(&listener, 1, QString())); // no connection object

    // The connection object exists as soon as this returns, but the connection is made later, so
    // the test waits for it before sending.
    controller.WebSocketEstablish();
    ASSERT_TRUE(controller.link().mWebSocket);
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller.isWebSocketConnected(); }));
    EXPECT_TRUE(controller.RequestSystemLog(&listener, 1, QString()));
    EXPECT_TRUE(controller.RequestSystemLog(&listener, 1, QStringLiteral("abc")));
    // The double records other WebSocket messages too; only those with the log request's id count.
    auto logRequests = [&] {
        QStringList hex;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("ws")))
            if (text(entry, "id") == QLatin1String("RLOG"))
                hex << text(entry, "hex");
        return hex;
    };
    ASSERT_TRUE(TestSupport::waitFor([&] { return logRequests().size() >= 2; }));
    // Each message is the four letters RLOG, a four-byte length with the highest byte first, then
    // the text. The length includes the eight bytes of the header: 8 for no text, 8 + 3 = 11 (0b)
    // for "abc".
    EXPECT_EQ(logRequests(),
              QStringList({ QStringLiteral("524c4f4700000008"), QStringLiteral("524c4f470000000b616263") }));
    // Something that must not have happened can only be checked once nothing is under way; a
    // request still in a socket would otherwise reach the record after the check.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_TRUE(device.recordOf(QStringLiteral("http")).isEmpty());
    // What arrives over the WebSocket does not go through this listener.
    EXPECT_TRUE(listener.answers.empty());
}

// An Apply on a remote controller sends one request for each group that has an edit. The first
// Apply edits both groups and gives two requests; the second touches only the time source and
// gives one.
TEST_F(RemoteControllerAtTheDouble, RemoteSettingsGoOutAsSetRequests)
{
    controller.deviceName->setUserValue(false, QStringLiteral("Front of House 2024"));
    controller.interfaceCount->setUserValue(false, qint64(1));
    controller.ipAddressA->setUserValue(false, QStringLiteral("192.168.1.10"));
    controller.subnetMaskA->setUserValue(false, QStringLiteral("255.255.255.0"));
    controller.ipAddressB->setUserValue(false, QStringLiteral("10.0.0.5"));
    controller.subnetMaskB->setUserValue(false, QStringLiteral("255.0.0.0"));
    controller.dhcpB->setUserValue(false, true);
    controller.netOptionGigabitA->setUserValue(false, qint64(1));
    // With NTP mode 0 below, this date is sent field by field. In the second Apply the mode is 2,
    // and the server's name takes its place.
    controller.time->setUserValue(false, QDateTime(QDate(2024, 3, 9), QTime(7, 5, 0), QTimeZone::utc()));
    controller.timezoneRegion->setUserValue(false, QStringLiteral("America"));
    // The Apply joins region and location with a slash and turns the blank into an underscore:
    // "America" and "New York" become America/New_York, then the slash is encoded.
    controller.timezoneLocation->setUserValue(false, QStringLiteral("New York"));
    controller.ntpMode->setUserValue(false, qint64(0));
    controller.InspectorApply();

    // Cut to 15 bytes, the blank before "2024" included; interface B's edits go
    // out even with one interface.
    // Two sockets at once: either request may arrive first.
    QStringList targets = { nextTarget(), nextTarget() };
    // Sorting puts "dst=net" before "dst=time", so the text compared does not depend on which
    // request arrived first.
    targets.sort();
    EXPECT_EQ(targets.join(QLatin1Char('\n')).toStdString(),
              "/set.cgi?dst=net&name=Front+of+House+&interfaces=1&gateway=0.0.0.0&ipA=192.168.1.10"
              "&subA=255.255.255.0&dhcpA=0&ipB=10.0.0.5&subB=255.0.0.0&dhcpB=1&netOpt=4\n"
              "/set.cgi?dst=time&year=2024&month=3&day=9&hour=7&minute=5&second=0"
              "&timezone=America%2FNew_York&format=0");
    // Once a group has gone out its edits no longer count as changed, which is why the next Apply
    // does not send the network group again.
    EXPECT_FALSE(ValueController::IsChanged(controller.deviceName));
    EXPECT_FALSE(ValueController::IsChanged(controller.time));
    // The address by which the application knows the controller follows interface A's new one, as
    // it will answer there from now on.
    EXPECT_EQ(Variant::ToString(controller.ipAddress->value()), QStringLiteral("192.168.1.10"));

    // Any NTP mode but 0: the plain source, not the source list.
    controller.ntpMode->setUserValue(false, qint64(2));
    controller.ntpSource->setUserValue(false, QStringLiteral("ntp.example.net"));
    controller.InspectorApply();
    EXPECT_EQ(nextTarget().toStdString(),
              "/set.cgi?dst=time&ntpList=ntp.example.net&timezone=America%2FNew_York&format=0");
}

// ---- Quick changes of one setting

namespace {

// A list of targets as one text, so that a failure shows them.
std::string Lines(const QStringList &targets)
{
    return targets.join(QLatin1Char('\n')).toStdString();
}

// Two digits at least, in capitals: 6 gives "06" and 65 gives "41". A value above 255 would give
// more than two digits and break the colour targets built from it.
QString Hex2(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// A setting sent as the user changes it, and another setting that must not wait for it.
struct SettingSender
{
    const char *name;
    // The value also goes in as user data, so an answer can be traced to the change that asked for
    // it.
    std::function<bool(Morvantis &, qint64 value, MVHTTPListener *)> change;
    // The exact target expected for a value. The test also compares two of these to find what all
    // values of the setting share.
    std::function<QString(qint64 value)> target;
    // Chosen close to the setting where possible, such as another LCD field or the other colour of
    // the same button. It shows how finely settings are kept apart: only changes to the very same
    // one wait for each other.
    std::function<bool(Morvantis &)> other;
    const char *otherTarget; // a prefix
};

// Each row is run with the values 6, 60 and 65. They are picked for their text, since 6 begins
// both others, and not for being sensible: as seconds, 60 and 65 are no real time but go out as
// given.
const QList<SettingSender> &SettingSenders()
{
    static const QList<SettingSender> senders = {
        { "audio volume",
          [](Morvantis &m, qint64 v, MVHTTPListener *l) { return m.RequestSetAudioVolume(v, l, v); },
          [](qint64 v) { return QStringLiteral("/set.cgi?dst=audio&volume=%1").arg(v); },
          [](Morvantis &m) { return m.RequestSetLCDBacklight(200, nullptr, 0); },
          "/set.cgi?dst=lcd&backlight=200" },
        { "lcd backlight",
          [](Morvantis &m, qint64 v, MVHTTPListener *l) { return m.RequestSetLCDBacklight(v, l, v); },
          [](qint64 v) { return QStringLiteral("/set.cgi?dst=lcd&backlight=%1").arg(v); },
          [](Morvantis &m) { return m.RequestSetAudioVolume(90, nullptr, 0); },
          "/set.cgi?dst=audio&volume=90" },
        { "lcd field",
          [](Morvantis &m, qint64 v, MVHTTPListener *l) { return m.RequestSetLCDField(2, v, l, v); },
          [](qint64 v) { return QStringLiteral("/set.cgi?dst=lcd&field=2&id=%1").arg(v); },
          [](Morvantis &m) { return m.RequestSetLCDField(3, 1, nullptr, 0); },
          "/set.cgi?dst=lcd&field=3&id=1" },
        { "station colour",
          [](Morvantis &m, qint64 v, MVHTTPListener *l) {
              return m.RequestSetStationColor(2, 3, QStringLiteral("colOn"), quint32(v), l, v);
          },
          [](qint64 v) {
              // The value sits in the colour's lowest byte, which is written first: 6 gives 060000
              // and 65 gives 410000.
              return QStringLiteral("/set.cgi?dst=stcol&station=2&button=3&colOn=") + Hex2(v) + "0000";
          },
          [](Morvantis &m) {
              // Same station and button, but colOff instead of colOn, so it counts as a different
              // setting and must not be held up.
              return m.RequestSetStationColor(2, 3, QStringLiteral("colOff"), 0, nullptr, 0);
          },
          "/set.cgi?dst=stcol&station=2&button=3&colOff=" },
        { "time",
          [](Morvantis &m, qint64 v, MVHTTPListener *l) {
              return m.RequestSetTimeManual(2024, 1, 2, 3, 4, v, QStringLiteral("UTC"), 0, l, v);
          },
          [](qint64 v) {
              return QStringLiteral("/set.cgi?dst=time&year=2024&month=1&day=2&hour=3&minute=4&second=%1"
                                    "&timezone=UTC&format=0")
                  .arg(v);
          },
          [](Morvantis &m) { return m.RequestSetVariableScope(QStringLiteral("a"), QString(), nullptr, 0); },
          "/set.cgi?dst=var&volatile=a" },
        { "dravish setting",
          [](Morvantis &m, qint64 v, MVHTTPListener *) {
              // This call takes no listener, so the one passed in is ignored. The command is free
              // text; the part before the number is what makes two of them the same setting.
              return m.SendDravishSetting(QStringLiteral("\"smpte.skipSeconds\" = %1").arg(v));
          },
          [](qint64 v) {
              return QStringLiteral("/exe.cgi?usr=-1&cmd=%22smpte.skipSeconds%22+%3D+%1").arg(v);
          },
          [](Morvantis &m) { return m.SendDravishSetting(QStringLiteral("SMPTE IN 1")); },
          "/exe.cgi?usr=-1&cmd=SMPTE+IN+1" },
    };
    return senders;
}

} // namespace

// "6" then "65" typed fast: a device serving both connections at once may
// apply 65 first and end on 6.
TEST_F(RemoteControllerAtTheDouble, AChangeWaitsForTheAnswerBeforeAndOnlyTheNewestFollows)
{
    for (const SettingSender &sender : SettingSenders()) {
        SCOPED_TRACE(sender.name);
        const QString hold = QString::fromLatin1(sender.name);
        // The target for 6 is also the beginning of the one for 65, so the hold would catch both.
        // Limiting it to one use spends it on the 6 and lets 65 be answered at once.
        ASSERT_TRUE(device.setHttpBehaviour(
            sender.target(6),
            QJsonObject { { QStringLiteral("hold"), hold }, { QStringLiteral("times"), 1 } }));
        // What the targets of 6 and 65 share: a target of any of the values sent.
        const QString six = sender.target(6), last = sender.target(65);
        // For the volume the shared part ends in "volume=6", which also fits 60. For the colour,
        // 06 and 41 differ from the first digit, so it ends in "colOn=". Either way a 60 sent by
        // mistake would be seen.
        qsizetype shared = 0;
        while (shared < six.size() && shared < last.size() && six[shared] == last[shared])
            ++shared;
        const QString prefix = six.left(shared);
        ASSERT_TRUE(sender.change(controller, 6, nullptr));
        // The first request must be at the device before the others are made, so that they are
        // certain to find it unanswered.
        ASSERT_TRUE(waitToHear(prefix));
        // Accepted, but it never goes out: 65 takes its place while both wait. True here means the
        // change was taken on, not that it was sent.
        EXPECT_TRUE(sender.change(controller, 60, nullptr));
        EXPECT_TRUE(sender.change(controller, 65, nullptr));
        // Looks at the pool by the query after the question mark. A second request given to a
        // socket too early shows here even before the double has heard it.
        EXPECT_EQ(MVHTTPSocketTestAccess::underWay(controller, prefix.section(QLatin1Char('?'), 1)).size(), 1)
            << "the rest waits";
        // Another setting goes out while the first answer is held.
        ASSERT_TRUE(sender.other(controller));
        ASSERT_TRUE(waitToHear(QString::fromLatin1(sender.otherTarget)));
        EXPECT_EQ(Lines(heard(prefix)), Lines(QStringList { sender.target(6) }))
            << "nothing more before the answer";

        // Letting the answer go is what starts the waiting change; from here on exactly one more
        // request is expected.
        ASSERT_TRUE(device.release(hold));
        ASSERT_TRUE(waitToHear(prefix, 2));
        EXPECT_EQ(Lines(heard(prefix)), Lines(QStringList({ sender.target(6), sender.target(65) })));
        EXPECT_GT(placeOf(sender.target(65)), placeOf(QStringLiteral("released")));
        // Takes away this row's behaviour so that it cannot affect the next setting.
        ASSERT_TRUE(device.resetKnobs());
    }
}

// 6, 65, then 6 again while 6 is at the device: 65 never goes, and 6 goes
// once more, since the first may not have taken.
TEST_F(RemoteControllerAtTheDouble, AChangeBackToTheValueOnItsWaySkipsTheOneBetween)
{
    const QString target = QStringLiteral("/set.cgi?dst=audio&volume=");
    // Held once only: the second request for 6 has the same target and has to be answered without
    // another release.
    ASSERT_TRUE(device.setHttpBehaviour(
        target + "6",
        QJsonObject { { QStringLiteral("hold"), QStringLiteral("six") }, { QStringLiteral("times"), 1 } }));
    RecordingHTTPListener listener;
    ASSERT_TRUE(controller.RequestSetAudioVolume(6, &listener, 1));
    ASSERT_TRUE(waitToHear(target));
    EXPECT_TRUE(controller.RequestSetAudioVolume(65, &listener, 2));
    // Replaces the waiting 65. It is not dropped as a repeat of the 6 already on its way, and the
    // listener's place for 65 is kept.
    EXPECT_TRUE(controller.RequestSetAudioVolume(6, &listener, 3));
    ASSERT_TRUE(device.release(QStringLiteral("six")));
    // Each change hears the answer of the request that carried it or a newer value.
    ASSERT_TRUE(waitForAnswers(listener, 3));
    // With nothing under way any more, the two targets below are the complete list and a late 65
    // is ruled out.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_EQ(Lines(heard(target)), Lines(QStringList({ target + "6", target + "6" })));
    ASSERT_EQ(listener.answers.size(), 3u);
    // Change 1 hears the first 6; changes 2 and 3 both hear the second, in the order they were
    // made. Three changes, two requests and three answers, each with its own user data.
    for (qint64 change = 1; change <= 3; ++change) {
        const HTTPAnswer &answer = listener.answers[size_t(change - 1)];
        EXPECT_EQ(answer.reply, QByteArray("OK"));
        EXPECT_EQ(answer.requestType, 21);
        EXPECT_EQ(answer.userData, QVariant::fromValue(change));
    }
}

// A failure must free the setting as a good answer does, or the newest value would wait for ever.
// Each case makes the request for 6 fail in another way and expects 65 to follow, with both
// changes answered.
TEST_F(RemoteControllerAtTheDouble, TheNewestChangeGoesOutAfterAFailedAnswerToo)
{
    const struct Case
    {
        const char *name;
        QJsonObject behaviour; // with the hold "first"
        // 0 also for the refused case: a volume change is a setting whose error page counts as a
        // reply. Only the missing answer gives an error.
        qint64 firstError; // what the first change's listener hears
        // Left empty where the body is not compared, as with the dropped connection, whose page is
        // not the double's own.
        QByteArray firstReply;
    } cases[] = {
        // Apache answers a dropped connection with its own 502 page.
        { "connection dropped", { { QStringLiteral("drop"), true } }, 0, QByteArray() },
        { "refused",
          { { QStringLiteral("status"), 500 }, { QStringLiteral("body"), QStringLiteral("no") } },
          0,
          "no" },
        { "never answered",
          { { QStringLiteral("never"), true } },
          MVHTTPListener::kReplyTimedOut,
          QByteArray() },
    };
    const QString target = QStringLiteral("/set.cgi?dst=audio&volume=");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool never = c.behaviour.contains(QStringLiteral("never"));
        QJsonObject behaviour = c.behaviour;
        // The hold keeps the failure back until 65 is waiting. A request that is never answered
        // needs none, as there is no answer to release.
        if (!never)
            behaviour.insert(QStringLiteral("hold"), QString::fromLatin1(c.name));
        behaviour.insert(QStringLiteral("times"), 1);
        ASSERT_TRUE(device.setHttpBehaviour(target + "6", behaviour));
        // The record grows from case to case, so waits and comparisons count from here and see
        // only this case's requests.
        const qsizetype before = heard(target).size();
        RecordingHTTPListener listener;
        ASSERT_TRUE(controller.RequestSetAudioVolume(6, &listener, 1));
        ASSERT_TRUE(waitToHear(target, before + 1));
        EXPECT_TRUE(controller.RequestSetAudioVolume(65, &listener, 2));
        ASSERT_TRUE(controller.RequestSetLCDBacklight(1, nullptr, 0));
        ASSERT_TRUE(waitToHear(QStringLiteral("/set.cgi?dst=lcd&backlight=1"), 1));
        // The backlight's own connection may overtake a 65 sent too early: the pool says.
        EXPECT_EQ(MVHTTPSocketTestAccess::underWay(controller, QStringLiteral("volume=")).size(), 1)
            << "65 waits";
        EXPECT_EQ(heard(target).size(), before + 1) << "65 waits";
        if (never) {
            // The time-out is set off by hand on the socket that carries 6, so the test does not
            // have to sit through the real one.
            MVHTTPSocket *first = socketFor(QStringLiteral("volume=6"));
            ASSERT_TRUE(first);
            MVHTTPSocketTestAccess::timeOut(*first);
        } else {
            ASSERT_TRUE(device.release(QString::fromLatin1(c.name)));
        }
        ASSERT_TRUE(waitForAnswers(listener, 2));
        ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
        // mid(before) cuts off the earlier cases: what remains must be 6 and then 65, nothing
        // repeated and nothing between.
        EXPECT_EQ(Lines(heard(target).mid(before)), Lines(QStringList({ target + "6", target + "65" })));
        EXPECT_EQ(listener.answers[0].userData, QVariant::fromValue(qint64(1)));
        EXPECT_EQ(listener.answers[0].errorCode, c.firstError);
        if (!c.firstReply.isEmpty()) {
            EXPECT_EQ(listener.answers[0].reply, c.firstReply);
        }
        EXPECT_EQ(listener.answers[1].userData, QVariant::fromValue(qint64(2)));
        EXPECT_EQ(listener.answers[1].reply, QByteArray("OK"));
        ASSERT_TRUE(device.resetKnobs());
    }
}

// The page that made the changes closed meanwhile: the value the user left still goes.
TEST_F(RemoteControllerAtTheDouble, AChangeWhoseSenderHasGoneStillGoes)
{
    const QString target = QStringLiteral("/set.cgi?dst=audio&volume=");
    ASSERT_TRUE(device.setHttpBehaviour(
        target + "6",
        QJsonObject { { QStringLiteral("hold"), QStringLiteral("six") }, { QStringLiteral("times"), 1 } }));
    // Held by pointers so that the listeners can be destroyed in mid-request, as closing the page
    // would do.
    auto first = std::make_unique<RecordingHTTPListener>();
    auto second = std::make_unique<RecordingHTTPListener>();
    ASSERT_TRUE(controller.RequestSetAudioVolume(6, first.get(), 1));
    ASSERT_TRUE(waitToHear(target));
    EXPECT_TRUE(controller.RequestSetAudioVolume(65, second.get(), 2));
    EXPECT_EQ(MVHTTPSocketTestAccess::underWay(controller, QStringLiteral("volume=")).size(), 1);
    // The first goes while its request is at the device, the second while its change still waits.
    // An answer must not reach either of them, but losing the listener does not cancel the change.
    first.reset();
    second.reset();
    ASSERT_TRUE(device.release(QStringLiteral("six")));
    ASSERT_TRUE(waitToHear(target, 2));
    EXPECT_EQ(Lines(heard(target)), Lines(QStringList({ target + "6", target + "65" })));
    // Both requests have to finish and leave the pool though nobody is listening; a socket kept
    // waiting for a listener would be lost to later requests.
    ASSERT_TRUE(TestSupport::waitFor([&] { return MVHTTPSocketTestAccess::underWay(controller).isEmpty(); }));
}

// Covers both ways a controller goes: Dispose on one that lives on, and deletion. In each, the
// request already at the device stays in the record, and the change waiting behind it is dropped
// instead of being sent later.
TEST_F(RemoteControllerAtTheDouble, ADeviceThatGoesDropsItsWaitingChanges)
{
    const QString target = QStringLiteral("/set.cgi?dst=audio&volume=");
    // No limit on the uses this time: the hold catches every volume request from either
    // controller, and the one release further down frees them all.
    ASSERT_TRUE(
        device.setHttpBehaviour(target, QJsonObject { { QStringLiteral("hold"), QStringLiteral("held") } }));
    RecordingHTTPListener listener;
    ASSERT_TRUE(controller.RequestSetAudioVolume(6, &listener, 1));
    ASSERT_TRUE(waitToHear(target));
    EXPECT_TRUE(controller.RequestSetAudioVolume(65, &listener, 2));
    // Drops the waiting 65 but leaves the request under way alone: its listener still hears the
    // answer after the release.
    controller.Dispose();
    {
        // Deleted while its request is at the device and a change waits.
        auto removed = std::make_unique<Morvantis>();
        // Only what a direct request needs is set, since this controller never runs an Apply.
        removed->model = 200;
        removed->externalAddress->setValue(device.address());
        ASSERT_TRUE(removed->RequestSetAudioVolume(7, nullptr, 0));
        ASSERT_TRUE(waitToHear(target, 2));
        EXPECT_TRUE(removed->RequestSetAudioVolume(75, nullptr, 0));
    }
    ASSERT_TRUE(device.release(QStringLiteral("held")));
    ASSERT_TRUE(waitForAnswers(listener, 1));
    // The disposed controller still sends new requests. This one also gives a wrongly kept 65 time
    // to show itself before the record is compared.
    ASSERT_TRUE(controller.RequestCPUInfo(nullptr, 0));
    ASSERT_TRUE(waitToHear(QStringLiteral("/get.cgi?req=cpu")));
    // A later request's connection may overtake an earlier one: all answered, all are here.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_EQ(Lines(heard(target)), Lines(QStringList({ target + "6", target + "7" })));
    // Only the change that was sent is answered. The listener is not told about the dropped 65.
    EXPECT_EQ(listener.answers.size(), 1u);
}

// ---- Refused before any socket is taken

TEST(MorvantisHTTPRefusals, NoAddressOrAnUnreachableDevice)
{
    // Two refusals that look alike to the caller, since start returns false in both, but differ
    // for the listener: without an address it hears nothing, with an unreachable device it gets an
    // error. No double is needed because nothing is sent.
    for (const Operation &operation : Operations()) {
        SCOPED_TRACE(operation.name);
        RecordingHTTPListener listener;
        Morvantis offline;
        EXPECT_FALSE(operation.start(offline, &listener));
        EXPECT_TRUE(listener.answers.empty());

        UnreachableController unreachable;
        unreachable.ipAddress->setValue(QStringLiteral("10.9.8.7"));
        EXPECT_FALSE(operation.start(unreachable, &listener));
        // Checked without waiting: the listener is called before start returns. A caller that acts
        // on both the false result and the answer would handle the failure twice.
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_TRUE(listener.answers[0].reply.isEmpty());
        EXPECT_EQ(listener.answers[0].requestType, operation.requestType);
        EXPECT_EQ(listener.answers[0].errorCode, 110);
        // The record stream request, type 8, has no user data and reports 0; the others give back
        // their 7.
        EXPECT_EQ(Variant::ToInt64(listener.answers[0].userData), operation.requestType == 8 ? 0 : 7);
        // The first free socket still has index 0, so the refusal came before one was taken from
        // the pool.
        EXPECT_EQ(unreachable.NextAvailableHTTPSocket()->index(), 0);
    }
}

// ---- Settings applied to a controller on the local network

// A controller on the local network, inside a network of the test's own, with a
// socket joined to the datagrams' group on loopback.
class LocalControllerOnItsOwnNetwork : public ::testing::Test
{
protected:
    // The receiver is bound and joined before any controller sends, or the first datagram would be
    // lost. Sharing the port lets other sockets in the process use it too. No external address is
    // set here, so an Apply sends datagrams.
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(receiver.bind(QHostAddress::AnyIPv4, DravishDatagram::kDravishPort,
                                  QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        ASSERT_TRUE(receiver.joinMulticastGroup(
            QHostAddress(QString::fromLatin1(DravishDatagram::kDravishGroup)),
            PrivateNetwork::loopback()));
        controller.serial = QStringLiteral("10456");
        controller.model = 200;
        controller.ipAddress->setValue(QStringLiteral("192.168.1.99"));
        controller.time->setValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()));
        AsReported(controller);
    }

    // The edit the datagram tests share: the name "Stage", 192.168.1.10/24 with
    // gateway 192.168.1.1, one interface in use.
    void EditNetwork() { EditNetwork(controller); }
    // Static and given its controller, so tests that build one for each case can make the same
    // edit.
    static void EditNetwork(Morvantis &m)
    {
        m.deviceName->setUserValue(false, QStringLiteral("Stage"));
        m.interfaceCount->setUserValue(false, qint64(1));
        m.ipAddressA->setUserValue(false, QStringLiteral("192.168.1.10"));
        m.subnetMaskA->setUserValue(false, QStringLiteral("255.255.255.0"));
        m.gateway->setUserValue(false, QStringLiteral("192.168.1.1"));
    }

    // Every datagram up to a closing one sent afterwards: loopback keeps their order.
    QList<QByteArray> Heard()
    {
        // The closing datagram turns "nothing was sent" into something that can be checked without
        // a fixed delay: once it has arrived, whatever was sent earlier has arrived too. Reading
        // uses the datagrams up, so the next call returns only what was sent since.
        EXPECT_TRUE(DravishDatagram::SendDravishUDPMulticast(QStringLiteral("#IDEN|end")));
        QList<QByteArray> heard;
        const bool ended = TestSupport::waitFor([&] {
            while (receiver.hasPendingDatagrams()) {
                QByteArray datagram(receiver.pendingDatagramSize(), '\0');
                receiver.readDatagram(datagram.data(), datagram.size());
                heard << datagram;
            }
            return !heard.isEmpty() && heard.last() == "#IDEN|end";
        });
        EXPECT_TRUE(ended);
        // Only the closing datagram is removed. If it never came, the list is returned as it is
        // and the failed check above reports the reason.
        if (ended)
            heard.removeLast();
        return heard;
    }

    PrivateNetwork network;
    QUdpSocket receiver;
    // Collects the messages shown to the user over the whole test, so a second Apply adds to those
    // of the first.
    RecordingHooks hooks;
    Morvantis controller;
};

// The base for the other tests here: it shows that the values from AsReported do not count as
// edits, so every datagram seen later comes from a test's own edit.
TEST_F(LocalControllerOnItsOwnNetwork, NothingEditedSendsNothing)
{
    controller.InspectorApply();
    EXPECT_TRUE(Heard().isEmpty());
}

// After the serial come address, mask, gateway, DHCP and name; from the second generation on also
// the interface count, B's address, mask and DHCP, and the options. Addresses are eight hex
// digits, so C0A8010A is 192.168.1.10.
TEST_F(LocalControllerOnItsOwnNetwork, NetworkDatagramOfEachGeneration)
{
    const struct Case
    {
        const char *name;
        qint64 model;
        // Runs after the shared edit and can override it, so each case states only how it differs.
        std::function<void(Morvantis &)> edit;
        QByteArray datagram;
    } cases[] = {
        { "the example", 200, [](Morvantis &) {},
          "#SET|10456|C0A8010A|FFFFFF00|C0A80101|0|Stage|1|00000000|00000000|0|0" },
        { "first generation", 50,
          [](Morvantis &m) {
              // These edits do not appear, because the first generation's datagram ends at the
              // name. They still stop counting as changed after the Apply.
              m.interfaceCount->setUserValue(false, qint64(2));
              m.netOptionGigabitA->setUserValue(false, qint64(1));
          },
          "#SET|10456|C0A8010A|FFFFFF00|C0A80101|0|Stage" },
        { "two interfaces, options, DHCP on A without a gateway", 200,
          [](Morvantis &m) {
              m.interfaceCount->setUserValue(false, qint64(2));
              m.gateway->setUserValue(false, QString());
              m.dhcpA->setUserValue(false, true);
              m.ipAddressB->setUserValue(false, QStringLiteral("10.0.0.5"));
              m.subnetMaskB->setUserValue(false, QStringLiteral("255.0.0.0"));
              m.dhcpB->setUserValue(false, true);
              m.netOptionGigabitA->setUserValue(false, qint64(1));
              m.netOptionIGMPQuerierB->setUserValue(false, qint64(1));
          },
          "#SET|10456|C0A8010A|FFFFFF00|00000000|1|Stage|2|0A000005|FF000000|1|6" },
        { "one interface hides B's edits", 200,
          [](Morvantis &m) {
              // With one interface in use, B's fields go out as zeros. This is unlike the HTTP
              // request, which carries B's edits whatever the count.
              m.ipAddressB->setUserValue(false, QStringLiteral("10.0.0.5"));
              m.dhcpB->setUserValue(false, true);
          },
          "#SET|10456|C0A8010A|FFFFFF00|C0A80101|0|Stage|1|00000000|00000000|0|0" },
        { "a long name cut to 15 bytes", 200,
          [](Morvantis &m) { m.deviceName->setUserValue(false, QStringLiteral("ABCDEFGHIJKLMNOPQRST")); },
          "#SET|10456|C0A8010A|FFFFFF00|C0A80101|0|ABCDEFGHIJKLMNO|1|00000000|00000000|0|0" },
        { "third generation keeps it whole", 0x2001,
          [](Morvantis &m) { m.deviceName->setUserValue(false, QStringLiteral("ABCDEFGHIJKLMNOPQRST")); },
          "#SET|10456|C0A8010A|FFFFFF00|C0A80101|0|ABCDEFGHIJKLMNOPQRST|1|00000000|00000000|0|0" },
        { "a two-byte character at bytes 15 and 16 goes whole", 200,
          [](Morvantis &m) { m.deviceName->setUserValue(false, QStringLiteral("ABCDEFGHIJKLMN\u00e9X")); },
          "#SET|10456|C0A8010A|FFFFFF00|C0A80101|0|ABCDEFGHIJKLMN|1|00000000|00000000|0|0" },
        { "a quote and a backslash stay as typed", 200,
          [](Morvantis &m) { m.deviceName->setUserValue(false, QStringLiteral("A \"B\\")); },
          "#SET|10456|C0A8010A|FFFFFF00|C0A80101|0|A \"B\\|1|00000000|00000000|0|0" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for every case, so that no edit is carried over. The order matters:
        // reported values first, then the shared edit, then the case's own, then the Apply.
        Morvantis m;
        m.serial = QStringLiteral("10456");
        m.model = c.model;
        AsReported(m);
        EditNetwork(m);
        c.edit(m);
        m.InspectorApply();
        // Exactly one datagram: the time group has no edit and must stay silent.
        EXPECT_EQ(Heard(), QList<QByteArray>({ c.datagram }));
        EXPECT_FALSE(ValueController::IsChanged(m.deviceName));
        EXPECT_FALSE(ValueController::IsChanged(m.interfaceCount));
    }
    EXPECT_TRUE(hooks.messages.isEmpty());
}

// When the controller's addresses change, the application has to go on using the interface it
// reached the device by. 2 stands for B; 0 and 1 both lead to A.
TEST_F(LocalControllerOnItsOwnNetwork, TheReachedInterfaceGivesTheControllersAddress)
{
    for (const qint64 via : { 0, 1, 2 }) {
        SCOPED_TRACE(via);
        Morvantis m;
        m.pingInterface = via;
        AsReported(m);
        EditNetwork(m);
        // The interface count is still 1 here, and B's address is taken all the same when B was
        // the way in.
        m.ipAddressB->setUserValue(false, QStringLiteral("10.0.0.5"));
        m.subnetMaskB->setUserValue(false, QStringLiteral("255.0.0.0"));
        m.InspectorApply();
        EXPECT_EQ(Heard().size(), 1);
        EXPECT_EQ(Variant::ToString(m.ipAddress->value()).toStdString(),
                  via == 2 ? "10.0.0.5" : "192.168.1.10");
        EXPECT_EQ(Variant::ToString(m.subnetMask->value()).toStdString(),
                  via == 2 ? "255.0.0.0" : "255.255.255.0");
        // The new address is stored as a known value, not as an edit, so it does not lead to
        // another datagram.
        EXPECT_FALSE(ValueController::IsChanged(m.ipAddress));
    }
}

// Both groups in one Apply, the network datagram first. The model is then changed on the same
// controller to compare the time datagram of the first generation.
TEST_F(LocalControllerOnItsOwnNetwork, TimeDatagramAfterTheNetworkOne)
{
    // Reported as 0 so that the 2 set below is a real change of mode.
    controller.ntpMode->setValue(qint64(0));
    EditNetwork();
    // A year of three digits shows the padding: 987 is written as 0987, and the other fields get
    // two digits.
    controller.time->setUserValue(false, QDateTime(QDate(987, 3, 9), QTime(7, 5, 2), QTimeZone::utc()));
    controller.timezoneRegion->setUserValue(false, QStringLiteral("America"));
    controller.timezoneLocation->setUserValue(false, QStringLiteral("New York"));
    controller.ntpMode->setUserValue(false, qint64(2));
    controller.ntpSource->setUserValue(false, QStringLiteral("ntp.example.net"));
    // The interval ends up as maxpoll 10 in the source line. minpoll is 6 although nothing here
    // sets it.
    controller.ntpInterval->setUserValue(false, qint64(10));
    controller.formatDate->setUserValue(false, qint64(2));
    controller.formatTime->setUserValue(false, qint64(1));
    controller.InspectorApply();
    // The second generation's source list ends with a line feed.
    EXPECT_EQ(Heard(),
              QList<QByteArray>({ "#SET|10456|C0A8010A|FFFFFF00|C0A80101|0|Stage|1|00000000|00000000|0|0",
                                  "#TIME|10456|0987|03|09|07|05|02|server ntp.example.net iburst minpoll 6 "
                                  "maxpoll 10\n|America/New_York|18" }));
    EXPECT_FALSE(ValueController::IsChanged(controller.timezoneLocation));

    // The first generation: eight fields whatever the NTP settings.
    controller.model = 50;
    // Only the zone is edited, so no network datagram follows. The edit causes a time datagram but
    // does not appear in it, as this generation has no field for the zone.
    controller.timezoneLocation->setUserValue(false, QStringLiteral("Chicago"));
    controller.InspectorApply();
    EXPECT_EQ(Heard(), QList<QByteArray>({ "#TIME|10456|0987|03|09|07|05|02" }));
}

// A failed send must leave everything as it was: edits still marked so that the user can apply
// again, one message for each group, and the known address not moved to one the controller never
// received.
TEST_F(LocalControllerOnItsOwnNetwork, SettingsThatNoInterfaceTookStayPending)
{
    EditNetwork();
    controller.timezoneRegion->setUserValue(false, QStringLiteral("Europe"));
    // With loopback down, the private network has no interface that could take the datagram, so
    // both sends fail.
    ASSERT_TRUE(network.ip(
        { QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("down") }));
    controller.InspectorApply();
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("The network settings were not sent."));
    EXPECT_EQ(hooks.messages[1].text, QStringLiteral("The time settings were not sent."));
    EXPECT_TRUE(ValueController::IsChanged(controller.deviceName));
    EXPECT_TRUE(ValueController::IsChanged(controller.ipAddressA));
    EXPECT_TRUE(ValueController::IsChanged(controller.timezoneRegion));
    EXPECT_EQ(Variant::ToString(controller.ipAddress->value()), QStringLiteral("192.168.1.99"));
}

// The bar separates the datagram's fields: "Left|Right" would push "Right" into the place of the
// interface count. Such a group is refused as a whole, and the other group is sent regardless.
TEST_F(LocalControllerOnItsOwnNetwork, AFieldWithABarIsRefusedAndStaysPending)
{
    EditNetwork();
    controller.deviceName->setUserValue(false, QStringLiteral("Left|Right"));
    controller.timezoneRegion->setUserValue(false, QStringLiteral("Europe"));
    controller.timezoneLocation->setUserValue(false, QStringLiteral("Berlin"));
    controller.InspectorApply();

    // The time group is sent on its own; the network group waits for a fix.
    const QList<QByteArray> heard = Heard();
    ASSERT_EQ(heard.size(), 1);
    // The empty field between the two bars is the source list, which was reported empty and not
    // edited. The date is the one from SetUp.
    EXPECT_EQ(heard[0], QByteArray("#TIME|10456|2024|01|01|00|00|00||Europe/Berlin|0"));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("The network settings were not sent."));
    EXPECT_TRUE(ValueController::IsChanged(controller.deviceName));
    EXPECT_TRUE(ValueController::IsChanged(controller.ipAddressA));
    EXPECT_EQ(Variant::ToString(controller.ipAddress->value()), QStringLiteral("192.168.1.99"));
    EXPECT_FALSE(ValueController::IsChanged(controller.timezoneLocation));

    // A NUL in the time zone refuses the time group.
    controller.deviceName->setUserValue(false, QStringLiteral("Left"));
    controller.timezoneLocation->setUserValue(false,
                                              QStringLiteral("Ber") + QChar(0) + QStringLiteral("lin"));
    controller.InspectorApply();
    const QList<QByteArray> second = Heard();
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(second[0].startsWith("#SET|10456|C0A8010A|"));
    // The list still holds the message from the first Apply, so the new one is at index 1.
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages[1].text, QStringLiteral("The time settings were not sent."));
    EXPECT_TRUE(ValueController::IsChanged(controller.timezoneLocation));
    EXPECT_FALSE(ValueController::IsChanged(controller.deviceName));
}
