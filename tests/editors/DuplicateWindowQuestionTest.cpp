// The Duplicate window under its own question, in each list editor that
// copies by number: a copy onto a number past the range asks ("That timer
// number is invalid. ...") while the window stays up with its Cancel and
// Duplicate. A reader's Press (the bus's, which no modality holds back) on
// each of its buttons while the question is open, and again once the window
// has closed, is refused: the program stays up, the question is the only
// one, nothing is stored. So is text a reader dictates into the editor's
// fields (its Name: among them) under the question: each keeps its text and
// Apply stays off.
#include "CaseNames.h"
#include "EditorFixture.h"
#include "NumberedRecordListSupport.h"
#include "ReaderPress.h"

#include "controls/ButtonAccessible.h"
#include "controls/SuperTextField.h"
#include "controls/TextFieldAccessible.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/fields/SuperTextArea.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/NumberedRecordEditorPanel.h"
#include "editors/dmxtriggers/DMXTriggersEditorPanel.h"
#include "editors/functions/MacrosEditorPanel.h"
#include "editors/globalrules/RulesEditorPanel.h"
#include "editors/groups/GroupsEditorPanel.h"
#include "editors/inputs/MIDIEditorPanel.h"
#include "editors/inputs/SerialEditorPanel.h"
#include "editors/sharedcontrols/ControlsEditorPanel.h"
#include "editors/timecode/TimecodeEditorPanel.h"
#include "editors/timers/TimersEditorPanel.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/RuleResource.h"
#include "show/records/SerialResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <QAccessible>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// One row of the table below. Panels and records are given as factories because the table is built
// before main runs, when no QApplication exists and a widget can't be made yet.
struct CopyingEditor
{
    const char *name;
    std::function<NumberedRecordEditorPanel *()> make;
    std::function<ResourcePtr()> newRecord;
    const char *folder;
    qint64 resType;
    // A number the copy cannot take, as typed into the window.
    const char *refused;
    // Whether the record's page shows fields of its own here (its Name:).
    bool pageFields = false;
};

// Without this, googletest would print a failing parameter as raw bytes.
void PrintTo(const CopyingEditor &editor, std::ostream *out)
{
    *out << editor.name;
}

// Builds a row from the two types. The lambdas capture nothing; their results are converted to the
// base panel pointer and to ResourcePtr.
template<class Panel, class Record>
CopyingEditor Editor(const char *name, const char *folder, qint64 resType, const char *refused,
                     bool pageFields = false)
{
    return { name,
             [] { return new Panel; },
             [] { return std::make_shared<Record>(); },
             folder,
             resType,
             refused,
             pageFields };
}

// The folder is the show's own and can differ from the editor's name, as with "globalrules" and
// "rules". The refused number depends on the kind: 1000 is already too high for controls, while
// timecode needs 100000000.
const CopyingEditor kCopyingEditors[] = {
    Editor<TimersEditorPanel, TimerResource>("timers", "timers", 0, "100000", true),
    Editor<ControlsEditorPanel, TriggerResource>("sharedcontrols", "controls", 2, "1000"),
    Editor<DMXTriggersEditorPanel, DMXTrigResource>("dmxtriggers", "dmxtriggers", 0, "100000"),
    Editor<GroupsEditorPanel, GroupResource>("groups", "groups", 0, "100000", true),
    Editor<MacrosEditorPanel, MacroResource>("macros", "macros", 0, "100000", true),
    Editor<MIDIEditorPanel, MIDIResource>("midi", "midi", 0, "100000"),
    Editor<RulesEditorPanel, RuleResource>("globalrules", "rules", 0, "100000"),
    Editor<SerialEditorPanel, SerialResource>("serial", "serial", 0, "100000"),
    Editor<TimecodeEditorPanel, TimecodeResource>("timecode", "timecode", 0, "100000000"),
};

class DuplicateUnderItsQuestion : public ::testing::TestWithParam<CopyingEditor>
{
protected:
    // The accessible factories go in before any panel exists, since Qt keeps the interface it
    // first makes for a widget.
    DuplicateUnderItsQuestion()
    {
        ButtonAccessible::Install();
        TextFieldAccessible::Install();
    }
    void TearDown() override
    {
        // Null when open() failed before making the panel; then there is nothing to wait for.
        if (panel) {
            EXPECT_TRUE(f.host().waitForIdle());
        }
    }

    void open()
    {
        ASSERT_TRUE(f.start(false));
        const QString folder = QLatin1String(GetParam().folder);
        ASSERT_TRUE(f.show.mkpath(folder));
        // Both records are on disk before the panel is made, so its first load finds them, and the
        // wait for two rows below has a fixed target.
        for (const qint64 number : { 3, 5 }) {
            ResourcePtr res = GetParam().newRecord();
            res->resID = number;
            res->resType = GetParam().resType;
            res->valid = true;
            // The file name comes from the record itself, so its number and type have to be set
            // first.
            ASSERT_TRUE(f.show.write(folder + u'/' + res->FileName(), res->StringValue()));
        }
        panel = GetParam().make();
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->ObjectList()->RowCount() == 2; }));
        ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, panel->ObjectList(), panel->LoadIndicator()));
        // A scroll area gets its mouse events through the viewport, so the click goes there and
        // not to the list widget.
        QTest::mouseClick(panel->ObjectList()->viewport(), Qt::LeftButton, {},
                          panel->ObjectList()->CellRect(0, 2).center());
        ASSERT_TRUE(f.host().waitForIdle());
    }

    // Sorted names, so two calls can be compared directly. A stored copy would show as an
    // additional name.
    QStringList files() const
    {
        return QDir(f.show.file(QLatin1String(GetParam().folder))).entryList(QDir::Files, QDir::Name);
    }

    EditorFixture f;
    NumberedRecordEditorPanel *panel = nullptr;
};

TEST_P(DuplicateUnderItsQuestion, AReadersPressOnEachButtonIsRefusedWhileItAsksAndOnceClosed)
{
    // An ASSERT inside open() only leaves open(); this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(open());
    const QStringList before = files();
    panel->DuplicateShowDialog();
    // Guarded pointers here and for the buttons, because the window is destroyed during the test
    // and both are used after it closes.
    QPointer<DuplicateWindow> window = DuplicateWindow::Instance(panel->window());
    ASSERT_TRUE(TestSupport::waitFor([&] { return window && window->isVisible(); }));
    window->NumberField()->setFocus();
    // Selecting first makes the typed digits replace whatever number the field holds.
    window->NumberField()->selectAll();
    QTest::keyClicks(window->NumberField(), QLatin1String(GetParam().refused));
    const QList<QPointer<QAbstractButton>> buttons = TestSupport::PressableButtons(window);
    ASSERT_EQ(buttons.size(), 2) << "Cancel and Duplicate";

    // The editor's own fields and note areas under the Duplicate window, and
    // the window's Number.
    QList<QPointer<QWidget>> fields;
    QWidget *editor = panel->window();
    // findChildren searches the whole object tree, so it can also return fields of a window
    // parented to the editor. Hidden, disabled and read-only ones are left out, as they would
    // refuse text anyway.
    for (QLineEdit *field : editor->findChildren<QLineEdit *>())
        if (field->isVisibleTo(editor) && field->isEnabled() && !field->isReadOnly())
            fields.append(field);
    for (SuperTextArea *area : editor->findChildren<SuperTextArea *>())
        if (area->isVisibleTo(editor) && area->isEnabled() && !area->isReadOnly())
            fields.append(area);
    // Counts only the fields in the editor's window itself, leaving out the Duplicate window's.
    const auto own = std::count_if(fields.cbegin(), fields.cend(),
                                   [&](const auto &field) { return field->window() == editor; });
    if (GetParam().pageFields) {
        // Keeps the dictation check from passing merely because no field was found.
        ASSERT_GT(own, 0) << "the editor's Name:";
    }

    // Apply has to be off beforehand, or finding it off afterwards would prove nothing.
    ASSERT_FALSE(panel->ApplyButton()->isEnabled());

    QStringList asked;
    QStringList tookWhileAsked;
    QStringList dictated;
    bool upUnderIt = false;
    // Runs inside the click on Duplicate below, while the question counts as open. Everything it
    // sees goes into locals that are checked after it returns.
    SystemHooks::SetMessageHandler([&](const SystemHooks::Message &message) {
        asked.append(message.text);
        upUnderIt = window && window->isVisible();
        tookWhileAsked += TestSupport::PressEach(buttons);
        for (const QPointer<QWidget> &field : fields) {
            QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(field);
            const QString was = bus->text(QAccessible::Value);
            // Two routes are tried: replacing the value, and inserting through the editable text
            // interface where there is one. A field that takes only digits would turn down the
            // word for its letters, so the insertion uses a digit.
            bus->setText(QAccessible::Value, QStringLiteral("Dictated"));
            if (bus->editableTextInterface())
                bus->editableTextInterface()->insertText(0, QStringLiteral("7"));
            // Compared with the text before both attempts; a field that changed is listed by its
            // object name, or by its accessible name if it has none.
            if (bus->text(QAccessible::Value) != was)
                dictated.append(field->objectName().isEmpty() ? field->accessibleName()
                                                              : field->objectName());
        }
        // Answers the question with its first button, which lets the click return.
        return 0;
    });
    QTest::mouseClick(window->DuplicateButton(), Qt::LeftButton);
    // Fatal, since first() below needs an entry.
    ASSERT_EQ(asked.size(), 1) << "the copy's number is refused";
    EXPECT_TRUE(asked.first().contains(QStringLiteral(" is invalid. "))) << qPrintable(asked.first());
    EXPECT_TRUE(upUnderIt) << "the window stands under its question";
    // Compared as joined text, so a failure names the buttons that took the press.
    EXPECT_EQ(tookWhileAsked.join(u", ").toStdString(), "") << "taken while the question was open";
    EXPECT_EQ(dictated.join(u", ").toStdString(), "") << "text entered under the question";
    EXPECT_FALSE(panel->ApplyButton()->isEnabled()) << "an edit made under the question";

    // Closed by its answer, before it goes: a Press now is refused too.
    ASSERT_TRUE(!window || window->isHidden());
    // The window is hidden but may not be destroyed yet. In that gap a reader can still hold its
    // buttons, so they are pressed once more.
    EXPECT_EQ(TestSupport::PressEach(buttons).join(u", ").toStdString(), "") << "taken once closed";
    // Deferred deletions are sent by hand on each poll, and the guarded pointer turning null shows
    // that the window is gone.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window;
    })) << "the closed window goes";
    // A store started by one of the presses would have finished by now, so the file list below
    // would show it.
    ASSERT_TRUE(f.host().waitForIdle());
    // The handler is still installed, so a second question, raised by a press after closing, would
    // have been counted here.
    EXPECT_EQ(asked.size(), 1) << "asked once";
    EXPECT_EQ(files(), before) << "nothing stored";
}

// Each row becomes a test of its own, named after the row's `name`, so the names must be unique
// and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Editors, DuplicateUnderItsQuestion, ::testing::ValuesIn(kCopyingEditors),
                         TestSupport::NamedBy<&CopyingEditor::name>());

} // namespace
