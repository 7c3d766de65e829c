// The running show's fields under the offline shield: the live connection
// drops and comes back while a field has the keys; the field gets them back
// with its caret where the user left it, so the next keys add to its text.
#include "CaseNames.h"
#include "RunningShowFixture.h"

#include "controls/SuperTextField.h"
#include "controls/containers/WindowShield.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/NumberedRecordEditorPanel.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/variables/VariablesEditorPanel.h"
#include "editors/variables/VariablesListModel.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace {

// Declared ahead because ShieldedField's reach takes a pointer to the test, while the test class
// in turn names ShieldedField as its parameter type.
class ShieldedFields;

struct ShieldedField
{
    // Goes through TestSupport::caseName to become the case's name, so two entries must not share
    // one.
    const char *name;
    // Brings the field on screen and returns it, or what edits its cell.
    QWidget *(*reach)(ShieldedFields *test);
};

// GoogleTest finds this by the argument's namespace when it prints a parameter; it must stay
// beside ShieldedField, or failures show the struct's raw bytes.
void PrintTo(const ShieldedField &field, std::ostream *out)
{
    *out << field.name;
}

// The using lines make the fixture's protected device and window public, because the functions in
// kFields are no members and reach them through the test pointer.
class ShieldedFields : public RunningShowFixture, public ::testing::WithParamInterface<ShieldedField>
{
public:
    using RunningShowFixture::device;
    using RunningShowFixture::window;

    // The page's first record chosen by a click on its name cell, read.
    void chooseFirst(MVResourceListBox *list, int nameColumn)
    {
        // An empty list counts as not ready, and so does one with a row still dirty, so the click
        // below falls on a row that has settled.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            if (list->RowCount() == 0)
                return false;
            for (int row = 0; row < list->RowCount(); ++row)
                if (list->rowData(row)->dirty)
                    return false;
            return true;
        }, TestSupport::kProgramWaitMs)) << "the page lists its records";
        // An item view takes its mouse events at the viewport, so the click goes there and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(0, nameColumn).center());
        ASSERT_EQ(list->selectedRow(), 0);
    }
    // The visible field whose caption reads so, once the record is shown.
    QLineEdit *captioned(const char *caption) const
    {
        QLineEdit *field = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            auto *numbered = qobject_cast<NumberedRecordEditorPanel *>(window->currentPanel());
            // Another kind of panel casts to null here and skips this check; a numbered one is
            // asked again until it no longer holds its properties.
            if (numbered && numbered->propertiesHeld())
                return false;
            // The field is found through its label's buddy. Hidden labels are passed over, since
            // another page of the panel may carry the same caption.
            for (QLabel *label : window->currentPanel()->findChildren<QLabel *>())
                if (label->text() == QLatin1String(caption) && label->isVisible())
                    field = qobject_cast<QLineEdit *>(label->buddy());
            // The text must be there already: the test takes it as its baseline and refuses an
            // empty one.
            return field && field->isEnabled() && !field->text().isEmpty() && window->asyncIdle();
        }, TestSupport::kProgramWaitMs);
        return shown ? field : nullptr;
    }
    CuePropertiesPanel *firstCue()
    {
        if (!SelectPage(window, { "RESOURCES", "Cues", "Main" }))
            return nullptr;
        auto *cues = qobject_cast<CuesEditorPanel *>(window->currentPanel());
        if (!cues)
            return nullptr;
        chooseFirst(cues->ObjectList(), 1);
        QTabBar *bar = cues->TabButtons();
        // Qt drops mouse clicks on a disabled widget, so the click on the General tab has to wait
        // for the bar.
        if (!QTest::qWaitFor([&] { return bar->isEnabled() && window->asyncIdle(); }, TestSupport::kProgramWaitMs))
            return nullptr;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(CuesEditorPanel::kGeneralTab).center());
        // The properties panel may still be null after the click, hence the null check ahead of
        // isVisible in each round.
        const bool shown = QTest::qWaitFor(
            [&] { return cues->propertiesPanel() && cues->propertiesPanel()->isVisible() && window->asyncIdle(); }, TestSupport::kProgramWaitMs);
        return shown ? cues->propertiesPanel() : nullptr;
    }
};

} // namespace

namespace {

// Each lambda captures nothing, which lets it convert to the plain function pointer in
// ShieldedField.
const ShieldedField kFields[] = {
    { "a timer's Name:",
      [](ShieldedFields *test) -> QWidget * {
          test->window->NavigateTo(QStringLiteral("TRIGGERS/Timers"));
          auto *timers = qobject_cast<NumberedRecordEditorPanel *>(test->window->currentPanel());
          if (!timers)
              return nullptr;
          test->chooseFirst(timers->ObjectList(), 2);
          return test->captioned("Name:");
      } },
    { "a cue's Name:",
      [](ShieldedFields *test) -> QWidget * {
          CuePropertiesPanel *cue = test->firstCue();
          return cue ? cue->NameField() : nullptr;
      } },
    { "a cue's Fade:",
      [](ShieldedFields *test) -> QWidget * {
          CuePropertiesPanel *cue = test->firstCue();
          return cue ? cue->FadeField() : nullptr;
      } },
    { "a variable's cell editor",
      [](ShieldedFields *test) -> QWidget * {
          // Written before the page is opened, so that its first read already finds one variable
          // to edit.
          SmokeShow::Write(test->device.sdCardFolder() + QStringLiteral("/shows/Demo/variables.cfg"),
                           "version = 3;\nvariables = (\n    {\n        name = \"level\";\n"
                           "        value = \"10\";\n    }\n);\n");
          test->window->NavigateTo(QStringLiteral("RESOURCES/Variables"));
          auto *page = qobject_cast<VariablesEditorPanel *>(test->window->currentPanel());
          if (!page || !QTest::qWaitFor([&] { return page->isEnabled() && page->Model()->rowCount() >= 1; }, TestSupport::kProgramWaitMs))
              return nullptr;
          QTableView *list = page->List();
          const QModelIndex cell = page->Model()->index(0, VariablesListModel::DefaultColumn);
          // The list has the keys and the cell is current before edit opens the editor; the editor
          // then takes the focus, which is how the last line finds it.
          list->setFocus();
          list->setCurrentIndex(cell);
          list->edit(cell);
          return QApplication::focusWidget();
      } },
};

} // namespace

TEST_P(ShieldedFields, GetsTheKeysBackWithItsCaretWhereItWas)
{
    const ShieldedField &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kProgramWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->asyncIdle() && !window->listingStacks(); }, TestSupport::kProgramWaitMs));
    // A controller of the generation with a live connection.
    controller->model = 0x2010;
    controller->WebSocketEstablish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isWebSocketConnected(); }, TestSupport::kProgramWaitMs));

    // A QPointer turns null if the widget is deleted, so the check after the reconnection can tell
    // a rebuilt field from the one that had the keys.
    const QPointer<QWidget> field = c.reach(this);
    ASSERT_TRUE(field) << "the field is on screen";
    auto *line = qobject_cast<QLineEdit *>(field.data());
    ASSERT_TRUE(line);
    line->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field.data());
    // The caret at the end, nothing selected, as after typing.
    line->end(false);
    // The baseline for the end: with a text of "10" the caret must come back at 2, and the key "1"
    // must give "101".
    const QString text = line->text();
    ASSERT_FALSE(text.isEmpty());

    WindowShield *shield = window->OfflineWindowShield();
    ASSERT_TRUE(device.dropWebSocket());
    // The shield has to be seen first. Without this wait, the one for its going could pass before
    // the drop was noticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shield->isVisible(); }, TestSupport::kProgramWaitMs)) << "the link drops";
    controller->WebSocketEstablish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shield->isVisible(); }, TestSupport::kProgramWaitMs)) << "the link comes back";

    ASSERT_TRUE(field) << "the field is still open";
    EXPECT_EQ(QApplication::focusWidget(), field.data());
    // A selection left by the returning focus would let the next key replace the whole text
    // instead of adding to it.
    EXPECT_FALSE(line->hasSelectedText()) << "selected: " << line->selectedText().toStdString();
    EXPECT_EQ(line->cursorPosition(), text.size());
    // keyClicks sends straight to the line whether or not it has the focus, so the focus is
    // checked on its own above.
    QTest::keyClicks(line, QStringLiteral("1"));
    EXPECT_EQ(line->text().toStdString(), (text + QStringLiteral("1")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Fields, ShieldedFields, ::testing::ValuesIn(kFields),
                         [](const ::testing::TestParamInfo<ShieldedField> &info) {
                             return TestSupport::caseName(info.param.name);
                         });
