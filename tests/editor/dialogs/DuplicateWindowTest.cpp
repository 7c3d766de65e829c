// The duplicate sheet: its proposal, the answer it hands back and when.
#include "TestSupport.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "editor/dialogs/DuplicateWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Exercises the duplicate sheet as a user would: set its fields, open it, type or accept the
// proposal, then confirm or cancel. The struct owns a visible parent and the window obtained for
// it, and clears the window away at the end of its scope. The number tests read the answer from
// the Duplicate signal and the name test from DuplicateByName. Fields have to be set before
// open(), because the caption and the proposal are built from them.
struct Sheet
{
    QWidget parent;
    // Turns null when the window is deleted, which may happen as soon as it closes, so it is
    // tested before use after a close.
    QPointer<DuplicateWindow> window;
    Sheet()
    {
        parent.resize(600, 400);
        parent.show();
        window = DuplicateWindow::Instance(&parent);
    }
    ~Sheet()
    {
        if (window)
            window->close();
        // Runs the pending deletions now, as no event loop is left to do so. The old window is
        // then gone before the parent is destroyed and before another test asks for an instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shown and activated, as the sheet is over its window.
    void open()
    {
        window->open();
        // Sent by hand, since a test run cannot count on the window system to activate the window,
        // and the sheet fills in its proposal on activation.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activate);
    }
    void type(const QString &text)
    {
        window->NumberField()->clear();
        QTest::keyClicks(window->NumberField(), text);
    }
};

} // namespace

TEST(DuplicateWindow, ByNumberProposesTheNextNumberAndAnswersInStoredUnits)
{
    const struct
    {
        const char *object;
        // Stored numbers are the shown ones times this factor. With 100, a stored 150 is shown as
        // 1.5 and a typed 7.25 is answered as 725.
        double multiplier;
        qint64 src;
        qint64 dst;
        const char *caption;
        const char *proposal;
        const char *typed; // "" presses Return on the proposal
        // In stored units and whole: 2.004 times 100 is 200.4 and gives 200. Text that is no
        // number gives 0, and a negative number is passed on as it is.
        qint64 answer;
    } cases[] = {
        { "Group", 1, 3, 8, "Create a copy of Group 3 as Group:", "8", "", 8 },
        { "Cue", 100, 150, 500, "Create a copy of Cue 1.5 as Cue:", "5", "7.25", 725 },
        { "Cue", 100, 200, 300, "Create a copy of Cue 2 as Cue:", "3", "2.004", 200 },
        { "Macro", 1, 1, 2, "Create a copy of Macro 1 as Macro:", "2", "abc", 0 },
        { "Timer", 1, 1, 2, "Create a copy of Timer 1 as Timer:", "2", "-4", -4 },
    };
    // Each case gets a sheet of its own, so no field or typed text carries over from the case
    // before.
    for (const auto &c : cases) {
        Sheet sheet;
        sheet.window->objectName = c.object;
        sheet.window->idMultiplier = c.multiplier;
        sheet.window->srcID = c.src;
        sheet.window->dstID = c.dst;
        QSignalSpy answers(sheet.window.data(), &DuplicateWindow::Duplicate);
        QSignalSpy byName(sheet.window.data(), &DuplicateWindow::DuplicateByName);
        sheet.open();
        EXPECT_EQ(sheet.window->Caption()->text(), c.caption);
        EXPECT_EQ(sheet.window->NumberField()->text(), c.proposal);
        EXPECT_EQ(sheet.window->NumberField()->selectedText(), c.proposal) << "typing replaces it";
        EXPECT_TRUE(sheet.window->DuplicateButton()->isEnabled());
        if (*c.typed)
            sheet.type(c.typed);
        QTest::keyClick(sheet.window->NumberField(), Qt::Key_Return);
        ASSERT_EQ(answers.size(), 1) << c.typed;
        // Argument 1 is the source number and argument 2 the answer, both in stored units.
        EXPECT_EQ(answers[0][1].toLongLong(), c.src);
        EXPECT_EQ(answers[0][2].toLongLong(), c.answer) << c.typed;
        EXPECT_TRUE(byName.isEmpty());
        EXPECT_TRUE(sheet.window.isNull() || !sheet.window->isVisible()) << "closed";
    }
}

TEST(DuplicateWindow, AnEmptyFieldOrCancelGivesNoAnswer)
{
    Sheet sheet;
    sheet.window->objectName = "Group";
    sheet.window->idMultiplier = 1;
    sheet.window->srcID = 3;
    sheet.window->dstID = 8;
    QSignalSpy answers(sheet.window.data(), &DuplicateWindow::Duplicate);
    sheet.open();
    sheet.type("");
    EXPECT_FALSE(sheet.window->DuplicateButton()->isEnabled());
    // Return must respect the disabled button: the sheet stays open and gives no answer.
    QTest::keyClick(sheet.window->NumberField(), Qt::Key_Return);
    EXPECT_TRUE(sheet.window->isVisible());
    sheet.type("9");
    EXPECT_TRUE(sheet.window->DuplicateButton()->isEnabled());

    // Activated again: the proposal comes back, replacing what was typed.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(sheet.window, &activate);
    EXPECT_EQ(sheet.window->NumberField()->text(), "8");

    QTest::keyClick(sheet.window->NumberField(), Qt::Key_Escape);
    EXPECT_TRUE(answers.isEmpty());
    // After Escape the window may be hidden or already deleted, and either counts as closed.
    EXPECT_FALSE(sheet.window && sheet.window->isVisible());
    // Finishes off the cancelled window first, so that the next Instance() call cannot hand it
    // back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next use starts afresh.
    DuplicateWindow *next = DuplicateWindow::Instance(&sheet.parent);
    EXPECT_TRUE(next->newName.isEmpty());
    EXPECT_EQ(next->idMultiplier, 0);
    // Hands the new window to the struct, whose destructor then closes it like the first.
    sheet.window = next;
}

// With names set and the multiplier left alone, the sheet quotes the old name in its caption and
// proposes the new one. It answers through DuplicateByName with the text unchanged.
TEST(DuplicateWindow, ByNameHandsBackTheTextAsTyped)
{
    Sheet sheet;
    sheet.window->objectName = "Function";
    sheet.window->oldName = "Fade";
    sheet.window->newName = "Fade 2";
    QSignalSpy answers(sheet.window.data(), &DuplicateWindow::DuplicateByName);
    sheet.open();
    EXPECT_EQ(sheet.window->Caption()->text(), "Create a copy of \"Fade\" as :");
    EXPECT_EQ(sheet.window->NumberField()->selectedText(), "Fade 2");
    sheet.type("Fade");
    QTest::mouseClick(sheet.window->DuplicateButton(), Qt::LeftButton);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0][1].toString(), "Fade");
    EXPECT_EQ(answers[0][2].toString(), "Fade") << "even the old name";
}

TEST(DuplicateWindow, PicturesLightAndDarkAndReadableControls)
{
    TestSupport::inEachAppearance([](const QString &look) {
        Sheet sheet;
        sheet.window->objectName = "Timecode Event";
        sheet.window->idMultiplier = 1;
        sheet.window->srcID = 12;
        sheet.window->dstID = 13;
        sheet.open();
        // Lets pending layout and paint events run before the controls are read and the picture is
        // taken.
        QCoreApplication::processEvents();
        for (QWidget *control : std::initializer_list<QWidget *> { sheet.window->NumberField(), sheet.window->DuplicateButton(),
                                                                   sheet.window->CancelButton() }) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            // Only asks that each control has some accessible name; the class name in the message
            // tells which one lacks it.
            EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
        }
        TestSupport::saveScreenshot(*sheet.window,
                                    TestSupport::screenshotFolder()
                                        + QStringLiteral("/duplicate-window-%1.png").arg(look));
    });
}
