// Switching the inspector between two online controllers on one tab: the
// embedded pane is reused, so a switch is the listener move and one
// InitializeInspector (a stand-in pane here). Goal: well under 16 ms.
#include "controls/containers/ScrollContainer.h"
#include "device/controller/Morvantis.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Application
{
    Application()
    {
        static int argc = 1;
        static char name[] = "ov-bench";
        static char *argv[] = { name, nullptr };
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
    }
} application;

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
    core.setSelectionSource([&] { return selected; });
    core.ShowInspectorForSelectedItem();
    core.ShowInspectorTab(1);
    InspectorPane *pane = core.currentPane();
    for (auto _ : state) {
        selected = selected == &a ? static_cast<Device *>(&b) : &a;
        core.ShowInspectorForSelectedItem();
    }
    if (core.currentPane() != pane)
        state.SkipWithError("the pane was not reused");
}
BENCHMARK(BM_SwitchTwoControllersOnOneTab)->Unit(benchmark::kMicrosecond);

} // namespace
