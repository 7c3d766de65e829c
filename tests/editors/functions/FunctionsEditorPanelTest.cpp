/*
 * Drives the functions panel as a user would, with clicks, typed keys and menu actions, and checks
 * the edit in memory, the file in the show and the notices sent to the device. An edit marks the
 * shown function as touched; Apply, the next New or leaving the page stores it, and a notice
 * follows a successful store or deletion. Derived fixtures change the device's options to log
 * requests or refuse them. Work runs on after a click, so tests wait for f.idle() or a condition
 * before they look at files and commands.
 */
#include "FunctionsFixture.h"

#include "controls/buttons/SuperPushButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/splitter/SmartSplitter.h"
#include "common/files/PreferencesModule.h"
#include "editors/functions/FunctionListModel.h"
#include "pickers/DravishDisplay.h"
#include "show/resources/FunctionResource.h"
#include "show/resources/PluginResource.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

namespace {

class FunctionsPanel : public ::testing::TestWithParam<bool>
{
protected:
    // The options are asked for here and not in a constructor, so the call reaches a derived
    // fixture's override.
    void SetUp() override { ASSERT_TRUE(f.start(GetParam(), options())); }
    void TearDown() override { EXPECT_TRUE(f.idle()); }
    // Derived fixtures override this to log requests or to make the device refuse some; the plain
    // fixture runs with the defaults.
    virtual DeviceDoubleOptions options() const { return {}; }

    FunctionsFixture f;
};

TEST_P(FunctionsPanel, ApplyStoresTheFileAndThenHasTheDeviceReloadIt)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "Channel 1 At 50"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ListCaption()->Text(), "1 function");
    // Apply has nothing to do until something is edited; the edit below enables it together with
    // Revert.
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    f.select("Fade");
    EXPECT_EQ(panel->CodeField()->mText(), "Channel 1 At 50");
    EXPECT_EQ(panel->CodeHeaderLabel()->text(), "[Fade()] = ");
    EXPECT_TRUE(panel->ScriptDisplay()->isVisibleTo(panel));

    // A case-only edit is an edit.
    panel->CodeField()->setPlainText("channel 1 At 50");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    // The mark goes at the click, before the store has finished. If the store then fails it comes
    // back, as FunctionsPanelRefused checks.
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(f.idle());
    // The whole file is compared, so an entry added, lost or written under another name fails
    // here. The language is stored as a word, not as the number the resource holds.
    EXPECT_EQ(f.show.pythonJSON("functions/Fade.code"),
              R"({"class": "", "code": "channel 1 At 50", "language": "Dravish", "name": "Fade", "params": "", "returns": ""})");
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands());
        EXPECT_EQ(f.commands(), QStringList { "[_functionReload('Fade');]" });
    }

    // Apply without a change writes and sends nothing more.
    panel->ApplyChanges();
    ASSERT_TRUE(f.idle());
    // A notice that must not come cannot be waited for, so the show has to be done answering
    // before the commands are counted. The 1 is the notice of the first Apply.
    ASSERT_TRUE(f.show.answered());
    EXPECT_EQ(f.commands().size(), GetParam() ? 1 : 0);
}

TEST_P(FunctionsPanel, RenameRemovesTheOldNameBeforeReloadingTheNew)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    // Setting the cell's text changes the list alone. List_CellAction is what reports the finished
    // edit, and it carries the name over to the function, the header and the touched mark.
    panel->List()->setCellText(0, 0, "Dim");
    panel->List_CellAction(0, 0);
    EXPECT_EQ(panel->CodeHeaderLabel()->text(), "[Dim()] = ");
    EXPECT_TRUE(panel->touched());
    panel->ApplyChanges();
    ASSERT_TRUE(f.idle());
    // The file is named after the function, so a rename has to remove the old file as well as
    // write the new one; otherwise both would be listed next time.
    EXPECT_FALSE(f.show.exists("functions/Fade.code"));
    EXPECT_TRUE(f.show.exists("functions/Dim.code"));
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands(2));
        // Two requests of their own: the device may take them in either order.
        QStringList sent = f.commands();
        sent.sort();
        EXPECT_EQ(sent, (QStringList { "[_functionReload('Dim');]", "[_functionRemoved('Fade');]" }));
    }
}

// "dim" is refused because Dim exists and names are compared without case. The other four break
// the name rule: a quote, a slash, only dots, a leading digit.
TEST_P(FunctionsPanel, FinishedNamesThatAreTakenOrMalformedAreRefused)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    ASSERT_TRUE(f.writeFunction("functions/Dim.code", "Dim", "y"));
    FunctionsEditorPanel *panel = f.open(false, 2);
    ASSERT_TRUE(panel);
    f.select("Fade");
    const int row = f.rowOf("Fade");
    for (const char *name : { "dim", "a'b", "a/b", "..", "9a" }) {
        SCOPED_TRACE(name);
        // List_DoublePressed takes the cell from lastRow and lastColumn, so these are set first.
        // It is repeated for each name because the refused edit puts back the name remembered
        // here.
        panel->List()->lastRow = row;
        panel->List()->lastColumn = 0;
        panel->List_DoublePressed(); // remembers the name of the pressed name cell
        panel->List()->setCellText(row, 0, name);
        panel->List_CellAction(row, 0);
        EXPECT_EQ(panel->List()->CellText(row, 0), "Fade");
        EXPECT_EQ(panel->shownFunction()->name, "Fade");
    }
    // One beep for each of the five refused names, and none of them may leave the function
    // touched.
    EXPECT_EQ(f.hooks.beeps, 5);
    EXPECT_FALSE(panel->touched());
}

TEST_P(FunctionsPanel, RevertTakesTheStoredCopyBack)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    panel->CodeField()->setPlainText("changed");
    // Switching the language rewrites the header and hides the decoder line.
    panel->LanguageMenu()->setItemIndex(1);
    emit panel->LanguageMenu()->UserChanged();
    EXPECT_EQ(panel->CodeHeaderLabel()->text(), "Fade = function() {");
    EXPECT_EQ(panel->CodeFooterLabel()->text(), "}");
    EXPECT_FALSE(panel->ScriptDisplay()->isVisibleTo(panel));
    // Revert has to bring back the language as well as the code: the header returns to the
    // bracketed form. Nothing was stored in between, so no command may have been sent.
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(panel->CodeField()->mText(), "x");
    EXPECT_EQ(panel->CodeHeaderLabel()->text(), "[Fade()] = ");
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(f.idle());
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty());
}

TEST_P(FunctionsPanel, DeleteAfterAnUnappliedRenameDeletesTheStoredFile)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    panel->List()->setCellText(0, 0, "Dim");
    panel->List_CellAction(0, 0);
    // The answer is queued before the click that raises the question. In these tests 0 confirms
    // the deletion and 1 cancels it.
    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->List()->RowCount() == 0; }));
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].title, "Confirm Delete");
    // Question, file and notice all go by the stored name Fade. The device and the show know
    // nothing of Dim, as the rename was not applied.
    EXPECT_EQ(f.hooks.messages[0].text, "Are you sure you want to remove the function \"Fade\"?");
    ASSERT_TRUE(f.idle());
    EXPECT_FALSE(f.show.exists("functions/Fade.code"));
    EXPECT_FALSE(panel->shownFunction());
    // With the row gone no function is shown, and Delete must be disabled because it would have
    // nothing to act on.
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    EXPECT_EQ(panel->ListCaption()->Text(), "No Functions (Click \"+\" to add a new Function)");
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands());
        EXPECT_EQ(f.commands(), QStringList { "[_functionRemoved('Fade');]" });
    }
}

TEST_P(FunctionsPanel, CancelledDeleteLeavesTheFunction)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    f.hooks.answerNextMessages({ 1 });
    panel->DeleteFunction(panel->shownFunction());
    // Waits for the question itself, since a cancelled deletion changes nothing else that a wait
    // could end on.
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == 1; }));
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(f.show.exists("functions/Fade.code"));
    EXPECT_EQ(panel->List()->RowCount(), 1);
}

TEST_P(FunctionsPanel, DeleteWithOptionHeldAsksNothing)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    // The detector is one instance for the whole program. The query is taken back right after the
    // click and before any ASSERT that could leave the test, or later tests would run with the key
    // held.
    ModifierKeyDetector::instance().setQuery([] { return true; });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ModifierKeyDetector::instance().setQuery(nullptr);
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->List()->RowCount() == 0; }));
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(f.hooks.messages.isEmpty());
    EXPECT_FALSE(f.show.exists("functions/Fade.code"));
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands());
        EXPECT_EQ(f.commands(), QStringList { "[_functionRemoved('Fade');]" });
    }
}

TEST_P(FunctionsPanel, TheSplitterPositionIsKeptAndRestored)
{
    // Gives the preferences a name of their own for this test, before the panel reads or writes
    // any.
    PreferencesModule::Initialize(QStringLiteral("FunctionsEditorTest"));
    PreferencesModule::Prefs *prefs = PreferencesModule::Preferences();
    ASSERT_TRUE(prefs);
    const QString key = QStringLiteral("SplitterPositionFunction");
    // Nothing stored, or a value below 1: the bar stays where the design put it.
    FunctionsEditorPanel *panel = f.open(false, 0);
    ASSERT_TRUE(panel);
    // The position with nothing stored is the measure for the next step: a stored 0 has to leave
    // the bar at the same place.
    const qint64 design = panel->Splitter()->position();
    prefs->SetIntegerValue(key, 0);
    panel = f.open(false, 0);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Splitter()->position(), design);
    // The user drags the bar 40 pixels down: stored at once.
    QWidget *handle = panel->Splitter()->handle(1);
    // Builds mouse events the way Qt delivers them: a move names no button of its own but lists
    // the held ones, and a release names the button and lists none as held.
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), handle->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QApplication::sendEvent(handle, &event);
    };
    const qint64 before = panel->Splitter()->position();
    mouse(QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    mouse(QEvent::MouseMove, { 5, 45 }, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, { 5, 45 }, Qt::NoButton);
    // The pointer goes from y = 5 to y = 45, so the bar must move by exactly 40. The next check
    // asks for the stored value with -1 as the default, which would show up if nothing had been
    // stored.
    ASSERT_EQ(panel->Splitter()->position(), before + 40);
    EXPECT_EQ(prefs->IntegerValue(key, -1), panel->Splitter()->position());
    // A new panel becoming active takes the stored position.
    prefs->SetIntegerValue(key, 160);
    panel = f.open(false, 0);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Splitter()->position(), 160);
    // The preference outlives the panel. Setting it to 0, which counts as nothing stored, lets the
    // run with the other parameter start from the design position again.
    prefs->SetIntegerValue(key, 0);
}

TEST_P(FunctionsPanel, NewFunctionsAndExamplesTakeTheFirstFreeName)
{
    // Written in lower case on purpose: it takes the name "Untitled" too, so the new function has
    // to become "Untitled2".
    ASSERT_TRUE(f.writeFunction("functions/untitled.code", "untitled", ""));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "Untitled2");
    EXPECT_TRUE(panel->touched());
    // New puts the function into the list alone; the file comes with the store.
    EXPECT_FALSE(f.show.exists("functions/Untitled2.code"));
    // The link's last part chooses the example and its case does not matter. The result tells
    // whether the link was handled: there is no third example, and "/example1/" lacks the rest of
    // the address.
    EXPECT_TRUE(panel->TitleHelpRegion_InternalLink("help://x//EXAMPLE2/"));
    EXPECT_FALSE(panel->TitleHelpRegion_InternalLink("help://x//example3/"));
    EXPECT_FALSE(panel->TitleHelpRegion_InternalLink("/example1/"));
    ASSERT_TRUE(f.idle());
    // Making the example applied the untitled one first.
    EXPECT_TRUE(f.show.exists("functions/Untitled2.code"));
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "Example");
    EXPECT_EQ(panel->shownFunction()->language, 1);
    // Example 2 is the JavaScript one, so its header has the function() form with the example's
    // two parameters.
    EXPECT_EQ(panel->CodeHeaderLabel()->text(), "Example = function(srcChannel, dstChannel) {");
    // The three are untitled, Untitled2 and Example. The two refused links added nothing.
    EXPECT_EQ(panel->ListCaption()->Text(), "3 functions");
}

TEST_P(FunctionsPanel, DuplicatesAreWrittenAtOnceUnderAcceptedNamesOnly)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    // "FADE" is refused as a name already taken, differing from the source in case alone. The
    // others hold a quote or a slash; "../x" as a file name would lead out of the folder.
    for (const char *name : { "FADE", "a'b", "../x", "a/b" })
        panel->DuplicateFunctionHandler("Fade", name);
    EXPECT_EQ(f.hooks.beeps, 4);
    panel->DuplicateFunctionHandler("Fade", "Fade2");
    ASSERT_TRUE(f.idle());
    // The copy's file is there without an Apply, and its notice is the one command sent.
    EXPECT_EQ(f.show.pythonJSON("functions/Fade2.code"),
              R"({"class": "", "code": "x", "language": "Dravish", "name": "Fade2", "params": "", "returns": ""})");
    EXPECT_EQ(panel->List()->RowCount(), 2);
    // Duplicating does not move the selection: the source stays shown, so an edit going on there
    // is not left.
    EXPECT_EQ(panel->shownFunction()->name, "Fade");
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands());
        EXPECT_EQ(f.commands(), QStringList { "[_functionReload('Fade2');]" });
    }
}

TEST_P(FunctionsPanel, InsertedCallsFollowTheLanguageAndLeaveTheCaretAfterThem)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "ab"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    // textCursor() returns a copy. Moving it has no effect on the field until it is set back.
    QTextCursor cursor = panel->CodeField()->textCursor();
    cursor.setPosition(1);
    panel->CodeField()->setTextCursor(cursor);
    // The chooser's answer has to be in place before the dialog is opened on the next line.
    FunctionChooserHook::Script({ FunctionChooserHook::Choice::Kind::Function,
                                  QJsonObject { { "name", "fade" }, { "params", "channel, time" } }, "Lights", {} });
    panel->OpenInsertFunctionDialog();
    EXPECT_EQ(FunctionChooserHook::Recorded(), QStringList { "Chooser function mode" });
    EXPECT_EQ(panel->CodeField()->mText(), "a[Lights.fade(__channel__, __time__);]b");
    // The caret stood at 1 and the inserted call is 37 characters long, so it ends at 38, just
    // before the b.
    EXPECT_EQ(panel->CodeField()->textCursor().position(), 38);
    EXPECT_TRUE(panel->touched());
    // An example text goes in unchanged, over the selection.
    cursor.setPosition(0);
    // Selects the first character, the a. The inserted text replaces it, which is why "go();" is
    // followed directly by the bracket of the earlier call.
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    panel->CodeField()->setTextCursor(cursor);
    FunctionChooserHook::Script({ FunctionChooserHook::Choice::Kind::Text, {}, {}, "go();" });
    panel->OpenInsertFunctionDialog();
    EXPECT_TRUE(panel->CodeField()->mText().startsWith("go();[Lights"));
}

TEST_P(FunctionsPanel, TheDecoderLineFollowsTheCaret)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "Channel 1 At 50\nPlayback 1 Go"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    // A field gets the focus only in an active window, and the window system may deliver it later;
    // hence the wait before the first check.
    f.form.activateWindow();
    panel->CodeField()->setFocus();
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->CodeField()->hasFocus(); }));
    EXPECT_TRUE(panel->InsertFunctionButton()->isEnabled());
    QTextCursor cursor = panel->CodeField()->textCursor();
    // The first line has 15 characters and a line break, so the second starts at 16 and position
    // 18 lies within it.
    cursor.setPosition(18);
    panel->CodeField()->setTextCursor(cursor);
    EXPECT_EQ(panel->ScriptDisplay()->lineNumber(), 2);
    EXPECT_EQ(panel->ScriptDisplay()->codeString(), "Playback 1 Go");
    // Moves the caret back to 2 while the anchor stays at 18. The selection now spans both lines,
    // and no single line can be decoded.
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    panel->CodeField()->setTextCursor(cursor);
    EXPECT_EQ(panel->ScriptDisplay()->overrideString(), "Multiple Line Selection");
    panel->List()->setFocus();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->CodeField()->hasFocus(); }));
    EXPECT_FALSE(panel->InsertFunctionButton()->isEnabled());
    EXPECT_EQ(panel->ScriptDisplay()->lineNumber(), 0);
}

TEST_P(FunctionsPanel, ExtrasOffersDuplicateOnlyWithASelection)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->fileNewText(), QString::fromUtf8("New Function\u2026"));
    for (const bool selected : { false, true }) {
        if (selected)
            f.select("Fade");
        // The caller owns the menu built here; the pointer deletes it at the end of each pass. It
        // is built anew each time, so its first action can follow the selection.
        std::unique_ptr<QMenu> menu(panel->SettingsButton_BuildMenu());
        ASSERT_EQ(menu->actions().size(), 3);
        EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("Duplicate Function\u2026"));
        EXPECT_EQ(menu->actions()[0]->isEnabled(), selected);
        EXPECT_TRUE(menu->actions()[1]->isSeparator());
        EXPECT_EQ(menu->actions()[2]->text(), "Refresh");
    }
    // Refresh lists the folder again: a file made on the device shows.
    ASSERT_TRUE(f.writeFunction("functions/Dim.code", "Dim", "y"));
    panel->SettingsButton_MenuAction(FunctionsEditorPanel::kRefresh);
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->List()->RowCount() == 2; }));
    EXPECT_EQ(panel->ListCaption()->Text(), "2 functions");
}

INSTANTIATE_TEST_SUITE_P(Show, FunctionsPanel, ::testing::Bool(), ModeName);

// Typing into the cells of a function's row; the device plays no part.
class FunctionsPanelKeys : public FunctionsPanel
{
protected:
    void SetUp() override
    {
        // A fatal failure in a called function returns from that function alone. The macro makes
        // this SetUp stop as well, before it uses a show that did not start.
        ASSERT_NO_FATAL_FAILURE(FunctionsPanel::SetUp());
        ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
        panel = f.open(false, 1);
        ASSERT_TRUE(panel);
        f.select("Fade");
    }
    // The field of the cell being edited.
    QLineEdit *editor() const
    {
        // The field is looked up at each call, as the edited cell moves. With no cell being edited
        // the index is invalid and the result is null, which callers have to check.
        ResourceListBox *list = panel->List();
        return qobject_cast<QLineEdit *>(
            list->indexWidget(list->listModel()->index(list->editingRow, list->editingColumn)));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_TRUE(editor());
        QTest::keyClick(editor(), key, modifiers);
    }
    void setText(const char *text)
    {
        // Replaces the whole text without key events, so the check made when the cell is left can
        // be tested apart from the one made for each key.
        if (QLineEdit *field = editor())
            field->setText(QString::fromLatin1(text));
        else
            ADD_FAILURE() << "no cell is edited";
    }

    FunctionsEditorPanel *panel = nullptr;
};

// Each column has its own set of characters. The name drops the hyphen and the quote, Parameters
// drops the quote alone, and Returns drops the hyphen and the space, which gives 2, 1 and 2 beeps.
TEST_P(FunctionsPanelKeys, KeysOutsideACellsCharactersBeepAndAreDropped)
{
    const struct
    {
        int column;
        const char *typed;
        const char *entered;
        int beeps;
    } cases[] = {
        { 0, "aB_9-x'", "aB_9x", 2 },
        { 1, "a, b=1-2.x'", "a, b=1-2.x", 1 },
        { 2, "n-1 ", "n1", 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        panel->List()->lastRow = 0;
        panel->List()->lastColumn = c.column;
        panel->List_DoublePressed();
        ASSERT_TRUE(editor());
        editor()->clear();
        // The counter runs on through all three cases, so each case compares against its own
        // start.
        const int before = f.hooks.beeps;
        QTest::keyClicks(editor(), QString::fromLatin1(c.typed));
        EXPECT_EQ(editor()->text(), c.entered);
        EXPECT_EQ(f.hooks.beeps - before, c.beeps);
        press(Qt::Key_Backspace);
        EXPECT_EQ(editor()->text(), QString::fromLatin1(c.entered).chopped(1)) << "an editing key passes";
        // Ctrl+Z as the desktop delivers it, its text the control character.
        QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
        QApplication::sendEvent(editor(), &undo);
        EXPECT_EQ(f.hooks.beeps - before, c.beeps) << "a shortcut is no typed character";
        // Escape gives the edit up, so the text typed in the name cell does not reach the
        // function; after the loop it is still Fade and untouched. An editingColumn of -1 means
        // that no cell is open.
        press(Qt::Key_Escape);
        EXPECT_EQ(panel->List()->editingColumn, -1);
    }
    EXPECT_EQ(panel->shownFunction()->name, "Fade");
    EXPECT_FALSE(panel->touched());
}

TEST_P(FunctionsPanelKeys, TabWalksTheCellsAndStopsAtAMalformedName)
{
    ResourceListBox *list = panel->List();
    list->lastRow = 0;
    list->lastColumn = 0;
    panel->List_DoublePressed();
    // A leading digit and an empty name both keep the cell open, with one beep each. Every
    // character of "9a" may be typed, so the refusal has to come when the cell is left.
    for (const char *refused : { "9a", "" }) {
        setText(refused);
        press(Qt::Key_Tab);
        EXPECT_EQ(list->editingColumn, 0) << refused;
    }
    EXPECT_EQ(f.hooks.beeps, 2);
    setText("Dim");
    press(Qt::Key_Tab);
    EXPECT_EQ(list->editingColumn, 1);
    // Tab finishes the cell before it moves on: the function and its header have the new name
    // while the edit continues in the next cell.
    EXPECT_EQ(panel->shownFunction()->name, "Dim");
    EXPECT_EQ(panel->CodeHeaderLabel()->text(), "[Dim()] = ");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(list->editingColumn, 0);
    press(Qt::Key_Tab);
    // Empty text is refused as a name but accepted here, so Tab goes on to column 2 without a
    // beep.
    setText(""); // no parameters are parameters too
    press(Qt::Key_Tab);
    EXPECT_EQ(list->editingColumn, 2);
    setText("level");
    press(Qt::Key_Tab); // past Returns: the list ends the edit
    EXPECT_EQ(list->editingColumn, -1);
    EXPECT_EQ(panel->shownFunction()->returns, "level");
    EXPECT_EQ(panel->CodeFooterLabel()->text(), QString::fromUtf8(" → level"));
    // Still the two beeps of the refused names; none of the accepted moves added one.
    EXPECT_EQ(f.hooks.beeps, 2);
    EXPECT_TRUE(panel->touched());
    // Drops the changes, so the fixture does not end with a touched function.
    panel->RevertChanges();
}

// Runs with false alone, as the cells behave without a device.
INSTANTIATE_TEST_SUITE_P(Show, FunctionsPanelKeys, ::testing::Values(false), ModeName);

// A write the device refuses: a message, the function touched again, no notice.
// The device's requests logged.
class FunctionsPanelLogged : public FunctionsPanel
{
protected:
    // The access log lets the tests count the requests the device received, beyond what the panel
    // reports about itself.
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions logged;
        logged.accessLog = true;
        return logged;
    }
};

// A function never stored goes at once when the user deletes it: no
// question, no request, no notice; a stored one is deleted by one request.
TEST_P(FunctionsPanelLogged, DeletingANewFunctionUnlistsItAndAStoredOneIsDeletedOnce)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    // Remembers how many requests had been started, so that mid(before) later gives those the test
    // itself caused and leaves out the ones from opening.
    const qsizetype before = f.show.host->started.size();
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_EQ(panel->List()->RowCount(), 2);
    ASSERT_TRUE(panel->DeleteButton()->isEnabled());
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "no question";
    EXPECT_EQ(panel->List()->RowCount(), 1);
    // Removing the row must not pass the selection on to Fade: Fade would look chosen while its
    // code was not shown.
    EXPECT_EQ(panel->List()->selectedRow(), -1) << "no row stays chosen without its code";
    EXPECT_FALSE(panel->shownFunction());
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(f.idle());
    QStringList started = f.show.host->started.mid(before);
    // Neither a deletion nor a store may have been started. Deleting a touched function must not
    // first apply it.
    EXPECT_TRUE(started.filter(QStringLiteral("Delete")).isEmpty()) << qPrintable(started.join(u'\n'));
    EXPECT_TRUE(started.filter(QStringLiteral("Store")).isEmpty()) << qPrintable(started.join(u'\n'));
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "no notice";

    f.select("Fade");
    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->List()->RowCount() == 0; }));
    ASSERT_TRUE(f.idle());
    started = f.show.host->started.mid(before);
    // Counted from the same mark as before, so the one deletion is that of Fade over the whole
    // test, the new function's included.
    EXPECT_EQ(started.filter(QStringLiteral("Delete")).size(), 1) << qPrintable(started.join(u'\n'));
    EXPECT_FALSE(f.show.exists("functions/Fade.code"));
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands());
        EXPECT_EQ(f.commands(), QStringList { "[_functionRemoved('Fade');]" });
        EXPECT_EQ(f.show.device.accessLog().count(QStringLiteral("DELETE")), 1)
            << qPrintable(f.show.device.accessLog());
    }
}

// Opening the Event Handlers and the Functions pages of a show without their
// folders makes nothing on the card (nor the plug-ins' folder they list); the
// first function's Apply makes its folder with its store.
TEST_P(FunctionsPanelLogged, OpeningMakesNoFolderTheFirstStoreMakesIt)
{
    // The Functions page comes last on purpose: f.panel is then that page, and the New below makes
    // a function stored under "functions/".
    for (const bool eventMode : { true, false }) {
        SCOPED_TRACE(eventMode ? "Event Handlers" : "Functions");
        FunctionsEditorPanel *panel = f.open(eventMode, 0);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(f.idle());
        EXPECT_TRUE(panel->ListCaption()->Text().startsWith(eventMode ? "No Event Handlers" : "No Functions"))
            << panel->ListCaption()->Text().toStdString() << ": listed empty";
    }
    for (const char *folder : { "handlers", "functions", "plugins" })
        EXPECT_FALSE(f.show.exists(folder)) << folder << ": opening made it";
    // Checked beside the folders themselves, so that a request that failed or had no effect is
    // found too.
    EXPECT_TRUE(f.show.host->started.filter(QStringLiteral("Create Directory")).isEmpty())
        << qPrintable(f.show.host->started.join(u'\n'));
    if (GetParam()) {
        // MKCOL is the WebDAV request that makes a folder.
        EXPECT_FALSE(f.show.device.accessLog().contains(QStringLiteral("MKCOL")))
            << qPrintable(f.show.device.accessLog());
    }

    QTest::mouseClick(f.panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(f.panel->shownFunction());
    // The name is read from the shown function rather than assumed, so the check follows whatever
    // name New proposed.
    const QString file
        = QStringLiteral("functions/") + f.panel->shownFunction()->name + QStringLiteral(".code");
    QTest::mouseClick(f.panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(TestSupport::waitFor([&] { return f.show.exists(file); }))
        << "the first store makes the folder";
    EXPECT_TRUE(f.hooks.messages.isEmpty());
}

// Every function the list shows is stored, or its edit is still pending at
// the close: one New after another, after an Apply, leaves none listed and
// unsaved (the second New applies the first, and the close applies the last).
TEST_P(FunctionsPanelLogged, EveryNewFunctionListedIsStoredByTheNextNewOrTheClose)
{
    FunctionsEditorPanel *panel = f.open(false, 0);
    ASSERT_TRUE(panel);
    // New and Apply follow each other directly; "Untitled" has to be stored before the next New
    // looks for a free name.
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(f.idle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("functions/Untitled.code"); }));

    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "Untitled2");
    EXPECT_TRUE(panel->touched()) << "a function never stored is an edit";
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());

    // This New leaves "Untitled2", which is touched, and so stores it. "Untitled3" must count as
    // touched in its turn, or the close would have no reason to store it.
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "Untitled3");
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(TestSupport::waitFor([&] { return f.show.exists("functions/Untitled2.code"); }))
        << "the next New stored the one it left";

    // The window's close: the page may close, then leaves, which applies.
    std::optional<bool> go;
    // The answer comes through a callback and possibly later. The optional tells "no answer yet"
    // from an answer of false, so the wait cannot end too early.
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value(); }));
    EXPECT_TRUE(*go);
    // Showing no panel makes the current page leave, and leaving is what applies the last
    // function. The question before it only asks for permission.
    f.view->ShowPanel(nullptr, QVariant());
    ASSERT_TRUE(f.idle());
    for (const char *name : { "Untitled", "Untitled2", "Untitled3" })
        EXPECT_TRUE(TestSupport::waitFor([&] {
            return f.show.exists(QStringLiteral("functions/%1.code").arg(name));
        })) << name
            << " is listed and was never stored";
    if (GetParam()) {
        const QString log = f.show.device.accessLog();
        // The files could be seen in the show by other means; the log proves that each one was
        // sent to the device.
        for (const char *name : { "Untitled.code", "Untitled2.code", "Untitled3.code" })
            EXPECT_TRUE(log.contains(QStringLiteral("PUT /sdcard/shows/Gala/functions/") + name))
                << name << "\n"
                << qPrintable(log);
    }
}

// Extras › Refresh lists the folder anew: a function made here and not
// stored yet has no file there, and stays listed and unsaved until the next
// New or the close stores it; a file made on the device meanwhile shows.
TEST_P(FunctionsPanelLogged, ARefreshKeepsEveryNewFunctionListedForTheCloseToStore)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    // Finds Refresh by its text and passes on the action's own data, as a choice in the menu
    // would. The ASSERTs return from the lambda alone, so its calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    const auto refresh = [&] {
        std::unique_ptr<QMenu> menu(panel->SettingsButton_BuildMenu());
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String("Refresh"))
                chosen = action;
        ASSERT_TRUE(chosen);
        panel->SettingsButton_MenuAction(chosen->data().toInt());
        ASSERT_TRUE(f.idle());
    };
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    // Written past the panel, like a file made on the device; it should appear through the
    // refresh.
    ASSERT_TRUE(f.writeFunction("functions/Dim.code", "Dim", "y"));
    ASSERT_NO_FATAL_FAILURE(refresh());
    // The three are Fade, Dim from the folder and the new Untitled. A refresh that took the
    // folder's word alone would give 2.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->List()->RowCount() == 3; }))
        << panel->List()->RowCount() << " rows";
    EXPECT_GE(panel->List()->RowWithValue("Untitled", 0), 0) << "the new function is still listed";
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "Untitled");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    // The refresh must keep the new function without storing it.
    EXPECT_FALSE(f.show.exists("functions/Untitled.code"));

    // The next New stores the one it leaves; a Refresh at once keeps both.
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    // No wait before this refresh: the store of Untitled, begun by New, may still be under way
    // when the folder is listed.
    ASSERT_NO_FATAL_FAILURE(refresh());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("functions/Untitled.code"); }));
    // Fade, Dim, Untitled and Untitled2, each once: the function stored meanwhile must not be
    // listed a second time when its file turns up.
    EXPECT_EQ(panel->List()->RowCount(), 4);
    EXPECT_GE(panel->List()->RowWithValue("Untitled2", 0), 0) << "the second new function is still listed";
    EXPECT_TRUE(panel->touched());

    std::optional<bool> go;
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value(); }));
    EXPECT_TRUE(*go);
    f.view->ShowPanel(nullptr, QVariant());
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(TestSupport::waitFor([&] { return f.show.exists("functions/Untitled2.code"); }))
        << "listed through a Refresh and never stored";
    if (GetParam()) {
        const QString log = f.show.device.accessLog();
        for (const char *name : { "Untitled.code", "Untitled2.code" })
            EXPECT_TRUE(log.contains(QStringLiteral("PUT /sdcard/shows/Gala/functions/") + name))
                << name << "\n"
                << qPrintable(log);
    }
}

// New opens the new function's name cell; a name typed there, the cell still
// open, when File › New Function… is chosen again names its own row's
// function, not the second new one shown (which takes the name it freed),
// and the close stores both under their names.
TEST_P(FunctionsPanelLogged, ANameTypedIntoTheCellOfAFunctionNoLongerShownIsItsOwnAndTheCloseStoresIt)
{
    FunctionsEditorPanel *panel = f.open(false, 0);
    ASSERT_TRUE(panel);
    ResourceListBox *list = panel->List();
    // Asks the list again at each call, since the edited cell moves to another row when a second
    // function is made.
    const auto editor = [list] {
        return qobject_cast<QLineEdit *>(
            list->indexWidget(list->listModel()->index(list->editingRow, list->editingColumn)));
    };
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(panel->shownFunction());
    ASSERT_EQ(panel->shownFunction()->name, "Untitled");
    ASSERT_TRUE(editor()) << "New opens the name's cell";
    editor()->clear();
    // The name is typed but not confirmed with Return or Tab, so the edit is still open when the
    // next New comes.
    QTest::keyClicks(editor(), QStringLiteral("Fader"));
    // File › New Function… by its shortcut: the keys stay in the open cell.
    panel->_FileNew_Action();
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "Untitled") << "the shown function kept its name (the one the typed name freed)";
    // The second New may have opened a cell for its own function. Escape closes it without a
    // change, so that both names are settled before the close.
    if (QLineEdit *open = editor())
        QTest::keyClick(open, Qt::Key_Escape);
    ASSERT_EQ(list->editingColumn, -1) << "every cell's edit ended";
    EXPECT_GE(f.rowOf("Fader"), 0) << "the first row reads as typed";
    EXPECT_GE(f.rowOf("Untitled"), 0);

    std::optional<bool> go;
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value(); })) << "waited for the close's answer";
    EXPECT_TRUE(*go);
    f.view->ShowPanel(nullptr, QVariant());
    ASSERT_TRUE(f.idle());
    for (const char *name : { "Fader", "Untitled" })
        EXPECT_TRUE(TestSupport::waitFor([&] {
            // Looks for the quoted name inside the file as well as for the file: a function stored
            // under the right file name with the wrong name in it would otherwise pass.
            return f.show.read(QStringLiteral("functions/%1.code").arg(name)).contains(
                QStringLiteral("\"%1\"").arg(name).toUtf8());
        })) << "waited for " << name << " stored by the close under its name; the card holds "
            << QDir(f.show.file("functions")).entryList(QDir::Files).join(u' ').toStdString();
}

// A name typed into the new function's open cell is that function's when
// File › New Function… comes again: the next New stores it under the typed
// name (its file and its reload notice), never as "Untitled".
TEST_P(FunctionsPanelLogged, TheNextNewStoresTheFunctionItLeavesUnderTheNameTypedIntoItsCell)
{
    FunctionsEditorPanel *panel = f.open(false, 0);
    ASSERT_TRUE(panel);
    ResourceListBox *list = panel->List();
    const auto editor = [list] {
        return qobject_cast<QLineEdit *>(
            list->indexWidget(list->listModel()->index(list->editingRow, list->editingColumn)));
    };
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(editor()) << "New opens the name's cell";
    editor()->clear();
    QTest::keyClicks(editor(), QStringLiteral("Fader"));
    panel->_FileNew_Action();
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "Untitled");
    ASSERT_TRUE(f.idle());
    // Reading goes on until the content fits. The file may not exist at first, as the store runs
    // after New has returned.
    EXPECT_TRUE(TestSupport::waitFor([&] {
        return f.show.read(QStringLiteral("functions/Fader.code")).contains(QByteArrayLiteral("\"Fader\""));
    })) << "waited for Fader stored by the next New; the card holds "
        << QDir(f.show.file("functions")).entryList(QDir::Files).join(u' ').toStdString();
    EXPECT_FALSE(f.show.exists("functions/Untitled.code")) << "the new function shown is not stored yet";
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands());
        // Exactly one notice, and under the typed name. One for Untitled would mean that the
        // function was stored before its open cell was taken over.
        EXPECT_EQ(f.commands(), QStringList { "[_functionReload('Fader');]" });
        const QString log = f.show.device.accessLog();
        EXPECT_TRUE(log.contains(QStringLiteral("PUT /sdcard/shows/Gala/functions/Fader.code"))) << qPrintable(log);
        // The log also shows a file that was written and removed again, which the check of the
        // folder above would miss.
        EXPECT_FALSE(log.contains(QStringLiteral("functions/Untitled.code"))) << qPrintable(log);
    }
}

// Dim's name cell open with a name typed, a press on Fade's row chooses Fade:
// the cell's edit, ended by the press, renames Dim, never the function shown.
TEST_P(FunctionsPanelLogged, ACellEditEndedByAPressOnAnotherRowIsItsOwnRows)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    ASSERT_TRUE(f.writeFunction("functions/Dim.code", "Dim", "y"));
    FunctionsEditorPanel *panel = f.open(false, 2);
    ASSERT_TRUE(panel);
    ResourceListBox *list = panel->List();
    const auto editor = [list] {
        return qobject_cast<QLineEdit *>(
            list->indexWidget(list->listModel()->index(list->editingRow, list->editingColumn)));
    };
    f.select("Dim");
    // Selecting the row does not open a cell. The pressed cell has to be named in lastRow and
    // lastColumn before the double press.
    list->lastRow = f.rowOf("Dim");
    list->lastColumn = 0;
    panel->List_DoublePressed();
    ASSERT_TRUE(editor()) << "Dim's name cell is open";
    editor()->clear();
    QTest::keyClicks(editor(), QStringLiteral("Dimmer"));
    // Presses in column 1, away from the name, in the viewport's coordinates. The press both ends
    // Dim's edit and chooses Fade, and the text has to go to the row it was typed in, whichever
    // comes first.
    const QPoint fade = list->CellRect(f.rowOf("Fade"), 1).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, fade);
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->editingColumn == -1; }))
        << "waited for the cell's edit to end; it edits row " << list->editingRow;
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "Fade") << "the function shown kept its name";
    // rowOf gives -1 for a name no row has, so the old name must be gone and not merely joined by
    // the new one.
    EXPECT_EQ(f.rowOf("Dim"), -1);
    EXPECT_GE(f.rowOf("Dimmer"), 0) << "the edited row reads as typed";
    EXPECT_GE(f.rowOf("Fade"), 0);
}

// Dim's Parameters cell open with text typed (the row's name cell is the
// list's current cell, not the edited one), Fade chosen by a way that leaves
// the cell open: the keys' Down typed in the cell, the bus's row selection.
// The edit, ended after Fade is shown, is Dim's; Fade keeps its parameters.
TEST_P(FunctionsPanelLogged, ACellEditLeftOpenWhileAnotherRowIsChosenIsItsOwnRows)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    ASSERT_TRUE(f.writeFunction("functions/Dim.code", "Dim", "y"));
    FunctionsEditorPanel *panel = f.open(false, 2);
    ASSERT_TRUE(panel);
    ResourceListBox *list = panel->List();
    const auto editor = [list] {
        return qobject_cast<QLineEdit *>(
            list->indexWidget(list->listModel()->index(list->editingRow, list->editingColumn)));
    };
    // Both ways change the selection without closing the cell. Each types a different text, so the
    // second pass cannot succeed on what the first one left in Dim.
    const struct
    {
        const char *name;
        const char *typed;
        std::function<void(QLineEdit *cell)> chooseFade;
    } ways[] = {
        { "DownTypedInTheCell", "level",
          [](QLineEdit *cell) {
              QTest::keyClick(cell, Qt::Key_Down);
          } },
        { "BusRowSelection", "rate",
          [&](QLineEdit *) {
              // Selects the row through the accessibility interface, as an assistive program
              // would, with no key or mouse event that could end the edit.
              QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(list);
              ASSERT_TRUE(bus && bus->tableInterface());
              bus->tableInterface()->selectRow(f.rowOf("Fade"));
          } },
    };
    // The first way depends on the order of the rows: a single Down has to go from Dim to Fade.
    ASSERT_LT(f.rowOf("Dim"), f.rowOf("Fade")) << "Down from Dim reaches Fade";
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        f.select("Dim");
        list->lastRow = f.rowOf("Dim");
        list->lastColumn = 1;
        panel->List_DoublePressed();
        ASSERT_TRUE(editor()) << "Dim's Parameters cell is open";
        editor()->clear();
        QTest::keyClicks(editor(), QString::fromLatin1(way.typed));
        way.chooseFade(editor());
        ASSERT_TRUE(TestSupport::waitFor([&] {
            return panel->shownFunction() && panel->shownFunction()->name == "Fade";
        })) << "waited for Fade to be shown";
        // Return in the field still open ends its edit (on the delegate's deferred call).
        auto *open = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (open && list->isAncestorOf(open))
            QTest::keyClick(open, Qt::Key_Return);
        ASSERT_TRUE(TestSupport::waitFor([&] { return list->editingColumn == -1; }))
            << "waited for the cell's edit to end; it edits row " << list->editingRow;
        // Checked after the edit has ended, when a text handed to the shown function instead of
        // the edited row would have arrived in Fade.
        EXPECT_EQ(panel->shownFunction()->parameters.toStdString(), "")
            << "the function shown kept its parameters";
        EXPECT_EQ(panel->CodeHeaderLabel()->text().toStdString(), "[Fade()] = ");
        // Looks at the resource and at the cell, because the row could show the text while the
        // function behind it had not taken it.
        const auto dim = std::dynamic_pointer_cast<FunctionResource>(list->ResourceAt(f.rowOf("Dim")));
        ASSERT_TRUE(dim);
        EXPECT_EQ(dim->parameters.toStdString(), way.typed) << "the edited row took the text";
        EXPECT_EQ(list->CellText(f.rowOf("Dim"), 1).toStdString(), way.typed);
    }
}

INSTANTIATE_TEST_SUITE_P(Show, FunctionsPanelLogged, ::testing::Bool(), ModeName);

// The device answers requests for Fade.code with an error, so a store under that name fails while
// the rest of the show works.
class FunctionsPanelRefused : public FunctionsPanel
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions refusing;
        // Redirect with the status 500 and no target makes the server give that error for this
        // path, whatever the request.
        refusing.cardDirectives << "Redirect 500 /sdcard/shows/Gala/functions/Fade.code";
        return refusing;
    }
};

TEST_P(FunctionsPanelRefused, AFailedWriteIsToldAndKeepsTheEdit)
{
    FunctionsEditorPanel *panel = f.open(false, 0);
    ASSERT_TRUE(panel);
    panel->CreateNewFunction(0);
    // The new function is renamed to the refused name before its first store, so no file of it
    // exists at any time.
    panel->List()->setCellText(0, 0, "Fade");
    panel->List_CellAction(0, 0);
    panel->ApplyChanges();
    // Apply clears the mark at once and trusts the store; the check after the message shows it set
    // again, so the edit can still be applied later.
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(f.idle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == 1; }));
    EXPECT_EQ(f.hooks.messages[0].text, "The function \"Fade\" could not be stored.");
    EXPECT_TRUE(f.hooks.messages[0].explanation.contains("500"));
    EXPECT_TRUE(panel->touched());
    ASSERT_TRUE(f.show.answered());
    // The reload notice depends on the store's success: the device must not be told to reload a
    // file it did not take.
    EXPECT_TRUE(f.commands().isEmpty());

    // Still never stored: a delete asks nothing and requests nothing.
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    // A failed store does not count as stored, so the row goes at once, as with a function just
    // made.
    EXPECT_EQ(panel->List()->RowCount(), 0);
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(f.hooks.messages.size(), 1) << "no question, no failed deletion";
    EXPECT_FALSE(f.show.host->started.last().startsWith(QStringLiteral("Delete")))
        << qPrintable(f.show.host->started.last());
}

// Runs with true alone, because the refusal comes from the device.
INSTANTIATE_TEST_SUITE_P(Show, FunctionsPanelRefused, ::testing::Values(true), ModeName);

// A delete the device refuses: the function is listed again and the user told.
class FunctionsPanelRefusingDelete : public FunctionsPanel
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions refusing;
        // The condition limits the error to DELETE. Without it the other requests for Fade.code
        // would fail too, and the test needs the function stored and listed first.
        refusing.cardDirectives << "<If \"%{REQUEST_METHOD} == 'DELETE'\">"
                                << "Redirect 500 /sdcard/shows/Gala/functions/Fade.code"
                                << "</If>";
        return refusing;
    }
};

TEST_P(FunctionsPanelRefusingDelete, AFailedDeleteListsTheFunctionAgainAndSaysSo)
{
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 1);
    ASSERT_TRUE(panel);
    f.select("Fade");
    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    // The first message is the question answered with 0, the second tells of the failure. Waiting
    // for both makes sure that the refusal has come back.
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == 2; }));
    EXPECT_EQ(f.hooks.messages[1].text, "The function \"Fade\" could not be deleted.");
    EXPECT_TRUE(f.hooks.messages[1].explanation.contains("500")) << f.hooks.messages[1].explanation.toStdString();
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(f.show.exists("functions/Fade.code"));
    // Found by its name and alone in the list: the function is back and not listed twice.
    EXPECT_GE(f.rowOf("Fade"), 0);
    EXPECT_EQ(panel->List()->RowCount(), 1);
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "no removal notice";
}

INSTANTIATE_TEST_SUITE_P(Show, FunctionsPanelRefusingDelete, ::testing::Values(true), ModeName);

// A window closed with the focus in its code field: the field loses the focus
// only as the panel's children go, after the panel's own destructor, when the
// panel must no longer hear focus changes (the sanitizers name the access).
TEST(FunctionsPanelGoing, APanelDeletedWithTheFocusInItsCodeFieldHearsNoLaterFocusChange)
{
    // Made without the fixture, so that the test itself decides when the panel is destroyed.
    auto *panel = new FunctionsEditorPanel(false);
    panel->resize(800, 600);
    panel->show();
    panel->activateWindow();
    panel->CodeField()->setFocus();
    // The focus must really be in the field before the deletion; without it no focus change would
    // follow, and the test would pass without testing anything.
    ASSERT_TRUE(TestSupport::waitFor([&] { return QApplication::focusWidget() == panel->CodeField(); }));
    delete panel;
    // The field is gone with its panel, so the application may no longer name it as the widget
    // with the focus.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
