// The consoles against the device double: Dravish lines and their replies,
// failures, history, scrolling, the JavaScript page and inserted calls.
#include "ConsoleFixture.h"
#include "controls/actions/CommandChain.h"
#include "controls/buttons/RibbonButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/DarkPlacard.h"
#include "controls/web/SuperHTMLViewer.h"
#include "pickers/DravishDisplay.h"
#include "tools/consoles/CommandContextView.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QWebEnginePage>

namespace {

// Gives the text colour of the first place where the piece occurs. A cursor's charFormat() is that
// of the character before it, hence the + 1: in "# fade 1" the piece "fade" starts at 2, and
// position 3 reads the "f". The piece must be in the log, or the position falls back to 0.
QColor ColourAt(QPlainTextEdit *log, const QString &piece)
{
    const int at = int(log->toPlainText().indexOf(piece));
    QTextCursor cursor(log->document());
    cursor.setPosition(at + 1);
    return cursor.charFormat().foreground().color();
}

// The console page's view as the web engine view it is.
SuperHTMLViewer *PageView(const ConsoleContainer &console)
{
    // Null while the console has no page, so the tests check or create the page before they use
    // it.
    return qobject_cast<SuperHTMLViewer *>(console.JavaScriptLogView());
}

} // namespace

TEST_F(ConsoleFixture, OpensOnTheDravishConsoleWithAnEmptyLog)
{
    // The stored choice asks for the JavaScript console, but that console is off, so the Dravish
    // one must open all the same.
    PreferencesModule::Preferences()->SetIntegerValue("ActiveConsoleType", 1);
    auto &c = Open(nullptr);
    EXPECT_TRUE(c.DravishLogField()->isVisible());
    EXPECT_TRUE(c.DravishContextView()->isVisible());
    EXPECT_FALSE(c.DravishButton()->isVisible()) << "no side tabs while the JavaScript console is off";
    EXPECT_TRUE(c.autoScroll());
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(c.DravishDecoder()->consoleMode);
}

TEST_F(ConsoleFixture, ALineGoesToTheControllerAsUserZeroAndTheReplyIsLogged)
{
    ASSERT_TRUE(StartDevice());
    auto &c = Open(&controller);
    Submit(c.DravishInputField(), "fade 1 @ 50%");
    // Waits until the device has recorded the request, which proves that the line left the program
    // and was not just logged.
    const QJsonObject sent = device.waitForRecord([](const QJsonObject &e) { return e.value("path") == "/exe.cgi"; });
    // Read through a variant, so the check holds whether the user was sent as a number or as text.
    EXPECT_EQ(sent.value("user").toVariant().toString(), "0");
    EXPECT_EQ(sent.value("command").toString(), "fade 1 @ 50%");
    // The reply comes later than the line and is added to the same log line, so the whole text is
    // compared only after the "OK" is there.
    ASSERT_TRUE(TestSupport::waitFor([&] { return Log().contains(QString::fromUtf8("\u2192 OK")); }));
    EXPECT_EQ(Log(), QString::fromUtf8("# fade 1 @ 50% \u2192 OK"));
    EXPECT_EQ(ColourAt(c.DravishLogField(), "fade"), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(ColourAt(c.DravishLogField(), "OK"), QColor(0xAA, 0xAA, 0xAA));
    EXPECT_TRUE(c.DravishInputField()->text().isEmpty());
}

TEST_F(ConsoleFixture, FailuresSayWhyInTheLog)
{
    ASSERT_TRUE(StartDevice());
    auto &c = Open(&controller);
    // The controller refuses the command by its status.
    ASSERT_TRUE(device.setHttpBehaviour("/exe.cgi", QJsonObject { { "status", 500 } }));
    Submit(c.DravishInputField(), "go");
    ASSERT_TRUE(TestSupport::waitFor([&] { return Log().contains("No reply"); }));
    EXPECT_EQ(Log(), QString::fromUtf8("# go \u2192 No reply (error 500)"));
    EXPECT_EQ(ColourAt(c.DravishLogField(), "No reply"), QColor(0x88, 0x88, 0x88));

    // No answer within the reply time.
    ASSERT_TRUE(device.resetKnobs());
    ASSERT_TRUE(device.setHttpBehaviour("/exe.cgi", QJsonObject { { "never", true } }));
    // Without clearing, the wait below would be met at once by the "No reply" of the first
    // failure.
    c.DoClear();
    Submit(c.DravishInputField(), "go");
    ASSERT_TRUE(TestSupport::waitFor([&] { return Log().contains("No reply"); }));
    EXPECT_EQ(Log(), QString::fromUtf8("# go \u2192 No reply (error 110)"));

    // An error text from the controller is red, whatever its letter case.
    c.DoClear();
    // The reply is handed in directly, with no request behind it, since only its colouring matters
    // here.
    c.HTTP_ReceiveResponse("error: no such cue", 1, {}, 0);
    EXPECT_EQ(ColourAt(c.DravishLogField(), "no such"), QColor(0xDD, 0x00, 0x00));
}

TEST_F(ConsoleFixture, ALineThatCannotStartSaysSo)
{
    auto &c = Open(&controller); // a controller without an address
    Submit(c.DravishInputField(), "go");
    // Compared without waiting: the refusal is written during the submit itself, before any
    // network traffic.
    EXPECT_EQ(Log(), QString::fromUtf8("# go \u2192 Not sent: the controller cannot be reached."));
    // Without a device the line is only logged; an empty one shows the marker alone.
    auto &unbound = Open(nullptr);
    Submit(unbound.DravishInputField(), "go");
    Submit(unbound.DravishInputField(), "");
    EXPECT_EQ(Log(), "# go\n# ");

    // A controller that refuses the request at once says so once.
    struct Unreachable : Morvantis
    {
        bool IsReachable() override { return false; }
    } unreachable;
    unreachable.externalAddress->setValue(QStringLiteral("127.0.0.1:9"));
    auto &refused = Open(&unreachable);
    Submit(refused.DravishInputField(), "go");
    EXPECT_EQ(Log(), QString::fromUtf8("# go \u2192 No reply (error 110)"));
}

TEST_F(ConsoleFixture, HistoryRecallsLinesAndKeepsTheNewest101)
{
    auto &c = Open(nullptr);
    ConsoleInputField *input = c.DravishInputField();
    QTest::keyClick(input, Qt::Key_Up); // empty history: nothing
    EXPECT_TRUE(input->text().isEmpty());
    // The empty lines are stored as well, as this input keeps them; only the browsing skips them.
    Submit(input, "first");
    Submit(input, "");
    Submit(input, "third");
    Submit(input, "");
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), "third") << "Up passes over the empty lines";
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), "first");
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), "first") << "stops at the oldest";
    QTest::keyClick(input, Qt::Key_Down);
    EXPECT_EQ(input->text(), "third");
    // Moving the caret does not end the browsing: Down still goes on from "third", past the newest
    // line with text, and leaves the field empty.
    QTest::keyClick(input, Qt::Key_Left);
    QTest::keyClick(input, Qt::Key_Down);
    EXPECT_TRUE(input->text().isEmpty());
    QTest::keyClick(input, Qt::Key_Up);
    QTest::keyClick(input, Qt::Key_X);
    // The index is -1 whenever no history line is being browsed.
    EXPECT_EQ(input->historyIndex(), -1) << "typing ends the browsing";

    // With the four lines above, 106 are submitted and 101 stay. The newest comes first, so the
    // list runs from "101" down to "1", and "0" has dropped out along with the earlier lines.
    for (int i = 0; i < 102; ++i)
        Submit(input, QString::number(i));
    ASSERT_EQ(input->history().size(), 101);
    EXPECT_EQ(input->history().first(), "101");
    EXPECT_EQ(input->history().last(), "1");

    // The JavaScript input keeps no empty line.
    c.JavaScriptInputField()->Record("");
    EXPECT_TRUE(c.JavaScriptInputField()->history().isEmpty());
}

TEST_F(ConsoleFixture, TheDravishInputGetsItsSelectionBack)
{
    auto &c = Open(nullptr);
    ConsoleInputField *input = c.DravishInputField();
    input->setFocus();
    input->setText("fade 1");
    // Three characters from position 2 of "fade 1" are "de ", the text expected back below.
    input->setSelection(2, 3);
    // Losing the focus is the moment at which the input saves its selection, so it must have had
    // the focus before.
    c.DravishLogField()->setFocus();
    EXPECT_EQ(input->savedStart(), 2);
    EXPECT_EQ(input->savedLength(), 3);
    input->setFocus();
    EXPECT_EQ(input->selectedText(), "de ");
    // The decoder follows the typed line.
    EXPECT_EQ(c.DravishDecoder()->codeString(), "fade 1");
}

TEST_F(ConsoleFixture, AutoScrollFollowsTheLogOnlyWhenOn)
{
    auto &c = Open(nullptr);
    // Enough lines to overflow the field; without a scroll range the checks on the bar would pass
    // for nothing.
    for (int i = 0; i < 60; ++i)
        c.AppendMVLine(QStringLiteral("line %1").arg(i), ConsoleContainer::kCommand);
    QScrollBar *bar = c.DravishLogField()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Entry 2 toggles the automatic scrolling, which is on at first, so this turns it off.
    c.SettingsButton_MenuAction(2);
    // The fallback is true, so the check fails if the setting was not stored at all.
    EXPECT_FALSE(PreferencesModule::Preferences()->BooleanValue("ConsoleAutoScroll", true));
    // Moved to the top by hand, so that any scrolling by the new lines would show.
    bar->setValue(0);
    for (int i = 0; i < 20; ++i)
        c.AppendMVLine(QStringLiteral("more %1").arg(i), ConsoleContainer::kCommand);
    EXPECT_EQ(bar->value(), 0);
    // The one setting serves both consoles: the page is told of it by a script.
    EXPECT_EQ(c.pageScripts().last(), "setAutoscroll( false );");
}

// The limit is lowered to 200 lines so the fill stays short; the real limit
// is the constant a container keeps unless told otherwise.
TEST_F(ConsoleFixture, TheLogKeepsItsNewestLines)
{
    // Fixes the real limit when the test is compiled, since the run itself uses a smaller one.
    static_assert(ConsoleContainer::kLogLineLimit == 10000);
    EXPECT_EQ(ConsoleContainer::LogLineLimit(), ConsoleContainer::kLogLineLimit);
    {
        ConsoleContainer plain;
        EXPECT_EQ(plain.DravishLogField()->maximumBlockCount(), ConsoleContainer::kLogLineLimit);
    }
    constexpr int limit = 200;
    ConsoleContainer::SetLogLineLimit(limit);
    // The limit is static and would carry over into later tests; 0 brings back the built-in one.
    const auto restore = qScopeGuard([] { ConsoleContainer::SetLogLineLimit(0); });
    // Opened after the limit is lowered, so that its log is made with 200 lines.
    auto &c = Open(nullptr);
    c.SettingsButton_MenuAction(2); // no scrolling to the end after every line: a quicker fill
    for (int i = 0; i < limit + 5; ++i)
        c.AppendMVLine(QString::number(i), ConsoleContainer::kCommand);
    // 205 lines go in and 200 stay: 0 to 4 are dropped from the top, which leaves "# 5" first.
    EXPECT_EQ(c.DravishLogField()->document()->blockCount(), limit);
    EXPECT_EQ(c.DravishLogField()->document()->firstBlock().text(), "# 5");
}

TEST_F(ConsoleFixture, TheJavaScriptConsoleHandsLinesToThePageUnchanged)
{
    ASSERT_TRUE(StartDevice());
    auto &c = Open(&controller);
    EXPECT_TRUE(c.JavaScriptLogView() == nullptr) << "no page while the console is off";
    c.SettingsButton_MenuAction(6); // "JavaScript Console" turns it on and shows it
    EXPECT_TRUE(PreferencesModule::Preferences()->BooleanValue("JavaScriptConsoleEnabled", false));
    EXPECT_TRUE(c.DravishButton()->isVisible());
    ASSERT_TRUE(PageView(c));
    // The spy is set up before the event loop runs again, so it cannot miss the end of a load that
    // the menu action began.
    QSignalSpy loaded(PageView(c), &QWebEngineView::loadFinished);
    ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
    EXPECT_EQ(PageView(c)->url().path(), "/console");

    // Each line holds something that would end or change a script's string literal if passed on
    // raw: quotes, backslashes, a line break, the separator U+2028, or a backslash right before
    // the closing quote.
    const QStringList lines { R"(print("a\"b"))", "x = 'C:\\path\\';", "a\nb", QString::fromUtf8("say('gr\u00fc\u00df \u2192 \u2028')"),
                              "trailing \\" };
    for (const QString &line : lines)
        c.SubmitJavaScript(line);
    QJsonArray calls;
    // The page runs in another process, so both the calls and the answer to this question come
    // later. Each round asks for the page's list, waits for the answer, and counts the
    // "sendCommand" entries until all the lines have arrived.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        bool done = false;
        PageView(c)->page()->runJavaScript("JSON.stringify(window.calls)", [&](const QVariant &result) {
            calls = QJsonDocument::fromJson(result.toString().toUtf8()).array();
            done = true;
        });
        TestSupport::waitFor([&] { return done; });
        int sent = 0;
        for (const QJsonValue &call : calls)
            sent += call.toArray().at(0) == "sendCommand";
        return sent == lines.size();
    }));
    QStringList received;
    // Each entry is an array of the call's name and its arguments; other calls, such as the scroll
    // setting, are left out.
    for (const QJsonValue &call : calls)
        if (call.toArray().at(0) == "sendCommand")
            received << call.toArray().at(1).toString();
    EXPECT_EQ(received, lines);
    // The history holds the newest line first, so the last one submitted heads it.
    EXPECT_EQ(c.JavaScriptInputField()->history().first(), lines.last());
    // The console's scroll setting, given as it showed (before the page had
    // come), reached the device's page first.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first().toArray().at(0).toString(), "setAutoscroll");
}

TEST_F(ConsoleFixture, InsertedCallsFitTheConsoleShown)
{
    auto &c = Open(nullptr);
    // The parameters are split into words and each word gets its own placeholder, while "=",
    // commas and brackets stay outside: "level=100" becomes "__level__=__100__". A hyphen belongs
    // to the word. Without a target the dot goes too, and a missing name shows as "?".
    const struct
    {
        const char *json, *target, *dravish, *javaScript;
    } cases[] = {
        { R"({"name":"fadeTo","params":"channel, level, time"})", "dimmer2",
          "[dimmer2.fadeTo(__channel__, __level__, __time__);]", "dimmer2.fadeTo(__channel__, __level__, __time__);" },
        { R"({"name":"fadeTo","params":"channel"})", "", "[fadeTo(__channel__);]", "fadeTo(__channel__);" },
        { R"({"name":"fadeTo"})", "dimmer2", "[dimmer2.fadeTo();]", "dimmer2.fadeTo();" },
        { R"({"params":"level=100, fadeTime, fade-in, [a, b]"})", "d",
          "[d.?(__level__=__100__, __fadeTime__, __fade-in__, [__a__, __b__]);]",
          "d.?(__level__=__100__, __fadeTime__, __fade-in__, [__a__, __b__]);" },
    };
    for (const auto &item : cases) {
        const QJsonObject function = QJsonDocument::fromJson(item.json).object();
        // The call is inserted into what the field holds, so each row needs an empty one.
        c.DravishInputField()->clear();
        c.AddFunction(nullptr, function, item.target);
        EXPECT_EQ(c.DravishInputField()->text(), item.dravish);
    }
    // A selection is replaced and the caret saved for the field's return.
    c.DravishInputField()->setText("abc");
    // Selects the "b" of "abc"; the "X" takes its place and the caret ends up behind it, at 2.
    c.DravishInputField()->setSelection(1, 1);
    c.AddText(nullptr, "X");
    EXPECT_EQ(c.DravishInputField()->text(), "aXc");
    EXPECT_EQ(c.DravishInputField()->cursorPosition(), 2);
    EXPECT_EQ(c.DravishInputField()->savedStart(), 2);
    EXPECT_EQ(c.DravishInputField()->savedLength(), 0);

    // From here the same calls must go to the JavaScript input, and without the square brackets,
    // which belong to Dravish lines.
    c.setFocusField(ConsoleContainer::kJavaScriptFocus);
    for (const auto &item : cases) {
        c.JavaScriptInputField()->clear();
        c.AddFunction(nullptr, QJsonDocument::fromJson(item.json).object(), item.target);
        EXPECT_EQ(c.JavaScriptInputField()->text(), item.javaScript);
    }
    EXPECT_EQ(c.DravishInputField()->savedStart(), 2) << "the Dravish caret stays";
}

TEST_F(ConsoleFixture, SettingsMenuFollowsTheConsoleShown)
{
    auto &c = Open(nullptr);
    auto texts = [&] {
        // The caller owns the menu that was built, so it is deleted after each reading and built
        // anew for the next, with the state of that moment.
        std::unique_ptr<QMenu> menu(c.SettingsButton_MenuBuild());
        QStringList items;
        // Writes each entry as one text with its check mark and disabled state, so that one
        // comparison covers order, wording and state.
        for (QAction *item : menu->actions())
            items << (item->isSeparator() ? "-" : item->text() + (item->isChecked() ? " [x]" : "") + (item->isEnabled() ? "" : " (off)"));
        return items;
    };
    EXPECT_EQ(texts(), (QStringList { "Clear Log", "Copy Log to Clipboard", QString::fromUtf8("Insert Function Call\u2026"), "-",
                                      "Dravish Console [x]", "JavaScript Console", "-", "Auto Scroll Log [x]",
                                      "Enable JavaScript Console" }));
    // Entry 1 turns the JavaScript console on or off; it has to be on before it can be shown.
    c.SettingsButton_MenuAction(1);
    c.SwitchToConsoleType(ConsoleContainer::kJavaScript);
    EXPECT_EQ(texts()[1], "Copy Log to Clipboard (off)");
    // Turning the JavaScript console off shows the Dravish console again.
    c.SettingsButton_MenuAction(1);
    EXPECT_TRUE(c.DravishLogField()->isVisible());
    EXPECT_FALSE(c.JavaScriptButton()->isVisible());
    // The fallback of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(PreferencesModule::Preferences()->IntegerValue("ActiveConsoleType", -1), 0);
}

TEST_F(ConsoleFixture, EveryControlIsNamedForReaders)
{
    auto &c = Open(nullptr);
    c.setFocusField(ConsoleContainer::kJavaScriptFocus);
    // Direct children only: the inner parts of a control, such as a viewport, need no name of
    // their own.
    for (QWidget *control : c.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->objectName().endsWith("Placard"))
            continue; // frames, no controls
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(face);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
}

// Tab walks the JavaScript console's strip in the order it reads, left to
// right, from the input line; Space presses Clear.
TEST_F(ConsoleFixture, TabReachesTheStripsButtonsInTheirOrderAndSpacePressesThem)
{
    auto &c = Open(nullptr);
    c.setFocusField(ConsoleContainer::kJavaScriptFocus);
    ASSERT_TRUE(c.JavaScriptInputField()->hasFocus());
    QList<QWidget *> walk;
    // The walk ends when Tab comes round to the input again; the 12 steps keep it finite if that
    // never happens.
    for (int step = 0; step < 12; ++step) {
        // Each key goes to the widget that has the focus now, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == c.JavaScriptInputField())
            break;
        walk << now;
    }
    const qsizetype insert = walk.indexOf(c.InsertFunctionButton());
    const qsizetype clear = walk.indexOf(c.ClearButton());
    const qsizetype settings = walk.indexOf(c.SettingsButton());
    // This must stop the test: a button not reached has index -1, and with Clear at 0 the next
    // check would pass by mistake.
    ASSERT_GE(insert, 0) << "Tab reaches Insert Function Call";
    EXPECT_EQ(clear, insert + 1) << "then Clear, beside it";
    EXPECT_EQ(settings, clear + 1) << "then the settings";

    // Focus is set as if by Tab, so Space meets the button in the state the walk leaves it in.
    c.ClearButton()->setFocus(Qt::TabFocusReason);
    QSignalSpy cleared(c.ClearButton(), &RibbonButton::Action);
    QTest::keyClick(c.ClearButton(), Qt::Key_Space);
    EXPECT_EQ(cleared.count(), 1);
}

TEST_F(ConsoleFixture, ScreenshotsOfBothConsolesKeepOneDarkLook)
{
    ASSERT_TRUE(StartDevice());
    // The pictures are saved, not compared. The checks inside only make sure that each console has
    // something to show before it is taken.
    TestSupport::inEachAppearance([&](const QString &look) {
        // Both settings are stored before the window opens, so that the console starts with them.
        PreferencesModule::Preferences()->SetBooleanValue("JavaScriptConsoleEnabled", true);
        PreferencesModule::Preferences()->SetIntegerValue("ActiveConsoleType", 0);
        auto &c = Open(&controller);
        window->resize(700, 300);
        Submit(c.DravishInputField(), "fade 1 @ 50%");
        ASSERT_TRUE(TestSupport::waitFor([&] { return Log().contains("OK"); }));
        // Adds a red line to the picture without having to make the device fail.
        c.HTTP_ReceiveResponse("Error: no such cue", 1, {}, 0);
        // Left unsent, so that the input and its decoder are in the picture with some content.
        c.DravishInputField()->setText("go 1 : 2");
        TestSupport::saveScreenshot(*window,
                                    TestSupport::screenshotFolder() + "/console-dravish-" + look + ".png");
        c.SwitchToConsoleType(ConsoleContainer::kJavaScript);
        QSignalSpy loaded(PageView(c), &QWebEngineView::loadFinished);
        ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
        c.SubmitJavaScript("print(\"hello\")");
        TestSupport::saveScreenshot(*window,
                                    TestSupport::screenshotFolder() + "/console-javascript-" + look + ".png");
        // Closes the window at the end of each pass, so that the next appearance gets a new one.
        window.reset();
    });
}

TEST_F(ConsoleFixture, TheEditMenuActsOnTheConsolePageWhileItHasTheFocus)
{
    ASSERT_TRUE(StartDevice());
    auto &c = Open(&controller);
    c.setFocusField(ConsoleContainer::kJavaScriptFocus);
    QSignalSpy loaded(PageView(c), &QWebEngineView::loadFinished);
    ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
    c.SubmitJavaScript("print(1)");
    SuperHTMLViewer *view = PageView(c);
    // The page shows the line (something to select) once its script has run.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // -1 means that no answer has come yet, which keeps it apart from a page that answers with
        // a length of 0.
        int length = -1;
        view->page()->runJavaScript("document.body.innerText.length", [&](const QVariant &v) { length = v.toInt(); });
        TestSupport::waitFor([&] { return length >= 0; });
        return length > 0;
    }));
    // The web view may pass the focus on to a widget inside it, so either counts. It is asked for
    // again each round until it has settled.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        view->setFocus();
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == view || view->isAncestorOf(focus));
    }));
    // The command must have found a taker first; dispatching it would otherwise say nothing about
    // the page.
    ASSERT_TRUE(CommandChain::IsHandled("EditSelectAll"));
    EXPECT_TRUE(CommandChain::Dispatch("EditSelectAll", -1));
    // The selection is made in the page's own process and is reported back later, hence the wait.
    EXPECT_TRUE(TestSupport::waitFor([&] { return PageView(c)->page()->hasSelection(); }));
}

TEST_F(ConsoleFixture, TabsMoveTheDravishConsoleAndTheLogHandsTheFocusBack)
{
    auto &c = Open(nullptr);
    EXPECT_EQ(c.DravishPlacard()->x(), c.DravishButton()->x()) << "no tabs: the console starts at their place";
    // Kept from before the tabs appear, to show that the log moves by exactly the width of a tab.
    const int logLeft = c.DravishLogField()->x();
    c.SettingsButton_MenuAction(1); // "Enable JavaScript Console"
    EXPECT_TRUE(c.DravishButton()->isVisible());
    EXPECT_EQ(c.DravishPlacard()->x(), c.DravishButton()->x() + c.DravishButton()->width());
    EXPECT_EQ(c.DravishLogField()->x(), logLeft + c.DravishButton()->width());
    EXPECT_TRUE(c.DravishLogField()->isVisible()) << "enabling does not switch the console";

    // Gives the log the text that is selected and copied below.
    c.AppendMVLine("go 1", ConsoleContainer::kCommand);
    c.DravishLogField()->setFocus();
    // A plain click in the log means that the user wants to type on, so the focus goes to the
    // input.
    QTest::mouseClick(c.DravishLogField()->viewport(), Qt::LeftButton, {}, QPoint(20, 8)); // nothing selected
    EXPECT_EQ(c.FocusField(), ConsoleContainer::kDravishFocus);
    // The click above took the focus away from the log, so it has to be given back before
    // selecting.
    c.DravishLogField()->setFocus();
    QTextCursor cursor = c.DravishLogField()->textCursor();
    cursor.setPosition(0);
    // Keeps the anchor at 0 while the caret goes to the end, so the whole log is selected.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.DravishLogField()->setTextCursor(cursor);
    EXPECT_TRUE(c.DravishLogField()->hasFocus()) << "a selection keeps the focus for copying";
    c.DoCopyAll();
    EXPECT_EQ(QApplication::clipboard()->text(), "# go 1");
}

TEST_F(ConsoleFixture, TheInputTellsWhenItLosesTheFocusAndTheShownConsoleTakesItBack)
{
    auto &c = Open(nullptr);
    // It belongs to the same window, as focus only passes between widgets in this way inside one
    // window.
    auto *sidebar = new QLineEdit(window.get());
    sidebar->show();
    QSignalSpy lost(&c, &ConsoleContainer::CommandLostFocus);
    c.DravishInputField()->setFocus();
    sidebar->setFocus();
    EXPECT_EQ(lost.count(), 1) << "the window hears the moment, to hand the focus back after a sidebar click";
    // Called while the sidebar has the focus, so the console must remember its own last choice.
    c.setFocusField(-1);
    EXPECT_EQ(c.FocusField(), ConsoleContainer::kDravishFocus) << "-1: the kind chosen last";

    c.setFocusField(ConsoleContainer::kJavaScriptFocus);
    // Changing to the other console may itself send the signal, so only the growth from here is
    // counted.
    const qsizetype before = lost.count();
    sidebar->setFocus();
    EXPECT_EQ(lost.count(), before + 1) << "the JavaScript input tells it as well";
    c.setFocusField(-1);
    EXPECT_EQ(c.FocusField(), ConsoleContainer::kJavaScriptFocus);
}

TEST_F(ConsoleFixture, TheInputLineStaysInsideAnAreaSizedWhileHidden)
{
    // The editor window sizes its console area before it shows it.
    for (const QSize area : { QSize(620, 181), QSize(560, 140), QSize(900, 420) }) {
        SCOPED_TRACE(area.height());
        QWidget host;
        auto *console = new ConsoleContainer(&host);
        // The size is given while nothing is visible yet; the layout must be right once the window
        // shows, with no further resize.
        console->resize(area);
        host.resize(area);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, TestSupport::kProgramWaitMs));
        for (QWidget *line : { static_cast<QWidget *>(console->DravishInputField()),
                               static_cast<QWidget *>(console->DravishDecoder()) }) {
            const QRect at = line->geometry();
            EXPECT_GE(at.top(), 0);
            // QRect::bottom() is the last row inside the rectangle, so the lowest one allowed is
            // the height less 1.
            EXPECT_LE(at.bottom(), area.height() - 1) << "below the area";
            EXPECT_LE(at.right(), area.width() - 1);
        }
        // Its distance from the bottom is the one it was placed with.
        EXPECT_EQ(area.height() - console->DravishInputField()->geometry().bottom(), 274 - 233);
        EXPECT_GE(console->DravishLogField()->height(), 20) << "the log keeps room above it";
        EXPECT_LT(console->DravishLogField()->geometry().bottom(), console->DravishInputField()->y());
        // Sized again while shown, it follows as before.
        console->resize(area.width(), area.height() + 50);
        // The input keeps the same 41 rows from the bottom, so it moves down by the 50 that were
        // added: from 140 to 190 in the first area.
        EXPECT_EQ(area.height() + 50 - console->DravishInputField()->geometry().bottom(), 274 - 233);
    }
}
