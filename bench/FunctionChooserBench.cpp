// The function chooser over 50 built-in modules and 200 plug-ins of 20
// functions each: opening it (goal: at most 200 ms) and selecting a function
// with its help page built (goal: at most 16 ms); and the Dravish log taking
// 10,000 lines at 100 lines a second (goal: at most 5 ms of painting a frame).
//   ./bench.sh --benchmark_filter=Chooser
#include "BenchProcess.h"
#include "WidgetApplication.h"

#include "controls/lists/SuperListBox.h"
#include "show/resources/PluginResourceManager.h"
#include "tools/consoles/ConsoleContainer.h"
#include "tools/functions/FunctionsAddEventWindow.h"
#include "tools/web/ToolHTMLViews.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include "WebPages.h"

#include <benchmark/benchmark.h>

namespace {

// The chooser's help is a real web view, as in the program.
const bool kMakerInstalled = [] {
    static_cast<void>(BenchWebPages::kSandboxOff);
    // Runs while this file's globals are initialised, ahead of the benchmark registrations further
    // down, so the maker is in place before any chooser window is built.
    HTMLView::SetMaker(&ToolHTMLViews::Make);
    return true;
}();

// The help has one plain entry, one for each of the two parameters named in "params", one for the
// return value and one example, so a selected function has each of these kinds to show.
QJsonObject Description(const QString &name)
{
    QJsonArray help;
    help.append(QJsonObject { { "text", "Sets the *level* of a channel over a time." } });
    help.append(QJsonObject { { "parameter", "channel" }, { "text", "the channel, from 1." } });
    help.append(QJsonObject { { "parameter", "level" }, { "text", "the level, 0 to 100." } });
    help.append(QJsonObject { { "return", "Boolean" }, { "text", "whether it was set." } });
    help.append(QJsonObject { { "example", name + "(1, 50);" }, { "text", "half level." } });
    return QJsonObject { { "name", name }, { "params", "channel, level" }, { "returns", "Boolean" }, { "help", help } };
}

// The names start again at function0 in each list, so the same name turns up in every module and
// plug-in.
QJsonArray Functions(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(Description(QStringLiteral("function%1").arg(i)));
    return list;
}

// The show's plug-ins as a manager that has listed them already.
class ListedPlugins : public PluginResourceManager
{
public:
    ListedPlugins()
        : PluginResourceManager(nullptr)
    {
        for (int i = 0; i < 200; ++i) {
            auto plugin = std::make_shared<PluginResource>();
            // Padded to three digits, so the order by name is also the order by number:
            // "Plugin007" comes before "Plugin100".
            plugin->name = plugin->className = QStringLiteral("Plugin%1").arg(i, 3, 10, QLatin1Char('0'));
            *plugin->exports = Functions(20);
            plugin->instances = QJsonObject { { "a", QJsonObject() }, { "b", QJsonObject() } };
            plugin->valid = true;
            mList.append(plugin);
        }
        // Set after all 200 plug-ins are in the list, so the manager does not count as listed
        // while it is still being filled.
        mListState = 1;
    }
};

// Two groups of ten functions in each of 50 modules and twenty in each of 200 plug-ins make 1,000
// + 4,000 functions. The modules are read from meta.json files in a temporary folder, while the
// plug-ins exist in memory only.
struct Fixture
{
    Fixture()
    {
        const QString functions = folder.filePath("functions");
        for (int i = 0; i < 50; ++i) {
            const QString module = functions + QStringLiteral("/Module%1").arg(i);
            QDir().mkpath(module);
            QFile meta(module + "/meta.json");
            meta.open(QIODevice::WriteOnly);
            meta.write(QJsonDocument(QJsonObject { { "One", Functions(10) }, { "Two", Functions(10) } }).toJson());
        }
        // Points into this same object, so a Fixture must not be copied or moved; Shared() hands
        // out a reference for that reason.
        sources.plugins = &plugins;
        sources.resourcesFolder = folder.path();
    }
    QTemporaryDir folder;
    ListedPlugins plugins;
    FunctionsAddEventWindow::Sources sources;
};

// Built on first use and then shared. Both chooser benchmarks ask for it before their loops, so
// writing the module files is never timed.
Fixture &Shared()
{
    static Fixture fixture;
    return fixture;
}

// The flag is up for this one call only, so selections made elsewhere in the code keep their usual
// handling.
void SelectRow(SuperListBox *list, int row)
{
    list->forceUserChanged = true;
    list->setSelectedRow(row);
    list->forceUserChanged = false;
}

void BM_ChooserOpen(benchmark::State &state)
{
    Fixture &fixture = Shared();
    for (auto _ : state) {
        // Held by pointer so that the window can be destroyed while timing is paused; a local
        // object would be destroyed inside the timed part.
        auto window = std::make_unique<FunctionsAddEventWindow>(nullptr, fixture.sources, false);
        window->show();
        benchmark::DoNotOptimize(window->PluginList()->RowCount());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Only shows the goal beside the measured time; nothing is compared with it here.
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_ChooserOpen)->Unit(benchmark::kMillisecond)->Iterations(BenchProcess::times(10));

void BM_ChooserSelectFunction(benchmark::State &state)
{
    Fixture &fixture = Shared();
    FunctionsAddEventWindow window(nullptr, fixture.sources, false);
    window.show();
    // Done once before the loop, so that only the choice of a function is timed and not the
    // filling of the function list.
    SelectRow(window.PluginList(), window.PluginList()->FindRowByName("Plugin100", 0));
    int row = 0;
    for (auto _ : state) {
        SelectRow(window.HandlerList(), row);
        // Walks through the plug-in's functions and starts again after the last, so each turn
        // selects a different row from the one before.
        row = (row + 1) % window.HandlerList()->RowCount();
        benchmark::DoNotOptimize(window.helpPage().size());
    }
    state.counters["goal_ms"] = 16;
}
BENCHMARK(BM_ChooserSelectFunction)->Unit(benchmark::kMillisecond);

// One frame at 50 frames a second: two new lines, then the log painted. The
// once-run's log is full at 200 lines: each frame still drops the oldest.
void BM_ChooserConsoleLogFrame(benchmark::State &state)
{
    ConsoleContainer::SetLogLineLimit(BenchProcess::work(0, 200));
    ConsoleContainer console;
    // Put back right after construction, so consoles made later are not left with this benchmark's
    // limit.
    ConsoleContainer::SetLogLineLimit(0);
    console.resize(620, 274);
    console.show();
    QPlainTextEdit *log = console.DravishLogField();
    // Fills the log up to its limit first. From then on each appended line also pushes out the
    // oldest, and the cost of a frame does not drift as the loop runs.
    for (int i = 0; i < log->maximumBlockCount(); ++i)
        console.AppendMVLine(QStringLiteral("fade %1 @ 50%").arg(i), ConsoleContainer::kCommand);
    QImage frame(log->size(), QImage::Format_ARGB32_Premultiplied);
    int line = 0;
    for (auto _ : state) {
        console.AppendMVLine(QStringLiteral("go %1").arg(line++), ConsoleContainer::kCommand);
        console.AppendMVLine(QStringLiteral("OK"), ConsoleContainer::kReply);
        QPainter painter(&frame);
        // Draws straight into the image, so the painting is done within the turn and does not wait
        // for the screen or the event loop.
        log->render(&painter);
    }
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_ChooserConsoleLogFrame)->Unit(benchmark::kMillisecond);

} // namespace
