// The new cue stack and zone prompt: its words, the 15-character limit, the
// names it refuses, and what reaches the caller.
#include "controls/buttons/SuperPushButton.h"
#include "editor/dialogs/NewCueStackWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks one prompt class in both its uses, where the constructor's flag picks cue stack (true) or
// zone (false). The tests type into the name field and watch the Create button, the hint and the
// CreateNewCueStack signal. A name has to pass the check before Create or Return can send it on.
TEST(NewCueStackWindow, CaptionAndTitleNameTheKind)
{
    NewCueStackWindow stack(true);
    EXPECT_EQ(stack.windowTitle(), "New Cue Stack");
    EXPECT_EQ(stack.Caption()->text(), "Enter the name of the new cue stack:");
    NewCueStackWindow zone(false);
    EXPECT_EQ(zone.windowTitle(), "New Zone");
    EXPECT_EQ(zone.Caption()->text(), "Enter the name of the new zone:");
}

TEST(NewCueStackWindow, CreateIsEnabledOnlyForANameThatCanBeAFolder)
{
    NewCueStackWindow prompt(true);
    EXPECT_FALSE(prompt.CreateButton()->isEnabled());
    const struct
    {
        const char *typed;
        bool enabled;
    } cases[] = {
        { "A", true },       { "Main Stage", true }, { "../../x", false }, { "a/b", false },
        { "..", false },     { "x\\y", false },      { "say \"hi\"", false }, { "", false },
    };
    for (const auto &c : cases) {
        // The same prompt serves all the cases, so the field is emptied first and each name is
        // judged alone.
        prompt.NameField()->clear();
        QTest::keyClicks(prompt.NameField(), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompt.CreateButton()->isEnabled(), c.enabled) << c.typed;
        // The hint explains a refused name and stays away for an empty field. The prompt is never
        // shown here, so plain isVisible() would be false throughout; isVisibleTo() asks whether
        // the hint would show with it.
        EXPECT_EQ(prompt.HintLabel()->isVisibleTo(&prompt), !c.enabled && *c.typed) << c.typed;
    }
}

TEST(NewCueStackWindow, TheFieldTakesFifteenCharactersAndCreateHandsThemOn)
{
    NewCueStackWindow prompt(false);
    QSignalSpy created(&prompt, &NewCueStackWindow::CreateNewCueStack);
    prompt.open();
    QTest::keyClick(prompt.NameField(), Qt::Key_Return);
    EXPECT_EQ(created.size(), 0) << "Return with an empty field does nothing";
    // Seventeen letters are typed, a to q. The field stops at the fifteenth, o, and drops the
    // rest.
    QTest::keyClicks(prompt.NameField(), "abcdefghijklmnopq");
    EXPECT_EQ(prompt.NameField()->text(), "abcdefghijklmno");
    QTest::mouseClick(prompt.CreateButton(), Qt::LeftButton);
    ASSERT_EQ(created.size(), 1);
    // The name is the signal's second argument.
    EXPECT_EQ(created.first().value(1).toString(), "abcdefghijklmno");
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
}

TEST(NewCueStackWindow, CancelAndEscapeCreateNothing)
{
    NewCueStackWindow prompt(true);
    QSignalSpy created(&prompt, &NewCueStackWindow::CreateNewCueStack);
    prompt.open();
    QTest::keyClicks(prompt.NameField(), "Intro");
    // Escape is sent with a valid name in the field, so the missing signal is due to the cancel
    // and not to a refused name.
    QTest::keyClick(&prompt, Qt::Key_Escape);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(created.size(), 0);
}

} // namespace
