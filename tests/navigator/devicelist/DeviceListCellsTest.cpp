#include "devicelist/DeviceListTestSupport.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "common/text/StringConversions.h"
#include "navigator/devicelist/DeviceListCells.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using namespace DeviceListTest;
using namespace DeviceListTest::Col;
using DeviceListCells::GetCellText;
using DeviceListCells::kWarningColour;

namespace {

TEST(DeviceListCellTexts, EdgeCases)
{
    auto d = Make(QStringLiteral("Stage Left"), QStringLiteral("10.0.0.5"), QStringLiteral("fe:00:00:00:00:01"));
    d->onlineState = 5;
    d->firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("5.2.1"))));
    d->model = 0;
    d->serial.clear();

    struct Case
    {
        int id;
        std::function<void(Device &)> set;
        QString text;
    };
    const Case cases[] = {
        { Status, nullptr, QStringLiteral("5") },
        { Icon, nullptr, QStringLiteral("?") },
        { Name, nullptr, QStringLiteral("Stage Left") },
        { IPAddress, nullptr, QString::number(10u * (1u << 24) + 5u) },
        { IPAddress, [](Device &x) { x.externalAddress->setValue(QStringLiteral("stage.example")); },
          QStringLiteral("stage.example") },
        { IPAddress, [](Device &x) { x.externalAddress->setValue(QString()); x.ipAddress->setValue(QStringLiteral("0.0.0.0")); },
          QStringLiteral("0.0.0.0") },
        { MACAddress, nullptr, QString() },
        { MACAddress, [](Device &x) { x.macAddress = QStringLiteral("00:1A:2B:3C:4D:5E"); }, QStringLiteral("00:1A:2B:3C:4D:5E") },
        { Serial, nullptr, QStringLiteral(" ") },
        { Model, nullptr, QStringLiteral("Unknown") },
        { Model, [](Device &x) { x.model = -1; }, QString() },
        { Version, nullptr, QStringLiteral("5.2.1") },
        { Version, [](Device &x) { x.firmware->setValue(qint64(0)); }, QString() },
        { LastSeen, nullptr, QStringLiteral("Never") },
        { LastSeen, [](Device &x) { x.lastSeen = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); },
          QStringLiteral("2026-03-04 05:06:07") },
        { DeviceTime, nullptr, QString() },
        { DHCP, [](Device &x) { x.dhcp->setValue(true); }, QStringLiteral("√") },
        { Password, [](Device &x) { x.hasPassword->setValue(true); }, QStringLiteral("P") },
        { Tag, nullptr, QStringLiteral("0") },
        { 99, nullptr, QStringLiteral("?") },
    };
    for (const Case &c : cases) {
        if (c.set)
            c.set(*d);
        EXPECT_EQ(GetCellText(d.get(), c.id), c.text) << "column " << c.id;
        // Made together, the text and the key are the ones made apart.
        const DeviceListCells::Cell cell = DeviceListCells::CellOf(d.get(), c.id);
        EXPECT_EQ(cell.text, c.text) << "column " << c.id;
        const QVariant key = DeviceListCells::SortKey(d.get(), c.id);
        EXPECT_EQ(cell.sortKey.typeId(), key.typeId()) << "column " << c.id;
        EXPECT_EQ(cell.sortKey, key) << "column " << c.id;
    }
    EXPECT_TRUE(DeviceListCells::CellOf(nullptr, Name).text.isEmpty());
    EXPECT_EQ(DeviceListCells::CellOf(nullptr, Name).sortKey, DeviceListCells::SortKey(nullptr, Name));
}

// The list sorts by the typed key, not by the cell text.
class SortedList : public ::testing::Test
{
protected:
    void SetUp() override { list.setColumnID({ Status, Name, IPAddress, Version }); }

    QStringList NamesSortedBy(int column, Qt::SortOrder order = Qt::AscendingOrder)
    {
        list.setSortedColumn(column);
        list.setSortOrder(order);
        list.SortWithNoUpdates();
        QStringList names;
        for (int row = 0; row < list.RowCount(); ++row)
            names.append(list.CellText(row, 1));
        return names;
    }

    std::shared_ptr<Device> Add(const QString &name, const QString &ip, const QString &version, qint64 state)
    {
        auto d = Make(name, ip, QStringLiteral("00:00:00:00:00:0") + name);
        d->firmware->setValue(qint64(StringConversions::VersionStringToUInt32(version)));
        d->onlineState = state;
        devices.push_back(d);
        list.AddDeviceToList(d.get());
        return d;
    }

    // Made before the registry, which binds its ports inside it.
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    std::vector<std::shared_ptr<Device>> devices;
};

TEST_F(SortedList, ByAddressVersionAndStatus)
{
    Add(QStringLiteral("A"), QStringLiteral("10.0.0.1"), QStringLiteral("9.0.0"), 5);
    Add(QStringLiteral("B"), QStringLiteral("2.0.0.1"), QStringLiteral("10.0.0"), 1);
    Add(QStringLiteral("C"), QStringLiteral("host.example"), QStringLiteral("5.2.1b3"), 2);
    EXPECT_EQ(NamesSortedBy(2), (QStringList { "B", "A", "C" }));
    EXPECT_EQ(NamesSortedBy(3), (QStringList { "C", "A", "B" }));
    EXPECT_EQ(NamesSortedBy(0), (QStringList { "B", "C", "A" }));
    EXPECT_EQ(NamesSortedBy(0, Qt::DescendingOrder), (QStringList { "A", "C", "B" }));
    // The texts stay as the painting reads them.
    EXPECT_EQ(list.CellText(0, 2), QString::number(10u << 24 | 1u));
}

// Rows added together make their cells when first read: the sorted column as
// the list sorts, the rest as rows come into sight; a column sorted later
// makes its cells then, with their typed keys (a serial sorts as text).
TEST_F(SortedList, CellsAreMadeAsTheListSortsAndPaints)
{
    list.setColumnID({ Status, Name, Serial, IPAddress });
    QList<Device *> added;
    for (int i = 0; i < 120; ++i) {
        auto d = Make(QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("10.0.0.%1").arg(i + 1),
                      QStringLiteral("00:00:00:00:01:%1").arg(i, 2, 16, QLatin1Char('0')));
        d->serial = QString::number(i % 3 == 0 ? 100000 + i : 99 - i % 3);
        d->onlineState = i % 2 ? 1 : 5;
        devices.push_back(d);
        added.append(d.get());
    }
    list.AddDevicesToList(added);
    list.resize(600, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
    list.viewport()->repaint();
    const auto madeColumns = [&](int row) {
        QList<int> made;
        for (int column = 0; column < list.ColumnCount(); ++column)
            if (!(list.listModel()->RowAt(row).later & (quint64(1) << column)))
                made.append(column);
        return made;
    };
    EXPECT_EQ(madeColumns(0), (QList<int> { 0, 1, 2, 3 })) << "a row in sight";
    EXPECT_EQ(madeColumns(100), (QList<int> { 0 })) << "a row out of sight: its sorted column only";
    EXPECT_EQ(list.CellText(100, 3), GetCellText(list.rowData(100)->device, int(IPAddress)))
        << "a cell made later reads as one made at once";
    EXPECT_EQ(madeColumns(100), (QList<int> { 0, 3 }));

    const QStringList names = NamesSortedBy(2);
    EXPECT_EQ(list.CellText(0, 2), "100000") << "serials sort as text";
    EXPECT_EQ(list.CellText(list.RowCount() - 1, 2), "98");
    EXPECT_EQ(names.size(), 120);
}

// Assistive tools read a cell as it is shown: the address, not its sort number.
TEST_F(SortedList, ReadersHearTheShownTextNotTheSortKey)
{
    Add(QStringLiteral("Rack"), QStringLiteral("10.77.0.2"), QStringLiteral("5.2.1"), 1);
    Add(QStringLiteral("Desk"), QStringLiteral("0.0.0.0"), QStringLiteral("9.0.0"), 1);
    list.resize(600, 200);
    list.show();
    NamesSortedBy(1);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(reader, nullptr);
    QAccessibleTableInterface *table = reader->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto heard = [&](int row, int column) {
        QAccessibleInterface *cell = table->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
    };
    EXPECT_EQ(heard(1, 2), QStringLiteral("10.77.0.2"));
    EXPECT_EQ(heard(0, 2), QStringLiteral("No IP Address"));
    EXPECT_EQ(heard(1, 1), QStringLiteral("Rack"));
    EXPECT_EQ(heard(1, 3), QStringLiteral("5.2.1"));
}

// The tag and the lock are pictures: a reader hears the tag's colour and the
// lock's state in words, and nothing where no picture shows, never the sort
// texts ("0", "3", "P") behind them.
TEST_F(SortedList, ReadersHearTheTagAndLockPicturesInWords)
{
    list.setColumnID({ Status, Name, Password, Tag });
    auto tagged = Make<Morvantis>(QStringLiteral("Rack"), QStringLiteral("10.0.0.2"), QStringLiteral("00:00:00:00:00:02"));
    tagged->hasPassword->setValue(true);
    tagged->tag = 3;
    auto plain = Make(QStringLiteral("Desk"), QStringLiteral("10.0.0.3"), QStringLiteral("00:00:00:00:00:03"));
    plain->hasPassword->setValue(true);
    auto odd = Make(QStringLiteral("Wing"), QStringLiteral("10.0.0.4"), QStringLiteral("00:00:00:00:00:04"));
    odd->tag = 8;
    for (const auto &d : { std::shared_ptr<Device>(tagged), plain, odd }) {
        devices.push_back(d);
        list.AddDeviceToList(d.get());
    }
    list.resize(600, 200);
    list.show();
    NamesSortedBy(1);
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(&list)->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto heard = [&](int row, int column) {
        QAccessibleInterface *cell = table->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
    };
    const struct
    {
        int row;
        const char *password, *tag;
    } rows[] = { { 0, "", "" }, { 1, "Locked", "Yellow" }, { 2, "", "" } };
    for (const auto &r : rows) {
        SCOPED_TRACE(list.CellText(r.row, 1).toStdString());
        EXPECT_EQ(heard(r.row, 2), QString::fromLatin1(r.password));
        EXPECT_EQ(heard(r.row, 3), QString::fromLatin1(r.tag));
    }
    tagged->setHttpUnlocked(true);
    EXPECT_EQ(heard(1, 2), QStringLiteral("Unlocked"));
}

// The look of one cell, as painting and tooltips see it.
struct LookCase
{
    const char *name;
    int id;
    std::function<void(Device &)> set;
    int colour;
    QString text;
    QString tooltip;
    QString picture = {};
};

// The password and tag columns have a picture for a heading: when the
// columns change places (their count the same), the header measures the
// headings they now have, as a header that measures every time does.
TEST_F(SortedList, TheHeadingsFollowColumnsThatChangePlaces)
{
    const QStringList headings { QStringLiteral("Status"), QStringLiteral("A long name heading"), QStringLiteral("Pw") };
    list.setColumnID({ Status, Name, Password });
    list.setHeadings(headings);
    list.setColumnWidths(QStringLiteral("40, 30%, 30%"));
    list.resize(120, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(list.model());
    plain.setFont(list.header()->font());
    for (const QList<int> &ids : { QList<int> { Status, Password, Name }, QList<int> { Status, Name, Tag } }) {
        list.setColumnID(ids);
        list.resize(list.width() + 10, 200);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(list.header()->sectionSizeHint(column), plain.sectionSizeHint(column))
                << "ids " << ids[1] << "," << ids[2] << " column " << column;
    }
}

TEST(DeviceListLooks, WarningsAndColours)
{
    RecordingHooks hooks;
    const QDateTime now(QDate(2026, 12, 19), QTime(12, 0));
    DeviceListCells::AvailableFirmware fw;
    fw.node = StringConversions::VersionStringToUInt32(QStringLiteral("2.1.0"));
    fw.nodeStr = QStringLiteral("2.1.0");
    const LookCase cases[] = {
        { "offline keeps half colour", Name, [](Device &d) { d.onlineState = 5; }, 4, "N", "" },
        { "pings disabled", Name, [](Device &d) { d.pingDisabled = true; }, 42, "N", "" },
        { "auto remove", Name, [](Device &d) { d.autoRemoveWhenOffline = true; }, kWarningColour, "N", "" },
        { "lockout", Status,
          [](Device &d) { d.postFactoryLockoutTime = QDateTime(QDate(2026, 1, 1), QTime()); }, 40, "", "",
          "Validate_Bad" },
        { "state 2 spins", Status, [](Device &d) { d.onlineState = 2; }, 0, "", "", "Spinner3" },
        { "no address", IPAddress, [](Device &d) { d.ipAddress->setValue(QStringLiteral("0.0.0.0")); }, 40,
          "No IP Address", "" },
        { "no address, multicast", IPAddress,
          [](Device &d) {
              d.ipAddress->setValue(QStringLiteral("0.0.0.0"));
              d.unicastSuccessCounter = 0;
          },
          kWarningColour, "No IP Address",
          "This device is not on a local subnet; using multicast for communication" },
        { "link-local node", IPAddress,
          [](Device &d) { d.ipAddress->setValue(QStringLiteral("169.254.3.4")); }, kWarningColour,
          "169.254.3.4", "This device is using a link-local address" },
        { "port B", IPAddress, [](Device &d) { d.pingInterface = 2; }, 0, "10.0.0.9", "", "Interface_B" },
        { "no gateway", Gateway, [](Device &d) { d.gateway->setValue(QStringLiteral("0.0.0.0")); },
          kWarningColour, "0.0.0.0", "This device has no Gateway address, preventing Internet access" },
        { "unknown serial", Serial, [](Device &d) { d.serial = QStringLiteral("0"); }, 40, "None",
          "This device does not have a serial number" },
        { "serial not known", Serial, [](Device &d) { d.serial.clear(); }, 0, " ", "" },
        { "no model", Model, [](Device &d) { d.model = 0; }, 40, "Unknown",
          "This device is not reporting its model identification" },
        { "node upgrade", Version,
          [](Device &d) {
              d.model = 0x3001;
              d.firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("2.0.0"))));
          },
          kWarningColour, "2.0.0", "This Quelbox device can be upgraded to firmware version 2.1.0" },
        { "touchscreen, none carried", Version,
          [](Device &d) {
              d.model = 0x1001;
              d.firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("1.0.0"))));
          },
          0, "1.0.0", "" },
        { "clock 24 h behind", DeviceTime, [now](Device &d) { d.time->setValue(now.addDays(-1)); },
          kWarningColour, "", "The time on this device is more than 24 Hours from local time" },
        { "clock 23:59 behind", DeviceTime,
          [now](Device &d) { d.time->setValue(now.addSecs(-(24 * 3600 - 60))); }, 0, "", "" },
        { "clock not reported", DeviceTime, nullptr, 0, "-", "" },
        { "yesterday", LastSeen,
          [now](Device &d) {
              d.onlineState = 5;
              d.lastSeen = QDateTime(now.date().addDays(-1), QTime(23, 59));
          },
          4, "Yesterday", "" },
        { "connected is now", LastSeen, nullptr, 0, "Now", "" },
    };
    for (const LookCase &c : cases) {
        auto d = Make(QStringLiteral("N"), QStringLiteral("10.0.0.9"), QStringLiteral("00:00:00:00:00:01"));
        if (c.set)
            c.set(*d);
        DeviceListCells::CellInput in;
        in.device = d.get();
        in.id = c.id;
        in.cellText = GetCellText(d.get(), c.id);
        in.selected = true;
        in.spinnerStep = 3;
        in.now = now;
        in.firmware = &fw;
        const DeviceListCells::CellLook look = DeviceListCells::LookOf(in);
        EXPECT_EQ(look.colour, c.colour) << c.name;
        if (!QString(c.text).isEmpty()) {
            EXPECT_EQ(look.text, c.text) << c.name;
        }
        EXPECT_EQ(look.tooltip, c.tooltip) << c.name;
        if (!c.picture.isEmpty()) {
            EXPECT_EQ(look.picture, c.picture) << c.name;
        }
        if (QString(c.name) == QLatin1String("offline keeps half colour")) {
            EXPECT_EQ(look.alpha, 128);
        }
    }
}

TEST(DeviceListLooks, ControllerCases)
{
    auto controller = Make<Morvantis>(QStringLiteral("M"), QStringLiteral("169.254.1.2"), QStringLiteral("00:00:00:00:00:02"));
    controller->model = 50; // first generation
    controller->firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("1.0.0"))));
    DeviceListCells::AvailableFirmware fw;
    fw.morvantis2 = StringConversions::VersionStringToUInt32(QStringLiteral("6.0.0"));
    DeviceListCells::CellInput in;
    in.device = controller.get();
    in.firmware = &fw;
    in.id = Version;
    in.cellText = GetCellText(controller.get(), Version);
    EXPECT_TRUE(DeviceListCells::LookOf(in).tooltip.isEmpty());
    EXPECT_FALSE(DeviceListCells::LookOf(in).setsTooltip);
    // A controller without a live connection gets the link-local warning as a node does.
    in.id = IPAddress;
    EXPECT_EQ(DeviceListCells::LookOf(in).tooltip, QStringLiteral("This device is using a link-local address"));
    in.id = Name;
    EXPECT_FALSE(DeviceListCells::LookOf(in).italic);
    auto unknown = Make<UnknownDevice>(QStringLiteral("U"), QStringLiteral("10.1.1.1"), QStringLiteral("FE:00:00:00:00:01"));
    unknown->serial = QStringLiteral("0");
    in.device = unknown.get();
    EXPECT_TRUE(DeviceListCells::LookOf(in).italic);
    in.id = Serial;
    in.cellText = GetCellText(unknown.get(), Serial);
    EXPECT_EQ(DeviceListCells::LookOf(in).text, QStringLiteral("Unknown"));
}

} // namespace
