// The script window's reports in order for each way it closes, its Test
// button's state, its keys and where it opens.
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/DravishDisplay.h"
#include "pickers/MVScriptWindow.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Signals and close events go into one list, so a test can compare their order as well as their
// number.
class ScriptWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        // The height of 20 enters the expected positions in the placement test.
        anchor.setGeometry(100, 50, 200, 20);
        anchor.show();
    }
    // Returns the window unshown, so that a test can look at its state before opening. The
    // handlers capture the fixture, so the window must be gone before the fixture is; the tests
    // hold it in a local variable.
    std::unique_ptr<MVScriptWindow> Open(const QString &script, bool stayOpen = false, qint64 height = -1)
    {
        auto window = std::make_unique<MVScriptWindow>(&anchor, script, true, 0, 0, 999, height, stayOpen,
                                                       QStringLiteral("data"));
        QObject::connect(window.get(), &MVScriptWindow::ChangeScript, [this](const QString &text) {
            events << QStringLiteral("ChangeScript ") + text;
        });
        QObject::connect(window.get(), &MVScriptWindow::WillBeClosing, [this] { events << QStringLiteral("WillBeClosing"); });
        // The filter records the close event as it reaches the window, which places it after or
        // before the two signals.
        window->installEventFilter(&closes);
        return window;
    }

    struct CloseCounter : QObject
    {
        explicit CloseCounter(QStringList *list) : events(list) {}
        QStringList *events;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Close)
                *events << QStringLiteral("Close");
            // Returning false lets the event carry on to the window, which still has to handle its
            // own closing.
            return false;
        }
    };

    QWidget anchor;
    QStringList events;
    // Declared after the list because it keeps the list's address.
    CloseCounter closes { &events };
};

TEST_F(ScriptWindow, EachWayOfClosingReportsOnce)
{
    // An empty expected list also means that the window must stay visible, so no separate flag is
    // needed.
    struct Case
    {
        const char *how;
        bool stayOpen;
        std::function<void(MVScriptWindow &)> act;
        QStringList expected;
    };
    // The script has to be reported before the closing is announced, and both before the close
    // event itself. Cancelling leaves out the first entry.
    const QStringList committed { "ChangeScript GO 2", "WillBeClosing", "Close" };
    // The two "then deactivation" cases call the handler a second time, as losing focus does after
    // a button closes the window; nothing may be reported twice.
    const Case cases[] = {
        { "OK", false, [](MVScriptWindow &w) { w.okButton()->click(); }, committed },
        { "OK then deactivation", false, [](MVScriptWindow &w) { w.OKButton_Pressed(); w.DidDeactivate(); }, committed },
        { "deactivation", false, [](MVScriptWindow &w) { w.DidDeactivate(); }, committed },
        { "Cancel", false, [](MVScriptWindow &w) { w.cancelButton()->click(); }, { "WillBeClosing", "Close" } },
        { "Cancel then deactivation", false, [](MVScriptWindow &w) { w.CancelButton_Pressed(); w.DidDeactivate(); },
          { "WillBeClosing", "Close" } },
        { "Escape", false, [](MVScriptWindow &w) { QTest::keyClick(w.scriptTextArea(), Qt::Key_Escape); },
          { "WillBeClosing", "Close" } },
        { "Enter", false, [](MVScriptWindow &w) { QTest::keyClick(w.scriptTextArea(), Qt::Key_Enter, Qt::KeypadModifier); },
          committed },
        { "deactivation staying open", true, [](MVScriptWindow &w) { w.DidDeactivate(); }, {} },
    };
    for (const Case &c : cases) {
        events.clear();
        auto window = Open(QStringLiteral("GO 1"), c.stayOpen);
        window->show();
        window->scriptTextArea()->setFocus();
        // The text must differ from the "GO 1" the window opened with, so that a commit is seen to
        // deliver the edited script.
        window->scriptTextArea()->setPlainText(QStringLiteral("GO 2"));
        c.act(*window);
        EXPECT_EQ(events, c.expected) << c.how;
        EXPECT_EQ(window->isVisible(), c.expected.isEmpty()) << c.how;
        EXPECT_EQ(window->userData.toString(), QStringLiteral("data"));
    }
}

TEST_F(ScriptWindow, TestFollowsTheTextAndTheHostsAnswer)
{
    auto window = Open(QString());
    SuperPushButton &test = *window->testButton();
    EXPECT_FALSE(test.isEnabled()) << "an empty script";
    // Activated asks the host through TestScript, and with no function set the button stays
    // disabled.
    window->Activated();
    EXPECT_FALSE(test.isEnabled()) << "nobody answers the question";

    QStringList asked;
    window->TestScript = [&](const QString &text) { asked << text; return true; };
    window->Activated();
    EXPECT_TRUE(test.isEnabled()) << "the host can test: also an empty text";
    test.click();
    // Two questions with an empty text: one from Activated, one from the click.
    EXPECT_EQ(asked, (QStringList { QString(), QString() }));

    window->show();
    QTest::keyClicks(window->scriptTextArea(), QStringLiteral("G"));
    EXPECT_TRUE(test.isEnabled());
    QTest::keyClick(window->scriptTextArea(), Qt::Key_Backspace);
    // The host function would still answer true here, so after an edit it is the emptiness of the
    // text that decides, not the host.
    EXPECT_FALSE(test.isEnabled()) << "the last character deleted";
    EXPECT_TRUE(window->isVisible()) << "Test keeps the window open";
}

TEST_F(ScriptWindow, KeysAndTheLineUnderTheCursor)
{
    auto window = Open(QStringLiteral("GO 1"));
    window->show();
    SuperTextArea &area = *window->scriptTextArea();
    EXPECT_EQ(area.textCursor().position(), 0);
    // The display is filled in on opening, before any key or selection change by the user.
    EXPECT_EQ(window->scriptDisplay()->lineNumber(), 1);
    EXPECT_EQ(window->scriptDisplay()->codeString(), QStringLiteral("GO 1"));

    area.setFocus();
    QTest::keyClick(&area, Qt::Key_Tab);
    EXPECT_EQ(area.toPlainText(), QStringLiteral("\tGO 1")) << "Tab goes into the text";
    // The Tab went in at position 1 of the text's start, so the cursor has to go to the end of the
    // line before Return can add a line below it.
    QTest::keyClick(&area, Qt::Key_End);
    QTest::keyClick(&area, Qt::Key_Return);
    QTest::keyClicks(&area, QStringLiteral("STOP"));
    EXPECT_EQ(area.toPlainText(), QStringLiteral("\tGO 1\nSTOP")) << "Return adds a line";
    // Return on the main keyboard commits nothing, unlike Enter on the keypad in the closing test.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(window->scriptDisplay()->lineNumber(), 2);
    EXPECT_EQ(window->scriptDisplay()->codeString(), QStringLiteral("STOP"));
    area.selectAll();
    EXPECT_EQ(window->scriptDisplay()->overrideString(), QStringLiteral("Multiple Line Selection"));
}

TEST_F(ScriptWindow, OpensBelowTheAnchorAtItsOwnWidth)
{
    // Positions are taken relative to where the anchor really is, since the platform may not place
    // it exactly where it was asked to.
    const QPoint corner = anchor.mapToGlobal(QPoint(0, 0));
    struct Case { qint64 height; int top; };
    // A height of -1 stands for the anchor's own height, giving 20 + 2 below its top. Other values
    // replace it, so 0 gives 2 and 7 gives 9.
    const Case cases[] = { { -1, corner.y() + 20 + 2 }, { 0, corner.y() + 2 }, { 7, corner.y() + 7 + 2 } };
    for (const Case &c : cases) {
        auto window = Open(QStringLiteral("GO 1"), false, c.height);
        EXPECT_EQ(window->pos(), QPoint(corner.x() + 1, c.top)) << c.height;
        EXPECT_EQ(window->width(), MVScriptWindow::kWidth);
    }
}

} // namespace

namespace {

TEST_F(ScriptWindow, OpeningSwitchesToTheCodeFontAtTheDefaultSize)
{
    auto window = Open(QStringLiteral("GO 1"));
    SuperTextArea &area = *window->scriptTextArea();
    // Read before showing, because opening swaps the font family and must leave this size alone.
    const int defaultSize = area.font().pointSize();
    window->show();
    EXPECT_EQ(area.font().family(), MorvantisUIHelpers::CODE_FONT());
    EXPECT_EQ(area.font().pointSize(), defaultSize);
    EXPECT_FALSE(area.allowAutomaticTextSubstitution()) << "no dash or quote substitution in a script";
}

} // namespace
