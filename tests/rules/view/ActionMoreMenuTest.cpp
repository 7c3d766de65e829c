// The More menu of an action row: per code its items, check marks and enabled
// states; switching optional parameters off and on; Test handing the action's
// text to the owner; Convert turning the action into Perform Dravish.
#include "RuleViewFixture.h"
#include "rules/actions/RuleActions.h"
#include "TestSupport.h"

#include <QAction>

namespace {

MVRulePhrasePtr Action(const char *params)
{
    auto phrase = std::make_shared<MVRulePhrase>();
    phrase->type = MVRulePhrase::Then;
    phrase->param = QString::fromUtf8(params).split(QLatin1Char('|'));
    return phrase;
}

} // namespace

class ActionMoreMenuTest : public RuleViewTest
{
protected:
    QString Menu(const char *params)
    {
        const MVRulePhrasePtr action = Action(params);
        std::unique_ptr<QMenu> menu(view->BuildMoreMenuForAction(action->param[0], action));
        EXPECT_EQ(menu->title(), QStringLiteral("More"));
        return MenuWords(menu.get());
    }
    // Chooses the item of that index on the phrase; the phrase as "|" text after.
    QString Choose(const MVRulePhrasePtr &action, int index)
    {
        std::unique_ptr<QMenu> menu(view->BuildMoreMenuForAction(action->param[0], action));
        view->HandleMoreMenuForAction(Item(menu.get(), index), action->param[0], action);
        return action->param.join(QLatin1Char('|'));
    }
};

TEST_F(ActionMoreMenuTest, ItemsChecksAndEnabledStatesPerCode)
{
    QStringList tested;
    view->handlers.TestScript = [&tested](const QString &script) {
        tested << script;
        return true;
    };
    const QString head = QStringLiteral("Additional Parameters:~ | ");
    const QString tail = QStringLiteral(" | - | Test this Action | Convert to Dravish");
    const struct
    {
        const char *params;
        const char *items;
    } cases[] = {
        { "910|1|*", "In Playback…" },
        { "910|1|2", "In Playback…✓" },
        { "911|*", "In Playback…" },
        { "912|3", "In Playback…✓" },
        { "913|*", "Playback…" },
        { "914|100|2|*", "Of Playback…✓ | With Time…" },
        { "916|1|", "In Stack…✓" },
        { "920|1|100|*|2", "In Playback… | With Time…✓" },
        { "923|1|*", "In Playback…" },
        { "933|1|Stage", "In Zone…✓" },
        { "941|1|ON|*", "Of Station…" },
        { "902|1", "(none)~" },
        { "915|1", "(none)~" },
        { "942|a|b", "(none)~" },
        { "943|a|b", "(none)~" },
        { "0", "(none)~" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Menu(c.params), head + QString::fromUtf8(c.items) + tail) << c.params;
    EXPECT_EQ(Menu("901|Go"), head + QStringLiteral("(none)~ | - | Test this Action | Convert to Dravish~"));
    EXPECT_TRUE(tested.size() >= 1 && tested.first().isEmpty()); // asked whether a test can run now

    view->handlers.TestScript = [](const QString &) { return false; };
    EXPECT_EQ(Menu("902|1"), head + QStringLiteral("(none)~ | - | Test this Action~ | Convert to Dravish"));
    view->handlers.TestScript = nullptr;
    EXPECT_EQ(Menu("902|1"), head + QStringLiteral("(none)~ | - | Test this Action~ | Convert to Dravish"));
}

TEST_F(ActionMoreMenuTest, SwitchesOptionalParameters)
{
    auto cue = Action("910|1|*");
    EXPECT_EQ(Choose(cue, 0), QStringLiteral("910|1|1"));
    EXPECT_EQ(Choose(cue, 0), QStringLiteral("910|1|*"));
    auto preset = Action("930|1|*");
    EXPECT_EQ(Choose(preset, 0), QStringLiteral("930|1|"));
    EXPECT_EQ(Choose(preset, 0), QStringLiteral("930|1|*"));
    auto sub = Action("914|100|*|*");
    EXPECT_EQ(Choose(sub, 1), QStringLiteral("914|100|*|1"));
    EXPECT_EQ(Choose(sub, 0), QStringLiteral("914|100|1|1"));
    auto typed = Action("920|1|100|*|*");
    typed->param[3] = QStringLiteral("*");
    EXPECT_EQ(Choose(typed, 0), QStringLiteral("920|1|100|1|*"));
}

TEST_F(ActionMoreMenuTest, TestHandsTheTextAndConvertMakesADravishAction)
{
    QStringList tested;
    view->handlers.TestScript = [&tested](const QString &script) {
        tested << script;
        return true;
    };
    EXPECT_EQ(Choose(Action("911|*"), -2), QStringLiteral("911|*"));
    EXPECT_EQ(Choose(Action("901|Cue 2 Go"), -2), QStringLiteral("901|Cue 2 Go"));
    EXPECT_EQ(tested.filter(QStringLiteral("o")), QStringList({ "Go", "Cue 2 Go" }));

    EXPECT_EQ(Choose(Action("920|5|50|2|*"), -1), QStringLiteral("901|Playback 2 Channel 5 At 50"));
    EXPECT_EQ(Choose(Action("942|hi|10.0.0.1"), -1), QStringLiteral("901|Write \"10.0.0.1\" \"hi\""));
    EXPECT_EQ(Choose(Action("905|1|2"), -1), QStringLiteral("905|1|2"));
}

// The row's More button pops the menu; a choice applies to the row's phrase,
// and the view reports a change once the menu has gone, choice or not.
TEST_F(ActionMoreMenuTest, MoreButtonPopsTheMenuAndReports)
{
    const MVRulePtr rule = Show("W:121~7~2##T:910~1~*");
    QSignalSpy changed(view, &MVRuleView::UserChanged);
    view->PressRowButton(QStringLiteral("910"), MVRulePart::More, -1);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    Item(menu, 0)->trigger();
    menu->hide();
    ASSERT_TRUE(changed.wait(TestSupport::kProgramWaitMs));
    EXPECT_EQ(rule->actions[0]->param.join(QLatin1Char('|')), QStringLiteral("910|1|1"));
}

// The stack and zone menus: the names in list order, a current name not among
// them after "-" (and no empty first item when the list is empty).
TEST_F(ActionMoreMenuTest, NameMenusShowAMissingNameAfterASeparator)
{
    const struct
    {
        QStringList names;
        const char *current;
        const char *menu;
        bool missing;
    } cases[] = {
        { { "Main", "Backup" }, "main", "Main\nBackup", false },
        { { "Main", "Backup" }, "", "Main\nBackup", false },
        { { "Main", "Backup" }, "Gone", "Main\nBackup\n-\nGone", true },
        { {}, "Gone", "-\nGone", true },
        { {}, "", "", false },
    };
    for (const auto &c : cases) {
        names->stacks = c.names;
        names->zones = c.names;
        bool missing = false;
        EXPECT_EQ(view->BuildStacksMenu(QString::fromUtf8(c.current), missing).toStdString(), c.menu) << c.current;
        EXPECT_EQ(missing, c.missing);
        bool added = false;
        EXPECT_EQ(view->BuildZonesMenu(QString::fromUtf8(c.current), added).toStdString(), c.menu);
        EXPECT_EQ(added, c.missing);
    }
}
