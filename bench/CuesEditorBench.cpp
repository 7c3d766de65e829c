// A cue stack of 5,000 cues: read lazily by the cue list editor from Apache
// against curl fetching the same 5,000 files over one connection (goal: a
// ratio of at most 1.5); a cue-stack info reply of 32 pairs taken into the
// live column of the 5,000 rows and painted (goal: at most 2 ms a reply); a
// selection, a scroll and an edit of one cue until it is written, at 100,
// 1,000 and 5,000 cues (goal: at most 16 ms each, flat), with the growth.
#include "BenchPeers.h"
#include "BenchProcess.h"
#include "Fitted.h"
#include "PairRatios.h"
#include "PanelLoadingVsCurl.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "controls/SuperTextField.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "show/records/CueResource.h"

#include <QApplication>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The stack of the loading and the live column; 100 cues in the once-run.
const int kCues = BenchProcess::work(5000, 100);

// The cues' file names, in their order.
QStringList WriteCues(const QString &folder, int count = kCues)
{
    QDir().mkpath(folder);
    QStringList names;
    for (int n = 1; n <= count; ++n) {
        CueResource cue(qint64(n) * 100);
        cue.name = QStringLiteral("Cue %1").arg(n);
        cue.valid = true;
        BenchPeers::writeFile(folder + QLatin1Char('/') + cue.FileName(), cue.StringValue());
        names << cue.FileName();
    }
    return names;
}

void CuesLoading5000VsCurl(benchmark::State &state)
{
    static BenchPeers::RecordFolderCard card(QStringLiteral("shows/Gala/cues/Main"),
                                             [](const QString &path) { return WriteCues(path); });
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

// An offline stack of read cues in a shown panel with the live column. Made
// by each run and gone with it, while the application still is.
struct Stack
{
    explicit Stack(int count)
        : host(&controller, show.path() + QLatin1Char('/'))
        , panel(true)
        , cues(count)
    {
        WriteCues(show.filePath(QStringLiteral("cues/Main")), count);
        controller.isRealDevice = false;
        controller.localFile = show.path();
        panel.setMorvantis(&controller);
        panel.setEditorWindow(&host);
        panel.data = QStringLiteral("Main");
        panel.resize(900, 600);
        panel.show();
        panel.NotifyPanelDidBecomeActive();
        ready = BenchPeers::waitFor([&] { return BenchPeers::allRead(panel.ObjectList(), count); });
        panel.StopPolling();
        panel.ShowLiveColumn(true);
        panel.StopPolling();
    }
    QTemporaryDir show;
    Morvantis controller;
    TestEditorHost host;
    CuesEditorPanel panel;
    int cues = 0;
    bool ready = false;
};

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
    Stack stack(kCues);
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

// A row selected, its cue shown and the panel painted.
void CuesSelection(benchmark::State &state)
{
    Stack stack(int(state.range(0)));
    if (!stack.ready) {
        state.SkipWithError("the stack was not read");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        stack.panel.ObjectList()->setSelectedRow(row);
        stack.panel.ObjectList_UserChanged();
        QApplication::processEvents();
        row = (row + 997) % stack.cues;
    }
    state.SetComplexityN(state.range(0));
}

void CuesScroll(benchmark::State &state)
{
    Stack stack(int(state.range(0)));
    if (!stack.ready) {
        state.SkipWithError("the stack was not read");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        stack.panel.ObjectList()->setScrollPosition(row);
        QApplication::processEvents();
        row = (row + 613) % stack.cues;
    }
    state.SetComplexityN(state.range(0));
}

// A shown cue renamed and applied, until its file holds the new name and the
// panel is no longer touched.
void CuesEditOne(benchmark::State &state)
{
    Stack stack(int(state.range(0)));
    if (!stack.ready) {
        state.SkipWithError("the stack was not read");
        return;
    }
    MVResourceListBox *list = stack.panel.ObjectList();
    const int row = stack.cues / 2;
    list->setSelectedRow(row);
    stack.panel.ObjectList_UserChanged();
    if (!BenchPeers::waitFor([&] { return stack.panel.propertiesPanel() && stack.host.waitForIdle(); })) {
        state.SkipWithError("the cue was not shown");
        return;
    }
    const QString file = stack.show.filePath(QStringLiteral("cues/Main/") + stack.panel.shownCue()->FileName());
    int edit = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Edited %1").arg(++edit);
        // As the user does: the name typed into its field, then Apply.
        stack.panel.propertiesPanel()->NameField()->setText(name);
        stack.panel.ApplyButton()->click();
        const bool written = BenchPeers::waitFor([&] {
            if (stack.panel.touched() || stack.host.waiting() || stack.host.running())
                return false;
            QFile stored(file);
            if (!stored.open(QIODevice::ReadOnly))
                return false;
            CueResource cue(qint64(0));
            cue.setStringValue(stored.readAll());
            return cue.name == name;
        }, TestSupport::kProgramWaitMs);
        QApplication::processEvents();
        if (!written) {
            qWarning("touched %d waiting %d running %d file %s", stack.panel.touched(), int(stack.host.waiting()),
                     stack.host.running(), qPrintable(file));
            state.SkipWithError("the edit was not written");
            return;
        }
    }
    state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(100)->Arg(1000)->Arg(5000)->Apply(Fitted::As<benchmark::oAuto>)->UseRealTime();
    BenchPeers::minAndMax(bench->Repetitions(BenchProcess::repeats(3)));
    bench->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(CuesLoading5000VsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(CuesLiveColumnReply32Pairs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(200));
BENCHMARK(CuesSelection)->Apply(Sizes)->Iterations(BenchProcess::times(50));
BENCHMARK(CuesScroll)->Apply(Sizes)->Iterations(BenchProcess::times(50));
BENCHMARK(CuesEditOne)->Apply(Sizes)->Iterations(BenchProcess::times(20));
