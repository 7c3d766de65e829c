// The hardware settings at the speed of a click: switching between the
// Model, Audio, Display and Ports rows over a show.cfg of 64 universes and 16
// ports, from the row's press to the new page filled; and the display page's
// brightness dragged across 0 to 100, per step from the slider moved to the
// slider repainted and the step's backlight request received by the device's
// HTTP peer (counted as requests per second). Goal for both: at most 16 ms.
#include "BenchProcess.h"
#include "OfflineSettingsItem.h"
#include "PaintCounter.h"
#include "WidgetApplication.h"
#include "controls/SuperSlider.h"
#include "editor/config/ModelEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "settings/hardware/HardwareEditorPanel.h"
#include "settings/hardware/TouchscreenEditorPanel.h"
#include "settings/ports/PortSettingsPanel.h"

#include <QTcpServer>
#include <QTcpSocket>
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

// The device's HTTP side: reads each request, counts the backlight ones and
// answers every one with an empty 200, so that the device's socket is free again.
class BacklightPeer : public QTcpServer
{
public:
    BacklightPeer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            }
        });
    }
    qint64 backlightRequests = 0;

private:
    void Read(QTcpSocket *socket)
    {
        QByteArray &pending = mPending[socket];
        pending += socket->readAll();
        for (qsizetype end; (end = pending.indexOf("\r\n\r\n")) >= 0; pending.remove(0, end + 4)) {
            if (pending.startsWith("GET /set.cgi?dst=lcd&backlight="))
                ++backlightRequests;
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        }
    }
    QHash<QTcpSocket *, QByteArray> mPending;
};

// The ports page as the application registers it at start-up: the editor
// room's table alone has no maker for it, and the row would open nothing.
QByteArray Prepared(const QByteArray &text)
{
    EditorPanelTable::Shared().Register(QStringLiteral("PortSettingsPanel"),
                                        [](const QVariant &) { return new PortSettingsPanel; });
    return text;
}

struct Settings : OfflineSettingsItem<HardwareEditorPanel>
{
    Settings()
        : OfflineSettingsItem(Prepared(Show()), {})
    { }
    // The page of the row is shown and has its values.
    bool filled(int row)
    {
        MVEditorPanel *page = panel->ScrollView()->currentPanel();
        if (!page || page != panel->page())
            return false;
        if (auto *model = qobject_cast<ModelEditorPanel *>(page))
            return row == HardwareEditorPanel::FirstModelRow && model->loaded();
        if (auto *ports = qobject_cast<PortSettingsPanel *>(page))
            return row == HardwareEditorPanel::PortsRow && ports->PortList()->RowCount() > 0;
        return row != HardwareEditorPanel::FirstModelRow && row != HardwareEditorPanel::PortsRow;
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
BENCHMARK(BM_SwitchHardwareRows)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(40));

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
    BacklightPeer peer;
    settings.device.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(peer.serverPort()));
    QSlider *slider = page->BrightnessSlider();
    PaintCounter painted(slider);
    int value = int(slider->value());
    for (auto _ : state) {
        // One drag step, as the slider reports it while tracking.
        value = (value + 1) % 101;
        const int paints = painted.paints;
        const qint64 received = peer.backlightRequests;
        slider->setSliderPosition(value);
        if (!BenchPeers::waitFor([&] { return painted.paints > paints && peer.backlightRequests > received; },
                                 30000)) {
            state.SkipWithError("a step was not repainted or its request not received");
            return;
        }
    }
    state.counters["requests"] = benchmark::Counter(double(peer.backlightRequests), benchmark::Counter::kIsRate);
    if (peer.backlightRequests != qint64(state.iterations()))
        state.SkipWithError("not one request per step");
}
BENCHMARK(BM_DragTouchscreenBrightness)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(101));

} // namespace
