// The macro panel hosted as the macros editor hosts it: fields written into
// the record, the LCD menu bit alone, the script's keys and paste, the line
// display following the caret, "Test Macro" and the note.
#include "RecordingHooks.h"
#include "TestFont.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editors/CollapsibleNote.h"
#include "editors/RecordNumberRange.h"
#include "editors/cueprops/MacroPropertiesPanel.h"
#include "pickers/DravishDisplay.h"
#include "show/records/MacroResource.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the macros editor: the fixture connects the panel's signals and handlers to
// counters and lists, and the tests work the fields and then read the record. The panel writes
// edits into the shared MacroResource, so a test that keeps the pointer sees them directly. On
// DataChanged the fixture counts the change and passes the record back through CopyToFields with
// true, a refresh, whereas Show passes false to load a record afresh. A test calls Show before
// editing, since the panel has no macro until then.
std::shared_ptr<MacroResource> MakeMacro(qint64 id)
{
    auto macro = std::make_shared<MacroResource>(id);
    macro->valid = true;
    macro->enabled = true;
    macro->name = QStringLiteral("House lights");
    macro->action = QStringLiteral("GO 1\nGO 2");
    return macro;
}

class MacroPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        // The Option key is read from this flag instead of the keyboard, so a test can hold it
        // down by setting option.
        ModifierKeyDetector::instance().setQuery([this] { return option; });
        // Records the question and answers 0 at once, so no message box waits for a person. In the
        // note test that answer lets the removal go ahead.
        SystemHooks::SetWindowMessageHandler(
            [this](const SystemHooks::Message &message, QObject *, SystemHooks::MessageDone done) {
                questions << message;
                done(0);
            });
        panel.resize(580, 300);
        // Closes the loop a host would: an edit comes back as a refresh. The refresh must not emit
        // DataChanged itself, or this would call itself without end.
        QObject::connect(&panel, &MacroPropertiesPanel::DataChanged, [this](const ResourcePtr &record) {
            ++changes;
            panel.CopyToFields(QVariant::fromValue(record), true);
        });
        QObject::connect(&panel, &MacroPropertiesPanel::RequestApply, [this] { ++applies; });
        panel.handlers.TestScript = [this](const QString &script) {
            tests << script;
            return testAnswer;
        };
        panel.show();
        panel.activateWindow();
        // Focus and key handling depend on an active window. A fatal failure here makes gtest skip
        // the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel, TestSupport::kProgramWaitMs));
    }
    // The detector is a shared instance that outlives the fixture, and the query captured this, so
    // it has to be dropped before the fixture goes.
    void TearDown() override { ModifierKeyDetector::instance().setQuery(nullptr); }

    // Keeps the pointer for later checks on the record. A null record becomes an empty QVariant,
    // which clears the panel.
    void Show(const std::shared_ptr<MacroResource> &record)
    {
        macro = record;
        panel.CopyToFields(record ? QVariant::fromValue(ResourcePtr(record)) : QVariant(), false);
    }
    // Goes through real key events, so the panel sees the same edits as from a user. With empty
    // text the field is simply left empty by the Backspace.
    void Retype(SuperTextField *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Puts the script's selection from start over length characters.
    void Select(int start, int length)
    {
        // textCursor returns a copy, so moving it has no effect until setTextCursor puts it back.
        // The anchor stays at start and the caret ends at start + length.
        QTextCursor cursor = panel.ActionField()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        panel.ActionField()->setTextCursor(cursor);
    }

    RecordingHooks hooks;
    MacroPropertiesPanel panel;
    std::shared_ptr<MacroResource> macro;
    QList<SystemHooks::Message> questions;
    // Scripts the handler received, in order, including the empty one sent as a probe when a macro
    // is loaded.
    QStringList tests;
    // Read when the handler is called, so it must be set before Show to affect the probe.
    bool testAnswer = true;
    bool option = false;
    int changes = 0;
    int applies = 0;
};

TEST_F(MacroPanelTest, ShowsAMacroAndClearsForNoneOrAnInvalidOne)
{
    auto record = MakeMacro(7);
    record->showInMenu = 3;
    record->note = QStringLiteral("Before doors");
    Show(record);
    EXPECT_EQ(panel.NumberField()->text(), QStringLiteral("7"));
    EXPECT_TRUE(panel.EnabledCheckbox()->isChecked());
    EXPECT_EQ(panel.NameField()->text(), QStringLiteral("House lights"));
    EXPECT_EQ(panel.ActionField()->mText(), QStringLiteral("GO 1\nGO 2"));
    EXPECT_TRUE(panel.ShowInLCDCheckbox()->isChecked());
    EXPECT_TRUE(panel.Note()->isOpen());
    EXPECT_TRUE(panel.TestButton()->isEnabled());
    EXPECT_EQ(tests, QStringList({ "" })) << "the probe sends nothing";
    // Loading a record is not an edit and must not be reported as one.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(panel.ScriptHelpRegion()->uri(), QStringLiteral("macro-script"));
    EXPECT_EQ(panel.TestHelpRegion()->uri(), QStringLiteral("macro-test"));

    auto invalid = MakeMacro(8);
    invalid->valid = false;
    Show(invalid);
    EXPECT_EQ(panel.macro(), invalid) << "held, though not shown";
    // The list type is spelled out because the pointers have different classes, from which a
    // common element type could not be deduced.
    for (QWidget *control : std::initializer_list<QWidget *> { panel.NumberField(), panel.NameField(),
                                                               panel.EnabledCheckbox(), panel.ActionField(),
                                                               panel.ShowInLCDCheckbox(), panel.TestButton(),
                                                               panel.NoteButton() })
        EXPECT_FALSE(control->isEnabled()) << control->accessibleName().toStdString();
    EXPECT_TRUE(panel.NumberField()->text().isEmpty());
    EXPECT_FALSE(panel.EnabledCheckbox()->isChecked());
    // As a refresh, an empty variant leaves the held macro in place; as a load, in the Show below,
    // it lets go of it.
    panel.CopyToFields(QVariant(), true);
    EXPECT_EQ(panel.macro(), invalid);
    Show(nullptr);
    EXPECT_EQ(panel.macro(), nullptr);
    EXPECT_EQ(changes, 0);
}

TEST_F(MacroPanelTest, TestMacroIsOnOnlyWhenTheHostCanTest)
{
    testAnswer = false;
    Show(MakeMacro(1));
    EXPECT_FALSE(panel.TestButton()->isEnabled());
    // Calling an empty std::function throws, so the panel has to check for a missing handler
    // before probing.
    panel.handlers.TestScript = nullptr;
    Show(MakeMacro(1));
    EXPECT_FALSE(panel.TestButton()->isEnabled());
    panel.handlers.TestScript = [this](const QString &script) {
        tests << script;
        return true;
    };
    // Cleared so that the list then holds exactly the probe from the next Show, followed by the
    // script sent by the click.
    tests.clear();
    Show(MakeMacro(1));
    QTest::mouseClick(panel.TestButton(), Qt::LeftButton);
    EXPECT_EQ(tests, QStringList({ "", "GO 1\nGO 2" }));
    macro->action = QString();
    // The record was changed directly, without the panel knowing. Refreshing with an empty variant
    // keeps the held macro, so no new load is needed.
    panel.CopyToFields(QVariant(), true);
    QTest::mouseClick(panel.TestButton(), Qt::LeftButton);
    EXPECT_EQ(tests.last(), QString()) << "an empty script asks, sends nothing";
}

TEST_F(MacroPanelTest, TypedNumbersBecomeTheNumberInForce)
{
    struct Case
    {
        const char *typed;
        // -1 means the number is unchanged: 007 reads as 7, the macro's own number, so it gives -1
        // just as 7 does. Twenty nines exceed the largest qint64, 9223372036854775807, and give
        // kNoNumber.
        qint64 newResID;
        const char *shown;
        bool red;
    };
    const Case cases[] = {
        // Shown as typed, and named as shown: an emptied field and digits
        // past any number name none (Apply refuses them with the range).
        { "12", 12, "12", false },
        { "007", -1, "007", false },
        { "7", -1, "7", false },
        { "", RecordNumberRange::kNoNumber, "", false },
        { "99999999999999999999", RecordNumberRange::kNoNumber, "99999999999999999999", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A new macro per case, since newResID would otherwise carry over from the one before.
        Show(MakeMacro(7));
        Retype(panel.NumberField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(macro->newResID, c.newResID);
        EXPECT_EQ(panel.NumberField()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(panel.NumberField()->palette().color(QPalette::Text) == QColor(255, 0, 0), c.red);
    }
}

TEST_F(MacroPanelTest, TheLCDMenuBoxSetsAndClearsItsOwnBitOnly)
{
    auto record = MakeMacro(1);
    // Binary 11: the box owns the bit worth 1, so unticking leaves 2 and ticking again gives 3.
    // Assigning 0 or 1 outright would lose the other bit.
    record->showInMenu = 3;
    Show(record);
    QTest::mouseClick(panel.ShowInLCDCheckbox(), Qt::LeftButton);
    EXPECT_EQ(record->showInMenu, 2);
    QTest::mouseClick(panel.ShowInLCDCheckbox(), Qt::LeftButton);
    EXPECT_EQ(record->showInMenu, 3);
    QTest::mouseClick(panel.EnabledCheckbox(), Qt::LeftButton);
    EXPECT_FALSE(record->enabled);
    // One per click. A refresh that reported itself as a change would push the count higher.
    EXPECT_EQ(changes, 3);
    Retype(panel.NameField(), QStringLiteral("Doors"));
    EXPECT_EQ(record->name, QStringLiteral("Doors"));
}

TEST_F(MacroPanelTest, ScriptKeysTabOptionTabEnterAndReturn)
{
    Show(MakeMacro(1));
    SuperTextArea *script = panel.ActionField();
    script->setFocus();
    // Places the caret after the 1 of the first line, just before the line break.
    Select(4, 0);
    QTest::keyClick(script, Qt::Key_Tab);
    EXPECT_FALSE(script->hasFocus()) << "Tab moves on";
    EXPECT_EQ(macro->action, QStringLiteral("GO 1\nGO 2"));
    script->setFocus();
    Select(4, 0);
    // Both the detector's answer and the event's modifier say Option is down, so the press is
    // consistent whichever one is consulted.
    option = true;
    QTest::keyClick(script, Qt::Key_Tab, Qt::AltModifier);
    option = false;
    EXPECT_EQ(macro->action, QStringLiteral("GO 1\t\nGO 2"));
    // Keypad Enter asks the host to apply and leaves the text alone, while Return below inserts a
    // line break at the caret, after the tab.
    QTest::keyClick(script, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(applies, 1);
    EXPECT_EQ(macro->action, QStringLiteral("GO 1\t\nGO 2"));
    QTest::keyClick(script, Qt::Key_Return);
    EXPECT_EQ(macro->action, QStringLiteral("GO 1\t\n\nGO 2"));
}

TEST_F(MacroPanelTest, PasteReplacesTheSelectionAsItStands)
{
    Show(MakeMacro(1));
    SuperTextArea *script = panel.ActionField();
    script->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("A\nB"));
    Select(1, 3); // "O 1"
    QTest::keyClick(script, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(macro->action, QStringLiteral("GA\nB\nGO 2"));
    // The selection began at 1 and three characters went in, so the caret stands at 1 + 3 = 4.
    EXPECT_EQ(script->textCursor().position(), 4);
    EXPECT_FALSE(script->textCursor().hasSelection());

    auto *picture = new QMimeData;
    picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
    // The clipboard takes ownership of the mime data, so it isn't deleted here.
    QApplication::clipboard()->setMimeData(picture);
    EXPECT_FALSE(script->MenuEditPaste()) << "no text: left to the standard paste";
}

TEST_F(MacroPanelTest, TheLineDisplayFollowsTheCaret)
{
    Show(MakeMacro(1));
    SuperTextArea *script = panel.ActionField();
    // Lines count from 1; 0 means that no line is shown, as here before the script has focus.
    EXPECT_EQ(panel.ScriptDisplay()->lineNumber(), 0);
    script->setFocus();
    // The first line fills positions 0 to 3 with its break at 4, so position 6 lies in the second
    // line.
    Select(6, 0);
    EXPECT_EQ(panel.ScriptDisplay()->lineNumber(), 2);
    EXPECT_EQ(panel.ScriptDisplay()->codeString().trimmed(), QStringLiteral("GO 2"));
    // Runs from position 1 to 7, across the break at 4, and so touches both lines.
    Select(1, 6);
    EXPECT_EQ(panel.ScriptDisplay()->overrideString(), QStringLiteral("Multiple Line Selection"));
    panel.NameField()->setFocus();
    EXPECT_EQ(panel.ScriptDisplay()->lineNumber(), 0);
    EXPECT_TRUE(panel.ScriptDisplay()->overrideString().isEmpty());
}

TEST_F(MacroPanelTest, TheNoteAsksAboutTheMacro)
{
    auto record = MakeMacro(1);
    record->note = QStringLiteral("Check");
    Show(record);
    QTest::mouseClick(panel.NoteButton(), Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, QStringLiteral("Are you sure you want to remove the note from this Macro?"));
    // The fixture answered inside the click, so the removal is already done when mouseClick
    // returns.
    EXPECT_TRUE(record->note.isEmpty());
    EXPECT_EQ(changes, 1);
    QTest::mouseClick(panel.NoteButton(), Qt::LeftButton);
    QTest::keyClicks(panel.NoteField(), QStringLiteral("x"));
    QTest::keyClick(panel.NoteField(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(record->note, QStringLiteral("x"));
    EXPECT_EQ(applies, 1);
}

TEST_F(MacroPanelTest, TheScriptFontFallsBackToTheCodeFont)
{
    // The expected family depends on the fonts of the machine running the test, so it is worked
    // out here instead of fixed.
    const bool installed = QFontDatabase::families().contains(QString::fromLatin1(MacroPropertiesPanel::kScriptFont));
    EXPECT_EQ(panel.ActionField()->font().family(),
              installed ? QString::fromLatin1(MacroPropertiesPanel::kScriptFont) : MorvantisUIHelpers::CODE_FONT());
    EXPECT_EQ(panel.ActionField()->font().pointSize(), 12);
}

TEST_F(MacroPanelTest, FocusPanelGoesToTheNumber)
{
    Show(MakeMacro(1));
    panel.FocusPanel();
    // Polls while running the event loop, so focus that arrives a little later still passes; it
    // gives up after the time limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.NumberField()->hasFocus(); }, TestSupport::kProgramWaitMs));
}

} // namespace
