// The delete and rename sheets: their words for stacks and zones, when Rename
// may be pressed, and that each confirm hands back exactly one event and
// Cancel none.
#include "controls/buttons/SuperPushButton.h"
#include "editors/cueprops/DeleteCueStackWindow.h"
#include "editors/cueprops/RenameCueStackWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the two sheets with mouse clicks and key presses from QTest and counts what they emit
// with QSignalSpy. A sheet that needs input is shown with open(), which returns at once, so the
// test can carry on and press its buttons. The spy has to be attached before the press, since it
// records only what is emitted afterwards. A finished sheet is expected to hide itself, whether it
// was confirmed or cancelled.
TEST(CueStackWindows, TheQuestionsNameTheKindUnderFixedTitles)
{
    DeleteCueStackWindow stack(true, QStringLiteral("Main"));
    EXPECT_EQ(stack.windowTitle(), "Delete Cue Stack");
    EXPECT_EQ(stack.Caption()->text(), "Are you sure you want to delete the cue stack \"Main\"?");
    DeleteCueStackWindow zone(false, QStringLiteral("Stage"));
    EXPECT_EQ(zone.windowTitle(), "Delete Cue Stack");
    EXPECT_EQ(zone.Caption()->text(), "Are you sure you want to delete the zone \"Stage\"?");
    RenameCueStackWindow rename(false, QStringLiteral("Stage"));
    EXPECT_EQ(rename.windowTitle(), "Rename Cue Stack");
    EXPECT_EQ(rename.Caption()->text(), "Enter a new name for the zone \"Stage\":");
    EXPECT_EQ(rename.size(), QSize(400, 120));
    // Checked before open() is called, because QDialog's open() sets window modality itself and
    // would hide a missing setting.
    EXPECT_EQ(rename.windowModality(), Qt::WindowModal);
}

TEST(CueStackWindows, DeleteHandsBackTheNameOnceAndCancelNothing)
{
    // The window and spy are new on each pass, so the count starts from zero for both buttons.
    for (const bool confirm : { true, false }) {
        DeleteCueStackWindow window(false, QStringLiteral(" Stage 2 "));
        QSignalSpy deleted(&window, &DeleteCueStackWindow::DeleteCueStack);
        window.open();
        QTest::mouseClick(confirm ? window.DeleteButton() : window.CancelButton(), Qt::LeftButton);
        // Fatal on a mismatch, because the next check indexes the first emission.
        ASSERT_EQ(deleted.size(), confirm ? 1 : 0);
        if (confirm) {
            // The first index picks the emission and the second its argument. The outer spaces
            // must survive, since a trimmed name would no longer match the zone.
            EXPECT_EQ(deleted[0][1].toString(), " Stage 2 ");
        }
        EXPECT_FALSE(window.isVisible());
    }
    DeleteCueStackWindow escaped(true, QStringLiteral("Main"));
    QSignalSpy deleted(&escaped, &DeleteCueStackWindow::DeleteCueStack);
    escaped.open();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(deleted.size(), 0);
    EXPECT_FALSE(escaped.isVisible());
}

TEST(CueStackWindows, RenameIsOnOnlyForAChangedNameThatCanBeAFolder)
{
    RenameCueStackWindow window(true, QStringLiteral("Main"));
    window.open();
    EXPECT_EQ(window.NameField()->text(), "Main");
    EXPECT_EQ(window.NameField()->selectedText(), "Main");
    EXPECT_FALSE(window.RenameButton()->isEnabled());
    // Rename is off for two kinds of reason: an empty name or one differing from the old only in
    // case gives no hint, while characters or names unfit for a folder also show it.
    const struct
    {
        const char *typed;
        bool enabled;
        bool hint;
    } cases[] = {
        { "Backup", true, false }, { "MAIN", false, false },   { "main", false, false },
        { "", false, false },      { "a/b", false, true },     { "..", false, true },
        { "say \"hi\"", false, true }, { "x\\y", false, true }, { " Main 2 ", true, false },
    };
    for (const auto &c : cases) {
        // Emptied first so that one case's text doesn't run into the next. For the empty case
        // keyClicks sends nothing, so the state left by clear() is what gets checked.
        window.NameField()->clear();
        QTest::keyClicks(window.NameField(), QString::fromUtf8(c.typed));
        EXPECT_EQ(window.RenameButton()->isEnabled(), c.enabled) << c.typed;
        // isVisibleTo tells whether the label is hidden relative to the window, whatever the
        // window's own state on screen.
        EXPECT_EQ(window.HintLabel()->isVisibleTo(&window), c.hint) << c.typed;
    }
    window.NameField()->clear();
    // Seventeen characters are typed and the last two, f and g, are dropped.
    QTest::keyClicks(window.NameField(), QStringLiteral("0123456789abcdefg"));
    EXPECT_EQ(window.NameField()->text(), "0123456789abcde") << "15 characters at most";
}

TEST(CueStackWindows, RenameHandsBackTheNameAsTypedOnceAndCancelNothing)
{
    RenameCueStackWindow window(true, QStringLiteral("Main"));
    QSignalSpy renamed(&window, &RenameCueStackWindow::RenameCueStack);
    window.open();
    QTest::keyClick(window.NameField(), Qt::Key_Return);
    EXPECT_EQ(renamed.size(), 0) << "Return does nothing while the name is unchanged";
    EXPECT_TRUE(window.isVisible());
    window.NameField()->clear();
    QTest::keyClicks(window.NameField(), QStringLiteral(" Late Show "));
    QTest::keyClick(window.NameField(), Qt::Key_Return);
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(renamed[0][1].toString(), "Main");
    EXPECT_EQ(renamed[0][2].toString(), " Late Show ");
    EXPECT_FALSE(window.isVisible());

    RenameCueStackWindow cancelled(false, QStringLiteral("Stage"));
    QSignalSpy none(&cancelled, &RenameCueStackWindow::RenameCueStack);
    cancelled.open();
    // Gives the field a changed, usable name, so that the silence afterwards is due to Cancel and
    // not to Rename being off.
    QTest::keyClicks(cancelled.NameField(), QStringLiteral("House"));
    QTest::mouseClick(cancelled.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(none.size(), 0);
    EXPECT_FALSE(cancelled.isVisible());
}

} // namespace
