// The add-fixture window over libraries of 100, 1,000 and 5,000 modes: from
// construction to the catalogue shown (goal: at most 200 ms at 1,000; the
// growth against 100 is printed); and a manufacturer page of 100 fixtures
// with their thumbnails built and handed to the preview view (goal: at most
// 50 ms).
#include "BenchProcess.h"
#include "WidgetApplication.h"
#include "controls/lists/SuperListBox.h"
#include "editors/fixtures/AddFixtureWindow.h"
#include "editors/fixtures/FixtureCatalogue.h"
#include "editors/fixtures/FixtureLibraryHooks.h"
#include "editors/fixtures/FixturePreviewPage.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/DMXMode.h"
#include "show/gdtf/FixtureLibrary.h"
#include "tools/web/FixturePreviewView.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// Also used to size the thumbnail benchmark's library: 100 * 5 modes make exactly 100 fixtures.
constexpr int kModesPerFixture = 5;

// modes modes, five to a fixture, perMaker fixtures to a manufacturer.
std::shared_ptr<FixtureLibrary> Library(int modes, const QString &folder = QString(), int perMaker = 20)
{
    std::shared_ptr<FixtureLibrary> library = FixtureLibrary::Empty();
    // Rounds up: 100 modes make 20 fixtures, while 7 would make two, the second holding the last
    // two modes.
    for (int f = 0; f * kModesPerFixture < modes; ++f) {
        auto definition = std::make_shared<AvailableFixtureDefinition>();
        definition->manufacturer = QStringLiteral("Maker %1").arg(f / perMaker);
        definition->name = QStringLiteral("Fixture %1").arg(f);
        definition->fixtureTypeID = QStringLiteral("%1").arg(f, 8, 16, QLatin1Char('0'));
        // Without a folder the thumbnail names lead to no picture, so the opening benchmark needs
        // no files on disk.
        definition->directory = folder.isEmpty() ? QStringLiteral("/nonexistent") : folder;
        // Has to match the names of the PNG files written in ManufacturerPage100WithThumbnails,
        // which add ".png" to it.
        definition->thumbnail = QStringLiteral("thumb%1").arg(f);
        for (int m = 0; m < kModesPerFixture && f * kModesPerFixture + m < modes; ++m) {
            auto mode = std::make_unique<DMXMode>();
            mode->name = QStringLiteral("Mode %1").arg(m);
            mode->channels = 4 + m;
            // Numbers the modes through the whole library from 1, so no id is zero or repeated;
            // mode 2 of fixture 3 gets 18.
            mode->uuid = quint32(f * kModesPerFixture + m + 1);
            mode->fixtureDefinition = definition.get();
            definition->modes.push_back(std::move(mode));
        }
        library->Add(definition);
    }
    return library;
}

// Outlives the single runs so that a larger size can be compared with the run of 100, which is
// registered first. If a filter leaves that run out, the growth counter is not reported.
std::map<int, double> &Medians()
{
    static std::map<int, double> medians;
    return medians;
}

void AddFixtureWindowOpening(benchmark::State &state)
{
    const int modes = int(state.range(0));
    FixtureLibraryHooks::UseLibrary(Library(modes));
    {
        // The first window of the process loads fonts and styles; not part of an opening.
        AddFixtureWindow warm(1, 1, 0);
        warm.show();
        QCoreApplication::processEvents();
    }
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        AddFixtureWindow window(1, 1, 0);
        window.show();
        // Inside the measured span, so the events queued by show() count towards the opening.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.FixtureList()->RowCount());
        times.push_back(clock.nsecsElapsed() / 1e6);
        // Closing is kept out of both measurements. The window's destructor runs after timing has
        // resumed, so it counts in the library's time but not in the min, median and max taken
        // here.
        state.PauseTiming();
        window.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    // With 15 sorted times this is index 7, the middle one; an even count gives the upper of the
    // two middle values.
    const double median = times[times.size() / 2];
    Medians()[modes] = median;
    state.counters["min_ms"] = times.front();
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = times.back();
    if (Medians().count(100) && modes != 100)
        state.counters["growth_vs_100"] = median / Medians()[100];
    // The library was installed for the whole process, so the hooks are reset before other
    // benchmarks run.
    FixtureLibraryHooks::ResetAll();
}
BENCHMARK(AddFixtureWindowOpening)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(BenchProcess::times(15));

void ManufacturerPage100WithThumbnails(benchmark::State &state)
{
    static QTemporaryDir folder;
    // A static initialiser, so the hundred pictures are written once however often the function is
    // called. Each differs by its f, so no two files hold the same picture.
    static const bool written = [] {
        // About 20 KB of picture each, as product thumbnails are.
        QImage image(160, 160, QImage::Format_RGB32);
        for (int f = 0; f < 100; ++f) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb((x * 7 + f) % 256, (y * 13 + f * 3) % 256, (x * y + f) % 256));
            image.save(QDir(folder.path()).filePath(QStringLiteral("thumb%1.png").arg(f)), "PNG");
        }
        return true;
    }();
    benchmark::DoNotOptimize(written);
    // With 100 fixtures to a manufacturer, f / 100 is 0 for all of them, so "Maker 0" exists and
    // holds the whole hundred; the loop relies on this when it dereferences maker.
    const std::shared_ptr<FixtureLibrary> library = Library(100 * kModesPerFixture, folder.path(), 100);
    const FixtureCatalogue catalogue(library, 0);
    const FixtureCatalogue::Manufacturer *maker = catalogue.FindManufacturer(QStringLiteral("Maker 0"));
    FixturePreviewView view;
    view.resize(262, 378);
    std::vector<double> times;
    qsizetype size = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<QString> page
            = FixturePreviewPage::ManufacturerGrid(catalogue, *maker, FixturePreviewPage::CurrentColors());
        view.ShowHTML(*page);
        // Read before any events run, so the time covers building the page and handing it over,
        // not what the view does with it later.
        times.push_back(clock.nsecsElapsed() / 1e6);
        size = page->size();
        state.PauseTiming();
        // Lets the view work off its queued events while timing is paused, so they do not run into
        // the next turn.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    state.counters["min_ms"] = times.front();
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
    state.counters["page_kb"] = double(size) / 1024;
}
BENCHMARK(ManufacturerPage100WithThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(15));

} // namespace
