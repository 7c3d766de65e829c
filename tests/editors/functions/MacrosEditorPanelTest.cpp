// The macros editor in the test window, live at the device double (its SD card
// Apache's WebDAV folder) and offline: listing and lazy loading, the cells and
// the live column, selecting into the properties, storing with "LOAD MACROS"
// (also on a change of row), new, example, duplicate and delete, and the mends:
// a renumbered row runs under its new number at once, a refused overwrite keeps
// the other edits pending, an unreadable record does not stop the chain, a
// failed store looks unstored.
#include "../NumberedRecordListSupport.h"
#include "EditorFixture.h"

#include "common/files/PreferencesModule.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/cueprops/MacroPropertiesPanel.h"
#include "editors/functions/MacrosEditorPanel.h"
#include "show/records/MacroResource.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

QByteArray MacroFile(qint64 id, const QString &name, const QString &script, bool enabled = true)
{
    MacroResource macro(id);
    macro.valid = true;
    macro.enabled = enabled;
    macro.name = name;
    macro.action = script;
    macro.note = QStringLiteral("note of %1").arg(name);
    return macro.StringValue();
}

std::shared_ptr<MacroResource> ReadMacro(const QByteArray &bytes)
{
    auto macro = std::make_shared<MacroResource>(-1);
    macro->setStringValue(bytes);
    return macro;
}

class MacrosEditor : public NumberedRecordListSupport::EditorTest<MacrosEditorPanel>
{
protected:
    MacrosEditor()
        : EditorTest("LOAD MACROS")
    { }

    // Macros 3 ("Go"), 5 ("Off", disabled, two lines) and 10 ("Ten"), a file that is no macro, then the panel.
    void open(const DeviceDoubleOptions &options = {})
    {
        ASSERT_TRUE(f.start(live(), options));
        started = true;
        ASSERT_TRUE(f.show.write("macros/3.macro", MacroFile(3, "Go", "Playback 1 Go")));
        ASSERT_TRUE(f.show.write("macros/5.macro", MacroFile(5, "Off", "Playback 1 Clear\n  Playback 2 Clear", false)));
        ASSERT_TRUE(f.show.write("macros/10.macro", MacroFile(10, "Ten", "")));
        ASSERT_TRUE(f.show.write("macros/notes.txt", "no macro"));
        ASSERT_NO_FATAL_FAILURE(show());
    }
    MacroPropertiesPanel *properties() const { return panel->propertiesPanel(); }
    // A press on the play button of row.
    void play(int row)
    {
        const QPoint button = list()->CellRect(row, 0).center();
        QTest::mouseMove(list()->viewport(), button);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, button);
    }
    // The device's running show is the window's: macros can run.
    void connectWebSocket()
    {
        f.show.controller.activeEditorWindow = f.show.host.get();
        EditorTest::connectWebSocket();
    }
    std::shared_ptr<MacroResource> stored(qint64 id) const
    {
        return ReadMacro(f.show.read(QStringLiteral("macros/%1.macro").arg(id)));
    }
};

TEST_P(MacrosEditor, ListsLoadsAndShowsTheSelectedMacro)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(cells(1), QStringList({ "00000003/-1", "00000005/-1", "00000010/-1" }));
    EXPECT_EQ(cells(2), QStringList({ "Go", "Off", "Ten" }));
    EXPECT_EQ(cells(3), QStringList({ "Playback 1 Go", QString::fromUtf8("Playback 1 Clear\u21A9 Playback 2 Clear"), "" }));
    EXPECT_EQ(panel->ListCaption()->Text(), "3 macros");
    EXPECT_EQ(list()->columnWidths(), "30,72,25%");
    EXPECT_EQ(panel->ScrollView()->currentPanel(), properties());
    EXPECT_FALSE(properties()->NumberField()->isEnabled()) << "nothing selected, nothing shown";
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());

    select(1);
    EXPECT_EQ(panel->viewPath(), "macros/5.macro");
    EXPECT_EQ(properties()->NumberField()->text(), "5");
    EXPECT_EQ(properties()->NameField()->text(), "Off");
    EXPECT_FALSE(properties()->EnabledCheckbox()->isChecked());
    EXPECT_TRUE(panel->DeleteButton()->isEnabled());
    EXPECT_FALSE(panel->touched());

    // A number typed but not applied shows in parentheses, the old one typed back plainly.
    type(properties()->NumberField(), "15");
    EXPECT_EQ(cells(1).at(1), "00000005/15");
    type(properties()->NumberField(), "5");
    EXPECT_EQ(cells(1).at(1), "00000005/-1");
    EXPECT_FALSE(panel->touched());

    // No row: the fields go empty.
    list()->setSelectedRow(-1);
    emit list()->UserChanged();
    EXPECT_FALSE(properties()->NumberField()->isEnabled());
    EXPECT_EQ(list()->selectIDAfterRefresh, -1);
}

TEST_P(MacrosEditor, ApplyAndAChangeOfRowStoreTheMacroThenReload)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(0);
    type(properties()->NameField(), "Go now");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(cells(2).at(0), "Go now") << "the row follows the edit at once";
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(panel->ApplyButton()->text(), "Apply");
    // The stored name typed back leaves nothing to apply.
    type(properties()->NameField(), "Go");
    EXPECT_FALSE(panel->touched());
    type(properties()->NameField(), "Go now");

    // Another row: the edit is stored without a question.
    select(2);
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(QString(stored(3)->name), "Go now");
    EXPECT_EQ(QString(stored(3)->action), "Playback 1 Go");
    if (live()) {
        EXPECT_EQ(reloads(), QStringList({ "LOAD MACROS" }));
        EXPECT_TRUE(f.show.device.waitForAccessLog(QStringLiteral("PUT /sdcard/shows/Gala/macros/3.macro")));
    }
    EXPECT_EQ(list()->rowData(list()->selectedRow())->resID, 10);

    // Apply, and Revert twice back to the same saved state.
    properties()->EnabledCheckbox()->click();
    apply();
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(stored(10)->enabled);
    type(properties()->NameField(), "Eleven");
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(properties()->NameField()->text(), "Ten");
    type(properties()->NameField(), "Twelve");
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(properties()->NameField()->text(), "Ten");
    EXPECT_FALSE(properties()->EnabledCheckbox()->isChecked());
    EXPECT_FALSE(panel->touched());
}

TEST_P(MacrosEditor, ARenumberedMacroRunsUnderItsNewNumberAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(open());
    if (live()) {
        ASSERT_NO_FATAL_FAILURE(connectWebSocket());
    }
    select(0);
    type(properties()->NumberField(), "8");
    apply();
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "no macro 8: no question";
    // The mend: the row is macro 8 before the list is read again, in its place.
    EXPECT_EQ(cells(1), QStringList({ "00000005/-1", "00000008/-1", "00000010/-1" }));
    ASSERT_EQ(list()->rowData(1)->res, properties()->macro());
    EXPECT_EQ(list()->rowData(1)->resID, 8);
    play(1);
    if (live()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("M8"); }));
        EXPECT_FALSE(f.commands().contains("M3"));
    } else {
        EXPECT_EQ(f.hooks.beeps, 1) << "offline, a macro cannot run";
    }
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("macros/3.macro"); }));
    EXPECT_EQ(QString(stored(8)->name), "Go");
    panel->SettingsButton_MenuAction(1);
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(TestSupport::waitFor([&] { return cells(1).first() == "00000005/-1"; })) << cells(1).join(" ").toStdString();
    EXPECT_EQ(cells(1), QStringList({ "00000005/-1", "00000008/-1", "00000010/-1" }));
}

TEST_P(MacrosEditor, ARefusedOverwriteKeepsTheOtherEditsPending)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(1);
    type(properties()->NameField(), "Moved");
    type(properties()->NumberField(), "3");
    const QString question = answerNextQuestion(1, [&] { apply(); });
    EXPECT_TRUE(question.contains("Macro 5 to Macro 3")) << question.toStdString();
    // Nothing stored; the typed number and the name are still edits to apply.
    // The answer comes on the next turn of the loop.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(properties()->NumberField()->text(), "3");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(properties()->NameField()->text(), "Moved");
    EXPECT_EQ(cells(1).at(1), "00000005/3");
    EXPECT_EQ(QString(stored(5)->name), "Off");
    EXPECT_EQ(QString(stored(3)->name), "Go");
    EXPECT_TRUE(reloads().isEmpty());
    // Revert goes back to what is stored.
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(properties()->NameField()->text(), "Off");

    // Overwrite: macro 5 becomes 3, its old file goes, and it stays chosen
    // under its new number: Duplicate copies it.
    type(properties()->NumberField(), "3");
    EXPECT_TRUE(answerNextQuestion(0, [&] { panel->DuplicateShowDialog(); }).contains("Macro 5 to Macro 3"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return QString(stored(3)->name) == "Off"; }));
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded()) << cells(1).join(" ").toStdString() << " " << list()->rowData(0)->dirty << list()->rowData(1)->dirty << panel->LoadIndicator()->isVisible();
    DuplicateWindow *dialog = DuplicateWindow::Instance(panel->window());
    EXPECT_TRUE(dialog->isVisible()) << "the renumbered macro is still chosen";
    EXPECT_EQ(dialog->srcID, 3);
    dialog->close();
    ASSERT_GE(list()->selectedRow(), 0);
    EXPECT_EQ(list()->rowData(list()->selectedRow())->resID, 3);
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("macros/5.macro"); }));
    // The listing selects the macro under its new number.
    panel->SettingsButton_MenuAction(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 2; }));
    ASSERT_TRUE(loaded());
    ASSERT_GE(list()->selectedRow(), 0);
    EXPECT_EQ(list()->rowData(list()->selectedRow())->resID, 3);
    EXPECT_EQ(properties()->NameField()->text(), "Off");
}

TEST_P(MacrosEditor, NewExampleDuplicateAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    EXPECT_EQ(panel->newResource(), 11);
    EXPECT_EQ(cells(2).last(), "Untitled Macro");
    EXPECT_EQ(panel->ListCaption()->Text(), "4 macros");
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
    EXPECT_EQ(panel->RevertButton()->text(), "Cancel");
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    EXPECT_EQ(properties()->NumberField(), QApplication::focusWidget());
    EXPECT_FALSE(f.show.exists("macros/11.macro")) << "nothing is written before Save";
    // Cancel drops it.
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_EQ(list()->RowCount(), 3);
    EXPECT_EQ(panel->ListCaption()->Text(), "3 macros");

    // The example, stored by Save.
    EXPECT_TRUE(panel->TitleHelpRegion_InternalLink(QStringLiteral("help://EXAMPLE/")));
    EXPECT_FALSE(panel->TitleHelpRegion_InternalLink(QStringLiteral("help://other/")));
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    const auto example = stored(11);
    EXPECT_EQ(QString(example->name), "Example Macro");
    EXPECT_EQ(QString(example->action), "Playback 1 Cue 1 Go\nPlayback 2 Clear");
    EXPECT_EQ(example->showInMenu, 1);
    EXPECT_TRUE(example->enabled);

    // Duplicate macro 5 to the proposed 12.
    select(1);
    QMenu *menu = panel->SettingsButton_BuildMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Duplicate Macro\u2026"));
    EXPECT_TRUE(menu->actions().at(0)->isEnabled());
    EXPECT_EQ(menu->actions().at(2)->text(), "Refresh");
    delete menu;
    panel->SettingsButton_MenuAction(0);
    DuplicateWindow *dialog = DuplicateWindow::Instance(panel->window());
    EXPECT_EQ(dialog->srcID, 5);
    EXPECT_EQ(dialog->dstID, 12);
    emit dialog->Duplicate(dialog, 5, 12);
    dialog->close();
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 5 && list()->selectedRow() == 4; }))
        << "waited for the copy listed (5 rows) and chosen (row 4); saw " << list()->RowCount()
        << " rows, row " << list()->selectedRow() << " chosen";
    ASSERT_TRUE(loaded());
    const auto copy = stored(12);
    EXPECT_EQ(QString(copy->name), "Off");
    EXPECT_EQ(QString(copy->note), "note of Off");
    EXPECT_FALSE(copy->enabled);

    // Delete asks, naming the macro; the shown macro's deletion clears the fields.
    const QString question = answerNextQuestion(0, [&] {
        QTest::keyClick(list(), Qt::Key_Delete);
    });
    EXPECT_EQ(question, "Do you want to delete the Macro \"Off\"?");
    EXPECT_EQ(f.hooks.messages.last().explanation, "This operation cannot be undone.");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("macros/12.macro"); }));
    ASSERT_TRUE(heardReloads(3));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 4; }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(panel->viewPath(), QString());

    // Option held: no question.
    list()->SelectRowWithID(3);
    optionHeld = true;
    ModifierKeyDetector::instance().Tick();
    const int asked = f.hooks.messages.size();
    panel->DeleteSelectedRecord();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("macros/3.macro"); }));
    EXPECT_EQ(f.hooks.messages.size(), asked);
}

TEST_P(MacrosEditor, AnUnreadableMacroIsShownAndTheChainGoesOn)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("Redirect 500 /sdcard/shows/Gala/macros/5.macro");
    ASSERT_TRUE(f.start(live(), options));
    started = true;
    ASSERT_TRUE(f.show.write("macros/3.macro", MacroFile(3, "First", "M1")));
    ASSERT_TRUE(f.show.write("macros/4.macro", "not a macro record"));
    ASSERT_TRUE(f.show.write("macros/5.macro", live() ? MacroFile(5, "Refused", "M2") : QByteArray("JUNK")));
    ASSERT_TRUE(f.show.write("macros/9.macro", MacroFile(9, "Last", "M3")));
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(cells(1), QStringList({ "00000003/-1", "00000004/-1", "00000005/-1", "00000009/-1" }));
    EXPECT_EQ(cells(2), QStringList({ "First", "", "", "Last" }));
    EXPECT_EQ(cells(3), QStringList({ "M1", "", "", "M3" }));
    for (int row : { 1, 2 })
        EXPECT_FALSE(list()->rowData(row)->res->valid) << row;
    if (live()) {
        EXPECT_TRUE(list()->rowData(2)->loadFailed);
    }
    select(1);
    EXPECT_FALSE(properties()->NumberField()->isEnabled()) << "an unreadable macro shows empty";
}

TEST_P(MacrosEditor, ActivationsEmbedOnceAndSuspensionAppliesEdits)
{
    PreferencesModule::Initialize(QStringLiteral("MacrosEditorTest"));
    PreferencesModule::Preferences()->SetIntegerValue(QLatin1String(MacrosEditorPanel::kSplitterKey), 150);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(panel->Splitter()->position(), 150) << "the remembered bar position";
    PreferencesModule::Preferences()->mPreferences.remove(MacrosEditorPanel::kSplitterKey);
    MacroPropertiesPanel *shown = properties();
    EXPECT_EQ(list()->columnToSort, 1);
    EXPECT_EQ(list()->hoverColumn, 0);
    EXPECT_GE(shown->height(), 200);
    select(1);
    type(shown->NameField(), "Off now");

    // Another panel shown: the edits are applied without asking, the panel kept.
    auto *other = new MacrosEditorPanel;
    f.view->ShowPanel(other, {});
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return QString(stored(5)->name) == "Off now"; }));
    ASSERT_TRUE(f.host().waitForIdle());
    // Shown again: resumed, nothing listed anew, the fields as they were.
    f.view->ShowPanel(panel, {});
    EXPECT_EQ(properties(), shown) << "no second properties panel";
    EXPECT_EQ(shown->NameField()->text(), "Off now");
    EXPECT_EQ(list()->selectedRow(), 1);

    // The File menu's New makes a macro, as the + button does.
    EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
    EXPECT_EQ(panel->newResource(), 11);
    EXPECT_EQ(shown->NameField()->text(), "Untitled Macro");
}

// The properties are held to the scroll view's top and bottom: wherever the
// splitter stands they fill it less 16 pixels (at least 200), so the bar beside
// them shows only when the view is shorter than that.
TEST_P(MacrosEditor, ThePropertiesFollowTheViewWhenTheSplitterMoves)
{
    ASSERT_NO_FATAL_FAILURE(open());
    panel->resize(panel->width(), 800);
    ScrollContainer *view = panel->ScrollView();
    const struct
    {
        const char *name;
        qint64 splitter;
        bool fits;
    } cases[] = { { "the bar up", 0, true }, { "the bar down", 2000, false }, { "up again", 0, true },
                  { "half way", 300, true } };
    for (const auto &c : cases) {
        panel->Splitter()->setPosition(c.splitter);
        EXPECT_EQ(properties()->height(), qMax(view->height() - 16, 200)) << c.name;
        EXPECT_EQ(view->contentHeight(), properties()->height()) << c.name;
        EXPECT_EQ(view->ScrollBarV()->isVisible(), !c.fits) << c.name << ": view " << view->height();
    }
}

// A copy is chosen by the listing its store's answer begins: one begun
// before (Extras › Refresh just pressed) ends holding no row of it, and it
// left nothing chosen once the copy was listed.
TEST_P(MacrosEditor, ADuplicateIsChosenThoughAListingBegunBeforeItsStoreEndsFirst)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(1);
    panel->SettingsButton_MenuAction(1);
    panel->SettingsButton_MenuAction(0);
    DuplicateWindow *dialog = DuplicateWindow::Instance(panel->window());
    ASSERT_EQ(dialog->dstID, 11);
    emit dialog->Duplicate(dialog, 5, 11);
    dialog->close();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 4 && loaded(); }))
        << "waited for the copy listed (4 rows); saw " << list()->RowCount();
    EXPECT_EQ(cells(2), QStringList({ "Go", "Off", "Ten", "Off" }));
    EXPECT_EQ(list()->selectedRow(), 3) << "the copy 11 chosen";
    EXPECT_EQ(panel->viewPath().toStdString(), "macros/11.macro");
}

INSTANTIATE_TEST_SUITE_P(Shows, MacrosEditor, ::testing::Bool(), ModeName);

// ---- Live only

class MacrosEditorLive : public MacrosEditor
{ };

TEST_P(MacrosEditorLive, AFailedStoreLooksUnstored)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/macros/5.macro") << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(1);
    type(properties()->NameField(), "Lost?");
    apply();
    // The mend: the error puts the saved copy back, touched again, the user told once; no reload.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.last().text, "Macro 5 could not be stored.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("500"));
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(properties()->NameField()->text(), "Lost?") << "the edit is kept for the next Apply";
    EXPECT_TRUE(reloads().isEmpty());
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(properties()->NameField()->text(), "Off") << "the saved copy is what the device holds";
}

TEST_P(MacrosEditorLive, ThePlayButtonRunsTheMacroWhileTheShowIsRunning)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(connectWebSocket());
    play(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("M3"); }));
    EXPECT_EQ(list()->selectedRow(), -1) << "the play button does not select";

    // "STAT" while the show is not the running one hides the column; again shows it.
    f.host().active = false;
    ASSERT_TRUE(f.show.device.send("STAT"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->liveColumnVisible(); }));
    EXPECT_EQ(list()->columnWidths(), "0,72,25%");
    f.host().active = true;
    ASSERT_TRUE(f.show.device.send("STAT"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->liveColumnVisible(); }));
    EXPECT_EQ(list()->columnWidths(), "30,72,25%");
}

INSTANTIATE_TEST_SUITE_P(Shows, MacrosEditorLive, ::testing::Values(true), ModeName);

} // namespace
