// Every editor page with Revert and Apply under its record, walked by keys
// alone after an edit typed into one of its fields: Tab from the control
// before the page (the window's sidebar) runs through the page to Revert and
// Apply after the record's last field, then leaves the page, and Shift+Tab
// walks back; a page whose fields were embedded after it was built used to
// send Tab from its last field to the sidebar and reach Revert and Apply only
// past the sidebar and the list. Return in each of a record's fields presses
// Apply, the default button, and the record reaches the show.
#include "CaseNames.h"
#include "EditorFixture.h"
#include "NumberedRecordListSupport.h"
#include "TabWalk.h"
#include "functions/FunctionsFixture.h"
#include "variables/VariablesPage.h"

#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/fields/TimecodeTextField.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cueprops/MacroPropertiesPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/dmxtriggers/DMXTriggersEditorPanel.h"
#include "editors/dmxtriggers/DMXTriggersPropertiesPanel.h"
#include "editors/functions/FunctionsEditorPanel.h"
#include "editors/functions/MacrosEditorPanel.h"
#include "editors/globalrules/RulePropertiesPanel.h"
#include "editors/globalrules/RulesEditorPanel.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "editors/groups/GroupsEditorPanel.h"
#include "editors/inputs/MIDIEditorPanel.h"
#include "editors/inputs/MIDIPropertiesPanel.h"
#include "editors/inputs/SerialEditorPanel.h"
#include "editors/inputs/SerialPropertiesPanel.h"
#include "editors/sharedcontrols/ControlsEditorPanel.h"
#include "editors/timecode/TimecodeEditorPanel.h"
#include "editors/timecode/TimecodePropertiesPanel.h"
#include "editors/timers/TimerPanelHeader.h"
#include "editors/timers/TimersEditorPanel.h"
#include "editors/variables/VariablesEditorPanel.h"
#include "editors/variables/VariablesListModel.h"
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/RuleResource.h"
#include "show/records/SerialResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// The page shown with a record, and how the user edits it.
struct Shown
{
    // A Shown left at its defaults is how a page's row reports that its fixture, records or panel
    // could not be brought up. The tests check page and field first, because the button pointers
    // are null too in that case.
    QWidget *page = nullptr;
    QWidget *revert = nullptr;
    QWidget *apply = nullptr;
    // The field the edit types into.
    QWidget *field = nullptr;
    // Runs after show has returned, so the functions stored here capture their widget pointers and
    // texts by value and never the locals of the row that made them.
    std::function<void()> edit;
    // Whether the edit has reached the show folder.
    std::function<bool()> stored;
};

// The fixture a page needs, made by its row, with the window's control
// before the page made first.
struct Fixtures
{
    // The row fills one of these two and leaves the other null. They are kept here and not inside
    // the row's function, so the window and its page outlive the call that builds them and last
    // until the test object goes.
    std::unique_ptr<EditorFixture> editor;
    std::unique_ptr<FunctionsFixture> functions;
    // Owned by the fixture's form as its Qt child; this pointer is for reading and must not be
    // deleted.
    QLineEdit *sidebar = nullptr;

    // Builds the fixture into whichever member the caller passes, so one body serves both kinds.
    // The returned pointer is borrowed from that member. Null means the fixture did not start or
    // its window did not become active within kProgramWaitMs.
    template<class Fixture> Fixture *start(std::unique_ptr<Fixture> &fixture)
    {
        fixture = std::make_unique<Fixture>();
        // Qt's default tab order follows the order in which widgets are created, so this must come
        // before the row makes its panel. Made later, the line edit would stand after the page and
        // Tab from it would not lead into the page's first control.
        sidebar = new QLineEdit(&fixture->form);
        sidebar->setObjectName(QStringLiteral("Sidebar"));
        if (!fixture->start(false))
            return nullptr;
        // Tab passes over hidden widgets, and a hidden sidebar could not be the place the walk
        // starts from or ends at.
        sidebar->show();
        // Keyboard focus exists only in the active window. Without this and the wait below,
        // setFocus in an edit would not make the field the application's focus widget.
        fixture->form.activateWindow();
        return QTest::qWaitForWindowActive(&fixture->form, TestSupport::kProgramWaitMs) ? fixture.get() : nullptr;
    }
    bool idle() const
    {
        // A fixture that was not started counts as idle, so TearDown can call this after a row
        // that gave up early. With a fixture present the call waits for it, and a false result
        // means its work did not end.
        return (!editor || editor->host().waitForIdle()) && (!functions || functions->idle());
    }
};

// One row of the parameterized suites. The tables are static data, built before main runs, when no
// widget can exist yet; so a row holds a function that builds the page inside the test instead of
// the page itself.
struct Page
{
    // Becomes the test's name through NamedBy, and GoogleTest refuses two cases of the same name
    // in one instantiation, so a new row needs a name its table does not have yet.
    const char *name;
    std::function<Shown(Fixtures &)> show;
};

// GoogleTest finds this overload by argument lookup and uses it to describe a failing case.
// Without it the report would show the raw bytes of a struct that holds a std::function.
void PrintTo(const Page &page, std::ostream *out)
{
    *out << page.name;
}

// Types a new name over the field's text.
std::function<void()> Rename(QWidget *field)
{
    return [field] {
        field->setFocus(Qt::TabFocusReason);
        // Selecting the whole text makes the keys replace it, so "Opening" becomes "Hall" and not
        // a mix of both; the cue rows compare the stored name for equality. A field that is not a
        // QLineEdit gets the keys at its cursor.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClicks(field, QStringLiteral("Hall"));
    };
}

// A list editor of numbered records: two records in its folder, the first
// one chosen and read, its name field the one edited.
// Types the text over the field's text.
std::function<void()> Retype(QWidget *field, const QString &text)
{
    return [field, text] {
        field->setFocus(Qt::TabFocusReason);
        // Replacing matters for numbers above all: over a selected "3" the key 9 gives record 9,
        // while 9 added to the old text would name another record and the file the row waits for
        // would not appear.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClicks(field, text);
    };
}

// What a field's edit types, and where the show then holds it: a new name in
// the record's file, a free number as the file of that number, another value
// as a file that differs from the one read.
enum class Typed { Name, Number, Value };

// Whether the file's bytes are no longer these.
std::function<bool()> Changed(const QString &file, const QByteArray &before)
{
    // The old bytes are kept by value from the time the row was built. A file that is missing or
    // cannot be opened counts as not changed, so a record that vanished does not pass for one that
    // was stored.
    return [file, before] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) && read.readAll() != before;
    };
}

QByteArray Bytes(const QString &file)
{
    // Reads the file at the moment of the call, which makes the result a baseline for Changed. A
    // file that cannot be opened gives an empty array, the same as an empty file.
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

// Makes the row for one list editor. The callers name Panel and Record themselves, as neither can
// be deduced from a lambda. nameField picks the field to edit, whatever its kind; typed decides
// how the stored record is recognised; value is read for Typed::Value alone; setUp, when given,
// changes both records before they are written.
template<class Panel, class Record>
Page Numbered(const char *name, const char *folder, qint64 resType, std::function<QWidget *(Panel *)> nameField,
              Typed typed = Typed::Name, const char *value = "", std::function<void(Record &)> setUp = {})
{
    // The copy capture takes folder and value as bare pointers. That holds because the rows pass
    // string literals, which live as long as the program; a pointer into a temporary string would
    // be dangling by the time the test runs.
    return { name, [=](Fixtures &fixtures) -> Shown {
                EditorFixture *started = fixtures.start(fixtures.editor);
                if (!started)
                    return {};
                EditorFixture &f = *started;
                // Written before the panel is shown, so both files are there when it lists the
                // folder. The numbers 3 and 5 leave 9 free for the rows that renumber, and 3, the
                // lower one, is the record the checks below look for.
                for (const qint64 number : { 3, 5 }) {
                    auto res = std::make_shared<Record>();
                    res->resID = number;
                    res->resType = resType;
                    res->valid = true;
                    // Runs before StringValue turns the record into text, so what it sets, such as
                    // a DMX trigger's mode, is in the file the editor reads.
                    if (setUp)
                        setUp(*res);
                    // EXPECT and not ASSERT, because ASSERT returns without a value and does not
                    // compile in a function with a result. A failed write still ends the row: the
                    // list does not reach two rows and the wait below gives up.
                    EXPECT_TRUE(f.show.write(QLatin1String(folder) + u'/' + res->FileName(), res->StringValue()));
                }
                auto *panel = new Panel;
                f.view->ShowPanel(panel, {});
                MVResourceListBox *list = panel->ObjectList();
                // The order counts: two rows listed, the list loaded, row 0 selected, then the
                // properties no longer held. The chain stops at the first step that fails, so a
                // later one does not work on a half-filled list, and the empty Shown makes the
                // test fail.
                if (!TestSupport::waitFor([&] { return list->RowCount() == 2; })
                    || !NumberedRecordListSupport::Loaded(f, list, panel->LoadIndicator())
                    || !NumberedRecordListSupport::Select(f, list, 0)
                    || !TestSupport::waitFor([&] { return !panel->propertiesHeld(); }))
                    return {};
                QWidget *field = nameField(panel);
                // A throwaway record spells its own file name from its number and type, so this
                // template needs no knowledge of how each kind of record is named. It captures f
                // by reference and is called only while this function runs; the checks that live
                // longer hold the finished path.
                const auto fileOf = [&f, folder, resType](qint64 number) {
                    Record record;
                    record.resID = number;
                    record.resType = resType;
                    return f.show.file(QLatin1String(folder) + u'/' + record.FileName());
                };
                // Neither record has the number 9, so its file can appear only once the renumbered
                // record is stored. The timecode row goes this way with its TimeField: there too,
                // typing 9 is expected to give the file of number 9.
                if (typed == Typed::Number) {
                    const QString renumbered = fileOf(9);
                    return { panel, panel->RevertButton(), panel->ApplyButton(), field, Retype(field, "9"),
                             [renumbered] { return QFile::exists(renumbered); } };
                }
                const QString file = fileOf(3);
                // The baseline is read here, after the record was loaded and before the edit, so a
                // later write is what makes the bytes differ. The check asks for a difference and
                // does not look for the typed value in the file.
                if (typed == Typed::Value)
                    return { panel,
                             panel->RevertButton(),
                             panel->ApplyButton(),
                             field,
                             Retype(field, QString::fromUtf8(value)),
                             Changed(file, Bytes(file)) };
                // The raw bytes are searched, with no parsing. Nothing above gives a record the
                // name "Hall", so finding it in the file of record 3 means the edit was stored
                // there.
                return { panel, panel->RevertButton(), panel->ApplyButton(), field, Rename(field), [file] {
                            QFile read(file);
                            return read.open(QIODevice::ReadOnly) && read.readAll().contains("Hall");
                        } };
            } };
}

// The cue list (or a zone's presets), its first record on the General tab.
enum class CueField { Name, Number, Fade, Follow, Link };

// Cues need a builder apart from Numbered: their files lie in a folder per stack or zone, and
// their fields belong to a properties panel that has to be brought up through a tab. cueIdiom true
// makes cues in the stack Main, false makes presets in the zone Front.
Page Cues(const char *name, bool cueIdiom, CueField typed = CueField::Name)
{
    return { name, [=](Fixtures &fixtures) -> Shown {
                EditorFixture *started = fixtures.start(fixtures.editor);
                if (!started)
                    return {};
                EditorFixture &f = *started;
                const QString stack = cueIdiom ? QStringLiteral("Main") : QStringLiteral("Front");
                for (const qint64 number : { 100, 200 }) {
                    CueResource cue(number);
                    cue.name = QStringLiteral("Opening");
                    cue.type = cueIdiom ? CueResource::Cue : CueResource::Preset;
                    cue.valid = true;
                    cue.rules = { RecordText(QStringLiteral("rule")) };
                    // A cue's number counts hundredths, a preset's counts whole numbers: 100 and
                    // 200 are written to 1.00.cue and 2.00.cue, but to 100.preset and 200.preset.
                    // The fixed ".00" is right because both numbers are multiples of 100.
                    const QString file = cueIdiom ? QStringLiteral("cues/Main/%1.00.cue").arg(number / 100)
                                                  : QStringLiteral("presets/Front/%1.preset").arg(number);
                    EXPECT_TRUE(f.show.write(file, cue.StringValue()));
                }
                auto *panel = new CuesEditorPanel(cueIdiom);
                f.view->ShowPanel(panel, stack);
                MVResourceListBox *list = panel->ObjectList();
                // Both conditions are needed. On a list still without rows the loop finds nothing
                // dirty, so the row count keeps an empty list from passing as fully read.
                const auto read = [list] {
                    for (int row = 0; row < list->RowCount(); ++row)
                        if (list->rowData(row)->dirty)
                            return false;
                    return list->RowCount() == 2;
                };
                if (!TestSupport::waitFor(read))
                    return {};
                // The row is set from code, so the handler for a user's choice is called by hand
                // afterwards. The tab comes next, and then propertiesPanel() is tested, since it
                // may still be null and the fields are taken from it.
                list->setSelectedRow(0);
                panel->ObjectList_UserChanged();
                panel->ShowTabPanel(CuesEditorPanel::kGeneralTab);
                if (!panel->propertiesPanel() || !f.host().waitForIdle())
                    return {};
                CuePropertiesPanel *props = panel->propertiesPanel();
                const QString first = f.show.file(cueIdiom ? QStringLiteral("cues/Main/1.00.cue")
                                                           : QStringLiteral("presets/Front/100.preset"));
                // The first record as the show now holds it.
                const auto holds = [first](std::function<bool(const CueResource &)> check) {
                    // Parses the file anew at each call, so a check compares a value of the record
                    // and not its spelling in the file. A file that cannot be opened counts as not
                    // holding the value.
                    return [first, check] {
                        QFile read(first);
                        if (!read.open(QIODevice::ReadOnly))
                            return false;
                        CueResource cue(-1);
                        cue.setStringValue(read.readAll());
                        return check(cue);
                    };
                };
                switch (typed) {
                // A typed 7 is expected in 7.00.cue for a cue and in 7.preset for a preset. Both
                // are free, since the two records are 1.00 and 2.00, or 100 and 200.
                case CueField::Number: {
                    const QString renumbered = f.show.file(cueIdiom ? QStringLiteral("cues/Main/7.00.cue")
                                                                    : QStringLiteral("presets/Front/7.preset"));
                    QWidget *field = props->NumberField();
                    return { panel, panel->RevertButton(), panel->ApplyButton(), field, Retype(field, "7"),
                             [renumbered] { return QFile::exists(renumbered); } };
                }
                case CueField::Fade: {
                    QWidget *field = props->FadeField();
                    // Comparing floats with == is exact here because 4.5 has an exact binary form;
                    // a value such as 4.1 would depend on how the text is parsed and rounded.
                    return { panel, panel->RevertButton(), panel->ApplyButton(), field, Retype(field, "4.5"),
                             holds([](const CueResource &cue) { return cue.fadeUpTime == 4.5f; }) };
                }
                case CueField::Follow:
                case CueField::Link: {
                    // Both fields get a "3" and are judged by the file's bytes having changed, so
                    // a store that altered something else in the record would satisfy this check
                    // too.
                    QWidget *field = typed == CueField::Follow ? props->FollowField() : props->LinkField();
                    return { panel,         panel->RevertButton(),   panel->ApplyButton(),
                             field,         Retype(field, "3"), Changed(first, Bytes(first)) };
                }
                // Leaves the switch for the return below it. With each field listed and no
                // default, a compiler that warns about unhandled enumerators points here when a
                // new CueField is added.
                case CueField::Name:
                    break;
                }
                QWidget *field = props->NameField();
                return { panel, panel->RevertButton(), panel->ApplyButton(), field, Rename(field),
                         holds([](const CueResource &cue) { return cue.name == QStringLiteral("Hall"); }) };
            } };
}

// Functions or event handlers, one of them chosen, its code typed into.
Page Functions(const char *name, bool eventMode)
{
    return { name, [=](Fixtures &fixtures) -> Shown {
                FunctionsFixture *started = fixtures.start(fixtures.functions);
                if (!started)
                    return {};
                FunctionsFixture &f = *started;
                // A handler's file is named by its object and event, Lamp1.onStart, and the
                // object's name is passed as well; a function's file carries its name alone. Both
                // start with the code "x".
                const bool written = eventMode
                    ? f.writeFunction("handlers/Lamp1.onStart.code", "onStart", "x", "Lamp1")
                    : f.writeFunction("functions/Fade.code", "Fade", "x");
                // A failed write leaves panel null, so it ends in the same empty Shown as a panel
                // that does not open.
                FunctionsEditorPanel *panel = written ? f.open(eventMode, 1) : nullptr;
                if (!panel)
                    return {};
                f.select(eventMode ? QStringLiteral("onStart") : QStringLiteral("Fade"));
                QWidget *field = panel->CodeField();
                // The stored check at the end is left empty, and calling an empty std::function
                // throws. The tab test does not call it and RecordFieldKeys turns such a row down,
                // so this row belongs in kPages and not in kReturnCases.
                return { panel, panel->RevertButton(), panel->ApplyButton(), field, [field] {
                            field->setFocus(Qt::TabFocusReason);
                            // Nothing is selected first, so the code is added to and not replaced.
                            // Any change will do, as this row needs no more than Revert and Apply
                            // turning on.
                            QTest::keyClicks(field, QStringLiteral(" + 1"));
                        },
                         {} };
            } };
}

// The variables list, a default value typed into its first row.
Page Variables()
{
    return { "variables", [](Fixtures &fixtures) -> Shown {
                EditorFixture *started = fixtures.start(fixtures.editor);
                if (!started)
                    return {};
                EditorFixture &f = *started;
                VariablesEditorPanel *panel = VariablesPage::Open(
                    f, QByteArray("variables = (\n { name = \"level\"; value = \"1\"; },\n"
                                  " { name = \"mode\"; value = \"day\"; }\n);\n"));
                QTableView *list = panel->List();
                // The table itself is given as the field, not the cell's editor: the editor closes
                // on Enter, and the walk needs a widget that is still there afterwards.
                return { panel, panel->RevertButton(), panel->ApplyButton(), list, [list] {
                            const QModelIndex value = list->model()->index(0, VariablesListModel::DefaultColumn);
                            list->setFocus(Qt::TabFocusReason);
                            list->setCurrentIndex(value);
                            list->edit(value);
                            // Opening the editor moves the focus into it, which is how it is
                            // reached here without knowing its type. Asked before edit(),
                            // focusWidget() would give the table.
                            QWidget *editor = QApplication::focusWidget();
                            QTest::keyClicks(editor, QStringLiteral("7"));
                            QTest::keyClick(editor, Qt::Key_Enter);
                        },
                         {} };
            } };
}

// The rows for the tab walk, one for each page. The number in a Numbered row is the record's
// resType, 2 for controls and 0 for the others; it goes into the written records and into the
// record that spells the file name, so both must agree.
const Page kPages[] = {
    Numbered<GroupsEditorPanel, GroupResource>("groups", "groups", 0,
                                               [](GroupsEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<TimersEditorPanel, TimerResource>("timers", "timers", 0,
                                               [](TimersEditorPanel *p) { return p->panelHeader()->NameField(); }),
    Numbered<MacrosEditorPanel, MacroResource>("macros", "macros", 0,
                                               [](MacrosEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<RulesEditorPanel, RuleResource>("rules", "rules", 0,
                                             [](RulesEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<ControlsEditorPanel, TriggerResource>(
        "controls", "controls", 2, [](ControlsEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers", "dmxtriggers", 0, [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<TimecodeEditorPanel, TimecodeResource>(
        "timecode", "timecode", 0, [](TimecodeEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<MIDIEditorPanel, MIDIResource>("midi", "midi", 0,
                                            [](MIDIEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<SerialEditorPanel, SerialResource>("serial", "serial", 0,
                                                [](SerialEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Cues("cues", true),
    Cues("presets", false),
    Functions("functions", false),
    Functions("handlers", true),
    Variables(),
};

// Shared by both suites. GoogleTest makes a new object for each test, so each one starts with a
// new window, sidebar and show and cannot see the edits of the one before.
class RecordPagesTabOrder : public ::testing::TestWithParam<Page>
{
protected:
    // Lets work still under way end before the fixtures are destroyed, and makes a queue that
    // never empties a failure of the test that left it so.
    void TearDown() override { EXPECT_TRUE(fixtures.idle()); }

    Fixtures fixtures;
};

TEST_P(RecordPagesTabOrder, TabFromTheLastFieldReachesRevertAndApplyAndShiftTabWalksBack)
{
    const Shown shown = GetParam().show(fixtures);
    ASSERT_TRUE(shown.page && shown.field) << "the page shows no record";
    // The edit must come before the walk: Revert and Apply are enabled by it, and Tab passes over
    // disabled buttons.
    shown.edit();
    // A cell's editor hands its text over on the next turn of the loop.
    ASSERT_TRUE(TestSupport::waitFor([&] { return shown.revert->isEnabled() && shown.apply->isEnabled(); }))
        << "the edit turns Revert and Apply on";
    // The walk's result is text and is compared with the empty string, so a failure prints what
    // the walk returned and not just true or false.
    EXPECT_EQ(TestSupport::FormTabWalk(fixtures.sidebar, shown.page, shown.field, shown.revert, shown.apply), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, RecordPagesTabOrder, ::testing::ValuesIn(kPages), TestSupport::NamedBy<&Page::name>());

// Each (page, field) that takes a line of text: a number field renumbers the
// record to a free number, every other field changes what its file holds. A
// preset has no Follow: or Link:.
const Page kReturnCases[] = {
    Numbered<GroupsEditorPanel, GroupResource>(
        "groups_number", "groups", 0, [](GroupsEditorPanel *p) { return p->propertiesPanel()->NumberField(); },
        Typed::Number),
    Numbered<GroupsEditorPanel, GroupResource>("groups_name", "groups", 0,
                                               [](GroupsEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<GroupsEditorPanel, GroupResource>(
        "groups_channel", "groups", 0, [](GroupsEditorPanel *p) { return p->propertiesPanel()->ChannelField(); },
        Typed::Value, "12"),
    Numbered<TimersEditorPanel, TimerResource>(
        "timers_number", "timers", 0, [](TimersEditorPanel *p) { return p->panelHeader()->NumberField(); },
        Typed::Number),
    Numbered<TimersEditorPanel, TimerResource>("timers_name", "timers", 0,
                                               [](TimersEditorPanel *p) { return p->panelHeader()->NameField(); }),
    Numbered<MacrosEditorPanel, MacroResource>(
        "macros_number", "macros", 0, [](MacrosEditorPanel *p) { return p->propertiesPanel()->NumberField(); },
        Typed::Number),
    Numbered<MacrosEditorPanel, MacroResource>("macros_name", "macros", 0,
                                               [](MacrosEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<RulesEditorPanel, RuleResource>(
        "rules_number", "rules", 0, [](RulesEditorPanel *p) { return p->propertiesPanel()->NumberField(); },
        Typed::Number),
    Numbered<RulesEditorPanel, RuleResource>("rules_name", "rules", 0,
                                             [](RulesEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<ControlsEditorPanel, TriggerResource>(
        "controls_number", "controls", 2, [](ControlsEditorPanel *p) { return p->propertiesPanel()->NumberField(); },
        Typed::Number),
    Numbered<ControlsEditorPanel, TriggerResource>(
        "controls_name", "controls", 2, [](ControlsEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers_number", "dmxtriggers", 0,
        [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->NumberField(); }, Typed::Number),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers_name", "dmxtriggers", 0, [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers_channel", "dmxtriggers", 0,
        [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->ChannelField(); }, Typed::Value, "12"),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers_range_low", "dmxtriggers", 0,
        [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->RangeLowField(); }, Typed::Value, "10"),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers_range_high", "dmxtriggers", 0,
        [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->RangeHighField(); }, Typed::Value, "200"),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers_submaster", "dmxtriggers", 0,
        [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->SubmasterField(); }, Typed::Value, "3",
        [](DMXTrigResource &t) { t.mode = DMXTrigResource::SubmasterControl; }),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers_delay", "dmxtriggers", 0,
        [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->DelayField(); }, Typed::Value, "250",
        [](DMXTrigResource &t) { t.mode = DMXTrigResource::ActOnChange; }),
    Numbered<TimecodeEditorPanel, TimecodeResource>(
        "timecode_time", "timecode", 0, [](TimecodeEditorPanel *p) { return p->propertiesPanel()->TimeField(); },
        Typed::Number),
    Numbered<TimecodeEditorPanel, TimecodeResource>(
        "timecode_name", "timecode", 0, [](TimecodeEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<MIDIEditorPanel, MIDIResource>(
        "midi_number", "midi", 0, [](MIDIEditorPanel *p) { return p->propertiesPanel()->NumberField(); },
        Typed::Number),
    Numbered<MIDIEditorPanel, MIDIResource>("midi_name", "midi", 0,
                                            [](MIDIEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<SerialEditorPanel, SerialResource>(
        "serial_number", "serial", 0, [](SerialEditorPanel *p) { return p->propertiesPanel()->NumberField(); },
        Typed::Number),
    Numbered<SerialEditorPanel, SerialResource>("serial_name", "serial", 0,
                                                [](SerialEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<SerialEditorPanel, SerialResource>(
        "serial_search_text", "serial", 0,
        [](SerialEditorPanel *p) { return p->propertiesPanel()->SearchTextField(); }, Typed::Value, "GO"),
    Cues("cues_number", true, CueField::Number),
    Cues("cues_name", true, CueField::Name),
    Cues("cues_fade", true, CueField::Fade),
    Cues("cues_follow", true, CueField::Follow),
    Cues("cues_link", true, CueField::Link),
    Cues("presets_number", false, CueField::Number),
    Cues("presets_name", false, CueField::Name),
    Cues("presets_fade", false, CueField::Fade),
};

// Derived to reuse the fixtures and TearDown, yet a suite of its own, so its tests run over
// kReturnCases and the tab walk does not.
class RecordFieldKeys : public RecordPagesTabOrder
{
protected:
    // The page shown and the field edited, the keys in the field.
    Shown edited()
    {
        Shown shown = GetParam().show(fixtures);
        EXPECT_TRUE(shown.page && shown.field && shown.stored) << "the page shows no record";
        // The EXPECT above records the failure but does not stop, so the empty Shown is returned
        // here and each test then stops at its own ASSERT on page.
        if (!shown.page || !shown.field || !shown.stored)
            return {};
        shown.edit();
        // Checked without a wait: keys typed into one of these fields turn Apply on at once,
        // unlike a table cell, whose text arrives a turn of the event loop later.
        EXPECT_TRUE(shown.apply->isEnabled()) << "the edit turns Apply on";
        EXPECT_EQ(QApplication::focusWidget(), shown.field);
        // Gives the later checks their meaning. If stored() were already true here, the Return
        // test would pass without the key having done anything.
        EXPECT_FALSE(shown.stored()) << "nothing is stored before the key";
        return shown;
    }
};

TEST_P(RecordFieldKeys, ReturnPressesApplyAndTheRecordIsStored)
{
    const Shown shown = edited();
    ASSERT_TRUE(shown.page);
    QTest::keyClick(shown.field, Qt::Key_Return);
    // The store goes through the host's queue, so the file is looked at once that has emptied;
    // asked straight after the key, stored() could still be false.
    ASSERT_TRUE(fixtures.idle());
    EXPECT_TRUE(shown.stored()) << "Return in the field stores the record";
    EXPECT_FALSE(shown.apply->isEnabled()) << "nothing is left to apply";
}

TEST_P(RecordFieldKeys, EscapePressesRevertAndNothingIsStored)
{
    const Shown shown = edited();
    ASSERT_TRUE(shown.page);
    QTest::keyClick(shown.field, Qt::Key_Escape);
    ASSERT_TRUE(fixtures.idle());
    EXPECT_FALSE(shown.apply->isEnabled()) << "the edit is reverted";
    // Apply is off after a store as well as after a revert, so the line above does not tell the
    // two apart. The unchanged show is what proves that Escape did not save.
    EXPECT_FALSE(shown.stored());
}

INSTANTIATE_TEST_SUITE_P(Fields, RecordFieldKeys, ::testing::ValuesIn(kReturnCases),
                         TestSupport::NamedBy<&Page::name>());

} // namespace
