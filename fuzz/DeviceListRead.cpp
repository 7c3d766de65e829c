// A device list file, which anyone may have edited or damaged.
#include "device/registry/DeviceListStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Aborts in every build, where an assert() would vanish under NDEBUG.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Which records the second read must give back. A record that fails any one of these conditions,
// such as a serial of "0", is expected to be gone after writing.
bool IsStored(const DeviceListRecord &r)
{
    return !r.postFactoryLockout && !r.macAddress.isEmpty() && !r.serial.isEmpty()
        && r.serial != QLatin1String("0") && r.model != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const DeviceListStore::ReadResult read = DeviceListStore::ReadText(input);
    // A read that did not succeed must bring no records at all, not the part read before it gave
    // up.
    if (read.status != DeviceListStore::ReadStatus::Read) {
        check(read.records.isEmpty());
        return 0;
    }

    // What was read, written again, reads back whole: every stored record, in
    // MAC address order, with its texts unchanged.
    QList<DeviceListRecord> expected;
    std::copy_if(read.records.begin(), read.records.end(), std::back_inserter(expected), IsStored);
    // Stable, since the lists are compared index by index: "aa:01" and "AA:01" rank as equal here
    // and must keep the order they were read in.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const DeviceListRecord &a, const DeviceListRecord &b) {
                         return a.macAddress.compare(b.macAddress, Qt::CaseInsensitive) < 0;
                     });
    // WriteText gets the unfiltered, unsorted records, so dropping and ordering them is its own
    // work under test.
    const DeviceListStore::ReadResult again
        = DeviceListStore::ReadText(DeviceListStore::WriteText(read.records));
    check(again.status == DeviceListStore::ReadStatus::Read);
    check(again.error.isEmpty());
    // Must come before the loop, which indexes again.records by expected's size.
    check(again.records.size() == expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const DeviceListRecord &a = again.records[i];
        const DeviceListRecord &b = expected[i];
        check(a.macAddress == b.macAddress && a.serial == b.serial && a.deviceName == b.deviceName);
        check(a.ipAddress == b.ipAddress && a.gateway == b.gateway && a.externalAddress == b.externalAddress);
        check(a.editorType == b.editorType && a.editorSeconds == b.editorSeconds);
        check(a.firmware == b.firmware && a.phyCount == b.phyCount && a.tag == b.tag && a.dhcpB == b.dhcpB);
    }
    return 0;
}
