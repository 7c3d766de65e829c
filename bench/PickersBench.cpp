// The property pickers under load: a panel of 50 script buttons with
// 200-character scripts repainted, as they stand and with every script just
// changed (goal at most 16 ms), the script window's
// syntax-coloured line updated per keystroke on a 500-character line (goal at
// most 2 ms), and 100 colour buttons on one blink tick (goal at most 1 ms,
// with paints only where a phase changed).
#include "PaintCounter.h"
#include "WidgetApplication.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/DravishDisplay.h"
#include "pickers/MVScriptButton.h"
#include "pickers/MVScriptWindow.h"
#include "pickers/colors/ColorPropertyButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

QString Script(int length)
{
    const QString unit = QStringLiteral("Channel 5 At 101 Fade 3; Cue 12 Go; ");
    QString text;
    while (text.size() < length)
        text += unit;
    return text.left(length);
}

// state.range(0): 1 when every button's script changes before each repaint.
void BM_FiftyScriptButtonsRepaint(benchmark::State &state)
{
    QWidget panel;
    auto *grid = new QGridLayout(&panel);
    QList<MVScriptButton *> buttons;
    for (int i = 0; i < 50; ++i) {
        auto *button = new MVScriptButton;
        button->setScript(Script(200));
        button->setFixedHeight(20);
        grid->addWidget(button, i % 25, i / 25);
        buttons << button;
    }
    panel.resize(900, 600);
    panel.show();
    const QString scripts[] = { Script(200), QLatin1Char('X') + Script(199) };
    QImage target(panel.size(), QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            turn = 1 - turn;
            for (MVScriptButton *button : buttons)
                button->setScript(scripts[turn]);
        }
        panel.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_FiftyScriptButtonsRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScriptLinePerKeystroke(benchmark::State &state)
{
    QWidget anchor;
    MVScriptWindow window(&anchor, Script(500), true, 0, 0, -1, -1, true, QVariant());
    window.show();
    SuperTextArea *area = window.scriptTextArea();
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(250);
    area->setTextCursor(cursor);
    DravishDisplay *display = window.scriptDisplay();
    QImage target(display->size(), QImage::Format_ARGB32_Premultiplied);
    bool add = true;
    for (auto _ : state) {
        // One key: the text and the cursor change, the line is read again and painted.
        QTextCursor key = area->textCursor();
        if (add)
            key.insertText(QStringLiteral("1"));
        else
            key.deletePreviousChar();
        area->setTextCursor(key);
        add = !add;
        display->render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_ScriptLinePerKeystroke)->Unit(benchmark::kMicrosecond);

// state.range(0): 1 when every button's colour changes phase on the tick.
void BM_HundredColorButtonsOneTick(benchmark::State &state)
{
    BlinkClock &clock = BlinkClock::instance();
    clock.setManual(true);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    PaintCounter counter;
    const quint8 pattern = state.range(0) == 1 ? 3 : 0; // "Fast" flips each step, "None" never
    for (int i = 0; i < 100; ++i) {
        auto *button = new ColorPropertyButton;
        button->propertyNames = { QStringLiteral("On"), QStringLiteral("Off") };
        button->propertyIndices = { 0, 1 };
        button->propertyColors = { FlashPatterns::WithPattern(QColor(0, 200, 0), pattern), QColor(200, 0, 0) };
        button->setFixedHeight(20);
        button->installEventFilter(&counter);
        grid->addWidget(button, i % 25, i / 25);
    }
    window.resize(900, 600);
    window.show();
    QCoreApplication::processEvents();
    long ticks = 0;
    counter.paints = 0;
    for (auto _ : state) {
        clock.Step();
        QCoreApplication::processEvents();
        ++ticks;
    }
    state.counters["paints_per_tick"] = double(counter.paints) / double(ticks);
    clock.setManual(false);
}
BENCHMARK(BM_HundredColorButtonsOneTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
