// The timecode events editor in the test window, live at the device double
// (its SD card Apache's WebDAV folder) and offline: listing and lazy loading
// past an unreadable record, the timecode column, renumbering (a move of the
// file), the overwrite question, new, duplicate and delete with
// "LOAD TIMECODE" once per acknowledged change, a store the card refuses, and
// the properties held until the selected event's fresh copy is in.
#include "../NumberedRecordListSupport.h"
#include "EditorFixture.h"

#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/fields/TimecodeTextField.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/timecode/TimecodeEditorPanel.h"
#include "editors/timecode/TimecodePropertiesPanel.h"
#include "pickers/MVScriptButton.h"
#include "show/records/TimecodeResource.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {

// Serialises a record built in memory, so the files put on the card have the form the record class
// itself reads back. The number given here goes into the record only; callers spell it again in
// the file name as eight digits, 1001000 as 01001000.tcevent, and the two have to agree.
QByteArray EventFile(qint64 number, const QString &name, const QString &action = {})
{
    TimecodeResource event;
    event.resID = number;
    event.valid = true;
    event.name = name;
    event.action = action;
    return event.StringValue();
}

// The way back from EventFile. It does not look at valid, so bytes that are no event raise no
// failure here and show up only as a wrong name in the test that compares it.
std::shared_ptr<TimecodeResource> ReadEvent(const QByteArray &bytes)
{
    auto event = std::make_shared<TimecodeResource>();
    event->setStringValue(bytes);
    return event;
}

// Runs the shared list editor steps for the timecode panel. The test parameter chooses the mode,
// true for the live device double and false for offline, and the command given to the base class
// is the one whose arrivals reloads() collects.
class TimecodeEditor : public NumberedRecordListSupport::EditorTest<TimecodeEditorPanel>
{
protected:
    TimecodeEditor()
        : EditorTest("LOAD TIMECODE")
    { }

    // Events 01:00:00:00 "Intro" and 01:00:10:00 "Chorus", a file that is no event, then the panel.
    void open(const DeviceDoubleOptions &options = {})
    {
        ASSERT_TRUE(f.start(live(), options));
        // Reached only when the start succeeded, since ASSERT_TRUE returns from the function on
        // failure.
        started = true;
        ASSERT_TRUE(f.show.write("timecode/01000000.tcevent", EventFile(1000000, "Intro", "Cue 1 Go")));
        ASSERT_TRUE(f.show.write("timecode/01001000.tcevent", EventFile(1001000, "Chorus", "Cue 2 Go")));
        ASSERT_TRUE(f.show.write("timecode/notes.txt", "no event"));
        // A fatal assertion leaves only the function it stands in. The wrapper passes a failure in
        // show() on, and tests wrap open() in the same way so that they stop instead of running on
        // without a panel.
        ASSERT_NO_FATAL_FAILURE(show());
    }
    TimecodePropertiesPanel *properties() const { return panel->propertiesPanel(); }
    // The row selected, its event read again and the fields free to edit.
    void select(int row)
    {
        // The base class selection comes first because it is what starts the reading. Returning
        // before the hold ends would leave the fields disabled and the edits that follow without
        // effect.
        EditorTest::select(row);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    }
    // A timecode entered as the user pastes it.
    void enterTimecode(const QString &text)
    {
        // The text goes in with one call rather than key by key, so no half-typed timecode becomes
        // a pending number on the way.
        properties()->TimeField()->setFocus();
        properties()->TimeField()->PasteText(text);
    }
    // Reads the stored name from the show folder and not from the panel, so it proves what was
    // written. The name is copied into a QString while the temporary record is still alive.
    QString read(const QString &file) { return QString(ReadEvent(f.show.read("timecode/" + file))->name); }
};

TEST_P(TimecodeEditor, ListsTheEventsByTimecodePastAnUnreadableOne)
{
    // Starts the fixture itself instead of calling open(), because it needs other files on the
    // card before the panel first lists them.
    ASSERT_TRUE(f.start(live()));
    started = true;
    ASSERT_TRUE(f.show.write("timecode/01001000.tcevent", EventFile(1001000, "Chorus", "Cue 2 Go")));
    ASSERT_TRUE(f.show.write("timecode/00010203.tcevent", EventFile(10203, "Early")));
    ASSERT_TRUE(f.show.write("timecode/00500000.tcevent", "not an event record"));
    ASSERT_TRUE(f.show.write("timecode/readme.txt", "no event"));
    ASSERT_NO_FATAL_FAILURE(show());
    // Each cell holds the stored number and the pending one, with -1 for none pending. Chorus was
    // written first and still comes last, so the order is that of the numbers and not of the
    // writing.
    EXPECT_EQ(cells(0), QStringList({ "00010203/-1", "00500000/-1", "01001000/-1" }));
    EXPECT_EQ(cells(1), QStringList({ "Early", "", "Chorus" }));
    EXPECT_EQ(cells(2), QStringList({ "", "", "Cue 2 Go" }));
    EXPECT_FALSE(list()->rowData(1)->res->valid) << "the unreadable event";
    // The unreadable event counts, since its file has the event suffix; readme.txt does not.
    EXPECT_EQ(panel->ListCaption()->Text(), "3 Timecode Events");
    EXPECT_EQ(list()->columnToSort, 0);
    EXPECT_EQ(list()->hoverColumn, -1) << "no live column";
    EXPECT_FALSE(properties()->TimeField()->isEnabled()) << "nothing selected, nothing shown";

    select(2);
    EXPECT_EQ(panel->viewPath(), "timecode/01001000.tcevent");
    EXPECT_EQ(properties()->TimeField()->text(), "01:00:10:00");
    EXPECT_EQ(properties()->NameField()->text(), "Chorus");
    EXPECT_EQ(properties()->ActionButton()->script(), "Cue 2 Go");
    EXPECT_FALSE(panel->touched());
    select(1);
    // select() has already waited for the hold to end, so the field is disabled because of the
    // event itself and not because a copy is still on its way.
    EXPECT_FALSE(properties()->NameField()->isEnabled()) << "an unreadable event shows empty";

    QMenu *menu = panel->SettingsButton_BuildMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Duplicate Timecode Event\u2026"));
    // The built menu belongs to the caller, and nothing else here would free it.
    delete menu;
}

TEST_P(TimecodeEditor, ANewTimecodeMovesTheEventToItsFile)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    enterTimecode("01:02:03:04");
    EXPECT_TRUE(panel->touched());
    // 01:02:03:04 read as digits is 1020304. The row keeps its stored number beside it, because
    // the event does not move before Apply.
    EXPECT_EQ(cells(0).at(0), "01000000/1020304") << "the row shows the pending timecode";
    // The stored timecode typed back: nothing to renumber.
    enterTimecode("01:00:00:00");
    EXPECT_FALSE(panel->touched());
    enterTimecode("01:02:03:04");
    apply();
    ASSERT_TRUE(heardReloads(1));
    // The first reload can come from the store alone. The old file goes in a step of its own, so
    // its absence has to be waited for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("timecode/01000000.tcevent"); }));
    EXPECT_EQ(read("01020304.tcevent"), "Intro");
    panel->SettingsButton_MenuAction(1);
    // 1020304 is larger than 1001000, so the moved event passes from the first row to the second,
    // and the -1 shows that its number is no longer pending.
    ASSERT_TRUE(TestSupport::waitFor([&] { return cells(0) == QStringList({ "01001000/-1", "01020304/-1" }); }));
    ASSERT_TRUE(loaded());
    if (live()) {
        // An upper bound and not an exact count: the second command may not have arrived when this
        // line runs.
        EXPECT_LE(reloads().size(), 2) << "one per acknowledged change: the store and the old file's removal";
    }
}

TEST_P(TimecodeEditor, MovingOntoAnotherEventAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    // The changed name serves both halves of the test: after declining it shows that the edits are
    // kept, and after overwriting it tells the moved event from the Chorus it replaces.
    NumberedRecordListSupport::Type(properties()->NameField(), "Moved");
    enterTimecode("01:00:10:00");
    // The number is the answer to give, 1 to decline and 0 to accept. Apply runs inside the
    // callback because the question comes up while it is being handled.
    const QString question = answerNextQuestion(1, [&] { apply(); });
    // Each event is named by its timecode, as the list shows it.
    EXPECT_TRUE(question.contains("Timecode Event 01:00:00:00 to Timecode Event 01:00:10:00"))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith("the existing Timecode Event 01:00:10:00?")) << question.toStdString();
    // Declined: the typed timecode and the name still edits to apply, nothing stored.
    // The answer comes on the next turn of the loop.
    QCoreApplication::processEvents();
    // Waiting for idle gives a mistaken store time to land; without it the checks for unchanged
    // files could pass too early.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(properties()->TimeField()->text(), "01:00:10:00");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(properties()->NameField()->text(), "Moved");
    EXPECT_EQ(read("01000000.tcevent"), "Intro");
    EXPECT_EQ(read("01001000.tcevent"), "Chorus");
    EXPECT_TRUE(reloads().isEmpty());

    // Overwrite: one event remains, under 01:00:10:00, the moved one.
    EXPECT_TRUE(answerNextQuestion(0, [&] {
                    enterTimecode("01:00:10:00");
                    apply();
                }).contains("overwrite"));
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("timecode/01000000.tcevent"); }));
    // The target file now holds the edited name, so one Apply carried both the new number and the
    // other edits.
    EXPECT_EQ(read("01001000.tcevent"), "Moved");
    panel->SettingsButton_MenuAction(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 1; }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(cells(1), QStringList({ "Moved" }));
    EXPECT_EQ(panel->ListCaption()->Text(), "1 Timecode Event");
}

TEST_P(TimecodeEditor, ANewEventOntoAStoredTimecodeAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    // The highest listed number is 1001000, so the new event gets 1001001, shown as 01:00:10:01.
    EXPECT_EQ(panel->newResource(), 1001001) << "the highest listed number plus one";
    EXPECT_EQ(properties()->TimeField()->text(), "01:00:10:01");
    EXPECT_EQ(properties()->NameField()->text(), "Untitled Timecode Event");
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
    EXPECT_FALSE(f.show.exists("timecode/01001001.tcevent")) << "nothing is written before Save";

    // 1000000 is the number of the stored Intro, so even an event that has no file yet must ask
    // before it takes that place.
    enterTimecode("01:00:00:00");
    EXPECT_TRUE(answerNextQuestion(1, [&] { apply(); }).contains("overwrite"));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(read("01000000.tcevent"), "Intro") << "declined: the stored event stays";
    EXPECT_TRUE(panel->touched());

    enterTimecode("02:00:00:00");
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(read("02000000.tcevent"), "Untitled Timecode Event");
    // The number first proposed was only pending, so changing it before Save leaves no file behind
    // and there is nothing to remove.
    EXPECT_FALSE(f.show.exists("timecode/01001001.tcevent"));
    EXPECT_EQ(panel->newResource(), -1);

    // The help text's example link makes the filled example event.
    EXPECT_TRUE(panel->TitleHelpRegion_InternalLink(QStringLiteral("help://EXAMPLE/")));
    EXPECT_EQ(properties()->NameField()->text(), "Example Timecode Event");
    EXPECT_EQ(properties()->ActionButton()->script(), "Playback 1; Cue 1 Go");
    // Revert drops the example that was never saved. Three rows remain: Intro, Chorus and the
    // event stored at 02:00:00:00.
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(list()->RowCount(), 3);
}

TEST_P(TimecodeEditor, DuplicateAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    panel->DuplicateShowDialog();
    // The dialog may be deleted once it is accepted. QPointer turns null in that case, which is
    // why the check after the click allows for both a missing and a hidden dialog.
    QPointer<DuplicateWindow> dialog = DuplicateWindow::Instance(panel->window());
    EXPECT_EQ(dialog->srcID, 1000000);
    EXPECT_EQ(dialog->dstID, 1001001);
    // The dialog names and proposes timecodes, and reads the one typed.
    ASSERT_TRUE(TestSupport::waitFor([&] { return dialog->NumberField()->text() == "01:00:10:01"; }))
        << dialog->NumberField()->text().toStdString();
    EXPECT_EQ(dialog->Caption()->text(), "Create a copy of Timecode Event 01:00:00:00 as Timecode Event:");
    // Selecting all lets the typed timecode replace the proposed one instead of being added to it.
    dialog->NumberField()->selectAll();
    QTest::keyClicks(dialog->NumberField(), "03:00:00:00");
    QTest::mouseClick(dialog->DuplicateButton(), Qt::LeftButton);
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    ASSERT_TRUE(heardReloads(1));
    // 3000000 sorts after the other two, so the copy is row 2. It must be selected as well,
    // because the deletion below acts on the selected record.
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 3 && list()->selectedRow() == 2; }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(read("03000000.tcevent"), "Intro");

    const QString question = answerNextQuestion(0, [&] { panel->DeleteSelectedRecord(); });
    EXPECT_EQ(question, "Do you want to delete the Timecode Event \"Intro\"?");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("timecode/03000000.tcevent"); }));
    // The count runs from the start of the test: one command for the copy and a second for the
    // deletion.
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 2; }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(panel->viewPath(), QString()) << "the shown event's deletion clears the fields";
    if (live()) {
        EXPECT_EQ(reloads().size(), 2);
    }
}

// A timecode event's number is its time in eight digits: a copy onto
// 123:45:67:89 or 100:00:00:00 is refused with the range and stores nothing;
// onto 99:99:99:99, the last the file name holds, it is stored.
TEST_P(TimecodeEditor, ACopyPastEightDigitsIsRefusedWithTheRange)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    // The accepted timecode has to come last. Each refusal expects three files in the folder, the
    // two events and notes.txt, and a stored copy would make them four. 100:00:00:00 is 100000000,
    // just one past the limit.
    for (const char *typed : { "123:45:67:89", "100:00:00:00", "99:99:99:99" }) {
        SCOPED_TRACE(typed);
        const bool held = QByteArray(typed) == "99:99:99:99";
        panel->DuplicateShowDialog();
        QPointer<DuplicateWindow> dialog = DuplicateWindow::Instance(panel->window());
        ASSERT_TRUE(TestSupport::waitFor([&] { return dialog && dialog->isVisible(); }));
        dialog->NumberField()->selectAll();
        QTest::keyClicks(dialog->NumberField(), typed);
        // Messages add up over the rounds, so each round compares with the count taken just before
        // its own click.
        const qsizetype toldBefore = f.hooks.messages.size();
        QTest::mouseClick(dialog->DuplicateButton(), Qt::LeftButton);
        ASSERT_TRUE(f.host().waitForIdle());
        if (held) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("timecode/99999999.tcevent"); }));
            EXPECT_EQ(f.hooks.messages.size(), toldBefore);
        } else {
            ASSERT_EQ(f.hooks.messages.size(), toldBefore + 1);
            EXPECT_EQ(f.hooks.messages.last().text,
                      "That timecode event number is invalid. Please use a timecode event number from 0 to "
                      "99999999.");
            EXPECT_EQ(QDir(f.show.file("timecode")).entryList(QDir::Files).size(), 3) << "nothing stored";
        }
    }
}

// Selecting a row reads its event again. Until that copy is in, the fields
// take no typing, so the device's event is what the user edits, never lost
// under typing nor hidden by it.
TEST_P(TimecodeEditor, TheFieldsTakeNoTypingUntilTheSelectedEventIsIn)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Written after the panel has listed the events, so the list still holds the old name and the
    // new one can only come from a fresh read.
    ASSERT_TRUE(f.show.write("timecode/01001000.tcevent", EventFile(1001000, "Chorus, changed on the card")));
    // A click, then typing before the loop has run: the copy cannot have arrived.
    ASSERT_TRUE(NumberedRecordListSupport::Click(list(), 1));
    EXPECT_TRUE(panel->propertiesHeld());
    EXPECT_FALSE(properties()->NameField()->isEnabled());
    EXPECT_FALSE(properties()->ActionButton()->isEnabled());
    properties()->NameField()->setFocus();
    QTest::keyClicks(properties()->NameField(), "typed");
    properties()->TimeField()->setFocus();
    QTest::keyClicks(properties()->TimeField(), "02");
    EXPECT_FALSE(panel->touched()) << "nothing reached the event";
    // The listed timecode is already shown during the hold; only editing has to wait.
    EXPECT_EQ(properties()->TimeField()->text(), "01:00:10:00");

    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    EXPECT_EQ(properties()->NameField()->text(), "Chorus, changed on the card");
    EXPECT_TRUE(properties()->NameField()->isEnabled());
    EXPECT_TRUE(properties()->ActionButton()->isEnabled());
    NumberedRecordListSupport::Type(properties()->NameField(), "Chorus 2");
    EXPECT_TRUE(panel->touched());
}

INSTANTIATE_TEST_SUITE_P(Modes, TimecodeEditor, ::testing::Values(true, false), ModeName);

// A separate suite, because the modes are bound to a suite by name and this test needs a card that
// can refuse a request.
class TimecodeEditorLive : public TimecodeEditor
{ };

TEST_P(TimecodeEditorLive, AStoreTheCardRefusesStaysTouched)
{
    DeviceDoubleOptions options;
    // The condition limits the refusal to PUT, so the event can still be listed and read when it
    // is selected. Redirect with status 500 sends no one elsewhere; Apache simply answers with
    // that error.
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/timecode/01001000.tcevent")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    // Row 1 is 01:00:10:00, the one event whose path the directives refuse.
    select(1);
    NumberedRecordListSupport::Type(properties()->NameField(), "Lost?");
    apply();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages.last().text, "Timecode Event 01:00:10:00 could not be stored.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("500"));
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(properties()->NameField()->text(), "Lost?") << "the edit is kept for the next Apply";
    // The reload command follows an acknowledged change only, and this store was never
    // acknowledged.
    EXPECT_TRUE(reloads().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, TimecodeEditorLive, ::testing::Values(true), ModeName);

} // namespace
