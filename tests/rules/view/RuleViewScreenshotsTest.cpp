// Rule views for a look, light and dark: an event rule with conditions and
// actions, a state rule, rows ending in the error word, row buttons shown
// and a focused field; timer and definition rows with their option lines
// and their More menus.
#include "RuleViewFixture.h"
#include "TestSupport.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <QVBoxLayout>

namespace {

TEST_F(RuleViewTest, Screenshots)
{
    view->hide();
    QWidget shots;
    auto *column = new QVBoxLayout(&shots);
    const char *const rules[] = {
        "W:121~4~2~3#A:501~2~10~30~0~1^O:523~1~0#T:920~1~100~*~2^T:930~1~Gone^T:901~Go 1\nCue 2 Go",
        "S:111~0##V:801~12",
        "W:101#Q:1#T:911",
        "W:##T:",
    };
    QList<MVRuleView *> views;
    for (const char *text : rules) {
        auto *shown = new MVRuleView(&shots);
        shown->editorWindow = names;
        shown->setRule(std::make_shared<MVRule>(RuleText(text)));
        column->addWidget(shown);
        views << shown;
    }
    shots.resize(760, 420);
    shots.show();
    QCoreApplication::processEvents();
    // Row buttons of the first view shown, a field of the second focused.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(views[0], &enter);
    QImage image(views[1]->size(), QImage::Format_ARGB32);
    views[1]->render(&image);
    for (const MVRulePart::Ptr &part : views[1]->parts()) {
        if (part->type == MVRulePart::TextField)
            views[1]->setFocusPart(part);
    }
    TestSupport::saveInEachAppearance(shots, QStringLiteral("rules-view"));
}

// An action row's More menu open: a checked and an unchecked parameter.
TEST_F(RuleViewTest, MoreMenuScreenshots)
{
    view->handlers.TestScript = [](const QString &) { return true; };
    auto action = std::make_shared<MVRulePhrase>(QStringLiteral("T:914\x1f" "50\x1f" "2\x1f*"));
    const QString folder = TestSupport::screenshotFolder();
    TestSupport::inEachAppearance([&](const QString &look) {
        std::unique_ptr<QMenu> menu(view->BuildMoreMenuForAction(QStringLiteral("914"), action));
        menu->popup(view->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::processEvents();
        TestSupport::saveScreenshot(*menu, folder + QStringLiteral("/rules-more-menu-%1.png").arg(look));
        menu->hide();
    });
}

// A timer's action with its fade line, a definition with all four lines, a
// script definition and an unused one; the definition's More menu open.
TEST_F(RuleViewTest, FunctionRowScreenshots)
{
    view->hide();
    QWidget shots;
    auto *column = new QVBoxLayout(&shots);
    auto timer = std::make_shared<TimerResource>();
    timer->fn[0] = 1;
    timer->param1[0] = "12";
    timer->value[0] = 128;
    timer->optionFlags[0] = 0x03;
    timer->fadeUpTime[0] = 2;
    timer->fadeDownTime[0] = 3;
    auto full = std::make_shared<TriggerResource>();
    full->fn = 3;
    full->target = 1;
    full->param1 = "4";
    full->value = 255;
    full->optionFlags = 0x01 | 0x02 | 0x08;
    full->fadeUpTime = full->fadeDownTime = 1.5;
    full->recordHoldTime = 3;
    auto script = std::make_shared<TriggerResource>();
    script->fn = 51;
    script->param1 = "Cue 1 Go\nPreset 2 On";
    auto unused = std::make_shared<TriggerResource>();
    QList<MVRuleView *> views;
    for (int n = 0; n < 4; ++n) {
        auto *shown = new MVRuleView(&shots);
        if (n == 0)
            shown->setTimer(timer);
        else
            shown->setTrigger(n == 1 ? full : n == 2 ? script : unused);
        column->addWidget(shown);
        views << shown;
    }
    shots.resize(760, 360);
    shots.show();
    QCoreApplication::processEvents();
    // The second view's row buttons shown.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(views[1], &enter);
    const QString folder = TestSupport::screenshotFolder();
    TestSupport::inEachAppearance([&](const QString &look) {
        TestSupport::saveScreenshot(shots, folder + QStringLiteral("/rules-function-rows-%1.png").arg(look));
        std::unique_ptr<QMenu> menu(views[1]->BuildMoreMenuForTrigger(*full));
        menu->popup(views[1]->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::processEvents();
        TestSupport::saveScreenshot(*menu,
                                    folder + QStringLiteral("/rules-trigger-more-menu-%1.png").arg(look));
        menu->hide();
    });
}

} // namespace
