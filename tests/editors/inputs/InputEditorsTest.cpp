// The MIDI and serial editors in the test window, live at the device double
// (its SD card Apache's WebDAV folder) and offline. One table of the two
// kinds drives the shared cases: listing past folders, other files and an
// unreadable record, a stored value no menu row carries, Apply with its
// reload, renumbering (declined and accepted, onto another record), new,
// example, delete (with and without Option), duplicate, Revert of a
// number-only edit, a store the card refuses, and the form held read-only
// until the selected event's fresh copy arrives.
#include "../NumberedRecordListSupport.h"
#include "../FormInput.h"
#include "EditorFixture.h"

#include "common/files/PreferencesModule.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/ResourceBundle.h"
#include "editors/CollapsibleNote.h"
#include "editors/RecordNumberRange.h"
#include "editors/inputs/InputEventDetails.h"
#include "editors/inputs/MIDIEditorPanel.h"
#include "editors/inputs/MIDIPropertiesPanel.h"
#include "editors/inputs/SerialEditorPanel.h"
#include "editors/inputs/SerialPropertiesPanel.h"
#include "pickers/MVScriptButton.h"
#include "show/records/MIDIResource.h"
#include "show/records/SerialResource.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QAction>
#include <QApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <functional>

namespace {

// Builds an event with only the fields the tests vary; the action, the note and the rest keep
// their defaults. Callers that need an action set it on the returned record before serialising it.
std::shared_ptr<MIDIResource> MIDI(qint64 id, const char *name, quint8 command, quint8 channel, quint8 data1)
{
    auto event = std::make_shared<MIDIResource>();
    event->resID = id;
    event->name = name;
    event->command = command;
    event->channel = channel;
    event->data1 = data1;
    return event;
}

// The serial counterpart of MIDI(). The search string is stored as given, control characters
// included.
std::shared_ptr<SerialResource> Serial(qint64 id, const char *name, quint8 port, const QString &search)
{
    auto trigger = std::make_shared<SerialResource>(id);
    trigger->name = name;
    trigger->port = port;
    trigger->search = search;
    return trigger;
}

TEST(InputEventDetails, TheDetailsLineOfEachKind)
{
    // The table covers both ends of the channel range and each form of command text. Note 60 reads
    // C4 because 60 / 12 - 1 = 4 with remainder 0; 61 is one semitone up, C#4. Note 10 has no
    // name, as names begin at 21. Command 11 has no text, which leaves the gap before the comma.
    auto any = MIDI(1, "", 9, 0, 60);
    any->action = QStringLiteral("X");
    const struct
    {
        std::shared_ptr<MIDIResource> event;
        const char *line;
    } midi[] = {
        { any, "Channel: Any, Command: Note 60 (C4) On, Action: X" },
        { MIDI(1, "", 8, 16, 61), "Channel: 16, Command: Note 61 (C#4) Off, Action: " },
        { MIDI(1, "", 9, 1, 10), "Channel: 1, Command: Note 10 On, Action: " },
        { MIDI(1, "", 12, 2, 5), "Channel: 2, Command: Program Change 5, Action: " },
        { MIDI(1, "", 11, 2, 5), "Channel: 2, Command: , Action: " },
    };
    for (const auto &c : midi)
        EXPECT_EQ(Summary::Text(InputEventDetails::Runs(*c.event)), QString::fromUtf8(c.line));
    EXPECT_EQ(Summary::Text(InputEventDetails::Runs(*Serial(1, "", 0, "GO"))), "Port: Any, Trigger: GO, Action: ");
    EXPECT_EQ(Summary::Text(InputEventDetails::Runs(*Serial(1, "", 3, " a&b "))), "Port: COM3, Trigger:  a&b , Action: ");
    // A control character is shown as U+2400 plus its code, so \r (0x0D) becomes U+240D. Delete
    // (0x7F) lies outside that run and has its own mark, U+2421.
    EXPECT_EQ(Summary::Text(InputEventDetails::Runs(*Serial(1, "", 8, QStringLiteral("GO\r\x7F")))),
              QStringLiteral("Port: COM8, Trigger: GO\u240D\u2421, Action: "))
        << "control characters as their marks";
    // Marking must be reversible, because the serial form shows the marked text in an editable
    // field and stores what is read back from it. The string holds the first and last control
    // codes, the common ones and delete.
    const QString controls = QStringLiteral("\x01\t\r\n\x1F\x7F");
    EXPECT_EQ(InputEventDetails::Unmarked(InputEventDetails::Marked(controls)), controls);
    // Three fields make three pairs of label and value, hence six runs with the values at the odd
    // places.
    const SummaryRuns runs = InputEventDetails::Runs(*any);
    ASSERT_EQ(runs.size(), 6);
    for (int i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].bold, i % 2 == 1) << "labels plain, values bold: " << i;
}

// What differs between the two editors, as the shared cases meet it.
struct InputKind
{
    // Becomes part of the test's name through CaseName(), so it may hold only letters and digits.
    const char *name;
    const char *folder;
    const char *extension;
    // The command the device is expected to hear after a stored change. The fixture's constructor
    // hands it to the base class.
    const char *reload;
    // The kind as the user reads it in questions, error messages and the name of a new event.
    const char *word;
    // Follows the number of rows in the caption above the list, as in "4 MIDI Events".
    const char *caption;
    // The preference under which the position of the bar is kept.
    const char *splitterKey;
    // File > New's text.
    const char *newItem;
    std::function<NumberedRecordEditorPanel *()> make;
    // The panel must come from the same entry's make, because the cast to the concrete editor is
    // not checked.
    std::function<InputEventPropertiesPanel *(NumberedRecordEditorPanel *)> form;
    // A valid record numbered id and named name, as its file holds it.
    std::function<QByteArray(qint64 id, const char *name)> file;
    // A record holding a value no menu row carries.
    std::function<QByteArray(qint64 id)> oddFile;
    // The odd record is shown without a row chosen, and keeps its value.
    std::function<void(InputEventPropertiesPanel *)> checkOdd;
    // The record read from a file, or none for another kind.
    ResourcePtr (*read)(const QByteArray &bytes);
};

// The result is never null, even when the bytes are no valid record, so a test has to compare
// fields and not just the pointer.
template<class Record> ResourcePtr Read(const QByteArray &bytes)
{
    auto record = std::make_shared<Record>();
    record->setStringValue(bytes);
    return record;
}

// The entries are matched to InputKind's fields by position, so a field added or moved there has
// to be added or moved here and in kSerial as well. The odd record is outside every menu: the
// commands offered are 8, 9 and 12, the channels end at 16 and the notes at 127, against its 7, 20
// and 200.
const InputKind kMIDI {
    "MIDI",
    "midi",
    "midi",
    "LOAD MIDI",
    "MIDI Event",
    "MIDI Events",
    MIDIEditorPanel::kSplitterKey,
    "New MIDI Event\u2026",
    [] { return new MIDIEditorPanel; },
    [](NumberedRecordEditorPanel *panel) { return static_cast<MIDIEditorPanel *>(panel)->propertiesPanel(); },
    [](qint64 id, const char *name) {
        auto event = MIDI(id, name, 9, 0, 60);
        event->action = QStringLiteral("Go");
        return event->StringValue();
    },
    [](qint64 id) { return MIDI(id, "Odd", 7, 20, 200)->StringValue(); },
    [](InputEventPropertiesPanel *form) {
        auto *midi = static_cast<MIDIPropertiesPanel *>(form);
        // An index of -1 means no row is chosen. Choosing the nearest row instead would misreport
        // the record and could overwrite its value.
        EXPECT_EQ(midi->CommandMenu()->itemIndex(), -1);
        EXPECT_EQ(midi->ChannelMenu()->itemIndex(), -1);
        EXPECT_EQ(midi->NoteMenu()->itemIndex(), -1);
        EXPECT_EQ(midi->NoteMenu()->itemText(60), "60") << "bare numbers for command 7";
        // Opened, the menu offers the stored value.
        midi->CommandMenu()->showPopup();
        EXPECT_EQ(midi->CommandMenu()->itemText(0), "* Undefined * (7)");
        midi->CommandMenu()->hidePopup();
        // The popup has been opened and closed by now, which must not count as a choice: the
        // record still holds all three odd values.
        EXPECT_EQ(midi->event()->command, 7);
        EXPECT_EQ(midi->event()->channel, 20);
        EXPECT_EQ(midi->event()->data1, 200);
    },
    &Read<MIDIResource>,
};

// The odd record uses port 9, one past COM8, the last port the menu offers.
const InputKind kSerial {
    "Serial",
    "serial",
    "serial",
    "LOAD SERIAL",
    "Serial Event",
    "Serial Triggers",
    SerialEditorPanel::kSplitterKey,
    "New Serial Trigger\u2026",
    [] { return new SerialEditorPanel; },
    [](NumberedRecordEditorPanel *panel) { return static_cast<SerialEditorPanel *>(panel)->propertiesPanel(); },
    [](qint64 id, const char *name) {
        auto trigger = Serial(id, name, 3, QStringLiteral("GO"));
        trigger->action = QStringLiteral("Go");
        return trigger->StringValue();
    },
    [](qint64 id) { return Serial(id, "Odd", 9, QStringLiteral("X"))->StringValue(); },
    [](InputEventPropertiesPanel *form) {
        auto *serial = static_cast<SerialPropertiesPanel *>(form);
        EXPECT_EQ(serial->PortMenu()->itemIndex(), -1);
        EXPECT_EQ(serial->PortMenu()->currentText(), "");
        serial->PortMenu()->showPopup();
        // The row for the stored value is looked for only after the popup has opened, and it
        // stands first, ahead of the regular ports.
        EXPECT_EQ(serial->PortMenu()->itemText(0), "* Undefined * (9)");
        serial->PortMenu()->hidePopup();
        EXPECT_EQ(serial->event()->port, 9);
    },
    &Read<SerialResource>,
};

// One run of the shared cases: a kind, and whether the device double is connected. The kind is
// held by pointer, so copies of the parameter still refer to the one table entry.
struct InputCase
{
    bool live;
    const InputKind *kind;
};

// GoogleTest finds this by its name and argument type and prints the case with it; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const InputCase &c, std::ostream *os)
{
    *os << c.kind->name << (c.live ? " live" : " offline");
}

// GoogleTest allows no blanks in a test's name, so the parts are joined directly, as in
// "MIDILive", unlike in PrintTo().
std::string CaseName(const ::testing::TestParamInfo<InputCase> &info)
{
    return std::string(info.param.kind->name) + (info.param.live ? "Live" : "Offline");
}

// Runs each shared case against the editor its parameter names. The cases reach the concrete
// editor only through kind, so one body serves both.
class InputEditor : public NumberedRecordListSupport::EditorTest<NumberedRecordEditorPanel, InputCase>
{
protected:
    InputEditor()
        : EditorTest(GetParam().kind->reload)
        , kind(*GetParam().kind)
    { }

    // Events 1 and 2, 3 with a value no row carries, 4 that is no record,
    // a file of another kind and a sub-folder's record (no rows), then the panel.
    void open(const DeviceDoubleOptions &options = {})
    {
        ASSERT_TRUE(f.start(live(), options));
        // Set only once the start has succeeded, since a failed ASSERT leaves the method on the
        // line before.
        started = true;
        const QString folder = QLatin1String(kind.folder);
        // Everything is written before the panel is made, so that its first listing already finds
        // the whole folder.
        ASSERT_TRUE(f.show.mkpath(folder + QStringLiteral("/sub")));
        ASSERT_TRUE(f.show.write(path(1), kind.file(1, "Door")));
        ASSERT_TRUE(f.show.write(path(2), kind.file(2, "Gate")));
        ASSERT_TRUE(f.show.write(path(3), kind.oddFile(3)));
        ASSERT_TRUE(f.show.write(path(4), "not an event"));
        ASSERT_TRUE(f.show.write(folder + QStringLiteral("/notes.txt"), "no event"));
        ASSERT_TRUE(f.show.write(folder + QStringLiteral("/sub/7.") + QLatin1String(kind.extension), kind.file(7, "Deep")));
        // A fresh panel is made for each test and handed to the view, which shows it and starts
        // the listing that loaded() waits for.
        panel = kind.make();
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(loaded());
    }
    // The path relative to the show's folder: event 2 of the MIDI kind gives "midi/2.midi".
    QString path(qint64 id) const
    {
        return QStringLiteral("%1/%2.%3").arg(QLatin1String(kind.folder)).arg(id).arg(QLatin1String(kind.extension));
    }
    // Reads the file itself and not the list's record, so a check on it proves that the change
    // reached the card.
    ResourcePtr stored(qint64 id) const { return kind.read(f.show.read(path(id))); }
    QString storedName(qint64 id) const;
    InputEventPropertiesPanel *form() const { return kind.form(panel); }
    // Selects a row and then waits until the form is released. Keys typed before that are lost, so
    // a test that edits must select through here. Rows count from 0: row 0 is event 1 after
    // open().
    void select(int row)
    {
        ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), row));
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    }
    // The way messages name an event, as in "Serial Event 2".
    QString word(qint64 id) const { return QStringLiteral("%1 %2").arg(QLatin1String(kind.word)).arg(id); }

    // A reference and not a copy, because the paste case compares its address with kMIDI's to find
    // the other kind. The table entries live as long as the program.
    const InputKind &kind;
};

// The two record types are tried in turn for their name fields. A record of neither type gives an
// empty string.
QString InputEditor::storedName(qint64 id) const
{
    const ResourcePtr record = stored(id);
    if (const auto midi = std::dynamic_pointer_cast<MIDIResource>(record))
        return midi->name;
    if (const auto serial = std::dynamic_pointer_cast<SerialResource>(record))
        return serial->name;
    return QString();
}

TEST_P(InputEditor, ListsTheFolderPastAnUnreadableRecord)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(panel->numberColumn(), 0);
    EXPECT_FALSE(panel->liveColumnVisible());
    EXPECT_EQ(cells(0), QStringList({ "00000001/-1", "00000002/-1", "00000003/-1", "00000004/-1" }))
        << "no row for the other file nor the sub-folder's record";
    // The unreadable file still gets a row, with empty cells, so its number is visibly taken.
    EXPECT_EQ(cells(1), QStringList({ "Door", "Gate", "Odd", "" }));
    EXPECT_EQ(cells(2), QStringList({ "Go", "Go", "", "" }));
    EXPECT_FALSE(list()->rowData(3)->res->valid) << "the unreadable record is passed over";
    // The count includes the unreadable record.
    EXPECT_EQ(panel->ListCaption()->Text(), QStringLiteral("4 ") + QLatin1String(kind.caption));

    select(0);
    EXPECT_EQ(form()->NumberField()->text(), "1");
    EXPECT_EQ(form()->NameField()->text(), "Door");
    EXPECT_TRUE(form()->EnabledCheckbox()->selected());
    EXPECT_EQ(form()->ActionButton()->script(), "Go");

    // Shown, a stored value no row carries stays in the record.
    select(2);
    kind.checkOdd(form());
    EXPECT_FALSE(panel->touched());
    // The row's record is compared byte for byte with its saved copy. Even a value silently
    // brought into range on display would show up here.
    EXPECT_EQ(list()->rowData(2)->res->StringValue(), list()->rowData(2)->resCopy->StringValue());

    // The unreadable record shows the empty form, its menus without a title.
    select(3);
    EXPECT_FALSE(form()->NameField()->isEnabled());
    EXPECT_FALSE(form()->ActionButton()->isEnabled());
    // The menus are looked up by type, so the same check covers the three menus of the MIDI form
    // and the one of the serial form.
    for (SuperPopupMenu *menu : form()->findChildren<SuperPopupMenu *>()) {
        EXPECT_FALSE(menu->isEnabled()) << qPrintable(menu->objectName());
        EXPECT_EQ(menu->currentText(), "") << qPrintable(menu->objectName());
    }
}

TEST_P(InputEditor, ApplyAndRenumberThenReload)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    type(form()->NameField(), "Front Door");
    form()->EnabledCheckbox()->click();
    EXPECT_TRUE(panel->touched());
    apply();
    // The number of reloads runs on through a test: the second change below waits for 2, not for
    // another 1.
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(storedName(1), "Front Door");
    // The file must hold exactly what the row shows, so the list needs no correction after the
    // store.
    EXPECT_EQ(stored(1)->StringValue(), list()->rowData(0)->res->StringValue());
    EXPECT_FALSE(panel->touched());

    // A declined renumbering onto event 2 stores nothing and keeps the typed number.
    type(form()->NameField(), "Back Door");
    type(form()->NumberField(), "2");
    // The answer is arranged before apply() runs, because the question comes up inside it. Button
    // 1 declines and button 0 accepts; the call returns the question's text, which must name both
    // numbers.
    EXPECT_TRUE(answerNextQuestion(1, [&] { apply(); }).contains(word(1) + QStringLiteral(" to ") + word(2)));
    // The answer comes on the next turn of the loop.
    QCoreApplication::processEvents();
    // The checks that follow expect nothing to have happened. Unless the host is idle first, they
    // could pass merely because a store was still on its way.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(form()->NumberField()->text(), "2");
    EXPECT_EQ(storedName(1), "Front Door");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(form()->NameField()->text(), "Back Door");

    // Accepted, the event moves onto 2's file.
    type(form()->NumberField(), "2");
    EXPECT_TRUE(answerNextQuestion(0, [&] { apply(); }).contains(word(1) + QStringLiteral(" to ") + word(2)));
    ASSERT_TRUE(heardReloads(2));
    // The old file goes only after the new one has been stored, so its disappearance needs a wait
    // of its own.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists(path(1)); }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(storedName(2), "Back Door");
    // Three rows remain of four: event 1 has left its number and event 2 was replaced by it.
    EXPECT_EQ(cells(1), QStringList({ "Back Door", "Odd", "" }));
    if (live()) {
        EXPECT_EQ(reloads().size(), 2) << "one reload per acknowledged change";
    }
}

TEST_P(InputEditor, NewExampleDuplicateAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // New onto a taken number asks; declined, nothing is stored.
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    EXPECT_GE(panel->newResource(), 0);
    // The new event takes the number after the highest listed, 4 + 1 = 5. The unreadable record 4
    // counts, while record 7 in the sub-folder does not.
    EXPECT_EQ(panel->newResource(), 5);
    EXPECT_EQ(list()->CellText(list()->selectedRow(), 1), QStringLiteral("Untitled ") + QLatin1String(kind.word));
    type(form()->NumberField(), "2");
    EXPECT_TRUE(answerNextQuestion(1, [&] { apply(); }).contains(word(5) + QStringLiteral(" to ") + word(2)));
    // Wait for idle before reading event 2, so that a wrongly sent store would have arrived and be
    // noticed.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(storedName(2), "Gate");
    // The never-stored event goes without a question.
    const int asked = f.hooks.messages.size();
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.hooks.messages.size(), asked);
    // -1 means that no unstored event is pending.
    EXPECT_EQ(panel->newResource(), -1);

    // The example.
    EXPECT_TRUE(panel->TitleHelpRegion_InternalLink(QStringLiteral("help://EXAMPLE/")));
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    const ResourcePtr example = stored(5);
    if (const auto midi = std::dynamic_pointer_cast<MIDIResource>(example)) {
        EXPECT_EQ(QString(midi->name), "Example MIDI Event");
        EXPECT_EQ(QString(midi->action), "Playback 1; Channel 1 Toggle On");
        EXPECT_EQ(midi->command, 9);
        EXPECT_EQ(midi->data1, 60);
        EXPECT_EQ(midi->channel, 0);
    } else {
        const auto serial = std::dynamic_pointer_cast<SerialResource>(example);
        // The cast gives null for a record of a third kind; stopping here avoids reading through
        // it.
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(QString(serial->name), "Example Serial Event");
        EXPECT_EQ(QString(serial->search), "TRIGGER");
        EXPECT_EQ(QString(serial->action), "Log \"Received the string 'TRIGGER' on a Serial Input Port\"");
    }

    // Duplicate event 1 to 8.
    select(0);
    panel->DuplicateShowDialog();
    DuplicateWindow *dialog = DuplicateWindow::Instance(panel->window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->srcID, 1);
    // The dialog's signal is sent directly with source 1 and target 8, which tests how the panel
    // answers it without filling in the dialog's fields.
    emit dialog->Duplicate(dialog, 1, 8);
    dialog->close();
    ASSERT_TRUE(heardReloads(2));
    // The copy's file is waited for as well, as the list alone would not prove that it was
    // written.
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists(path(8)); }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(storedName(8), "Door");

    // Delete asks, unless Option is held.
    select(0);
    EXPECT_EQ(answerNextQuestion(0, [&] { panel->DeleteSelectedRecord(); }),
              QStringLiteral("Do you want to delete the %1 \"Door\"?").arg(QLatin1String(kind.word)));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists(path(1)); }));
    ASSERT_TRUE(heardReloads(3));
    ASSERT_TRUE(loaded());
    // With event 1 gone, row 0 is event 2, so it is file 2 that has to disappear next.
    select(0);
    // The fixture's switch for the Option key; it replaces a real key press.
    optionHeld = true;
    const int before = f.hooks.messages.size();
    panel->DeleteSelectedRecord();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists(path(2)); }));
    // The file has gone and no message was added, so the deletion went through without a question.
    EXPECT_EQ(f.hooks.messages.size(), before);
    ASSERT_TRUE(heardReloads(4));
    ASSERT_TRUE(loaded());
}

// Leaving applies the edits unasked and keeps the panel; coming back lists
// nothing anew. The bar stands where it was left; File > New names the kind.
TEST_P(InputEditor, SuspendingAppliesAndFileNewMakesAnEvent)
{
    PreferencesModule::Initialize(QStringLiteral("InputEditorsTest"));
    // Stored before the panel exists, since the panel is expected to come up with the bar already
    // in place.
    PreferencesModule::Preferences()->SetIntegerValue(QLatin1String(kind.splitterKey), 150);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(panel->Splitter()->position(), 150);
    // Kept to be compared later: the form must be the same object after the panel has been away
    // and come back.
    InputEventPropertiesPanel *shown = form();
    select(0);
    type(form()->NameField(), "Pending");
    // Showing a second panel of the kind sends the first one into the background, which is what
    // sets off the unasked store.
    f.view->ShowPanel(kind.make(), {});
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(heardReloads(1));
    // The store runs on after the switch, so the file is polled; the edit flag was cleared at
    // once.
    ASSERT_TRUE(TestSupport::waitFor([&] { return storedName(1) == "Pending"; }));
    ASSERT_TRUE(f.host().waitForIdle());
    // The first panel is shown again through the same pointer, so the view must not have deleted
    // it when the second one took its place.
    f.view->ShowPanel(panel, {});
    EXPECT_EQ(form(), shown) << "one form for the panel's life";
    EXPECT_EQ(form()->NameField()->text(), "Pending");
    EXPECT_EQ(list()->selectedRow(), 0);

    QAction *fileNew = ActionRegistry::Action(QStringLiteral("FileNew"));
    ASSERT_TRUE(fileNew);
    // Disabled first, so that finding it enabled afterwards proves the panel did it and not an
    // earlier state.
    fileNew->setEnabled(false);
    panel->MenuBarSelected();
    EXPECT_TRUE(fileNew->isEnabled());
    EXPECT_EQ(fileNew->text(), QString::fromUtf8(kind.newItem));
    EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
    EXPECT_GE(panel->newResource(), 0);
    // The four listed events and the new one, which counts before it is stored.
    EXPECT_EQ(panel->ListCaption()->Text(), QStringLiteral("5 ") + QLatin1String(kind.caption));
    // The preferences outlive this test, and the key is taken out so that later panels do not
    // start with the bar at 150.
    if (PreferencesModule::Prefs *prefs = PreferencesModule::Preferences())
        prefs->mPreferences.remove(QLatin1String(kind.splitterKey));
}

// The number field reads digits only, every one it shows: a letter beeps
// and is left out, digits past what a number holds name none (Apply refuses
// them with the range); a number typed with leading zeros stays as typed.
TEST_P(InputEditor, TheNumberFieldTakesDigitsOnly)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    const int beeps = f.hooks.beeps;
    // These 19 digits still fit a signed 64-bit number, whose largest value is
    // 9223372036854775807. The x at the end is the only character refused.
    type(form()->NumberField(), "1234567890123456789x");
    EXPECT_GT(f.hooks.beeps, beeps);
    EXPECT_EQ(form()->NumberField()->text(), "1234567890123456789");
    EXPECT_EQ(list()->rowData(0)->res->newResID, 1234567890123456789);
    // Twenty nines are past the 64-bit limit. The field keeps them as typed, but the record gets
    // kNoNumber rather than a wrapped or shortened value.
    type(form()->NumberField(), "99999999999999999999");
    EXPECT_EQ(form()->NumberField()->text(), "99999999999999999999");
    EXPECT_EQ(list()->rowData(0)->res->newResID, RecordNumberRange::kNoNumber);
    // The text and the number part here: the field keeps "007" while the record is to become 7.
    type(form()->NumberField(), "007");
    EXPECT_EQ(form()->NumberField()->text(), "007");
    EXPECT_EQ(list()->rowData(0)->res->newResID, 7);
    // Event 1's own number asks for no change, so the pending number returns to -1 and the panel
    // is no longer touched.
    type(form()->NumberField(), "1");
    EXPECT_EQ(list()->rowData(0)->res->newResID, -1) << "its own number cancels the renumbering";
    EXPECT_FALSE(panel->touched());
}

// A copied event of the kind pastes as a stored one; one of the other kind is skipped.
TEST_P(InputEditor, PasteStoresTheKindsEvents)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ResourceBundle bundle;
    const ResourcePtr pasted = kind.read(kind.file(9, "Pasted"));
    // The record and its entry in the bundle carry the same number, and the file name expected
    // below follows from it.
    pasted->resID = 9;
    bundle.AddResource(pasted, 9, 0);
    // The other kind is found by address, which works because kind refers to the table entry
    // itself.
    const InputKind &other = &kind == &kMIDI ? kSerial : kMIDI;
    const ResourcePtr stranger = other.read(other.file(10, "Stranger"));
    stranger->resID = 10;
    bundle.AddResource(stranger, 10, 0);
    bundle.CopyToClipboard();
    EXPECT_TRUE(list()->MenuEditPaste());
    ASSERT_TRUE(heardReloads(1)) << "the pasted event's store is followed by the reload";
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists(path(9)); }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(storedName(9), "Pasted");
    // Number 10 is looked for in this kind's own folder: the stranger must not be stored here as
    // if it were one of the kind's events.
    EXPECT_FALSE(f.show.exists(path(10)));
    EXPECT_EQ(cells(1), QStringList({ "Door", "Gate", "Odd", "", "Pasted" }));
}

// The mend: after a Revert of a number-only edit the form edits the saved
// copy put back, so the next edit is the row's and no assertion trips.
TEST_P(InputEditor, RevertOfANumberThenAnEdit)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Collects failed assertions instead of letting them end the run. It has to come before the
    // edits that could trip one.
    f.hooks.recordAssertions();
    select(1);
    type(form()->NumberField(), "9");
    EXPECT_TRUE(panel->touched());
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(form()->NumberField()->text(), "2");
    // The same object is meant, not an equal one. If the form still held the discarded record,
    // typing would change that one while the row and Apply used another.
    EXPECT_EQ(form()->record(), list()->rowData(1)->res);
    type(form()->NameField(), "Side Gate");
    EXPECT_TRUE(f.hooks.assertions.isEmpty()) << f.hooks.assertions.join(u'\n').toStdString();
    EXPECT_TRUE(panel->touched());
    // The list's cell follows at once, before anything is stored, which shows that the edit
    // reached the row's record.
    EXPECT_EQ(list()->CellText(1, 1), "Side Gate");
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(storedName(2), "Side Gate");
    // The reverted number must leave no trace: the name is stored under 2 and nothing appears
    // under 9.
    EXPECT_FALSE(f.show.exists(path(9)));
}

// The mend: until the selected event's fresh copy has come the form is read-only.
TEST_P(InputEditor, TheFormWaitsForTheFreshCopy)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The file is changed after the listing, so "Fresh" can reach the form only if the selected
    // event is read again.
    ASSERT_TRUE(f.show.write(path(2), kind.file(2, "Fresh")));
    // Click() is used in place of select(), which would wait until the hold is over and so miss
    // the state tested here.
    ASSERT_TRUE(NumberedRecordListSupport::Click(list(), 1));
    EXPECT_TRUE(panel->propertiesHeld());
    EXPECT_FALSE(panel->ScrollView()->isEnabled());
    // These keys go to a form that is held; neither the record nor the touched flag may change.
    QTest::keyClicks(form()->NameField(), "typed");
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    EXPECT_TRUE(panel->ScrollView()->isEnabled());
    EXPECT_EQ(form()->NameField()->text(), "Fresh");
    // The same kind of input works once the hold is released, so the earlier keys were lost to the
    // hold and not to the field.
    type(form()->NameField(), "Typed");
    EXPECT_TRUE(panel->touched());
}

// Both kinds, each with and without the device, so every InputEditor case runs four times.
INSTANTIATE_TEST_SUITE_P(Kinds, InputEditor,
                         ::testing::Values(InputCase { true, &kMIDI }, InputCase { false, &kMIDI },
                                           InputCase { true, &kSerial }, InputCase { false, &kSerial }),
                         CaseName);

// A suite of its own, so that the cases needing a real answer from the card are instantiated with
// the device connected only.
class InputEditorLive : public InputEditor
{
protected:
    // Static, because a Qt message handler is a plain function pointer. The lambda installed for
    // it can capture nothing and so cannot reach a member of the fixture.
    static inline QStringList sLog;
};

// A store the card refuses stays touched, is told once and sends no reload;
// loading goes on.
TEST_P(InputEditorLive, AFailedStoreLooksUnstored)
{
    DeviceDoubleOptions options;
    // Apache answers a PUT of event 2's file with status 500. Other methods are let through, so
    // listing and reading work as usual and only the store fails.
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/") + path(2)
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(1);
    type(form()->NameField(), "Lost?");
    apply();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    // Waiting for idle after the first message gives a second one the time to appear before they
    // are counted.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.last().text, word(2) + QStringLiteral(" could not be stored."));
    EXPECT_TRUE(panel->touched());
    // A reload would make the device read the folder again although nothing in it has changed.
    EXPECT_TRUE(reloads().isEmpty());
    EXPECT_EQ(storedName(2), "Gate");
}

// A renumbering whose old file the card will not delete is told once.
TEST_P(InputEditorLive, AFailedDeletionAfterARenumberingIsTold)
{
    DeviceDoubleOptions options;
    // Only the deletion of event 1's file fails. The store under the new number, a PUT, goes
    // through.
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'DELETE'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/") + path(1)
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(0);
    type(form()->NumberField(), "6");
    apply();
    // The new file is there before any message is expected, because the deletion comes after the
    // store.
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists(path(6)); }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_TRUE(loaded());
    EXPECT_EQ(f.hooks.messages.size(), 1) << f.hooks.messages.last().text.toStdString();
    EXPECT_EQ(f.hooks.messages.last().text,
              word(6) + QStringLiteral(" was stored, but the old file of ") + word(1)
                  + QStringLiteral(" could not be deleted."));
    // Both files are now on the card, which is why the message has to name both numbers.
    EXPECT_TRUE(f.show.exists(path(1)));
}

// A record the card will not give is marked unreadable; the events after
// it still load and the wheel stops.
TEST_P(InputEditorLive, AFailedReadIsPassedOver)
{
    DeviceDoubleOptions options;
    // Only reading event 2's file fails. The folder listing is a request of another kind and still
    // names it, so the event keeps its row.
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'GET'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/") + path(2)
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    EXPECT_TRUE(list()->rowData(1)->loadFailed);
    // Event 2 has an empty name like the unreadable event 4, and event 3 after it has loaded.
    EXPECT_EQ(cells(1), QStringList({ "Door", "", "Odd", "" }));
    EXPECT_FALSE(panel->LoadIndicator()->isVisible());
    // A failed read is marked in its row only and brings up no message.
    EXPECT_TRUE(f.hooks.messages.isEmpty());
}

// A renumbering whose deletion finds every WebDAV socket busy: the old file
// goes once one frees, so the event does not fire under both numbers.
TEST_P(InputEditorLive, TheOldFileGoesOnceASocketFrees)
{
    // The debug log's lines, from here on.
    sLog.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=true"));
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { sLog << text; });
    // Puts the handler and the filter back however the test ends, as a failing ASSERT returns
    // early and both apply to the whole process.
    const auto restore = qScopeGuard([previous] {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    });
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    type(form()->NumberField(), "6");
    const QString base = QStringLiteral("/sdcard/shows/Gala/");
    QList<MVWebDAVSocket *> held;
    // Takes all sockets but one. The store can then still run, and whether the deletion finds a
    // socket depends on that last one.
    for (int i = 0; i < Morvantis::kWebDAVSocketCount - 1; ++i)
        held << f.show.controller.NextAvailableWebDAVSocket(base);
    // A null entry would mean that a socket was already in use, and the count of free ones would
    // be off.
    ASSERT_FALSE(held.contains(nullptr));
    apply();
    // The store's socket, the one left; once it has answered, the last free
    // socket is taken before the deletion asks for one.
    MVWebDAVSocket *store = nullptr;
    // Among the slots filled so far, the one the test does not hold must belong to the store that
    // apply() has just begun.
    for (int slot = 0; slot < Morvantis::kWebDAVSocketCount && !store; ++slot)
        if (MVWebDAVSocket *socket = f.show.controller.webDAVSocket(slot); socket && !held.contains(socket))
            store = socket;
    ASSERT_NE(store, nullptr);
    MVWebDAVSocket *last = nullptr;
    // Runs while the store's answer is coming in. It tries at every arrival until it gets a
    // socket, and then keeps that first one.
    QObject::connect(store, &QIODevice::readyRead, &f.form, [&] {
        if (!last)
            last = f.show.controller.NextAvailableWebDAVSocket(base);
    });
    ASSERT_TRUE(TestSupport::waitFor([&] { return last != nullptr && f.show.exists(path(6)); }));
    // The log line shows that the deletion was attempted and found no socket. Without this wait,
    // the old file could still exist merely because nobody had tried yet.
    ASSERT_TRUE(TestSupport::waitFor([&] { return sLog.filter(QStringLiteral("trying to remove")).size() == 1; }));
    EXPECT_TRUE(f.show.exists(path(1))) << "the deletion waits for a socket";
    EXPECT_TRUE(reloadsHeardSoFar().isEmpty()) << "the change is told once the old file has gone";
    // Frees a single socket and keeps the others held, so the deletion has to go ahead with just
    // this one.
    f.show.controller.ReleaseWebDAVSocket(last);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists(path(1)); }));
    ASSERT_TRUE(heardReloads(1));
    // Given back only after the deletion and its reload, and before the list is loaded to the end.
    for (MVWebDAVSocket *socket : held)
        f.show.controller.ReleaseWebDAVSocket(socket);
    ASSERT_TRUE(loaded());
    // Event 6 stands last, in the order of the numbers, and event 1 has left the list.
    EXPECT_EQ(cells(0), QStringList({ "00000002/-1", "00000003/-1", "00000004/-1", "00000006/-1" }));
}

// The same suite name as above is allowed here because it belongs to another fixture; the live
// flag is true in both cases.
INSTANTIATE_TEST_SUITE_P(Kinds, InputEditorLive,
                         ::testing::Values(InputCase { true, &kMIDI }, InputCase { true, &kSerial }), CaseName);

} // namespace

namespace {

// The forms' own rows, live at the device double.
template<class Panel> class InputForm : public NumberedRecordListSupport::EditorTest<Panel>
{
protected:
    using Base = NumberedRecordListSupport::EditorTest<Panel>;
    // The reload command is passed through to the base, as each form's fixture knows its own.
    explicit InputForm(const char *reload)
        : Base(reload)
    { }
    // The records written, then the panel, its first row shown.
    void open(const QString &folder, const QList<QPair<QString, QByteArray>> &files)
    {
        // The base class depends on the template parameter, so its members are found only through
        // this->.
        ASSERT_TRUE(this->f.start(true));
        this->started = true;
        ASSERT_TRUE(this->f.show.mkpath(folder));
        for (const auto &file : files)
            ASSERT_TRUE(this->f.show.write(folder + u'/' + file.first, file.second));
        ASSERT_NO_FATAL_FAILURE(this->show());
        // Selecting and waiting out the hold belong here, so that each test can start typing into
        // the first record at once.
        ASSERT_TRUE(NumberedRecordListSupport::Select(this->f, this->list(), 0));
        ASSERT_TRUE(TestSupport::waitFor([&] { return !this->panel->propertiesHeld(); }));
    }
};

// Names the concrete MIDI panel, which gives the tests its menus without the casts the shared
// cases need.
class MIDIForm : public InputForm<MIDIEditorPanel>
{
protected:
    MIDIForm()
        : InputForm("LOAD MIDI")
    { }
    MIDIPropertiesPanel *form() const { return panel->propertiesPanel(); }
    // Fetched from the form on each call, because the form gets another record object when a row
    // is selected or the list reloads.
    std::shared_ptr<MIDIResource> event() const { return form()->event(); }
};

TEST_F(MIDIForm, TheMenusAndTheNoteMenuOfEachCommand)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("midi"),
                                 { { QStringLiteral("1.midi"), MIDI(1, "Door", 9, 0, 60)->StringValue() },
                                   { QStringLiteral("2.midi"), MIDI(2, "Odd", 7, 20, 60)->StringValue() } }));
    EXPECT_EQ(form()->CommandMenu()->currentText(), "Note On");
    EXPECT_EQ(form()->ChannelMenu()->currentText(), "Any");
    EXPECT_EQ(form()->NoteMenu()->currentText(), "60 (C4)");
    // The expected rows: "Any", a separator, then 1 to 16. A channel therefore stands one row
    // below its number, channel 16 at row 17.
    QStringList channels { "Any", "" };
    for (int channel = 1; channel <= 16; ++channel)
        channels << QString::number(channel);
    QStringList shown = FormInput::Rows(form()->ChannelMenu());
    // The separator's own text is left out of the comparison; that the row is a separator is
    // checked by itself below.
    shown[1] = QString();
    EXPECT_EQ(shown, channels);
    EXPECT_TRUE(form()->ChannelMenu()->IsSeparatorRow(1));
    EXPECT_EQ(FormInput::Rows(form()->CommandMenu()), QStringList({ "Note On", "Note Off", "Program Change" }));
    const QStringList notes = FormInput::Rows(form()->NoteMenu());
    // One row for each note from 0 to 127, so here a note's row equals its number.
    ASSERT_EQ(notes.size(), 128);
    EXPECT_EQ(notes[0], "0");
    EXPECT_EQ(notes[20], "20");
    // Names start at 21: 21 / 12 - 1 = 0 with remainder 9, which is A0. At the top, 127 gives
    // octave 9 with remainder 7, G9.
    EXPECT_EQ(notes[21], "21 (A0)");
    EXPECT_EQ(notes[22], "22 (A#0)");
    EXPECT_EQ(notes[127], "127 (G9)");

    // Program Change: bare numbers, the same number kept, one change.
    QSignalSpy changes(form(), &InputEventPropertiesPanel::DataChanged);
    // The menu has three rows, so 12 is the value to choose and not a row.
    FormInput::Choose(form()->CommandMenu(), 12);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes.first().at(1).toBool());
    EXPECT_EQ(event()->command, 12);
    EXPECT_EQ(event()->data1, 60);
    EXPECT_EQ(form()->NoteMenu()->itemText(60), "60");
    EXPECT_EQ(form()->NoteMenu()->itemIndex(), 60);
    FormInput::Choose(form()->CommandMenu(), 8);
    EXPECT_EQ(form()->NoteMenu()->itemText(60), "60 (C4)");
    EXPECT_EQ(form()->NoteMenu()->itemIndex(), 60);
    FormInput::Choose(form()->NoteMenu(), 61);
    // Again a value: 16 picks channel 16, although it stands at row 17.
    FormInput::Choose(form()->ChannelMenu(), 16);
    EXPECT_EQ(event()->channel, 16);
    EXPECT_EQ(list()->CellText(0, 2), "") << "Details stores the action";
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    // A separate record is filled from the file, so the checks do not depend on the one the form
    // is editing.
    auto stored = std::make_shared<MIDIResource>();
    stored->setStringValue(f.show.read("midi/1.midi"));
    EXPECT_EQ(stored->command, 8);
    EXPECT_EQ(stored->data1, 61);
    EXPECT_EQ(stored->channel, 16);
    EXPECT_EQ(InputEventDetails::CommandText(*stored), "Note 61 (C#4) Off");

    // Command 7 and channel 20 stay until the user picks a row.
    select(1);
    // Unlike InputEditor, this fixture has no select() that waits for the form, so the wait is
    // written out.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    EXPECT_EQ(form()->CommandMenu()->currentText(), "");
    EXPECT_EQ(form()->NoteMenu()->currentText(), "60") << "bare numbers for command 7";
    FormInput::Choose(form()->CommandMenu(), 9);
    EXPECT_EQ(event()->command, 9);
    // Choosing a command replaces the command alone; the odd channel stays until its own menu is
    // used.
    EXPECT_EQ(event()->channel, 20);
    EXPECT_EQ(form()->NoteMenu()->currentText(), "60 (C4)");
    FormInput::Choose(form()->ChannelMenu(), 0);
    EXPECT_EQ(event()->channel, 0);

    // A note typed, then Enter in it applies; the menus name the kind.
    QTest::mouseClick(form()->Note()->button(), Qt::LeftButton);
    QTest::keyClicks(form()->Note()->field(), "Act 2");
    QTest::keyClick(form()->Note()->field(), Qt::Key_Enter, Qt::KeypadModifier);
    // The second reload comes without a call to apply(), so the Enter key alone must have stored
    // the event.
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(loaded());
    stored->setStringValue(f.show.read("midi/2.midi"));
    EXPECT_EQ(QString(stored->note), "Act 2");
    EXPECT_EQ(stored->command, 9);
    // The caller owns the menu it is given, and the pointer deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(panel->SettingsButton_BuildMenu());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Duplicate MIDI Event\u2026"));
    EXPECT_TRUE(menu->actions().first()->isEnabled());
}

// The serial counterpart of MIDIForm, with the serial panel's own type.
class SerialForm : public InputForm<SerialEditorPanel>
{
protected:
    SerialForm()
        : InputForm("LOAD SERIAL")
    { }
    SerialPropertiesPanel *form() const { return panel->propertiesPanel(); }
    std::shared_ptr<SerialResource> event() const { return form()->event(); }
};

TEST_F(SerialForm, PortsTheTriggerStringAsTypedAndTheTestCommand)
{
    ASSERT_NO_FATAL_FAILURE(open(
        QStringLiteral("serial"),
        { { QStringLiteral("1.serial"), Serial(1, "Door", 3, QStringLiteral("GO"))->StringValue() },
          { QStringLiteral("2.serial"), Serial(2, "Lines", 0, QStringLiteral("GO\r\n"))->StringValue() } }));
    EXPECT_EQ(form()->PortMenu()->currentText(), "COM3");
    QStringList ports = FormInput::Rows(form()->PortMenu());
    // Blanks the separator between "Any" and the ports, as for the MIDI channels.
    ports[1] = QString();
    EXPECT_EQ(ports, QStringList({ "Any", "", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8" }));
    FormInput::Choose(form()->PortMenu(), 0);
    EXPECT_EQ(event()->port, 0);
    // 8 is the port's value, which stands at row 9 because of "Any" and the separator.
    FormInput::Choose(form()->PortMenu(), 8);
    EXPECT_EQ(event()->port, 8);

    // Kept exactly as typed: blanks, case, "&", "#" and non-ASCII.
    const QString typed = QStringLiteral(" a&b #Ünï ");
    // The old text is selected first, so that the first key replaces "GO".
    form()->SearchTextField()->setFocus();
    form()->SearchTextField()->selectAll();
    // Key by key, as a keyboard sends text past ASCII.
    for (const QChar c : typed) {
        // Each event carries its character as text, which is what the field inserts.
        // QTest::keyClicks would turn each character into a key code, which does not suit letters
        // such as Ü.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(form()->SearchTextField(), &press);
    }
    EXPECT_EQ(QString(event()->search), typed);
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    auto stored = std::make_shared<SerialResource>();
    stored->setStringValue(f.show.read("serial/1.serial"));
    EXPECT_EQ(QString(stored->search), typed);
    EXPECT_EQ(stored->port, 8);

    // Test sends the script as it stands, URL-encoded as the device's
    // commands are (a character past Latin-1 as its UTF-8 bytes).
    f.show.controller.activeEditorWindow = f.show.host.get();
    const QString script = QStringLiteral("Log \"a&b #€\"");
    EXPECT_TRUE(form()->ActionButton()->TestScript(script));
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains(script); }));
    // The target is the request line as sent, while "command" holds the script decoded. If the
    // script was sent more than once, the last entry counts.
    QString target;
    for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
        if (entry.value("command").toString() == script)
            target = entry.value("target").toString();
    // "&" must travel as %26 and "#" as %23, as either would otherwise end the parameter or the
    // query. The euro sign, U+20AC, is E2 82 AC in UTF-8.
    EXPECT_TRUE(target.contains("%26") && target.contains("%23") && target.contains("%E2%82%AC")) << target.toStdString();
    EXPECT_EQ(QString(event()->action), "") << "testing changes no record";

    // Control characters show as marks and stay what they are.
    select(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    // The stored \r and \n appear as one visible mark each, so the field shows four characters for
    // the four stored.
    EXPECT_EQ(form()->SearchTextField()->text(), QStringLiteral("GO\u240D\u240A"));
    form()->SearchTextField()->setFocus();
    // Moves the cursor to the end without selecting, so that the next key is added and replaces
    // nothing.
    form()->SearchTextField()->end(false);
    QTest::keyClicks(form()->SearchTextField(), "!");
    // An edit passes the whole text back through the marks, and the two marks must return as \r
    // and \n rather than be stored as symbols.
    EXPECT_EQ(QString(event()->search), QStringLiteral("GO\r\n!"));
}

} // namespace
