// The system log view: pushed through "RLOG" and "LOGR" with its cursor and
// sessions, the follow-the-end rule, the 100,000-line field, the polled log,
// and the buttons' commands as the double receives them.
#include "LiveFixture.h"
#include "LiveMessages.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/fields/SuperTextArea.h"
#include "live/views/LogTextWindow.h"
#include "live/views/LogViewPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

using LiveMessages::LogReply;
using LiveMessages::Status;

// Shared base of the socket and polling fixtures below. The helpers read two sides: what the
// double recorded as received, and what the hosted view shows.
class LogPushedAtTheDouble : public ControllerAtTheDouble
{
protected:
    // Filters the double's whole socket record anew on each call, so sizes and indexes run from
    // the start of the test: at(1) is the second request, however much later it is read.
    QList<QJsonObject> rlogs() const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &entry : device_double.recordOf(QStringLiteral("ws")))
            if (entry.value(QStringLiteral("id")).toString() == QLatin1String("RLOG"))
                found << entry;
        return found;
    }
    QString field() const { return view->LogField()->toPlainText(); }
    SuperPushButton *button(const char *name) const { return view->Control<SuperPushButton>(QLatin1String(name)); }

    // Null until a test stores the result of Host here. field() and button() dereference it
    // unchecked, so hosting comes first.
    LogViewPanel *view = nullptr;
};

TEST_F(LogPushedAtTheDouble, TheCachedStatusAsksAndEachNewCounterAsksFromTheCursor)
{
    // Set before the view is hosted, because the view sends its first request on opening and would
    // otherwise be answered with other text.
    ASSERT_TRUE(setReply(QStringLiteral("log"), QStringLiteral("System started\n")));
    view = Host(new LogViewPanel);
    ASSERT_TRUE(TestSupport::waitFor([&] { return field() == QLatin1String("System started\n"); }));
    EXPECT_FALSE(view->logRequested());
    EXPECT_FALSE(view->Control<StatusWheel>(QStringLiteral("LoadIndicator"))->isVisibleTo(view));
    ASSERT_EQ(rlogs().size(), 1);
    // With no reply taken yet there is no place to continue from, so the first request carries an
    // empty cursor.
    EXPECT_EQ(rlogs().first().value(QStringLiteral("cursor_hex")).toString(), QString());
    const QByteArray cursor = view->logCursor();
    EXPECT_EQ(cursor.size(), 256);
    EXPECT_TRUE(cursor.startsWith("c"));

    // The same session appends; the request carries the cursor as received.
    ASSERT_TRUE(setReply(QStringLiteral("log"), QStringLiteral("Show loaded\n")));
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "logMessageCount", 7 } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return field() == QLatin1String("System started\nShow loaded\n"); }));
    ASSERT_EQ(rlogs().size(), 2);
    // The record holds the cursor as hex, so it is decoded and compared with all 256 bytes saved
    // before the second reply could replace them.
    EXPECT_EQ(QByteArray::fromHex(rlogs().at(1).value(QStringLiteral("cursor_hex")).toString().toLatin1()), cursor);
    // An unchanged counter asks nothing.
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "logMessageCount", 7 }, { "logAlertCount", 2 } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return button("ClearButton")->isEnabled(); }));
    ASSERT_TRUE(webSocketMarker());
    EXPECT_EQ(rlogs().size(), 2);

    // Another session replaces the text; a reply nobody asked for is dropped whole.
    ASSERT_TRUE(device_double.setKnobs({ { "ws", QJsonObject { { "answer_rlog", false } } } }));
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "logMessageCount", 8 } }));
    // The third request must be out before the reply is sent, since a reply that arrives while
    // nothing is requested is dropped.
    ASSERT_TRUE(TestSupport::waitFor([&] { return rlogs().size() == 3; }));
    ASSERT_TRUE(send(QStringLiteral("LOGR"), { { "session", 2 }, { "cursor", "c-new" }, { "text", "Fresh log\n" } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return field() == QLatin1String("Fresh log\n"); }));
    EXPECT_EQ(view->logSession(), 2);
    // The reply for session 2 already used up the request, so this one is unasked, and neither its
    // text nor its cursor may be taken.
    ASSERT_TRUE(send(QStringLiteral("LOGR"), { { "session", 3 }, { "cursor", "c-late" }, { "text", "Late\n" } }));
    // Counter 8 is repeated so that no new request opens. The two bits of 0x8001 change the
    // caption to "(2)", and as this status follows the late reply on the same socket, seeing the
    // caption means the reply has been dealt with.
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "logMessageCount", 8 }, { "debugFlags", 0x8001 } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return button("DebugButton")->text() == QLatin1String("Debugging Mode (2)"); }));
    EXPECT_EQ(field(), QStringLiteral("Fresh log\n"));
    EXPECT_TRUE(view->logCursor().startsWith("c-new"));
}

TEST_F(LogPushedAtTheDouble, TheButtonsSendTheirCommandsAndATypedQuoteArrivesEscaped)
{
    view = Host(new LogViewPanel);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !view->logRequested(); }));
    // Takes the command count before the click and waits for one more to arrive. Waiting after
    // each press keeps the recorded order equal to the order of the clicks.
    auto press = [&](QWidget *control) {
        const int before = int(commands().size());
        QTest::mouseClick(control, Qt::LeftButton);
        return commandArrives(before);
    };
    ASSERT_TRUE(press(button("MarkButton")));
    // The greeting's status has no message indicator set.
    EXPECT_FALSE(button("ClearButton")->isEnabled());
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "logAlertCount", 1 } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return button("ClearButton")->isEnabled(); }));
    ASSERT_TRUE(press(button("ClearButton")));
    // A plain click, not press: this button only opens the dialog, and the command leaves when the
    // dialog's own button is clicked.
    QTest::mouseClick(button("TextButton"), Qt::LeftButton);
    auto *dialog = window->findChild<LogTextWindow *>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->AddButton()->isEnabled());
    QTest::keyClicks(dialog->StringField(), QStringLiteral("say \"hi\" \\ ok"));
    EXPECT_TRUE(dialog->AddButton()->isEnabled());
    ASSERT_TRUE(press(dialog->AddButton()));
    // Cancel (the default) sends nothing; the confirming button sends the reset.
    hooks.answerNextMessages({ 0, 1 });
    QTest::mouseClick(button("ResetButton"), Qt::LeftButton);
    ASSERT_TRUE(press(button("ResetButton")));
    const QStringList expected = { QStringLiteral("LOG \"") + QString(48, QLatin1Char('-')) + QLatin1Char('"'),
                                   QStringLiteral("LOG CLEAR"), QStringLiteral("LOG \"say \\\"hi\\\" \\\\ ok\""),
                                   QStringLiteral("LOG RESET") };
    ASSERT_TRUE(answered());
    EXPECT_EQ(commands(), expected);
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages.first().title, QStringLiteral("Confirm Log Reset"));
    EXPECT_EQ(hooks.messages.first().text, QStringLiteral("Are you sure you want to clear the system log?"));
    EXPECT_EQ(hooks.messages.first().buttons.value(hooks.messages.first().cancelButton), QStringLiteral("Cancel"));

    // This click is looked for in the hooks' record, not among the commands, so press would wait
    // here for a command that this test does not expect.
    QTest::mouseClick(button("DebugButton"), Qt::LeftButton);
    EXPECT_EQ(LiveHooks::Recorded(), QStringList { QStringLiteral("Log debug 0") });
    view->LogField()->selectAll();
    QTest::mouseClick(button("CopyButton"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), view->LogField()->toPlainText());
}

// The view's own requests go out; the test answers them itself.
class LogAnsweredByTheTest : public LogPushedAtTheDouble
{
protected:
    QJsonObject knobs() const override { return { { "ws", QJsonObject { { "answer_rlog", false } } } }; }
    // A status with a new counter asks; the reply then answers it.
    void push(quint32 session, const QByteArray &text)
    {
        // The counter is raised before use, so each status differs from the one before (101, 102
        // and so on). A repeated value would open no request, and the reply after it would be
        // dropped.
        view->WebSocketMessage(WebSocketMessages::STAT, Status(0x2010, 0xFFF, 0xFFF, ++counter));
        ASSERT_TRUE(view->logRequested());
        view->WebSocketMessage(WebSocketMessages::LOGR, LogReply(session, "c", text));
        ASSERT_FALSE(view->logRequested());
    }
    QScrollBar *bar() const { return view->LogField()->verticalScrollBar(); }
    quint16 counter = 100;
};

TEST_F(LogAnsweredByTheTest, FollowsTheEndOnlyWhileItIsInSight)
{
    view = Host(new LogViewPanel, QSize(620, 430));
    QByteArray lines;
    for (int i = 0; i < 200; ++i)
        lines += "line " + QByteArray::number(i) + '\n';
    // 200 lines are far more than the 430-pixel-high host can show, so the scroll bar has a range
    // and its end differs from its start.
    push(1, lines);
    EXPECT_EQ(bar()->value(), bar()->maximum());
    push(1, "one more\n");
    EXPECT_EQ(bar()->value(), bar()->maximum());
    EXPECT_TRUE(field().endsWith(QLatin1String("line 199\none more\n")));
    // Scrolled up to read, the view stays where the reader is.
    bar()->setValue(10);
    push(1, "and another\n");
    EXPECT_EQ(bar()->value(), 10);
    // A reply of the fixed part alone changes no text but takes its cursor.
    const QString before = field();
    push(1, QByteArray());
    EXPECT_EQ(field(), before);
    // A new session replaces the text even when it brings none, so the field empties, whereas the
    // same empty reply within session 1 left it alone.
    push(2, QByteArray());
    EXPECT_TRUE(field().isEmpty());
}

TEST_F(LogAnsweredByTheTest, ThePushedFieldKeepsTheNewestHundredThousandLines)
{
    view = Host(new LogViewPanel, QSize(620, 430));
    QByteArray chunk;
    for (int i = 0; i < 1000; ++i)
        chunk += "line " + QByteArray::number(i) + '\n';
    push(1, "first\n");
    for (int i = 0; i < 101; ++i)
        push(1, chunk);
    EXPECT_EQ(field().count(QLatin1Char('\n')), LogViewPanel::kMaximumLines) << "lines, not blocks";
    EXPECT_TRUE(field().startsWith(QLatin1String("line 0\n"))) << "the oldest 1,001 lines went";
    EXPECT_TRUE(field().endsWith(QLatin1String("line 999\n")));
    // Nothing is selected here, and the copy still takes the whole field.
    QTest::mouseClick(view->Control<SuperPushButton>(QStringLiteral("CopyButton")), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), field());
}

// The number is the count of set bits, not the value: 0x8001 has bits 0 and 15 set and gives 2.
// Zero gets a wording of its own.
TEST(LogViewPanel, DebugCaptionCountsTheCategoriesOn)
{
    EXPECT_EQ(LogViewPanel::DebugCaption(0), QStringLiteral("Enable Debug Mode"));
    EXPECT_EQ(LogViewPanel::DebugCaption(1), QStringLiteral("Debugging Mode (1)"));
    EXPECT_EQ(LogViewPanel::DebugCaption(0x8001), QStringLiteral("Debugging Mode (2)"));
    EXPECT_EQ(LogViewPanel::DebugCaption(0xFFFF), QStringLiteral("Debugging Mode (16)"));
}

// A firmware without "LOGR": the whole log every poll.
class LogPolledAtTheDouble : public LogPushedAtTheDouble
{
protected:
    // The reported version selects the way the log is fetched: with this one the view runs its
    // timer and sends no "RLOG".
    quint32 firmware() const override { return 0x52400000; }
};

TEST_F(LogPolledAtTheDouble, AnUnchangedLogTouchesNothingAndAGrownOneAppendsItsTail)
{
    ASSERT_TRUE(setReply(QStringLiteral("log"), QStringLiteral("System started\n")));
    view = Host(new LogViewPanel);
    ASSERT_TRUE(TestSupport::waitFor([&] { return field() == QLatin1String("System started\n"); }));
    EXPECT_TRUE(view->timer()->isActive());
    ASSERT_TRUE(webSocketMarker());
    EXPECT_TRUE(rlogs().isEmpty());
    // The test asks from here on: every poll it waits for is answered, with
    // none of the view's own (the opening's, the status's) still on the way.
    view->timer()->stop();
    // Waits for earlier polls to finish, runs one by hand, then waits for its answer. False means
    // that one of the waits ran out.
    auto poll = [&] {
        if (!TestSupport::waitFor([&] { return view->pollsInFlight() == 0; }))
            return false;
        view->TimerAction();
        return TestSupport::waitFor([&] { return view->pollsInFlight() == 0; });
    };
    // The selection serves as a probe: rewriting the field's text would lose it, even if the new
    // text read the same.
    view->LogField()->selectAll();
    // The same 15 characters in another letter case. The field keeps its first spelling, so such a
    // log counts as unchanged.
    ASSERT_TRUE(setReply(QStringLiteral("log"), QStringLiteral("SYSTEM STARTED\n")));
    ASSERT_TRUE(poll());
    EXPECT_EQ(field(), QStringLiteral("System started\n"));
    EXPECT_TRUE(view->LogField()->textCursor().hasSelection());
    // Grows from 15 to 27 characters with the old text as its beginning, so only the 12 of "Show
    // loaded" and its newline are added.
    ASSERT_TRUE(setReply(QStringLiteral("log"), QStringLiteral("System started\nShow loaded\n")));
    ASSERT_TRUE(poll());
    EXPECT_EQ(field(), QStringLiteral("System started\nShow loaded\n"));
}

} // namespace
