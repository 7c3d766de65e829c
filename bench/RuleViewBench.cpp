// The rule view at the speed of a list and of a key: 500 rules of three rows
// made from their stored texts, laid out and painted (goal: 200 ms); one menu
// choice in a rule of 500 action rows, with its relayout and repaint (16 ms);
// one key typed into a text field, which keeps the parts (2 ms); a stations
// page of 200 definition rows given their records, laid out and painted
// (100 ms) and read back through the merge (5 ms), with 100, 1,000 and 5,000
// rows for the growth (per_view: the time of one row).
// Reported as min, median and max over repetitions.
#include "BenchProcess.h"
#include "PairRatios.h"
#include "WidgetApplication.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TriggerResource.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

QString Separated(QString text)
{
    text.replace(u'#', QChar(29)).replace(u'^', QChar(30)).replace(u'~', QChar(31));
    return text;
}

void BM_LayOutAndPaint500Rules(benchmark::State &state)
{
    QStringList texts;
    for (int n = 0; n < 500; ++n)
        texts << Separated(QStringLiteral("W:121~%1~2~3#A:501~2~10~30~0~1#T:920~%1~100~*~2").arg(n + 1));
    QScrollArea area;
    area.resize(800, 600);
    area.setWidgetResizable(true);
    area.show();
    for (auto _ : state) {
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        QList<MVRuleView *> views;
        for (const QString &text : texts) {
            auto *view = new MVRuleView(column);
            view->setRule(std::make_shared<MVRule>(text));
            layout->addWidget(view);
            views << view;
        }
        area.setWidget(column);
        // The container shows and places its views.
        QCoreApplication::processEvents();
        // Every view painted once, as scrolling through the list paints it.
        QImage image(760, views.first()->height(), QImage::Format_ARGB32_Premultiplied);
        for (MVRuleView *view : views)
            view->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        delete area.takeWidget();
    }
}
BENCHMARK(BM_LayOutAndPaint500Rules)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(3));

struct LongRule
{
    LongRule()
    {
        QString text = QStringLiteral("W:102~1##");
        for (int n = 0; n < 500; ++n)
            text += (n ? QStringLiteral("^") : QString()) + QStringLiteral("T:920~%1~100~*~*").arg(n + 1);
        view.resize(960, 800);
        view.setRule(std::make_shared<MVRule>(Separated(text)));
        view.show();
        Paint();
    }
    // The part of the view a window shows, or of it the area a change marked.
    void Paint(const QRegion &area = QRegion(0, 0, 960, 800)) { view.render(&image, area.boundingRect().topLeft(), area); }
    MVRuleView view;
    QImage image { 960, 800, QImage::Format_ARGB32_Premultiplied };
};

void BM_MenuChoiceInARuleOf500Actions(benchmark::State &state)
{
    LongRule rule;
    bool next = true;
    for (auto _ : state) {
        const MVRulePhrasePtr action = rule.view.rule()->actions[10];
        rule.view.ChangeData(action, 0, next ? QStringLiteral("911") : QStringLiteral("920"), true);
        rule.Paint();
        next = !next;
    }
    if (rule.view.rule()->actions.size() != 500)
        state.SkipWithError("the rule lost actions");
}
BENCHMARK(BM_MenuChoiceInARuleOf500Actions)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(20));

void BM_KeyTypedIntoAField(benchmark::State &state)
{
    LongRule rule;
    MVRulePart::Ptr field;
    for (const MVRulePart::Ptr &part : rule.view.parts()) {
        if (part->type == MVRulePart::TextField) {
            field = part;
            break;
        }
    }
    rule.view.setFocusPart(field);
    bool type = true;
    for (auto _ : state) {
        field->KeyDown(type ? QStringLiteral("5") : QString(QChar(8)));
        // A key repaints the field's row only.
        rule.Paint(QRegion(0, int(field->y) - 3, 960, MVRulePart::kRowHeight + 6));
        type = !type;
    }
}
BENCHMARK(BM_KeyTypedIntoAField)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(200));

// The definitions of a stations page: channels with level and fade, groups
// with press/hold, submasters, scripts and unused buttons.
std::shared_ptr<TriggerResource> StationDefinition(int n)
{
    auto trigger = std::make_shared<TriggerResource>();
    trigger->param1 = QString::number(n + 1);
    switch (n % 5) {
    case 0:
        trigger->fn = 1;
        trigger->value = 128;
        trigger->optionFlags = 0x01 | 0x02;
        trigger->fadeUpTime = trigger->fadeDownTime = 2;
        break;
    case 1:
        trigger->fn = 3;
        trigger->target = 1;
        trigger->optionFlags = 0x08;
        trigger->recordHoldTime = 3;
        break;
    case 2:
        trigger->fn = 8;
        trigger->target = 2;
        trigger->value = 10;
        trigger->optionFlags = 0x81;
        break;
    case 3:
        trigger->fn = 51;
        trigger->param1 = QStringLiteral("Cue %1 Go").arg(n);
        break;
    default:
        break;
    }
    return trigger;
}

void PerView(benchmark::State &state)
{
    state.counters["per_view"] = benchmark::Counter(double(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StationsPageSetLayOutAndPaint(benchmark::State &state)
{
    const int count = int(state.range(0));
    QList<std::shared_ptr<TriggerResource>> definitions;
    for (int n = 0; n < count; ++n)
        definitions << StationDefinition(n);
    QScrollArea area;
    area.resize(800, 600);
    area.setWidgetResizable(true);
    area.show();
    QImage image(760, 122, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        for (const std::shared_ptr<TriggerResource> &definition : definitions) {
            auto *view = new MVRuleView(column);
            view->setTrigger(definition);
            layout->addWidget(view);
        }
        area.setWidget(column);
        QCoreApplication::processEvents();
        // One render of the whole page paints every view once (a render per
        // view would walk the whole page each time).
        column->render(&image, QPoint(), QRegion(column->rect()));
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        delete area.takeWidget();
        state.ResumeTiming();
    }
    PerView(state);
}
BENCHMARK(BM_StationsPageSetLayOutAndPaint)->Arg(100)->Arg(200)->Arg(1000)->Arg(5000)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(3));

void BM_StationsPageReadBack(benchmark::State &state)
{
    QWidget column;
    QList<MVRuleView *> views;
    for (int n = 0; n < int(state.range(0)); ++n) {
        auto *view = new MVRuleView(&column);
        view->setTrigger(StationDefinition(n));
        views << view;
    }
    for (auto _ : state) {
        for (MVRuleView *view : views)
            benchmark::DoNotOptimize(view->trigger()->optionFlags);
    }
    PerView(state);
}
BENCHMARK(BM_StationsPageReadBack)->Arg(100)->Arg(200)->Arg(1000)->Arg(5000)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(20));

} // namespace
