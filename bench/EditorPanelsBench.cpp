// The editor panels at the speed of a key: typing a playback's name in the DMX
// section over a 2 MB show.cfg (each key writes the tree, serialises it and
// compares it with the stored copy, then refills the page), and a panel view
// switching between two panels that suspend. Goal for both: at most 16 ms.
// Reported as min, median and max over repetitions.
#include "BenchProcess.h"
#include "TestEditorHost.h"
#include "BenchPeers.h"
#include "WidgetApplication.h"
#include "controls/SuperTextField.h"
#include "device/controller/Morvantis.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/config/DMXPlaybackEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// A show.cfg of about 2 MB: 32 playbacks and a large group of other settings.
QByteArray LargeShow()
{
    QByteArray text = "dmx = {\n  channelCount = 512;\n  playbackCount = 32;\n  playbacks = (\n";
    for (int n = 0; n < 32; ++n)
        text += "    {\n      name = \"Playback " + QByteArray::number(n + 1) + "\";\n      mode = 0;\n    },\n";
    text.chop(2);
    text += "\n  );\n};\nsettings = {\n";
    for (int n = 0; text.size() < 2 * 1024 * 1024; ++n)
        text += "  entry" + QByteArray::number(n) + " = \"A setting of the show with a text of some length\";\n";
    text += "};\n";
    return text;
}

void BM_TypePlaybackNameIn2MBShow(benchmark::State &state)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("show.cfg")));
    if (!file.open(QIODevice::WriteOnly) || file.write(LargeShow()) <= 0) {
        state.SkipWithError("show.cfg not written");
        return;
    }
    file.close();
    Morvantis device;
    device.isRealDevice = false;
    device.localFile = folder.path();
    TestEditorHost host(&device, folder.path() + QLatin1Char('/'));
    host.pages().lastDMXSection = 1;
    host.pages().lastDMXItem = 0;
    QWidget window;
    window.resize(640, 420);
    auto *view = new EditorPanelView(&window);
    view->setGeometry(0, 0, 640, 420);
    view->setMorvantis(&device);
    view->setEditorWindow(&host);
    window.show();
    auto *shell = new DMXEditorPanel;
    view->ShowPanel(shell, {});
    DMXPlaybackEditorPanel *page = nullptr;
    if (!BenchPeers::waitFor(
            [&] {
                page = qobject_cast<DMXPlaybackEditorPanel *>(shell->ScrollView()->currentPanel());
                return page != nullptr;
            },
            30000)) {
        state.SkipWithError("the playback page did not open");
        return;
    }
    SuperTextField *field = page->NameField();
    field->setFocus();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(field, &release);
    }
    if (!shell->touched())
        state.SkipWithError("typing did not reach the configuration");
    view->ShowPanel(nullptr, {});
    // The store the closing panel started ends before its host goes.
    host.waitForIdle();
    shell->setTouched(false);
}
BENCHMARK(BM_TypePlaybackNameIn2MBShow)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(40));

// A panel the view keeps when another is shown, as it keeps a list editor.
class KeptPanel : public MVEditorPanel
{
public:
    explicit KeptPanel(const QString &name)
    {
        setObjectName(name);
        resize(620, 400);
    }

protected:
    bool PanelWillBeSuspended() override { return true; }
};

void BM_SwitchViewBetweenTwoSuspendedPanels(benchmark::State &state)
{
    QWidget window;
    window.resize(800, 600);
    auto *view = new EditorPanelView(&window);
    view->setGeometry(0, 0, 800, 600);
    window.show();
    KeptPanel a(QStringLiteral("GroupsEditorPanel"));
    KeptPanel b(QStringLiteral("MacrosEditorPanel"));
    view->ShowPanel(&a, {});
    view->ShowPanel(&b, {});
    bool toA = true;
    for (auto _ : state) {
        view->ShowPanel(toA ? &a : &b, {});
        toA = !toA;
    }
    view->ShowPanel(nullptr, {});
    if (!a.suspended || !b.suspended)
        state.SkipWithError("a panel was closed instead of kept");
}
BENCHMARK(BM_SwitchViewBetweenTwoSuspendedPanels)->Apply(BenchPeers::minMedianMax);

} // namespace
