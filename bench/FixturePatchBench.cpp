// The "Fixture Patch" page over an offline show of 64 universes of 512 channels
// and 40 profiles, with a library of 3,000 modes: rebuilding the list in each
// view with 100, 1,000 and 5,000 fixtures (goal at 1,000: at most 50 ms; the
// growth shows in the three sizes), an edit's touched check and the paint of
// one screen of rows with the outdated check (goals: at most 16 ms); and the
// patch text read and written by our tree against libconfig++ on the same
// text ("ours_over_peer", goal: at most 1).
#include "BenchProcess.h"
#include "PairRatios.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "editors/fixtures/FixtureLibraryHooks.h"
#include "editors/patch/DMXFixtureEditorPanel.h"
#include "common/text/StringConversions.h"
#include "show/config/MVPatchConfig.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"
#include "show/resources/FixtureResourceManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <libconfig.h++>
#include <map>

namespace {

// Fixture i takes profile i % 40, so a patch of 100 uses profiles 0 to 19 three times and the
// other twenty twice.
constexpr int kProfiles = 40;
// Library() makes kModes / 10 definitions of ten modes each, so a count that is no multiple of ten
// would lose its remainder. It has to stay at or above kProfiles, or some profiles would have no
// mode in the library.
constexpr int kModes = 3000;

// The id on which the patch text, the library's modes and the profile folders on disk meet; all
// three take it from here. The highest, for p = 39, is 0x10000000 + 3003 = 0x10000BBB, well below
// the 0x70000000 where the library's other modes start.
quint32 ProfileUUID(int p)
{
    return 0x10000000u + quint32(p) * 77u;
}

// The text comes out of MVPatchConfig itself, filled fixture by fixture, so the page and the
// libconfig++ comparison read the form our own code writes.
QByteArray PatchText(int fixtures)
{
    MVPatchConfig patch(nullptr, QString());
    for (int i = 0; i < fixtures; ++i) {
        PatchedFixture fixture;
        // Scatters the numbers over 1 to twice the fixture count, leaving half of them unused.
        // With 100 fixtures, i = 1 gives 7919 % 200 + 1 = 120 and i = 2 gives 39. The factor is a
        // prime that does not divide the range, so no number comes twice.
        fixture.fixtureNumber = (i * 7919) % (fixtures * 2) + 1;
        // Counts channels across all 64 universes, from 1 to 32768. The factor is odd and the
        // range a power of two, so starts do not repeat; i = 6 gives 36906 % 32768 + 1 = 4139, in
        // the ninth universe.
        fixture.startChannel = (i * 6151) % (64 * 512) + 1;
        fixture.uuid = ProfileUUID(i % kProfiles);
        fixture.name = QStringLiteral("Fixture %1").arg(i + 1);
        patch.SetPatchedFixture(i, fixture);
    }
    return patch.config->StringValue(0);
}

QByteArray ShowText()
{
    QByteArray text = "dmx = {\n  universeCount = 64;\n  universes = (\n";
    for (int u = 0; u < 64; ++u)
        text += "    { channels = 512; name = \"U" + QByteArray::number(u + 1) + "\"; }" + (u < 63 ? ",\n" : "\n");
    return text + "  );\n};\n";
}

std::shared_ptr<FixtureLibrary> Library()
{
    auto library = FixtureLibrary::Empty();
    for (int d = 0; d < kModes / 10; ++d) {
        auto definition = std::make_shared<AvailableFixtureDefinition>();
        definition->name = QStringLiteral("Type %1").arg(d);
        // Lies between the two source dates the profiles are given in Page (2023 for odd p, 2025
        // for even p), so half the profiles are older than the library's definition and half
        // newer.
        definition->revisionDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        for (int m = 0; m < 10; ++m) {
            auto mode = std::make_unique<DMXMode>();
            const int index = d * 10 + m;
            // The first 40 modes carry the profiles' ids, the others ids of their own: index 23 is
            // profile 23, index 45 gets 0x7000002D. Index 23 is also "Type 2", "Mode 3", the same
            // names that Page writes into that profile's JSON.
            mode->uuid = index < kProfiles ? ProfileUUID(index) : 0x70000000u + quint32(index);
            mode->name = QStringLiteral("Mode %1").arg(m);
            mode->channels = 16;
            // A plain pointer back to the owner: the definition owns the mode, and the library's
            // shared pointer keeps the definition alive.
            mode->fixtureDefinition = definition.get();
            definition->modes.push_back(std::move(mode));
        }
        library->definitions.push_back(definition);
    }
    return library;
}

// An offline show whose page has listed its profiles and loaded its patch.
struct Page
{
    explicit Page(int fixtures)
        : host(&controller, show.path() + QLatin1Char('/'))
        , manager(&host)
    {
        controller.isRealDevice = false;
        controller.localFile = show.path();
        QDir root(show.path());
        for (int p = 0; p < kProfiles; ++p) {
            // The same hex string names the folder and fills the "uuid" in its profile.json, so
            // the two cannot drift apart.
            const QString hex = StringConversions::Hex32(ProfileUUID(p));
            root.mkpath(QStringLiteral("fixtures/") + hex);
            QJsonObject json { { "uuid", hex }, { "name", QStringLiteral("Type %1").arg(p / 10) },
                               { "mode", QStringLiteral("Mode %1").arg(p % 10) }, { "channelCount", 16 },
                               { "srcType", "GDTF 4" }, { "srcDate", p % 2 ? "2023-01-01 00:00:00" : "2025-01-01 00:00:00" } };
            QFile file(root.filePath(QStringLiteral("fixtures/%1/profile.json").arg(hex)));
            file.open(QIODevice::WriteOnly);
            file.write(QJsonDocument(json).toJson());
        }
        QFile patch(root.filePath(QStringLiteral("fixtures/patch.cfg")));
        patch.open(QIODevice::WriteOnly);
        patch.write(PatchText(fixtures));
        // The file object lives until the constructor ends, so without this close part of the text
        // could still sit in its buffer when the page loads the patch below.
        patch.close();
        host.UpdateShowConfig(ShowText());
        host.fixtureManager = &manager;
        FixtureLibraryHooks::UseLibrary(Library());
        page.setMorvantis(&controller);
        page.setEditorWindow(&host);
        page.parentPanel = &section;
        page.resize(1280, 800);
        page.NotifyEmbedded();
        page.show();
        page.NotifyPanelDidBecomeActive();
        QElapsedTimer waited;
        waited.start();
        // Loading goes on through the event loop, so events are run here until the page has its
        // stored copy, the manager is valid and the list has more rows than there are fixtures.
        // After 60 seconds the wait gives up.
        while (!(page.storedCopy() && manager.IsValid() && page.FixtureList()->RowCount() > fixtures)
               && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Asked again because the loop may have ended on the time limit; the benchmarks then skip
        // with an error instead of timing an empty page.
        ready = page.storedCopy() && page.FixtureList()->RowCount() > fixtures;
    }
    // The manager is destroyed before the host, being declared after it, so the host's pointer to
    // it is cleared first.
    ~Page() { host.fixtureManager = nullptr; }

    // The order of these members matters: the host is built from the controller and the folder's
    // path, and the manager from the host. Destruction runs the other way, so the page goes first
    // and the folder is removed last.
    QTemporaryDir show;
    Morvantis controller;
    TestEditorHost host;
    FixtureResourceManager manager;
    MVEditorPanel section;
    DMXFixtureEditorPanel page;
    bool ready = false;
};

// Makes the page for a size on first request and hands out the same one afterwards, so loading
// stays out of the timed loops. Whatever a benchmark changes, such as the view or the edited
// names, is still there for the next one of that size.
Page &PageOf(int fixtures)
{
    // Kept to the end of the benchmarks, then freed with their shows' folders
    // while the application still exists.
    static std::map<int, std::unique_ptr<Page>> *pages = [] {
        auto *made = new std::map<int, std::unique_ptr<Page>>;
        BenchProcess::atEnd([made] { delete made; });
        return made;
    }();
    std::unique_ptr<Page> &page = (*pages)[fixtures];
    // A page that did not become ready is kept as well, so later benchmarks of its size skip at
    // once instead of waiting another minute.
    if (!page)
        page = std::make_unique<Page>(fixtures);
    return *page;
}

void PatchBuildList(benchmark::State &state)
{
    Page &shown = PageOf(int(state.range(0)));
    if (!shown.ready) {
        state.SkipWithError("the patch was not shown");
        return;
    }
    // Switched before the loop, so the change of view is not part of the measured rebuilding.
    shown.page.ViewControl()->setCurrentIndex(int(state.range(1)));
    for (auto _ : state)
        shown.page.BuildList();
    state.SetLabel(state.range(1) == 0 ? "channel view" : state.range(1) == 1 ? "fixture view" : "type view");
}

void PatchTouchedCheck(benchmark::State &state)
{
    Page &shown = PageOf(int(state.range(0)));
    if (!shown.ready) {
        state.SkipWithError("the patch was not shown");
        return;
    }
    int n = 0;
    // Each timed turn covers reading a fixture, storing it under a new name and the check itself.
    // The running number keeps the names different, so the patch changes on every turn.
    for (auto _ : state) {
        std::optional<PatchedFixture> fixture = shown.page.patch()->PatchedFixtureAt(n % 100);
        fixture->name = QStringLiteral("Edited %1").arg(n++);
        shown.page.patch()->SetPatchedFixture(n % 100, fixture);
        shown.page.CheckTouched();
    }
    state.SetLabel("goal: at most 16 ms");
}

void PatchScrollScreen(benchmark::State &state)
{
    Page &shown = PageOf(int(state.range(0)));
    if (!shown.ready) {
        state.SkipWithError("the patch was not shown");
        return;
    }
    SuperListBox *list = shown.page.FixtureList();
    shown.page.ViewControl()->setCurrentIndex(0);
    const int screen = std::max(1, list->VisibleRows());
    int top = 0;
    for (auto _ : state) {
        // Moves on by one full screen and wraps before the end: with 30 visible rows of 5,200, the
        // top goes 30, 60 and so on to 5160, then 5190 % 5170 = 20. The lower bound of 1 avoids a
        // division by zero when the list fits on one screen.
        top = (top + screen) % std::max(1, list->RowCount() - screen);
        list->setScrollPosition(top);
        // repaint() paints before it returns, whereas update() would only queue the paint and
        // leave it out of the time.
        list->viewport()->repaint();
    }
    state.SetLabel("goal: at most 16 ms");
}

// The second argument picks the direction, 0 for loading and 1 for storing. The ratio comes from
// the clock readings taken here; the library's own time also includes the preparation of each
// turn.
void PatchTextVsLibconfig(benchmark::State &state)
{
    const QByteArray text = PatchText(int(state.range(0)));
    const bool write = state.range(1) == 1;
    BenchPeers::PairRatios oursOverPeer;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        MVPatchConfig ours(nullptr, QString());
        libconfig::Config peer;
        // A store needs something to write, so both sides parse the text before the clock starts.
        // For a load both stay empty until their timed part.
        if (write) {
            ours.config->AddDataToConfig(text);
            peer.readString(text.constData());
        }
        auto start = Clock::now();
        if (write) {
            benchmark::DoNotOptimize(ours.config->StringValue(0));
        } else {
            ours.config->AddDataToConfig(text);
            benchmark::DoNotOptimize(ours.PatchedFixtureCount());
        }
        const double oursSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        if (write) {
            char *buffer = nullptr;
            size_t size = 0;
            FILE *stream = open_memstream(&buffer, &size);
            peer.write(stream);
            // The buffer and its size are only final once the stream is closed; the buffer then
            // belongs to the caller and must be freed.
            fclose(stream);
            free(buffer);
        } else {
            peer.readString(text.constData());
            benchmark::DoNotOptimize(peer.lookup("patch").getLength());
        }
        const double peerSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        oursOverPeer.add(oursSeconds, peerSeconds);
    }
    oursOverPeer.report(state, "ours_over_peer");
    state.SetLabel(write ? "store" : "load");
}

} // namespace

BENCHMARK(PatchBuildList)
    ->ArgsProduct({ { 100, 1000, 5000 }, { 0, 1, 2 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(BenchProcess::times(10));
BENCHMARK(PatchTouchedCheck)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(20));
// The once-run scrolls a patch of 200.
BENCHMARK(PatchScrollScreen)->Arg(BenchProcess::work(5000, 200))->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(30));
BENCHMARK(PatchTextVsLibconfig)
    ->ArgsProduct({ { 5000 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(BenchProcess::times(10));
