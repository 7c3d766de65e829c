// The navigator's device list with 1,000 devices and nine columns: every row
// refreshed and the list sorted by IP; one full paint of a 40-row viewport;
// one spinner tick with 100 rows in state 2.
#include "device/Device.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "device/values/ValueController.h"
#include "navigator/DeviceColumns.h"
#include "navigator/devicelist/MVDeviceListBox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Times a device list widget filled once per benchmark with made-up devices. A static object makes
// the QApplication during static initialisation, so that widgets can be built by the time a
// benchmark runs. Each benchmark then builds its own fixture, whose rows start empty and point at
// devices the fixture owns, and refreshes the rows before it sorts, paints or ticks. Only the work
// inside the state loop is timed.
struct Application
{
    Application()
    {
        // QApplication keeps a reference to argc and uses argv for its whole life, so these must
        // outlive the constructor.
        static int argc = 1;
        static char name[] = "ov-bench";
        static char *argv[] = { name, nullptr };
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
    }
} application;

struct Listed
{
    explicit Listed(int connecting = 0)
    {
        list.setColumnID({ 0, 1, 12, 14, 2, 3, 7, 8, 9 });
        list.setSortedColumn(5);
        for (int i = 0; i < 1000; ++i) {
            auto d = std::make_shared<Device>();
            d->deviceName->setValue(QStringLiteral("Device %1").arg(i));
            // The octets run out of step, so neighbouring rows are not in address order: row 300
            // gets 10.6.49.179.
            d->ipAddress->setValue(QStringLiteral("10.%1.%2.%3").arg(i % 7).arg(i % 251).arg((i * 37) % 254 + 1));
            d->macAddress = QStringLiteral("00:00:00:00:%1:%2").arg(i / 256, 2, 16, QChar(u'0')).arg(i % 256, 2, 16, QChar(u'0'));
            d->serial = QString::number(10000 + i);
            d->model = 0x3001;
            d->firmware->setValue(qint64(0x08000000 + (i % 5) * 0x100000 + 0x3000));
            // The first rows take the other state: with 100, rows 0 to 99.
            d->onlineState = i < connecting ? Device::kStateLiveConnectionClosed : Device::kStateOnline;
            d->unicastSuccessCounter = 5;
            devices.push_back(d);
            list.InsertRow(list.RowCount(), QStringList());
            // The row holds a plain pointer; the devices vector keeps the object alive.
            list.rowData(list.RowCount() - 1)->device = d.get();
        }
    }
    // Declared before the list, which takes its address: members are built in this order.
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    std::vector<std::shared_ptr<Device>> devices;
};

void BM_DeviceListRefreshAndSortByIP(benchmark::State &state)
{
    Listed listed;
    for (auto _ : state) {
        for (int row = 0; row < listed.list.RowCount(); ++row)
            listed.list.RefreshRow(row);
        listed.list.SortWithNoUpdates();
    }
}
BENCHMARK(BM_DeviceListRefreshAndSortByIP)->Unit(benchmark::kMillisecond);

void BM_DeviceListPaint40Rows(benchmark::State &state)
{
    Listed listed;
    for (int row = 0; row < listed.list.RowCount(); ++row)
        listed.list.RefreshRow(row);
    listed.list.resize(900, 40 * listed.list.defaultRowHeight() + 30);
    listed.list.show();
    QImage image(listed.list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Made anew in each pass, so it ends before the next one begins on the same image.
        QPainter painter(&image);
        listed.list.viewport()->render(&painter);
    }
}
BENCHMARK(BM_DeviceListPaint40Rows)->Unit(benchmark::kMillisecond);

void BM_DeviceListSpinnerTick(benchmark::State &state)
{
    Listed listed(100);
    for (int row = 0; row < listed.list.RowCount(); ++row)
        listed.list.RefreshRow(row);
    listed.list.resize(900, 40 * listed.list.defaultRowHeight() + 30);
    listed.list.show();
    for (auto _ : state) {
        listed.list.SpinnerTimer();
        // Repaints posted by the tick are delivered here, so their cost counts as part of it.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DeviceListSpinnerTick)->Unit(benchmark::kMicrosecond);

} // namespace
