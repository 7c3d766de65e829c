// The Dravish reader over long scripts and the one-line display's colouring.
// A script of the example lines with comments, strings and nested scripts:
// reading and cutting 10,000 lines (goal 50 ms), 20,000 and 40,000 (each
// within 2.2 times the one before: no step may be quadratic; past about 32 MB
// of tokens the allocator hands out fresh pages, which costs a step once). Colouring: each line read, cut and drawn
// into a 600 x 20 image (goal: median 1 ms a line).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "WidgetApplication.h"
#include "controls/drawing/DravishDrawing.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "dravish/Dravish.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

QStringList ExampleLines()
{
    QFile file(BenchPeers::sourceDir() + QStringLiteral("/tests/data/dravish/examples.tsv"));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QString &row : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Lines that leave an unread rest would stop the reading of the whole script.
        if (!row.startsWith(QLatin1Char('#')) && row.section(QLatin1Char('\t'), 3, 3).isEmpty())
            lines << row.section(QLatin1Char('\t'), 0, 0).replace(QStringLiteral("\\n"), QStringLiteral(" "));
    }
    return lines;
}

QStringList ScriptLines(int count)
{
    static const QStringList examples = ExampleLines();
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString line = examples.at(i % examples.size());
        switch (i % 4) {
        case 0:
            line += QStringLiteral(" // line %1").arg(i);
            break;
        case 1:
            line = QStringLiteral("If (Channel %1 == 5) Then ").arg(i % 512 + 1) + line;
            break;
        case 2:
            line += QStringLiteral(" LOG \"step %1 done\"").arg(i);
            break;
        default:
            line = QStringLiteral("/* block */ ") + line;
        }
        lines << line;
    }
    return lines;
}

void BM_DravishReadAndCut(benchmark::State &state)
{
    // A blank before each line end: an unquoted word (LOAD PATCH) runs on
    // through a line end that follows it directly.
    const QString script = ScriptLines(int(state.range(0))).join(QStringLiteral(" \n"));
    const Dravish check(script);
    if (!check.unparsedStr.isEmpty()) {
        static const std::string rest = "the script is not read to its end: " + check.unparsedStr.left(80).toStdString();
        return state.SkipWithError(rest.c_str());
    }
    for (auto _ : state) {
        const Dravish parsed(script);
        const QList<DravishCommand> commands = parsed.GetCommands();
        benchmark::DoNotOptimize(commands.size());
    }
}

void BM_DravishColourEveryLine(benchmark::State &state)
{
    const QStringList lines = ScriptLines(int(state.range(0)));
    QImage image(600, 20, QImage::Format_ARGB32_Premultiplied);
    QFont font(MorvantisUIHelpers::CODE_FONT());
    font.setPixelSize(12);
    std::vector<double> perLine(size_t(lines.size()));
    for (auto _ : state) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            image.fill(Qt::white);
            QPainter g(&image);
            g.setFont(font);
            const Dravish parsed(lines.at(i));
            int x = 4;
            int y = 14;
            for (const DravishCommand &command : parsed.GetCommands())
                DravishDrawing::DrawDravishCommand(g, x, y, command, true);
            DravishDrawing::DrawUnparsedString(g, parsed.unparsedStr, x, y, true);
            g.end();
            perLine[size_t(i)] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::nth_element(perLine.begin(), perLine.begin() + perLine.size() / 2, perLine.end());
    state.counters["median_ms_per_line"] = perLine[perLine.size() / 2];
    state.counters["max_ms_per_line"] = *std::max_element(perLine.begin(), perLine.end());
}

} // namespace

BENCHMARK(BM_DravishReadAndCut)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchProcess::repeats(3))
    ->Apply(BenchPeers::minAndMax);
// The once-run colours 300 lines: each example line in each of the four forms.
BENCHMARK(BM_DravishColourEveryLine)
    ->Arg(BenchProcess::work(10000, 300))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(BenchProcess::repeats(3))
    ->Apply(BenchPeers::minAndMax);
