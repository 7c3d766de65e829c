// The text printer over list cells: a bold label and a 200- or 2,000-character
// description cut at 300 px, against drawText of the same texts already cut.
// Both report ns per cell.
#include "BenchProcess.h"
#include "controls/drawing/GraphicsExtensions.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// 200 in the once-run.
const int kCells = BenchProcess::work(10000, 200);
// The image is one row high; both benchmarks draw at baseline 14 within these 18 pixels.
constexpr int kRowHeight = 18;
// The width shared by label and description. The images are 8 wider, which leaves 4 pixels on each
// side of a cell starting at x = 4.
constexpr int kWidth = 300;

// The arguments are static because QGuiApplication keeps referring to them as long as it lives.
// The platform is set before the application is made, since it is read then. An application that
// already exists is kept.
void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "ov-bench";
    static char *argv[] = { name, nullptr };
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

// Joins six-character slices of `words`, each followed by a space, and cuts the result to exactly
// `length`. With seed 0 the slices start at 0, 7, 14, giving "fade c annel " first; 200 characters
// take 29 slices (203) before the cut. Offsets stay below 40, so each slice is full, and seeds 40
// apart give the same text.
QString Description(int length, int seed)
{
    static const QString words = QStringLiteral("fade channel preset zone stack macro timer level cue ");
    QString text;
    text.reserve(length);
    for (int i = 0; text.size() < length; ++i)
        text += words.mid((i * 7 + seed) % 40, 6) + QLatin1Char(' ');
    text.truncate(length);
    return text;
}

// Parallel lists: index i in both is the same cell.
struct Cells
{
    QStringList labels;
    QStringList descriptions;
};

Cells MakeCells(int length)
{
    Cells cells;
    for (int i = 0; i < kCells; ++i) {
        // The trailing space separates the label from the description drawn right after it.
        cells.labels << QStringLiteral("Cue %1 ").arg(i);
        cells.descriptions << Description(length, i);
    }
    return cells;
}

QFont CellFont()
{
    // Set in pixels, so the text's size does not depend on the screen's resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

void BM_TextPrinterCells(benchmark::State &state)
{
    EnsureGuiApplication();
    const Cells cells = MakeCells(int(state.range(0)));
    QImage image(kWidth + 8, kRowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(CellFont());
        for (int i = 0; i < kCells; ++i) {
            // Sets start, baseline and width for the cell. The two prints take no position, so
            // they must follow in this order.
            GraphicsExtensions::PrintOrigin(painter, 4, 14, kWidth);
            GraphicsExtensions::PrintBold(painter, cells.labels.at(i));
            GraphicsExtensions::Print(painter, cells.descriptions.at(i));
        }
    }
    // The rate is cells per second, and inverting it gives seconds per cell: 50,000 cells in 0.5 s
    // show as 10 microseconds.
    state.counters["time_per_cell"] = benchmark::Counter(double(kCells) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same cells drawn with drawText after the texts were cut once, outside the loop.
void BM_DrawTextOfCutTexts(benchmark::State &state)
{
    EnsureGuiApplication();
    const Cells cells = MakeCells(int(state.range(0)));
    QFont bold = CellFont();
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold);
    const QFontMetricsF plainMetrics(CellFont());
    QStringList cut;
    QList<double> labelWidths;
    for (int i = 0; i < kCells; ++i) {
        const double labelWidth = boldMetrics.horizontalAdvance(cells.labels.at(i));
        labelWidths << labelWidth;
        // The description gets what the bold label leaves: a 50-pixel label leaves 250.
        cut << GraphicsExtensions::Elide(cells.descriptions.at(i), kWidth - labelWidth,
                                         [&plainMetrics](const QString &s) { return plainMetrics.horizontalAdvance(s); });
    }
    QImage image(kWidth + 8, kRowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < kCells; ++i) {
            painter.setFont(bold);
            painter.drawText(QPointF(4, 14), cells.labels.at(i));
            painter.setFont(CellFont());
            // Starts where the bold label ends, at x = 54 for a 50-pixel label.
            painter.drawText(QPointF(4 + labelWidths.at(i), 14), cut.at(i));
        }
    }
    state.counters["time_per_cell"] = benchmark::Counter(double(kCells) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

// The argument is the description's length in characters before it is cut.
BENCHMARK(BM_TextPrinterCells)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTextOfCutTexts)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
