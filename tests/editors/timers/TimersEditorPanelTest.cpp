// The timers editor in the test window, live at the device double (its SD card
// Apache's WebDAV folder) and offline: listing and lazy loading, selecting
// into the three sub-panels, storing with "LOAD TIMERS", the live column, new,
// example, duplicate and delete, and the mends of the list-editor rules (a
// store that fails, a refused overwrite, a new timer onto a taken number, an
// unreadable record in the middle of the chain).
#include "../NumberedRecordListSupport.h"
#include "EditorFixture.h"
#include "controls/actions/ActionRegistry.h"
#include "schedule/ScheduleTestSupport.h"

#include "common/files/PreferencesModule.h"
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
#include "editors/schedule/TimerPanelDate.h"
#include "editors/schedule/TimerPanelTime.h"
#include "editors/timers/TimerPanelHeader.h"
#include "editors/timers/TimersEditorPanel.h"
#include "show/records/TimerResource.h"

#include <QAction>
#include <QMenu>
#include <QPaintEvent>
#include <QAccessible>
#include <QTest>

namespace {

// What an assistive reader hears of a cell of the list.
inline QString Heard(QWidget *list, int row, int column)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface *table = reader ? reader->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(row, column) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

QByteArray TimerFile(qint64 id, const QString &name, qint64 offType = 0, qint16 repeat = 0)
{
    TimerResource timer(id);
    timer.enabled = 1;
    timer.name = name;
    timer.time = 18 * 3600;
    timer.offType = offType;
    timer.offTime = 21 * 3600;
    timer.repeatSeconds = repeat;
    timer.fn = { 1, 255 };
    timer.target = { 3, 0 };
    timer.param1[0] = QStringLiteral("100");
    return timer.StringValue();
}

std::shared_ptr<TimerResource> ReadTimer(const QByteArray &bytes)
{
    auto timer = std::make_shared<TimerResource>(-1);
    timer->setStringValue(bytes);
    return timer;
}

class TimersEditor : public NumberedRecordListSupport::EditorTest<TimersEditorPanel>
{
protected:
    TimersEditor()
        : EditorTest("LOAD TIMERS")
    { }

    // Timers 3 ("Dusk", on/off) and 5 ("Gate", single), a file that is no timer, then the panel.
    void open(const DeviceDoubleOptions &options = {})
    {
        ASSERT_TRUE(f.start(live(), options));
        started = true;
        ASSERT_TRUE(f.show.write("timers/3.timer", TimerFile(3, "Dusk", 1)));
        ASSERT_TRUE(f.show.write("timers/5.timer", TimerFile(5, "Gate")));
        ASSERT_TRUE(f.show.write("timers/readme.txt", "no timer"));
        ASSERT_NO_FATAL_FAILURE(show());
    }
};

TEST_P(TimersEditor, ListsLoadsAndShowsTheSelectedTimer)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(cells(1), QStringList({ "00000003/-1", "00000005/-1" }));
    EXPECT_EQ(cells(2), QStringList({ "Dusk", "Gate" }));
    EXPECT_TRUE(cells(3).at(1).startsWith("At: ")) << cells(3).at(1).toStdString();
    EXPECT_TRUE(cells(3).at(1).endsWith(", Function: Turn On Cue 1")) << cells(3).at(1).toStdString();
    EXPECT_EQ(panel->ListCaption()->Text(), "2 timers");
    EXPECT_FALSE(panel->panelHeader()->NumberField()->isEnabled()) << "nothing selected, nothing shown";

    // The first activation stacked the three sub-panels, header on top.
    EXPECT_EQ(panel->ScrollView()->currentPanel(), panel->subPanels());
    EXPECT_EQ(panel->panelTime()->y(), panel->panelHeader()->y() + panel->panelHeader()->height());
    EXPECT_EQ(panel->panelDate()->y(), panel->panelTime()->y() + panel->panelTime()->height());

    select(0);
    EXPECT_EQ(panel->viewPath(), "timers/3.timer");
    EXPECT_EQ(panel->panelHeader()->NameField()->text(), "Dusk");
    EXPECT_EQ(panel->panelTime()->controls().TypeMenu->itemIndex(), 1);
    EXPECT_FALSE(panel->touched());
    // The on/off timer's bands make the stack taller; it relays without gaps.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return panel->panelDate()->y() == panel->panelTime()->y() + panel->panelTime()->height()
            && panel->ScrollView()->contentHeight() == panel->subPanels()->height();
    }));
    select(1);
    EXPECT_EQ(panel->panelTime()->controls().TypeMenu->itemIndex(), 0);
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return panel->panelDate()->y() == panel->panelTime()->y() + panel->panelTime()->height(); }));
}

TEST_P(TimersEditor, ApplyStoresTheTimerThenReloads)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(1);
    type(panel->panelHeader()->NameField(), "Gate open");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(cells(2).at(1), "Gate open") << "the row follows the edit at once";
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    // Typing the old name back leaves nothing to apply.
    type(panel->panelHeader()->NameField(), "Gate");
    EXPECT_FALSE(panel->touched());
    type(panel->panelHeader()->NameField(), "Gate open");
    ScheduleTestSupport::ChooseTag(panel->panelTime()->controls().TypeMenu, 1);
    apply();
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    const auto stored = ReadTimer(f.show.read("timers/5.timer"));
    EXPECT_TRUE(stored->valid);
    EXPECT_EQ(QString(stored->name), "Gate open");
    EXPECT_EQ(stored->offType, 1);
    if (live()) {
        EXPECT_EQ(reloads(), QStringList({ "LOAD TIMERS" }));
        EXPECT_TRUE(f.show.device.waitForAccessLog(QStringLiteral("PUT /sdcard/shows/Gala/timers/5.timer")));
    }
    EXPECT_EQ(list()->selectedRow(), 1);
}

TEST_P(TimersEditor, ARefusedOverwriteKeepsTheOtherEditsPending)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(1);
    type(panel->panelHeader()->NameField(), "Moved");
    type(panel->panelHeader()->NumberField(), "3");
    const QString question = answerNextQuestion(1, [&] { apply(); });
    EXPECT_TRUE(question.contains("Timer 5 to Timer 3")) << question.toStdString();
    // Nothing stored; the typed number and the name are still edits to apply.
    // The answer comes on the next turn of the loop.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(panel->panelHeader()->NumberField()->text(), "3");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(panel->panelHeader()->NameField()->text(), "Moved");
    EXPECT_EQ(QString(ReadTimer(f.show.read("timers/5.timer"))->name), "Gate");
    EXPECT_EQ(QString(ReadTimer(f.show.read("timers/3.timer"))->name), "Dusk");
    EXPECT_TRUE(reloads().isEmpty());

    // Overwrite: timer 5 becomes 3, its old file goes.
    EXPECT_TRUE(answerNextQuestion(0, [&] {
                    type(panel->panelHeader()->NumberField(), "3");
                    apply();
                }).contains("overwrite"));
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("timers/5.timer"); }));
    EXPECT_EQ(QString(ReadTimer(f.show.read("timers/3.timer"))->name), "Moved");
    // A live device answers the old file's deletion apart from the store; the
    // listing after the store may still have seen it.
    panel->SettingsButton_MenuAction(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 1; }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(cells(1), QStringList({ "00000003/-1" }));
    EXPECT_EQ(cells(2), QStringList({ "Moved" }));
}

TEST_P(TimersEditor, NewTimersAskBeforeTakingANumberInUse)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    EXPECT_EQ(panel->newResource(), 6);
    EXPECT_EQ(cells(2).last(), "Untitled Timer");
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
    EXPECT_EQ(panel->RevertButton()->text(), "Cancel");
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    EXPECT_EQ(panel->panelHeader()->NumberField(), QApplication::focusWidget());
    EXPECT_FALSE(f.show.exists("timers/6.timer")) << "nothing is written before Apply";

    // The mend: a new timer given the number of timer 3 asks first; Cancel stores nothing.
    type(panel->panelHeader()->NumberField(), "3");
    EXPECT_TRUE(answerNextQuestion(1, [&] { apply(); }).contains("Timer 6 to Timer 3"));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(QString(ReadTimer(f.show.read("timers/3.timer"))->name), "Dusk");
    EXPECT_FALSE(f.show.exists("timers/6.timer"));
    EXPECT_TRUE(panel->touched());

    // Revert drops the new timer.
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_EQ(list()->RowCount(), 2);
    EXPECT_EQ(panel->ListCaption()->Text(), "2 timers");

    // The example timer, stored by Save.
    EXPECT_TRUE(panel->TitleHelpRegion_InternalLink(QStringLiteral("help://example/")));
    EXPECT_FALSE(panel->TitleHelpRegion_InternalLink(QStringLiteral("help://other/")));
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    const auto example = ReadTimer(f.show.read("timers/6.timer"));
    EXPECT_EQ(QString(example->name), "Example Timer");
    EXPECT_EQ(example->timerType, 1);
    EXPECT_EQ(example->offType, 1);
    EXPECT_EQ(example->offTime, 84600);
    EXPECT_EQ(example->dayType, 2);
    EXPECT_EQ(example->day1_dotw, 0x54);
    EXPECT_EQ(example->fn, (std::array<quint8, 2> { 1, 51 }));
    EXPECT_EQ(QString(example->param1[1]), "Playback 1; Clear");
    EXPECT_TRUE(QString(example->note).endsWith("executes the Dravish \"Playback 1; Clear\""));
}

TEST_P(TimersEditor, DuplicateAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    panel->DuplicateShowDialog();
    DuplicateWindow *dialog = DuplicateWindow::Instance(panel->window());
    EXPECT_EQ(dialog->srcID, 3);
    EXPECT_EQ(dialog->dstID, 6);
    emit dialog->Duplicate(dialog, 3, 6);
    dialog->close();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 3 && list()->selectedRow() == 2; }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(QString(ReadTimer(f.show.read("timers/6.timer"))->name), "Dusk");
    EXPECT_EQ(list()->selectedRow(), 2);

    const QString question = answerNextQuestion(0, [&] { panel->DeleteSelectedRecord(); });
    EXPECT_EQ(question, "Do you want to delete the Timer \"Dusk\"?");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("timers/6.timer"); }));
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 2; }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(panel->viewPath(), QString()) << "the shown timer's deletion clears the fields";
    EXPECT_EQ(list()->RowCount(), 2);

    // Option held: no question.
    ASSERT_EQ(cells(1), QStringList({ "00000003/-1", "00000005/-1" }));
    list()->SelectRowWithID(3);
    optionHeld = true;
    ModifierKeyDetector::instance().Tick();
    const int asked = f.hooks.messages.size();
    panel->DeleteSelectedRecord();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("timers/3.timer"); }));
    EXPECT_EQ(f.hooks.messages.size(), asked);
}

TEST_P(TimersEditor, UnreadableTimersTurnOrangeAndTheChainGoesOn)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("Redirect 500 /sdcard/shows/Gala/timers/5.timer");
    ASSERT_TRUE(f.start(live(), options));
    started = true;
    ASSERT_TRUE(f.show.write("timers/3.timer", TimerFile(3, "First")));
    ASSERT_TRUE(f.show.write("timers/4.timer", "not a timer record"));
    ASSERT_TRUE(f.show.write("timers/5.timer", live() ? TimerFile(5, "Refused") : QByteArray("JUNK")));
    ASSERT_TRUE(f.show.write("timers/9.timer", TimerFile(9, "Last")));
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(cells(2), QStringList({ "First", "", "", "Last" }));
    EXPECT_EQ(cells(3).at(1), QString());
    for (int row : { 1, 2 })
        EXPECT_FALSE(list()->rowData(row)->res->valid) << row;
    select(1);
    EXPECT_FALSE(panel->panelHeader()->NumberField()->isEnabled()) << "an unreadable timer shows empty";
    EXPECT_FALSE(panel->panelTime()->controls().TypeMenu->isEnabled());
    EXPECT_FALSE(panel->panelDate()->controls().DaysMenu->isEnabled());
}

// Each row's number cell, as last painted: drawn while its record was still on its way?
class NumberCellPaints : public QObject
{
public:
    explicit NumberCellPaints(MVResourceListBox *list) : mList(list) { list->viewport()->installEventFilter(this); }
    QMap<int, bool> paintedLoading;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            for (int row = 0; row < mList->RowCount(); ++row)
                if (region.intersects(mList->CellRect(row, 1)))
                    paintedLoading[row] = mList->rowData(row)->loading;
        }
        return false;
    }

private:
    MVResourceListBox *mList;
};

TEST_P(TimersEditor, EveryNumberIsDrawnAsLoadedOnceItsRecordArrives)
{
    ASSERT_TRUE(f.start(live()));
    started = true;
    for (int id : { 3, 4, 7 })
        ASSERT_TRUE(f.show.write(QStringLiteral("timers/%1.timer").arg(id), TimerFile(id, "T")));
    panel = new TimersEditorPanel;
    NumberCellPaints paints(list());
    f.view->ShowPanel(panel, {});
    ASSERT_TRUE(loaded());
    ASSERT_EQ(list()->RowCount(), 3);
    ASSERT_TRUE(TestSupport::waitFor([&] { return paints.paintedLoading.size() == 3 && !paints.paintedLoading.values().contains(true); }))
        << "a number stayed in the not-arrived grey";
    // Readers hear the numbers as shown, not their sort keys.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Heard(list(), row, panel->numberColumn()), QString::number(QList<int> { 3, 4, 7 }[row]));
}

TEST_P(TimersEditor, ButtonsFollowTheTouchedStateAndTheRowAction)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    EXPECT_FALSE(panel->RevertButton()->isEnabled());
    select(0);
    type(panel->panelHeader()->NameField(), "Dusk 2");
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_TRUE(panel->ApplyButton()->isDefault());
    EXPECT_EQ(panel->RevertButton()->text(), "Revert");
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(panel->panelHeader()->NameField()->text(), "Dusk");
    EXPECT_FALSE(panel->ApplyButton()->isDefault());

    // Running a timer from its row does nothing; a row without one beeps.
    panel->DoRunRecordInRow(0);
    EXPECT_EQ(f.hooks.beeps, 0);
    panel->DoRunRecordInRow(7);
    EXPECT_EQ(f.hooks.beeps, 1);

    QMenu *menu = panel->SettingsButton_BuildMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Duplicate Timer\u2026"));
    EXPECT_TRUE(menu->actions().at(0)->isEnabled());
    EXPECT_EQ(menu->actions().at(2)->text(), "Refresh");
    delete menu;
}

TEST_P(TimersEditor, ActivationsEmbedOnceAndSuspensionAppliesEdits)
{
    PreferencesModule::Initialize(QStringLiteral("TimersEditorTest"));
    PreferencesModule::Preferences()->SetIntegerValue(QLatin1String(TimersEditorPanel::kSplitterKey), 150);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(panel->Splitter()->position(), 150) << "the remembered bar position";
    TimerPanelHeader *header = panel->panelHeader();
    EXPECT_EQ(list()->columnToSort, 1);
    EXPECT_EQ(list()->hoverColumn, 0);
    select(1);
    type(header->NameField(), "Gate shut");

    // Another panel shown: the edits are applied without asking, the panel kept.
    auto *other = new TimersEditorPanel;
    f.view->ShowPanel(other, {});
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return QString(ReadTimer(f.show.read("timers/5.timer"))->name) == "Gate shut"; }));
    ASSERT_TRUE(f.host().waitForIdle());
    // Shown again: resumed, nothing listed anew, the fields as they were.
    f.view->ShowPanel(panel, {});
    EXPECT_EQ(panel->panelHeader(), header) << "no second set of sub-panels";
    EXPECT_EQ(header->NameField()->text(), "Gate shut");

    // The menu bar opened over the panel: File > New names the record and is enabled.
    QAction *fileNew = ActionRegistry::Action(QStringLiteral("FileNew"));
    ASSERT_TRUE(fileNew);
    fileNew->setEnabled(false);
    panel->MenuBarSelected();
    EXPECT_TRUE(fileNew->isEnabled());
    EXPECT_EQ(fileNew->text(), QStringLiteral("New Timer\u2026"));
    // The File menu's New makes a timer, as the + button does.
    EXPECT_TRUE(panel->HandlesCommand(QStringLiteral("FileNew")));
    EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
    EXPECT_EQ(panel->newResource(), 6);
    EXPECT_EQ(QString(panel->shownTimer()->name), "Untitled Timer");
}

// Without a remembered place the bar stands where the form was designed, so
// the list shows more than a row or two.
TEST_P(TimersEditor, TheSplitterFirstStandsAtItsDesignPlace)
{
    if (PreferencesModule::Prefs *prefs = PreferencesModule::Preferences())
        prefs->mPreferences.remove(TimersEditorPanel::kSplitterKey);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(panel->Splitter()->position(), 258);
    EXPECT_GE(list()->viewport()->height(), 6 * list()->CellRect(0, 1).height()) << "six rows at least";
}

// Before the device's first status (and offline, where none comes) the live
// column shows only for the running show.
TEST_P(TimersEditor, TheLiveColumnShowsFromTheStartOnlyForTheRunningShow)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const struct
    {
        bool active;
        const char *widths;
    } cases[] = { { false, "0,72,30%" }, { true, "30,72,30%" }, { false, "0,72,30%" } };
    for (const auto &c : cases) {
        f.host().active = c.active;
        ASSERT_NO_FATAL_FAILURE(show());
        EXPECT_EQ(panel->liveColumnVisible(), c.active) << c.active;
        EXPECT_EQ(list()->columnWidths(), c.widths) << c.active;
    }
}

TEST_P(TimersEditor, TheSplitterStopsAHundredPixelsAboveTheSubPanelsBottom)
{
    ASSERT_NO_FATAL_FAILURE(open());
    SmartSplitter *splitter = panel->Splitter();
    const struct
    {
        const char *name;
        int height;
        bool roomToMove;
    } cases[] = { { "tall", 760, true }, { "as designed", 500, true }, { "too short for the limit", 200, false } };
    for (const auto &c : cases) {
        panel->resize(panel->width(), c.height);
        const QWidget *view = panel->ScrollView();
        const qint64 bottom = view->mapTo(panel, QPoint(0, 0)).y() + view->height();
        // Every resize moves the limit; the design's 300 holds only before the first.
        EXPECT_EQ(splitter->MaxLimit, qMax<qint64>(splitter->MinLimit, bottom - 100)) << c.name;
        if (!c.roomToMove)
            continue;
        // Dragged past it, the bar stops where the splitter stops short of its limit.
        splitter->setPosition(c.height * 2);
        EXPECT_EQ(splitter->position(), splitter->MaxLimit - splitter->MaxLimitOffset) << c.name;
        EXPECT_EQ(view->mapTo(panel, QPoint(0, 0)).y() + view->height(), bottom) << c.name << ": the bottom stays";
        splitter->setPosition(0);
        EXPECT_EQ(splitter->position(), splitter->MinLimit + splitter->MinLimitOffset) << c.name;
    }
    EXPECT_EQ(splitter->MinLimit, 100);
}

INSTANTIATE_TEST_SUITE_P(Shows, TimersEditor, ::testing::Bool(), ModeName);

// ---- Live only

class TimersEditorLive : public TimersEditor
{ };

TEST_P(TimersEditorLive, AFailedStoreLooksUnstored)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/timers/5.timer") << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(1);
    type(panel->panelHeader()->NameField(), "Lost?");
    apply();
    // The mend: the error puts the saved copy back, touched again, the user told; no reload.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages.last().text, "Timer 5 could not be stored.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("500"));
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(panel->panelHeader()->NameField()->text(), "Lost?") << "the edit is kept for the next Apply";
    EXPECT_TRUE(reloads().isEmpty());
}

TEST_P(TimersEditorLive, TheLiveColumnFollowsTheRunningShowAndTMLCRelists)
{
    ASSERT_NO_FATAL_FAILURE(open());
    f.host().active = false;
    panel->WebSocketMessage(WebSocketMessages::STAT, QByteArray());
    EXPECT_EQ(list()->columnWidths(), "0,72,30%");
    EXPECT_FALSE(panel->liveColumnVisible());
    // Hidden, a "TMLC" changes nothing.
    ASSERT_TRUE(f.show.write("timers/8.timer", TimerFile(8, "Late")));
    panel->WebSocketMessage(WebSocketMessages::TMLC, QByteArray());
    ASSERT_TRUE(loaded());
    EXPECT_EQ(list()->RowCount(), 2);
    f.host().active = true;
    panel->WebSocketMessage(WebSocketMessages::STAT, QByteArray());
    panel->WebSocketMessage(WebSocketMessages::STAT, QByteArray());
    EXPECT_EQ(list()->columnWidths(), "30,72,30%");
    panel->WebSocketMessage(WebSocketMessages::TMLC, QByteArray());
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 3; }));
    ASSERT_TRUE(loaded());
}

INSTANTIATE_TEST_SUITE_P(Shows, TimersEditorLive, ::testing::Values(true), ModeName);

} // namespace
