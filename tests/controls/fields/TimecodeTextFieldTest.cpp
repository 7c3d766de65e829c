/*
 * Checks a field that always shows eight digits in four groups and never grows or shrinks as it is
 * edited. Keys, pastes and the context menu lead to the same typing rules, which either change
 * digits and raise UserChanged or refuse with a beep. Setting the timecode from code takes another
 * path that raises nothing. The value packs one group into each byte, hours highest, so the tests
 * compare both the text and the packed number.
 */
#include "RecordingHooks.h"
#include "controls/fields/TimecodeTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TimeField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field.show();
        field.setFocus();
    }
    void type(const char *keys) { QTest::keyClicks(&field, QString::fromLatin1(keys)); }

    RecordingHooks hooks;
    TimecodeTextField field;
    QSignalSpy user { &field, &TimecodeTextField::UserChanged };
};

} // namespace

TEST_F(TimeField, DigitsShiftInAtTheEndAndOverwriteElsewhere)
{
    EXPECT_EQ(field.text(), QStringLiteral("00:00:00:00"));
    struct Step
    {
        int caret; // -1: the whole text selected, -2: where the last step left it
        // One key per step, which is what makes the six UserChanged events at the end one for each
        // key.
        const char *keys;
        const char *text;
        int caretAfter;
    };
    // With the cursor at the end, digits push in from the right: 1, 2, 3 give 01, 12, then 01:23.
    // Elsewhere they overwrite: at position 2 the cursor stands before a colon, so the 3 is
    // written at position 3 and the cursor lands on 4.
    const Step steps[] = {
        { -1, "1", "00:00:00:01", 11 }, { -2, "2", "00:00:00:12", 11 }, { -2, "3", "00:00:01:23", 11 },
        { 0, "1", "10:00:01:23", 1 },   { -2, "2", "12:00:01:23", 2 },  { -2, "3", "12:30:01:23", 4 },
    };
    for (const Step &s : steps) {
        if (s.caret == -1)
            field.selectAll();
        else if (s.caret >= 0)
            field.setCursorPosition(s.caret);
        type(s.keys);
        EXPECT_EQ(field.text(), QString::fromLatin1(s.text)) << s.keys;
        EXPECT_EQ(field.cursorPosition(), s.caretAfter) << s.keys;
    }
    EXPECT_EQ(user.count(), 6);
    // 12, 30, 1 and 23 are 0C, 1E, 01 and 17 in hexadecimal.
    EXPECT_EQ(field.timecode(), 0x0C1E0117u);
}

// Backspace replaces the digit before the cursor with 0 and keeps the length. From 3 it steps over
// the colon at 2 and clears the digit at 1, so 12 becomes 10.
TEST_F(TimeField, BackspaceWritesZerosAndColonsJump)
{
    field.setTimecode(0x0C1E0000); // 12:30:00:00
    field.setCursorPosition(4);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("12:00:00:00"));
    EXPECT_EQ(field.cursorPosition(), 3);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("10:00:00:00"));
    EXPECT_EQ(field.cursorPosition(), 1);

    field.setCursorPosition(1);
    // A typed colon moves to the start of the next group, here from 1 to 3. The last group has
    // none after it, so from 10 the cursor goes to the end at 11.
    type(":");
    EXPECT_EQ(field.cursorPosition(), 3);
    field.setCursorPosition(10);
    type(":");
    EXPECT_EQ(field.cursorPosition(), 11);

    const int events = user.count();
    // Both keys are refused: a beep each and no UserChanged. Arrow keys still work as usual.
    type("x");
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(hooks.beeps, 2);
    EXPECT_EQ(user.count(), events);
    field.setCursorPosition(0);
    QTest::keyClick(&field, Qt::Key_Right);
    EXPECT_EQ(field.cursorPosition(), 1);
}

// A paste counts as one edit however many digits it brings. It is refused as a whole: in "1a" the
// 1 is good, yet nothing is written.
TEST_F(TimeField, EveryPastePathGoesThroughTheTypingRules)
{
    struct Case
    {
        const char *clip;
        const char *text;
        bool refused;
    };
    for (const Case &c : { Case { "12:34:56:78", "12:34:56:78", false }, Case { "12345678", "12:34:56:78", false },
                           Case { "1a", "00:00:00:00", true } }) {
        field.setTimecode(0);
        field.setCursorPosition(0);
        // The counters run on through the loop, so each case looks at the difference.
        const int beeps = hooks.beeps, events = user.count();
        QApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.text)) << c.clip;
        EXPECT_EQ(hooks.beeps - beeps, c.refused ? 1 : 0) << c.clip;
        EXPECT_EQ(user.count() - events, c.refused ? 0 : 1) << c.clip;
    }
    EXPECT_EQ(field.timecode(), 0u);
    field.setCursorPosition(0);
    QApplication::clipboard()->setText(QStringLiteral("12345678"));
    EXPECT_TRUE(field.MenuEditPaste());
    EXPECT_EQ(field.timecode(), 0x0C22384Eu);

    // A middle click pastes the same way; nothing is dropped in.
    field.setTimecode(0);
    field.setCursorPosition(0);
    // The clipboard still holds 12345678 from the menu paste above.
    QTest::mouseClick(&field, Qt::MiddleButton, {}, QPoint(2, 5));
    EXPECT_EQ(field.text(), QStringLiteral("12:34:56:78"));
    EXPECT_FALSE(field.acceptDrops());
}

TEST_F(TimeField, SettingTheTimecodeKeepsTheSelectionAndRaisesNothing)
{
    // The text always has 11 characters, so a selection by position still fits after the digits
    // change.
    field.setSelection(3, 2);
    field.setTimecode(0x0A0B0C0D);
    EXPECT_EQ(field.text(), QStringLiteral("10:11:12:13"));
    EXPECT_EQ(field.selectionStart(), 3);
    EXPECT_EQ(field.selectedText().size(), 2);
    EXPECT_EQ(user.count(), 0);
}

TEST(TimecodeTyping, StringToTimecodeAndHelpers)
{
    using namespace TimecodeTyping;
    // Three groups instead of four give 0. Groups are not checked against clock limits: 99 is
    // stored as hexadecimal 63. The third text gives 1 * 256 + 23 = 279.
    EXPECT_EQ(StringToTimecode(QStringLiteral("01:02:03")), 0u);
    EXPECT_EQ(StringToTimecode(QStringLiteral("99:99:99:99")), 0x63636363u);
    EXPECT_EQ(StringToTimecode(QStringLiteral("00:00:01:23")), 279u);
    EXPECT_EQ(AddColons(QStringLiteral("12345678")), QStringLiteral("12:34:56:78"));
    // The position counts from 1 here, so 2 is the "b", whereas ReplaceString below takes a start
    // counted from 0 and a length.
    EXPECT_EQ(ReplaceChar(QStringLiteral("abc"), QLatin1Char('x'), 2), QStringLiteral("axc"));
    EXPECT_EQ(ReplaceString(QStringLiteral("abcdef"), QStringLiteral("XY"), 0, 2), QStringLiteral("XYcdef"));
    EXPECT_EQ(ReplaceString(QStringLiteral("abcdef"), QStringLiteral("XY"), 2, 2), QStringLiteral("abXYef"));
}

TEST_F(TimeField, TheContextMenusPasteUsesTheSameRule)
{
    field.setTimecode(0);
    field.setCursorPosition(0);
    QApplication::clipboard()->setText(QStringLiteral("1a"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), field.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&field, &event);
    // The menu has to be a child of the field and open without blocking, or this line would not be
    // reached while it is up.
    auto *menu = field.findChild<QMenu *>();
    ASSERT_TRUE(menu);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Paste"))
            paste = action;
    }
    ASSERT_TRUE(paste);
    paste->trigger();
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(field.text(), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(user.count(), 0);
    menu->close();
}
