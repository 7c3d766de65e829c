// A script button opens one script window per view; OK stores the script,
// Cancel nothing, Test asks the host; an Option-click tests at once.
#include "RuleViewFixture.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/MVScriptWindow.h"

#include <QAccessible>

namespace {

class ScriptEditing : public RuleViewTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function. The wrapper ends this
        // one too, so the lines below do not run on a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(RuleViewTest::SetUp());
        Show("W:##T:901~Go 1");
        view->handlers.TestScript = [this](const QString &script) {
            tested << script;
            return true;
        };
    }
    // The detector is one instance shared by the whole program, so a query set in one test would
    // go on answering in the next unless it is taken out here.
    void TearDown() override { ModifierKeyDetector::instance().setQuery(nullptr); }

    MVScriptWindow *Open()
    {
        Click(*Nth(MVRulePart::ScriptButton));
        return view->scriptWindow();
    }

    QStringList tested;
};

TEST_F(ScriptEditing, OKStoresTheScriptOnceAndClosesTheWindow)
{
    QSignalSpy changes(view, &MVRuleView::UserChanged);
    MVScriptWindow *window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->scriptTextArea()->toPlainText(), QStringLiteral("Go 1"));
    EXPECT_EQ(Open(), window) << "one script window per view";
    window->scriptTextArea()->setPlainText(QStringLiteral("Go 2\nGo 3"));
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:901~Go 1")) << "nothing is stored before OK";
    window->OKButton_Pressed();
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:901~Go 2\nGo 3"));
    // The row joins the lines with "↩ " for display only; the stored rule above keeps the newline.
    EXPECT_EQ(Nth(MVRulePart::ScriptButton)->ShownText(), QStringLiteral("Go 2↩ Go 3"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_TRUE(changes.at(0).at(0).toBool());
    EXPECT_EQ(view->scriptWindow(), nullptr);
}

TEST_F(ScriptEditing, ClickingElsewhereCommitsAsOKDoes)
{
    QSignalSpy changes(view, &MVRuleView::UserChanged);
    MVScriptWindow *window = Open();
    window->scriptTextArea()->setPlainText(QStringLiteral("Go 4"));
    // The window becomes active and then loses that state. OK is not pressed, so both the store
    // and the closing come from the deactivation.
    window->Activated();
    window->DidDeactivate();
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:901~Go 4"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(view->scriptWindow(), nullptr);
}

TEST_F(ScriptEditing, CancelChangesNothingAndTestAsksTheHostWithTheTypedText)
{
    QSignalSpy changes(view, &MVRuleView::UserChanged);
    MVScriptWindow *window = Open();
    window->scriptTextArea()->setPlainText(QStringLiteral("Go 9"));
    window->TestButton_Pressed();
    EXPECT_EQ(tested, QStringList({ "Go 9" }));
    window->CancelButton_Pressed();
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:901~Go 1"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(view->scriptWindow(), nullptr);
}

TEST_F(ScriptEditing, AScriptCannotSplitTheRule)
{
    MVScriptWindow *window = Open();
    // Let through, "^" would start a second action, 902, and "~" would part off its value 5. Both
    // marks are dropped and the rest stays as script text, "Go 1T:9025", with one beep for the
    // whole entry rather than one per mark.
    window->scriptTextArea()->setPlainText(RuleText("Go 1^T:902~5"));
    window->OKButton_Pressed();
    EXPECT_EQ(view->rule()->actions.size(), 1);
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:901~Go 1T:9025"));
    EXPECT_EQ(hooks.beeps, 1);
}

TEST_F(ScriptEditing, TheWindowGoesWithTheView)
{
    QPointer<MVScriptWindow> window = Open();
    ASSERT_TRUE(window);
    delete view;
    view = nullptr;
    // A deferred deletion waits for an event loop, and the test runs none, so those events are
    // sent by hand before the guarded pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ScriptEditing, AnOptionClickTestsTheScriptInsteadOfOpeningIt)
{
    // The query answers in place of the keyboard, so the plain click below counts as an
    // Option-click.
    ModifierKeyDetector::instance().setQuery([] { return true; });
    Click(*Nth(MVRulePart::ScriptButton));
    EXPECT_EQ(tested, QStringList({ "Go 1" }));
    EXPECT_EQ(view->scriptWindow(), nullptr);
    // Without a host that tests, nothing happens.
    view->handlers.TestScript = nullptr;
    EXPECT_FALSE(view->TestScriptHandler(QStringLiteral("Go 1")));
    EXPECT_FALSE(view->IsEventImplemented(QStringLiteral("TestScript")));
}

TEST_F(ScriptEditing, ReadersHearTheRowsAsTheDescription)
{
    QAccessible::setActive(true);
    view->setAccessibleName(QStringLiteral("Rule"));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->text(QAccessible::Description), QStringLiteral("WHENEVER Choose…\nTHEN Perform Dravish Go 1"));
    // The interface fetched before is asked again, so the description has to follow the rule now
    // shown and not the rows of the moment it was created.
    Show("S:111~0##V:801~4");
    EXPECT_EQ(reader->text(QAccessible::Description),
              QStringLiteral("SET This Button's Indicator\nTO The State of Cue 4"));
}

} // namespace
