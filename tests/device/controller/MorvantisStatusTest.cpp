/*
 * Drives a controller object from the outside and checks both what it stores and what it sends.
 * Tables of discovery replies go through UpdateFromPingString and tables of reachability settings
 * through UpdateOnlineState, on a controller that opens no WebSocket. A fixture then runs a real
 * controller against a local device double, to follow its live connection and its firmware uploads
 * up to the last answer the listener gets. Uploads that cannot start are checked without the
 * double. The last group checks the packed settings (format flags, network options, time server
 * lists, time zones, active show), where a value known from the device and the user's edit of it
 * are separate sides of one slot.
 */
#include "CaseNames.h"
#include "DeviceDouble.h"
#include "LogCapture.h"
#include "PrivateNetwork.h"
#include "RecordingHTTPListener.h"
#include "TestSupport.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/websocket/WebSocketClient.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A controller whose WebSocket is only counted, never opened.
class QuietController : public Morvantis
{
public:
    // Replaces the real connection attempt, so a test can see that a reply asked for one without
    // any network traffic. It also keeps the live connection down, which the online state rows
    // rely on.
    void WebSocketEstablish() override { ++establishCalls; }
    int establishCalls = 0;
};

// Reads the device side of a slot, what the controller reported, and not a pending edit of the
// user.
QString text(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->value());
}

qint64 number(const ValueControllerSlot &controller)
{
    return Variant::ToInt64(controller->value());
}

// Reads the user's side of the slot, which the user setters change while number() goes on showing
// the device side.
qint64 userNumber(const ValueControllerSlot &controller)
{
    return Variant::ToInt64(controller->userValue());
}

// A second-generation controller's reply with both ports in use.
QStringList Reply(std::initializer_list<std::pair<int, QString>> changes = {}, int size = 21)
{
    // The position is the meaning, and the rows below change fields by index: 1 is LAN A's
    // address, 7 the model, 10 the password flag, 11 the running show, 12 phyCount, 13 the ports
    // in use, 14 to 16 LAN B's address, mask and DHCP flag, 17 and 18 the MAC addresses, 19 the
    // network options and 20 the format flags.
    QStringList fields { "10042",
                         "192.168.1.50",
                         "5.2.0",
                         "Stage",
                         "255.255.255.0",
                         "192.168.1.1",
                         "1",
                         "200",
                         "x",
                         "2026-01-01 12:00:00",
                         "Y",
                         "/mnt/card/shows/Demo",
                         "2",
                         "2",
                         "10.0.1.50",
                         "255.255.0.0",
                         "0",
                         "02:00:00:00:00:0a",
                         "02:00:00:00:00:0b",
                         "5",
                         "21" };
    // Changes go in before the cut, so an index has to lie within 0 to 20 whatever the size, and a
    // change at or past the size is lost again.
    for (const auto &[index, value] : changes)
        fields[index] = value;
    // The size is a count, so 10 keeps fields 0 to 9 and 13 keeps fields 0 to 12.
    return fields.mid(0, size);
}

// ---- The discovery reply

struct PingCase
{
    // Serves as the printed value of the row and as the source of its test name, so two rows
    // should not share one.
    const char *what;
    // Gives the controller a known state, so that a row can show what the second reply changes,
    // clears or leaves alone.
    QStringList before; // applied first, when not empty
    QStringList reply;
    // The LAN port the reply came through: 1 for LAN A, 2 for LAN B, and 0 where none is given.
    qint64 port;
    // What UpdateFromPingString has to return for the second reply: true only if it altered
    // something the controller keeps.
    bool changed;
    std::function<void(QuietController &)> check;
    // How many log lines must say that a field is not an IPv4 address. Rows that leave it out get
    // 0, so they also check that no such line appears.
    int ignoredAddresses = 0;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's text. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const PingCase &c, std::ostream *out)
{
    *out << c.what;
}

// Holds the fields that do not depend on the port the reply came through, so rows for LAN A and
// LAN B share it. The main address, mask and DHCP flag do depend on it and are left to ExpectMain.
void ExpectBothPorts(QuietController &c)
{
    EXPECT_TRUE(Variant::ToBool(c.hasPassword->value()));
    // The reply says "/mnt/card/shows/Demo": the card prefix is taken off and a trailing slash
    // added.
    EXPECT_EQ(c.activeShowPath(), "shows/Demo/");
    EXPECT_EQ(c.phyCount, 2);
    EXPECT_EQ(number(c.interfaceCount), 2);
    EXPECT_EQ(text(c.ipAddressB), "10.0.1.50");
    EXPECT_EQ(text(c.subnetMaskB), "255.255.0.0");
    EXPECT_FALSE(Variant::ToBool(c.dhcpB->value()));
    // The reply has these in lower case. They are kept in upper case, which is why a reply
    // differing only in that case counts as unchanged.
    EXPECT_EQ(c.macAddressA, "02:00:00:00:00:0A");
    EXPECT_EQ(c.macAddressB, "02:00:00:00:00:0B");
    // Options 5: querier and gigabit on LAN A; formats 21: date format 5, 24-hour time.
    EXPECT_EQ(number(c.netOptionIGMPQuerierA), 1);
    // 5 is binary 0101: bit 0 is the querier and bit 2 the gigabit option of LAN A, while bits 1
    // and 3 belong to LAN B and are clear.
    EXPECT_EQ(number(c.netOptionIGMPQuerierB), 0);
    EXPECT_EQ(number(c.netOptionGigabitA), 1);
    EXPECT_EQ(number(c.netOptionGigabitB), 0);
    // 21 is 16 + 5: the low four bits give the date format 5 and bit 4 gives the time format 1.
    EXPECT_EQ(number(c.formatDate), 5);
    EXPECT_EQ(number(c.formatTime), 1);
}

// Checks LAN B's own settings, which are stored apart from the main ones even when the reply came
// through LAN B.
void ExpectLanB(QuietController &c, const QString &address, const QString &mask, bool dhcp)
{
    EXPECT_EQ(text(c.ipAddressB), address);
    EXPECT_EQ(text(c.subnetMaskB), mask);
    EXPECT_EQ(Variant::ToBool(c.dhcpB->value()), dhcp);
}

// Not known: the reply did not give it readably, and a request that carries it sends nothing.
void ExpectNotKnown(std::initializer_list<const ValueControllerSlot *> settings)
{
    // Asks valueKnown() and not the value, because a setting that was not read must be told apart
    // from one read as zero or empty.
    for (const ValueControllerSlot *setting : settings)
        EXPECT_FALSE((*setting)->valueKnown()) << qPrintable((*setting)->name());
}

// The main settings follow the port the reply came through, so the same reply gives different
// results here for port 1 and port 2.
void ExpectMain(QuietController &c, const QString &address, const QString &mask, bool dhcp)
{
    EXPECT_EQ(text(c.ipAddress), address);
    EXPECT_EQ(text(c.subnetMask), mask);
    EXPECT_EQ(Variant::ToBool(c.dhcp->value()), dhcp);
}

// Each row is a reply, the port it came through, the expected return value and a check of the
// resulting state. A row with no earlier reply starts from a new controller, so it expects a
// change.
const PingCase kPingCases[] = {
    { "second generation through LAN A",
      {},
      Reply(),
      1,
      true,
      [](QuietController &c) {
          ExpectBothPorts(c);
          ExpectMain(c, "192.168.1.50", "255.255.255.0", true);
      } },
    { "through LAN B the main settings are LAN B's",
      {},
      Reply(),
      2,
      true,
      [](QuietController &c) {
          ExpectBothPorts(c);
          // Fields 14 to 16 now supply the main settings, and the "0" in field 16 turns DHCP off,
          // although LAN A has it on.
          ExpectMain(c, "10.0.1.50", "255.255.0.0", false);
      } },
    { "no LAN index counts as LAN A",
      {},
      Reply(),
      0,
      true,
      [](QuietController &c) {
          // Port 0 must not leave the main settings empty: they come from LAN A exactly as for
          // port 1.
          ExpectMain(c, "192.168.1.50", "255.255.255.0", true);
      } },
    { "third generation",
      {},
      Reply({ { 7, "8448" } }),
      1,
      true,
      [](QuietController &c) {
          // Model 8448 uses the same field layout as model 200, so the full set of checks applies
          // to it unchanged.
          EXPECT_EQ(c.model, 8448);
          ExpectBothPorts(c);
      } },
    { "first generation sends the common fields only, the rest not known",
      {},
      Reply({ { 7, "50" } }, 10),
      1,
      true,
      [](QuietController &c) {
          EXPECT_EQ(c.model, 50);
          EXPECT_FALSE(Variant::ToBool(c.hasPassword->value()));
          // Ten fields end at index 9, so the password flag, the show and all of LAN B are absent.
          // Slots turn to not known, while the password flag reads false and the show path stays
          // empty.
          ExpectNotKnown({ &c.interfaceCount, &c.ipAddressB, &c.subnetMaskB, &c.dhcpB, &c.netOptionGigabitA,
                           &c.formatDate, &c.formatTime });
          EXPECT_EQ(c.activeShowPath(), "");
          ExpectMain(c, "192.168.1.50", "255.255.255.0", true);
      } },
    { "one port in use empties LAN B but keeps its DHCP flag",
      {},
      Reply({ { 13, "1" }, { 16, "1" } }),
      1,
      true,
      [](QuietController &c) {
          EXPECT_EQ(number(c.interfaceCount), 1);
          // Field 13 decides here: the address and mask in fields 14 and 15 are present but
          // dropped, while the "1" in field 16 is still taken as DHCP on.
          ExpectLanB(c, "", "", true);
          // Field 18 holds an address as well, but a port that is not in use shows none. LAN A's
          // is not affected.
          EXPECT_EQ(c.macAddressB, "");
          EXPECT_EQ(c.macAddressA, "02:00:00:00:00:0A");
      } },
    { "without field 13 the ports in use are not known",
      {},
      Reply({}, 13),
      1,
      true,
      [](QuietController &c) {
          // Thirteen fields end at index 12, so the count of ports in use is missing while
          // phyCount, read from field 12, is still there.
          ExpectNotKnown({ &c.interfaceCount, &c.ipAddressB, &c.subnetMaskB });
          EXPECT_EQ(c.phyCount, 2);
          EXPECT_EQ(c.activeShowPath(), "shows/Demo/");
      } },
    { "a shorter reply leaves what it lacks not known", Reply(), Reply({}, 12), 1, true,
      [](QuietController &c) {
          EXPECT_TRUE(Variant::ToBool(c.hasPassword->value()));
          // The earlier full reply had set this to 2. A reply that ends at index 11 sets it back
          // to 0 and clears the MAC address, so old readings do not outlive the reply that gave
          // them.
          EXPECT_EQ(c.phyCount, 0);
          EXPECT_EQ(c.macAddressA, "");
          // These were known after the earlier reply and must become not known again, not keep
          // their former values.
          ExpectNotKnown({ &c.interfaceCount, &c.ipAddressB, &c.subnetMaskB, &c.dhcpB,
                           &c.netOptionIGMPQuerierA, &c.netOptionIGMPQuerierB, &c.netOptionGigabitA,
                           &c.netOptionGigabitB, &c.formatDate, &c.formatTime });
          // LAN A's reading stands: the reply gave it.
          ExpectMain(c, "192.168.1.50", "255.255.255.0", true);
      } },
    { "the same reply with MAC addresses in other case changes nothing",
      Reply({ { 17, "02:00:00:00:00:0A" }, { 18, "02:00:00:00:00:0B" } }), Reply(), 1, false,
      ExpectBothPorts },
    { "the running show in another form is the same show", Reply({ { 11, "/mnt/card/shows/Demo/" } }),
      Reply(), 1, false, ExpectBothPorts },
    { "the running show without the card prefix or the trailing slash",
      {},
      Reply({ { 11, "shows/Demo" } }),
      1,
      true,
      ExpectBothPorts },
    { "a lower-case y is a password",
      {},
      Reply({ { 10, "y" } }),
      1,
      true,
      [](QuietController &c) {
          // The flag is compared without regard to letter case, so "y" and "Y" both mean that a
          // password is set.
          EXPECT_TRUE(Variant::ToBool(c.hasPassword->value()));
      } },
    { "N is no password", Reply(), Reply({ { 10, "N" } }), 1, true,
      [](QuietController &c) {
          EXPECT_FALSE(Variant::ToBool(c.hasPassword->value()));
      } },
    // Read as no address, and the controller still reached where it was.
    { "address fields that are not dotted IPv4 are not read", Reply(),
      Reply({ { 1, "evil.example/x" }, { 14, "10.0.1.50:81" } }), 1, true,
      [](QuietController &c) {
          ExpectNotKnown({ &c.ipAddressA, &c.ipAddressB });
          EXPECT_EQ(text(c.ipAddress), "192.168.1.50");
      },
      2 },
    { "an address field A with a host after an at sign is the common check's", Reply(),
      Reply({ { 1, "192.168.1.50@10.0.0.9" } }), 1, true,
      [](QuietController &c) {
          // The text starts with a well-formed address, so the whole field has to be checked and
          // not just its beginning.
          ExpectNotKnown({ &c.ipAddressA });
          EXPECT_EQ(text(c.ipAddress), "192.168.1.50");
      },
      1 },
    { "0.0.0.0 is an address and an empty one is not read", Reply(), Reply({ { 1, "0.0.0.0" }, { 14, "" } }),
      1, true,
      [](QuietController &c) {
          EXPECT_EQ(text(c.ipAddressA), "0.0.0.0");
          ExpectNotKnown({ &c.ipAddressB });
          EXPECT_EQ(text(c.ipAddress), "0.0.0.0");
      } },
    { "a port count that is no number is not read and empties nothing",
      {},
      Reply({ { 13, "two" } }),
      1,
      true,
      [](QuietController &c) {
          ExpectNotKnown({ &c.interfaceCount });
          // An unreadable count must not be taken for "one port", which would empty LAN B: its
          // fields are kept as the reply gave them.
          ExpectLanB(c, "10.0.1.50", "255.255.0.0", false);
      } },
    { "a port count the page lacks is not read",
      {},
      Reply({ { 13, "7" } }),
      1,
      true,
      [](QuietController &c) {
          // 7 is a proper number but not a choice the page offers, so it is treated like an
          // unreadable one.
          ExpectNotKnown({ &c.interfaceCount });
      } },
    { "a byte past 255 is not read, bits 5 to 7 of one are left out",
      {},
      Reply({ { 19, "266" }, { 20, "231" } }),
      1,
      true,
      [](QuietController &c) {
          // 266 does not fit a byte. Cut to eight bits it would be 10 and would switch on LAN B's
          // options, so the whole field is refused.
          ExpectNotKnown({ &c.netOptionIGMPQuerierA, &c.netOptionIGMPQuerierB, &c.netOptionGigabitA,
                           &c.netOptionGigabitB });
          // 231 is 224 + 7: the low four bits give date format 7, bit 4 is clear, and the 224 in
          // bits 5 to 7 shows up in neither setting.
          EXPECT_EQ(number(c.formatDate), 7);
          EXPECT_EQ(number(c.formatTime), 0);
      } },
    { "a date format the page lacks is not read, the time format is",
      {},
      Reply({ { 20, "25" } }),
      1,
      true,
      [](QuietController &c) {
          // 25 is 16 + 9. Date format 9 is not offered and becomes not known, while bit 4 is
          // judged separately and still gives time format 1.
          ExpectNotKnown({ &c.formatDate });
          EXPECT_EQ(number(c.formatTime), 1);
      } },
    // Bits the page does not show (4-7 of the options, 5-7 of the formats)
    // are kept as given, to go back so.
    { "the same reply with bits beyond the kept ones changes nothing", Reply({ { 19, "243" }, { 20, "37" } }),
      Reply({ { 19, "243" }, { 20, "37" } }), 1, false,
      [](QuietController &c) {
          // 243 is 240 + 3, and the 240 lies in bits that have no slot. It must come back whole,
          // or sending the options would clear bits the device had set.
          EXPECT_EQ(c.netOptionsValue(), 243);
          EXPECT_EQ(c.netOptionsUserValue(), 243);
          // 37 is 32 + 5: date format 5, time format 0, and bit 5 carried along on the user's side
          // too.
          EXPECT_EQ(c.formatFlagsUserValue(), 37);
          EXPECT_EQ(number(c.formatDate), 5);
          EXPECT_EQ(number(c.formatTime), 0);
      } },
    { "a change of a kept bit alone is a change", Reply({ { 19, "243" }, { 20, "37" } }),
      Reply({ { 19, "242" }, { 20, "53" } }), 1, true,
      [](QuietController &c) {
          // 242 differs from 243 only in bit 0, and 53 from 37 only in bit 4, which turns the time
          // format on. The high bits are equal in both replies.
          EXPECT_EQ(c.netOptionsValue(), 242);
          EXPECT_EQ(number(c.formatTime), 1);
      } },
};

// Needs no members: every test builds its own controller, so no state passes from one row to the
// next.
class ControllerPingReply : public ::testing::TestWithParam<PingCase>
{
};

// Applies the optional first reply, then measures only the second one: its return value, the
// connection attempt, the resulting fields and the log lines.
TEST_P(ControllerPingReply, AppliesTheControllersFields)
{
    const PingCase &row = GetParam();
    QuietController controller;
    const QString mac = QStringLiteral("02:00:00:00:00:0A");
    // An empty list stands for "no earlier reply" and must not be applied as if it were a reply
    // with no fields.
    if (!row.before.isEmpty())
        controller.UpdateFromPingString(row.before, mac, row.port, QString());
    // Taken after the first reply, because that one raises the counter as well.
    const int establishedBefore = controller.establishCalls;
    // Created after the first reply, so that the count of ignored addresses covers the second one
    // only.
    LogCapture log;
    EXPECT_EQ(controller.UpdateFromPingString(row.reply, mac, row.port, QString()), row.changed);
    // Every reply gives the connection its chance.
    EXPECT_GT(controller.establishCalls, establishedBefore);
    // Runs after the call above, since it looks at the state which that reply left behind.
    row.check(controller);
    EXPECT_EQ(log.lines.filter(QStringLiteral("not an IPv4 address")).size(), row.ignoredAddresses)
        << qPrintable(log.lines.join(QLatin1Char('\n')));
}

// Makes each row a test of its own, named after its text, so that one failing row does not hide
// the others.
INSTANTIATE_TEST_SUITE_P(Replies, ControllerPingReply, ::testing::ValuesIn(kPingCases),
                         TestSupport::NamedBy<&PingCase::what>());

// ---- The online state

struct StateCase
{
    const char *what;
    qint64 model;
    QString firmware;
    // Puts the controller in the wanted condition after model and firmware are set. A row that
    // does nothing here tests a new controller's own flags.
    std::function<void(Device &)> setUp;
    qint64 state;
};

// Clears what would settle the state before generation, firmware and connection are looked at: the
// unknown flag and an expired timeout. The rows with a timeout of 0 are offline.
void Reachable(Device &d)
{
    d.stateUnknown = false;
    d.refreshTimeout = 3;
}

const StateCase kStateCases[] = {
    { "first generation, whatever its firmware", 50, "4.0.0", Reachable, Device::kStateFirstGeneration },
    { "first generation without a version", 50, "", Reachable, Device::kStateFirstGeneration },
    { "firmware 4.9.9 is too old", 200, "4.9.9", Reachable, Device::kStateFirmwareTooOld },
    { "no known firmware counts as too old", 200, "", Reachable, Device::kStateFirmwareTooOld },
    { "5.0.0d1 without its live connection", 200, "5.0.0d1", Reachable, Device::kStateLiveConnectionClosed },
    { "third generation without its live connection", 8448, "5.2.0", Reachable,
      Device::kStateLiveConnectionClosed },
    { "timed out", 200, "5.2.0",
      [](Device &d) {
          // Starts from a reachable controller and spoils one thing, so the result can only come
          // from the expired timeout.
          Reachable(d);
          d.refreshTimeout = 0;
      },
      Device::kStateOffline },
    { "timed out first generation", 50, "", [](Device &d) { d.stateUnknown = false; },
      Device::kStateOffline },
    { "pinging disabled", 200, "5.2.0",
      [](Device &d) {
          Reachable(d);
          d.pingDisabled = true;
      },
      Device::kStatePingDisabled },
    { "unknown", 200, "5.2.0", [](Device &) {}, Device::kStateUnknown },
};

// No row can reach the online state, because the controller used here opens no connection. The
// best outcome for a good firmware is therefore a closed live connection.
TEST(ControllerOnlineState, FollowsGenerationFirmwareAndConnection)
{
    for (const StateCase &row : kStateCases) {
        QuietController controller;
        controller.model = row.model;
        // The slot holds the version packed into a number, so the row's text goes through the same
        // conversion. An empty text gives the "no known firmware" rows.
        controller.firmware->setValue(StringConversions::VersionStringToUInt32(row.firmware));
        row.setUp(controller);
        // The result is both returned and stored, and the two must agree.
        EXPECT_EQ(controller.UpdateOnlineState(), row.state) << row.what;
        EXPECT_EQ(controller.onlineState, row.state) << row.what;
    }
}

// ---- Against the device double

bool WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A short write counts as failure too. For empty data zero bytes written equal a size of zero,
    // so an empty file is a success.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Connects a full controller to a device double on this machine, so replies, WebSocket traffic and
// uploads take their real paths.
class ControllerBehindTheDouble : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can take the
        // network, the directory and the double as ready.
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(device.start());
    }

    // The double's reply, as a directly polled controller's answer: its
    // address becomes the external address.
    void ApplyReply()
    {
        controller.UpdateFromPingString(Reply({ { 1, "127.0.0.1" } }), QStringLiteral("02:00:00:00:00:0A"), 1,
                                        device.address());
        // Set by hand so that UpdateOnlineState gets past its unknown and offline answers and
        // reaches the live connection.
        controller.stateUnknown = false;
        controller.refreshTimeout = 3;
    }

    // The uploads that reached the double.
    QList<QJsonObject> uploads() const
    {
        // The double's record grows over the whole test, so a second upload is found at index 1
        // and the first remains at index 0.
        QList<QJsonObject> found;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (entry.value(QLatin1String("path")).toString() == QLatin1String("/cgi-bin/mvupload.cgi"))
                found << entry;
        return found;
    }

    // An upload delivers any number of progress lines and then one closing answer, so it is
    // finished when the newest answer is not a progress line.
    bool Finished(const RecordingHTTPListener &listener) const
    {
        // The empty check has to come first, since back() on an empty vector is undefined.
        return !listener.answers.empty()
            && listener.answers.back().requestType != MVHTTPListener::kProgressLine;
    }

    // Members are destroyed from the last to the first: the controller goes before the double it
    // talks to, and the double before the network.
    PrivateNetwork network;
    QTemporaryDir files;
    DeviceDouble device;
    Morvantis controller;
};

TEST_F(ControllerBehindTheDouble, IsOnlineOnceItsLiveConnectionIsUp)
{
    ApplyReply();
    // Applying the reply alone must create the socket, without a further call from the test.
    ASSERT_TRUE(controller.link().mWebSocket);
    // The socket exists but is not connected yet, and existing is not enough to count as online.
    EXPECT_EQ(controller.UpdateOnlineState(), Device::kStateLiveConnectionClosed);
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller.isWebSocketConnected(); }));
    EXPECT_EQ(controller.UpdateOnlineState(), Device::kStateOnline);

    // The connection is ended from the device's side, so the controller has to notice the loss by
    // itself. The wait gives it time to do so.
    ASSERT_TRUE(device.dropWebSocket());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !controller.isWebSocketConnected(); }));
    // The timeout has not run out, so the state falls back to a closed connection and not to
    // offline.
    EXPECT_EQ(controller.UpdateOnlineState(), Device::kStateLiveConnectionClosed);
}

TEST_F(ControllerBehindTheDouble, FirmwareGoesToThePreferredAddressWithItsProgress)
{
    QByteArray image;
    // 13 is odd, so the low bytes run through all 256 values, zero bytes and line breaks included.
    // An upload that treated the image as text would change its hash.
    for (int i = 0; i < 5000; ++i)
        image.append(char(i * 13));
    // The space in the name checks that the file name survives the encoding in the multipart
    // header.
    const QString path = files.filePath(QStringLiteral("mv image.m3f"));
    ASSERT_TRUE(WriteFile(path, image));
    // Only the external address leads to the double.
    controller.ipAddress->setValue(QStringLiteral("10.200.0.1"));
    // The IP address above is filled in as well, so the upload arriving at the double shows that
    // the external address is preferred.
    controller.externalAddress->setValue(device.address());

    RecordingHTTPListener listener;
    controller.UpdateFirmware(path, &listener);
    // UpdateFirmware only starts the upload. An answer given inside the call would already be in
    // the list here.
    EXPECT_TRUE(listener.answers.empty());
    ASSERT_TRUE(TestSupport::waitFor([&] { return Finished(listener); }));

    // Collects text and percentage of the progress lines in the order they came, leaving out the
    // closing answer.
    std::vector<std::pair<QByteArray, qint64>> progress;
    for (const HTTPAnswer &answer : listener.answers)
        if (answer.requestType == MVHTTPListener::kProgressLine)
            progress.emplace_back(answer.reply, answer.userData.toLongLong());
    // The double's reply ends with a line feed: the empty piece after it is the last line.
    const std::vector<std::pair<QByteArray, qint64>> expected {
        { "Receiving", 5 }, { "Erasing", 10 }, { "Writing", 55 }, { "Update complete", 100 }, { "", -1 }
    };
    // Comparing whole lists catches a lost, doubled or reordered line. The empty last piece has no
    // percentage and is reported as -1.
    EXPECT_EQ(progress, expected);
    // The closing answer carries request type 0, no error and the reply body with its "[100]"
    // marker still in place, while the progress lines above come without theirs.
    const HTTPAnswer &last = listener.answers.back();
    EXPECT_EQ(last.requestType, 0);
    EXPECT_EQ(last.errorCode, 0);
    EXPECT_TRUE(last.reply.contains("[100]Update complete"));

    const QList<QJsonObject> sent = uploads();
    // Exactly one request: the firmware must not be sent twice.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QLatin1String("method")).toString(), "POST");
    const QJsonArray parts = sent[0].value(QLatin1String("parts")).toArray();
    ASSERT_EQ(parts.size(), 1);
    const QJsonObject part = parts[0].toObject();
    EXPECT_EQ(part.value(QLatin1String("name")).toString(), "mvfile");
    EXPECT_EQ(part.value(QLatin1String("filename_decoded")).toString(), "mv image.m3f");
    // Compares the hash of what arrived with that of the image, which covers length and content in
    // one check.
    EXPECT_EQ(part.value(QLatin1String("sha256")).toString(),
              QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()));

    // Without an external address the IP address is the preferred one; an empty file is an empty part.
    const QString empty = files.filePath(QStringLiteral("empty.m3f"));
    ASSERT_TRUE(WriteFile(empty, {}));
    // The external address must be emptied, or it would still be preferred and the IP address
    // would go untested.
    controller.externalAddress->setValue(QString());
    controller.ipAddress->setValue(device.address());
    // A new listener is needed, because the first one already ends with a closing answer and
    // Finished would be true at once.
    RecordingHTTPListener second;
    controller.UpdateFirmware(empty, &second);
    ASSERT_TRUE(TestSupport::waitFor([&] { return Finished(second); }));
    EXPECT_EQ(second.answers.back().errorCode, 0);
    // The count covers both uploads of this test, so 2 means that the empty file was sent as well
    // and not skipped.
    ASSERT_EQ(uploads().size(), 2);
    EXPECT_EQ(uploads()[1]
                  .value(QLatin1String("parts"))
                  .toArray()[0]
                  .toObject()
                  .value(QLatin1String("size"))
                  .toInt(),
              0);
}

TEST_F(ControllerBehindTheDouble, ARefusedUploadEndsWithTheStatus)
{
    const QString path = files.filePath(QStringLiteral("image.m3f"));
    ASSERT_TRUE(WriteFile(path, "image"));
    controller.externalAddress->setValue(device.address());
    // Has to be set before the upload starts, so that the double already answers this path with
    // status 500.
    ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/cgi-bin/mvupload.cgi"),
                                        QJsonObject { { QStringLiteral("status"), 500 } }));
    RecordingHTTPListener listener;
    controller.UpdateFirmware(path, &listener);
    ASSERT_TRUE(TestSupport::waitFor([&] { return Finished(listener); }));
    // The HTTP status itself is handed on as the error code, and no reply body comes with it.
    EXPECT_EQ(listener.answers.back().errorCode, 500);
    EXPECT_TRUE(listener.answers.back().reply.isEmpty());
}

// ---- Uploads that cannot start

struct RefusedCase
{
    // Names the row in every failure message, since all rows run inside one test.
    const char *what;
    QString ipAddress;
    QString externalAddress;
    // When false, the upload gets a path in the same directory at which nothing was created.
    bool fileExists;
    // When true, the test takes every HTTP socket of the controller before the upload is tried.
    bool poolBusy;
    // A piece of the expected message. It has to occur in exactly one captured line, so the part
    // after a colon may be left out.
    QString log;
};

// A refused upload must still report to its listener, once and later, or a caller that waits for
// the end would wait forever.
TEST(ControllerFirmwareRefused, TheListenerHearsMinusOneOnTheNextTurn)
{
    // Each row fails for one reason only: the last two have a well-formed address, so that the
    // file or the sockets are what stops them.
    const RefusedCase cases[] = {
        { "no address at all", "", "", true, false, "UpdateFirmware: not a device address: " },
        { "an address that is no host", "", "bad host:99999", true, false,
          "UpdateFirmware: not a device address: bad host:99999" },
        { "an unreadable file", "127.0.0.1:9", "", false, false,
          "UpdateFirmware: cannot read the firmware file: " },
        { "every socket busy", "127.0.0.1:9", "", true, true, "No HTTP Sockets Available" },
    };
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString path = files.filePath(QStringLiteral("image.m3f"));
    ASSERT_TRUE(WriteFile(path, "image"));
    for (const RefusedCase &row : cases) {
        QuietController controller;
        controller.ipAddress->setValue(row.ipAddress);
        controller.externalAddress->setValue(row.externalAddress);
        if (row.poolBusy) {
            // Each successful call takes one socket, so kHTTPSocketCount calls leave none for the
            // upload.
            for (int slot = 0; slot < Device::kHTTPSocketCount; ++slot)
                ASSERT_TRUE(controller.NextAvailableHTTPSocket());
        }
        LogCapture log;
        RecordingHTTPListener listener;
        controller.UpdateFirmware(row.fileExists ? path : files.filePath(QStringLiteral("missing.m3f")),
                                  &listener);
        // The listener must not be called from within UpdateFirmware, where the caller may not be
        // ready for an answer yet.
        EXPECT_TRUE(listener.answers.empty()) << row.what;
        ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.answers.empty(); })) << row.what;
        // One answer and no more, so the failure is not reported a second time.
        ASSERT_EQ(listener.answers.size(), 1u) << row.what;
        EXPECT_EQ(listener.answers[0].errorCode, Device::kFirmwareUploadNotStarted) << row.what;
        EXPECT_EQ(listener.answers[0].requestType, 0) << row.what;
        EXPECT_TRUE(listener.answers[0].reply.isEmpty()) << row.what;
        // No percentage is attached, which sets this apart from a progress line.
        EXPECT_TRUE(Variant::IsNil(listener.answers[0].userData)) << row.what;
        EXPECT_TRUE(log.lines.filter(row.log).size() == 1)
            << row.what << ": " << qPrintable(log.lines.join(QLatin1Char('\n')));
        // No request went out: the slots were free or are the test's own.
        if (!row.poolBusy) {
            // Being able to take every socket now shows that the refused upload holds none of
            // them.
            for (int slot = 0; slot < Device::kHTTPSocketCount; ++slot)
                ASSERT_TRUE(controller.NextAvailableHTTPSocket()) << row.what;
        }
    }
}

// ---- Setting accessors

TEST(ControllerSettingAccessors, ANewControllerReadsZeroAndEmpty)
{
    // Reading before any reply has arrived must give plain zeros and empty text, although no
    // setting has been filled in.
    Morvantis controller;
    EXPECT_EQ(controller.formatFlagsValue(), 0);
    EXPECT_EQ(controller.netOptionsValue(), 0);
    EXPECT_EQ(controller.ntpSourceListValue(), "");
    EXPECT_EQ(controller.sdCardStatus(), 0);
}

TEST(ControllerSettingAccessors, FormatFlagsUnpackAndPack)
{
    struct Case
    {
        quint8 flags;
        qint64 date, time;
        // What the getter returns afterwards. It differs from the input where bits 5 to 7 were
        // set.
        quint8 readBack;
    };
    // 0xE7 gives date 7 and time 0 and reads back as 0x07, so this setter drops the high bits
    // which a discovery reply keeps. 0x1F shows that it takes date 15, although a reply does not
    // accept every date format.
    const Case cases[]
        = { { 0x15, 5, 1, 0x15 }, { 0xE7, 7, 0, 0x07 }, { 0x1F, 15, 1, 0x1F }, { 0, 0, 0, 0 } };
    for (const Case &c : cases) {
        Morvantis controller;
        controller.setFormatFlagsValue(c.flags);
        EXPECT_EQ(number(controller.formatDate), c.date) << int(c.flags);
        EXPECT_EQ(number(controller.formatTime), c.time) << int(c.flags);
        EXPECT_EQ(controller.formatFlagsValue(), c.readBack) << int(c.flags);
        // The user form edits and leaves the device values alone.
        Morvantis edited;
        // Uses a second, new controller, so that a device value of 0 afterwards proves that the
        // edit did not reach that side.
        edited.setFormatFlagsUserValue(c.flags);
        EXPECT_EQ(userNumber(edited.formatDate), c.date) << int(c.flags);
        EXPECT_EQ(edited.formatFlagsUserValue(), c.readBack) << int(c.flags);
        EXPECT_EQ(edited.formatFlagsValue(), 0) << int(c.flags);
    }
    Morvantis controller;
    controller.setFormatFlagsValue(0x15);
    // The two slots hold different integer types, signed and unsigned. The check pins this, as
    // comparing the numbers alone would not show a change.
    EXPECT_EQ(controller.formatDate->value().metaType().id(), QMetaType::ULongLong);
    EXPECT_EQ(controller.formatTime->value().metaType().id(), QMetaType::LongLong);
    // The sum is not masked.
    controller.formatDate->setValue(16);
    // The value is date plus 16 times time, so date 16 with time 0 gives 16, the same as date 0
    // with time 1. Time 2 gives 32.
    controller.formatTime->setValue(0);
    EXPECT_EQ(controller.formatFlagsValue(), 16);
    controller.formatDate->setValue(0);
    controller.formatTime->setValue(2);
    EXPECT_EQ(controller.formatFlagsValue(), 32);
}

TEST(ControllerSettingAccessors, NetworkOptionsUnpackAndPack)
{
    struct Case
    {
        quint8 options;
        qint64 querierA, querierB, gigabitA, gigabitB;
    };
    // 0x05 sets bits 0 and 2, both of LAN A. 0xFA sets bits 1 and 3 for LAN B along with the four
    // high bits, which have no slot.
    const Case cases[]
        = { { 0x05, 1, 0, 1, 0 }, { 0xFA, 0, 1, 0, 1 }, { 0x0F, 1, 1, 1, 1 }, { 0, 0, 0, 0, 0 } };
    for (const Case &c : cases) {
        Morvantis controller;
        controller.setNetOptionsValue(c.options);
        EXPECT_EQ(number(controller.netOptionIGMPQuerierA), c.querierA) << int(c.options);
        EXPECT_EQ(number(controller.netOptionIGMPQuerierB), c.querierB) << int(c.options);
        EXPECT_EQ(number(controller.netOptionGigabitA), c.gigabitA) << int(c.options);
        EXPECT_EQ(number(controller.netOptionGigabitB), c.gigabitB) << int(c.options);
        // Only the low four bits return: 0xFA reads back as 0x0A.
        EXPECT_EQ(controller.netOptionsValue(), c.options & 0x0F) << int(c.options);
        Morvantis edited;
        edited.setNetOptionsUserValue(c.options);
        EXPECT_EQ(edited.netOptionsUserValue(), c.options & 0x0F) << int(c.options);
        EXPECT_EQ(edited.netOptionsValue(), 0) << int(c.options);
    }
    Morvantis controller;
    controller.setNetOptionsValue(0x05);
    // Only the querier bit is lost: -1 counts as off, so 0x05 becomes 0x04 and the negative number
    // does not spill into the other bits.
    controller.netOptionIGMPQuerierA->setValue(-1);
    EXPECT_EQ(controller.netOptionsValue(), 0x04);
}

// Each text is parsed once into the device side and once into the user's side, then read back in
// both forms: "host+seconds" for the third generation and a "server" line for the earlier ones.
TEST(ControllerSettingAccessors, NtpSourceListsParseAndReadBack)
{
    const QString pool = Morvantis::publicNTPPool();
    const QString member = Morvantis::publicNTPPoolMember();
    // A part the list does not give readably: the device value not known,
    // the user's as it was (keep.example, interval 8, Advanced).
    const QVariant notRead;
    struct Case
    {
        QString text;
        // The exponent of the poll time in seconds, rounded up to a power of two: 600 gives 10, as
        // 1024 is the first power not below it, and 4097 gives 13 for 8192.
        QVariant interval;
        QVariant source;
        // 0 is Manual, 1 the public pool at interval 12, and 2 any other server or interval. In
        // mode 1 a pool member reads back as the pool itself.
        QVariant mode;
        QString thirdGeneration; // read back (the user's side where a part is not read)
        // Here maxpoll is the interval and minpoll lies six below it, but not under 6: 12 gives 6,
        // 13 gives 7 and 17 gives 11.
        QString earlier;
    };
    // Each row starts from a chosen server keep.example with interval 8.
    const Case cases[] = {
        { pool + "+4096", 12, pool, 1, pool + "+4096", "server " + pool + " iburst minpoll 6 maxpoll 12\n" },
        { pool + "+3000", 12, pool, 1, pool + "+4096", "server " + pool + " iburst minpoll 6 maxpoll 12\n" },
        { pool + "+4097", 13, pool, 2, pool + "+8192", "server " + pool + " iburst minpoll 7 maxpoll 13\n" },
        { member + "+4096", 12, member, 1, pool + "+4096",
          "server " + pool + " iburst minpoll 6 maxpoll 12\n" },
        { "10.0.0.5+600", 10, "10.0.0.5", 2, "10.0.0.5+1024",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n" },
        { "10.0.0.5 10.0.0.6+600", 10, "10.0.0.5", 2, "10.0.0.5+1024",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n" },
        // Blanks, tabs and a line end around the parts are none of them.
        { " \t10.0.0.5\t10.0.0.6 + 600\r\n", 10, "10.0.0.5", 2, "10.0.0.5+1024",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n" },
        // Seconds that are no whole number, and a first host that is no host.
        { "10.0.0.5 10.0.0.6+600+9", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        { "iburst+600", 10, notRead, notRead, "keep.example+1024",
          "server keep.example iburst minpoll 6 maxpoll 10\n" },
        // Blanks or line ends alone before the "+" give no host, as nothing
        // there does: the server is not read, never read as empty.
        { " \t+600", 10, notRead, notRead, "keep.example+1024",
          "server keep.example iburst minpoll 6 maxpoll 10\n" },
        { " +1", notRead, notRead, notRead, "keep.example+256",
          "server keep.example iburst minpoll 6 maxpoll 8\n" },
        { "\n+70000", 17, notRead, notRead, "keep.example+131072",
          "server keep.example iburst minpoll 11 maxpoll 17\n" },
        { " +65536", 16, notRead, notRead, "keep.example+65536",
          "server keep.example iburst minpoll 10 maxpoll 16\n" },
        { "10.0.0.5+soon", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        // Seconds the menu's 1 minute to 36 hours do not hold.
        { "10.0.0.5+30", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        { "10.0.0.5+200000", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        // The pool at an interval not read may be Automatic or Advanced.
        { pool + "+", notRead, pool, notRead, pool + "+256",
          "server " + pool + " iburst minpoll 6 maxpoll 8\n" },
        { "+600", 10, notRead, notRead, "keep.example+1024",
          "server keep.example iburst minpoll 6 maxpoll 10\n" },
        // No maxpoll is no 17.
        { "server 10.0.0.5 iburst", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        { "server " + pool + " iburst minpoll 6", notRead, pool, notRead, pool + "+256",
          "server " + pool + " iburst minpoll 6 maxpoll 8\n" },
        { "server 10.0.0.5 iburst minpoll 6 MAXPOLL 9\n", 9, "10.0.0.5", 2, "10.0.0.5+512",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 9\n" },
        { "server 10.0.0.5 iburst maxpoll 9x\n", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        { "server 10.0.0.5 iburst maxpoll 18\n", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        { "server " + pool + " iburst minpoll 6 maxpoll 12\n", 12, pool, 1, pool + "+4096",
          "server " + pool + " iburst minpoll 6 maxpoll 12\n" },
        // The server is the server line's second word, whatever blanks or
        // tabs stand between.
        { " server 10.0.0.5 maxpoll 15", 15, "10.0.0.5", 2, "10.0.0.5+32768",
          "server 10.0.0.5 iburst minpoll 9 maxpoll 15\n" },
        { "server\t10.0.0.5 iburst minpoll 6 maxpoll 10", 10, "10.0.0.5", 2, "10.0.0.5+1024",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n" },
        { "server \t 10.0.0.5\tiburst\tmaxpoll\t10\r\n", 10, "10.0.0.5", 2, "10.0.0.5+1024",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n" },
        // A line that is no server line gives nothing: the first server line
        // gives the server and its interval.
        { "driftfile /var/lib/ntp/drift maxpoll 9\nserver 10.0.0.5 iburst maxpoll 10\n", 10, "10.0.0.5", 2,
          "10.0.0.5+1024", "server 10.0.0.5 iburst minpoll 6 maxpoll 10\n" },
        { "pool 10.0.0.5 iburst maxpoll 10\n", notRead, notRead, notRead, "keep.example+256",
          "server keep.example iburst minpoll 6 maxpoll 8\n" },
        { "serverx 10.0.0.5 iburst maxpoll 10\n", notRead, notRead, notRead, "keep.example+256",
          "server keep.example iburst minpoll 6 maxpoll 8\n" },
        // A second word that is no host: a server line cut before its host.
        { "server iburst minpoll 6 maxpoll 10\n", 10, notRead, notRead, "keep.example+1024",
          "server keep.example iburst minpoll 6 maxpoll 10\n" },
        { "server 10.0.0.5 iburst maxpoll\n", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        { "server 10.0.0.5 iburst maxpoll10\n", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        // maxpoll 4: 16 seconds, shorter than the menu's shortest.
        { "\nserver 10.0.0.5 maxpoll 4\nserver 10.0.0.6", notRead, "10.0.0.5", 2, "10.0.0.5+256",
          "server 10.0.0.5 iburst minpoll 6 maxpoll 8\n" },
        { "server", notRead, notRead, notRead, "keep.example+256",
          "server keep.example iburst minpoll 6 maxpoll 8\n" },
        // Manual: the server and interval stay as they were.
        { "", 8, "keep.example", 0, "", "" },
        { " \r\n", 8, "keep.example", 0, "", "" },
    };
    for (const Case &c : cases) {
        for (const bool user : { false, true }) {
            Morvantis controller;
            // Setting the device side is enough for both runs, because a user's side without an
            // edit of its own shows the same values.
            controller.ntpMode->setValue(2);
            controller.ntpSource->setValue(QStringLiteral("keep.example"));
            controller.ntpInterval->setValue(8);
            if (user)
                controller.setNtpSourceListUserValue(c.text);
            else
                controller.setNtpSourceListValue(c.text);
            // Applies the rule for a part that was not read: nil on the device side, the starting
            // value on the user's side. A part that was read must be the same on both.
            const auto expect = [&](const ValueControllerSlot &slot, const QVariant &read,
                                    const QVariant &kept) {
                const QVariant expected = Variant::IsNil(read) ? (user ? kept : QVariant()) : read;
                const QVariant side = user ? slot->userValue() : slot->value();
                // Nil is compared separately, because as text an unknown value may look just like
                // an empty one.
                EXPECT_EQ(Variant::IsNil(side), Variant::IsNil(expected)) << qPrintable(c.text) << user;
                EXPECT_EQ(Variant::ToString(side), Variant::ToString(expected)) << qPrintable(c.text) << user;
            };
            expect(controller.ntpInterval, c.interval, 8);
            expect(controller.ntpSource, c.source, QStringLiteral("keep.example"));
            expect(controller.ntpMode, c.mode, 2);
            if (!user && (Variant::IsNil(c.interval) || Variant::IsNil(c.source) || Variant::IsNil(c.mode)))
                continue; // the controller's list holds a part not known: nothing to read back
            const auto readBack = [&] {
                return user ? controller.ntpSourceListUserValue() : controller.ntpSourceListValue();
            };
            // The model is set after parsing: it selects the form of the text read back, not the
            // way a list is understood.
            controller.model = 8448;
            EXPECT_EQ(readBack(), c.thirdGeneration) << qPrintable(c.text) << user;
            controller.model = 200;
            EXPECT_EQ(readBack(), c.earlier) << qPrintable(c.text) << user;
            // An edit must leave the device's list as it was, still the starting server at
            // interval 8. The model is 200 here, hence the "server" form.
            if (user) {
                EXPECT_EQ(controller.ntpSourceListValue(), "server keep.example iburst minpoll 6 maxpoll 8\n")
                    << qPrintable(c.text);
            }
        }
    }
    // An interval outside 7 to 17 reads back as the shortest poll, 64 seconds.
    Morvantis controller;
    controller.ntpMode->setValue(2);
    controller.ntpSource->setValue(QStringLiteral("10.0.0.5"));
    // The two values lie just outside the range on either side. They are set directly, since the
    // parser would not let them through, and 64 is 2 to the power of 6.
    for (const qint64 interval : { 5, 18 }) {
        controller.ntpInterval->setValue(interval);
        controller.model = 8448;
        EXPECT_EQ(controller.ntpSourceListValue(), "10.0.0.5+64") << interval;
    }
}

TEST(ControllerSettingAccessors, NtpSourceOfTheUserIsAHostName)
{
    // A source list read into the user's values takes no host that is no host
    // name: a line feed in one would add a configuration line of its own.
    for (const char *text : { "evil\nserver x.example.com+600", "server a\tb.example.com maxpoll 9",
                              "server evil\x01.example.com maxpoll 9" }) {
        // Adds the text to the message of any failure in this pass of the loop.
        SCOPED_TRACE(text);
        Morvantis controller;
        controller.ntpMode->setValue(2);
        controller.ntpSource->setValue(QStringLiteral("keep.example"));
        controller.ntpInterval->setValue(8);
        controller.setNtpSourceListUserValue(QString::fromLatin1(text));
        // The refused host leaves the earlier one in place and is not replaced by an empty name.
        EXPECT_EQ(Variant::ToString(controller.ntpSource->userValue()), QStringLiteral("keep.example"));
        controller.model = 8448;
        // Only the host is checked, up to the plus sign, because the interval is not the matter
        // here.
        EXPECT_TRUE(controller.ntpSourceListUserValue().startsWith(QLatin1String("keep.example+")));
    }
}

TEST(ControllerSettingAccessors, TimezonesSplitAndJoin)
{
    struct Case
    {
        QString text, region, location, readBack;
    };
    // The split is at the first slash, so "Argentina/Buenos Aires" stays one location. Underscores
    // become spaces in the slot and turn back on reading. A zone without a slash is all region,
    // and joining still adds the slash: "UTC/".
    const Case cases[] = {
        { "America/New_York", "America", "New York", "America/New_York" },
        { "America/Argentina/Buenos_Aires", "America", "Argentina/Buenos Aires", "America/Argentina/Buenos_Aires" },
        { "UTC", "UTC", "", "UTC/" },
    };
    for (const Case &c : cases) {
        Morvantis controller;
        controller.setTimezoneValue(c.text);
        EXPECT_EQ(text(controller.timezoneRegion), c.region);
        EXPECT_EQ(text(controller.timezoneLocation), c.location);
        EXPECT_EQ(controller.timezoneValue(), c.readBack);
        // Spaces and underscores must make the round trip on the user's side too, while the
        // device's zone below stays the same.
        controller.setTimezoneUserValue(QStringLiteral("Europe/Isle_of_Man"));
        EXPECT_EQ(controller.timezoneUserValue(), "Europe/Isle_of_Man");
        EXPECT_EQ(controller.timezoneValue(), c.readBack);
    }
}

TEST(ControllerSettingAccessors, ANewActiveShowRefreshesTheNavigatorAndTheEditorWindows)
{
    int refreshes = 0;
    // The callback refers to a local counter and is registered for the whole program, so it has to
    // be removed before this test returns.
    DeviceServices::SetNavigatorRefreshDeviceList([&refreshes] { ++refreshes; });
    Morvantis controller;
    // Plain objects are enough, because the controller and the windows share only two properties:
    // it reads showPath and sets isActive.
    QObject demo, gala;
    demo.setProperty("showPath", QStringLiteral("shows/Demo/"));
    gala.setProperty("showPath", QStringLiteral("shows/Gala/"));
    controller.editorWindows = { &demo, &gala };

    // Every form a device reports is kept as "shows/<name>/".
    controller.setActiveShowPath(QStringLiteral("/mnt/card/shows/Gala"));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(controller.activeShowPath(), "shows/Gala/");
    // Both windows are updated in one go, so a window of another show is explicitly marked as not
    // active.
    EXPECT_FALSE(demo.property("isActive").toBool());
    EXPECT_TRUE(gala.property("isActive").toBool());

    // Another letter case or form is the same show.
    for (const char *same : { "SHOWS/gala", "shows/Gala/", "/MNT/CARD/shows/gala/" }) {
        controller.setActiveShowPath(QString::fromLatin1(same));
        // No refresh for the same show, and the first spelling is kept: "SHOWS/gala" does not
        // replace "shows/Gala/".
        EXPECT_EQ(refreshes, 1) << same;
        EXPECT_EQ(controller.activeShowPath(), "shows/Gala/") << same;
    }
    for (const char *path : { "shows/Gala", "/mnt/card/shows/gala/", "shows/GALA/" })
        EXPECT_TRUE(controller.IsActiveShow(QString::fromLatin1(path))) << path;
    // The beginning of a name is not a match: the whole path is compared.
    EXPECT_FALSE(controller.IsActiveShow(QStringLiteral("shows/Gal")));

    // The window says "shows/Demo/" and the path "shows/demo", so windows are matched without
    // regard to case or trailing slash as well.
    controller.setActiveShowPath(QStringLiteral("shows/demo"));
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(demo.property("isActive").toBool());
    EXPECT_FALSE(gala.property("isActive").toBool());

    controller.setActiveShowPath(QString());
    // Two empty paths are equal as text, yet must not match, or a show without a path would count
    // as running.
    EXPECT_FALSE(controller.IsActiveShow(QString())) << "no running show matches no path";
    // Takes the callback away before its counter goes out of scope. The checks above are all
    // EXPECTs, which carry on after a failure, so this line is still reached.
    DeviceServices::ResetAll();
}

} // namespace
