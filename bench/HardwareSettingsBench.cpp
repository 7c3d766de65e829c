// The hardware settings at the speed of a click: switching between the
// Model, Audio, Display and Ports rows over a show.cfg of 64 universes and 16
// ports, from the row's press to the new page filled; and the display page's
// brightness dragged across 0 to 100, per step (each step sends one backlight
// request, counted as requests per second). Goal for both: at most 16 ms.
#include "OfflineSettingsItem.h"
#include "WidgetApplication.h"
#include "editor/config/ModelEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "settings/hardware/HardwareEditorPanel.h"
#include "settings/hardware/TouchscreenEditorPanel.h"

#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

QByteArray Show()
{
    QByteArray text = "preferredModel = 8256;\naudio = {\n  volume = 40;\n};\nlcd = {\n  backlight = 200;\n};\n"
                      "dmx = {\n  channelCount = 32768;\n  universeCount = 64;\n  universes = (\n";
    for (int n = 0; n < 64; ++n)
        text += "    { channels = 512; name = \"Universe " + QByteArray::number(n + 1) + "\"; },\n";
    text.chop(2);
    text += "\n  );\n  ports = (\n";
    for (int n = 0; n < 16; ++n)
        text += "    { type = 10; universe = " + QByteArray::number(n + 1) + "; name = \"Port " +
                QByteArray::number(n + 1) + "\"; },\n";
    text.chop(2);
    text += "\n  );\n};\n";
    return text;
}

// The backlight requests the page makes, counted; offline they go nowhere.
class CountingDevice : public Morvantis
{
public:
    bool RequestSetLCDBacklight(qint64 level, MVHTTPListener *listener, qint64 userData) override
    {
        ++backlightRequests;
        return Morvantis::RequestSetLCDBacklight(level, listener, userData);
    }
    qint64 backlightRequests = 0;
};

struct Settings : OfflineSettingsItem<HardwareEditorPanel, CountingDevice>
{
    Settings()
        : OfflineSettingsItem(Show(), {})
    { }
    // The page of the row is shown and has its values.
    bool filled(int row)
    {
        MVEditorPanel *page = panel->ScrollView()->currentPanel();
        if (!page || page != panel->page())
            return false;
        if (auto *model = qobject_cast<ModelEditorPanel *>(page))
            return row == HardwareEditorPanel::FirstModelRow && model->loaded();
        return row != HardwareEditorPanel::FirstModelRow;
    }
};

void BM_SwitchHardwareRows(benchmark::State &state)
{
    Settings settings;
    if (!settings.ok) {
        state.SkipWithError("the hardware settings did not open");
        return;
    }
    const int rows[4] = { HardwareEditorPanel::FirstModelRow, HardwareEditorPanel::AudioRow,
                          HardwareEditorPanel::DisplayRow, HardwareEditorPanel::PortsRow };
    int next = 0;
    for (auto _ : state) {
        const int row = rows[next++ % 4];
        settings.press(row);
        if (!BenchPeers::waitFor([&] { return settings.filled(row); }, 30000)) {
            state.SkipWithError("a page was not filled");
            return;
        }
    }
}
BENCHMARK(BM_SwitchHardwareRows)->Apply(BenchPeers::minMedianMax)->Iterations(40);

void BM_DragTouchscreenBrightness(benchmark::State &state)
{
    Settings settings;
    settings.press(HardwareEditorPanel::DisplayRow);
    TouchscreenEditorPanel *page = nullptr;
    if (!settings.ok || !BenchPeers::waitFor([&] {
            page = qobject_cast<TouchscreenEditorPanel *>(settings.panel->page());
            return page != nullptr;
        },
                                          30000)) {
        state.SkipWithError("the display page did not open");
        return;
    }
    QSlider *slider = page->BrightnessSlider();
    const qint64 before = settings.device.backlightRequests;
    int value = 0;
    for (auto _ : state) {
        // One drag step, as the slider reports it while tracking.
        value = (value + 1) % 101;
        slider->setSliderPosition(value);
    }
    state.counters["requests"] = benchmark::Counter(double(settings.device.backlightRequests - before),
                                                    benchmark::Counter::kIsRate);
    if (settings.device.backlightRequests - before != qint64(state.iterations()))
        state.SkipWithError("not one request per step");
}
BENCHMARK(BM_DragTouchscreenBrightness)->Apply(BenchPeers::minMedianMax)->Iterations(101);

} // namespace
