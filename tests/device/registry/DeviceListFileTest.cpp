/*
 * Runs DeviceManager against real device list files in a temporary folder. Most tests write a
 * list, through a registry or as raw bytes, and then read it with a fresh registry, so that the
 * file is the one thing the two have in common. What the registry tells the user is collected in
 * the fixture's hooks and compared word for word. The later tests check how records merge with
 * devices already listed, above all when two address texts count as one device.
 */
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "RegistryTestSupport.h"

#include "common/files/PreferencesModule.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/registry/DeviceManager.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceFactory.h"
#include "device/registry/DeviceListStore.h"
#include "device/values/ValueController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Whole seconds of local time, because the stored form has neither fractions nor a zone; a value
// with milliseconds would not compare equal after a round trip.
const QDateTime kSeen(QDate(2026, 3, 15), QTime(13, 5, 9), Qt::LocalTime);

// A registry whose default device lists lie in a folder of the test's own.
class RegistryWithListFolder : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no registry is made without the
    // network and the folder in place.
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(folder.isValid());
    }

    // Every call gives a new registry on the same folder. It starts without devices and learns of
    // an earlier registry's devices through the files that one wrote.
    std::unique_ptr<DeviceManager> registry()
    {
        return std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual, folder.path());
    }

    // A device with enough set to be stored: a record needs a MAC address, a serial other than "0"
    // and a model other than 0. Each call makes a new object, so a test can tell a kept device
    // from a replaced one.
    static std::shared_ptr<Device> controller()
    {
        std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(120);
        device->macAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
        device->serial = QStringLiteral("00-1A-2B-3C-4D-5E");
        // Has to be set by hand, as the factory leaves model at 0 and a device of model 0 is not
        // written to the list.
        device->model = 120;
        // The comma and the quotes make the name a field that must be quoted in the file.
        device->deviceName->setValue(QStringLiteral("Stage, \"left\""));
        device->ipAddress->setValue(QStringLiteral("10.78.0.2"));
        device->dhcp->setValue(true);
        device->hasPassword->setValue(true);
        device->firmware->setValue(qint64(0x14000001));
        device->interfaceCount->setValue(qint64(2));
        device->phyCount = 2;
        device->macAddressB = QStringLiteral("00:1A:2B:3C:4D:5F");
        device->ipAddressB->setValue(QStringLiteral("10.78.1.2"));
        device->dhcpB->setValue(true);
        device->lastSeen = kSeen;
        device->tag = 3;
        device->externalAddress->setValue(QStringLiteral("show.example:8080"));
        device->editorType->setValue(QStringLiteral("mv"));
        device->editorVersion->setValue(QStringLiteral("42"));
        // Online on purpose: the read-back test then shows that the state does not come from the
        // file, and the import test that a connected device keeps its place.
        device->onlineState = Device::kStateOnline;
        return device;
    }

    // A record of the list of an unknown model: its MAC address and serial,
    // every other field empty.
    static QByteArray row(const QString &mac, int serial)
    {
        // The first part holds three fields, and each of the 25 commas begins one more, which
        // makes the 28 fields of a full record. FFFF is the stored form of model -1. For "ss" and
        // 2 the row is "ss,2,FFFF" followed by the commas.
        return (mac + QStringLiteral(",%1,FFFF").arg(serial)).toUtf8() + QByteArray(25, ',') + "\r\n";
    }
    // A registry that read a list of these records.
    std::unique_ptr<DeviceManager> readList(const QByteArray &records)
    {
        // The same file name is used by each call in a test, so a new list replaces the one before
        // it.
        const QString path = folder.filePath(QStringLiteral("list.csv"));
        const QByteArray text = DeviceListStore::Header().toUtf8() + "\r\n" + records;
        QFile file(path);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void and
        // this one returns the registry.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(text), text.size());
        // Closed before the read, as bytes still in the buffer of the QFile would be absent from
        // the file the registry opens.
        file.close();
        auto manager = registry();
        manager->DatabaseRead(path);
        return manager;
    }
    // "MAC serial" of every listed device, joined by "|".
    static std::string rowsOf(const DeviceManager &manager)
    {
        // The result is a std::string so that a failed comparison prints both lists as text. The
        // rows keep the order of the registry, so position is compared as well.
        QStringList rows;
        for (const std::shared_ptr<Device> &device : manager.devices)
            rows << device->macAddress + QLatin1Char(' ') + device->serial;
        return rows.join(QLatin1Char('|')).toStdString();
    }

    RecordingHooks hooks;
    // First: the registry binds its ports and joins its groups inside it.
    PrivateNetwork network;
    // Deleted with its contents when the fixture goes. The registries are locals of the test
    // bodies, so they are gone by then.
    QTemporaryDir folder;
};

TEST_F(RegistryWithListFolder, DevicesWrittenAtExitAreReadBackOfflineAtStartUp)
{
    {
        // The inner block ends this registry before the next one is made, so the devices can come
        // back from the file alone.
        auto manager = registry();
        manager->devices.append(controller());
        // Not stored: no serial yet.
        manager->CreateNewUnknownDevice(QStringLiteral("10.1.2.3"));
        manager->DatabaseWrite();
    }
    // Without a path, DatabaseRead takes the default list from the registry's folder, here the
    // Devices.csv just written.
    auto manager = registry();
    manager->DatabaseRead();
    EXPECT_FALSE(manager->internalStagedMode);
    ASSERT_EQ(manager->devices.size(), 1);
    Device &device = *manager->devices[0];
    // The class is not stored as such: it follows from model 120 in the record, which the factory
    // turns into a Morvantis again.
    EXPECT_NE(dynamic_cast<Morvantis *>(&device), nullptr);
    EXPECT_EQ(device.serial, QStringLiteral("00-1A-2B-3C-4D-5E"));
    EXPECT_EQ(Variant::ToString(device.deviceName->value()), QStringLiteral("Stage, \"left\""));
    EXPECT_EQ(Variant::ToString(device.ipAddress->value()), QStringLiteral("10.78.0.2"));
    EXPECT_TRUE(Variant::ToBool(device.dhcp->value()));
    EXPECT_TRUE(Variant::ToBool(device.hasPassword->value()));
    EXPECT_TRUE(Variant::ToBool(device.dhcpB->value()));
    EXPECT_EQ(Variant::ToInt64(device.firmware->value()), 0x14000001);
    EXPECT_EQ(Variant::ToInt64(device.interfaceCount->value()), 2);
    EXPECT_EQ(device.phyCount, 2);
    EXPECT_EQ(device.macAddressB, QStringLiteral("00:1A:2B:3C:4D:5F"));
    EXPECT_EQ(device.lastSeen, kSeen);
    EXPECT_EQ(device.tag, 3);
    EXPECT_EQ(Variant::ToString(device.externalAddress->value()), QStringLiteral("show.example:8080"));
    EXPECT_EQ(Variant::ToString(device.editorVersion->value()), QStringLiteral("42"));
    // The device was online when it was written. A device from the file has not answered in this
    // run, so it begins offline.
    EXPECT_EQ(device.onlineState, Device::kStateOffline);
}

// A ping refused after the device was read (or read back from the list at
// start-up, never answered since) leaves its requests without what the ping
// carries, not the list written at exit: it keeps what was last read. A device
// never named stores no name, as before.
TEST_F(RegistryWithListFolder, APingRefusedBeforeTheExitLeavesTheStoredListWhatWasLastRead)
{
    struct Case
    {
        const char *name;
        bool readBackFirst; // the device as the start-up read made it
        bool named;
    };
    const Case cases[] = {
        { "ReadThisRun", false, true },
        { "ReadBackFromTheList", true, true },
        { "NeverNamed", false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each case, since the calls below change it.
        std::shared_ptr<Device> device = controller();
        if (!c.named)
            device->deviceName->setValue(QVariant());
        {
            // This registry gives the second case a list to read back. The file stays for the
            // other cases too and is replaced by the write under test; all cases share one folder.
            auto manager = registry();
            manager->devices.append(device);
            manager->DatabaseWrite();
        }
        auto manager = registry();
        if (c.readBackFirst) {
            manager->DatabaseRead();
            ASSERT_EQ(manager->devices.size(), 1);
            // The device now points to the object the registry made from the record. Forgetting on
            // the original would leave the registry's own device untouched and the test would
            // prove nothing.
            device = manager->devices[0];
        } else {
            manager->devices.append(device);
        }
        device->ForgetPingReading();
        // Makes sure that the values are really unknown before the write. If they were still
        // known, the stored name and flags would show nothing about what was last read.
        ASSERT_FALSE(device->deviceName->valueKnown());
        ASSERT_FALSE(device->dhcp->valueKnown());
        ASSERT_TRUE(manager->DatabaseWrite());
        // Read through the store and not through a registry, so that the fields are seen as the
        // file holds them, before any device is made of them.
        const QList<DeviceListRecord> stored
            = DeviceListStore::ReadFile(folder.filePath(QStringLiteral("Devices.csv"))).records;
        ASSERT_EQ(stored.size(), 1);
        // A device without a name gives an empty field, and an empty QString equals a null one
        // here.
        EXPECT_EQ(stored[0].deviceName, c.named ? QStringLiteral("Stage, \"left\"") : QString());
        EXPECT_EQ(stored[0].ipAddress, QStringLiteral("10.78.0.2"));
        EXPECT_EQ(stored[0].ipAddressB, QStringLiteral("10.78.1.2"));
        EXPECT_TRUE(stored[0].dhcp);
        EXPECT_TRUE(stored[0].dhcpB);
        EXPECT_EQ(stored[0].interfaceCount, 2);
    }
}

TEST_F(RegistryWithListFolder, StagedListIsReadAndNothingIsWritten)
{
    {
        auto manager = registry();
        manager->devices.append(controller());
        manager->DatabaseWrite();
    }
    // The renamed list is a valid staged one, and no Devices.csv is left. If the later write
    // produced one, it could have come from nowhere else.
    ASSERT_TRUE(QFile::rename(folder.filePath(QStringLiteral("Devices.csv")),
                              folder.filePath(QStringLiteral("Staged.csv"))));
    auto manager = registry();
    manager->DatabaseRead();
    EXPECT_TRUE(manager->internalStagedMode);
    EXPECT_EQ(manager->devices.size(), 1);
    // The registry has a storable device at this point, so the absence of the file is due to
    // staged mode and not to an empty list.
    manager->DatabaseWrite();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Devices.csv"))));
}

TEST_F(RegistryWithListFolder, AListThatCannotBeReadAtStartUpIsToldNamingTheFile)
{
    const QString list = folder.filePath(QStringLiteral("Devices.csv"));
    // Tells whether every byte was taken. The QFile closes when the lambda returns, before the
    // registry opens the list.
    const auto put = [&](const QByteArray &bytes) {
        QFile file(list);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // Each case puts something at the path of the default list through make. An empty text stands
    // for a case in which no message may appear.
    const struct
    {
        const char *name;
        std::function<bool()> make;
        QString text;
        const char *explanation;
    } cases[] = {
        { "a folder", [&] { return QDir().mkpath(list); },
          "The Device List file \"" + list + "\" could not be read whole.",
          "It is a folder. The devices it holds that could not be read are not shown." },
        // Refused at once: opening it would wait for a writer for good.
        { "a FIFO", [&] { return ::mkfifo(QFile::encodeName(list).constData(), 0600) == 0; },
          "The Device List file \"" + list + "\" could not be read whole.",
          "It is not a regular file. The devices it holds that could not be read are not shown." },
        { "an unknown format", [&] { return put("name,address\r\n"); },
          "The Device List file \"" + list + "\" is of an unknown format and cannot be read.", "" },
        { "a list read whole", [&] { return put(DeviceListStore::Header().toUtf8() + "\r\n"); }, QString(), "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The hooks serve the whole test, so messages of the case before would be counted again.
        hooks.messages.clear();
        // Two removals, because the path may hold a file or FIFO, which the first deletes, or a
        // folder, which needs the second. The assertion after them catches leftovers that would
        // spoil the next case.
        QFile::remove(list);
        QDir(list).removeRecursively();
        ASSERT_FALSE(QFileInfo::exists(list));
        ASSERT_TRUE(c.make());
        auto manager = registry();
        manager->DatabaseRead();
        EXPECT_TRUE(manager->devices.isEmpty());
        if (c.text.isEmpty()) {
            // At start-up a list read without trouble is silent, even with no devices in it. An
            // import, in contrast, reports its count.
            EXPECT_TRUE(hooks.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_EQ(hooks.messages[0].icon, SystemHooks::MessageIcon::Caution);
        EXPECT_EQ(hooks.messages[0].text, c.text);
        EXPECT_EQ(hooks.messages[0].explanation, QString::fromUtf8(c.explanation));
    }
}

TEST_F(RegistryWithListFolder, ImportMergesAndSaysHowMany)
{
    const QString exported = folder.filePath(QStringLiteral("export.csv"));
    // Passed as the list to write: the registry that writes has no devices of its own, so the
    // exported row comes from here.
    QList<std::shared_ptr<Device>> shown { controller() };
    auto first = registry();
    first->DatabaseWrite(exported, &shown);

    auto manager = registry();
    // Connected at the time: it stays, the row still counts.
    manager->devices.append(controller());
    manager->DatabaseRead(exported);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("Successfully merged 1 device into the current Device List."));
    EXPECT_EQ(manager->devices.size(), 1);
    // The device in the list is still the connected one: a device taken from the row would be
    // offline.
    EXPECT_EQ(manager->devices[0]->onlineState, Device::kStateOnline);
}

TEST_F(RegistryWithListFolder, LegacyRemoteDevicesBecomePlaceholders)
{
    // The preferences are shared by the whole process and reached through a pointer, so they are
    // set up before that pointer is followed.
    PreferencesModule::Initialize(QStringLiteral("ov-registry-test"));
    PreferencesModule::Prefs &preferences = *PreferencesModule::Preferences();
    const auto entry = [](const QString &name, const QString &address, bool serial) {
        QJsonObject object { { QStringLiteral("Name"), name },
                             { QStringLiteral("Address"), address },
                             { QStringLiteral("Model"), 120 } };
        // The key Serial decides whether an entry becomes a device. "Attic" goes without it and is
        // left out below.
        if (serial)
            object.insert(QStringLiteral("Serial"), QStringLiteral("1"));
        return object;
    };
    preferences.SetJSONArrayValue(QStringLiteral("RemoteDevices"),
                                  { entry(QStringLiteral("Hall"), QStringLiteral("10.1.2.3"), true),
                                    entry(QStringLiteral("Attic"), QStringLiteral("10.1.2.4"), false),
                                    entry(QStringLiteral("Foyer"), QStringLiteral("10.1.2.5:8080"), true) });
    auto manager = registry();
    manager->UpdateLegacyDatabase();
    ASSERT_EQ(manager->devices.size(), 2);
    // Placeholder addresses count the devices made, not the entries: "Foyer" is the third entry
    // but gets the number 2, as "Attic" was skipped.
    EXPECT_EQ(manager->devices[0]->macAddress, QStringLiteral("FE:00:00:00:00:01"));
    EXPECT_EQ(Variant::ToString(manager->devices[0]->deviceName->value()), QStringLiteral("Hall"));
    EXPECT_EQ(manager->devices[1]->macAddress, QStringLiteral("FE:00:00:00:00:02"));
    EXPECT_EQ(Variant::ToString(manager->devices[1]->externalAddress->value()),
              QStringLiteral("10.1.2.5:8080"));
    EXPECT_EQ(manager->devices[1]->onlineState, Device::kStateOffline);
    // The old key is taken out once converted, so a later start does not make the same
    // placeholders again.
    EXPECT_FALSE(preferences.mPreferences.contains(QStringLiteral("RemoteDevices")));
}

// A list read into a registry that already lists devices ends as adding its
// devices one by one would leave it: a record whose MAC address is listed
// (in any letter case, or earlier in the file) takes the place of an offline
// device and leaves a connected one, and every address is found afterwards.
TEST_F(RegistryWithListFolder, ReadingAListMatchesAddingItsDevicesOneByOne)
{
    // Makes a node with the given address, name and state. 0x3001 is 12289, for which the factory
    // gives a Node; the serial and the model are needed for the device to be written.
    const auto node = [](const char *mac, const char *name, qint64 state) {
        std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(0x3001);
        device->macAddress = QString::fromLatin1(mac);
        device->serial = QStringLiteral("3001");
        device->model = 0x3001;
        device->deviceName->setValue(QString::fromLatin1(name));
        device->onlineState = state;
        return device;
    };
    // Gives both registries the same start, with objects of their own, so neither run can affect
    // the other.
    const auto listed = [&](DeviceManager &manager) {
        manager.AddDevice(node("00:50:C2:00:00:01", "offline", Device::kStateOffline));
        manager.AddDevice(node("00:50:C2:00:00:02", "connected", Device::kStateOnline));
    };
    // In the file's order (the writer keeps the order of equal addresses).
    QList<std::shared_ptr<Device>> file {
        node("00:50:c2:00:00:01", "replaces offline", Device::kStateOffline),
        node("00:50:C2:00:00:02", "dropped beside connected", Device::kStateOffline),
        node("00:50:C2:00:00:03", "first", Device::kStateOffline),
        node("00:50:C2:00:00:03", "second of one address", Device::kStateOffline),
        node("00:50:C2:00:00:04", "new", Device::kStateOffline),
    };
    const QString path = folder.filePath(QStringLiteral("list.csv"));
    // The registry here is a temporary that lives until the statement ends, which is long enough
    // since the file is written within the call.
    ASSERT_TRUE(registry()->DatabaseWrite(path, &file));

    auto oneByOne = registry();
    listed(*oneByOne);
    // The loop binds to a member of the temporary result, which keeps the whole result alive until
    // the loop ends. Address and name are copied and nothing else, as these are what the rows
    // compare.
    for (const DeviceListRecord &record : DeviceListStore::ReadFile(path).records) {
        std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(record.model);
        device->macAddress = record.macAddress;
        device->deviceName->setValue(record.deviceName);
        oneByOne->AddDevice(device);
    }
    auto read = registry();
    listed(*read);
    read->DatabaseRead(path);

    const auto rows = [](const DeviceManager &manager) {
        QStringList texts;
        for (const std::shared_ptr<Device> &device : manager.devices)
            texts << device->macAddress + QLatin1Char(' ') + Variant::ToString(device->deviceName->value());
        return texts;
    };
    EXPECT_EQ(rows(*read), rows(*oneByOne));
    // The comparison above would also pass if both ways were wrong alike, so the rows are spelled
    // out too. Two listed devices and five records give four rows: the first is replaced in place,
    // the second stays, and of the two records for address 03 the later one is kept.
    EXPECT_EQ(rows(*read), QStringList({ QStringLiteral("00:50:c2:00:00:01 replaces offline"),
                                         QStringLiteral("00:50:C2:00:00:02 connected"),
                                         QStringLiteral("00:50:C2:00:00:03 second of one address"),
                                         QStringLiteral("00:50:C2:00:00:04 new") }));
    // Each address found in its place: a device added again replaces its row.
    for (const char *mac : { "00:50:C2:00:00:01", "00:50:c2:00:00:03", "00:50:C2:00:00:04" }) {
        SCOPED_TRACE(mac);
        const qsizetype before = read->devices.size();
        const std::shared_ptr<Device> again = node(mac, "again", Device::kStateOffline);
        read->AddDevice(again);
        EXPECT_EQ(read->devices.size(), before);
        // Compares the pointers, so the device found must be the very object just added and not
        // one with equal values.
        EXPECT_EQ(read->GetDeviceByMACAddress(QString::fromLatin1(mac)), again);
    }
}

// A device list whose records alternate between two address texts, three
// of each, reads as one device for each address the registry's match tells
// apart (letter case ignored as Qt folds it, one character for one), each
// row the last record of its address. The index that finds a listed address
// keys it as the match compares it: two addresses of one key would make the
// later records of one of them new devices.
TEST_F(RegistryWithListFolder, AListReadsAsOneDevicePerAddressTheMatchTellsApart)
{
    // The field same says whether the match takes both texts as one address. Folding one character
    // for one leaves a sharp s apart from "ss", while the Kelvin sign and "k" come together.
    const struct
    {
        const char *name;
        QString a;
        QString b;
        bool same;
    } cases[] = {
        // Texts that are no MAC address.
        { "sharp s and ss", QStringLiteral("ß"), QStringLiteral("ss"), false },
        { "sharp s and SS", QStringLiteral("ß"), QStringLiteral("SS"), false },
        { "the fi ligature and fi", QStringLiteral("\uFB01"), QStringLiteral("fi"), false },
        { "the fi ligature and FI", QStringLiteral("\uFB01 7"), QStringLiteral("FI 7"), false },
        { "ss and SS", QStringLiteral("ss"), QStringLiteral("SS"), true },
        { "capital and small sharp s", QStringLiteral("\u1E9E"), QStringLiteral("ß"), true },
        { "the Kelvin sign and k", QStringLiteral("\u212A 1"), QStringLiteral("k 1"), true },
        { "long s and S", QStringLiteral("\u017F"), QStringLiteral("S"), true },
        // A MAC address and the same digits split otherwise: the separators count.
        { "colons and hyphens", QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("00-1A-2B-3C-4D-5E"), false },
        { "colons and dots", QStringLiteral("00:1a:2b:3c:4d:5e"), QStringLiteral("00.1A.2B.3C.4D.5E"), false },
        { "colons and none", QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("001A2B3C4D5E"), false },
        { "hyphens and none", QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("001A2B3C4D5E"), false },
        { "hyphens and blanks", QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("00 1A 2B 3C 4D 5E"), false },
        { "colons and a colon moved", QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("001:A2:B3C:4D:5E:"), false },
        { "hyphens in either case", QStringLiteral("00-1a-2b-3c-4d-5e"), QStringLiteral("00-1A-2B-3C-4D-5E"), true },
        // Six pairs of hex digits.
        { "hex digits in either case", QStringLiteral("AB:CD:EF:0a:bc:de"), QStringLiteral("ab:cd:ef:0A:BC:DE"), true },
        { "a first pair of one digit", QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("0:01A:2B:3C:4D:5E"), false },
        { "a pair's digits turned round", QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("00:A1:2B:3C:4D:5E"), false },
        { "pairs turned round", QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("00:1A:2B:3C:5E:4D"), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray records;
        // Odd serials go to the first text and even ones to the second, so the records 1, 3, 5 and
        // 2, 4, 6 alternate.
        for (int serial = 1; serial <= 6; ++serial)
            records += row(serial % 2 ? c.a : c.b, serial);
        // One address leaves a single row, made by record 6 and spelled as in that record. Two
        // addresses leave two rows, with serials 5 and 6, in the order in which they first
        // appeared.
        const QString expected = c.same ? c.b + QStringLiteral(" 6") : c.a + QStringLiteral(" 5|") + c.b + QStringLiteral(" 6");
        EXPECT_EQ(rowsOf(*readList(records)), expected.toStdString());
    }
}

// The index keeps a MAC address of six hex pairs by its 48 bits: an address
// and its 48 neighbours a bit apart, listed three times over, stay 49
// devices, each found again in its place.
TEST_F(RegistryWithListFolder, AddressesABitApartAreDevicesOfTheirOwn)
{
    const quint64 base = 0xA55A0FF03CC3ULL;
    QStringList addresses { StringConversions::UInt64ToMACString(base) };
    // Flipping bit 0 turns the last pair from C3 into C2, and so on up to bit 47. The shift needs
    // a 64-bit one, as an int cannot be shifted that far.
    for (int bit = 0; bit < 48; ++bit)
        addresses << StringConversions::UInt64ToMACString(base ^ (quint64(1) << bit));
    QByteArray records;
    // Three rounds of 49 addresses make 147 records. Each round repeats the addresses in the same
    // order, so a key shared by two of them would merge rows or move them.
    for (int round = 1; round <= 3; ++round)
        for (const QString &address : std::as_const(addresses))
            records += row(address, round);
    const auto manager = readList(records);
    QStringList expected;
    // Serial 3 in each row shows that the last round replaced the two before it.
    for (const QString &address : std::as_const(addresses))
        expected << address + QStringLiteral(" 3");
    EXPECT_EQ(rowsOf(*manager), expected.join(QLatin1Char('|')).toStdString());
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        SCOPED_TRACE(addresses[i].toStdString());
        const std::shared_ptr<Device> again = DeviceFactory::NewInstanceFromModel(-1);
        ASSERT_NE(again, nullptr);
        // The devices read are offline, so the added one takes the place of the device with its
        // address. The address goes in with its letters lowered, since letter case must not matter
        // for finding it.
        again->macAddress = addresses[i].toLower();
        manager->AddDevice(again);
        // Fatal, because a device appended in error would mean that the index has lost this
        // address, and the remaining rounds would add nothing but further failures.
        ASSERT_EQ(manager->devices.size(), addresses.size());
        EXPECT_EQ(manager->devices[i], again);
    }
}

} // namespace
