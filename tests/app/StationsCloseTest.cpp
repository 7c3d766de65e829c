// The stations editor's own edits at the window's close, offline and live:
// another page chosen keeps them, an unapplied new station too (its menu
// shows it); the close, shown or kept, stores them as Save does. A refusal
// of Apply comes before the window goes: the window stays on the edit as
// typed and a quit stops; the edit mended, the next close stores it.
#include "CaseNames.h"
#include "ClosingWindows.h"
#include "RunningShowFixture.h"
#include "editors/FormInput.h"

#include "controls/SuperTextField.h"
#include "controls/actions/CommandChain.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "editors/stations/StationsEditorPanel.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/records/PageResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Case = std::tuple<bool /* live */, bool /* quit */>;

// The two flags give four distinct names; quit with live false, for example, gives "QuitOffline".
std::string CaseName(const ::testing::TestParamInfo<Case> &info)
{
    const auto &[live, quit] = info.param;
    return TestSupport::caseName(std::string(quit ? "Quit" : "Close") + (live ? "Live" : "Offline"));
}

// Station 3 "Deck" of pages 1 "Front" and 2 "Back", one button on each.
bool WritePagedStation(const QString &show)
{
    // The number given here must match the folder written below, stations/3/.
    StationResource station(3);
    station.setName(QStringLiteral("Deck"));
    station.setDriverID(1);
    station.setStyle(QStringLiteral("Brevond"));
    station.setButtons(1);
    station.setHasPages(true);
    const QString folder = show + QStringLiteral("/stations/3/");
    if (!SmokeShow::Write(folder + QStringLiteral("station.cfg"), station.StringValue()))
        return false;
    // Page 1, for example, becomes p1/0.page named "Front" with its button in p1/1.button, while
    // its layout lies beside the page folders as html/1.layout.
    for (const qint64 number : { 1, 2 }) {
        PageResource page;
        page.resID = number;
        page.valid = true;
        page.name = number == 1 ? QStringLiteral("Front") : QStringLiteral("Back");
        TriggerResource button(1);
        button.valid = true;
        button.name = QStringLiteral("B1");
        const QString pageFolder = folder + QStringLiteral("p%1/").arg(number);
        // The chain stops at the first write that fails, and the caller's ASSERT_TRUE then ends
        // the case before it opens a half-written show.
        if (!SmokeShow::Write(pageFolder + QStringLiteral("0.page"), page.StringValue())
            || !SmokeShow::Write(pageFolder + QStringLiteral("1.button"), button.StringValue())
            || !SmokeShow::Write(folder + QStringLiteral("html/%1.layout").arg(number), "{}"))
            return false;
    }
    return true;
}

// Station 0 "Lobby" and station 2 "Foyer", each without pages, one button.
bool WriteStations(const QString &show)
{
    // Station 0 is there to be clashed with, station 2 to be edited. Number 3 stays free for the
    // new station or for the paged "Deck".
    for (const qint64 number : { 0, 2 }) {
        StationResource station(number);
        station.setName(number == 0 ? QStringLiteral("Lobby") : QStringLiteral("Foyer"));
        station.setDriverID(1);
        station.setStyle(QStringLiteral("Brevond"));
        station.setButtons(1);
        TriggerResource button(1);
        button.valid = true;
        button.name = QStringLiteral("B1");
        const QString folder = show + QStringLiteral("/stations/%1/").arg(number);
        // A station without pages keeps its button directly in its folder and its layout as
        // html/0.layout, unlike the numbered layouts of a paged one.
        if (!SmokeShow::Write(folder + QStringLiteral("station.cfg"), station.StringValue())
            || !SmokeShow::Write(folder + QStringLiteral("1.button"), button.StringValue())
            || !SmokeShow::Write(folder + QStringLiteral("html/0.layout"), "{}"))
            return false;
    }
    return true;
}

// Each case runs four times, live or offline and ended by a close or a quit. The usual order is
// openShow, showStations, edits, closeWindow, waitForTheWindowToGo and then stored, which reads
// from wherever shown points at that moment.
class StationsClose : public RunningShowFixture, public ::testing::WithParamInterface<Case>
{
protected:
    bool live() const { return std::get<0>(GetParam()); }
    bool quit() const { return std::get<1>(GetParam()); }

    // Sets window and shown for either kind of show. A case that wants pages must set withPages
    // before it calls this.
    void openShow()
    {
        if (live()) {
            // An ASSERT inside open() returns from open() alone; the wrapper is what stops this
            // function too.
            ASSERT_NO_FATAL_FAILURE(open());
            shown = device.sdCardFolder() + QStringLiteral("/shows/Demo");
            // The window is already open here; the stations go into the folder the device serves
            // before any case opens the Stations page.
            ASSERT_TRUE(WriteStations(shown));
            // The paged station is written only if withPages is set; otherwise the first half is
            // true and the call is skipped.
            ASSERT_TRUE(!withPages || WritePagedStation(shown));
        } else {
            // open() does this in the live branch; offline it has to be done before the window is
            // made.
            RegisterPanelsAsTheStartUpDoes();
            const QString source = temp.path() + "/source";
            ASSERT_TRUE(SmokeShow::WriteShow(source));
            ASSERT_TRUE(WriteStations(source));
            ASSERT_TRUE(!withPages || WritePagedStation(source));
            archivePath = temp.path() + "/Show.mv2";
            // Packing comes after every write, because the window opens the archive and not the
            // source folder.
            ASSERT_TRUE(MorvantisProjectArchiver::PackProject(source, archivePath));
            app->OpenOfflineShowFile(archivePath);
            ASSERT_TRUE(waitForWindows(1));
            window = qobject_cast<EditorWindow *>(app->mEditorWindowList[0].editorWindow);
            ASSERT_TRUE(window);
            // Until the close, shown is the folder the window works in, so a case can read or
            // remove files there while the window is open.
            shown = window->property("workingFolder").toString();
        }
        window->show();
        ASSERT_TRUE(idle());
    }
    // The stacks are listed on their own, so an idle window alone does not mean that the sidebar
    // is complete.
    bool idle()
    {
        return QTest::qWaitFor([&] { return window->asyncIdle() && !window->listingStacks(); }, TestSupport::kProgramWaitMs);
    }
    // The Stations page, its two stations listed and the one chosen shown.
    void showStations()
    {
        window->NavigateTo(QStringLiteral("TRIGGERS/Stations"));
        // panel is set again in each round, since the cast gives null until the Stations page is
        // the current one. The file queue must be idle too, so that no read is still to change
        // what is shown.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            panel = qobject_cast<StationsEditorPanel *>(window->currentPanel());
            return panel && panel->StationMenu()->count() >= 2 && panel->stationPanel() && !panel->propertiesHeld()
                && panel->fileQueue()->idle() && window->asyncIdle();
        }, TestSupport::kProgramWaitMs)) << "the Stations page lists its stations";
    }
    // panel is not cleared here: it still names the page left behind, if that lives on, and the
    // wait compares the current page with it.
    void leave()
    {
        window->NavigateTo(QStringLiteral("TRIGGERS/Timers"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->currentPanel() != panel.data(); }, TestSupport::kProgramWaitMs));
        ASSERT_TRUE(idle());
    }
    // Returns without waiting, because a refusal keeps the window. The caller waits either for a
    // message or for the window to go.
    void closeWindow()
    {
        if (quit()) {
            ASSERT_TRUE(CommandChain::Dispatch("FileQuit", 0));
        } else {
            window->close();
        }
    }
    // The window gone; offline, the archive it packed unpacked to read.
    void waitForTheWindowToGo()
    {
        // Qt deletes a deleteLater object on a DeferredDelete event. Sending those in each round
        // lets the window go within this wait, which turns the QPointer null.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.isNull();
        }, TestSupport::kProgramWaitMs)) << "the window goes once stored; told: " << told();
        // A quit has to end the program exactly once, and that may come a little after the window
        // is gone, hence a wait of its own.
        if (quit()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return ended.ends == 1; }, TestSupport::kProgramWaitMs)) << "the program ends";
        }
        // From here on stored reads the unpacked archive and no longer the working folder, so the
        // checks after the close show what was really packed.
        if (!live()) {
            shown = temp.path() + "/unpacked";
            ASSERT_TRUE(QDir().mkpath(shown));
            ASSERT_TRUE(MorvantisProjectArchiver::UnpackProject(archivePath, shown));
        }
    }
    // A file that cannot be opened gives an empty array. An isEmpty check thus stands for "not
    // stored", and a contains check fails if the file is missing.
    QByteArray stored(const QString &relative) const
    {
        QFile file(shown + u'/' + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Joins all messages so far, so a failed expectation shows which of them came and in what
    // order.
    std::string told() const
    {
        QStringList texts;
        for (const SystemHooks::Message &message : hooks.messages)
            texts << message.text;
        return texts.join(" | ").toStdString();
    }

    // As the user picks a row from the menu's popup.
    static void pick(MVResourceMenu *menu, qint64 number) { FormInput::Choose(menu, number); }
    // A click on the navigation list's row of that text.
    void click(const QString &text)
    {
        // The row is looked up by its text at the time of the click, as the list's rows differ
        // between stations and pages. Row 0 is a valid answer; a negative one means not found.
        MVResourceListBox *list = panel->NavigationList();
        const int row = list->FindRowByName(text, 0);
        ASSERT_GE(row, 0) << text.toStdString();
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        ASSERT_TRUE(cell.isValid()) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // True once the station's or the page's panel is up and its row holds resCopy, the copy Apply
    // compares the edit with. An edit typed before that would have nothing to be compared with.
    bool recordRead()
    {
        return QTest::qWaitFor([&] {
            const MVResourceListRowDataRef row = panel->currentRowData();
            return (panel->stationPanel() || panel->pagePanel()) && !panel->propertiesHeld() && row && row->resCopy
                && panel->fileQueue()->idle() && window->asyncIdle();
        }, TestSupport::kProgramWaitMs);
    }
    // Selecting all first makes the first key replace the old text: "5" typed over "2" gives "5"
    // and not "25".
    static void type(SuperTextField *field, const char *text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Records the program's endings: a case reads ends as 1 after a quit went through and as 0
    // after a refusal.
    TestSupport::RecordedEnding ended;
    bool withPages = false;
    // The folder stored reads from: the device's show when live, the working folder offline, and
    // the unpacked archive after an offline close.
    QString shown;
    // Set only offline; a live show has no archive to unpack.
    QString archivePath;
    // A QPointer, because the page belongs to the window and is deleted with it; cases check it
    // again after steps that might have closed the window.
    QPointer<StationsEditorPanel> panel;
};

} // namespace

TEST_P(StationsClose, ANewStationIsKeptOnLeavingAndStoredByTheClose)
{
    ASSERT_NO_FATAL_FAILURE(openShow());
    ASSERT_NO_FATAL_FAILURE(showStations());
    QTest::mouseClick(panel->StationAddButton(), Qt::LeftButton);
    // With stations 0 and 2 in the show, the new one gets number 3.
    ASSERT_EQ(panel->newResource(), 3);
    ASSERT_NO_FATAL_FAILURE(leave());
    ASSERT_NO_FATAL_FAILURE(showStations());
    // showStations has looked the panel up anew, so these checks hold whether the page itself was
    // kept or built again from the kept edit.
    EXPECT_GE(panel->StationMenu()->RowWithID(3), 0) << "the new station is kept";
    EXPECT_EQ(panel->currentStationID(), 3);
    EXPECT_EQ(panel->newResource(), 3);
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled()) << "it waits for Save";
    // No file yet: so far the new station exists in the editor alone, which makes the file found
    // after the close the work of the close.
    EXPECT_TRUE(stored("stations/3/station.cfg").isEmpty()) << "leaving stores nothing";

    // The page kept, not shown: the close stores it all the same.
    ASSERT_NO_FATAL_FAILURE(leave());
    // The current page is Timers now, so the close has to find the unsaved edit on a page that is
    // not on screen.
    closeWindow();
    ASSERT_NO_FATAL_FAILURE(waitForTheWindowToGo());
    EXPECT_TRUE(stored("stations/3/station.cfg").contains("Untitled Station")) << "stored by the close; told: " << told();
    // The station next to it must come through the close unchanged.
    EXPECT_TRUE(stored("stations/0/station.cfg").contains("Lobby"));
}

TEST_P(StationsClose, ARefusalKeepsTheWindowOnTheEditTheMendedEditIsStored)
{
    ASSERT_NO_FATAL_FAILURE(openShow());
    ASSERT_NO_FATAL_FAILURE(showStations());
    panel->StationMenu()->SelectRowWithID(2);
    panel->ShowStation(2);
    // Its settings read: Apply compares with them.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const MVResourceListRowDataRef row = panel->currentRowData();
        return panel->stationPanel() && !panel->propertiesHeld() && row && row->resCopy;
    }, TestSupport::kProgramWaitMs));
    SuperTextField *number = panel->stationPanel()->NumberField();
    number->setFocus();
    number->selectAll();
    // Number 0 belongs to "Lobby", so storing station 2 under it would overwrite another station.
    QTest::keyClicks(number, "0");
    ASSERT_TRUE(panel->touched());
    // Kept, not shown, as a user leaves it before closing.
    ASSERT_NO_FATAL_FAILURE(leave());

    closeWindow();
    // The refusal is told from the close itself, and the message has to arrive before the state of
    // the window means anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hooks.messages.isEmpty(); }, TestSupport::kProgramWaitMs)) << "the close tells";
    EXPECT_EQ(hooks.messages.last().text, "Station 0 already exists.");
    // Lets events already posted run, so a window about to be deleted would be gone before the
    // next check.
    QTest::qWait(0);
    ASSERT_FALSE(window.isNull()) << "the refusal keeps the window";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ended.ends, 0) << "the quit stops";
    EXPECT_FALSE(QuitWhenClosed::Quitting());
    EXPECT_EQ(window->currentPanel(), panel.data()) << "the window goes to the edit";
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->touched()) << "the edit is kept";
    ASSERT_TRUE(panel->stationPanel());
    EXPECT_EQ(panel->stationPanel()->NumberField()->text(), "0") << "as typed";
    EXPECT_EQ(panel->currentStationID(), 2);
    ASSERT_TRUE(idle());
    // Both files are read while the window is open, so offline these are the working folder's
    // files and not the archive's.
    EXPECT_TRUE(stored("stations/2/station.cfg").contains("Foyer")) << "nothing moved";
    EXPECT_TRUE(stored("stations/0/station.cfg").contains("Lobby")) << "nothing overwritten";

    // A free number: the next close stores it, then the window goes.
    number = panel->stationPanel()->NumberField();
    // The field is asked for again above because the page was left and shown again since the first
    // pointer was taken.
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "5");
    // The earlier refusal is still in the list, so only an unchanged count shows that this close
    // told nothing.
    const qsizetype toldBefore = hooks.messages.size();
    closeWindow();
    ASSERT_NO_FATAL_FAILURE(waitForTheWindowToGo());
    EXPECT_EQ(hooks.messages.size(), toldBefore) << told();
    EXPECT_TRUE(stored("stations/5/station.cfg").contains("Foyer")) << "stored under the new number";
    // Storing 2 as 5 is a move: a station.cfg left in stations/2 would give the show the station
    // twice.
    EXPECT_TRUE(stored("stations/2/station.cfg").isEmpty()) << "the old folder moved";
}

// A station's edit left by choosing another station in the menu is applied
// as the close applies it: a number another station has is told at once and
// the page stays on the edit as typed (the menu too); mended, the next
// choice stores it and shows the station chosen; nothing is dropped unasked.
TEST_P(StationsClose, AnotherStationChosenAppliesTheEditAsTheCloseDoes)
{
    ASSERT_NO_FATAL_FAILURE(openShow());
    ASSERT_NO_FATAL_FAILURE(showStations());
    MVStationMenu *menu = panel->StationMenu();
    // Goes through the menu as a user's choice does, because it is that choice, and not a direct
    // call to show a station, which has to apply the edit first.
    const auto choose = [&](qint64 number) { pick(menu, number); };
    const auto settingsRead = [&] { return recordRead(); };
    choose(2);
    ASSERT_EQ(panel->currentStationID(), 2);
    ASSERT_TRUE(settingsRead());
    // Two fields are changed: the number brings the refusal, and the name shows later that the
    // whole edit was stored and not just the folder renamed.
    type(panel->stationPanel()->NumberField(), "0");
    type(panel->stationPanel()->NameField(), "Renamed");
    ASSERT_TRUE(panel->touched());

    // The choice is the very station whose number was typed; the page must still show station 2
    // with its edit, and not "Lobby".
    choose(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hooks.messages.isEmpty(); }, TestSupport::kProgramWaitMs)) << "the choice tells";
    EXPECT_EQ(hooks.messages.last().text, "Station 0 already exists.");
    EXPECT_EQ(panel->currentStationID(), 2) << "the menu stays on the edit";
    EXPECT_EQ(menu->itemIndex(), 2);
    EXPECT_TRUE(panel->touched()) << "the edit is kept";
    ASSERT_TRUE(panel->stationPanel());
    EXPECT_EQ(panel->stationPanel()->NumberField()->text(), "0") << "as typed";
    EXPECT_EQ(panel->stationPanel()->NameField()->text(), "Renamed");
    ASSERT_TRUE(idle());
    EXPECT_TRUE(stored("stations/2/station.cfg").contains("Foyer")) << "nothing moved";
    EXPECT_TRUE(stored("stations/0/station.cfg").contains("Lobby")) << "nothing overwritten";

    // A free number: the next choice stores the edit, then shows the station chosen.
    type(panel->stationPanel()->NumberField(), "5");
    const qsizetype toldBefore = hooks.messages.size();
    choose(0);
    // The edit is stored before the chosen station is shown, so the wait asks for both the new
    // station and an idle queue.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->currentStationID() == 0 && panel->fileQueue()->idle(); }, TestSupport::kProgramWaitMs))
        << "told: " << told();
    ASSERT_TRUE(settingsRead());
    EXPECT_EQ(hooks.messages.size(), toldBefore) << told();
    EXPECT_EQ(panel->stationPanel()->NameField()->text(), "Lobby");
    EXPECT_FALSE(panel->touched());
    // The menu must follow the new number at once: a row for 5 and none for 2, without the page
    // being opened again.
    EXPECT_GE(menu->RowWithID(5), 0);
    EXPECT_LT(menu->RowWithID(2), 0);
    closeWindow();
    ASSERT_NO_FATAL_FAILURE(waitForTheWindowToGo());
    // "Renamed" in stations/5 proves that the name went along with the number.
    EXPECT_TRUE(stored("stations/5/station.cfg").contains("Renamed")) << "stored under the new number";
    EXPECT_TRUE(stored("stations/2/station.cfg").isEmpty()) << "the old folder moved";
    EXPECT_TRUE(stored("stations/0/station.cfg").contains("Lobby"));
}

// A page's edit left by choosing another page in the page menu, or another
// row of the navigation list, is applied as the close applies it: a number
// another page has is told at once, and the menu, the list and the page stay
// on the edit as typed; mended, the next choice stores it and shows the page
// chosen; the close drops nothing.
TEST_P(StationsClose, AnotherPageOrRowChosenAppliesThePageEditAsTheCloseDoes)
{
    // Has to come before openShow, which writes the paged station 3 only if this is set.
    withPages = true;
    ASSERT_NO_FATAL_FAILURE(openShow());
    ASSERT_NO_FATAL_FAILURE(showStations());
    MVPageMenu *pages = panel->PageMenu();
    // hasPages is known only once the station's settings are read. Until then the cast may give
    // null or the answer may be false, and the wait goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto deck = std::dynamic_pointer_cast<StationResource>(panel->StationMenu()->GetResourceByID(3));
        return deck && deck->hasPages() && window->asyncIdle();
    }, TestSupport::kProgramWaitMs)) << "station 3 read";
    pick(panel->StationMenu(), 3);
    // Choosing the station fills the page menu and selects page 1, which the edit below starts
    // from.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages->count() >= 2 && pages->itemIndex() == 1; }, TestSupport::kProgramWaitMs))
        << pages->count() << " pages, page " << pages->itemIndex();
    ASSERT_TRUE(recordRead());
    // The page's own fields are shown by this row of the navigation list, not by the choice of the
    // page alone.
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("Page Settings")));
    ASSERT_TRUE(recordRead());
    ASSERT_TRUE(panel->pagePanel());
    ASSERT_EQ(panel->pagePanel()->NameField()->text(), "Front");
    // Page 2 exists as "Back", so this number must be refused; the new name tells later whether
    // the edit was kept and stored.
    type(panel->pagePanel()->NumberField(), "2");
    type(panel->pagePanel()->NameField(), "Renamed");
    ASSERT_TRUE(panel->touched());

    // Two ways to leave the same edit. Each refusal has to leave everything as typed, which is why
    // the second can start from where the first ended.
    const std::vector<std::pair<const char *, std::function<void()>>> choices {
        { "page 2 in the page menu", [&] { pick(pages, 2); } },
        { "Station Settings in the list", [&] { click(QStringLiteral("Station Settings")); } },
    };
    for (const auto &[name, choose] : choices) {
        SCOPED_TRACE(name);
        // Taken anew in each round, since the messages of the rounds before stay in the list.
        const qsizetype toldBefore = hooks.messages.size();
        choose();
        ASSERT_TRUE(QTest::qWaitFor([&] { return hooks.messages.size() > toldBefore; }, TestSupport::kProgramWaitMs)) << "the choice tells";
        EXPECT_TRUE(hooks.messages.last().text.startsWith("Page 2 already exists.")) << told();
        // The wait ends at the first message; this check catches a second one for the same choice.
        EXPECT_EQ(hooks.messages.size(), toldBefore + 1) << "told once: " << told();
        EXPECT_EQ(pages->itemIndex(), 1) << "the menu stays on the edit";
        MVResourceListBox *list = panel->NavigationList();
        // The click has already fallen on the other row, so the list must have gone back to "Page
        // Settings" after the refusal.
        EXPECT_EQ(list->selectedRow(), list->FindRowByName(QStringLiteral("Page Settings"), 0)) << "the list too";
        EXPECT_TRUE(panel->touched()) << "the edit is kept";
        ASSERT_TRUE(panel->pagePanel());
        EXPECT_EQ(panel->pagePanel()->NumberField()->text(), "2") << "as typed";
        EXPECT_EQ(panel->pagePanel()->NameField()->text(), "Renamed");
        ASSERT_TRUE(idle());
        // Page 1 is still stored as "Front" and page 2 as "Back", so neither the new name nor the
        // new number has reached a file.
        EXPECT_TRUE(stored("stations/3/p1/0.page").contains("Front")) << "nothing moved";
        EXPECT_TRUE(stored("stations/3/p2/0.page").contains("Back")) << "nothing overwritten";
    }

    // The close that follows asks again and stays on the edit.
    {
        const qsizetype toldBefore = hooks.messages.size();
        // Two refusals do not make the edit count as dealt with: the close has to apply it again
        // and be refused in its turn.
        closeWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return hooks.messages.size() > toldBefore; }, TestSupport::kProgramWaitMs)) << "the close tells";
        EXPECT_TRUE(hooks.messages.last().text.startsWith("Page 2 already exists.")) << told();
        QTest::qWait(0);
        ASSERT_FALSE(window.isNull()) << "the refusal keeps the window";
        EXPECT_EQ(ended.ends, 0) << "the quit stops";
        // The window has stayed, so the page must still be there, and with the page's panel rather
        // than the station's.
        ASSERT_TRUE(panel && panel->pagePanel());
        EXPECT_EQ(panel->pagePanel()->NameField()->text(), "Renamed");
        EXPECT_EQ(pages->itemIndex(), 1);
        ASSERT_TRUE(idle());
    }

    // A free number: the next choice stores the edit, then shows the page chosen.
    type(panel->pagePanel()->NumberField(), "5");
    const qsizetype toldBefore = hooks.messages.size();
    pick(pages, 2);
    // Page 2 shown and the queue idle together mean that page 1 has been stored as 5 before the
    // case goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages->itemIndex() == 2 && panel->fileQueue()->idle(); }, TestSupport::kProgramWaitMs))
        << "told: " << told();
    ASSERT_TRUE(recordRead());
    EXPECT_EQ(hooks.messages.size(), toldBefore) << told();
    ASSERT_TRUE(panel->pagePanel());
    EXPECT_EQ(panel->pagePanel()->NameField()->text(), "Back");
    EXPECT_FALSE(panel->touched());
    EXPECT_GE(pages->RowWithID(5), 0);
    // Page 1 has become page 5, so its old number must be gone from the menu.
    EXPECT_LT(pages->RowWithID(1), 0);
    closeWindow();
    ASSERT_NO_FATAL_FAILURE(waitForTheWindowToGo());
    EXPECT_TRUE(stored("stations/3/p5/0.page").contains("Renamed")) << "stored under the new number";
    EXPECT_TRUE(stored("stations/3/p1/0.page").isEmpty()) << "the old folder moved";
    EXPECT_TRUE(stored("stations/3/p2/0.page").contains("Back"));
}

// An emptied Number:, letters typed into it, 0 where no station has it and a
// number past 999 are no station's number: each way of leaving the edit
// (another station in the menu, another row of the navigation list, Apply)
// refuses it at once, as a page's, and keeps the edit as typed; nothing moves
// and no station 0 is made. Mended, the close stores the edit.
TEST_P(StationsClose, ANumberNoStationCanHaveIsRefusedAtOnceAndTheEditKept)
{
    // With station 0 removed below, the paged station 3 is the one left to choose in place of
    // station 2.
    withPages = true;
    ASSERT_NO_FATAL_FAILURE(openShow());
    // Number 0 must be free here. While station 0 exists, typing 0 is refused with "already
    // exists", and the case would not reach the refusal of the number itself.
    ASSERT_TRUE(QDir(shown + QStringLiteral("/stations/0")).removeRecursively());
    window->NavigateTo(QStringLiteral("TRIGGERS/Stations"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        panel = qobject_cast<StationsEditorPanel *>(window->currentPanel());
        return panel && panel->StationMenu()->count() >= 2 && panel->fileQueue()->idle() && window->asyncIdle();
    }, TestSupport::kProgramWaitMs)) << "the Stations page lists stations 2 and 3";
    MVStationMenu *menu = panel->StationMenu();
    ASSERT_LT(menu->RowWithID(0), 0) << "no station 0";
    pick(menu, 2);
    ASSERT_EQ(panel->currentStationID(), 2);
    ASSERT_TRUE(recordRead());
    // Typed once before the loops; it has to survive every refusal and is stored by the close at
    // the end.
    type(panel->stationPanel()->NameField(), "Renamed");

    const std::vector<std::pair<const char *, std::function<void(SuperTextField *)>>> numbers {
        { "emptied",
          [](SuperTextField *field) {
              // Cleared with a key, because typing an empty string sends no keys and would leave
              // the old number in place.
              field->setFocus();
              field->selectAll();
              QTest::keyClick(field, Qt::Key_Backspace);
          } },
        { "letters", [](SuperTextField *field) { type(field, "abc"); } },
        { "0", [](SuperTextField *field) { type(field, "0"); } },
        { "1000", [](SuperTextField *field) { type(field, "1000"); } },
    };
    const std::vector<std::pair<const char *, std::function<void()>>> ways {
        { "station 3 in the menu", [&] { pick(menu, 3); } },
        { "a definition in the navigation list",
          [&] {
              MVResourceListBox *list = panel->NavigationList();
              // The last row is taken by its place, since any row other than "Station Settings"
              // will do to leave the edit.
              const QRect cell = list->visualRect(list->model()->index(list->RowCount() - 1, 0));
              QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
          } },
        { "Apply", [&] { QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton); } },
    };
    // Four inputs by three ways make twelve rounds on the same open edit. Each round depends on
    // the one before having left station 2 shown and unstored.
    for (const auto &[number, enter] : numbers) {
        for (const auto &[way, leave] : ways) {
            SCOPED_TRACE(std::string(number) + ", then " + way);
            ASSERT_TRUE(panel->stationPanel());
            enter(panel->stationPanel()->NumberField());
            // Read back from the field rather than taken from the input, so the later check holds
            // whatever the field made of letters such as "abc".
            const QString typed = panel->stationPanel()->NumberField()->text();
            const qsizetype toldBefore = hooks.messages.size();
            leave();
            ASSERT_TRUE(QTest::qWaitFor([&] { return hooks.messages.size() > toldBefore; }, TestSupport::kProgramWaitMs))
                << "refused at once";
            // The same words are expected for each input and way, so an emptied field or letters
            // may not pass as some other number.
            EXPECT_EQ(hooks.messages.last().text.toStdString(),
                      "That station number is invalid. Please use a station number from 1 to 999.");
            EXPECT_EQ(hooks.messages.size(), toldBefore + 1) << "told once: " << told();
            EXPECT_EQ(panel->currentStationID(), 2) << "the menu stays on the edit";
            EXPECT_EQ(menu->itemIndex(), 2);
            MVResourceListBox *list = panel->NavigationList();
            EXPECT_EQ(list->selectedRow(), list->FindRowByName(QStringLiteral("Station Settings"), 0))
                << "the list too";
            EXPECT_TRUE(panel->touched()) << "the edit is kept";
            ASSERT_TRUE(panel->stationPanel());
            EXPECT_EQ(panel->stationPanel()->NumberField()->text(), typed) << "as typed";
            EXPECT_EQ(panel->stationPanel()->NameField()->text(), "Renamed");
            ASSERT_TRUE(idle());
            EXPECT_LT(menu->RowWithID(0), 0) << "no station 0 made";
            EXPECT_TRUE(stored("stations/2/station.cfg").contains("Foyer")) << "nothing moved";
            // Text that is no number must not end up as 0 and be stored as a station of that
            // number.
            EXPECT_TRUE(stored("stations/0/station.cfg").isEmpty()) << "nothing stored as station 0";
        }
    }

    // A number a station may have: the close stores the edit under it.
    type(panel->stationPanel()->NumberField(), "5");
    // Twelve refusals are in the list by now; the count must not grow when the valid number is
    // stored.
    const qsizetype toldBefore = hooks.messages.size();
    closeWindow();
    ASSERT_NO_FATAL_FAILURE(waitForTheWindowToGo());
    EXPECT_EQ(hooks.messages.size(), toldBefore) << told();
    EXPECT_TRUE(stored("stations/5/station.cfg").contains("Renamed")) << "stored under the new number";
    EXPECT_TRUE(stored("stations/2/station.cfg").isEmpty()) << "the old folder moved";
    EXPECT_TRUE(stored("stations/0/station.cfg").isEmpty());
}

// A new station's Number: emptied or 0 is refused by its Apply the same way;
// the new station stays, unstored, for the user to number.
TEST_P(StationsClose, ANewStationsNumberNoStationCanHaveIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(openShow());
    ASSERT_TRUE(QDir(shown + QStringLiteral("/stations/0")).removeRecursively());
    window->NavigateTo(QStringLiteral("TRIGGERS/Stations"));
    // One station is enough here, since only station 2 is left once station 0 has been removed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        panel = qobject_cast<StationsEditorPanel *>(window->currentPanel());
        return panel && panel->StationMenu()->count() >= 1 && panel->fileQueue()->idle() && window->asyncIdle();
    }, TestSupport::kProgramWaitMs));
    QTest::mouseClick(panel->StationAddButton(), Qt::LeftButton);
    // The number is taken from the panel and kept, so the later checks do not depend on which one
    // the editor picks.
    const qint64 created = panel->newResource();
    ASSERT_GE(created, 1);
    ASSERT_TRUE(panel->stationPanel());
    for (const char *typed : { "", "0" }) {
        SCOPED_TRACE(*typed ? typed : "emptied");
        SuperTextField *number = panel->stationPanel()->NumberField();
        number->setFocus();
        number->selectAll();
        // The selected text is deleted by its own key first, so the empty input leaves the field
        // empty and "0" is typed into an empty one.
        QTest::keyClick(number, Qt::Key_Backspace);
        QTest::keyClicks(number, typed);
        const qsizetype toldBefore = hooks.messages.size();
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hooks.messages.size() > toldBefore; }, TestSupport::kProgramWaitMs)) << "refused at once";
        EXPECT_EQ(hooks.messages.last().text.toStdString(),
                  "That station number is invalid. Please use a station number from 1 to 999.");
        // A refused Apply must neither drop the new station nor give it another number.
        EXPECT_EQ(panel->newResource(), created) << "the new station stays";
        EXPECT_TRUE(panel->touched());
        ASSERT_TRUE(idle());
        // Looks under the number the station was created with as well as under 0, as a store could
        // have gone to either.
        EXPECT_TRUE(stored(QStringLiteral("stations/%1/station.cfg").arg(created)).isEmpty()) << "nothing stored";
        EXPECT_TRUE(stored("stations/0/station.cfg").isEmpty());
    }

    // Numbered, the close stores it.
    type(panel->stationPanel()->NumberField(), "7");
    const qsizetype toldBefore = hooks.messages.size();
    closeWindow();
    ASSERT_NO_FATAL_FAILURE(waitForTheWindowToGo());
    EXPECT_EQ(hooks.messages.size(), toldBefore) << told();
    EXPECT_TRUE(stored("stations/7/station.cfg").contains("Untitled Station"));
    EXPECT_TRUE(stored("stations/0/station.cfg").isEmpty());
}

// A show that has no station yet has no "stations/" folder: the first
// station's Save makes it (live, MKCOL stations/ after the 409), says nothing
// of a failure, and the close that follows lets the window go.
TEST_P(StationsClose, TheFirstStationOfAShowMakesItsFolder)
{
    ASSERT_NO_FATAL_FAILURE(openShow());
    // Removes the parent folder itself and not just its stations, so the first store has nothing
    // to write into.
    ASSERT_TRUE(QDir(shown + QStringLiteral("/stations")).removeRecursively());
    window->NavigateTo(QStringLiteral("TRIGGERS/Stations"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        panel = qobject_cast<StationsEditorPanel *>(window->currentPanel());
        return panel && panel->fileQueue()->idle() && window->asyncIdle();
    }, TestSupport::kProgramWaitMs));
    QTest::mouseClick(panel->StationAddButton(), Qt::LeftButton);
    ASSERT_GE(panel->newResource(), 1);
    // Kept before Apply, because the station is no longer a new one once it is stored.
    const qint64 number = panel->newResource();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->fileQueue()->idle() && window->asyncIdle(); }, TestSupport::kProgramWaitMs));
    // The store may meet a missing folder on its way, but that must stay unseen by the user.
    EXPECT_TRUE(hooks.messages.isEmpty()) << "told: " << told();
    EXPECT_FALSE(panel->touched()) << "stored";
    // Live, the file is in the device's folder as soon as the queue is idle. For both kinds the
    // same check follows after the close, where offline it reads the archive.
    if (live()) {
        EXPECT_TRUE(stored(QStringLiteral("stations/%1/station.cfg").arg(number)).contains("Untitled Station"));
    }
    closeWindow();
    ASSERT_NO_FATAL_FAILURE(waitForTheWindowToGo());
    EXPECT_TRUE(stored(QStringLiteral("stations/%1/station.cfg").arg(number)).contains("Untitled Station"));
    // The layout must be stored along with the settings, and with content in it, although no
    // button was edited.
    EXPECT_TRUE(stored(QStringLiteral("stations/%1/html/0.layout").arg(number)).contains("numButtons"));
}

// Combine pairs both values of live with both of quit, and CaseName gives each of the four pairs
// its own name.
INSTANTIATE_TEST_SUITE_P(LiveAndOffline, StationsClose, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         CaseName);
