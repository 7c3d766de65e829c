// The "Variables" page in the test window, live at the device double and
// offline: /variables.cfg's list edited in place and stored back inside the
// file's own tree, "LOAD CONFIG" after the store and the scope request before
// it on the running show; a "VARL" filling current values only, never the
// edits waiting for Apply, never while a cell is edited; file variables the
// controller leaves out kept and marked; a row the bus chooses refused under
// a question, else chosen as a click chooses it.
#include "EditorFixture.h"
#include "PanelLeave.h"
#include "TestSupport.h"
#include "VariablesPage.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/help/HelpPopover.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "device/controller/WebSocketObserver.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editors/variables/VariablesCellDelegate.h"
#include "editors/variables/VariablesEditorPanel.h"
#include "editors/variables/VariablesTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

using Column = VariablesListModel::Column;

// Both names already stand in list order, so opening this file leaves the page untouched.
// "version" and "owner" lie on either side of the list so that a store which wrote the list alone
// would show. "level" has no scope entry and "mode" is non-volatile, which gives the tests one
// variable of either kind.
const QByteArray kFile = "version = 3;\n"
                         "variables = (\n"
                         "    {\n"
                         "        name = \"level\";\n"
                         "        value = \"1\";\n"
                         "    },\n"
                         "    {\n"
                         "        name = \"mode\";\n"
                         "        value = \"day\";\n"
                         "        non-volatile = true;\n"
                         "    }\n"
                         ");\n"
                         "owner = \"stage\";\n";

using VariablesPage::Record;

// Counts the reports delivered to it, so that a test can tell a report has arrived even when the
// panel is expected to show no change.
class Reports : public WebSocketObserver
{
public:
    // The payload is ignored: an empty optional counts like a full report.
    void WebSocketMessage(quint32, const std::optional<QByteArray> &) override { ++count; }
    int count = 0;
};

// The parameter chooses the show: true runs it live at the device double, false offline. Helpers
// that send a report need the device, so tests run in both modes guard them with GetParam() or
// f.show.live().
class VariablesEditor : public ::testing::TestWithParam<bool>
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use f without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(f.start(GetParam())); }
    // Waits for queued file work while f still exists; the members are destroyed only after
    // TearDown.
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // std::nullopt opens the page on a show that has no variables.cfg, which differs from a file
    // with an empty list.
    VariablesEditorPanel *open(const std::optional<QByteArray> &text = kFile) { return VariablesPage::Open(f, text); }
    // The double's "VARL" with these records, handled by the panel.
    void report(VariablesEditorPanel *panel, const QByteArray &records)
    {
        // The records must include "seen", and the model must not hold a row of that name yet.
        // Otherwise the wait below fails, or ends at once before the new report has been read.
        // Tests that report twice therefore remove the "seen" row in between.
        const QString text = QString::fromLatin1(records + QByteArray(4, '\0'));
        // A failed ASSERT in a helper returns from the helper only; the calling test records the
        // failure and goes on.
        ASSERT_TRUE(f.show.device.send(QJsonArray { QJsonObject { { "name", "VARL" }, { "listText", text } } }));
        // A marker variable tells that this report has been read.
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->Model()->RowForVariable("seen") >= 0; }));
    }
    // Looks the row up by name at the time of the call. A rename or a new name sorts the list, so
    // an index kept from before may point at another variable; call this again after such an edit.
    static QModelIndex cell(VariablesEditorPanel *panel, const QString &name, int column)
    {
        return panel->Model()->index(panel->Model()->RowForVariable(name), column);
    }
    // Returns a copy taken now, which later edits do not change. A name that is not in the list
    // gives a default-made Row instead of a failure, so tests that depend on the row being there
    // check RowForVariable() for a value of at least 0.
    static VariablesListModel::Row row(VariablesEditorPanel *panel, const QString &name)
    {
        return panel->Model()->rows().value(panel->Model()->RowForVariable(name));
    }
    // Types into the cell's own editor and leaves it with Tab.
    static void typeInto(VariablesEditorPanel *panel, const QModelIndex &index, const QString &text)
    {
        // The order matters: the list takes the focus, the cell becomes current, and edit() then
        // hands the focus to the cell's editor, which is how the next step finds it.
        QTableView *list = panel->List();
        list->setFocus();
        list->setCurrentIndex(index);
        list->edit(index);
        // The editor is reached through the focus. The cast gives null when no editor opened and
        // the focus stayed on the list.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "a cell editor opens";
        // Selecting the old text makes the typed text replace it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Tab commits the text and moves on. After a rename the editor of the same variable's next
        // cell is open, so a test that needs no editor open has to press Escape afterwards.
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    // Waits for the store and then, on a live show, for the reload command. The number is the
    // whole count in f.commands(), not the count since the last call, so a second Apply in one
    // test would pass 2. Offline only the store is awaited, as there is no controller to command.
    bool storedAndReloaded(int loads)
    {
        if (!f.host().waitForIdle())
            return false;
        return !f.show.live() || TestSupport::waitFor([&] { return f.commands().count("LOAD CONFIG") == loads; });
    }
    // Picks the scope requests out of the device's http record and keeps their recorded order, so
    // last() is the newest. The targets are returned as sent, still percent-encoded.
    QStringList scopeRequests() const
    {
        QStringList sent;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("target").toString().startsWith("/set.cgi?dst=var"))
                sent << entry.value("target").toString();
        return sent;
    }

    EditorFixture f;
};

// Follows one default value from the cell to the file and back. The page counts as untouched as
// soon as Apply is pressed, while the store is still to finish, so the file is read only after
// storedAndReloaded().
TEST_P(VariablesEditor, ApplyStoresTheFilesWholeTreeWithTheListReplaced)
{
    VariablesEditorPanel *panel = open();
    ASSERT_EQ(panel->Model()->rowCount(), 2);
    EXPECT_EQ(row(panel, "mode").defaultValue, QString("day"));
    EXPECT_TRUE(row(panel, "mode").nonVolatile);
    EXPECT_FALSE(panel->touched()) << "the file's order is the list's";
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());

    typeInto(panel, cell(panel, "level", Column::DefaultColumn), "2");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(storedAndReloaded(1));
    const QByteArray stored = f.show.read("variables.cfg");
    EXPECT_TRUE(stored.contains("version = 3;")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("owner = \"stage\";")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("value = \"2\";")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("non-volatile = true;")) << stored.toStdString();

    // A new page reads back what was stored.
    auto *again = new VariablesEditorPanel;
    // The second page has a model of its own, so the "2" it shows can come only from what was
    // stored, not from the first page's rows.
    f.view->ShowPanel(again, {});
    ASSERT_TRUE(TestSupport::waitFor([again] { return again->loaded(); }));
    EXPECT_EQ(row(again, "level").defaultValue, QString("2"));
}

// Two names that cannot be used end differently. "mode" typed over "level" is refused, and the row
// keeps its name without counting as an edit. A new row left with an empty name is removed
// altogether, since it has no earlier name to return to.
TEST_P(VariablesEditor, ANameThatCannotBeTakenKeepsTheOldOneAndANewRowWithoutNameGoes)
{
    VariablesEditorPanel *panel = open();
    typeInto(panel, cell(panel, "level", Column::NameColumn), "mode");
    EXPECT_EQ(panel->Model()->rowCount(), 2) << "a taken name removes no row";
    EXPECT_GE(panel->Model()->RowForVariable("level"), 0);
    EXPECT_FALSE(panel->touched());

    ASSERT_TRUE(panel->RunCommand("FileNew", 0)) << "the menu's New adds a variable";
    ASSERT_EQ(panel->Model()->rowCount(), 3);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Tab);
    // The removal is waited for rather than checked at once, because the row may go only when the
    // event loop runs.
    EXPECT_TRUE(TestSupport::waitFor([&] { return panel->Model()->rowCount() == 2; })) << "a new row left without a name goes";
}

// Apply is not pressed here: showing another panel is what stores the edit. The first panel is not
// used after that, since it has been replaced.
TEST_P(VariablesEditor, LeavingThePageAppliesItsEdit)
{
    VariablesEditorPanel *panel = open();
    typeInto(panel, cell(panel, "level", Column::DefaultColumn), "9");
    f.view->ShowPanel(new VariablesEditorPanel, {});
    ASSERT_TRUE(storedAndReloaded(1));
    EXPECT_TRUE(f.show.read("variables.cfg").contains("value = \"9\";"));
}

// A file cut short is never stored: leaving keeps the user on the edit.
TEST_P(VariablesEditor, LeavingADamagedFileKeepsTheEdit)
{
    // The added "scope" list is opened and not closed, so the damage lies after the complete
    // variables list. The rows are therefore still shown and "level" can be edited, although
    // damagedAt() reports a position.
    const QByteArray cut = kFile + "scope = ( { name = \"x\" \n";
    VariablesEditorPanel *panel = open(cut);
    ASSERT_GE(panel->damagedAt(), 0);
    typeInto(panel, cell(panel, "level", Column::DefaultColumn), "9");
    ASSERT_TRUE(panel->touched());
    // MayLeave() gives an optional answer. Comparing it with false asks for a definite refusal; an
    // answer that never came would be empty and fail here.
    EXPECT_EQ(TestSupport::MayLeave(panel), false);
    ASSERT_FALSE(f.hooks.messages.isEmpty());
    EXPECT_TRUE(f.hooks.messages.last().text.contains("damaged"));
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(row(panel, "level").defaultValue.value_or(QString()), "9");
    ASSERT_TRUE(f.host().waitForIdle());
    // Compares the whole file, so even a store that only tidied the text would be noticed.
    EXPECT_EQ(f.show.read("variables.cfg"), cut);
}

// A new variable with a name and no value is kept, marked "(needs a value)":
// Apply, leaving the page and so the window's close (which leaves it) say
// what it needs and keep it; nothing is stored or sent until it has a value,
// and then it is stored.
TEST_P(VariablesEditor, ANewVariableWithoutAValueIsKeptAndToldNotDropped)
{
    VariablesEditorPanel *panel = open();
    // Kept to compare the whole file after the refused attempts.
    const QByteArray before = f.show.read("variables.cfg");
    panel->DoNewVariable();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "v2");
    QTest::keyClick(editor, Qt::Key_Tab);
    ASSERT_GE(panel->Model()->RowForVariable("v2"), 0);
    EXPECT_EQ(cell(panel, "v2", Column::DefaultColumn).data().toString(), "(needs a value)");
    EXPECT_TRUE(panel->touched()) << "the row is an edit";
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());

    // Both attempts return true when the page let the edit go: Apply by leaving the page
    // untouched, leaving by being allowed. An empty answer from MayLeave() counts as not allowed.
    // The loop expects false from both.
    const std::pair<const char *, std::function<bool()>> tries[] = {
        { "Apply", [&] { QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton); return !panel->touched(); } },
        { "leaving", [&] { return TestSupport::MayLeave(panel).value_or(false); } },
    };
    for (const auto &[name, attempt] : tries) {
        // Cleared for both attempts, so that the size check below means one message per attempt
        // and not a running total.
        f.hooks.messages.clear();
        EXPECT_FALSE(attempt()) << name << " keeps the row";
        ASSERT_EQ(f.hooks.messages.size(), 1) << name << " says what the row needs";
        EXPECT_EQ(f.hooks.messages.last().text, "The variable \u201Cv2\u201D needs a default value.") << name;
        EXPECT_GE(panel->Model()->RowForVariable("v2"), 0) << name;
        EXPECT_TRUE(panel->touched()) << name;
    }
    // The count of zero below would also hold for a command still on its way, so the file queue
    // and the show are both waited for first.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.show.read("variables.cfg"), before) << "nothing stored";
    ASSERT_TRUE(f.show.answered());
    EXPECT_EQ(f.commands().count("LOAD CONFIG"), 0);

    // The text "0" is a value like any other; only a cell without text needs one.
    typeInto(panel, cell(panel, "v2", Column::DefaultColumn), "0");
    EXPECT_EQ(TestSupport::MayLeave(panel), true) << "with a value it goes, stored";
    // The total is 1 here, which also shows that neither refused attempt caused a reload.
    ASSERT_TRUE(storedAndReloaded(1));
    const QByteArray stored = f.show.read("variables.cfg");
    EXPECT_TRUE(stored.contains("name = \"v2\";")) << stored.toStdString();
}

// However the typed name reaches the row (Return beeps and keeps the editor
// open), on a show without the file yet, as a new show: the page is touched,
// and leaving it (as the window's close and the quit do) says what the row
// needs and keeps it; with a value the file is made.
TEST_P(VariablesEditor, ANewVariableNamedByAnyKeysTouchesThePageOnAShowWithoutTheFile)
{
    VariablesEditorPanel *panel = open(std::nullopt);
    ASSERT_FALSE(f.show.exists("variables.cfg"));
    QTableView *list = panel->List();
    // Builds a step that presses the given keys in order. The keys are copied into a QList because
    // the array behind an initializer_list does not outlive the call, while the returned lambda
    // runs later.
    const auto keys = [](std::initializer_list<Qt::Key> sequence) {
        const QList<Qt::Key> pressed(sequence);
        // The focus is asked for again at each key, since Tab moves it: in "Tab, Escape" the Tab
        // commits the name in one editor and the Escape goes to the widget focused after it. The
        // list argument is there only to match the signature the click needs.
        return [pressed](QTableView *) {
            for (const Qt::Key key : pressed)
                QTest::keyClick(QApplication::focusWidget(), key);
        };
    };
    const std::pair<const char *, std::function<void(QTableView *)>> ways[] = {
        { "Return, Tab, Escape", keys({ Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape }) },
        { "Tab, Escape", keys({ Qt::Key_Tab, Qt::Key_Escape }) },
        { "Enter", keys({ Qt::Key_Enter }) },
        { "Shift+Tab, Escape", keys({ Qt::Key_Backtab, Qt::Key_Escape }) },
        { "a click elsewhere in the list",
          [](QTableView *view) {
              // Clicks 5 pixels in from the left and bottom edges of the viewport, away from the
              // single row at the top of the list.
              QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 5));
          } },
    };
    // The passes share one panel, so each must end as it began: the row is added, refused and
    // deleted again. A row left behind would make "v2" a taken name in the next pass.
    for (const auto &[name, leave] : ways) {
        SCOPED_TRACE(name);
        panel->DoNewVariable();
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "v2");
        leave(list);
        // Enter closes the editor from the event loop.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->isEditing(); }));
        ASSERT_GE(panel->Model()->RowForVariable("v2"), 0);
        EXPECT_EQ(cell(panel, "v2", Column::DefaultColumn).data().toString(), "(needs a value)");
        EXPECT_TRUE(panel->touched()) << "the row is an edit";
        EXPECT_TRUE(panel->ApplyButton()->isEnabled());
        f.hooks.messages.clear();
        EXPECT_EQ(TestSupport::MayLeave(panel), false) << "leaving keeps the row";
        ASSERT_EQ(f.hooks.messages.size(), 1) << "leaving says what the row needs";
        EXPECT_EQ(f.hooks.messages.last().text, "The variable \u201Cv2\u201D needs a default value.");
        // DeleteSelectedRows() works on the selection, and the ways of leaving the cell do not all
        // leave the new row selected, so it is selected explicitly.
        list->selectRow(panel->Model()->RowForVariable("v2"));
        panel->DeleteSelectedRows();
        // With the row gone the list is again as it was opened, and the page has no edit left.
        // Were it still touched, the next pass could not tell its own edit from this one.
        EXPECT_FALSE(panel->touched()) << "deleted, nothing is left to store";
    }
    ASSERT_TRUE(f.host().waitForIdle());
    // Not even an empty file may appear, as the show had none to begin with.
    EXPECT_FALSE(f.show.exists("variables.cfg")) << "nothing stored";

    panel->DoNewVariable();
    QTest::keyClicks(QApplication::focusWidget(), "v2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeInto(panel, cell(panel, "v2", Column::DefaultColumn), "0");
    EXPECT_EQ(TestSupport::MayLeave(panel), true) << "with a value it goes, stored";
    ASSERT_TRUE(storedAndReloaded(1));
    const QByteArray stored = f.show.read("variables.cfg");
    EXPECT_TRUE(stored.contains("name = \"v2\";")) << stored.toStdString();
}

// The name cell's editor takes a name's keys only; the other cells take any.
TEST_P(VariablesEditor, TheNameCellTakesOnlyANamesKeys)
{
    VariablesEditorPanel *panel = open();
    QTableView *list = panel->List();
    const QModelIndex name = cell(panel, "level", Column::NameColumn);
    list->setFocus();
    list->setCurrentIndex(name);
    list->edit(name);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // The counter runs on through the whole test, so the checks compare differences from a value
    // taken just before the keys.
    int beeps = f.hooks.beeps;
    // Eleven characters are typed and three are refused, which leaves the eight of "Ab_9-xyz". The
    // first one replaces the selected "level".
    QTest::keyClicks(editor, "Ab_9-x y,\"z");
    EXPECT_EQ(editor->text(), "Ab_9-xyz");
    EXPECT_EQ(f.hooks.beeps - beeps, 3) << "the space, the comma and the quote";
    beeps = f.hooks.beeps;
    // One beep is expected per key. Home and End being refused also matters for the steps below:
    // the cursor stays behind the last character.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp })
        QTest::keyClick(editor, key);
    EXPECT_EQ(f.hooks.beeps - beeps, 5) << "keys a name does not take, although they type nothing";
    EXPECT_TRUE(panel->isEditing()) << "Return does not leave the name cell";
    beeps = f.hooks.beeps;
    // From "Ab_9-xyz" with the cursor at the end, Left puts it before "z", Backspace takes the
    // "y", and "A" goes in its place: "Ab_9-xAz". Shift alone types nothing and must not beep
    // either.
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Shift);
    QTest::keyClicks(editor, "A");
    EXPECT_EQ(editor->text(), "Ab_9-xAz");
    EXPECT_EQ(f.hooks.beeps, beeps);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_GE(panel->Model()->RowForVariable("Ab_9-xAz"), 0);

    // A value cell takes spaces, commas and quotes.
    typeInto(panel, cell(panel, "mode", Column::DefaultColumn), "a b,\"c");
    EXPECT_EQ(row(panel, "mode").defaultValue, QString("a b,\"c"));
    EXPECT_EQ(f.hooks.beeps, beeps);
}

// A renamed variable takes its place in the name order; the edit goes on in
// the same variable's next cell, and the row stays selected.
TEST_P(VariablesEditor, ARenameSortsTheListAndTheEditFollowsTheVariable)
{
    VariablesEditorPanel *panel = open("variables = (\n"
                                       "    {\n        name = \"item1\";\n        value = \"a\";\n    },\n"
                                       "    {\n        name = \"item2\";\n        value = \"b\";\n    },\n"
                                       "    {\n        name = \"level\";\n        value = \"c\";\n    }\n"
                                       ");\n");
    // Reads the names as displayed, from the top row down, so the comparisons check the order as
    // well as the contents.
    const auto names = [&] {
        QStringList shown;
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            shown << panel->Model()->index(r, Column::NameColumn).data().toString();
        return shown;
    };
    ASSERT_EQ(names(), QStringList({ "item1", "item2", "level" }));
    // Compared character by character, "item10" would stand before "item2" and the row would not
    // move. By number 10 follows 2, so the variable goes from row 0 to row 1.
    typeInto(panel, cell(panel, "item1", Column::NameColumn), "item10");
    EXPECT_EQ(names(), QStringList({ "item2", "item10", "level" })) << "natural order: item2 before item10";
    QTableView *list = panel->List();
    // The index is looked up after the sort. An edit that stayed at row 0 would now be in "item2".
    EXPECT_EQ(list->currentIndex(), cell(panel, "item10", Column::DefaultColumn));
    ASSERT_TRUE(panel->isEditing());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // "a" belongs to the renamed variable; "b" would mean that the editor had opened on "item2",
    // which took over row 0.
    EXPECT_EQ(editor->text(), "a") << "the renamed variable's default value";
    QTest::keyClick(editor, Qt::Key_Escape);
    // selectedRows() answers with indexes of column 0, hence the 0 here instead of the column
    // being edited.
    EXPECT_EQ(list->selectionModel()->selectedRows(), QModelIndexList({ cell(panel, "item10", 0) }));

    // A new variable waits at the end until it has a name, then sorts in.
    panel->DoNewVariable();
    // The nameless row is last although an empty name would sort first. Once it is named "alpha"
    // it moves from row 3 to row 0.
    EXPECT_EQ(names().last(), "");
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "alpha");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(names(), QStringList({ "alpha", "item2", "item10", "level" }));
    EXPECT_EQ(list->currentIndex(), cell(panel, "alpha", Column::DefaultColumn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(panel->touched());
}

// A cell without a value reads "(none)", painted in italics in the disabled
// text colour of the appearance shown; a current value off its default is bold.
TEST_P(VariablesEditor, NoneIsPaintedGreyAndADifferingCurrentValueBold)
{
    VariablesEditorPanel *panel = open();
    // Added through the model, the row has no name, so its empty default reads "(none)". A row
    // with a name and no default reads "(needs a value)" instead.
    panel->Model()->AddRow();
    // initStyleOption() is protected in the delegate. This class opens it, so the test can read
    // the font and colour prepared for painting without comparing pixels.
    class Options : public VariablesCellDelegate
    {
    public:
        using VariablesCellDelegate::VariablesCellDelegate;
        QStyleOptionViewItem of(const QModelIndex &index) const
        {
            QStyleOptionViewItem option;
            initStyleOption(&option, index);
            return option;
        }
    };
    Options options;
    // The file's two variables are rows 0 and 1, so the added row is row 2.
    const QModelIndex none = panel->Model()->index(2, Column::DefaultColumn);
    const QModelIndex value = cell(panel, "level", Column::DefaultColumn);
    ASSERT_EQ(none.data().toString(), "(none)");
    TestSupport::inEachAppearance([&](const QString &look) {
        SCOPED_TRACE(look.toStdString());
        // The options are made anew inside each appearance, because the palette colour they carry
        // depends on the one in force.
        const QStyleOptionViewItem grey = options.of(none);
        EXPECT_TRUE(grey.font.italic());
        EXPECT_EQ(grey.palette.color(QPalette::Text), ColorExtensions::UIColor(18));
        const QStyleOptionViewItem plain = options.of(value);
        EXPECT_FALSE(plain.font.italic());
        EXPECT_NE(plain.palette.color(QPalette::Text), ColorExtensions::UIColor(18));
    });
    // Current values come from a report, which needs the device, so the offline run ends here.
    if (!GetParam())
        return;
    // "level" is reported as "1", its default in the file, and stays plain. "mode" is reported as
    // "night" against a default of "day" and turns bold.
    report(panel, Record("level", "1") + Record("mode", "night") + Record("seen", "1"));
    EXPECT_FALSE(options.of(cell(panel, "level", Column::CurrentColumn)).font.bold()) << "as its default";
    EXPECT_TRUE(options.of(cell(panel, "mode", Column::CurrentColumn)).font.bold());
}

// The list's cells are read by assistive tools as they are shown.
TEST_P(VariablesEditor, TheCellsAreReadThroughAccessibility)
{
    // The cells are addressed by row and column: "level" is row 0 and "mode" row 1. Cell (1, 1) is
    // thus the default of "mode", and cell (1, 3) its tick, which is set because the file has it
    // as non-volatile.
    VariablesEditorPanel *panel = open();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(panel->List());
    ASSERT_TRUE(table && table->tableInterface());
    EXPECT_EQ(table->text(QAccessible::Name), "Variables");
    QAccessibleTableInterface *cells = table->tableInterface();
    EXPECT_EQ(cells->columnCount(), 4);
    EXPECT_EQ(cells->columnDescription(0), "Variable");
    QAccessibleInterface *name = cells->cellAt(0, 0);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(QAccessible::Name), "level");
    QAccessibleInterface *defaultValue = cells->cellAt(1, 1);
    ASSERT_TRUE(defaultValue);
    EXPECT_EQ(defaultValue->text(QAccessible::Name), "day");
    QAccessibleInterface *scope = cells->cellAt(1, 3);
    ASSERT_TRUE(scope && scope->actionInterface());
    EXPECT_TRUE(scope->state().checkable);
    EXPECT_TRUE(scope->state().checked);
    // The icon buttons are named by their accessible names, the text buttons by their text.
    QAccessibleInterface *add = QAccessible::queryAccessibleInterface(panel->NewButton());
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text(QAccessible::Name), "New Variable");
    // An empty accessible name lets Qt fall back on the button's own text; a name set here would
    // have to be kept in step with that text.
    EXPECT_TRUE(panel->ApplyButton()->accessibleName().isEmpty());
}

// After a deletion nothing is selected: a second press of Delete deletes
// nothing more (on the running show each deletion reaches the controller).
TEST_P(VariablesEditor, ADeletionLeavesNothingSelected)
{
    VariablesEditorPanel *panel = open();
    if (f.show.live())
        report(panel, Record("level", "5") + Record("mode", "night") + Record("seen", "1"));
    // Counted after the report, which adds "seen" on the live show: 3 rows there and 2 offline.
    const int before = panel->Model()->rowCount();
    QTableView *list = panel->List();
    const QRect level = list->visualRect(cell(panel, "level", Column::NameColumn));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, level.center());
    ASSERT_TRUE(panel->DeleteButton()->isEnabled());

    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_LT(panel->Model()->RowForVariable("level"), 0);
    EXPECT_EQ(panel->Model()->rowCount(), before - 1);
    // Both are checked because a view keeps its current cell apart from its selection. Either one
    // moving to the neighbouring row would make "mode" the next target of Delete.
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());

    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(panel->Model()->rowCount(), before - 1);
    EXPECT_GE(panel->Model()->RowForVariable("mode"), 0);
    if (f.show.live()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains(R"("level"="#DELETE#")"); }))
            << f.commands().join('\n').toStdString();
        // A second deletion could still be on its way after the first was seen, so the show is
        // waited for before the commands are counted.
        ASSERT_TRUE(f.show.answered());
        EXPECT_TRUE(f.commands().filter("#DELETE#").size() == 1) << f.commands().join('\n').toStdString();
    }
}

// F1 in the list opens the page's help, as on every other page, and Escape
// gives the keys back to the list.
TEST_P(VariablesEditor, FOneInTheListOpensThePagesHelp)
{
    VariablesEditorPanel *panel = open();
    ASSERT_NE(panel, nullptr);
    // Widgets hold the keyboard focus only in the active window, so the checks of hasFocus() below
    // depend on this.
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
    panel->List()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(panel->List()->hasFocus());
    QTest::keyClick(panel->List(), Qt::Key_F1);
    HelpPopover *popover = HelpPopover::current();
    ASSERT_TRUE(popover && popover->isVisible()) << "F1 opens a help";
    ASSERT_NE(popover->parentControl(), nullptr);
    EXPECT_EQ(popover->parentControl()->uri(), "variables");
    EXPECT_EQ(popover->parentControl()->accessibleName(), "Help: Variables");
    // The focus may reach the help only after it is shown. Escape goes to the focused widget, so
    // sending it earlier could give it to the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover->isAncestorOf(QApplication::focusWidget()); }, TestSupport::kProgramWaitMs));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(popover->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->List()->hasFocus(); }, TestSupport::kProgramWaitMs)) << "the keys are back";
    // Carries out the pending deleteLater() calls now, while the form and the application are
    // still in the state this test made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Modes, VariablesEditor, ::testing::Values(true, false), ModeName);

// A row the bus chooses (its row selection, a cell's Toggle, which write to
// the table's selection directly) is the user's choice as a click's: under
// a question over the page's window it is refused, and Delete afterwards
// removes (on the running show, names) the row the user chose; without a
// question the bus's row is chosen and Delete removes it.
struct BusChoice
{
    // Becomes part of the test's name, where GoogleTest takes no spaces or punctuation, and has to
    // differ between the ways.
    const char *name;
    // Takes the accessible table and a row of the model; the two count rows alike.
    std::function<void(QAccessibleTableInterface *, int row)> choose;
};

// The first way selects through the table interface, the second through the action of a cell in
// the row. They are separate entries into the selection, so both have to be guarded.
const BusChoice kBusChoices[] = {
    { "RowSelected", [](QAccessibleTableInterface *table, int row) { table->selectRow(row); } },
    { "CellToggled",
      [](QAccessibleTableInterface *table, int row) {
          table->cellAt(row, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      } },
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BusChoice. Without it a failure would print the bytes of the struct instead of its name.
void PrintTo(const BusChoice &choice, std::ostream *out)
{
    *out << choice.name;
}

using BusChoiceCase = std::tuple<bool, BusChoice, bool>;

// Its parameter is a tuple of live, way and question, so it cannot share the bool fixture above,
// and the test body starts the show itself.
class VariablesRowChosenByTheBus : public ::testing::TestWithParam<BusChoiceCase>
{
protected:
    void TearDown() override
    {
        // The handler captures a local variable of the test by reference. TearDown runs after the
        // body has ended, also when an ASSERT ended it early, so the handler is taken away here
        // before anything can call it.
        SystemHooks::SetWindowMessageHandler({});
        EXPECT_TRUE(f.host().waitForIdle());
    }

    EditorFixture f;
};

TEST_P(VariablesRowChosenByTheBus, IsRefusedUnderAQuestionElseTakenAsAClick)
{
    const auto &[live, way, question] = GetParam();
    ASSERT_TRUE(f.start(live));
    VariablesEditorPanel *panel = VariablesPage::Open(f, kFile);
    ASSERT_NE(panel, nullptr);
    VariablesListModel *model = panel->Model();
    if (live) {
        const QString text = QString::fromLatin1(Record("level", "5") + Record("mode", "night") + Record("seen", "1")
                                                 + QByteArray(4, '\0'));
        ASSERT_TRUE(f.show.device.send(QJsonArray { QJsonObject { { "name", "VARL" }, { "listText", text } } }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return model->RowForVariable("seen") >= 0; }));
    }
    QTableView *list = panel->List();
    // Gives the name only when exactly one row is selected; otherwise it gives a text such as "(0
    // rows)", which matches no variable and shows the count in a failure. A std::string is
    // returned so that GoogleTest prints it readably.
    const auto chosen = [&] {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        const QString name = rows.size() == 1 ? model->rows().value(rows.first().row()).name
                                              : QStringLiteral("(%1 rows)").arg(rows.size());
        return name.toStdString();
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model->index(model->RowForVariable("level"), Column::NameColumn)).center());
    ASSERT_EQ(chosen(), "level");

    // Holds the answer function of the question. As long as it is not called the question stays
    // open, which is the state the bus's choice has to meet.
    SystemHooks::MessageDone held;
    if (question) {
        SystemHooks::SetWindowMessageHandler(
            [&](const SystemHooks::Message &, QObject *, SystemHooks::MessageDone done) { held = std::move(done); });
        SystemHooks::ShowWindowMessage(
            { SystemHooks::MessageIcon::Caution, QStringLiteral("Open question"), {}, {}, -1 }, panel->window(), {});
        ASSERT_TRUE(held);
    }
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(table && table->tableInterface());
    way.choose(table->tableInterface(), model->RowForVariable("mode"));
    // Lets queued events run before the check, so that a selection changed or put back from the
    // event loop has settled.
    QCoreApplication::processEvents();
    // Under the question the clicked "level" must remain chosen; without one the bus's "mode"
    // takes its place. The other variable has to survive the deletion.
    const QString user = question ? QStringLiteral("level") : QStringLiteral("mode");
    const QString other = question ? QStringLiteral("mode") : QStringLiteral("level");
    EXPECT_EQ(chosen(), user.toStdString());
    EXPECT_TRUE(panel->DeleteButton()->isEnabled());
    // The question is answered before Delete is pressed, so the press meets no open question and
    // tests only which row is chosen.
    if (held)
        held(1);

    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_LT(model->RowForVariable(user), 0) << "Delete removes the chosen row";
    EXPECT_GE(model->RowForVariable(other), 0);
    if (live) {
        const QString deleted = VariablesTexts::Delete(user);
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains(deleted); }))
            << f.commands().join('\n').toStdString();
        ASSERT_TRUE(f.show.answered());
        // Exactly one deletion may reach the controller. The row alone would not show a second
        // command naming the other variable.
        EXPECT_EQ(f.commands().filter("#DELETE#"), QStringList { deleted });
    }
}

// Joins the three values into names such as "RowSelectedUnderAQuestionLive". All three are needed,
// since GoogleTest wants a different name for each case.
std::string BusChoiceCaseName(const ::testing::TestParamInfo<BusChoiceCase> &info)
{
    const auto &[live, way, question] = info.param;
    return std::string(way.name) + (question ? "UnderAQuestion" : "Free") + (live ? "Live" : "Offline");
}

// Two modes, two ways, and with or without a question make 8 cases.
INSTANTIATE_TEST_SUITE_P(Ways, VariablesRowChosenByTheBus,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kBusChoices), ::testing::Bool()),
                         BusChoiceCaseName);

// A class of its own gives these tests a separate suite, which can be run with the live parameter
// alone while the helpers are shared.
class VariablesEditorLive : public VariablesEditor
{
};

// A report may change what the cells show as current, but not the defaults or ticks, whether these
// come from the file or from an edit. Two reports are needed: one before the edits and one while
// they wait for Apply.
TEST_P(VariablesEditorLive, AReportFillsCurrentValuesAndNeverReplacesPendingEdits)
{
    VariablesEditorPanel *panel = open();
    report(panel, Record("level", "5") + Record("mode", "night") + Record("seen", "1"));
    EXPECT_EQ(row(panel, "level").current, QString("5"));
    EXPECT_EQ(row(panel, "mode").current, QString("night"));
    EXPECT_FALSE(panel->touched()) << "a report changes no file setting";

    // Ticked on a variable with a value: an edit kept until Apply.
    ASSERT_TRUE(panel->Model()->setData(cell(panel, "level", Column::NonVolatileColumn), Qt::Checked,
                                        Qt::CheckStateRole));
    typeInto(panel, cell(panel, "mode", Column::DefaultColumn), "dusk");
    EXPECT_TRUE(panel->touched());
    // Counts the device's http requests of any kind so far. The same number after the second
    // report shows that the report caused no request at all.
    const int loadsBefore = f.show.device.recordOf(QStringLiteral("http")).size();

    // The controller still reports both volatile ("mode" too): the edits stay.
    panel->Model()->RemoveRow(panel->Model()->RowForVariable("seen"));
    // In this report "level" and "mode" stand as volatile, against the new tick on one and the
    // file's scope of the other; only their current values may follow it.
    report(panel, Record("level", "6") + Record("mode", "dawn") + Record("seen", "1"));
    EXPECT_EQ(row(panel, "level").current, QString("6"));
    EXPECT_TRUE(row(panel, "level").nonVolatile) << "the tick is kept";
    EXPECT_TRUE(row(panel, "mode").nonVolatile) << "the file's scope is kept";
    EXPECT_EQ(row(panel, "mode").defaultValue, QString("dusk")) << "the typed default is kept";
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.show.answered());
    EXPECT_EQ(f.show.device.recordOf(QStringLiteral("http")).size(), loadsBefore) << "the file is not read again";

    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(storedAndReloaded(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !scopeRequests().isEmpty(); }));
    // "level" is listed as non-volatile through the tick and "mode" through the file, joined by a
    // comma that is encoded as %2C. "seen" has neither and goes with the volatile ones.
    EXPECT_EQ(scopeRequests().last(), "/set.cgi?dst=var&volatile=seen&nonvolatile=level%2Cmode");
    const QByteArray stored = f.show.read("variables.cfg");
    // One entry was in the file for "mode"; the second is the tick on "level".
    EXPECT_EQ(stored.count("non-volatile = true;"), 2) << stored.toStdString();
    EXPECT_TRUE(stored.contains("value = \"dusk\";")) << stored.toStdString();
}

// The report names "level" and "seen" but not "mode". Taking the report as the full list would
// drop "mode" from the page, and the next Apply would then remove it from the file.
TEST_P(VariablesEditorLive, FileVariablesTheControllerLeavesOutAreKeptAndMarked)
{
    VariablesEditorPanel *panel = open();
    report(panel, Record("level", "5") + Record("seen", "1"));
    ASSERT_GE(panel->Model()->RowForVariable("mode"), 0) << "kept";
    EXPECT_TRUE(row(panel, "mode").notReported);
    EXPECT_EQ(panel->Model()->data(cell(panel, "mode", Column::CurrentColumn)).toString(), "(not reported)");
    EXPECT_TRUE(row(panel, "seen").fromDevice);

    typeInto(panel, cell(panel, "level", Column::DefaultColumn), "4");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(storedAndReloaded(1));
    const QByteArray stored = f.show.read("variables.cfg");
    EXPECT_TRUE(stored.contains("name = \"mode\";")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("name = \"seen\";")) << "a volatile variable without default is not stored";
}

TEST_P(VariablesEditorLive, EditsReachTheRunningShowAtOnceAndAReportWaitsForAnOpenEditor)
{
    VariablesEditorPanel *panel = open();
    report(panel, Record("level", "5") + Record("seen", "1"));
    // The quote in the typed value must be escaped in the command: 7"x is sent as "level"="7\"x".
    // Unescaped it would end the value after the 7. No Apply is pressed, as a current value is not
    // a file setting.
    typeInto(panel, cell(panel, "level", Column::CurrentColumn), "7\"x");
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("\"level\"=\"7\\\"x\""); }))
        << f.commands().join('\n').toStdString();

    // While a cell editor is open, a report is dropped: its non-volatile
    // "extra" would stay as a row had it been read.
    panel->Model()->RemoveRow(panel->Model()->RowForVariable("seen"));
    QTableView *list = panel->List();
    list->setCurrentIndex(cell(panel, "mode", Column::DefaultColumn));
    list->edit(cell(panel, "mode", Column::DefaultColumn));
    ASSERT_TRUE(panel->isEditing());
    Reports reports;
    f.show.controller.WebSocketObserverAdd(&reports, &f.form, { WebSocketMessages::VARL });
    // A new subscription is handed the kept report at once.
    ASSERT_EQ(reports.count, 1);
    const QByteArray dropped = Record("level", "8") + Record("*", "*") + Record("extra", "1");
    ASSERT_TRUE(f.show.device.send(QJsonArray { QJsonObject { { "name", "VARL" }, { "listText", QString::fromLatin1(dropped) } } }));
    // The second count proves that the report was delivered. Only then does the unchanged "level"
    // below show that the panel left it out, and not that it was still on its way.
    ASSERT_TRUE(TestSupport::waitFor([&] { return reports.count == 2; }));
    EXPECT_EQ(row(panel, "level").current, QString("7\"x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(panel->isEditing());
    // With the editor closed a report is read again. "extra" is still missing afterwards, so the
    // earlier report was not merely put off until the editor closed.
    report(panel, Record("level", "9") + Record("seen", "1"));
    EXPECT_EQ(row(panel, "level").current, QString("9"));
    EXPECT_LT(panel->Model()->RowForVariable("extra"), 0);
    // The observer is a local object, so the controller must let go of it before the test ends.
    f.show.controller.WebSocketObserverRemove(&reports, { WebSocketMessages::VARL });
}

INSTANTIATE_TEST_SUITE_P(Live, VariablesEditorLive, ::testing::Values(true), ModeName);

} // namespace
