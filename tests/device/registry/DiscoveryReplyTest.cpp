/*
 * Checks how a device takes in a discovery reply, a line of fields split at the bars, through
 * Device::UpdateFromPingString(). The rows of kReplies go through one parameterised test, which
 * may apply an earlier reply, applies the one in question, and compares the returned "changed"
 * flag and the device's state. Two further suites try many spellings of the clock and firmware
 * fields, the clock by calling ReplyField directly and the firmware through a whole reply. The
 * hooks fix the current time, so lastSeen and the factory lockout can be compared exactly.
 */
#include "CaseNames.h"
#include "RecordingHooks.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/Device.h"
#include "device/DeviceServices.h"
#include "device/ReplyField.h"
#include "device/registry/DeviceFactory.h"
#include "device/values/ValueController.h"

#include <functional>
#include <gtest/gtest.h>

// Rows name the source of a reply only when it matters.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The base form of the reply, as every device kind runs it first.
class PlainDevice : public Device
{
};

QString text(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->value());
}

// Gives "none" for a clock that is not known, so a row can tell that from a wrong time. The text
// stops at whole seconds.
QString timeText(Device &device)
{
    const QVariant value = device.time->value();
    return Variant::IsNil(value) ? QStringLiteral("none")
                                 : value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The complete reply most rows start from. Counting from 0, the fields are serial, address,
// firmware, name, subnet mask, gateway, DHCP flag, model, one that no check here looks at, and the
// clock. The rows refer to fields by these positions.
const QString kLong = QStringLiteral("07A1|192.168.1.50|5.1.0|Stage Left|255.255.255.0|192.168.1.1|1|200|x|"
                                     "03/15/24 01:05:09 PM");

struct ReplyCase
{
    // Also gives the test its name, so it must differ from row to row.
    const char *what;
    // 0 makes a PlainDevice, which runs the shared code with nothing added; another value goes to
    // the DeviceFactory.
    qint64 deviceModel; // the kind of device that receives the reply
    QString before; // a reply applied first, or empty
    QString reply;
    // Whether staged mode is on while the reply is applied; the earlier reply runs before this is
    // set.
    bool staged;
    // The expected return value: true when the reply changed something that is to be reported.
    bool changed;
    std::function<void(Device &)> check;
    // The same address the earlier reply is applied with, so the MAC address counts as a change
    // only in a row that sets another one.
    QString mac = QStringLiteral("00:1A:2B:3C:4D:5E");
    qint64 port = 0;
    // Empty for a local reply; otherwise the address of a direct query, expected in
    // externalAddress.
    QString address;
};

// GoogleTest finds this by its name and argument type and prints the row's title in place of its
// raw bytes.
void PrintTo(const ReplyCase &c, std::ostream *out)
{
    *out << c.what;
}

class DiscoveryReply : public ::testing::TestWithParam<ReplyCase>
{
protected:
    void SetUp() override { mHooks.setNow(QDateTime(QDate(2026, 12, 19), QTime(10, 0, 0))); }
    // The staged mode query refers to a local variable of the test body, so it must not be asked
    // once that body has returned.
    void TearDown() override { DeviceServices::ResetAll(); }

    RecordingHooks mHooks;
};

TEST_P(DiscoveryReply, AppliesTheSharedFields)
{
    const ReplyCase &row = GetParam();
    std::shared_ptr<Device> device = row.deviceModel == 0 ? std::make_shared<PlainDevice>()
                                                          : DeviceFactory::NewInstanceFromModel(row.deviceModel);
    ASSERT_TRUE(device);
    // Sets the starting model by hand, so a row can show it being replaced: "model in letters"
    // begins at 200 and ends at 0, which counts as a change.
    device->model = row.deviceModel;
    if (!row.before.isEmpty())
        device->UpdateFromPingString(row.before.split(QLatin1Char('|')), QStringLiteral("00:1A:2B:3C:4D:5E"),
                                     0, QString());
    bool staged = row.staged;
    // Set after the earlier reply, so that in the staged row kLong still supplies the name and
    // firmware that must then be kept.
    DeviceServices::SetStagedModeQuery([&staged] { return staged; });
    EXPECT_EQ(device->UpdateFromPingString(row.reply.split(QLatin1Char('|')), row.mac, row.port, row.address),
              row.changed);
    // Expected in every row, including those whose reply changes nothing.
    EXPECT_EQ(device->lastSeen, QDateTime(QDate(2026, 12, 19), QTime(10, 0, 0)));
    row.check(*device);
}

const ReplyCase kReplies[] = {
    { "long reply on a fresh device",
      0,
      {},
      kLong,
      false,
      true,
      [](Device &d) {
          EXPECT_EQ(d.serial, "07A1");
          EXPECT_EQ(text(d.ipAddressA), "192.168.1.50");
          // Firmware is held as a packed 32-bit number, so it is turned back into text for the
          // comparison.
          EXPECT_EQ(StringConversions::UInt32ToVersionString(quint32(Variant::ToInt64(d.firmware->value()))),
                    "5.1.0");
          EXPECT_EQ(text(d.deviceName), "Stage Left");
          EXPECT_EQ(text(d.subnetMaskA), "255.255.255.0");
          EXPECT_EQ(text(d.gateway), "192.168.1.1");
          EXPECT_TRUE(Variant::ToBool(d.dhcpA->value()));
          EXPECT_EQ(d.model, 200);
          // The two-digit year 24 becomes 2024, and 01 PM becomes hour 13.
          EXPECT_EQ(timeText(d), "2024-03-15 13:05:09");
          EXPECT_EQ(d.macAddress, "00:1A:2B:3C:4D:5E");
          EXPECT_EQ(text(d.externalAddress), "");
      } },
    { "the same reply again", 0, kLong, kLong, false, false,
      [](Device &d) {
          EXPECT_EQ(d.model, 200);
      } },
    // A setting the reply does not give is not known: no request sends a guess of it.
    { "eight fields leave the clock not known", 0, kLong,
      QStringLiteral("07A1|192.168.1.50|5.1.0|Stage Left|255.255.255.0|192.168.1.1|1|200"), false, true,
      [](Device &d) {
          // Eight fields end at the model, field 7, so the clock in field 9 is absent. The time
          // known from kLong is dropped rather than kept, and losing it counts as a change.
          EXPECT_EQ(timeText(d), "none");
          EXPECT_EQ(text(d.gateway), "192.168.1.1");
      } },
    { "a short reply leaves what it lacks not known", 0, kLong, QStringLiteral("07A1|192.168.1.50"), false,
      true,
      [](Device &d) {
          EXPECT_EQ(text(d.ipAddressA), "192.168.1.50");
          for (const ValueControllerSlot *setting :
               { &d.deviceName, &d.subnetMaskA, &d.gateway, &d.dhcpA, &d.time })
              EXPECT_FALSE((*setting)->valueKnown()) << qPrintable((*setting)->name());
          // Field 2 is missing too, and the firmware value then converts to 0; the model likewise
          // falls from 200 to 0.
          EXPECT_EQ(Variant::ToInt64(d.firmware->value()), 0);
          EXPECT_EQ(d.model, 0);
      } },
    { "empty fields are not read", 0, kLong, QStringLiteral("07A1||5.1.0||||||x|"), false, true,
      [](Device &d) {
          // All ten fields are present here, most of them empty, and an empty field is treated
          // like a missing one. Firmware is left out of the list because this reply does give it.
          for (const ValueControllerSlot *setting :
               { &d.ipAddressA, &d.deviceName, &d.subnetMaskA, &d.gateway, &d.dhcpA, &d.time })
              EXPECT_FALSE((*setting)->valueKnown()) << qPrintable((*setting)->name());
      } },
    { "a gateway and a mask that are no address are not read", 0, kLong,
      QStringLiteral("07A1|192.168.1.50|5.1.0|Stage Left|255.255.255|garbage|0|200|x|03/15/24 01:05:09 PM"),
      false, true,
      [](Device &d) {
          // A mask of three parts and a word for the gateway are refused one by one; the valid
          // fields around them still apply.
          EXPECT_FALSE(d.subnetMaskA->valueKnown());
          EXPECT_FALSE(d.gateway->valueKnown());
          // A DHCP field of 0 is a known "off", which is not the same as a setting that is not
          // known.
          EXPECT_TRUE(d.dhcpA->valueKnown());
          EXPECT_FALSE(Variant::ToBool(d.dhcpA->value()));
      } },
    { "the clock in the long date form",
      0,
      {},
      QStringLiteral("07A1|192.168.1.50|5.1.0|A|255.0.0.0|10.0.0.1|0|200||2024-03-15 13:05:09"),
      false,
      true,
      [](Device &d) {
          EXPECT_EQ(timeText(d), "2024-03-15 13:05:09");
      } },
    { "a new clock to the second is reported", 0, kLong,
      QStringLiteral("07A1|192.168.1.50|5.1.0|Stage Left|255.255.255.0|192.168.1.1|1|200|x|"
                     "03/15/24 01:05:10 PM"),
      false, true,
      [](Device &d) {
          // One second later than kLong, with all else equal, is enough to return true.
          EXPECT_EQ(timeText(d), "2024-03-15 13:05:10");
      } },
    { "an unreadable clock is not known, the rest applied", 0, kLong,
      QStringLiteral("07A1|192.168.1.51|5.1.0|Stage Left|255.255.255.0|192.168.1.1|1|200|x|03/15/24"), false,
      true,
      [](Device &d) {
          // A date without a time cannot be read as a clock. The changed address shows that the
          // bad field does not stop the others.
          EXPECT_EQ(timeText(d), "none");
          EXPECT_EQ(text(d.ipAddressA), "192.168.1.51");
      } },
    { "lower-case name and MAC: stored, not reported", 0, kLong,
      QStringLiteral(
          "07A1|192.168.1.50|5.1.0|stage left|255.255.255.0|192.168.1.1|1|200|x|03/15/24 01:05:09 PM"),
      false, false,
      [](Device &d) {
          // The comparison for the return value ignores case, yet the new spelling of the name is
          // stored. The MAC address arrives in lower case and still reads in upper case
          // afterwards.
          EXPECT_EQ(text(d.deviceName), "stage left");
          EXPECT_EQ(d.macAddress, "00:1A:2B:3C:4D:5E");
      },
      QStringLiteral("00:1a:2b:3c:4d:5e") },
    { "DHCP true in words is not read", 0, kLong,
      QStringLiteral(
          "07A1|192.168.1.50|5.1.0|Stage Left|255.255.255.0|192.168.1.1|true|200|x|03/15/24 01:05:09 PM"),
      false, true,
      [](Device &d) {
          // The flag is expected as a digit: 1 and 0 are read in the rows above, while the word
          // leaves the setting not known.
          EXPECT_FALSE(d.dhcpA->valueKnown());
      } },
    { "model 0", 0, kLong,
      QStringLiteral(
          "07A1|192.168.1.50|5.1.0|Stage Left|255.255.255.0|192.168.1.1|1|0|x|03/15/24 01:05:09 PM"),
      false, true,
      [](Device &d) {
          EXPECT_EQ(d.model, 0);
      } },
    { "model with a fraction, and letters",
      0,
      {},
      QStringLiteral("S|||||||4097.9"),
      false,
      true,
      [](Device &d) {
          // The fraction is cut off, not rounded: 4097.9 gives 4097 and not 4098. Seven bars after
          // the serial put the value in field 7.
          EXPECT_EQ(d.model, 4097);
      } },
    { "model in letters",
      200,
      {},
      QStringLiteral("S|||||||abc"),
      false,
      true,
      [](Device &d) {
          EXPECT_EQ(d.model, 0);
      } },
    { "staged mode keeps name and firmware", 0, kLong,
      QStringLiteral(
          "07A1|192.168.1.50|6.0.0|New Name|255.255.255.0|192.168.1.1|1|200|x|03/15/24 01:05:09 PM"),
      true, false,
      [](Device &d) {
          // Name and firmware are the two fields that differ from kLong, so with both held back
          // nothing has changed and the call returns false.
          EXPECT_EQ(text(d.deviceName), "Stage Left");
          EXPECT_EQ(StringConversions::UInt32ToVersionString(quint32(Variant::ToInt64(d.firmware->value()))),
                    "5.1.0");
      } },
    { "a show controller reads its clock",
      200,
      {},
      QStringLiteral("S|1.2.3.4|5.0.0|N|255.0.0.0|1.2.3.1|0|200||2024-03-15 13:05:09"),
      false,
      true,
      [](Device &d) {
          EXPECT_EQ(timeText(d), "2024-03-15 13:05:09");
      } },
    { "a touchscreen ignores the clock",
      4097,
      {},
      QStringLiteral("S|1.2.3.4|5.0.0|N|255.0.0.0|1.2.3.1|0|4097||2024-03-15 13:05:09"),
      false,
      true,
      [](Device &d) {
          // The same clock text that the show controller and the node read in the rows around this
          // one; here it must leave the time not known.
          EXPECT_EQ(timeText(d), "none");
      } },
    { "a node reads its clock",
      12289,
      {},
      QStringLiteral("S|1.2.3.4|2.0.0|N|255.0.0.0|1.2.3.1|0|12289||2024-03-15 13:05:09"),
      false,
      true,
      [](Device &d) {
          EXPECT_EQ(timeText(d), "2024-03-15 13:05:09");
      } },
    { "an unknown device",
      -1,
      {},
      QStringLiteral("S|1.2.3.4"),
      false,
      true,
      [](Device &d) {
          // Two fields are enough for an unknown device to take its address.
          EXPECT_EQ(text(d.ipAddressA), "1.2.3.4");
      } },
    { "a reply through port B", 0, kLong, kLong, false, true,
      [](Device &d) { EXPECT_EQ(d.pingInterface, 2); }, QStringLiteral("00:1A:2B:3C:4D:5E"), 2 },
    { "a direct query records the address", 0, kLong, kLong, false, true,
      [](Device &d) { EXPECT_EQ(text(d.externalAddress), "10.1.2.3"); }, QStringLiteral("00:1A:2B:3C:4D:5E"),
      0, QStringLiteral("10.1.2.3") },
    { "a new MAC address", 0, kLong, kLong, false, true,
      [](Device &d) { EXPECT_EQ(d.macAddress, "00:1A:2B:3C:4D:5F"); }, QStringLiteral("00:1A:2B:3C:4D:5F") },
};

INSTANTIATE_TEST_SUITE_P(Replies, DiscoveryReply, ::testing::ValuesIn(kReplies),
                         TestSupport::NamedBy<&ReplyCase::what>());

// Uses the fixture for its fixed time and its reset. A TEST_F has no row, so GetParam() must not
// be called here.
TEST_F(DiscoveryReply, LocalReplyTurnsAnAddressedDeviceLocal)
{
    PlainDevice device;
    device.UpdateFromPingString(kLong.split(QLatin1Char('|')), QStringLiteral("M"), 0,
                                QStringLiteral("10.1.2.3"));
    // The reply text and MAC address are the same as before, so the true result comes from the
    // direct address being given up.
    EXPECT_TRUE(
        device.UpdateFromPingString(kLong.split(QLatin1Char('|')), QStringLiteral("M"), 0, QString()));
    EXPECT_EQ(text(device.externalAddress), "");
}

// The lockout ends at 10:00:30. The reply at 10:00:00 leaves it in force; after 31000 ms the clock
// stands at 10:00:31, and the next reply clears it. Clearing it is not a reported change, so that
// call returns false.
TEST_F(DiscoveryReply, FactoryLockoutEndsAtTheFirstReplyAfterIt)
{
    PlainDevice device;
    device.postFactoryLockoutTime = QDateTime(QDate(2026, 12, 19), QTime(10, 0, 30));
    device.UpdateFromPingString(kLong.split(QLatin1Char('|')), QStringLiteral("M"), 0, QString());
    EXPECT_TRUE(device.postFactoryLockoutTime.isValid());
    mHooks.advanceMs(31000);
    EXPECT_FALSE(
        device.UpdateFromPingString(kLong.split(QLatin1Char('|')), QStringLiteral("M"), 0, QString()));
    EXPECT_FALSE(device.postFactoryLockoutTime.isValid());
    EXPECT_EQ(device.lastSeen, QDateTime(QDate(2026, 12, 19), QTime(10, 0, 31)));
}

struct ClockCase
{
    // The raw field text, which also names the test.
    const char *field;
    const char *expected; // "none": no date-time
};

void PrintTo(const ClockCase &c, std::ostream *out)
{
    *out << c.field;
}

class ReplyClockField : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(ReplyClockField, ReadsBothForms)
{
    // A field that cannot be read yields no valid date-time, which becomes "none" here.
    const QDateTime when = ReplyField::ClockText(QString::fromUtf8(GetParam().field)).toDateTime();
    EXPECT_EQ(when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("none"),
              GetParam().expected);
}

// Two forms are accepted: month/day/year with a 12-hour time and a marker, and year-month-day with
// a 24-hour time and no marker. Two-digit years turn over between 69 and 70, giving 2069 and 1970.
// On the 12-hour clock 12:00:00 AM is hour 0 and 12:30:00 PM stays at hour 12, so 00:30:00 AM and
// 13:30:00 AM are refused. Extra blanks and a lower-case marker do no harm in the first form.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReplyClockField,
    ::testing::Values(ClockCase { "03/15/24 01:05:09 PM", "2024-03-15 13:05:09" },
                      ClockCase { "  03/15/24  01:05:09  pm ", "2024-03-15 13:05:09" },
                      ClockCase { "12/31/69 10:00:00 AM", "2069-12-31 10:00:00" },
                      ClockCase { "01/01/70 10:00:00 AM", "1970-01-01 10:00:00" },
                      ClockCase { "01/01/2031 10:00:00 AM", "2031-01-01 10:00:00" },
                      ClockCase { "01/02/24 12:00:00 AM", "2024-01-02 00:00:00" },
                      ClockCase { "01/02/24 12:30:00 PM", "2024-01-02 12:30:00" },
                      ClockCase { "01/02/24 12:30:00", "none" },
                      ClockCase { "2024-03-15 13:05:09", "2024-03-15 13:05:09" },
                      ClockCase { "03/15/24", "none" }, ClockCase { "03/15 01:05:09 PM", "none" },
                      ClockCase { "03/15/24 01:05 PM", "none" }, ClockCase { "13/15/24 01:05:09 PM", "none" },
                      ClockCase { "03/00/24 01:05:09 PM", "none" },
                      ClockCase { "03/15/24 25:05:09 AM", "none" }, ClockCase { "/03/15 x y", "none" },
                      ClockCase { "2024-03-15", "none" }, ClockCase { "2024-03-15T13:05:09", "none" },
                      ClockCase { "next tuesday at noon", "none" },
                      // Garbled: every part whole digits in its range, the marker AM or PM.
                      ClockCase { "01/03/x 07:30:00 PM", "none" }, ClockCase { "01/03/24 07:3x:00 PM", "none" },
                      ClockCase { "01/03/24 x:30:00 PM", "none" }, ClockCase { "01/03/24 07:30:00 ZZ", "none" },
                      ClockCase { "01/03/24 07:30:00 P", "none" }, ClockCase { "01/03/24 07:30:00 PM x", "none" },
                      ClockCase { "1x/03/24 07:30:00 PM", "none" }, ClockCase { "01/03/24 -7:30:00 PM", "none" },
                      ClockCase { "01/03/24 +07:30:00 PM", "none" }, ClockCase { "01/03/24 07:30:00.5 PM", "none" },
                      ClockCase { "01/03/24/1 07:30:00 PM", "none" }, ClockCase { "01/03/24 07:30:00:00 PM", "none" },
                      ClockCase { "01//24 07:30:00 PM", "none" }, ClockCase { "01/03/24 07::00 PM", "none" },
                      // Out of range on the 12-hour clock and the calendar.
                      ClockCase { "01/03/24 13:30:00 AM", "none" }, ClockCase { "01/03/24 00:30:00 AM", "none" },
                      ClockCase { "01/03/24 07:60:00 PM", "none" }, ClockCase { "01/03/24 07:30:60 PM", "none" },
                      ClockCase { "02/30/24 07:30:00 PM", "none" }, ClockCase { "01/03/10000 07:30:00 PM", "none" },
                      ClockCase { "01/03/99999999999999999999 07:30:00 PM", "none" },
                      // Tabs and line ends are blanks.
                      ClockCase { "01/03/24\t07:30:00\tPM\r\n", "2024-01-03 19:30:00" },
                      ClockCase { "\t2024-03-15 13:05:09\n", "2024-03-15 13:05:09" },
                      ClockCase { "2024-03-1x 13:05:09", "none" }, ClockCase { "2024-13-15 13:05:09", "none" },
                      ClockCase { "2024-03-15 24:05:09", "none" }, ClockCase { "2024-03-15 13:05:0x", "none" },
                      ClockCase { "2024/03/15  13:05:09", "none" }, ClockCase { "", "none" }),
    TestSupport::NamedBy<&ClockCase::field>());

// The firmware field as a reply gives it, read through the whole reply:
// the version it packs, or not known (never 0.0.0, which reads as firmware
// too old for the program).
struct FirmwareCase
{
    const char *field;
    const char *expected; // the packed version's text, or "none"
};

void PrintTo(const FirmwareCase &c, std::ostream *out)
{
    *out << c.field;
}

class ReplyFirmwareField : public ::testing::TestWithParam<FirmwareCase>
{
};

TEST_P(ReplyFirmwareField, IsAVersionOrNotRead)
{
    // A good reply goes in first, so the device already knows version 5.1.0. A garbled field must
    // then clear that value; merely leaving it alone would show up as 5.1.0 instead of "none".
    PlainDevice device;
    device.UpdateFromPingString(kLong.split(QLatin1Char('|')), QStringLiteral("00:1A:2B:3C:4D:5E"), 0,
                                QString());
    QStringList fields = kLong.split(QLatin1Char('|'));
    // Replaces field 2 alone, so the other fields repeat the first reply.
    fields[2] = QString::fromUtf8(GetParam().field);
    device.UpdateFromPingString(fields, QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString());
    const QVariant firmware = device.firmware->value();
    EXPECT_EQ(Variant::IsNil(firmware)
                  ? QStringLiteral("none")
                  : StringConversions::UInt32ToVersionString(quint32(Variant::ToInt64(firmware))),
              GetParam().expected);
    // The rest of the reply is read as ever.
    EXPECT_EQ(text(device.deviceName), "Stage Left");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ReplyFirmwareField,
    ::testing::Values(FirmwareCase { "5.1.0", "5.1.0" }, FirmwareCase { "20.36.0d1", "20.36.0d1" },
                      FirmwareCase { "5.2.0b12", "5.2.0b12" }, FirmwareCase { "5.2.0A3", "5.2.0a3" },
                      FirmwareCase { " 5.2.0\r\n", "5.2.0" }, FirmwareCase { "5.2", "5.2.0" },
                      FirmwareCase { "63.63.63d4095", "63.63.63d4095" },
                      // Garbled: whole numbers of 0 to 63 between points, a build of 0 to 4095.
                      FirmwareCase { "x.y", "none" }, FirmwareCase { "5.x.0", "none" },
                      FirmwareCase { "5.2.0x", "none" }, FirmwareCase { "5.2.0d", "none" },
                      FirmwareCase { "5.2.0d1x", "none" }, FirmwareCase { "5..0", "none" },
                      FirmwareCase { "5.2.0.1", "none" }, FirmwareCase { "64.0.0", "none" },
                      FirmwareCase { "5.2.0d4096", "none" }, FirmwareCase { "-5.2.0", "none" },
                      FirmwareCase { "5.2d1", "none" }, FirmwareCase { "v5.2.0", "none" },
                      FirmwareCase { "5 .2.0", "none" }, FirmwareCase { "", "none" }),
    TestSupport::NamedBy<&FirmwareCase::field>());

} // namespace
