// Switching the inspector between two online controllers on one tab: the
// embedded pane is reused, so a switch is the listener move and one
// InitializeInspector (a stand-in pane here). Goal: well under 16 ms. Once
// through the host's logic alone, once as the user does it: a row selected in
// the navigator's list, the window mirroring label, tabs and buttons.
#include "controls/containers/ScrollContainer.h"
#include "device/controller/Morvantis.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/window/NavigatorWindow.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"

#include <QTemporaryDir>

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The static object below runs this constructor before main, so widgets can already be made when
// the benchmarks start.
struct Application
{
    Application()
    {
        // QApplication keeps a reference to argc and uses argv as long as it lives, so all three
        // are static and outlast the constructor.
        static int argc = 1;
        static char name[] = "ov-bench";
        static char *argv[] = { name, nullptr };
        // A process may hold only one application object; one made earlier is kept.
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
    }
} application;

// The callbacks do nothing, so the first benchmark times the core's own work and not that of a
// window.
class QuietHost : public InspectorHost
{
public:
    void ShowInspectorForSelectedItem() override { }
    void ShowInspectorTab(int) override { }
    void ShowInspectorForNodePort(qint64) override { }
    void ShowInspectorButtons(qint64) override { }
    void SetInspectorContentHeight(qint64) override { }
    void HandleIdentify(Device *) override { }
    void HandleSetPassword(Device *) override { }
    void HandleUpdateFirmware(Device *) override { }
};

void BM_SwitchTwoControllersOnOneTab(benchmark::State &state)
{
    QWidget window;
    auto *scroll = new ScrollContainer(&window);
    QuietHost host;
    InspectorHostCore core(&host, scroll, &window);
    Morvantis a, b;
    for (Morvantis *m : { &a, &b })
        m->onlineState = Device::kStateOnline;
    Device *selected = &a;
    // The lambda captures the pointer by reference, so assigning to selected is all it takes to
    // change what the core sees as selected.
    core.setSelectionSource([&] { return selected; });
    // The first showing and the choice of tab happen before the loop, so building the pane is not
    // timed.
    core.ShowInspectorForSelectedItem();
    core.ShowInspectorTab(1);
    InspectorPane *pane = core.currentPane();
    for (auto _ : state) {
        // The selection alternates b, a, b and so on, so no pass shows the controller that is
        // already there.
        selected = selected == &a ? static_cast<Device *>(&b) : &a;
        core.ShowInspectorForSelectedItem();
    }
    // Another pane at the end would mean that the times include making panes, so the run is
    // reported as an error.
    if (core.currentPane() != pane)
        state.SkipWithError("the pane was not reused");
}
BENCHMARK(BM_SwitchTwoControllersOnOneTab)->Unit(benchmark::kMicrosecond);

void BM_SwitchTwoControllersInTheNavigator(benchmark::State &state)
{
    QTemporaryDir dir;
    DeviceManager manager(nullptr, DiscoveryTimer::Mode::Manual, dir.path());
    for (int i = 0; i < 2; ++i) {
        auto controller = std::make_shared<Morvantis>();
        controller->deviceName->setValue(QStringLiteral("Stage %1").arg(i));
        controller->macAddress = QStringLiteral("00:1A:00:00:00:0%1").arg(i);
        controller->model = 200;
        controller->onlineState = Device::kStateOnline;
        manager.AddDevice(controller);
    }
    NavigatorWindow window(&manager, dir.path());
    window.Open();
    window.show();
    MVDeviceListBox *list = window.DeviceList();
    // Row 0 and tab 1 are set up untimed; row below starts at 0 to match, so the first timed pass
    // already changes the selection.
    list->setSelectedRow(0);
    window.ShowInspectorTab(1);
    InspectorPane *pane = window.currentInspectorPane();
    int row = 0;
    for (auto _ : state) {
        // Flips between 0 and 1, the rows of the two controllers added above.
        row = 1 - row;
        list->setSelectedRow(row);
    }
    if (window.currentInspectorPane() != pane)
        state.SkipWithError("the pane was not reused");
}
BENCHMARK(BM_SwitchTwoControllersInTheNavigator)->Unit(benchmark::kMicrosecond);

} // namespace
