// Every list editor on the list-editor base, over one table: the
// list's number checks (a move, a copy, a paste) find a taken number of the
// folder's own record kind, and the number column sorts by value, nine digits
// too; a pasted record's store is followed by the reload (live); the bar's
// buttons are Tab stops after the list that Space presses, named for readers;
// the keys that choose a record are heard as its name and number, and a
// record that could not be read says so.
#include "CaseNames.h"
#include "EditorFixture.h"
#include "NumberedRecordListSupport.h"
#include "ReaderListening.h"

#include "common/SystemHooks.h"
#include "common/files/PreferencesModule.h"
#include "controls/PopupKeys.h"
#include "controls/PopupPresses.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/splitter/SmartSplitter.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/ResourceBundle.h"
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
#include "TestSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct ListEditor
{
    const char *name;
    std::function<NumberedRecordEditorPanel *()> make;
    std::function<ResourcePtr()> newRecord;
    // Sets the record's name, as its Name column shows it.
    std::function<void(const ResourcePtr &, const QString &)> setName;
    const char *folder;
    // The kind of the folder's records (a shared control is a trigger of kind 2).
    qint64 resType;
    // What the device hears after a store.
    const char *reload;
    // The top of the bar between the list and the properties, before the user moves it.
    qint64 splitterTop;
    // The paste question for a taken number 5: its message and its explanation's last words.
    const char *pasteTaken;
    const char *pasteAsNew;
};

void PrintTo(const ListEditor &editor, std::ostream *out)
{
    *out << editor.name;
}

template<class Panel> std::function<NumberedRecordEditorPanel *()> Make()
{
    return [] {
        return new Panel;
    };
}

template<class Record> std::function<ResourcePtr()> New()
{
    return [] {
        return std::make_shared<Record>();
    };
}

template<class Record> std::function<void(const ResourcePtr &, const QString &)> Namer()
{
    return [](const ResourcePtr &res, const QString &name) {
        std::static_pointer_cast<Record>(res)->name = name;
    };
}

const ListEditor kEditors[] = {
    { "controls", Make<ControlsEditorPanel>(), New<TriggerResource>(), Namer<TriggerResource>(), "controls", 2, "LOAD STATIONS", 257,
      "Shared Control 5 already exists.", "paste as a new Shared Control?" },
    { "rules", Make<RulesEditorPanel>(), New<RuleResource>(), Namer<RuleResource>(), "rules", 0, "LOAD STATIONS", 257,
      "Rule 5 already exists.", "paste as a new rule?" },
    { "timers", Make<TimersEditorPanel>(), New<TimerResource>(), Namer<TimerResource>(), "timers", 0, "LOAD TIMERS", 258,
      "Timer 5 already exists.", "paste as a new timer?" },
    { "dmxtriggers", Make<DMXTriggersEditorPanel>(), New<DMXTrigResource>(), Namer<DMXTrigResource>(), "dmxtriggers", 0, "LOAD DMXTRIG",
      257, "DMX Trigger 5 already exists.", "paste as a new dmx trigger?" },
    { "timecode", Make<TimecodeEditorPanel>(), New<TimecodeResource>(), Namer<TimecodeResource>(), "timecode", 0, "LOAD TIMECODE", 257,
      "Timecode Event 00:00:00:05 already exists.", "paste as a new timecode event?" },
    { "midi", Make<MIDIEditorPanel>(), New<MIDIResource>(), Namer<MIDIResource>(), "midi", 0, "LOAD MIDI", 257,
      "MIDI Event 5 already exists.", "paste as a new midi event?" },
    { "serial", Make<SerialEditorPanel>(), New<SerialResource>(), Namer<SerialResource>(), "serial", 0, "LOAD SERIAL", 257,
      "Serial Event 5 already exists.", "paste as a new serial event?" },
    { "macros", Make<MacrosEditorPanel>(), New<MacroResource>(), Namer<MacroResource>(), "macros", 0, "LOAD MACROS", 258,
      "Macro 5 already exists.", "paste as a new macro?" },
    { "groups", Make<GroupsEditorPanel>(), New<GroupResource>(), Namer<GroupResource>(), "groups", 0, "LOAD GROUPS", 258,
      "Group 5 already exists.", "paste as a new group?" },
};

// The editor under test, with the show offline or live at the device double.
template<class Param> class ListEditorTest : public ::testing::TestWithParam<Param>
{
protected:
    virtual const ListEditor &editor() const = 0;

    void TearDown() override
    {
        if (panel) {
            EXPECT_TRUE(f.host().waitForIdle());
        }
    }

    ResourcePtr record(qint64 number) const
    {
        ResourcePtr res = editor().newRecord();
        res->resID = number;
        res->resType = editor().resType;
        res->valid = true;
        return res;
    }
    // The records numbered so written into the folder, then the panel shown.
    void open(const QList<qint64> &numbers, bool live = false, const DeviceDoubleOptions &options = {})
    {
        ASSERT_TRUE(f.start(live, options));
        const QString folder = QLatin1String(editor().folder);
        ASSERT_TRUE(f.show.mkpath(folder));
        for (qint64 number : numbers) {
            const ResourcePtr res = record(number);
            ASSERT_TRUE(f.show.write(folder + u'/' + res->FileName(), res->StringValue()));
        }
        panel = editor().make();
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == numbers.size(); }));
        ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
    }
    MVResourceListBox *list() const { return panel->ObjectList(); }
    QList<qint64> listedNumbers() const
    {
        QList<qint64> numbers;
        for (const QString &cell : NumberedRecordListSupport::Cells(list(), panel->numberColumn()))
            numbers << cell.section(u'/', 0, 0).toLongLong();
        return numbers;
    }
    // The question that `ask` raises, answered with button, once the answer
    // is in (empty when none was asked).
    QString question(int button, const std::function<void(std::function<void(bool)>)> &ask, bool &ok)
    {
        f.hooks.answerNextMessages({ button });
        const qsizetype before = f.hooks.messages.size();
        std::optional<bool> answer;
        ask([&answer](bool given) { answer = given; });
        EXPECT_TRUE(TestSupport::waitFor([&] { return answer.has_value(); }));
        ok = answer.value_or(true);
        return f.hooks.messages.size() > before ? f.hooks.messages.last().text : QString();
    }

    EditorFixture f;
    NumberedRecordEditorPanel *panel = nullptr;
};

class NumberedRecordEditors : public ListEditorTest<ListEditor>
{
protected:
    const ListEditor &editor() const override { return GetParam(); }
};

TEST_P(NumberedRecordEditors, EveryNumberCheckFindsATakenNumberOfItsKind)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }));
    const MVResourceListRowDataRef three = list()->rowData(0);
    ASSERT_EQ(three->resID, 3);
    const ResourcePtr res = three->res;

    // Renumbering (Apply, New, a change of row) onto 5 asks first.
    res->newResID = 5;
    bool ok = true;
    const auto move = [&](std::function<void(bool)> done) {
        list()->VerifyResourceMove(res, "A", "B", QString(), std::move(done));
    };
    EXPECT_TRUE(question(1, move, ok).contains("overwrite the existing B"));
    EXPECT_FALSE(ok) << "Cancel";
    res->newResID = -1;

    // Duplicating onto 5 asks; onto 9 not.
    const auto copyTo = [&](qint64 number) {
        return [this, number](std::function<void(bool)> done) {
            list()->VerifyResourceCopy(number, "A", "B", QString(), std::move(done));
        };
    };
    EXPECT_TRUE(question(1, copyTo(5), ok).contains("overwrite the existing B"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(question(1, copyTo(9), ok), QString());
    EXPECT_TRUE(ok) << "a free number";

    // A pasted record numbered 5 asks before it replaces the listed one.
    const ResourcePtr pasted = record(5);
    const auto paste = [&](std::function<void(bool)> done) {
        list()->PasteResource(pasted, [done] { done(false); });
    };
    EXPECT_EQ(question(2, paste, ok).toStdString(), GetParam().pasteTaken);
    EXPECT_TRUE(f.hooks.messages.last().explanation.endsWith(QLatin1String(GetParam().pasteAsNew)))
        << qPrintable(f.hooks.messages.last().explanation);
    EXPECT_EQ(list()->RowCount(), 2) << "Cancel pastes nothing";
}

// A click below the last row selects nothing: the properties empty and
// Delete is off, so it deletes nothing.
TEST_P(NumberedRecordEditors, AClickBelowTheLastRowClearsTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }));
    ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), 1));
    ASSERT_TRUE(panel->DeleteButton()->isEnabled());
    ASSERT_EQ(list()->selectIDAfterRefresh, 5);
    const QRect last = list()->CellRect(1, 2);
    ASSERT_LT(last.bottom() + last.height(), list()->viewport()->height());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, last.center() + QPoint(0, last.height() * 2));
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    EXPECT_EQ(list()->selectIDAfterRefresh, -1);
    EXPECT_TRUE(panel->viewPath().isEmpty()) << "the properties show no record";
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(list()->RowCount(), 2);
}

// The file of the row shown went before its read (404): the row goes and no
// other row is left chosen without its fields.
TEST_P(NumberedRecordEditors, AShownRowWhoseFileWentLeavesNoRowChosen)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }));
    ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), 1));
    list()->rowData(1)->dirty = true;
    panel->FILE_ReceiveError(404, list()->rowData(1)->res->Path(), QVariant());
    EXPECT_EQ(listedNumbers(), QList<qint64>({ 3 }));
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), 0));
    EXPECT_TRUE(panel->viewPath().endsWith(record(3)->FileName())) << qPrintable(panel->viewPath());
}

// Before the user moves it, the bar stands at its design place.
TEST_P(NumberedRecordEditors, TheSplitterFirstStandsAtItsDesignPlace)
{
    if (PreferencesModule::Prefs *prefs = PreferencesModule::Preferences())
        prefs->mPreferences = QJsonObject();
    ASSERT_NO_FATAL_FAILURE(open({ 3 }));
    EXPECT_EQ(panel->Splitter()->position(), GetParam().splitterTop);
}

// The number column sorts by value: 100000000 after 20000000.
TEST_P(NumberedRecordEditors, TheNumberColumnSortsByValue)
{
    ASSERT_NO_FATAL_FAILURE(open({ 100000000, 20000000, 3 }));
    EXPECT_EQ(listedNumbers(), QList<qint64>({ 3, 20000000, 100000000 }));
}

// A pasted record's store is followed by the reload, as an Apply's is.
TEST_P(NumberedRecordEditors, APastedRecordIsFollowedByTheReload)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3 }, true));
    ResourceBundle bundle;
    const ResourcePtr pasted = record(7);
    bundle.AddResource(pasted, 7, GetParam().resType);
    bundle.CopyToClipboard();
    EXPECT_TRUE(list()->MenuEditPaste());
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return f.commands().contains(QLatin1String(GetParam().reload)); }));
    EXPECT_TRUE(f.show.exists(QLatin1String(GetParam().folder) + u'/' + pasted->FileName()));
}

// Tab walks from the list to New, Delete and the extras button, each named
// for assistive readers; Space on New adds a record to the list, Space on
// Delete asks and removes the record's file, as their clicks do.
TEST_P(NumberedRecordEditors, TheBarButtonsAreTabStopsThatSpacePresses)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }));
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
    ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), 1));
    list()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list()->hasFocus());
    const QList<std::pair<SuperSpriteButton *, QString>> bar = {
        { panel->NewButton(), QStringLiteral("New ") },
        { panel->DeleteButton(), QStringLiteral("Delete ") },
        { panel->SettingsButton(), QStringLiteral("Extras") },
    };
    for (const auto &[button, name] : bar) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button) << "Tab reaches " << name.toStdString();
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(spoken, nullptr);
        EXPECT_TRUE(spoken->text(QAccessible::Name).startsWith(name))
            << spoken->text(QAccessible::Name).toStdString();
    }

    const QString folder = QLatin1String(GetParam().folder);
    const QString file = folder + u'/' + record(5)->FileName();
    ASSERT_TRUE(f.show.exists(file));
    panel->DeleteButton()->setFocus(Qt::TabFocusReason);
    f.hooks.answerNextMessages({ 0 });
    QTest::keyClick(panel->DeleteButton(), Qt::Key_Space);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists(file); })) << "Space deletes the record";
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 1; }));
    ASSERT_TRUE(f.host().waitForIdle());

    panel->NewButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->NewButton(), Qt::Key_Space);
    EXPECT_EQ(list()->RowCount(), 2) << "Space adds a record";
    EXPECT_EQ(list()->selectedRow() >= 0 ? list()->rowData(list()->selectedRow())->resID : -1, 4);
}

// Extras opened by a click and chosen by the keys (End, Return: its last
// item, Refresh) lists the folder anew and closes, so the user's next click
// chooses the row clicked: left open (End did nothing, Return lit
// "Duplicate…"), the menu took that click on an X server and the Delete
// after it went to the row still chosen.
TEST_P(NumberedRecordEditors, ExtrasByEndAndReturnRefreshesAndLeavesNoMenuOpen)
{
    PopupKeys::Install(qApp);
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }));
    ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), 1));
    QSignalSpy listings(list(), &MVResourceListBox::Loading);
    QTest::mouseClick(panel->SettingsButton(), Qt::LeftButton);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "the click opens Extras";
    QTest::keyClick(menu, Qt::Key_End);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(QApplication::activePopupWidget()) << "a menu is left open to take the next click";
    EXPECT_TRUE(listings.contains(QVariantList { true })) << "Refresh did not run";
    ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
    EXPECT_TRUE(NumberedRecordListSupport::Select(f, list(), 0));
    EXPECT_TRUE(panel->viewPath().endsWith(record(3)->FileName())) << qPrintable(panel->viewPath());
}

// A click on a row while Extras is open (opened and left, nothing chosen)
// closes it and chooses the row clicked, as with no menu open: on an X server
// it only closed the menu, and the Delete after it dropped the new record
// still chosen without a question.
TEST_P(NumberedRecordEditors, AClickOnARowPastTheOpenExtrasChoosesThatRow)
{
    PopupPresses::Install(qApp);
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }));
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_EQ(list()->RowCount(), 3);
    ASSERT_NE(list()->selectedRow(), 0);
    QTest::mouseClick(panel->SettingsButton(), Qt::LeftButton);
    ASSERT_TRUE(qobject_cast<QMenu *>(QApplication::activePopupWidget())) << "the click opens Extras";
    // As the window system gives it: to the window, where the open menu takes it first.
    QWindow *window = list()->window()->windowHandle();
    const QPoint at = list()->viewport()->mapTo(list()->window(), list()->CellRect(0, 2).center());
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    EXPECT_TRUE(TestSupport::waitFor([&] { return list()->selectedRow() == 0; }))
        << "the row clicked is not chosen: " << list()->selectedRow();
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_FALSE(QApplication::activePopupWidget()) << "a menu is left open";
    EXPECT_TRUE(panel->viewPath().endsWith(record(3)->FileName())) << qPrintable(panel->viewPath());
}

// Each key that chooses a record is heard as the record, its name and then
// its number, not as the live column's dot or the number's cell alone; the
// first Down from the chosen first row is heard too.
TEST_P(NumberedRecordEditors, EachKeyThatChoosesARecordIsHeardAsItsNameThenItsNumber)
{
    ASSERT_TRUE(f.start(false));
    const QString folder = QLatin1String(GetParam().folder);
    ASSERT_TRUE(f.show.mkpath(folder));
    const QList<qint64> numbers = { 3, 5, 7 };
    for (qint64 number : numbers) {
        const ResourcePtr res = record(number);
        const QString file = folder + u'/' + res->FileName();
        GetParam().setName(res, QStringLiteral("Record %1").arg(number));
        ASSERT_TRUE(f.show.write(file, res->StringValue()));
    }
    panel = GetParam().make();
    f.view->ShowPanel(panel, {});
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == numbers.size(); }));
    ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
    const int nameColumn = panel->numberColumn() + 1;
    ASSERT_EQ(NumberedRecordListSupport::Cells(list(), nameColumn),
              QStringList({ "Record 3", "Record 5", "Record 7" }));
    const QString numberHeading = list()->listModel()->headerData(panel->numberColumn(), Qt::Horizontal, Qt::DisplayRole).toString();

    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
    const ReaderListening reader;
    list()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(list()->selectedRow(), -1);
    // The first Down chooses the first record, and is heard.
    const struct
    {
        Qt::Key key;
        int row;
    } steps[] = { { Qt::Key_Down, 0 }, { Qt::Key_Down, 1 }, { Qt::Key_End, 2 }, { Qt::Key_Home, 0 }, { Qt::Key_Down, 1 } };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.row);
        ReaderListening::clear();
        QTest::keyClick(list(), step.key);
        ASSERT_TRUE(f.host().waitForIdle());
        EXPECT_EQ(list()->selectedRow(), step.row);
        EXPECT_EQ(ReaderListening::last(), QStringLiteral("Record %1").arg(numbers[step.row]))
            << "heard: " << qPrintable(ReaderListening::heard().join(QStringLiteral(" | ")));
        const QString number = list()->listModel()->AccessibleText(step.row, panel->numberColumn());
        EXPECT_TRUE(number.endsWith(QString::number(numbers[step.row]))) << qPrintable(number);
        EXPECT_EQ(ReaderListening::lastDescription(), numberHeading + u' ' + number);
    }
    // A press on the number's cell leaves the focus on the record's name.
    ReaderListening::clear();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(2, panel->numberColumn()).center());
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(ReaderListening::last(), "Record 7");
}

// A record whose file could not be read (its text no record) wears the
// warning badge and says so to a reader after its
// number, and its number reads at 4.5:1 on the row, light and dark (the
// orange it had read 2.2:1 on the light list).
TEST_P(NumberedRecordEditors, ARecordThatCouldNotBeReadSaysSoReadably)
{
    ASSERT_TRUE(f.start(false));
    const QString folder = QLatin1String(GetParam().folder);
    ASSERT_TRUE(f.show.mkpath(folder));
    const ResourcePtr readable = record(3);
    ASSERT_TRUE(f.show.write(folder + u'/' + readable->FileName(), readable->StringValue()));
    ASSERT_TRUE(f.show.write(folder + u'/' + record(4)->FileName(), "not a record"));
    panel = GetParam().make();
    f.view->ShowPanel(panel, {});
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 2; }));
    ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
    ASSERT_FALSE(list()->rowData(1)->res->valid);
    // Its text is no record: the warning badge, as a failed read has.
    EXPECT_EQ(list()->listModel()->Badges(1).size(), 1);
    EXPECT_TRUE(list()->listModel()->Badges(0).isEmpty());

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list());
    ASSERT_TRUE(table && table->tableInterface());
    const QString heading = list()->listModel()->headerData(panel->numberColumn(), Qt::Horizontal, Qt::DisplayRole).toString();
    // A record without a name is heard as the paste question names it.
    const QString label = QString::fromUtf8(GetParam().pasteTaken).section(QStringLiteral(" already exists."), 0, 0);
    for (int row : { 0, 1 }) {
        QAccessibleInterface *name = table->tableInterface()->cellAt(row, panel->numberColumn() + 1);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(QAccessible::Name), row == 0 ? QString(label).replace(u'5', u'3') : QString(label).replace(u'5', u'4'));
        const QString number = list()->listModel()->AccessibleText(row, panel->numberColumn());
        EXPECT_EQ(name->text(QAccessible::Description), heading + u' ' + number + (row == 1 ? ", not loaded" : ""));
    }
    TestSupport::inEachAppearance([&](const QString &look) {
        list()->viewport()->repaint();
        const QImage shot = list()->viewport()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QRect cell = list()->CellRect(1, panel->numberColumn());
        const QRect area = QRectF(QPointF(cell.topLeft()) * ratio, QSizeF(cell.size()) * ratio).toRect();
        EXPECT_GE(TestSupport::strongestContrast(shot, area), 4.5) << qPrintable(look);
    });
}

INSTANTIATE_TEST_SUITE_P(Editors, NumberedRecordEditors, ::testing::ValuesIn(kEditors),
                         TestSupport::NamedBy<&ListEditor::name>());

// The highest number each editor's records take: a shared control's is what
// the device's commands name (1 to 999), the others' the device's record
// numbers (1 to 99999).
qint64 HighestNumber(const ListEditor &editor)
{
    return std::string_view(editor.name) == "controls" ? 999 : 99999;
}

// The device's Group command names a group from 0; the others start at 1.
qint64 LowestNumber(const ListEditor &editor)
{
    return std::string_view(editor.name) == "groups" ? 0 : 1;
}

// The editors whose Number: is typed as digits and whose range starts at 1,
// where an emptied Number: (0) names no record.
std::vector<ListEditor> FromOne()
{
    std::vector<ListEditor> editors;
    for (const ListEditor &editor : kEditors)
        if (std::string_view(editor.name) != "timecode" && LowestNumber(editor) == 1)
            editors.push_back(editor);
    return editors;
}

// The editors whose Number: is typed as digits (a timecode event's is its time).
std::vector<ListEditor> ByNumber()
{
    std::vector<ListEditor> editors;
    for (const ListEditor &editor : kEditors)
        if (std::string_view(editor.name) != "timecode")
            editors.push_back(editor);
    return editors;
}

class NumberNoRecordHas : public ListEditorTest<std::tuple<ListEditor, bool>>
{
protected:
    const ListEditor &editor() const override { return std::get<0>(GetParam()); }
    bool live() const { return std::get<1>(GetParam()); }

    // The Number: of the record shown, once it can be typed into.
    QLineEdit *numberField()
    {
        QLineEdit *field = nullptr;
        const bool shown = TestSupport::waitFor([&] {
            if (panel->propertiesHeld())
                return false;
            for (QLabel *label : panel->findChildren<QLabel *>())
                if (label->text() == QLatin1String("Number:") && label->isVisible())
                    field = qobject_cast<QLineEdit *>(label->buddy());
            return field && field->isEnabled() && f.host().waitForIdle(0);
        });
        return shown ? field : nullptr;
    }
};

// An emptied Number: (it reads 0) or a typed 0 is a number New never gives:
// the Apply button and another row chosen refuse it at once, told once, and
// keep the edit as typed; no record 0 is stored, the record keeps its number.
TEST_P(NumberNoRecordHas, IsRefusedAtOnceAndTheEditKept)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }, live()));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(0, 2).center());
    ASSERT_EQ(list()->selectedRow(), 0);
    const std::vector<std::pair<const char *, std::function<void(QLineEdit *)>>> numbers {
        { "emptied",
          [](QLineEdit *field) {
              field->setFocus();
              field->selectAll();
              QTest::keyClick(field, Qt::Key_Backspace);
          } },
        { "0",
          [](QLineEdit *field) {
              field->setFocus();
              field->selectAll();
              QTest::keyClicks(field, "0");
          } },
    };
    const std::vector<std::pair<const char *, std::function<void()>>> ways {
        { "Apply", [&] { QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton); } },
        { "record 5 chosen",
          [&] { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(1, 2).center()); } },
    };
    const QString folder = QLatin1String(editor().folder);
    const QString zero = folder + u'/' + record(0)->FileName();
    for (const auto &[number, enter] : numbers) {
        for (const auto &[way, leave] : ways) {
            SCOPED_TRACE(std::string(number) + ", then " + way);
            QLineEdit *field = numberField();
            ASSERT_TRUE(field) << "Number: shown";
            enter(field);
            ASSERT_TRUE(panel->touched());
            const QString typed = field->text();
            const qsizetype toldBefore = f.hooks.messages.size();
            leave();
            ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() > toldBefore; })) << "refused at once";
            ASSERT_TRUE(f.host().waitForIdle());
            EXPECT_EQ(f.hooks.messages.size(), toldBefore + 1) << "told once";
            const QString told = f.hooks.messages.last().text;
            EXPECT_TRUE(
                told.startsWith(QStringLiteral("That "))
                && told.endsWith(QStringLiteral(" number from 1 to %1.").arg(HighestNumber(editor()))))
                << told.toStdString();
            EXPECT_EQ(list()->selectedRow(), 0) << "the list stays on the edit";
            EXPECT_TRUE(panel->touched()) << "the edit is kept";
            field = numberField();
            ASSERT_TRUE(field);
            EXPECT_TRUE(field->text() == typed || (typed.isEmpty() && field->text() == QStringLiteral("0")))
                << "as typed (an emptied Number: reads 0): " << field->text().toStdString();
            EXPECT_EQ(listedNumbers(), (QList<qint64> { 3, 5 }));
            EXPECT_FALSE(f.show.exists(zero)) << "no record 0 stored";
            EXPECT_TRUE(f.show.exists(folder + u'/' + record(3)->FileName())) << "nothing moved";
        }
    }
    // A number New could give: stored under it.
    QLineEdit *field = numberField();
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "7");
    const qsizetype toldBefore = f.hooks.messages.size();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && f.host().waitForIdle(0); }));
    EXPECT_EQ(f.hooks.messages.size(), toldBefore);
    EXPECT_EQ(listedNumbers(), (QList<qint64> { 5, 7 }));
    EXPECT_TRUE(f.show.exists(folder + u'/' + record(7)->FileName()));
    EXPECT_FALSE(f.show.exists(zero));
}

INSTANTIATE_TEST_SUITE_P(Editors, NumberNoRecordHas,
                         ::testing::Combine(::testing::ValuesIn(FromOne()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ListEditor, bool>> &info) {
                             return TestSupport::caseName(std::string(std::get<0>(info.param).name)
                                                          + (std::get<1>(info.param) ? "Live" : "Offline"));
                         });

class NumberPastTheRecord : public NumberNoRecordHas
{
};

// A number past what the record and the device hold is refused at Apply as
// one below 1 is, for a renumbering and a new record alike: told once with
// the editor's range, nothing stored, the list as it was, the edit kept as
// typed; the highest number itself is stored.
TEST_P(NumberPastTheRecord, IsRefusedWithTheRangeAndTheEditKept)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }, live()));
    const qint64 highest = HighestNumber(editor());
    const QString folder = QLatin1String(editor().folder);
    const std::vector<std::pair<const char *, QString>> numbers {
        { "just outside", QString::number(highest + 1) },
        { "huge", QStringLiteral("99999999999999999999") },
        { "2^31", QStringLiteral("2147483648") },
        { "2^32", QStringLiteral("4294967296") },
        { "past 2^63", QStringLiteral("9223372036854775808") },
    };
    const std::vector<std::pair<const char *, bool>> ways { { "renumbered", false }, { "new", true } };
    for (const auto &[way, isNew] : ways) {
        const QList<qint64> saved = listedNumbers();
        const QStringList files = QDir(f.show.file(folder)).entryList(QDir::Files, QDir::Name);
        for (const auto &[number, text] : numbers) {
            SCOPED_TRACE(std::string(way) + ", " + number);
            if (isNew)
                QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
            else
                QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(0, 2).center());
            QLineEdit *field = numberField();
            ASSERT_TRUE(field) << "Number: shown";
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            ASSERT_TRUE(panel->touched());
            const QString typed = field->text();
            const qsizetype toldBefore = f.hooks.messages.size();
            QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
            ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() > toldBefore; }))
                << "refused at once";
            ASSERT_TRUE(f.host().waitForIdle());
            EXPECT_EQ(f.hooks.messages.size(), toldBefore + 1) << "told once";
            const QString told = f.hooks.messages.last().text;
            EXPECT_TRUE(
                told.startsWith(QStringLiteral("That ")) && told.contains(QStringLiteral(" is invalid. "))
                && told.endsWith(
                    QStringLiteral(" number from %1 to %2.").arg(LowestNumber(editor())).arg(highest)))
                << told.toStdString();
            EXPECT_TRUE(panel->touched()) << "the edit is kept";
            field = numberField();
            ASSERT_TRUE(field);
            EXPECT_EQ(field->text(), typed) << "as typed, every digit";
            EXPECT_EQ(field->text(), text) << "what Apply judged is what the field shows";
            EXPECT_EQ(QDir(f.show.file(folder)).entryList(QDir::Files, QDir::Name), files)
                << "nothing stored";
            QList<qint64> listed = listedNumbers();
            if (isNew)
                listed.removeOne(panel->newResource());
            EXPECT_EQ(listed, saved);
            // The next case starts from the saved records.
            QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
            ASSERT_TRUE(f.host().waitForIdle());
            ASSERT_EQ(listedNumbers(), saved);
        }
        // The highest number itself is stored under it.
        if (isNew)
            QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
        else
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(0, 2).center());
        QLineEdit *field = numberField();
        ASSERT_TRUE(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::number(isNew ? highest - 1 : highest));
        const qsizetype toldBefore = f.hooks.messages.size();
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && f.host().waitForIdle(0); }))
            << way;
        EXPECT_EQ(f.hooks.messages.size(), toldBefore) << way;
        EXPECT_TRUE(f.show.exists(folder + u'/' + record(isNew ? highest - 1 : highest)->FileName())) << way;
    }
}

// What a record's Number: shows is what Apply judges. A refused key leaves
// the field and the number as the text before it read them ("5.5" typed
// shows and stores 55, " 7 " stores 7); a paste that is no whole number is
// refused whole at once with the range, the field and the record as they
// were; twenty nines pasted stay shown and Apply refuses them with the range.
// The list never shows the pending "no number".
TEST_P(NumberPastTheRecord, WhatTheFieldShowsIsWhatApplyJudges)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3 }, live()));
    const QString folder = QLatin1String(editor().folder);
    const qint64 highest = HighestNumber(editor());
    const QString range = QStringLiteral(" number from %1 to %2.").arg(LowestNumber(editor())).arg(highest);
    const auto choose = [&] {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(0, 2).center());
    };
    const auto paste = [](QLineEdit *field, const QString &text) {
        QApplication::clipboard()->setText(text);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    const auto shownNumber = [&] {
        return list()->listModel()->AccessibleText(0, panel->numberColumn());
    };

    // Typed key by key: each refused key leaves the number as shown.
    const struct
    {
        const char *name;
        QString typed;
        QString shown;
        qint64 stored;
    } typed[] = { { "a point", "5.5", "55", 55 },
                  { "spaces around", " 7 ", "7", 7 },
                  { "a stray letter", "8x", "8", 8 },
                  { "a minus", "-9", "9", 9 } };
    for (const auto &entry : typed) {
        SCOPED_TRACE(entry.name);
        choose();
        QLineEdit *field = numberField();
        ASSERT_TRUE(field);
        const int beeps = f.hooks.beeps;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, entry.typed);
        EXPECT_GT(f.hooks.beeps, beeps) << "the refused key beeps";
        EXPECT_EQ(field->text(), entry.shown);
        EXPECT_EQ(shownNumber(), QStringLiteral("(%1)").arg(entry.stored))
            << "the list shows what is pending";
        const qsizetype told = f.hooks.messages.size();
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && f.host().waitForIdle(0); }));
        EXPECT_EQ(f.hooks.messages.size(), told) << "stored unasked";
        EXPECT_TRUE(TestSupport::waitFor([&] {
            return listedNumbers() == QList<qint64> { entry.stored } && !list()->rowData(0)->loading
                && f.host().waitForIdle(0);
        })) << listedNumbers().value(0);
        EXPECT_TRUE(TestSupport::waitFor([&] {
            return f.show.exists(folder + u'/' + record(entry.stored)->FileName());
        })) << "stored as shown";
    }

    // Pasted, no whole number: refused whole, with the range, at once.
    for (const QString &text : { QStringLiteral("5.5"), QStringLiteral("1e3"), QStringLiteral(" 5 ") }) {
        SCOPED_TRACE(text.toStdString());
        choose();
        QLineEdit *field = numberField();
        ASSERT_TRUE(field);
        const QString before = field->text();
        const qsizetype told = f.hooks.messages.size();
        paste(field, text);
        ASSERT_EQ(f.hooks.messages.size(), told + 1) << "told at the paste";
        EXPECT_TRUE(f.hooks.messages.last().text.endsWith(range))
            << f.hooks.messages.last().text.toStdString();
        EXPECT_EQ(field->text(), before) << "the field as it was";
        EXPECT_FALSE(panel->touched()) << "the record as it was";
        EXPECT_EQ(shownNumber(), before);
    }

    // Twenty nines pasted: shown as pasted, refused at Apply with the range.
    choose();
    QLineEdit *field = numberField();
    ASSERT_TRUE(field);
    QLineEdit *name = nullptr;
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (label->text() == QLatin1String("Name:") && label->isVisible())
            name = qobject_cast<QLineEdit *>(label->buddy());
    if (name)
        NumberedRecordListSupport::Type(name, QStringLiteral("Evening"));
    const QString nines(20, u'9');
    const qsizetype told = f.hooks.messages.size();
    paste(field, nines);
    EXPECT_EQ(f.hooks.messages.size(), told) << "digits are taken";
    EXPECT_EQ(field->text(), nines);
    EXPECT_FALSE(shownNumber().contains(QStringLiteral("9223372036854775807")))
        << shownNumber().toStdString();
    const QStringList files = QDir(f.show.file(folder)).entryList(QDir::Files, QDir::Name);
    const QByteArray stored = f.show.read(folder + u'/' + files.value(0));
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() > told; }));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.hooks.messages.last().text.endsWith(range)) << f.hooks.messages.last().text.toStdString();
    EXPECT_EQ(field->text(), nines) << "still shown as pasted";
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(QDir(f.show.file(folder)).entryList(QDir::Files, QDir::Name), files) << "nothing stored";
    EXPECT_EQ(f.show.read(folder + u'/' + files.value(0)), stored) << "nor the rest of the edit";
    EXPECT_FALSE(shownNumber().contains(QStringLiteral("9223372036854775807")))
        << shownNumber().toStdString();
}

// Duplicate onto a number past the range is refused with the same message
// and stores nothing; onto the highest it stores the copy.
TEST_P(NumberPastTheRecord, ADuplicateOntoItIsRefusedAndStoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }, live()));
    const qint64 highest = HighestNumber(editor());
    const QString folder = QLatin1String(editor().folder);
    const QStringList files = QDir(f.show.file(folder)).entryList(QDir::Files, QDir::Name);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(0, 2).center());
    ASSERT_TRUE(f.host().waitForIdle());
    for (const qint64 destination : { highest + 1, highest }) {
        SCOPED_TRACE(std::to_string(destination));
        panel->DuplicateShowDialog();
        // It goes once closed.
        QPointer<DuplicateWindow> dialog = DuplicateWindow::Instance(panel->window());
        ASSERT_TRUE(TestSupport::waitFor([&] { return dialog && dialog->isVisible(); }));
        dialog->NumberField()->setFocus();
        dialog->NumberField()->selectAll();
        QTest::keyClicks(dialog->NumberField(), QString::number(destination));
        const qsizetype toldBefore = f.hooks.messages.size();
        QTest::mouseClick(dialog->DuplicateButton(), Qt::LeftButton);
        ASSERT_TRUE(f.host().waitForIdle());
        if (destination > highest) {
            ASSERT_EQ(f.hooks.messages.size(), toldBefore + 1);
            EXPECT_TRUE(f.hooks.messages.last().text.endsWith(
                QStringLiteral(" number from %1 to %2.").arg(LowestNumber(editor())).arg(highest)))
                << f.hooks.messages.last().text.toStdString();
            EXPECT_EQ(QDir(f.show.file(folder)).entryList(QDir::Files, QDir::Name), files)
                << "nothing stored";
        } else {
            EXPECT_EQ(f.hooks.messages.size(), toldBefore);
            EXPECT_TRUE(TestSupport::waitFor(
                [&] { return f.show.exists(folder + u'/' + record(highest)->FileName()); }));
        }
        if (dialog && dialog->isVisible())
            dialog->reject();
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, NumberPastTheRecord,
                         ::testing::Combine(::testing::ValuesIn(ByNumber()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ListEditor, bool>> &info) {
                             return TestSupport::caseName(std::string(std::get<0>(info.param).name)
                                                          + (std::get<1>(info.param) ? "Live" : "Offline"));
                         });

// With the highest number taken, New and Duplicate propose the lowest free
// number of the range, never one past it, and Save stores New's record under
// it unasked.
TEST_P(NumberPastTheRecord, NewAndDuplicateProposeAFreeNumberOnceTheHighestIsTaken)
{
    const qint64 highest = HighestNumber(editor());
    ASSERT_NO_FATAL_FAILURE(open({ 1, 3, highest }, live()));
    const QString folder = QLatin1String(editor().folder);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(1, 2).center());
    ASSERT_TRUE(f.host().waitForIdle());
    panel->DuplicateShowDialog();
    QPointer<DuplicateWindow> dialog = DuplicateWindow::Instance(panel->window());
    ASSERT_TRUE(TestSupport::waitFor([&] { return dialog && dialog->isVisible(); }));
    EXPECT_EQ(dialog->dstID, 2) << "Duplicate's proposal";
    dialog->reject();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !dialog || !dialog->isVisible(); }));

    const qsizetype toldBefore = f.hooks.messages.size();
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    EXPECT_EQ(panel->newResource(), 2) << "New's proposal";
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && f.host().waitForIdle(0); }));
    EXPECT_EQ(f.hooks.messages.size(), toldBefore) << "stored unasked";
    EXPECT_TRUE(f.show.exists(folder + u'/' + record(2)->FileName()));
    EXPECT_FALSE(f.show.exists(folder + u'/' + record(highest + 1)->FileName()));
}

// A group is numbered from 0, as the device's Group command names it: a
// typed 0 is stored under it; an emptied Number: names no group and is
// refused with the range, the field kept empty.
class NumberedFromZero : public NumberNoRecordHas
{
};

TEST_P(NumberedFromZero, ZeroIsStoredAndAnEmptiedNumberRefused)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }, live()));
    const QString folder = QLatin1String(editor().folder);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(0, 2).center());
    QLineEdit *field = numberField();
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    qsizetype toldBefore = f.hooks.messages.size();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() > toldBefore; }))
        << "emptied: refused";
    EXPECT_TRUE(f.hooks.messages.last().text.endsWith(QStringLiteral(" number from 0 to 99999.")))
        << f.hooks.messages.last().text.toStdString();
    EXPECT_TRUE(panel->touched());
    field = numberField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QString()) << "kept empty";
    EXPECT_FALSE(f.show.exists(folder + u'/' + record(0)->FileName()));

    field->setFocus();
    QTest::keyClicks(field, "0");
    toldBefore = f.hooks.messages.size();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && f.host().waitForIdle(0); }));
    EXPECT_EQ(f.hooks.messages.size(), toldBefore) << "0 stored unasked";
    EXPECT_TRUE(TestSupport::waitFor([&] { return f.show.exists(folder + u'/' + record(0)->FileName()); }));
    EXPECT_EQ(listedNumbers(), (QList<qint64> { 0, 5 }));
}

std::vector<ListEditor> FromZero()
{
    std::vector<ListEditor> editors;
    for (const ListEditor &editor : kEditors)
        if (std::string_view(editor.name) != "timecode" && LowestNumber(editor) == 0)
            editors.push_back(editor);
    return editors;
}

INSTANTIATE_TEST_SUITE_P(Editors, NumberedFromZero,
                         ::testing::Combine(::testing::ValuesIn(FromZero()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ListEditor, bool>> &info) {
                             return TestSupport::caseName(std::string(std::get<0>(info.param).name)
                                                          + (std::get<1>(info.param) ? "Live" : "Offline"));
                         });

// Every number of the range taken: New adds nothing and Duplicate opens no
// dialog; each says that no number is left, with the range.
class EveryNumberTaken : public NumberNoRecordHas
{
};

TEST_P(EveryNumberTaken, NewAndDuplicateSayNoNumberIsLeft)
{
    const qint64 highest = HighestNumber(editor());
    ASSERT_NO_FATAL_FAILURE(open({ 1, 3 }, live()));
    for (qint64 number = LowestNumber(editor()); number <= highest; ++number)
        if (list()->RowWithID(number, QString(), editor().resType) < 0)
            list()->AddResourceWithID(number, record(number), QString(), editor().resType, QDateTime());
    const int rows = list()->RowCount();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(0, 2).center());
    ASSERT_TRUE(f.host().waitForIdle());
    const QString full
        = QStringLiteral("Every %1 number from %2 to %3 is taken. Delete a %1 or renumber one to make room.")
              .arg(QStringLiteral("control"))
              .arg(LowestNumber(editor()))
              .arg(highest);
    qsizetype toldBefore = f.hooks.messages.size();
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_EQ(f.hooks.messages.size(), toldBefore + 1) << "New";
    EXPECT_EQ(f.hooks.messages.last().text.toStdString(), full.toStdString());
    EXPECT_EQ(list()->RowCount(), rows) << "nothing added";
    EXPECT_EQ(panel->newResource(), -1);
    toldBefore = f.hooks.messages.size();
    panel->DuplicateShowDialog();
    ASSERT_EQ(f.hooks.messages.size(), toldBefore + 1) << "Duplicate";
    EXPECT_EQ(f.hooks.messages.last().text.toStdString(), full.toStdString());
    QPointer<DuplicateWindow> dialog = DuplicateWindow::Instance(panel->window());
    EXPECT_FALSE(dialog->isVisible());
    dialog->reject();
}

// The editor whose range is short enough to fill: the shared controls' 999.
std::vector<ListEditor> ShortRange()
{
    std::vector<ListEditor> editors;
    for (const ListEditor &editor : kEditors)
        if (std::string_view(editor.name) == "controls")
            editors.push_back(editor);
    return editors;
}

INSTANTIATE_TEST_SUITE_P(Editors, EveryNumberTaken,
                         ::testing::Combine(::testing::ValuesIn(ShortRange()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ListEditor, bool>> &info) {
                             return TestSupport::caseName(std::string(std::get<0>(info.param).name)
                                                          + (std::get<1>(info.param) ? "Live" : "Offline"));
                         });

class ClickAfterARenumbering : public NumberNoRecordHas
{
};

// A click on another record applies a pending renumbering to a free number
// that sorts the renumbered record into the row clicked: the click ends on
// the record clicked, which the page shows, and the renumbered one is stored.
TEST_P(ClickAfterARenumbering, EndsOnTheRecordClicked)
{
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5, 7 }, live()));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(0, 2).center());
    QLineEdit *field = numberField();
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "6");
    ASSERT_TRUE(panel->touched());
    // Row 1 holds 5; once 3 is 6 the rows read 5, 6, 7.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(1, 2).center());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.host().waitForIdle(0) && !panel->touched(); }));
    ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
    EXPECT_EQ(listedNumbers(), (QList<qint64> { 5, 6, 7 }));
    const int chosen = list()->selectedRow();
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(list()->rowData(chosen)->resID, 5) << "the record clicked is chosen";
    EXPECT_TRUE(panel->viewPath().endsWith(record(5)->FileName())) << qPrintable(panel->viewPath());
    const QString folder = QLatin1String(editor().folder);
    EXPECT_TRUE(f.show.exists(folder + u'/' + record(6)->FileName()));
    EXPECT_FALSE(f.show.exists(folder + u'/' + record(3)->FileName()));
}

INSTANTIATE_TEST_SUITE_P(Editors, ClickAfterARenumbering,
                         ::testing::Combine(::testing::ValuesIn(ByNumber()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ListEditor, bool>> &info) {
                             return TestSupport::caseName(std::string(std::get<0>(info.param).name)
                                                          + (std::get<1>(info.param) ? "Live" : "Offline"));
                         });

// Each editor offline and live.
class NewRecordDeletion : public ListEditorTest<std::tuple<ListEditor, bool>>
{
protected:
    const ListEditor &editor() const override { return std::get<0>(GetParam()); }
    bool live() const { return std::get<1>(GetParam()); }
};

// A record never stored goes from the list at once when the user deletes it:
// no question, nothing sent to the device or the show folder, then or later,
// no row left chosen, and the saved rows as they were, selectable and
// deletable, also after another page and back.
TEST_P(NewRecordDeletion, DropsTheRecordAndLeavesTheSavedRows)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open({ 3, 5 }, live(), options));
    const qsizetype before = f.host().started.size();
    // Cancel drops a new record the same way.
    const std::pair<const char *, QWidget *> drops[]
        = { { "Cancel", panel->RevertButton() }, { "Delete", panel->DeleteButton() } };
    for (const auto &[name, button] : drops) {
        ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), 0)) << name;
        QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
        ASSERT_EQ(list()->RowCount(), 3) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(f.hooks.messages.isEmpty()) << name << ": no question";
        EXPECT_EQ(listedNumbers(), QList<qint64>({ 3, 5 })) << name;
        EXPECT_EQ(list()->selectedRow(), -1) << name << ": no row stays chosen without its fields";
        EXPECT_FALSE(panel->DeleteButton()->isEnabled()) << name;
        EXPECT_FALSE(panel->touched()) << name;
    }

    f.view->ShowPanel(editor().make(), QStringLiteral("other"));
    f.view->ShowPanel(panel, {});
    EXPECT_EQ(list()->selectedRow(), -1) << "back from another page";
    ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), 1));
    EXPECT_TRUE(panel->viewPath().endsWith(record(5)->FileName())) << qPrintable(panel->viewPath());
    EXPECT_TRUE(panel->DeleteButton()->isEnabled()) << "the saved record can be deleted";

    f.view->ShowPanel(editor().make(), QStringLiteral("another"));
    ASSERT_TRUE(f.host().waitForIdle());
    const QStringList started = f.host().started.mid(before);
    EXPECT_TRUE(started.filter(QStringLiteral("Store")).isEmpty()) << qPrintable(started.join(u'\n'));
    EXPECT_TRUE(started.filter(QStringLiteral("Delete")).isEmpty()) << qPrintable(started.join(u'\n'));
    const QString requests = f.show.device.accessLog();
    EXPECT_FALSE(requests.contains(QStringLiteral("DELETE")) || requests.contains(QStringLiteral("PUT")))
        << qPrintable(requests);
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "no error either";
}

INSTANTIATE_TEST_SUITE_P(Editors, NewRecordDeletion,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ListEditor, bool>> &info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "Live" : "Offline");
                         });

// Every record New lists is stored, or is still an edit at the close: one
// New after another (after an Apply, or after a typed and undone edit of its
// Name:) stores the record it leaves, and the close stores the last one.
class NewRecordsListed : public NewRecordDeletion
{
};

TEST_P(NewRecordsListed, AreStoredByTheNextNewOrTheClose)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open({}, live(), options));
    const QString folder = QLatin1String(editor().folder);
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && f.host().waitForIdle(0); }));

    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    QLineEdit *name = nullptr;
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (label->text() == QLatin1String("Name:") && label->isVisible())
            name = qobject_cast<QLineEdit *>(label->buddy());
    if (name) {
        // Typed and taken back: the record is still one never stored.
        NumberedRecordListSupport::Type(name, QStringLiteral("x"));
        QTest::keyClick(name, Qt::Key_Backspace);
    }
    EXPECT_TRUE(panel->touched()) << "a record never stored is an edit";
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.host().waitForIdle(0); }));
    EXPECT_EQ(list()->RowCount(), 3);
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());

    std::optional<bool> go;
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value() && f.host().waitForIdle(0); }));
    EXPECT_TRUE(*go);
    const QList<qint64> listed = listedNumbers();
    ASSERT_EQ(listed.size(), 3);
    for (const qint64 number : listed) {
        const QString file = folder + u'/' + record(number)->FileName();
        EXPECT_TRUE(f.show.exists(file)) << qPrintable(file) << " is listed and was never stored";
        if (live()) {
            EXPECT_TRUE(TestSupport::waitFor([&] {
                return f.show.device.accessLog().contains(QStringLiteral("PUT /sdcard/shows/Gala/") + file);
            })) << qPrintable(file)
                << "\n"
                << qPrintable(f.show.device.accessLog());
        }
    }
}

// Extras › Refresh lists the folder anew: a new record not stored yet has no
// file there and stays listed, still an edit, until the next New or the
// close stores it.
TEST_P(NewRecordsListed, ARefreshKeepsTheNewRecordForTheCloseToStore)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open({ 3 }, live(), options));
    const QString folder = QLatin1String(editor().folder);
    const auto refresh = [&] {
        std::unique_ptr<QMenu> menu(panel->SettingsButton_BuildMenu());
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String("Refresh"))
                chosen = action;
        ASSERT_TRUE(chosen);
        panel->SettingsButton_MenuAction(chosen->data().toInt());
        // The row being edited is left unread: the listing has ended once the queue is.
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return !panel->LoadIndicator()->isVisible() && f.host().waitForIdle(0); }));
    };
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(refresh());
    EXPECT_EQ(list()->RowCount(), 2) << "the new record is still listed";
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());

    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(refresh());
    EXPECT_EQ(list()->RowCount(), 3);
    EXPECT_TRUE(panel->touched());

    std::optional<bool> go;
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value() && f.host().waitForIdle(0); }));
    EXPECT_TRUE(*go);
    const QList<qint64> listed = listedNumbers();
    ASSERT_EQ(listed.size(), 3);
    for (const qint64 number : listed) {
        const QString file = folder + u'/' + record(number)->FileName();
        EXPECT_TRUE(f.show.exists(file)) << qPrintable(file) << " is listed and was never stored";
        if (live() && number != 3) {
            EXPECT_TRUE(TestSupport::waitFor([&] {
                return f.show.device.accessLog().contains(QStringLiteral("PUT /sdcard/shows/Gala/") + file);
            })) << qPrintable(file)
                << "\n"
                << qPrintable(f.show.device.accessLog());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, NewRecordsListed,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ListEditor, bool>> &info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "Live" : "Offline");
                         });

// A saved record deleted: whatever the list chooses afterwards is what the
// page shows. Before the Delete, the record was just chosen, or a listing
// (Extras › Refresh, an Apply's reload) came after its choice.
TEST_P(NewRecordDeletion, ASavedRecordDeletedLeavesNoRowChosenWithoutItsPage)
{
    const std::vector<std::pair<const char *, std::function<void()>>> befores {
        { "chosen",
          [] {
          } },
        { "chosen, then Refresh",
          [&] {
              panel->SettingsButton_MenuAction(1);
          } },
        { "chosen, then its Apply",
          [&] {
              QLabel *caption = nullptr;
              for (QLabel *label : panel->findChildren<QLabel *>())
                  if (label->text() == QLatin1String("Name:") && label->isVisible())
                      caption = label;
              ASSERT_TRUE(caption && qobject_cast<QLineEdit *>(caption->buddy()));
              NumberedRecordListSupport::Type(qobject_cast<QLineEdit *>(caption->buddy()),
                                              QStringLiteral("Evening"));
              ASSERT_TRUE(panel->touched());
              QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
              ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && f.host().waitForIdle(0); }));
          } },
    };
    ASSERT_NO_FATAL_FAILURE(open({ 2, 3, 5, 7, 9 }, live()));
    const QString folder = QLatin1String(editor().folder);
    // The last row, then the first, then one between: each deleted in turn.
    for (const int row : { 4, 0, 1 }) {
        const auto &[name, before] = befores.at(row % 3);
        SCOPED_TRACE(std::string(name) + ", row " + std::to_string(row));
        ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), row));
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
        ASSERT_NO_FATAL_FAILURE(before());
        ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
        ASSERT_EQ(list()->selectedRow(), row);
        const QString file = folder + u'/' + list()->rowData(row)->res->FileName();
        const int rows = list()->RowCount();
        f.hooks.answerNextMessages({ 0 });
        QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return !f.show.exists(file) && list()->RowCount() == rows - 1; }));
        ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
        ASSERT_TRUE(f.host().waitForIdle());
        EXPECT_EQ(list()->selectedRow(), -1) << "no row stays chosen without its page";
        EXPECT_TRUE(panel->viewPath().isEmpty()) << qPrintable(panel->viewPath());
        EXPECT_FALSE(panel->DeleteButton()->isEnabled());
        // Each row left shows its record when clicked, the last one too.
        for (const int other : { list()->RowCount() - 1, 0 }) {
            ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), other)) << other;
            EXPECT_TRUE(panel->viewPath().endsWith(list()->rowData(other)->res->FileName()))
                << other << ": " << qPrintable(panel->viewPath());
            EXPECT_TRUE(panel->DeleteButton()->isEnabled()) << other;
        }
    }
    EXPECT_EQ(list()->RowCount(), 2);
}

// A show without the editor's folder, live or offline.
class FolderlessShow : public ListEditorTest<std::tuple<ListEditor, bool>>
{
protected:
    const ListEditor &editor() const override { return std::get<0>(GetParam()); }
    bool live() const { return std::get<1>(GetParam()); }

    // The panel shown over the show as it is, its (missing) folder listed.
    void show()
    {
        panel = editor().make();
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
        ASSERT_TRUE(f.host().waitForIdle());
        EXPECT_EQ(list()->RowCount(), 0);
    }
    QString folder() const { return QLatin1String(editor().folder); }
    // The requests the card heard for the editor's folder ("MKCOL groups/ 403").
    QStringList folderRequests() const
    {
        QStringList heard;
        for (const QString &line : f.show.device.accessLog().split(u'\n')) {
            const QStringList fields = line.split(u' ');
            for (int at = 0; at + 2 < fields.size(); ++at)
                if (fields.at(at + 1).contains(QStringLiteral("/shows/Gala/") + folder()))
                    heard << fields.at(at) + u' ' + fields.at(at + 1).section(QStringLiteral("/shows/Gala/"), 1)
                            + u' ' + fields.at(at + 2);
        }
        return heard;
    }

    // httpd writes a request's line after its answer: the program may have
    // heard the answer before the line is there.
    QStringList folderRequestsOnce(const QString &method) const
    {
        TestSupport::waitFor([&] { return !folderRequests().filter(method + u' ').isEmpty(); });
        return folderRequests();
    }
};

// Live: the card can refuse a folder.
class RefusedFolder : public FolderlessShow
{
protected:
    // Live, over a card that answers the folder's MKCOL 403; nothing told yet.
    void showOnARefusingCard()
    {
        DeviceDoubleOptions options;
        options.accessLog = true;
        options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MKCOL'\">")
                               << QStringLiteral("Redirect 403 /sdcard/shows/Gala/") + folder()
                               << QStringLiteral("</If>");
        ASSERT_TRUE(f.start(true, options));
        ASSERT_NO_FATAL_FAILURE(show());
        f.hooks.messages.clear();
    }
};

// A folder the card refuses to make is told once, by its own refusal: the
// first record's Save names the folder and the code the card gave it (not
// the store's "folder missing" that followed), and the record stays to be
// saved.
TEST_P(RefusedFolder, IsToldOnceByItsOwnRefusal)
{
    ASSERT_NO_FATAL_FAILURE(showOnARefusingCard());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty() && f.host().waitForIdle(0); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(f.hooks.messages.size(), 1) << "told once";
    const SystemHooks::Message &told = f.hooks.messages.first();
    EXPECT_TRUE(told.text.endsWith(QStringLiteral(" could not be stored."))) << told.text.toStdString();
    EXPECT_TRUE(told.explanation.startsWith(
        QStringLiteral("The device could not make the folder \"%1/\" (code 403).").arg(folder())))
        << told.explanation.toStdString();
    EXPECT_FALSE(told.explanation.contains(QStringLiteral("409"))) << told.explanation.toStdString();
    EXPECT_TRUE(panel->touched()) << "the new record stays to be saved";
    EXPECT_GE(panel->newResource(), 0);
    EXPECT_EQ(folderRequestsOnce(QStringLiteral("MKCOL")).filter(QStringLiteral("MKCOL")).size(), 1)
        << folderRequests().join(u'|').toStdString();
}

// Told once per edit: the page left after the refusal sends the store again,
// which the card refuses the same way, and nothing more is told.
TEST_P(RefusedFolder, IsToldOncePerEditAlsoWhenThePageIsLeft)
{
    ASSERT_NO_FATAL_FAILURE(showOnARefusingCard());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty() && f.host().waitForIdle(0); }));
    ASSERT_TRUE(panel->touched());
    f.view->ShowPanel(editor().make(), QStringLiteral("other"));
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return folderRequests().filter(QStringLiteral("MKCOL")).size() >= 2 && f.host().waitForIdle(0); }))
        << "the page left sends the store again: " << folderRequests().join(u'|').toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.hooks.messages.size(), 1) << "told once";
}

// The user's Apply pressed again over the same refused edit (the button, then
// Return) is told each time; the store that leaving the page then sends
// again says nothing more.
TEST_P(RefusedFolder, IsToldAtEachApplyOfTheUserButNotWhenThePageIsLeft)
{
    ASSERT_NO_FATAL_FAILURE(showOnARefusingCard());
    const auto refused = [&](qsizetype made) {
        return TestSupport::waitFor([&] {
            return folderRequests().filter(QStringLiteral("MKCOL")).size() >= made && f.host().waitForIdle(0);
        });
    };
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(refused(1)) << folderRequests().join(u'|').toStdString();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.hooks.messages.size(), 1) << "the first Apply told";
    ASSERT_TRUE(panel->touched());

    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(refused(2)) << folderRequests().join(u'|').toStdString();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.hooks.messages.size(), 2) << "the second Apply of the same edit told again";
    EXPECT_EQ(f.hooks.messages.at(1).explanation, f.hooks.messages.at(0).explanation);

    ASSERT_TRUE(panel->ApplyButton()->isDefault() && panel->ApplyButton()->isEnabled());
    QTest::keyClick(panel, Qt::Key_Return);
    ASSERT_TRUE(refused(3)) << "Return presses Apply: " << folderRequests().join(u'|').toStdString();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.hooks.messages.size(), 3) << "Return's Apply told too";
    ASSERT_TRUE(panel->touched());

    f.view->ShowPanel(editor().make(), QStringLiteral("other"));
    ASSERT_TRUE(refused(4)) << "the page left sends the store again: "
                            << folderRequests().join(u'|').toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.hooks.messages.size(), 3) << "leaving tells the same refusal no more";
}

// A folder that was there when the page listed it, then went, and that the
// card refuses to make: the first store learns it is missing from the card's
// 409 and is refused its MKCOL; every later store then asks for the folder
// first instead of being answered 409 again.
TEST_P(RefusedFolder, IsMadeFirstByEveryStoreAfterItsRefusal)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MKCOL'\">")
                           << QStringLiteral("Redirect 403 /sdcard/shows/Gala/") + folder()
                           << QStringLiteral("</If>");
    ASSERT_TRUE(f.start(true, options));
    ASSERT_TRUE(f.show.write(folder() + QStringLiteral("/notes.txt"), "not a record"));
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_EQ(folderRequestsOnce(QStringLiteral("PROPFIND")).filter(QStringLiteral("PROPFIND")).value(0).section(u' ', 2), QStringLiteral("207"))
        << folderRequests().join(u'|').toStdString();
    ASSERT_TRUE(QDir(f.show.file(folder())).removeRecursively());
    f.hooks.messages.clear();
    // The stores each Apply sent, as the card heard them.
    qsizetype heard = folderRequests().size();
    const auto storesOfApply = [&](qsizetype made) {
        EXPECT_TRUE(TestSupport::waitFor([&] {
            return folderRequests().filter(QStringLiteral("MKCOL")).size() >= made && f.host().waitForIdle(0);
        })) << folderRequests().join(u'|').toStdString();
        QStringList stores = folderRequests().mid(heard);
        heard += stores.size();
        stores.removeIf([](const QString &request) {
            return !request.startsWith(QStringLiteral("MKCOL ")) && !request.startsWith(QStringLiteral("PUT "));
        });
        for (QString &store : stores)
            store = store.section(u' ', 0, 0) + u' ' + store.section(u' ', 2);
        return stores.join(u'|').toStdString();
    };
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(storesOfApply(1), "PUT 409|MKCOL 403") << "the first store learns the folder is missing";
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(storesOfApply(2), "MKCOL 403") << "the next asks for the folder first";
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(storesOfApply(3), "MKCOL 403") << "and the one after";
    QCoreApplication::processEvents();
    ASSERT_EQ(f.hooks.messages.size(), 3) << "each Apply of the user told";
    for (const SystemHooks::Message &told : f.hooks.messages)
        EXPECT_TRUE(told.explanation.startsWith(
            QStringLiteral("The device could not make the folder \"%1/\" (code 403).").arg(folder())))
            << told.explanation.toStdString();
    EXPECT_TRUE(panel->touched());
}

// Opening the page makes nothing on the card (live no MKCOL, offline the show
// unchanged); the first record's Save makes the folder with its store.
TEST_P(FolderlessShow, TheFolderIsMadeByTheFirstStoreNotByOpening)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_TRUE(f.start(live(), options));
    ASSERT_NO_FATAL_FAILURE(show());
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.show.exists(folder())) << "opening made the folder";
    EXPECT_EQ(f.host().changedMarks, 0) << "opening changed the show";
    if (live()) {
        EXPECT_TRUE(folderRequests().filter(QStringLiteral("MKCOL")).isEmpty())
            << folderRequests().join(u'|').toStdString();
    }
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    const qint64 number = panel->newResource();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists(folder() + u'/' + record(number)->FileName()); }))
        << "the first store makes the folder";
    EXPECT_TRUE(f.hooks.messages.isEmpty());
}

// Live: the page's listing of its folder answered 404, so the first store
// makes the folder before the record goes, once.
class ListedMissingFolder : public FolderlessShow
{ };

TEST_P(ListedMissingFolder, TheFirstStoreMakesTheFolderBeforeItsRecordGoes)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_TRUE(f.start(true, options));
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_EQ(folderRequestsOnce(QStringLiteral("PROPFIND")).filter(QStringLiteral("PROPFIND")).value(0).section(u' ', 2), QStringLiteral("404"))
        << folderRequests().join(u'|').toStdString();
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    const qint64 number = panel->newResource();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(f.host().waitForIdle());
    const QString file = folder() + u'/' + record(number)->FileName();
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists(file); }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !folderRequests().filter(QStringLiteral("PUT")).isEmpty(); }));
    QStringList stores = folderRequests();
    stores.removeIf([](const QString &heard) {
        return !heard.startsWith(QStringLiteral("MKCOL ")) && !heard.startsWith(QStringLiteral("PUT "));
    });
    EXPECT_EQ(stores.join(u'|').toStdString(),
              QStringLiteral("MKCOL %1/ 201|PUT %2 201").arg(folder(), file).toStdString());
    EXPECT_TRUE(f.hooks.messages.isEmpty());
}

// Offline: a plain file stands where the folder should be, so the store
// fails before it starts, inside the Apply that queues it. It ends as a
// store that fails later does: told once, the page edited, the record new
// and unsaved, and leaving the page stores it once the folder can be made.
class StoreFailingAtOnce : public FolderlessShow
{ };

TEST_P(StoreFailingAtOnce, LeavesThePageEditedAndTheRecordUnsaved)
{
    ASSERT_TRUE(f.start(false));
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_TRUE(f.show.write(folder(), "not a folder"));
    f.hooks.messages.clear();
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    const qint64 number = panel->newResource();
    ASSERT_GE(number, 0);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(f.host().waitForIdle());
    QCoreApplication::processEvents();
    ASSERT_EQ(f.hooks.messages.size(), 1) << "told once";
    EXPECT_TRUE(f.hooks.messages.first().text.endsWith(QStringLiteral(" could not be stored.")))
        << f.hooks.messages.first().text.toStdString();
    EXPECT_TRUE(panel->touched()) << "the page is edited";
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    EXPECT_EQ(panel->newResource(), number) << "the record is new again";
    ASSERT_EQ(list()->RowCount(), 1);
    EXPECT_FALSE(list()->rowData(0)->resCopy) << "the row is not marked as stored";

    ASSERT_TRUE(QFile::remove(f.show.file(folder())));
    f.view->ShowPanel(editor().make(), QStringLiteral("other"));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(TestSupport::waitFor([&] { return f.show.exists(folder() + u'/' + record(number)->FileName()); }))
        << "leaving the page stores the pending record";
    EXPECT_EQ(f.hooks.messages.size(), 1);
}

// The window's close over an edit whose store failed and was told: the
// close sends the store again and waits for it; its failure keeps the window
// on the edit and is told again (offline a plain file where the folder
// should be, live a folder the card refuses).
class CloseOverAFailedStore : public FolderlessShow
{ };

TEST_P(CloseOverAFailedStore, StaysOnTheEditAndTellsTheFailureAgain)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MKCOL'\">")
                           << QStringLiteral("Redirect 403 /sdcard/shows/Gala/") + folder()
                           << QStringLiteral("</If>");
    ASSERT_TRUE(f.start(live(), options));
    ASSERT_NO_FATAL_FAILURE(show());
    if (!live()) {
        ASSERT_TRUE(f.show.write(folder(), "not a folder"));
    }
    f.hooks.messages.clear();
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty() && f.host().waitForIdle(0); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(f.hooks.messages.size(), 1) << "the Apply told";
    ASSERT_TRUE(panel->touched());

    std::optional<bool> go;
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value() && f.host().waitForIdle(0); }))
        << "the close hears the store's answer";
    QCoreApplication::processEvents();
    EXPECT_FALSE(*go) << "the close stops";
    ASSERT_EQ(f.hooks.messages.size(), 2) << "the close tells the failure again";
    EXPECT_EQ(f.hooks.messages.at(1).explanation, f.hooks.messages.at(0).explanation);
    EXPECT_TRUE(panel->touched()) << "the edit stays";
    EXPECT_GE(panel->newResource(), 0);

    // Leaving the page still tells the same failure no more.
    f.view->ShowPanel(editor().make(), QStringLiteral("other"));
    ASSERT_TRUE(f.host().waitForIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.hooks.messages.size(), 2);
}

// Every way a row is chosen, each a row of the table, in each editor whose
// page has a Number: field: Morning (3) chosen by
// a click and its Number: edited to 7, then Evening (5) chosen that way. The
// edit is applied as a click applies it, the page shows Evening, Delete asks
// about Evening and Duplicate copies it, and typing into the page raises no
// assertion (the page and the list name one record).
struct RowChoice
{
    const char *name;
    std::function<void(MVResourceListBox *list)> choose;
};

void PrintTo(const RowChoice &choice, std::ostream *out)
{
    *out << choice.name;
}

QAccessibleTableInterface *BusTable(MVResourceListBox *list)
{
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(list);
    return bus ? bus->tableInterface() : nullptr;
}

const RowChoice kBusRowSelection { "BusRowSelection",
                                   [](MVResourceListBox *list) { BusTable(list)->selectRow(1); } };
const RowChoice kBusCellToggle { "BusCellToggle", [](MVResourceListBox *list) {
                                    QAccessibleInterface *cell = BusTable(list)->cellAt(1, 2);
                                    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                                } };

const RowChoice kRowChoices[] = {
    { "Click", [](MVResourceListBox *list) { NumberedRecordListSupport::Click(list, 1); } },
    { "DownKey", [](MVResourceListBox *list) { QTest::keyClick(list, Qt::Key_Down); } },
    { "TypedName", [](MVResourceListBox *list) { QTest::keyClicks(list, QStringLiteral("Ev")); } },
    kBusRowSelection,
    kBusCellToggle,
    { "Listing",
      [](MVResourceListBox *list) {
          list->selectIDAfterRefresh = 5;
          list->RefreshListing(-1);
      } },
};

const RowChoice kBusChoices[] = { kBusRowSelection, kBusCellToggle };

class RowChosen : public ListEditorTest<std::tuple<ListEditor, RowChoice>>
{
protected:
    const ListEditor &editor() const override { return std::get<0>(GetParam()); }

    // Morning (3) and Evening (5) listed, Morning clicked.
    void openMorningAndEvening()
    {
        ASSERT_TRUE(f.start(false));
        const QString folder = QLatin1String(editor().folder);
        ASSERT_TRUE(f.show.mkpath(folder));
        for (const auto &[number, name] : { std::pair(3, "Morning"), std::pair(5, "Evening") }) {
            const ResourcePtr res = record(number);
            editor().setName(res, QLatin1String(name));
            ASSERT_TRUE(f.show.write(folder + u'/' + res->FileName(), res->StringValue()));
        }
        panel = editor().make();
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 2; }));
        ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
        ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), 0));
        ASSERT_TRUE(panel->viewPath().endsWith(record(3)->FileName()));
        f.hooks.recordAssertions();
    }
    QLineEdit *numberField()
    {
        QLineEdit *field = nullptr;
        const bool shown = TestSupport::waitFor([&] {
            if (panel->propertiesHeld())
                return false;
            for (QLabel *label : panel->findChildren<QLabel *>())
                if (label->text() == QLatin1String("Number:") && label->isVisible())
                    field = qobject_cast<QLineEdit *>(label->buddy());
            return field && field->isEnabled() && f.host().waitForIdle(0);
        });
        return shown ? field : nullptr;
    }
    int rowOf(qint64 number)
    {
        for (int row = 0; row < list()->RowCount(); ++row)
            if (list()->rowData(row)->resID == number)
                return row;
        return -1;
    }
};

TEST_P(RowChosen, IsAppliedToShownAndActedOnAsAClick)
{
    ASSERT_NO_FATAL_FAILURE(openMorningAndEvening());
    QLineEdit *number = numberField();
    ASSERT_TRUE(number);
    NumberedRecordListSupport::Type(number, QStringLiteral("7"));
    ASSERT_TRUE(panel->touched());
    list()->setFocus();

    std::get<1>(GetParam()).choose(list());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.host().waitForIdle(0) && !panel->touched(); }));
    ASSERT_TRUE(NumberedRecordListSupport::Loaded(f, list(), panel->LoadIndicator()));
    const QString folder = QLatin1String(editor().folder);
    EXPECT_TRUE(f.show.exists(folder + u'/' + record(7)->FileName())) << "Morning's edit applied";
    EXPECT_FALSE(f.show.exists(folder + u'/' + record(3)->FileName()));
    const int chosen = list()->selectedRow();
    ASSERT_EQ(chosen, rowOf(5)) << "Evening chosen";
    EXPECT_TRUE(panel->viewPath().endsWith(record(5)->FileName())) << qPrintable(panel->viewPath());

    // Typing goes into Evening's page, which is the record the list names.
    number = numberField();
    ASSERT_TRUE(number);
    NumberedRecordListSupport::Type(number, QStringLiteral("9"));
    EXPECT_TRUE(f.hooks.assertions.isEmpty()) << qPrintable(f.hooks.assertions.join(u'\n'));
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    ASSERT_FALSE(panel->touched());

    // Delete asks about Evening (Cancel), Duplicate copies Evening.
    const QString asked = NumberedRecordListSupport::AnswerNextQuestion(f, 1, [&] { panel->DeleteSelectedRecord(); });
    EXPECT_TRUE(asked.endsWith(QStringLiteral("\"Evening\"?"))) << qPrintable(asked);
    panel->DuplicateShowDialog();
    QPointer<DuplicateWindow> dialog = DuplicateWindow::Instance(panel->window());
    ASSERT_TRUE(TestSupport::waitFor([&] { return dialog && dialog->isVisible(); }));
    EXPECT_EQ(dialog->srcID, 5);
    dialog->reject();
}

// Under a question over the page's window, a row the bus chooses is refused
// as every other action of the bus: the list keeps Morning, which the page
// shows, and no question is asked over the open one. Once it is answered,
// the bus's choice is taken.
class RowChosenThroughTheBus : public RowChosen
{ };

TEST_P(RowChosenThroughTheBus, IsRefusedUnderAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(openMorningAndEvening());
    QLineEdit *number = numberField();
    ASSERT_TRUE(number);
    NumberedRecordListSupport::Type(number, QStringLiteral("7"));
    SystemHooks::MessageDone held;
    SystemHooks::SetWindowMessageHandler(
        [&](const SystemHooks::Message &, QObject *, SystemHooks::MessageDone done) { held = std::move(done); });
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution, QStringLiteral("Open question"), {}, {}, -1 },
                                   panel->window(), {});
    ASSERT_TRUE(held);
    std::get<1>(GetParam()).choose(list());
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->selectedRow(), rowOf(3)) << "Morning stays chosen";
    EXPECT_TRUE(panel->viewPath().endsWith(record(3)->FileName())) << qPrintable(panel->viewPath());
    EXPECT_TRUE(panel->touched()) << "the edit stays, unapplied";
    EXPECT_FALSE(f.show.exists(QLatin1String(editor().folder) + u'/' + record(7)->FileName()));
    held(1);
    SystemHooks::SetWindowMessageHandler({});

    std::get<1>(GetParam()).choose(list());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.host().waitForIdle(0) && !panel->touched(); }));
    EXPECT_EQ(list()->selectedRow(), rowOf(5));
    EXPECT_TRUE(panel->viewPath().endsWith(record(5)->FileName())) << qPrintable(panel->viewPath());
}

std::string RowChoiceCaseName(const ::testing::TestParamInfo<std::tuple<ListEditor, RowChoice>> &info)
{
    return TestSupport::caseName(std::string(std::get<0>(info.param).name) + "By" + std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(Editors, RowChosen,
                         ::testing::Combine(::testing::ValuesIn(ByNumber()), ::testing::ValuesIn(kRowChoices)),
                         RowChoiceCaseName);
INSTANTIATE_TEST_SUITE_P(Editors, RowChosenThroughTheBus,
                         ::testing::Combine(::testing::ValuesIn(ByNumber()), ::testing::ValuesIn(kBusChoices)),
                         RowChoiceCaseName);

std::string FolderCaseName(const ::testing::TestParamInfo<std::tuple<ListEditor, bool>> &info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Live" : "Offline");
}

INSTANTIATE_TEST_SUITE_P(Editors, FolderlessShow, ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::Bool()),
                         FolderCaseName);
INSTANTIATE_TEST_SUITE_P(Editors, ListedMissingFolder,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::Values(true)), FolderCaseName);
INSTANTIATE_TEST_SUITE_P(Editors, StoreFailingAtOnce,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::Values(false)), FolderCaseName);
INSTANTIATE_TEST_SUITE_P(Editors, CloseOverAFailedStore,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::Bool()), FolderCaseName);
INSTANTIATE_TEST_SUITE_P(Editors, RefusedFolder,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::Values(true)), FolderCaseName);

} // namespace

