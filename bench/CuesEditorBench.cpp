// A cue stack of 5,000 cues: read lazily by the cue list editor from Apache
// against curl fetching the same 5,000 files over one connection (goal: a
// ratio of at most 1.5); a cue-stack info reply of 32 pairs taken into the
// live column of the 5,000 rows and painted (goal: at most 2 ms a reply); a
// selection and a scroll (goal: at most 16 ms each).
#include "BenchPeers.h"
#include "PairRatios.h"
#include "PanelLoadingVsCurl.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/cues/CuesEditorPanel.h"
#include "show/records/CueResource.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCues = 5000;

// The cues' file names, in their order.
QStringList WriteCues(const QString &folder)
{
    QDir().mkpath(folder);
    QStringList names;
    for (int n = 1; n <= kCues; ++n) {
        CueResource cue(qint64(n) * 100);
        cue.name = QStringLiteral("Cue %1").arg(n);
        cue.valid = true;
        BenchPeers::writeFile(folder + QLatin1Char('/') + cue.FileName(), cue.StringValue());
        names << cue.FileName();
    }
    return names;
}

bool AllRead(CuesEditorPanel &panel)
{
    return BenchPeers::allRead(panel.ObjectList(), kCues);
}

void CuesLoading5000VsCurl(benchmark::State &state)
{
    static BenchPeers::RecordFolderCard card(QStringLiteral("shows/Gala/cues/Main"), WriteCues);
    BenchPeers::PanelLoadingVsCurl<CuesEditorPanel>(
        state, card, kCues, "not every cue was read",
        [] {
            auto panel = std::make_unique<CuesEditorPanel>(true);
            panel->data = QStringLiteral("Main");
            return panel;
        },
        // The poll would run beside curl.
        [](CuesEditorPanel &panel) -> const char * {
            panel.StopPolling();
            return nullptr;
        });
}

// An offline stack of 5,000 read cues in a shown panel with the live column.
struct Stack
{
    Stack()
        : host(&controller, show.path() + QLatin1Char('/'))
        , panel(true)
    {
        WriteCues(show.filePath(QStringLiteral("cues/Main")));
        controller.isRealDevice = false;
        controller.localFile = show.path();
        panel.setMorvantis(&controller);
        panel.setEditorWindow(&host);
        panel.data = QStringLiteral("Main");
        panel.resize(900, 600);
        panel.show();
        panel.NotifyPanelDidBecomeActive();
        ready = BenchPeers::waitFor([&] { return AllRead(panel); });
        panel.StopPolling();
        panel.ShowLiveColumn(true);
        panel.StopPolling();
    }
    QTemporaryDir show;
    Morvantis controller;
    TestEditorHost host;
    CuesEditorPanel panel;
    bool ready = false;
};

Stack &Shown()
{
    static Stack stack;
    return stack;
}

QByteArray Reply(int shift)
{
    CueStackInfo info;
    info.setRecordTag("MV");
    info.setEntryCount(CueStackInfo::kMaxPairs);
    for (int pair = 0; pair < CueStackInfo::kMaxPairs; ++pair) {
        info.setData(2 * pair, quint32(((pair * 37 + shift) % kCues + 1) * 100));
        info.setData(2 * pair + 1, quint32(pair % 4 + 1));
    }
    return info.StringValue(true);
}

void CuesLiveColumnReply32Pairs(benchmark::State &state)
{
    Stack &stack = Shown();
    if (!stack.ready) {
        state.SkipWithError("the stack was not read");
        return;
    }
    int shift = 0;
    for (auto _ : state) {
        stack.panel.HTTP_ReceiveResponse(Reply(++shift), CuesEditorPanel::kCueInfoRequest, QVariant(), 0);
        QApplication::processEvents();
    }
    stack.panel.StopPolling();
}

void CuesSelection5000(benchmark::State &state)
{
    Stack &stack = Shown();
    if (!stack.ready) {
        state.SkipWithError("the stack was not read");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        stack.panel.ObjectList()->setSelectedRow(row);
        stack.panel.ObjectList_UserChanged();
        QApplication::processEvents();
        row = (row + 997) % kCues;
    }
}

void CuesScroll5000(benchmark::State &state)
{
    Stack &stack = Shown();
    if (!stack.ready) {
        state.SkipWithError("the stack was not read");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        stack.panel.ObjectList()->setScrollPosition(row);
        QApplication::processEvents();
        row = (row + 613) % kCues;
    }
}

} // namespace

BENCHMARK(CuesLoading5000VsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(CuesLiveColumnReply32Pairs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(CuesSelection5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(CuesScroll5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
