// The "Notes" page in the test window, live at the device double and offline:
// the show's description read from "/show.cfg" and stored back escaped on one
// line with every other setting kept, "LOAD CONFIG" after the store, touched
// by exact texts, a group under the name shown empty, a file cut halfway
// shown and never stored, and leaving the page applying its edit.
#include "EditorFixture.h"
#include "PanelLeave.h"
#include "TestSupport.h"

#include "controls/buttons/SuperPushButton.h"
#include "controls/fields/SuperTextArea.h"
#include "editors/description/DescriptionEditorPanel.h"
#include "show/config/ShowConfig.h"

#include <QTest>
#include <QTextCursor>
#include <functional>

namespace {

// The description sits between two other settings, so a store that dropped or mangled either
// neighbour would show up in the file.
const QByteArray kShow = "preferredModel = 8256;\ndescription = \"Opening night\";\nname = \"Gala\";\n";

// Each test runs with the parameter true, live at the device double, and false, offline. SetUp has
// to start the fixture before any test writes a file or shows a panel.
class DescriptionEditor : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(GetParam())); }
    // Work still running when a test ends is waited out here, while the fixture it uses exists.
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // Writes the file first, because the panel reads it once shown, then waits for loaded(); a
    // field read earlier could still lack the stored text. The checks are EXPECT since ASSERT
    // cannot be used in a function that returns a value.
    DescriptionEditorPanel *open(const QByteArray &text = kShow)
    {
        EXPECT_TRUE(f.show.write("show.cfg", text));
        auto *panel = new DescriptionEditorPanel;
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitFor([panel] { return panel->loaded(); })) << "the load answers";
        return panel;
    }
    // Selecting everything first makes the first key replace the old text, so the field ends up
    // holding exactly the given text.
    void type(DescriptionEditorPanel *panel, const QString &text)
    {
        panel->DescriptionField()->setFocus();
        panel->DescriptionField()->selectAll();
        QTest::keyClicks(panel->DescriptionField(), text);
    }
    // The count is the total since the test started, not since the last call: a second store in
    // the same test passes 2. Offline there is no device to hear the command, so idle alone is
    // enough.
    bool storedAndReloaded(int loads)
    {
        if (!f.host().waitForIdle())
            return false;
        return !f.show.live() || TestSupport::waitFor([&] { return f.commands().count("LOAD CONFIG") == loads; });
    }

    EditorFixture f;
};

TEST_P(DescriptionEditor, StoresTheTextEscapedOnOneLineAndReadsItBackAsTyped)
{
    DescriptionEditorPanel *panel = open();
    EXPECT_EQ(panel->DescriptionField()->toPlainText(), "Opening night");
    EXPECT_FALSE(panel->touched());
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    // Holds a real tab and a real line break next to a backslash followed by "t" and by "x0A" as
    // plain characters. If the store left backslashes unescaped, the plain ones would read back as
    // a tab and a line break.
    const QString text = QStringLiteral("Line \"one\"\tand a \\t, a \\x0A\nLine two");
    panel->DescriptionField()->selectAll();
    panel->DescriptionField()->insertPlainText(text);
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    // Checked before any wait: the page counts as untouched as soon as Apply is clicked, not when
    // the store has finished.
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(storedAndReloaded(1));
    const QByteArray stored = f.show.read("show.cfg");
    EXPECT_TRUE(stored.contains("preferredModel = 8256;")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("name = \"Gala\";")) << stored.toStdString();
    const QList<QByteArray> lines = stored.split('\n');
    // One line starting with the key means the old setting was replaced, not joined by a second
    // one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QByteArray &l) { return l.startsWith("description"); }), 1);

    // A new page reads back exactly what was typed.
    auto *again = new DescriptionEditorPanel;
    f.view->ShowPanel(again, {});
    ASSERT_TRUE(TestSupport::waitFor([again] { return again->loaded(); }));
    EXPECT_EQ(again->DescriptionField()->toPlainText(), text);
}

TEST_P(DescriptionEditor, TouchedComparesExactlySoACaseOnlyEditStores)
{
    DescriptionEditorPanel *panel = open();
    // Typing passes through "O", "Op" and so on, which all differ from the stored text, yet ends
    // untouched: the texts are compared, not the fact that keys were pressed.
    type(panel, "Opening night");
    EXPECT_FALSE(panel->touched()) << "the stored text typed back";
    type(panel, "OPENING NIGHT");
    EXPECT_TRUE(panel->touched());
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(storedAndReloaded(1));
    EXPECT_TRUE(f.show.read("show.cfg").contains("description = \"OPENING NIGHT\";"));

    // Emptied: the key stays, with an empty string.
    type(panel, "x");
    panel->DescriptionField()->clear();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(storedAndReloaded(2));
    EXPECT_TRUE(f.show.read("show.cfg").contains("description = \"\";"));
}

TEST_P(DescriptionEditor, AGroupUnderTheNameShowsEmptyAndIsReplaced)
{
    // The key holds a group here, not a string. The edit has to replace the whole group, so the
    // inner "text" setting must be gone afterwards as well.
    DescriptionEditorPanel *panel = open("description = { text = \"x\"; };\nname = \"Gala\";\n");
    EXPECT_EQ(panel->DescriptionField()->toPlainText(), QString());
    type(panel, "Plain");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(storedAndReloaded(1));
    EXPECT_TRUE(f.show.read("show.cfg").contains("description = \"Plain\";"));
    EXPECT_FALSE(f.show.read("show.cfg").contains("text ="));
}

TEST_P(DescriptionEditor, AFileCutHalfwayIsShownButNeverStored)
{
    // The cut falls inside the value of "name", with no closing quote. The description stands
    // complete before it and can still be shown, but storing would make the loss of the rest
    // permanent.
    const QByteArray cut = "description = \"Kept\";\nname = \"Ga";
    DescriptionEditorPanel *panel = open(cut);
    EXPECT_EQ(panel->DescriptionField()->toPlainText(), "Kept");
    type(panel, "Changed");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_TRUE(f.hooks.messages.last().text.contains("damaged")) << f.hooks.messages.last().text.toStdString();
    ASSERT_TRUE(f.host().waitForIdle());
    // Compared whole, so even a repaired ending would fail.
    EXPECT_EQ(f.show.read("show.cfg"), cut);
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().filter("LOAD CONFIG").isEmpty());
    // Nor can the page be left with the edit: the user stays on it.
    EXPECT_EQ(TestSupport::MayLeave(panel), false);
    EXPECT_EQ(panel->DescriptionField()->toPlainText(), "Changed");
    EXPECT_TRUE(panel->touched());
}

TEST_P(DescriptionEditor, LeavingThePageAppliesItsEdit)
{
    DescriptionEditorPanel *panel = open();
    type(panel, "Left with an edit");
    // Showing another page in the same view is what leaves this one; Apply is never clicked.
    f.view->ShowPanel(new DescriptionEditorPanel, {});
    ASSERT_TRUE(storedAndReloaded(1));
    EXPECT_TRUE(f.show.read("show.cfg").contains("description = \"Left with an edit\";"));
}

// The area reads a lone CR as LF: what the user did not change is stored as
// it came, byte for byte, around what was typed.
TEST_P(DescriptionEditor, AnEditKeepsTheLineEndsItDidNotTouch)
{
    // One of each line end: CR after "One", CR LF after "Two", LF after "Three".
    const QString stored = QStringLiteral("One\rTwo\r\nThree\nFour");
    // Each edit works on the text as shown, where every line end looks alike, while the expected
    // text is the stored one with its own line ends.
    const struct
    {
        const char *name;
        std::function<void(QTextCursor &)> edit;
        QString expected;
    } cases[] = {
        { "typed at the end",
          [](QTextCursor &c) {
              c.movePosition(QTextCursor::End);
              c.insertText("!");
          },
          QStringLiteral("One\rTwo\r\nThree\nFour!") },
        { "typed at the start",
          [](QTextCursor &c) {
              c.movePosition(QTextCursor::Start);
              c.insertText("0 ");
          },
          QStringLiteral("0 One\rTwo\r\nThree\nFour") },
        { "a word replaced between the line ends",
          [](QTextCursor &c) {
              c.movePosition(QTextCursor::Start);
              // From "One" to the start of "Two", then selecting to the end of that line: the
              // insert replaces just the word, leaving the CR before it and the CR LF after it.
              c.movePosition(QTextCursor::NextBlock);
              c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
              c.insertText("2");
          },
          QStringLiteral("One\r2\r\nThree\nFour") },
        { "a new line typed",
          [](QTextCursor &c) {
              c.movePosition(QTextCursor::End);
              // A newly typed line end is stored as LF.
              c.insertText("\nFive");
          },
          QStringLiteral("One\rTwo\r\nThree\nFour\nFive") },
    };
    // The fixture lives through all the cases, so the reload count runs on from 1 to 4.
    int loads = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShowConfig written;
        written.SetStringValue("description", stored, false);
        // Replacing the file under the previous case's page is harmless because that page was
        // applied: being untouched, it has no edit to store when this one takes its place.
        DescriptionEditorPanel *panel = open(written.StringValue(0));
        ASSERT_EQ(panel->DescriptionField()->toPlainText(), "One\nTwo\nThree\nFour");
        // A cursor of its own on the document, so the edit reaches the page through the document's
        // changes and not through keys.
        QTextCursor cursor(panel->DescriptionField()->document());
        c.edit(cursor);
        EXPECT_TRUE(panel->touched());
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(storedAndReloaded(++loads));
        ShowConfig read;
        // Parsed back rather than searched as bytes, so the comparison is with the unescaped
        // value.
        ASSERT_TRUE(read.AddDataToConfig(f.show.read("show.cfg")));
        EXPECT_EQ(read.GetStringValue("description", QString()), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DescriptionEditor, ::testing::Values(true, false), ModeName);

} // namespace
