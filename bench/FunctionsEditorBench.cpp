// A Dravish function of 100, 1,000, 5,000 and 10,000 lines in the functions
// editor: showing it after another of that size (the code area filled, the
// header and the decoder line set, the panel painted), the first time and
// again, and one caret move a line up or down near its end (goal: 16 ms each,
// the caret move flat); beside the first showing, pair by pair, a bare
// QPlainTextEdit given the same texts as the yardstick. Reported as min,
// median and max over repetitions, with the growth over the line count.
#include "Fitted.h"
#include "PairRatios.h"
#include "WidgetApplication.h"
#include "controls/fields/SuperTextArea.h"
#include "editors/functions/FunctionsEditorPanel.h"
#include "pickers/DravishDisplay.h"
#include "show/resources/FunctionResource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Lines as functions hold them: commands, conditions and comments.
std::shared_ptr<FunctionResource> DravishFunction(const QString &name, int lines, int seed)
{
    static const char *const kinds[] = {
        "Channel %1 At %2",
        "If [Channel(%1) > %2] Then [Playback %1 Go]",
        "Playback %1 Release Time %2",
        "// step %1 of %2",
        "Zone %1 Level %2 Fade 3",
    };
    QStringList code;
    code.reserve(lines);
    for (int line = 0; line < lines; ++line)
        code << QString::fromLatin1(kinds[(line + seed) % 5]).arg(line % 512 + 1).arg((line * 37 + seed) % 100);
    auto function = std::make_shared<FunctionResource>();
    function->name = name;
    function->resName = name;
    function->parameters = QStringLiteral("level");
    function->code = code.join(QLatin1Char('\n'));
    return function;
}

struct Shown
{
    explicit Shown(int lines)
        : panel(false)
        , first(DravishFunction(QStringLiteral("Show"), lines, 0))
        , second(DravishFunction(QStringLiteral("Again"), lines, 1))
    {
        panel.resize(800, 600);
        panel.show();
        panel.activateWindow();
        panel.DisplayFunction(first);
        panel.CodeField()->setFocus();
        for (int turn = 0; turn < 100 && QApplication::focusWidget() != panel.CodeField(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }
    bool ready() const { return QApplication::focusWidget() == panel.CodeField(); }

    FunctionsEditorPanel panel;
    std::shared_ptr<FunctionResource> first;
    std::shared_ptr<FunctionResource> second;
};

void FunctionsShowDravish(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Shown shown(lines);
    bool even = true;
    for (auto _ : state) {
        shown.panel.DisplayFunction(even ? shown.second : shown.first);
        QCoreApplication::processEvents();
        even = !even;
    }
    state.SetComplexityN(lines);
    state.SetLabel("goal: at most 16 ms");
}

// Functions never shown before: their lines are built.
void FunctionsFirstShowDravish(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Shown shown(lines);
    int seed = 2;
    for (auto _ : state) {
        state.PauseTiming();
        const auto fresh = DravishFunction(QStringLiteral("Fresh"), lines, seed++);
        state.ResumeTiming();
        shown.panel.DisplayFunction(fresh);
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(lines);
    state.SetLabel("goal: at most 16 ms");
}

// The yardstick beside it, pair by pair: a bare QPlainTextEdit of the code
// area's size given the same fresh text right before or after the panel
// (the order alternating), and painted; Qt's own cost of building and
// showing the lines. Reports ours / bare.
void FunctionsFirstShowVsBareTextEdit(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Shown shown(lines);
    QPlainTextEdit edit;
    edit.resize(shown.panel.CodeField()->size());
    edit.show();
    edit.setPlainText(DravishFunction(QStringLiteral("Show"), lines, 0)->code);
    QCoreApplication::processEvents();
    BenchPeers::PairRatios ratios;
    int seed = 2;
    bool oursFirst = true;
    for (auto _ : state) {
        const auto fresh = DravishFunction(QStringLiteral("Fresh"), lines, seed++);
        const auto ours = [&] {
            QElapsedTimer clock;
            clock.start();
            shown.panel.DisplayFunction(fresh);
            QCoreApplication::processEvents();
            return double(clock.nsecsElapsed());
        };
        const auto bare = [&] {
            QElapsedTimer clock;
            clock.start();
            edit.setPlainText(fresh->code);
            QCoreApplication::processEvents();
            return double(clock.nsecsElapsed());
        };
        double oursNs = 0;
        double bareNs = 0;
        if (oursFirst) {
            oursNs = ours();
            bareNs = bare();
        } else {
            bareNs = bare();
            oursNs = ours();
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(oursNs / 1e9);
        ratios.add(oursNs, bareNs);
    }
    ratios.report(state, "ours_over_bare");
    state.SetComplexityN(lines);
}

void FunctionsCaretMoveDravish(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Shown shown(lines);
    if (!shown.ready()) {
        state.SkipWithError("the code area did not take the focus");
        return;
    }
    SuperTextArea *area = shown.panel.CodeField();
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(area->document()->findBlockByNumber(lines - 2).position() + 3);
    area->setTextCursor(cursor);
    QCoreApplication::processEvents();
    bool down = true;
    for (auto _ : state) {
        // The user's arrow key: the caret a line further, the decoder line following.
        cursor.movePosition(down ? QTextCursor::Down : QTextCursor::Up);
        area->setTextCursor(cursor);
        QCoreApplication::processEvents();
        down = !down;
    }
    if (shown.panel.ScriptDisplay()->lineNumber() < lines - 1)
        state.SkipWithError("the decoder line did not follow the caret");
    state.SetComplexityN(lines);
    state.SetLabel("goal: at most 16 ms");
}

void Sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(100)
        ->Arg(1000)
        ->Arg(5000)
        ->Arg(10000)
        ->Apply(Fitted::As<benchmark::oAuto>)
        ->Apply(BenchPeers::minMedianMax);
}

} // namespace

BENCHMARK(FunctionsShowDravish)->Apply(Sizes);
BENCHMARK(FunctionsFirstShowDravish)->Apply(Sizes);
BENCHMARK(FunctionsFirstShowVsBareTextEdit)->Apply(Sizes)->UseManualTime();
BENCHMARK(FunctionsCaretMoveDravish)->Apply(Sizes);
