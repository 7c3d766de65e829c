// The stations editor in the test window, live at the device double (its SD
// card Apache's WebDAV folder) and offline, over a show of two stations:
// station 0 "Lobby" without pages (3 buttons, 2 contacts, 1 output, 1 port)
// and station 2 "Foyer", a paged variable-button station (pages 1 and 2).
#include "../FormInput.h"
#include "../NumberedRecordListSupport.h"
#include "CaseNames.h"
#include "ReaderListening.h"
#include "EditorFixture.h"
#include "RecordingWebLibPage.h"
#include "StationsShow.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/progress/FileQueueProgressWindow.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editor/lists/ResourceBundle.h"
#include "editors/RecordNumberRange.h"
#include "editors/definitions/OutputPropertiesPanel.h"
#include "editors/definitions/PortPropertiesPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "pickers/colors/ColorPropertyWindow.h"
#include "editors/stations/StationsEditorPanel.h"
#include "platform/DesktopHooks.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/StationResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

namespace {

std::shared_ptr<StationResource> ReadStation(const QByteArray &bytes)
{
    auto station = std::make_shared<StationResource>(-1);
    station->setStringValue(bytes);
    return station;
}

// A definition as a copy from another station brings it: in that station's folder.
ResourcePtr Definition(qint64 id, qint64 type, const QString &name)
{
    auto trigger = std::make_shared<TriggerResource>(id);
    trigger->valid = true;
    trigger->resType = type;
    trigger->name = name;
    trigger->directory = QStringLiteral("stations/9/");
    return trigger;
}

class StationsEditor : public NumberedRecordListSupport::EditorTest<StationsEditorPanel>
{
protected:
    StationsEditor()
        : EditorTest("LOAD STATIONS")
    { }

    void open(const DeviceDoubleOptions &options = {},
              const std::function<bool(const EditorShow &)> &write = StationsShow::Write)
    {
        ASSERT_TRUE(f.start(live(), options));
        started = true;
        ASSERT_TRUE(write(f.show));
        panel = new StationsEditorPanel;
        for (MVResourceMenu *menu :
             std::initializer_list<MVResourceMenu *> { panel->StationMenu(), panel->PageMenu() })
            QObject::connect(menu, &MVResourceMenu::Loading, menu, [this, menu](bool loading) {
                (menu == panel->StationMenu() ? stationsListing : pagesListing) = loading;
            });
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->StationMenu()->count() == 2; }));
        ASSERT_TRUE(settled());
    }
    // Every request answered, every row loaded.
    bool settled()
    {
        return TestSupport::waitFor([&] { return quiet(true); });
    }
    // Every request answered, the rows' reads too; a row may still wait to be
    // read (the one being edited does).
    bool readsAnswered()
    {
        return TestSupport::waitFor([&] { return quiet(false); });
    }
    bool quiet(bool everyRowRead)
    {
        if (!f.host().waitForIdle(0) || !panel->fileQueue()->idle() || stationsListing || pagesListing
            || panel->buttonListingPending() || panel->propertiesHeld())
            return false;
        if (everyRowRead)
            for (MVResourceMenu *menu :
                 std::initializer_list<MVResourceMenu *> { panel->PageMenu(), panel->StationMenu() })
                for (int row = 0; row < menu->count(); ++row)
                    if (const MVResourceListRowDataRef data = menu->rowData(row); data && data->dirty)
                        return false;
        for (int row = 0; row < nav()->RowCount(); ++row) {
            const auto data = nav()->RowData(row).value<MVResourceListRowDataRef>();
            if (data && (data->loading || (everyRowRead && data->dirty)))
                return false;
        }
        return true;
    }
    MVResourceListBox *nav() const { return panel->NavigationList(); }
    QStringList rows() const { return NumberedRecordListSupport::Cells(nav(), 0); }
    std::string rowsText() const { return rows().join(QLatin1Char('|')).toStdString(); }
    static std::string Text(const QStringList &lines) { return lines.join(QLatin1Char('|')).toStdString(); }
    std::string selectedText() const { return nav()->CellText(nav()->selectedRow(), 0).toStdString(); }
    void showStation(qint64 number)
    {
        FormInput::Choose(panel->StationMenu(), number);
        ASSERT_TRUE(settled());
    }
    void clickRow(const QString &text)
    {
        const int row = nav()->FindRowByName(text, 0);
        ASSERT_GE(row, 0) << qPrintable(text);
        nav()->setSelectedRow(row);
        emit nav()->UserChanged();
        ASSERT_TRUE(settled());
    }
    // Pastes the records as one bundle, answering the questions it asks.
    void paste(const QList<ResourcePtr> &records, const QList<int> &answers = {})
    {
        ResourceBundle bundle;
        for (const ResourcePtr &res : records)
            bundle.AddResource(res, res->resID, res->resType);
        bundle.CopyToClipboard();
        f.hooks.answerNextMessages(answers);
        EXPECT_TRUE(nav()->MenuEditPaste());
    }
    // The writes that reached the card below "stations/", in order: "PUT 0/station.cfg 204".
    QStringList stationWrites() const
    {
        QStringList writes;
        for (const QString &line : f.show.device.accessLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() > 2 && parts[0] != "GET" && parts[0] != "PROPFIND"
                && parts[1].contains("/stations/"))
                writes << parts[0] + ' ' + parts[1].section("/stations/", 1) + ' ' + parts[2];
        }
        return writes;
    }
    bool stationsListing = false;
    bool pagesListing = false;
    int reloadCount() const { return reloads().size(); }
    RecordingWebLibPage *page() const
    {
        return static_cast<RecordingWebLibPage *>(panel->LayoutEditor()->StationView());
    }
};

const QStringList kLobbyRows { "-Station",
                               "Station Settings",
                               "-",
                               "-Button Definitions",
                               "0001/-1: B1",
                               "0002/-1: B2",
                               "0003/-1: B3",
                               "-",
                               "-Contact Definitions",
                               "0001/-1: Door",
                               "0002/-1: Gate",
                               "-",
                               "-Output Definitions",
                               "0001/-1: Lamp",
                               "-",
                               "-Port Definitions",
                               "0001/-1: Serial" };

} // namespace

TEST_P(StationsEditor, ShowsStationZeroLoadedAndEditsItsSettings)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(Text(FormInput::Rows(panel->StationMenu())), Text(QStringList({ "0: Lobby", "2: Foyer" })));
    EXPECT_EQ(panel->currentStationID(), 0) << "station 0 is shown once its settings arrived";
    EXPECT_EQ(rowsText(), Text(kLobbyRows));
    EXPECT_FALSE(panel->PageMenu()->isVisibleTo(panel));
    EXPECT_FALSE(panel->ResourceAddButton()->isVisibleTo(panel)) << "a fixed-button station";
    ASSERT_TRUE(panel->stationPanel());
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    EXPECT_FALSE(panel->RevertButton()->isEnabled());
    EXPECT_FALSE(panel->StationDeleteButton()->isEnabled()) << "station 0 is not deleted here";

    FormInput::Type(panel->stationPanel()->NameField(), "Hall");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(panel->ApplyButton()->text(), "Apply");
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    EXPECT_EQ(FormInput::Rows(panel->StationMenu()).first(), "0: Hall");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(panel->touched());
    const auto stored = ReadStation(f.show.read("stations/0/station.cfg"));
    EXPECT_EQ(stored->name(), "Hall");
    EXPECT_EQ(stored->viewportWidth(), 196) << "a Brevond station's viewport";
    EXPECT_TRUE(f.show.read("stations/0/html/0.layout").contains("mvBrevond"))
        << "the blank layout is written";
    if (live()) {
        EXPECT_EQ(reloadCount(), 1) << "LOAD STATIONS once per change";
    }

    // A definition: edited, applied at once by moving on, stored in its file.
    clickRow("0002/-1: Gate");
    ASSERT_TRUE(panel->triggerPanel());
    FormInput::Type(panel->triggerPanel()->NameField(), "Back door");
    EXPECT_EQ(selectedText(), "0002/-1: Back door");
    clickRow("0001/-1: Lamp");
    ASSERT_TRUE(panel->outputPanel());
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return f.show.read("stations/0/2.contact").contains("Back door"); }));

    // Revert puts the saved copy back.
    FormInput::Type(panel->outputPanel()->NameField(), "Oops");
    ASSERT_TRUE(panel->touched());
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(panel->outputPanel()->NameField()->text(), "Lamp");
}

TEST_P(StationsEditor, PagedStationFollowsItsPages)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    EXPECT_TRUE(panel->PageMenu()->isVisibleTo(panel));
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), Text(QStringList({ "1: Main", "2: Second" })));
    EXPECT_EQ(rowsText(),
              Text(QStringList({ "-Station", "Station Settings", "Page Settings", "Layout", "-",
                                 "-Button Definitions (Page 1)", "0001/-1: Up", "0003/-1: Down" })));
    EXPECT_TRUE(panel->ResourceAddButton()->isVisibleTo(panel)) << "a variable-button station";
    EXPECT_EQ(nav()->rowData(6)->res->directory, "stations/2/p1/");

    FormInput::Choose(panel->PageMenu(), 2);
    ASSERT_TRUE(settled());
    EXPECT_EQ(rowsText(),
              Text(QStringList({ "-Station", "Station Settings", "Page Settings", "Layout", "-",
                                 "-Button Definitions (Page 2)", "0002/-1: Two" })));

    // A new button of the page shown, stored in its folder and selected.
    panel->DoResourceAdd();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.exists("stations/2/p2/3.button"));
    EXPECT_EQ(selectedText(), "0003/-1: #EMPTY");

    // The page settings: renumbered to a page that exists, refused.
    clickRow("Page Settings");
    ASSERT_TRUE(panel->pagePanel());
    // A page's Revert puts its saved copy back.
    FormInput::Type(panel->pagePanel()->NameField(), "Renamed");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(FormInput::Rows(panel->PageMenu()).contains("2: Renamed"));
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(panel->pagePanel()->NameField()->text(), "Second");
    EXPECT_TRUE(FormInput::Rows(panel->PageMenu()).contains("2: Second"));
    f.hooks.answerNextMessages({ 0 });
    FormInput::Type(panel->pagePanel()->NumberField(), "1");
    panel->DoApply(panel->currentRowData(), false);
    ASSERT_FALSE(f.hooks.messages.isEmpty());
    EXPECT_EQ(f.hooks.messages.last().text,
              "Page 1 already exists. Please choose a different page number from 1 to 999.");
    // The edit stays as typed, for the user to change.
    EXPECT_EQ(panel->pagePanel()->NumberField()->text(), "1");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(f.show.exists("stations/2/p2"));
}

// A page renumbered past another goes to its place in the page menu at once,
// still the page shown, and takes its folder and its layout along.
TEST_P(StationsEditor, ARenumberedPageGoesToItsPlaceInTheMenuWithItsLayout)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("Page Settings");
    ASSERT_TRUE(panel->pagePanel());
    FormInput::Type(panel->pagePanel()->NumberField(), "7");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), Text(QStringList({ "2: Second", "7: Main" })))
        << "at once";
    EXPECT_EQ(panel->PageMenu()->currentText(), "7: Main");
    EXPECT_EQ(panel->pagePanel()->TitleLabel()->text(), "Page 7") << "the page's heading follows";
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.hooks.messages.isEmpty())
        << qPrintable(f.hooks.messages.value(0).text + ' ' + f.hooks.messages.value(0).explanation);
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), Text(QStringList({ "2: Second", "7: Main" })));
    EXPECT_EQ(panel->currentPageID(), 7);
    EXPECT_TRUE(f.show.exists("stations/2/p7/1.button"));
    EXPECT_TRUE(f.show.exists("stations/2/html/7.layout"));
    EXPECT_FALSE(f.show.exists("stations/2/html/1.layout"));
}

// Every change that moves a page's layout, over stations that never had
// those layouts: nothing was lost, so nothing is told, the rest of each
// change is carried out, and no move of a missing file reaches the card.
TEST_P(StationsEditor, ALayoutTheStationNeverHadIsNotMovedNorToldAsAFailure)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options, [](const EditorShow &show) {
        return StationsShow::Write(show) && QDir(show.file("stations/0/html")).removeRecursively()
            && QDir(show.file("stations/2/html")).removeRecursively();
    }));
    const auto toldNothing = [&] {
        EXPECT_TRUE(f.hooks.messages.isEmpty())
            << qPrintable(f.hooks.messages.value(0).text + ' ' + f.hooks.messages.value(0).explanation);
        f.hooks.messages.clear();
    };
    int changes = 0;
    {
        SCOPED_TRACE("a page renumbered");
        showStation(2);
        clickRow("Page Settings");
        ASSERT_TRUE(panel->pagePanel());
        FormInput::Type(panel->pagePanel()->NumberField(), "7");
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(heardReloads(++changes));
        ASSERT_TRUE(settled());
        toldNothing();
        EXPECT_TRUE(f.show.exists("stations/2/p7/1.button"));
        EXPECT_EQ(panel->currentPageID(), 7);
    }
    {
        SCOPED_TRACE("the last page deleted");
        optionHeld = true;
        panel->DeleteSelectedPage();
        ASSERT_TRUE(settled());
        panel->DeleteSelectedPage();
        ASSERT_TRUE(heardReloads(changes += 2));
        ASSERT_TRUE(settled());
        optionHeld = false;
        toldNothing();
        EXPECT_FALSE(ReadStation(f.show.read("stations/2/station.cfg"))->hasPages());
        EXPECT_TRUE(f.show.exists("stations/2/2.button")) << "the page's buttons are the station's";
    }
    {
        SCOPED_TRACE("pages added");
        showStation(0);
        ASSERT_TRUE(panel->stationPanel());
        emit panel->stationPanel()->AddPagesAction();
        ASSERT_TRUE(heardReloads(++changes));
        ASSERT_TRUE(settled());
        toldNothing();
        EXPECT_TRUE(ReadStation(f.show.read("stations/0/station.cfg"))->hasPages());
        EXPECT_TRUE(f.show.exists("stations/0/p1/2.button"));
    }
    if (live()) {
        EXPECT_TRUE(stationWrites().filter("MOVE").filter(".layout").isEmpty()) << Text(stationWrites());
    }
}

TEST_P(StationsEditor, NewStationIsStoredOnlyBySave)
{
    ASSERT_NO_FATAL_FAILURE(open());
    panel->MenuBarSelected();
    QAction *fileNew = ActionRegistry::Action(QStringLiteral("FileNew"));
    ASSERT_NE(fileNew, nullptr);
    EXPECT_EQ(fileNew->text(), QStringLiteral("New Station\u2026"));
    EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
    EXPECT_EQ(panel->newResource(), 3);
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
    EXPECT_EQ(panel->RevertButton()->text(), "Cancel");
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    EXPECT_EQ(rows(), QStringList({ "-Station", "Station Settings" }))
        << "no definitions before it is stored";
    EXPECT_FALSE(f.show.exists("stations/3"));

    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_FALSE(panel->touched());
    const auto stored = ReadStation(f.show.read("stations/3/station.cfg"));
    EXPECT_EQ(stored->name(), "Untitled Station");
    EXPECT_EQ(stored->buttons(), 8);
    for (int b = 1; b <= 8; ++b)
        EXPECT_TRUE(f.show.exists(QStringLiteral("stations/3/%1.button").arg(b))) << b;
    EXPECT_TRUE(f.show.read("stations/3/html/0.layout").contains("\"numButtons\":8"));
    EXPECT_EQ(panel->ApplyButton()->text(), "Apply");
    EXPECT_EQ(Text(rows().mid(0, 4)), Text(QStringList({ "-Station", "Station Settings", "Layout", "-" })));
    EXPECT_EQ(rows().size(), 4 + 1 + 8) << "its buttons are listed once it is stored";

    // Cancel of another new station returns to the one shown before.
    panel->DoNewStation();
    EXPECT_EQ(panel->currentStationID(), 4);
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(panel->currentStationID(), 3);
    EXPECT_EQ(panel->StationMenu()->RowWithID(4), -1);
    EXPECT_FALSE(panel->touched());
}

// A new touchscreen station's first page is stored with it and read back
// from its own folder: its row in the page menu carries no load warning. A
// page whose file really cannot be read still shows the warning.
TEST_P(StationsEditor, ANewTouchscreensFirstPageLoadsWithoutAWarning)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    panel->DoNewStation();
    ASSERT_EQ(panel->currentStationID(), 3);
    ASSERT_TRUE(panel->stationPanel());
    FormInput::Choose(panel->stationPanel()->TypeMenu(), 3);
    ASSERT_EQ(panel->currentStation()->style(), "Veyra");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "nothing told";
    ASSERT_TRUE(f.show.exists("stations/3/p1/0.page"));
    MVPageMenu *pages = panel->PageMenu();
    ASSERT_TRUE(pages->isVisibleTo(panel));
    EXPECT_EQ(Text(FormInput::Rows(pages)), Text(QStringList({ "1: Untitled" })));
    const int first = pages->RowWithID(1);
    ASSERT_GE(first, 0);
    EXPECT_FALSE(pages->rowData(first)->loadFailed) << "nothing failed";
    EXPECT_TRUE(pages->itemIcon(first).isNull()) << "no warning beside page 1";
    EXPECT_EQ(pages->rowData(first)->res->Path(), "stations/3/p1/0.page");
    if (live()) {
        EXPECT_FALSE(f.show.device.accessLog().contains(" 404"))
            << "nothing read that is not there: " << qPrintable(f.show.device.accessLog());
    }

    // A page of another station whose file is gone is marked when it is read.
    ASSERT_TRUE(QFile::remove(f.show.file("stations/2/p2/0.page")));
    showStation(2);
    const int second = pages->RowWithID(2);
    ASSERT_GE(second, 0);
    EXPECT_TRUE(pages->rowData(second)->loadFailed);
    EXPECT_FALSE(pages->itemIcon(second).isNull()) << "its warning shows";
    EXPECT_TRUE(pages->itemIcon(pages->RowWithID(1)).isNull());
}

// Deleting a station never stored drops it as Cancel does: no question,
// nothing sent to the device or the show folder, the station shown before
// shown again.
TEST_P(StationsEditor, DeletingANewStationDropsItUnasked)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    showStation(2);
    const qsizetype before = f.host().started.size();
    panel->DoNewStation();
    ASSERT_EQ(panel->currentStationID(), 3);
    QTest::mouseClick(panel->StationDeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "no question";
    EXPECT_EQ(panel->StationMenu()->RowWithID(3), -1);
    EXPECT_EQ(panel->currentStationID(), 2);
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "no error either";
    const QStringList started = f.host().started.mid(before);
    EXPECT_TRUE(started.filter(QStringLiteral("Delete")).isEmpty()) << qPrintable(started.join(u'\n'));
    EXPECT_TRUE(started.filter(QStringLiteral("Store")).isEmpty()) << qPrintable(started.join(u'\n'));
    EXPECT_FALSE(f.show.device.accessLog().contains(QStringLiteral("DELETE")))
        << qPrintable(f.show.device.accessLog());
    EXPECT_TRUE(reloads().isEmpty());
}

// A saved station whose folder has no "html/": the rename stores its layout
// all the same (the folder is made), nothing is told, and the progress window
// goes with the change.
TEST_P(StationsEditor, RenamingAStationWithoutItsHtmlFolderStoresItsLayout)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options, [](const EditorShow &show) {
        return StationsShow::Write(show) && QDir(show.file("stations/0/html")).removeRecursively();
    }));
    FormInput::Type(panel->stationPanel()->NameField(), "Foyer B");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    QPointer<FileQueueProgressWindow> progress = panel->fileQueue()->progressWindow();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.hooks.messages.isEmpty())
        << qPrintable(f.hooks.messages.value(0).text + ' ' + f.hooks.messages.value(0).explanation);
    EXPECT_EQ(ReadStation(f.show.read("stations/0/station.cfg"))->name(), "Foyer B");
    EXPECT_TRUE(f.show.read("stations/0/html/0.layout").contains("mvBrevond"));
    EXPECT_FALSE(panel->touched());
    EXPECT_TRUE(!progress || !progress->isVisible()) << "the progress window went with its work";
    if (live()) {
        ASSERT_TRUE(f.show.device.waitForAccessLog("/stations/0/html/0.layout 201"));
        EXPECT_EQ(Text(stationWrites()),
                  Text(QStringList({ "PUT 0/station.cfg 204", "PUT 0/html/0.layout 409", "MKCOL 0/html/ 201",
                                     "PUT 0/html/0.layout 201" })));
    }
}

TEST_P(StationsEditor, DeletesThePageAndTheStationAskedFor)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    // The second page of two, Option skipping the question.
    FormInput::Choose(panel->PageMenu(), 2);
    ASSERT_TRUE(settled());
    optionHeld = true;
    panel->DeleteSelectedPage();
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), Text(QStringList({ "1: Main" })));
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.show.exists("stations/2/p2"));
    EXPECT_FALSE(f.show.exists("stations/2/html/2.layout"));
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "Option skips the question";

    // The station asked for goes, although another is selected when the show answers.
    panel->DeleteSelectedStation();
    FormInput::Choose(panel->StationMenu(), 0);
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.show.exists("stations/2"));
    EXPECT_EQ(Text(FormInput::Rows(panel->StationMenu())), Text(QStringList({ "0: Lobby" })));
    EXPECT_EQ(panel->currentStationID(), 0);
}

TEST_P(StationsEditor, TheLastPageTurnsTheStationBackAndTheSavedCopyFollows)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    optionHeld = true;
    panel->DeleteSelectedPage();
    EXPECT_EQ(panel->currentPageID(), 2) << "the first page left is shown";
    // The last page's buttons are moved by their rows: until they are listed it waits.
    panel->DeleteSelectedPage();
    EXPECT_TRUE(panel->PageMenu()->isVisibleTo(panel));
    ASSERT_TRUE(settled());
    panel->DeleteSelectedPage();
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(ReadStation(f.show.read("stations/2/station.cfg"))->hasPages());
    EXPECT_TRUE(f.show.exists("stations/2/2.button")) << "the page's buttons are the station's now";
    EXPECT_TRUE(f.show.exists("stations/2/html/0.layout"));
    EXPECT_FALSE(panel->PageMenu()->isVisibleTo(panel));
    EXPECT_EQ(Text(rows().mid(0, 3)), Text(QStringList({ "-Station", "Station Settings", "Layout" })));

    // The saved copy is the station as stored: Revert then Apply keeps it unpaged.
    clickRow("Station Settings");
    FormInput::Type(panel->stationPanel()->NameField(), "Changed");
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->currentStation()->hasPages());
    EXPECT_FALSE(panel->touched());
}

TEST_P(StationsEditor, ARefusedApplyLeavesTheWaitingStepsOfAnEarlierChange)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("Station Settings");
    // An earlier change (a new button) still has steps waiting.
    panel->DoResourceAdd();
    const qsizetype waiting = panel->fileQueue()->waiting();
    ASSERT_GT(waiting, 0);
    // A Veyra station made a Brevond one is refused.
    panel->currentStation()->setDriverID(1);
    panel->setTouched(true);
    panel->DoApply(panel->currentRowData(), false);
    ASSERT_FALSE(f.hooks.messages.isEmpty());
    EXPECT_TRUE(f.hooks.messages.last().text.startsWith("Changing a Veyra station into a non-Veyra station"));
    EXPECT_EQ(panel->fileQueue()->waiting(), waiting) << "the earlier change's steps still wait";
    EXPECT_EQ(panel->currentStation()->driverID(), 4) << "the saved settings are back";
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.exists("stations/2/p1/4.button"));
    EXPECT_EQ(selectedText(), "0004/-1: #EMPTY") << "the earlier change ran to its end";
}

TEST_P(StationsEditor, AddPagesKeepsTheSavedCopyInStep)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(panel->stationPanel());
    emit panel->stationPanel()->AddPagesAction();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(ReadStation(f.show.read("stations/0/station.cfg"))->hasPages());
    EXPECT_TRUE(f.show.exists("stations/0/p1/0.page"));
    EXPECT_TRUE(f.show.exists("stations/0/p1/2.button"));
    EXPECT_TRUE(f.show.exists("stations/0/html/1.layout"));
    EXPECT_TRUE(panel->PageMenu()->isVisibleTo(panel));
    // Revert goes back to the stored station, which has pages now.
    FormInput::Type(panel->stationPanel()->NameField(), "Changed");
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->currentStation()->hasPages());
}

// Add Pages moves the button files the station has, and only those: a
// button row of its count without a file is passed over, nothing told (the
// move of a file it never had could not be started offline).
TEST_P(StationsEditor, AddPagesMovesOnlyTheButtonFilesTheStationHas)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options, [](const EditorShow &show) {
        return StationsShow::Write(show) && QFile::remove(show.file("stations/0/1.button"))
            && QFile::remove(show.file("stations/0/2.button"));
    }));
    ASSERT_TRUE(panel->stationPanel());
    emit panel->stationPanel()->AddPagesAction();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.hooks.messages.isEmpty())
        << qPrintable(f.hooks.messages.value(0).text + ' ' + f.hooks.messages.value(0).explanation);
    EXPECT_TRUE(ReadStation(f.show.read("stations/0/station.cfg"))->hasPages());
    EXPECT_TRUE(f.show.exists("stations/0/p1/3.button"));
    EXPECT_FALSE(f.show.exists("stations/0/3.button"));
    EXPECT_FALSE(f.show.exists("stations/0/p1/1.button"));
    EXPECT_TRUE(f.show.exists("stations/0/html/1.layout"));
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), "1: Untitled") << "the page added is listed";
    if (live()) {
        EXPECT_EQ(Text(stationWrites().filter("MOVE")),
                  Text(QStringList({ "MOVE 0/3.button 201", "MOVE 0/html/0.layout 201" })));
    }
}

// After a Delete the row the list selects, and the station or page the menu
// selects, is the one the page shows.
TEST_P(StationsEditor, AfterADeleteThePageShowsWhatIsSelected)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const auto shows = [&](const char *what) {
        SCOPED_TRACE(what);
        const int row = nav()->selectedRow();
        if (row < 0) {
            // Nothing selected: nothing shown.
            EXPECT_FALSE(panel->triggerPanel() && panel->triggerPanel()->NameField()->isEnabled());
            return;
        }
        const QString text = nav()->CellText(row, 0);
        const MVResourceListRowDataRef data = nav()->rowData(row);
        if (text == "Station Settings") {
            ASSERT_TRUE(panel->stationPanel());
            EXPECT_EQ(panel->stationPanel()->station(), panel->currentStation());
            EXPECT_EQ(panel->stationPanel()->NameField()->text(), panel->currentStation()->name());
        } else if (text == "Page Settings") {
            ASSERT_TRUE(panel->pagePanel());
            EXPECT_EQ(panel->pagePanel()->page(), panel->currentPage());
            EXPECT_EQ(panel->pagePanel()->NameField()->text(), QString(panel->currentPage()->name));
        } else if (text == "Layout") {
            EXPECT_TRUE(panel->LayoutEditor()->isVisible());
            EXPECT_FALSE(panel->pagePanel()) << "no page panel of a page deleted";
        } else {
            ASSERT_TRUE(data && data->res) << qPrintable(text);
            ASSERT_TRUE(panel->triggerPanel()) << qPrintable(text);
            EXPECT_EQ(panel->triggerPanel()->NameField()->text(),
                      std::static_pointer_cast<TriggerResource>(data->res)->name)
                << qPrintable(text);
            EXPECT_TRUE(panel->triggerPanel()->NameField()->isEnabled());
        }
    };
    showStation(2);
    // Page 1's buttons 1 "Up" and 3 "Down": the last one deleted, then the one left.
    for (const char *button : { "0003/-1: Down", "0001/-1: Up" }) {
        SCOPED_TRACE(button);
        clickRow(QString::fromLatin1(button));
        ASSERT_TRUE(panel->triggerPanel());
        panel->DoResourceDelete();
        ASSERT_TRUE(settled());
        shows("a button deleted");
    }
    clickRow("Page Settings");
    optionHeld = true;
    panel->DeleteSelectedPage();
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->currentPageID(), 2);
    shows("a page deleted");
    panel->DeleteSelectedPage();
    ASSERT_TRUE(settled());
    ASSERT_FALSE(panel->currentStation()->hasPages());
    shows("the last page deleted");
    panel->DeleteSelectedStation();
    ASSERT_TRUE(settled());
    optionHeld = false;
    EXPECT_EQ(panel->currentStationID(), 0);
    EXPECT_EQ(selectedText(), "Station Settings") << "the station the menu selects";
    EXPECT_EQ(Text(rows()), Text(kLobbyRows)) << "its rows";
    EXPECT_FALSE(panel->PageMenu()->isVisibleTo(panel)) << "it has no pages";
    shows("a station deleted");
}

TEST_P(StationsEditor, LoadingPassesAFailedRowAndDropsALateListing)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(f.show.write("stations/0/1.contact", "not a record"));
    ASSERT_TRUE(QFile::remove(f.show.file("stations/0/2.button")));
    panel->DirtyAllTriggers();
    ASSERT_TRUE(settled());
    const int missing = nav()->FindRowByNameStartsWith("0002/-1", 0);
    ASSERT_GE(missing, 0);
    EXPECT_TRUE(nav()->rowData(missing)->loadFailed) << "the missing file's row is marked";
    EXPECT_TRUE(nav()->rowData(missing + 1)->res->valid) << "rows below it load";

    // A button listing asked for another station is dropped.
    showStation(2);
    const QStringList before = rows();
    panel->FILE_ReceiveDirectoryItem("stations/0/7.button", {}, 0, false,
                                     QStringList({ StationsEditorPanel::kFetchButtons, "0", "-1", "1" }));
    panel->FILE_ReceiveDirectoryItem("", {}, 0, false,
                                     QStringList({ StationsEditorPanel::kFetchButtons, "0", "-1", "1" }));
    EXPECT_EQ(rows().join("|").toStdString(), Text(before));
}

// A reader hears each row as it is painted ("2: Not loaded" for a file that
// could not be read, not the stored "0002/-1: #LOADING") and is told the cell
// where it is drawn, inside the list.
TEST_P(StationsEditor, RowsReadAsTheyAreShown)
{
    // Button 2's file is missing: its row is never read.
    ASSERT_NO_FATAL_FAILURE(open({}, [](const EditorShow &show) {
        return StationsShow::Write(show) && QFile::remove(show.file("stations/0/2.button"));
    }));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(nav());
    ASSERT_TRUE(list && list->tableInterface());
    const QRect viewport(nav()->viewport()->mapToGlobal(QPoint(0, 0)), nav()->viewport()->size());
    const struct
    {
        const char *stored;
        const char *heard;
    } cases[] = {
        { "Station Settings", "Station Settings" }, { "0001/-1: B1", "1: B1" },
        { "0002/-1: #LOADING", "2: Not loaded" },   { "0002/-1: Gate", "2: Gate" },
        { "0001/-1: Serial", "1: Serial" },
    };
    for (const auto &c : cases) {
        const int row = nav()->FindRowByName(QLatin1String(c.stored), 0);
        ASSERT_GE(row, 0) << c.stored;
        QAccessibleInterface *cell = list->tableInterface()->cellAt(row, 0);
        ASSERT_TRUE(cell) << c.stored;
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.heard);
        EXPECT_EQ(cell->rect().left(), viewport.left()) << c.stored;
        EXPECT_EQ(cell->rect().width(), viewport.width()) << c.stored;
    }
    EXPECT_LE(viewport.width(), 208);
}

// A button whose file could not be read, or whose file is no record, says
// so, not "Loading" for good, in words a reader hears and a colour that reads
// at 4.5:1 on the row, light and dark.
TEST_P(StationsEditor, AButtonRowWhoseFileFailedToLoadSaysSoReadably)
{
    ASSERT_NO_FATAL_FAILURE(open({}, [](const EditorShow &show) {
        return StationsShow::Write(show) && QFile::remove(show.file("stations/0/2.button"))
            && show.write("stations/0/3.button", "not a record");
    }));
    const int junk = nav()->FindRowByName(QStringLiteral("0003/-1: #LOADING"), 0);
    ASSERT_GE(junk, 0) << rowsText();
    QAccessibleInterface *junkCell = QAccessible::queryAccessibleInterface(nav())->tableInterface()->cellAt(junk, 0);
    ASSERT_TRUE(junkCell);
    EXPECT_EQ(junkCell->text(QAccessible::Name).toStdString(), "3: Not loaded") << "a file that is no record";
    EXPECT_EQ(nav()->BadgeList(junk).size(), 1) << "a file that is no record has the warning sign";
    const int row = nav()->FindRowByName(QStringLiteral("0002/-1: #LOADING"), 0);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(nav()->rowData(row)->loadFailed);
    EXPECT_EQ(nav()->BadgeList(row).size(), 1) << "a file that could not be read has it";
    EXPECT_EQ(nav()->BadgeList(nav()->FindRowByName(QStringLiteral("0001/-1: B1"), 0)).size(), 0);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(nav());
    ASSERT_TRUE(list && list->tableInterface());
    QAccessibleInterface *cell = list->tableInterface()->cellAt(row, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "2: Not loaded");

    // The marker's words, past the picture and the number.
    const QRect rect = nav()->CellRect(row, 0);
    const QFontMetrics metrics(nav()->font());
    const int left = rect.left() + 26 + metrics.horizontalAdvance(QStringLiteral("2: ")) + 8;
    const QRect marker(left, rect.top() + 2, metrics.horizontalAdvance(QStringLiteral("Not loaded")) - 12,
                       rect.height() - 4);
    TestSupport::inEachAppearance([&](const QString &look) {
        nav()->viewport()->repaint();
        const QImage shot = nav()->viewport()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QRect area = QRectF(QPointF(marker.topLeft()) * ratio, QSizeF(marker.size()) * ratio).toRect();
        EXPECT_GE(TestSupport::strongestContrast(shot, area), 4.5) << qPrintable(look);
    });
}

TEST_P(StationsEditor, LayoutBridge)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("Layout");
    ASSERT_TRUE(panel->LayoutEditor()->isVisible());
    EXPECT_FALSE(panel->ScrollView()->isVisible());
    ASSERT_EQ(page()->launches.size(), 1);
    EXPECT_TRUE(page()->launches.first().endsWith("#station"));
    emit page()->DocumentComplete("file:///weblib/index.html");
    ASSERT_EQ(page()->sentOf("editLayout").size(), 1);
    const QJsonObject edit = page()->sentOf("editLayout").first().argument.toObject();
    EXPECT_EQ(edit.value("stationID").toInt(), 2);
    EXPECT_EQ(edit.value("pageID").toInt(), 1);
    EXPECT_EQ(edit.value("layoutWidth").toInt(), 640) << "unset viewport";
    EXPECT_EQ(edit.value("layoutHeight").toInt(), 400);
    EXPECT_EQ(edit.value("layoutScaleMode").toInt(), 4);

    // The page's messages.
    page()->Answer("TOUCHEDCHANGED", { { "value", true } });
    EXPECT_TRUE(panel->touched());
    page()->Answer("touchedChanged", { { "value", "FALSE" } });
    EXPECT_FALSE(panel->touched());
    page()->Answer("touchedChanged", { { "value", "TRUE" } });
    EXPECT_TRUE(panel->touched());
    page()->Answer("touchedChanged", { { "value", 1 } });
    EXPECT_FALSE(panel->touched()) << "only true is true";
    page()->Answer("touchedChanged", { { "value", true } });
    const qsizetype told = f.hooks.messages.size();
    page()->Stop();
    EXPECT_FALSE(panel->touched()) << "the page's edits went with its process";
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == told + 1; }));
    EXPECT_EQ(f.hooks.messages.last().text, "The station's Layout page stopped before its changes were applied.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("lost"));
    // A selection while touched saves first and moves on once the save is reported.
    page()->Answer("touchedChanged", { { "value", true } });
    clickRow("0003/-1: Down");
    EXPECT_EQ(page()->sentTexts().filter("saveLayout").size(), 1);
    EXPECT_FALSE(panel->triggerPanel()) << "the row is shown after the save";
    page()->Answer("touchedChanged", { { "value", false } });
    page()->Answer("layoutSaved", {});
    ASSERT_TRUE(panel->triggerPanel());
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Down");
    if (live()) {
        ASSERT_TRUE(NumberedRecordListSupport::Heard(f, "Load Page 2.1", 1));
    }

    clickRow("Layout");
    const qsizetype buttons = nav()->RowCount();
    page()->Answer("createButtonResource", { { "buttonID", "7" } });
    ASSERT_TRUE(settled());
    ASSERT_TRUE(TestSupport::waitFor([&] { return nav()->RowCount() == buttons + 1; }));
    EXPECT_TRUE(f.show.exists("stations/2/p1/7.button"));
    page()->Answer("deleteButtonResource", { { "buttonID", 2.9 } });
    page()->Answer("deleteButtonResource", { { "buttonID", 0 } });
    page()->Answer("deleteButtonResource", { { "buttonID", -1 } });
    ASSERT_TRUE(settled());
    page()->Answer("showPage", { { "pageID", 2 } });
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->currentPageID(), 2);
    page()->Answer("showStation", { { "stationID", "0" } });
    EXPECT_EQ(panel->currentStationID(), 2) << "0 names no station here";

    // Another station shown: the page hears of it, although the layout editor is hidden now.
    showStation(0);
    EXPECT_FALSE(panel->LayoutEditor()->isVisible());
    const QJsonObject other = page()->sentOf("editLayout").last().argument.toObject();
    EXPECT_EQ(other.value("stationID").toInt(), 0);
    EXPECT_EQ(other.value("pageID").toInt(), -1) << "a station without pages";
}

// The layout page's new button is made only where no definition is stored:
// one the list shows ("1e3" reads as 1) and one only the card holds are told
// and kept as they are, also when the page undoes its new button; a free
// number gets its blank definition.
TEST_P(StationsEditor, ALayoutsNewButtonNeverReplacesAStoredDefinition)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("Layout");
    // Stored behind the list's back: the list does not show it.
    ASSERT_TRUE(f.show.write("stations/2/p1/5.button", StationsShow::Trigger(5, 0, "Side")));
    struct Case
    {
        QJsonValue number;
        const char *file;
        const char *told;
    };
    const Case cases[] = {
        { "1e3", "stations/2/p1/1.button", "Button 1 already exists." },
        { 5, "stations/2/p1/5.button", "Button 5 already exists." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray before = f.show.read(c.file);
        f.hooks.messages.clear();
        page()->Answer("createButtonResource", { { "buttonID", c.number } });
        ASSERT_TRUE(settled());
        EXPECT_EQ(f.show.read(c.file), before);
        ASSERT_EQ(f.hooks.messages.size(), 1);
        EXPECT_EQ(f.hooks.messages.first().text, c.told);
    }
    EXPECT_GE(nav()->FindRowByName("0005/-1: Side", 0), 0) << rowsText();
    // The page undoes its new buttons: the definitions that were there stay.
    page()->Answer("deleteButtonResource", { { "buttonID", 1 } });
    page()->Answer("deleteButtonResource", { { "buttonID", 5 } });
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.read("stations/2/p1/1.button").contains("Up"));
    EXPECT_TRUE(f.show.read("stations/2/p1/5.button").contains("Side"));

    f.hooks.messages.clear();
    page()->Answer("createButtonResource", { { "buttonID", 7 } });
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.exists("stations/2/p1/7.button"));
    EXPECT_TRUE(f.hooks.messages.isEmpty());
    ASSERT_TRUE(TestSupport::waitFor([&] { return nav()->FindRowByNameStartsWith("0007/-1", 0) >= 0; }));
}

// A new station onto a taken number is refused with what the user can do; it
// stays pending, its number as typed.
TEST_P(StationsEditor, ANewStationOntoATakenNumberSaysWhatToDo)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
    ASSERT_EQ(panel->newResource(), 3);
    ASSERT_TRUE(panel->stationPanel());
    FormInput::Type(panel->stationPanel()->NumberField(), "2");
    f.hooks.messages.clear();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.last().text,
              "Station 2 can not be created because a Station with that ID already exists.");
    EXPECT_EQ(f.hooks.messages.last().explanation,
              "Every Station must have a unique ID. Type a number no station has; the new station is kept.");
    EXPECT_EQ(panel->newResource(), 3);
    EXPECT_EQ(panel->stationPanel()->NumberField()->text(), "2");
    EXPECT_TRUE(panel->touched());
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.show.exists("stations/3"));
}

// A station never replaces another: a taken number is refused with what the
// user can do, and the edit stays as typed for the user to change.
TEST_P(StationsEditor, RenumbersAStationOrRefusesATakenNumber)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    ASSERT_TRUE(panel->stationPanel());
    FormInput::Type(panel->stationPanel()->NumberField(), "0");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_FALSE(f.hooks.messages.isEmpty());
    EXPECT_EQ(f.hooks.messages.last().text, "Station 0 already exists.");
    EXPECT_EQ(f.hooks.messages.last().explanation,
              "One station cannot replace another. Type a number no station has, or delete Station 0 first; your "
              "changes are kept.");
    EXPECT_EQ(panel->stationPanel()->NumberField()->text(), "0");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(f.show.exists("stations/2/station.cfg"));
    EXPECT_EQ(Text(FormInput::Rows(panel->StationMenu())), Text(QStringList({ "0: Lobby", "2: Foyer" })));

    FormInput::Type(panel->stationPanel()->NumberField(), "5");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.show.exists("stations/2"));
    EXPECT_EQ(ReadStation(f.show.read("stations/5/station.cfg"))->name(), "Foyer");
    EXPECT_TRUE(f.show.exists("stations/5/p1/1.button"));
    EXPECT_EQ(Text(FormInput::Rows(panel->StationMenu())), Text(QStringList({ "0: Lobby", "5: Foyer" })));
    EXPECT_EQ(panel->currentStationID(), 5);
    const int button = nav()->FindRowByName("0001/-1: Up", 0);
    ASSERT_GE(button, 0) << rowsText();
    EXPECT_EQ(nav()->rowData(button)->res->directory, "stations/5/p1/") << "the rows name the new folder";
    // Its pages are listed from its new folder: a page added is listed with them.
    panel->DoNewPage();
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.exists("stations/5/p3/0.page"));
    panel->PageMenu()->RefreshListing(-1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), Text(QStringList({ "1: Main", "2: Second", "3: Untitled" })));
}

// Revert of a typed Number: (refused at Apply or not) shows the stored
// number again, and the field takes the next edit: it reaches the station's
// record, Apply is on, and choosing another station stores it.
// A definition of the station's count without a file shows a blank record:
// Revert after a typed name puts that blank back (not the text typed),
// nothing is stored, and the next edit reaches the row again, also when the
// name was typed back to the blank (the form takes the equal copy Revert
// offers, else it kept editing a record no row holds).
class StationsEditorWithoutAFile : public StationsEditor
{
protected:
    // The definition numbered `number` of the section headed `section`.
    void RevertEachWay(const QString &section, int number, const std::function<QLineEdit *()> &field,
                       const QString &file)
    {
        for (const bool typedBack : { false, true }) {
            SCOPED_TRACE(typedBack ? "typed back to the blank" : "typed");
            const int header = nav()->FindRowByName(section, 0);
            ASSERT_GE(header, 0) << rowsText();
            nav()->setSelectedRow(header + number);
            emit nav()->UserChanged();
            ASSERT_TRUE(settled());
            ASSERT_TRUE(field());
            const QString blank = field()->text();
            FormInput::Type(field(), "7");
            if (typedBack)
                FormInput::Type(field(), blank);
            ASSERT_TRUE(panel->touched()) << "a row without a file is edited by any typing";
            ASSERT_TRUE(panel->RevertButton()->isEnabled());
            QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
            ASSERT_TRUE(settled());
            ASSERT_TRUE(field());
            EXPECT_EQ(field()->text(), blank) << "the blank again, not the typed name";
            EXPECT_FALSE(panel->touched());
            EXPECT_FALSE(panel->ApplyButton()->isEnabled());
            EXPECT_FALSE(f.show.exists(file)) << "nothing stored";
            FormInput::Type(field(), "COM-17");
            EXPECT_TRUE(panel->touched()) << "the next edit reaches the row";
            QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
            ASSERT_TRUE(settled());
            EXPECT_EQ(field()->text(), blank);
        }
    }
};

TEST_P(StationsEditorWithoutAFile, RevertOfAButtonOrOutputShowsItsBlank)
{
    ASSERT_NO_FATAL_FAILURE(open({}, [](const EditorShow &show) {
        return StationsShow::Write(show) && QFile::remove(show.file("stations/0/3.button"))
            && QFile::remove(show.file("stations/0/1.output"));
    }));
    ASSERT_NO_FATAL_FAILURE(RevertEachWay(
        QStringLiteral("-Button Definitions"), 3,
        [&]() -> QLineEdit * { return panel->triggerPanel() ? panel->triggerPanel()->NameField() : nullptr; },
        QStringLiteral("stations/0/3.button")));
    ASSERT_NO_FATAL_FAILURE(RevertEachWay(
        QStringLiteral("-Output Definitions"), 1,
        [&]() -> QLineEdit * { return panel->outputPanel() ? panel->outputPanel()->NameField() : nullptr; },
        QStringLiteral("stations/0/1.output")));
}

TEST_P(StationsEditorWithoutAFile, RevertOfAPortShowsItsBlank)
{
    ASSERT_NO_FATAL_FAILURE(open({}, [](const EditorShow &show) {
        return StationsShow::Write(show) && QFile::remove(show.file("stations/0/1.port"));
    }));
    ASSERT_NO_FATAL_FAILURE(RevertEachWay(
        QStringLiteral("-Port Definitions"), 1,
        [&]() -> QLineEdit * { return panel->portPanel() ? panel->portPanel()->NameField() : nullptr; },
        QStringLiteral("stations/0/1.port")));
}

INSTANTIATE_TEST_SUITE_P(LiveAndOffline, StationsEditorWithoutAFile, ::testing::Bool(),
                         TestSupport::liveOrOffline);

TEST_P(StationsEditor, RevertShowsTheStoredNumberAndTheFieldTakesTheNextEdit)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    const struct
    {
        const char *typed;
        bool apply;
    } cases[] = {
        { "1000", true }, { "99999999999999999999", true }, { "0", true }, { "7", false }, { "7", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.apply ? ", Apply refused" : ", not applied"));
        ASSERT_TRUE(panel->stationPanel());
        FormInput::Type(panel->stationPanel()->NumberField(), QString::fromLatin1(c.typed));
        if (c.apply && QByteArray(c.typed) == "7") {
            // A number a station may take, stored: the next Revert has the new number to show.
            QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
            ASSERT_TRUE(heardReloads(1));
            ASSERT_TRUE(settled());
            FormInput::Type(panel->stationPanel()->NumberField(), "1000");
        } else if (c.apply) {
            f.hooks.messages.clear();
            QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
            ASSERT_EQ(f.hooks.messages.size(), 1) << "refused";
        }
        const QString stored = QString::number(panel->currentStationID());
        QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
        ASSERT_TRUE(panel->stationPanel());
        EXPECT_EQ(panel->stationPanel()->NumberField()->text(), stored) << "the stored number";
        EXPECT_FALSE(panel->touched());
        EXPECT_FALSE(panel->ApplyButton()->isEnabled());
        FormInput::Type(panel->stationPanel()->NumberField(), "999");
        EXPECT_TRUE(panel->touched()) << "999 is an edit";
        EXPECT_TRUE(panel->ApplyButton()->isEnabled());
        EXPECT_EQ(panel->currentStation()->newResID, 999) << "in the station's record";
        EXPECT_EQ(panel->stationPanel()->station(), panel->currentStation());
        QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
        ASSERT_TRUE(settled());
    }
    FormInput::Type(panel->stationPanel()->NumberField(), "999");
    f.hooks.messages.clear();
    FormInput::Choose(panel->StationMenu(), 0);
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled()) << "the listing of the station left has ended";
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << qPrintable(f.hooks.messages.value(0).text);
    EXPECT_EQ(ReadStation(f.show.read("stations/999/station.cfg"))->name(), "Foyer")
        << "leaving applied the edit typed after the Revert";
    EXPECT_EQ(panel->currentStationID(), 0);
}

// Digits past what a number holds are a number no station takes: refused
// with the range, never read as 0 (station 0's "already exists") nor
// wrapped, and the field keeps them as typed.
TEST_P(StationsEditor, DigitsPastAnyNumberAreRefusedWithTheRange)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const char *const huge = "99999999999999999999";
    for (const bool isNew : { false, true }) {
        SCOPED_TRACE(isNew ? "a new station" : "station 2");
        if (isNew)
            panel->DoNewStation();
        else
            showStation(2);
        ASSERT_TRUE(panel->stationPanel());
        FormInput::Type(panel->stationPanel()->NumberField(), QString::fromLatin1(huge));
        EXPECT_EQ(panel->stationPanel()->NumberField()->text().toStdString(), huge) << "as typed";
        f.hooks.messages.clear();
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_EQ(f.hooks.messages.size(), 1);
        EXPECT_EQ(f.hooks.messages.last().text.toStdString(),
                  "That station number is invalid. Please use a station number from 1 to 999.");
        EXPECT_EQ(panel->stationPanel()->NumberField()->text().toStdString(), huge) << "kept as typed";
        EXPECT_TRUE(panel->touched());
        ASSERT_TRUE(settled());
        EXPECT_EQ(Text(FormInput::Rows(panel->StationMenu()).mid(0, 2)), "0: Lobby|2: Foyer") << "nothing moved";
        QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
        ASSERT_TRUE(settled());
    }
    EXPECT_EQ(QDir(f.show.file("stations")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({ "0", "2" }));
}

// A new station whose number was refused and then stored under a free one
// reads in the station menu as it was stored, in its place.
TEST_P(StationsEditor, ANewStationRefusedThenStoredReadsInTheMenuAsStored)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const char *const cases[] = { "", "0", "1000", "2", "99999999999999999999", nullptr };
    for (const char *refused : cases) {
        SCOPED_TRACE(refused ? (*refused ? refused : "emptied") : "nothing refused");
        EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
        ASSERT_EQ(panel->newResource(), 3);
        ASSERT_TRUE(panel->stationPanel());
        FormInput::Type(panel->stationPanel()->NameField(), "NewBad");
        if (refused) {
            FormInput::Type(panel->stationPanel()->NumberField(), QString::fromLatin1(refused));
            f.hooks.messages.clear();
            QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
            ASSERT_EQ(f.hooks.messages.size(), 1) << "refused";
            ASSERT_EQ(panel->newResource(), 3);
        }
        FormInput::Type(panel->stationPanel()->NumberField(), "5");
        f.hooks.messages.clear();
        // Counted before the action: a count that waits for every answer can
        // already hold the reload it is to wait for.
        const int beforeStore = reloadsHeardSoFar().size();
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(heardReloads(beforeStore + 1))
            << "waited for the store's LOAD STATIONS (" << beforeStore + 1 << " heard); heard "
            << reloadsHeardSoFar().size();
        ASSERT_TRUE(settled());
        EXPECT_TRUE(f.hooks.messages.isEmpty()) << qPrintable(f.hooks.messages.value(0).text);
        EXPECT_EQ(ReadStation(f.show.read("stations/5/station.cfg"))->name(), "NewBad");
        EXPECT_EQ(Text(FormInput::Rows(panel->StationMenu())), Text(QStringList({ "0: Lobby", "2: Foyer", "5: NewBad" })));
        EXPECT_EQ(panel->StationMenu()->currentText(), "5: NewBad");
        EXPECT_EQ(panel->currentStationID(), 5);
        // Its pages are its own folder's.
        ASSERT_TRUE(panel->stationPanel());
        const int beforePages = reloadsHeardSoFar().size();
        emit panel->stationPanel()->AddPagesAction();
        ASSERT_TRUE(heardReloads(beforePages + 1))
            << "waited for Add Pages' LOAD STATIONS (" << beforePages + 1 << " heard); heard "
            << reloadsHeardSoFar().size();
        ASSERT_TRUE(settled());
        EXPECT_TRUE(f.show.exists("stations/5/p1/0.page"));
        EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), "1: Untitled") << "the page added is listed";
        // The next case starts from the same menu.
        optionHeld = true;
        panel->DeleteSelectedStation();
        optionHeld = false;
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->StationMenu()->count() == 2; }));
        ASSERT_TRUE(settled());
        ASSERT_FALSE(f.show.exists("stations/5"));
    }
}

// A station's or page's folder move the card refuses stops the change: the
// record stays where its folder is, told, its new number pending; nothing is
// stored under the new number, neither by the change nor by the next Apply,
// and the page's layout stays with it.
class StationsEditorRefusedMove : public StationsEditor
{
protected:
    // folder: the one the card refuses to move ("stations/2/p1"); to: where it was to go.
    void refuseMove(const QString &folder, const QString &to, bool page)
    {
        DeviceDoubleOptions options;
        options.accessLog = true;
        options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MOVE'\">")
                               << QStringLiteral("RedirectMatch 500 ^/sdcard/shows/Gala/%1/?$").arg(folder)
                               << QStringLiteral("</If>");
        ASSERT_NO_FATAL_FAILURE(open(options));
        showStation(2);
        if (page) {
            clickRow("Page Settings");
            ASSERT_TRUE(panel->pagePanel());
        }
        SuperTextField *number = page ? panel->pagePanel()->NumberField() : panel->stationPanel()->NumberField();
        FormInput::Type(number, "5");
        for (int apply = 1; apply <= 2; ++apply) {
            SCOPED_TRACE(apply == 1 ? "Apply" : "Apply again");
            f.hooks.messages.clear();
            QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
            ASSERT_TRUE(heardReloads(apply));
            ASSERT_TRUE(settled());
            ASSERT_EQ(f.hooks.messages.size(), 1);
            EXPECT_EQ(f.hooks.messages.first().text, "The change to Station 2 was not stored completely.");
            EXPECT_EQ(f.hooks.messages.first().explanation.toStdString(),
                      QStringLiteral("%1/ could not be moved to %2/ (error 500). The steps after it were not "
                                     "carried out.")
                          .arg(folder, to)
                          .toStdString());
            EXPECT_TRUE(panel->touched()) << "the edit stays";
            EXPECT_EQ(number->text(), "5");
            EXPECT_EQ(Text(FormInput::Rows(panel->StationMenu())), Text(QStringList({ "0: Lobby", "2: Foyer" })));
            EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), Text(QStringList({ "1: Main", "2: Second" })));
            EXPECT_EQ(panel->currentStationID(), 2);
            EXPECT_EQ(panel->currentPageID(), 1);
            EXPECT_FALSE(f.show.exists("stations/5"));
            EXPECT_FALSE(f.show.exists("stations/2/p5"));
            EXPECT_TRUE(f.show.exists("stations/2/p1/0.page"));
            EXPECT_TRUE(f.show.exists("stations/2/html/1.layout")) << "the layout stays with its page";
            EXPECT_FALSE(f.show.exists("stations/2/html/5.layout"));
            EXPECT_EQ(Text(stationWrites().filter("MOVE")),
                      Text(QStringList(apply, QStringLiteral("MOVE %1/ 500").arg(folder.mid(9)))))
                << "nothing moved after it";
            EXPECT_EQ(Text(stationWrites().filter("PUT")), "") << "nothing stored after it";
        }
    }
};

TEST_P(StationsEditorRefusedMove, APageStaysWhereItsFolderIs)
{
    refuseMove(QStringLiteral("stations/2/p1"), QStringLiteral("stations/2/p5"), true);
}

TEST_P(StationsEditorRefusedMove, AStationStaysWhereItsFolderIs)
{
    refuseMove(QStringLiteral("stations/2"), QStringLiteral("stations/5"), false);
}

TEST_P(StationsEditor, TheUsersCloseStoresWhatIsPendingOtherLeavesKeepIt)
{
    ASSERT_NO_FATAL_FAILURE(open());
    FormInput::Type(panel->stationPanel()->NameField(), "Kept");
    EXPECT_TRUE(panel->NotifyPanelWillBeSuspended());
    ASSERT_TRUE(settled());
    EXPECT_TRUE(panel->touched()) << "another item chosen: the edit waits";
    EXPECT_EQ(ReadStation(f.show.read("stations/0/station.cfg"))->name(), "Lobby");
    panel->NotifyPanelDidResume();
    EXPECT_EQ(panel->stationPanel()->NameField()->text(), "Kept");

    f.host().closing = true;
    EXPECT_TRUE(panel->NotifyPanelWillBeSuspended());
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(ReadStation(f.show.read("stations/0/station.cfg"))->name(), "Kept")
        << "stored before the show is packed";
    f.host().closing = false;
}

// Every station the menu lists is stored, or is still an edit at the close:
// one New after another (after a Save) stores the station it leaves, and the
// window's close (File › Close, Ctrl+W and Quit alike: may it close, then the
// page leaves) stores the last one, on the card or in the show's folder.
TEST_P(StationsEditor, EveryNewStationListedIsStoredByTheNextNewOrTheClose)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
    ASSERT_EQ(panel->newResource(), 3);
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(f.show.exists("stations/3/station.cfg"));

    EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
    ASSERT_EQ(panel->newResource(), 4);
    EXPECT_TRUE(panel->touched()) << "a station never stored is an edit";
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_TRUE(panel->RunCommand(QStringLiteral("FileNew"), 0));
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.exists("stations/4/station.cfg")) << "the next New stored the one it left";
    EXPECT_EQ(panel->newResource(), 5);
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(Text(FormInput::Rows(panel->StationMenu())),
              Text(QStringList({ "0: Lobby", "2: Foyer", "3: Untitled Station", "4: Untitled Station",
                                 "5: Untitled Station" })));

    std::optional<bool> go;
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value(); }));
    EXPECT_TRUE(*go);
    f.host().closing = true;
    EXPECT_TRUE(panel->NotifyPanelWillBeSuspended());
    ASSERT_TRUE(heardReloads(3));
    ASSERT_TRUE(settled());
    f.host().closing = false;
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << qPrintable(f.hooks.messages.value(0).text);
    for (const qint64 number : { 3, 4, 5 }) {
        const QString file = QStringLiteral("stations/%1/station.cfg").arg(number);
        EXPECT_TRUE(f.show.exists(file)) << qPrintable(file) << " is listed and was never stored";
        if (live()) {
            const QString put = QStringLiteral("PUT %1/station.cfg").arg(number);
            EXPECT_FALSE(stationWrites().filter(put).isEmpty()) << qPrintable(put) << "\n"
                                                                << qPrintable(stationWrites().join(u'\n'));
        }
    }
}

// A page's New and a button's New store what they list at once, so one New
// after another and the close leave none listed unstored.
TEST_P(StationsEditor, EveryNewPageAndButtonListedIsStoredByItsNew)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    showStation(2);
    for (int n = 1; n <= 2; ++n) {
        QTest::mouseClick(panel->PageAddButton(), Qt::LeftButton);
        ASSERT_TRUE(heardReloads(n));
        ASSERT_TRUE(settled());
    }
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())),
              Text(QStringList({ "1: Main", "2: Second", "3: Untitled", "4: Untitled" })));
    FormInput::Choose(panel->PageMenu(), 1);
    ASSERT_TRUE(settled());
    for (int n = 3; n <= 4; ++n) {
        QTest::mouseClick(panel->ResourceAddButton(), Qt::LeftButton);
        ASSERT_TRUE(heardReloads(n));
        ASSERT_TRUE(settled());
    }
    EXPECT_FALSE(panel->touched());
    std::optional<bool> go;
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value(); }));
    EXPECT_TRUE(*go);
    for (const char *file : { "stations/2/p3/0.page", "stations/2/p4/0.page", "stations/2/p1/4.button",
                              "stations/2/p1/5.button" }) {
        EXPECT_TRUE(f.show.exists(file)) << file << " is listed and was never stored";
        if (live()) {
            const QString put = QStringLiteral("PUT ") + QString::fromLatin1(file).section(u'/', 1);
            EXPECT_FALSE(stationWrites().filter(put).isEmpty()) << qPrintable(put) << "\n"
                                                                << qPrintable(stationWrites().join(u'\n'));
        }
    }
}

TEST_P(StationsEditor, FewerDefinitionsAskFirstAndADeclineRestoresTheStation)
{
    ASSERT_NO_FATAL_FAILURE(open());
    FormInput::Choose(panel->stationPanel()->ButtonCountMenu(), 2);
    ASSERT_TRUE(panel->touched());
    f.hooks.answerNextMessages({ 1 });
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_FALSE(f.hooks.messages.isEmpty());
    EXPECT_EQ(f.hooks.messages.last().text, "Are you sure you want to change station properties?");
    EXPECT_EQ(f.hooks.messages.last().explanation, "Doing so will remove 1 button.");
    EXPECT_EQ(panel->currentStation()->buttons(), 3);
    EXPECT_EQ(panel->stationPanel()->ButtonCountMenu()->itemIndex(), 3);
    EXPECT_FALSE(panel->touched());
    EXPECT_TRUE(panel->fileQueue()->idle());

    // Confirmed: the top button's file goes.
    FormInput::Choose(panel->stationPanel()->ButtonCountMenu(), 2);
    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.show.exists("stations/0/3.button"));
    EXPECT_EQ(ReadStation(f.show.read("stations/0/station.cfg"))->buttons(), 2);
    EXPECT_EQ(nav()->FindRowByName("0003/-1: B3", 0), -1);
}

TEST_P(StationsEditor, PasteRefusesWhatTheStationHasNoRoomFor)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const auto output = std::make_shared<OutputResource>(2);
    const auto port = std::make_shared<PortResource>(2);
    const struct
    {
        ResourcePtr res;
        qint64 station;
        const char *text;
        const char *explanation;
    } cases[] = {
        { Definition(4, TriggerPropertiesPanel::Button, "B"), 0, "Button 4 cannot be pasted.",
          "This station only has 3 buttons." },
        { Definition(3, TriggerPropertiesPanel::Contact, "C"), 0, "Contact 3 cannot be pasted.",
          "This station only has 2 contacts." },
        { output, 0, "Output 2 cannot be pasted.", "This station only has 1 output." },
        { port, 0, "Port 2 cannot be pasted.", "This station only has 1 port." },
        { std::make_shared<PortResource>(1), 2, "Port 1 cannot be pasted.",
          "This station does not have any ports." },
        { Definition(1, TriggerPropertiesPanel::Contact, "C"), 2, "Contact 1 cannot be pasted.",
          "This station does not have any contacts." },
    };
    for (const auto &c : cases) {
        if (panel->currentStationID() != c.station)
            showStation(c.station);
        const QStringList before = rows();
        f.hooks.messages.clear();
        paste({ c.res });
        ASSERT_EQ(f.hooks.messages.size(), 1) << c.text;
        const SystemHooks::Message &refusal = f.hooks.messages.first();
        EXPECT_EQ(refusal.text, c.text);
        EXPECT_EQ(refusal.explanation, c.explanation);
        EXPECT_EQ(refusal.icon, SystemHooks::MessageIcon::Caution);
        EXPECT_EQ(refusal.buttons, QStringList { "Cancel" });
        EXPECT_EQ(refusal.cancelButton, 0);
        EXPECT_EQ(rows(), before) << "nothing pasted";
    }
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.show.exists("stations/0/4.button"));
    EXPECT_FALSE(f.show.exists("stations/0/2.output"));
    EXPECT_FALSE(f.show.exists("stations/2/1.port"));

    // With no station shown a paste beeps.
    panel->StationMenu()->ClearSelection();
    const int beeps = f.hooks.beeps;
    paste({ Definition(1, TriggerPropertiesPanel::Button, "B") });
    EXPECT_EQ(f.hooks.beeps, beeps + 1);
}

TEST_P(StationsEditor, PasteReplacesATakenNumberOrTakesAFreeOneWithoutAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // A taken number on a fixed-button station: Replace or Cancel only; the
    // number equal to the station's room passes; a timer only beeps.
    const int beeps = f.hooks.beeps;
    paste({ std::make_shared<TimerResource>(1), Definition(3, TriggerPropertiesPanel::Button, "Pasted") }, { 1 });
    EXPECT_EQ(f.hooks.beeps, beeps + 1) << "the timer";
    ASSERT_EQ(f.hooks.messages.size(), 1);
    SystemHooks::Message question = f.hooks.messages.first();
    EXPECT_EQ(question.text, "Button 3 already exists.");
    EXPECT_EQ(question.explanation, "Do you want to replace it with the one being pasted?");
    EXPECT_EQ(question.icon, SystemHooks::MessageIcon::Caution);
    EXPECT_EQ(question.buttons, (QStringList { "Replace", "Cancel" }));
    EXPECT_EQ(question.cancelButton, 1);
    EXPECT_EQ(rowsText(), Text(kLobbyRows)) << "Cancel pastes nothing";

    // An edit pending on another row is applied first, as moving to another row does.
    clickRow("0002/-1: Gate");
    FormInput::Type(panel->triggerPanel()->NameField(), "Edited");
    f.hooks.messages.clear();
    paste({ Definition(3, TriggerPropertiesPanel::Button, "Pasted") }, { 0 });
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(selectedText(), "0003/-1: Pasted") << "the row takes the record, selected";
    ASSERT_TRUE(panel->triggerPanel());
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Pasted") << "and shown";
    EXPECT_FALSE(panel->touched());
    const MVResourceListRowDataRef row = nav()->rowData(nav()->selectedRow());
    ASSERT_NE(row->resCopy, nullptr);
    EXPECT_EQ(row->resCopy->directory, "stations/0/") << "the saved copy names this station's file";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.read("stations/0/3.button").contains("Pasted"));
    EXPECT_TRUE(f.show.read("stations/0/2.contact").contains("Edited"));
    if (live()) {
        ASSERT_TRUE(heardReloads(1)) << "the applied edit's";
    }

    // A shared control enters as a contact; a free number needs no question.
    const auto control = Definition(1, TriggerPropertiesPanel::SharedControl, "Control");
    paste({ control }, { 0 });
    EXPECT_EQ(f.hooks.messages.last().text, "Contact 1 already exists.");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.read("stations/0/1.contact").contains("Control"));
    EXPECT_FALSE(f.show.exists("stations/0/1.control"));

    showStation(2);
    f.hooks.messages.clear();
    paste({ Definition(2, TriggerPropertiesPanel::Button, "Between") });
    EXPECT_TRUE(f.hooks.messages.isEmpty());
    EXPECT_EQ(selectedText(), "0002/-1: Between");
    EXPECT_EQ(nav()->selectedRow(), nav()->FindRowByName("0001/-1: Up", 0) + 1) << "at its place";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.read("stations/2/p1/2.button").contains("Between"));

    // A variable-button station offers a new number: one above the highest in the list.
    paste({ Definition(3, TriggerPropertiesPanel::Button, "Again") }, { 1 });
    ASSERT_EQ(f.hooks.messages.size(), 1);
    question = f.hooks.messages.first();
    EXPECT_EQ(question.explanation,
              "Do you want to replace it with the one being pasted, or paste as a new button?");
    EXPECT_EQ(question.buttons, (QStringList { "Replace", "Paste as New", "Cancel" }));
    EXPECT_EQ(question.cancelButton, 2);
    EXPECT_EQ(selectedText(), "0004/-1: Again");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.read("stations/2/p1/4.button").contains("Again"));
    EXPECT_TRUE(f.show.read("stations/2/p1/3.button").contains("Down"));
    if (live()) {
        EXPECT_EQ(reloadCount(), 1) << "the applied edit's: a paste does not tell the device to reload";
    }
}

// The mend: a selection reads the definition again; until that copy has come
// the form is read-only, so the late read replaces nothing the user typed.
TEST_P(StationsEditor, TheFormWaitsForTheFreshCopy)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The card's copy changed since it was loaded.
    ASSERT_TRUE(f.show.write("stations/0/2.contact", StationsShow::Trigger(2, 1, "Fresh")));
    nav()->setSelectedRow(nav()->FindRowByName("0002/-1: Gate", 0));
    emit nav()->UserChanged();
    ASSERT_TRUE(panel->triggerPanel());
    EXPECT_TRUE(panel->propertiesHeld());
    EXPECT_FALSE(panel->ScrollView()->isEnabled());
    QTest::keyClicks(panel->triggerPanel()->NameField(), "typed");
    EXPECT_FALSE(panel->touched()) << "nothing typed reaches the record while it is on its way";
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    EXPECT_TRUE(panel->ScrollView()->isEnabled());
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Fresh");
    FormInput::Type(panel->triggerPanel()->NameField(), "Mine");
    EXPECT_TRUE(panel->touched());
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Mine");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.read("stations/0/2.contact").contains("Mine"); }));

    // Another row taken before the copy came: the form no longer waits for it.
    nav()->setSelectedRow(nav()->FindRowByName("0001/-1: Door", 0));
    emit nav()->UserChanged();
    EXPECT_TRUE(panel->propertiesHeld());
    nav()->setSelectedRow(nav()->FindRowByName("Station Settings", 0));
    emit nav()->UserChanged();
    EXPECT_FALSE(panel->propertiesHeld());
    EXPECT_TRUE(panel->ScrollView()->isEnabled());
}

// The station menu's undefined entry (the popup opened with no station
// selected, as in a show without station 0) moves every record with its row.
TEST_P(StationsEditor, WithoutAStationZeroEachMenuRowKeepsItsStation)
{
    ASSERT_NO_FATAL_FAILURE(open({}, StationsShow::WriteWithoutStationZero));
    EXPECT_EQ(panel->currentStation(), nullptr) << "nothing is shown before a choice";
    showStation(3);
    ASSERT_EQ(panel->StationMenu()->rowOffset(), 2) << "the undefined entry stands on top";
    ASSERT_TRUE(panel->stationPanel());
    EXPECT_EQ(panel->stationPanel()->NameField()->text(), "Three");

    // Deleting the station shown shows the one left.
    optionHeld = true;
    panel->DeleteSelectedStation();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.show.exists("stations/3"));
    EXPECT_EQ(panel->currentStationID(), 5);
    ASSERT_TRUE(panel->stationPanel());
    EXPECT_EQ(panel->stationPanel()->NameField()->text(), "Five");

    // Renumbered to 0, which no station carries: the controller's own
    // number, refused; the station stays where it is.
    FormInput::Type(panel->stationPanel()->NumberField(), "0");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.first().text.toStdString(),
              "That station number is invalid. Please use a station number from 1 to 999.");
    EXPECT_FALSE(f.show.exists("stations/0"));
    EXPECT_EQ(ReadStation(f.show.read("stations/5/station.cfg"))->name(), "Five");
    EXPECT_EQ(panel->currentStationID(), 5);

    // Renumbered to a number no station carries, the row moves with it.
    FormInput::Type(panel->stationPanel()->NumberField(), "7");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled());
    EXPECT_EQ(f.hooks.messages.size(), 1) << qPrintable(f.hooks.messages.last().text);
    EXPECT_EQ(ReadStation(f.show.read("stations/7/station.cfg"))->name(), "Five");
    EXPECT_FALSE(f.show.exists("stations/5"));
    EXPECT_EQ(panel->currentStationID(), 7);
}

// Every definition row of a renumbered station names the station's new folder.
TEST_P(StationsEditor, ARenumberedStationsRowsAllNameItsNewFolder)
{
    ASSERT_NO_FATAL_FAILURE(open({}, StationsShow::WriteWithoutStationZero));
    showStation(3);
    FormInput::Type(panel->stationPanel()->NumberField(), "8");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(f.show.exists("stations/8/1.contact"));
    EXPECT_EQ(selectedText(), "Station Settings") << "the row shown stays selected";
    int definitions = 0;
    for (int row = 0; row < nav()->RowCount(); ++row) {
        const MVResourceListRowDataRef data = nav()->RowData(row).value<MVResourceListRowDataRef>();
        if (!data || !data->res)
            continue;
        ++definitions;
        EXPECT_EQ(data->res->directory, "stations/8/") << qPrintable(nav()->CellText(row, 0));
    }
    EXPECT_EQ(definitions, 4) << rowsText();

    // An edit of a contact after the renumbering is stored in the new folder.
    clickRow("0001/-1: C");
    ASSERT_TRUE(panel->triggerPanel());
    FormInput::Type(panel->triggerPanel()->NameField(), "Door");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.read("stations/8/1.contact").contains("Door"); }));
    EXPECT_FALSE(f.show.exists("stations/3"));
}

// A sub-panel that a refill makes shows the record it was given.
TEST_P(StationsEditor, ASubpanelMadeByARefillShowsItsRecord)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    const auto trigger = std::make_shared<TriggerResource>(5);
    trigger->valid = true;
    trigger->resType = TriggerPropertiesPanel::Button;
    trigger->name = QStringLiteral("Refilled button");
    auto output = std::make_shared<OutputResource>(4);
    output->valid = true;
    output->name = QStringLiteral("Refilled output");
    auto port = std::make_shared<PortResource>(3);
    port->valid = true;
    port->name = QStringLiteral("Refilled port");
    const ResourcePtr station = panel->currentStation();
    const ResourcePtr page = panel->currentPage();
    ASSERT_TRUE(station && page);
    const struct
    {
        ResourcePtr res;
        std::function<QString()> shown;
        const char *text;
    } cases[] = {
        { trigger, [&] { return panel->triggerPanel() ? panel->triggerPanel()->NameField()->text() : "<none>"; },
          "Refilled button" },
        { output, [&] { return panel->outputPanel() ? panel->outputPanel()->NameField()->text() : "<none>"; },
          "Refilled output" },
        { port, [&] { return panel->portPanel() ? panel->portPanel()->NameField()->text() : "<none>"; },
          "Refilled port" },
        { station, [&] { return panel->stationPanel() ? panel->stationPanel()->NameField()->text() : "<none>"; },
          "Foyer" },
        { page, [&] { return panel->pagePanel() ? panel->pagePanel()->NameField()->text() : "<none>"; }, "Main" },
    };
    for (const auto &c : cases) {
        // Another kind is shown; the refill makes this kind's sub-panel.
        panel->CopyToFields(QVariant::fromValue(c.res == trigger ? ResourcePtr(output) : ResourcePtr(trigger)),
                            false);
        panel->CopyToFields(QVariant::fromValue(c.res), true);
        EXPECT_EQ(c.shown(), c.text);
    }
}

// A number no station carries changes nothing.
TEST_P(StationsEditor, AnUnknownStationChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const QStringList before = rows();
    panel->ShowStation(99);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(panel->currentStationID(), 0);
    ASSERT_TRUE(panel->stationPanel());
    EXPECT_EQ(panel->stationPanel()->NameField()->text(), "Lobby");
}

// A show without stations has none to delete: − stays off (and Tab passes it),
// where it was left on doing nothing.
TEST_P(StationsEditor, WithoutAStationThereIsNoneToDelete)
{
    ASSERT_TRUE(f.start(live(), {}));
    started = true;
    ASSERT_TRUE(f.show.write("stations/.keep", QByteArray()));
    panel = new StationsEditorPanel;
    QSignalSpy listed(panel->StationMenu(), &MVResourceMenu::DirectoryUpdated);
    f.view->ShowPanel(panel, {});
    ASSERT_TRUE(TestSupport::waitForSignal(listed, 1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->StationMenu()->count(), 0);
    EXPECT_FALSE(panel->StationDeleteButton()->isEnabled());
    EXPECT_TRUE(panel->StationAddButton()->isEnabled());
}

// A show that lists no station has none to delete by every way the menu ends
// empty there: opened, a new station cancelled or deleted (never stored), the
// folder listed again. Only the new station itself can be deleted (dropped).
TEST_P(StationsEditor, WithoutAStationDeleteStaysOffByEveryWay)
{
    ASSERT_TRUE(f.start(live(), {}));
    started = true;
    ASSERT_TRUE(f.show.write("stations/.keep", QByteArray()));
    panel = new StationsEditorPanel;
    QSignalSpy listed(panel->StationMenu(), &MVResourceMenu::DirectoryUpdated);
    f.view->ShowPanel(panel, {});
    ASSERT_TRUE(TestSupport::waitForSignal(listed, 1));
    ASSERT_TRUE(settled());
    struct Way
    {
        const char *name;
        std::function<void()> empty;
    };
    const Way ways[] = {
        { "opened",
          [] {
          } },
        { "new_station_cancelled",
          [&] {
              panel->DoNewStation();
              ASSERT_TRUE(panel->StationDeleteButton()->isEnabled()) << "the new station can be dropped";
              QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
          } },
        { "new_station_deleted",
          [&] {
              panel->DoNewStation();
              QTest::mouseClick(panel->StationDeleteButton(), Qt::LeftButton);
          } },
        { "listed_again",
          [&] {
              const qsizetype before = listed.size();
              panel->StationMenu()->RefreshListing(-1);
              ASSERT_TRUE(TestSupport::waitForSignal(listed, int(before) + 1));
          } },
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        way.empty();
        ASSERT_TRUE(settled());
        EXPECT_EQ(panel->StationMenu()->count(), 0);
        EXPECT_FALSE(panel->StationDeleteButton()->isEnabled()) << "no station to delete";
        EXPECT_TRUE(panel->StationAddButton()->isEnabled());
    }
}

// With station 999 in the menu, New proposes the lowest free station number,
// never 1000, which Save would refuse.
TEST_P(StationsEditor, NewProposesAFreeStationNumberOnceTheHighestIsTaken)
{
    ASSERT_NO_FATAL_FAILURE(open());
    auto last = std::make_shared<StationResource>();
    last->resID = 999;
    last->valid = true;
    panel->StationMenu()->AddResourceWithID(999, last, QString(), 0, QDateTime());
    QTest::mouseClick(panel->StationAddButton(), Qt::LeftButton);
    EXPECT_EQ(panel->currentStationID(), 1);
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
}

// The last station deleted leaves none to delete: Delete Station goes off.
TEST_P(StationsEditor, DeletingTheLastStationTurnsDeleteOff)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    ASSERT_TRUE(QDir(f.show.file("stations/0")).removeRecursively());
    panel->StationMenu()->DeleteRow(panel->StationMenu()->RowWithID(0));
    ASSERT_TRUE(panel->StationDeleteButton()->isEnabled());
    optionHeld = true;
    QTest::mouseClick(panel->StationDeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(f.show.exists("stations/2"));
    EXPECT_EQ(panel->StationMenu()->count(), 0);
    EXPECT_FALSE(panel->StationDeleteButton()->isEnabled()) << "no station left to delete";
}

// Declining to renumber a button onto another one at Apply keeps the edit as
// typed; declined while leaving for another row, the list stays on the edit
// as the close does (the row chosen is not shown, nothing is dropped).
TEST_P(StationsEditor, ADeclinedButtonRenumberKeepsTheTypedNumber)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("0001/-1: Up");
    ASSERT_TRUE(panel->triggerPanel());
    FormInput::Type(panel->triggerPanel()->NumberField(), "3");
    ASSERT_TRUE(panel->touched());
    f.hooks.answerNextMessages({ 1 });
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_TRUE(f.hooks.messages.last().text.startsWith("Are you sure you want to change the number of Button 1"));
    // The answer comes on a later turn; the decline keeps the edit.
    QCoreApplication::processEvents();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(panel->touched());
    ASSERT_TRUE(panel->triggerPanel());
    EXPECT_EQ(panel->triggerPanel()->NumberField()->text(), "3");
    EXPECT_EQ(selectedText(), "0001/3: Up");
    EXPECT_TRUE(f.show.read("stations/2/p1/3.button").contains("Down")) << "button 3 is not overwritten";

    // Declined while leaving for another row: the list and the page stay on the edit.
    f.hooks.answerNextMessages({ 1 });
    nav()->setSelectedRow(nav()->FindRowByName("0003/-1: Down", 0));
    emit nav()->UserChanged();
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == 2; }));
    EXPECT_TRUE(f.hooks.messages.last().text.startsWith("Are you sure you want to change the number of Button 1"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(selectedText(), "0001/3: Up");
    ASSERT_TRUE(panel->triggerPanel());
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Up");
    EXPECT_EQ(panel->triggerPanel()->NumberField()->text(), "3");
    EXPECT_TRUE(f.show.read("stations/2/p1/3.button").contains("Down")) << "button 3 is not overwritten";
    EXPECT_GE(nav()->FindRowByName("0001/3: Up", 0), 0) << rowsText();
}

// An emptied Number: of a button names no number: Apply and another row
// chosen refuse it at once and keep the edit; no button 0.
TEST_P(StationsEditor, AnEmptiedButtonNumberIsRefusedAtOnceAndTheEditKept)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("0001/-1: Up");
    ASSERT_TRUE(panel->triggerPanel());
    const std::vector<std::pair<const char *, std::function<void()>>> ways {
        { "Apply", [&] { QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton); } },
        { "another row",
          [&] {
              nav()->setSelectedRow(nav()->FindRowByName("0003/-1: Down", 0));
              emit nav()->UserChanged();
          } },
    };
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(panel->triggerPanel());
        SuperTextField *number = panel->triggerPanel()->NumberField();
        number->setFocus();
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        ASSERT_TRUE(panel->touched());
        const qsizetype toldBefore = f.hooks.messages.size();
        leave();
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() > toldBefore; })) << "refused at once";
        ASSERT_TRUE(settled());
        EXPECT_EQ(f.hooks.messages.size(), toldBefore + 1) << "told once";
        EXPECT_EQ(f.hooks.messages.last().text.toStdString(),
                  "That button number is invalid. Please use a button number of 1 or more.");
        EXPECT_TRUE(panel->touched()) << "the edit is kept";
        const QString stored = QStringLiteral("0001/%1: Up").arg(RecordNumberRange::kNoNumber);
        EXPECT_EQ(selectedText(), stored.toStdString()) << rowsText();
        const auto shown = StationsEditorPanel::ShownText(stored);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->lead, QStringLiteral("1: Up")) << "the list shows no sentinel";
        EXPECT_FALSE(f.show.exists("stations/2/p1/0.button")) << "no button 0";
        EXPECT_TRUE(f.show.read("stations/2/p1/1.button").contains("Up")) << "nothing moved";
    }
}

// The same, through the question the desktop shows: its Cancel clicked.
TEST_P(StationsEditor, ADeclinedButtonRenumberKeepsTheTypedNumberThroughTheDesktopsQuestion)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("0003/-1: Down");
    ASSERT_TRUE(panel->triggerPanel());
    DesktopHooks::Install();
    RecordingHooks hooks; // all but the question recorded again
    FormInput::Type(panel->triggerPanel()->NumberField(), "1");
    ASSERT_TRUE(panel->touched());
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    QMessageBox *box = nullptr;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        for (QMessageBox *shown : f.form.findChildren<QMessageBox *>())
            if (shown->isVisible())
                box = shown;
        return box != nullptr;
    }));
    EXPECT_TRUE(box->text().startsWith("Are you sure you want to change the number of Button 3 to Button 1"));
    for (QAbstractButton *button : box->buttons())
        if (button->text() == u"Cancel")
            button->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !box->isVisible(); }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(panel->touched());
    ASSERT_TRUE(panel->triggerPanel());
    EXPECT_EQ(panel->triggerPanel()->NumberField()->text(), "1");
    EXPECT_EQ(selectedText(), "0003/1: Down");
    EXPECT_TRUE(f.show.read("stations/2/p1/1.button").contains("Up")) << "button 1 is not overwritten";
    EXPECT_TRUE(f.show.exists("stations/2/p1/3.button"));
}

// A station without pages is page -1 of the layout editor: its reload command
// reads so. Offline there is no device to tell, and nothing is said.
TEST_P(StationsEditor, TheLayoutOfAStationWithoutPagesReloadsPageMinusOne)
{
    ASSERT_NO_FATAL_FAILURE(open({}, StationsShow::WriteWithoutStationZero));
    showStation(3);
    clickRow("Layout");
    ASSERT_TRUE(panel->LayoutEditor()->isVisible());
    EXPECT_EQ(panel->LayoutEditor()->page(), -1);
    page()->Answer("layoutSaved", {});
    showStation(5);
    EXPECT_EQ(panel->LayoutEditor()->page(), -1);
    page()->Answer("layoutSaved", {});
    if (live()) {
        ASSERT_TRUE(NumberedRecordListSupport::Heard(f, "Load Page 3.-1", 1));
        ASSERT_TRUE(NumberedRecordListSupport::Heard(f, "Load Page 5.-1", 1));
        ASSERT_TRUE(f.show.answered());
        EXPECT_TRUE(f.commands().filter("Load Page 3.0").isEmpty());
    }
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << qPrintable(f.hooks.messages.value(0).text);
}

// Keys alone reach the station's indicator colours: Tab from the address row
// lands on them, as they stand, and Space opens their window.
TEST_P(StationsEditor, TabFromTheAddressRowReachesTheIndicatorColoursAndSpaceOpensThem)
{
    ASSERT_NO_FATAL_FAILURE(open());
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
    QPointer<StationPropertiesPanel> station = panel->stationPanel();
    ASSERT_TRUE(station);
    ColorPropertyButton *colours = station->IndicatorColors();
    station->AddressMenu()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), station->AddressMenu());
    // Past the hub's menu where it is on.
    for (int step = 0; step < 2 && QApplication::focusWidget() != colours; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), colours) << "Tab never reaches the indicator colours";
    QTest::keyClick(colours, Qt::Key_Space);
    ASSERT_NE(colours->colorWindow(), nullptr) << "Space opens nothing";
    colours->colorWindow()->DoneButton_Pressed();
}

// Keys alone: Tab from the station's last field reaches the web-access link
// (live, where it shows) and then Revert and Apply while they are on, Space
// presses them; Return in the Name field applies a rename. An untouched
// station's Tab passes both disabled buttons over.
TEST_P(StationsEditor, TabReachesRevertAndApplyAfterTheLastFieldAndKeysAloneApplyARename)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    // A Tab stop of the window before the page, as the editor window's sidebar is.
    QLineEdit sidebar(&f.form);
    sidebar.setObjectName(QStringLiteral("Sidebar"));
    ASSERT_NO_FATAL_FAILURE(open(options));
    sidebar.show();
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
    QPointer<StationPropertiesPanel> station = panel->stationPanel();
    ASSERT_TRUE(station);
    const auto focused = [] { return QApplication::focusWidget(); };
    // Tab from where the focus is (the window's own when none has it).
    const auto tab = [&] { QTest::keyClick(focused() ? focused() : static_cast<QWidget *>(&f.form), Qt::Key_Tab); };
    const auto name = [](const QWidget *w) {
        return w ? w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString()
                 : std::string("nothing");
    };

    // Web access on by Space: the user/password box is the last field on.
    station->WebAccessCheckBox()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), station->WebAccessCheckBox());
    QTest::keyClick(focused(), Qt::Key_Space);
    ASSERT_TRUE(station->WebAccessCheckBox()->isChecked());
    EXPECT_EQ(focused(), station->WebAccessCheckBox()) << name(focused());
    EXPECT_FALSE(station->PasswordNameField()->isEnabled());
    ASSERT_TRUE(panel->ApplyButton()->isEnabled());
    // The link follows the box, a Tab stop wherever it shows.
    EXPECT_EQ(station->WebAccessCheckBox()->nextInFocusChain(), station->URLLinkButton());
    EXPECT_TRUE(station->URLLinkButton()->focusPolicy() & Qt::TabFocus);
    tab();
    if (station->URLLinkButton()->isVisible()) {
        EXPECT_EQ(focused(), station->URLLinkButton()) << name(focused());
        QTest::keyClick(focused(), Qt::Key_Space);
        ASSERT_EQ(f.hooks.openedUrls.size(), 1) << "Space opens the station's page";
        EXPECT_TRUE(f.hooks.openedUrls[0].toString().endsWith("/station/0")) << qPrintable(f.hooks.openedUrls[0].toString());
        tab();
    }
    EXPECT_EQ(focused(), station->PasswordCheckBox()) << name(focused());
    tab();
    EXPECT_EQ(focused(), panel->RevertButton()) << "after the last field; got " << name(focused());
    tab();
    EXPECT_EQ(focused(), panel->ApplyButton()) << name(focused());
    // Space on Revert puts the saved copy back and leaves both off.
    panel->RevertButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_FALSE(panel->touched());
    ASSERT_EQ(station, panel->stationPanel());
    EXPECT_FALSE(station->WebAccessCheckBox()->isChecked());

    // A rename typed into Name; Tab from the last field on, then Space on Apply.
    station->NameField()->setFocus(Qt::TabFocusReason);
    station->NameField()->selectAll();
    QTest::keyClicks(focused(), "Hall");
    ASSERT_TRUE(panel->touched());
    station->WebAccessCheckBox()->setFocus(Qt::TabFocusReason);
    tab();
    ASSERT_EQ(focused(), panel->RevertButton()) << "the rename's Revert; got " << name(focused());
    tab();
    ASSERT_EQ(focused(), panel->ApplyButton()) << name(focused());
    QTest::keyClick(focused(), Qt::Key_Space);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(ReadStation(f.show.read("stations/0/station.cfg"))->name(), "Hall");
    station = panel->stationPanel();
    ASSERT_TRUE(station);
    // The change's progress window came and went: the form is active again.
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));

    // Untouched, both buttons are off and passed over.
    station->WebAccessCheckBox()->setFocus(Qt::TabFocusReason);
    tab();
    EXPECT_NE(focused(), panel->RevertButton());
    EXPECT_NE(focused(), panel->ApplyButton());

    // Return in the Name field applies the next rename.
    station->NameField()->setFocus(Qt::TabFocusReason);
    station->NameField()->selectAll();
    ASSERT_EQ(focused(), station->NameField()) << name(focused());
    QTest::keyClicks(focused(), "Great Hall");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(ReadStation(f.show.read("stations/0/station.cfg"))->name(), "Great Hall");
    if (live()) {
        EXPECT_EQ(stationWrites().filter("0/station.cfg"), QStringList({ "PUT 0/station.cfg 204", "PUT 0/station.cfg 204" }))
            << Text(stationWrites());
    }
}

// Keys alone: once Apply or Revert has done its work and gone off, the keys
// rest on the station's list, which a reader is told of by name; they never
// pass through the window's next stop (the sidebar) or rest on the panel
// itself, which has no name. A station's rename, a button's and a revert.
TEST_P(StationsEditor, AfterApplyOrRevertByKeysTheKeysRestOnTheListAndAReaderHearsIt)
{
    const struct
    {
        const char *name;
        const char *row; // the list's row to edit; null: the station
        const char *typed;
        const char *press; // "Apply", "Revert" or "Return" in the Name field
        bool stores;
    } cases[] = {
        { "Space on Apply, the station", nullptr, "Hall", "Apply", true },
        { "Return in Name, the station", nullptr, "Great Hall", "Return", true },
        { "Space on Apply, a contact", "0002/-1: Gate", "Side Gate", "Apply", true },
        { "Space on Revert, the station", nullptr, "Undone", "Revert", false },
    };
    // A Tab stop of the window after the page, as the editor window's sidebar is.
    QLineEdit sidebar(&f.form);
    sidebar.setObjectName(QStringLiteral("Sidebar"));
    sidebar.setAccessibleName(QStringLiteral("Sidebar"));
    ASSERT_NO_FATAL_FAILURE(open());
    sidebar.show();
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto name = [](const QWidget *w) {
        return w ? w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString()
                 : std::string("nothing");
    };
    int reloadsWanted = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(clickRow(QString::fromLatin1(c.row ? c.row : "Station Settings")));
        f.form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
        QWidget *nameField = c.row ? static_cast<QWidget *>(panel->triggerPanel()->NameField())
                                   : static_cast<QWidget *>(panel->stationPanel()->NameField());
        nameField->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), nameField) << name(focused());
        QTest::keyClick(nameField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nameField, QString::fromLatin1(c.typed));
        ASSERT_TRUE(panel->touched());
        const ReaderListening reader;
        if (qstrcmp(c.press, "Return") == 0) {
            QTest::keyClick(nameField, Qt::Key_Return);
        } else {
            SuperPushButton *button = qstrcmp(c.press, "Apply") == 0 ? panel->ApplyButton() : panel->RevertButton();
            button->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(focused(), button) << name(focused());
            ReaderListening::clear();
            QTest::keyClick(button, Qt::Key_Space);
        }
        if (c.stores) {
            ASSERT_TRUE(heardReloads(++reloadsWanted));
        }
        ASSERT_TRUE(settled());
        EXPECT_FALSE(panel->touched());
        // The change's progress window came and went: the form is active again.
        f.form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
        QCoreApplication::processEvents();
        EXPECT_EQ(focused(), static_cast<QWidget *>(nav())) << name(focused());
        EXPECT_EQ(ReaderListening::last().toStdString(), "Station contents")
            << "heard: " << qPrintable(ReaderListening::heard().join(QStringLiteral(" | ")));
        EXPECT_FALSE(ReaderListening::heard().contains(QStringLiteral("Sidebar")))
            << "heard: " << qPrintable(ReaderListening::heard().join(QStringLiteral(" | ")));
        EXPECT_FALSE(ReaderListening::heard().contains(QString()))
            << "heard: " << qPrintable(ReaderListening::heard().join(QStringLiteral(" | ")));
    }
}

class StationsEditorLive : public StationsEditor
{
};

TEST_P(StationsEditorLive, AFailedStepIsToldOnceAndTheEditStaysPending)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/stations/0/2.contact")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    clickRow("0002/-1: Gate");
    FormInput::Type(panel->triggerPanel()->NameField(), "Lost?");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1)) << "the device reloads what was stored";
    ASSERT_TRUE(settled());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.last().text, "The change to Station 0 was not stored completely.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("stations/0/2.contact"));
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Gate") << "the saved copy is the stored one";
}

// The failure of a change is told once its progress window has gone.
TEST_P(StationsEditorLive, AFailedChangeIsToldWithoutItsProgressWindowBehind)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/stations/0/station.cfg")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    QStringList progressAtMessage;
    SystemHooks::SetMessageHandler([&](const SystemHooks::Message &message) {
        const FileQueueProgressWindow *progress = panel->fileQueue()->progressWindow();
        progressAtMessage << (progress && progress->isVisible() ? progress->TitleLabel()->text() : QString());
        f.hooks.messages << message;
        return 0;
    });
    FormInput::Type(panel->stationPanel()->NameField(), "Hall");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    const FileQueueProgressWindow *progress = panel->fileQueue()->progressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->TitleLabel()->text(), "Updating Station…");
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.last().text, "The change to Station 0 was not stored completely.");
    EXPECT_EQ(Text(progressAtMessage), "") << "no progress window behind the message";
    EXPECT_EQ(progressAtMessage.size(), 1);
}

// A new station's folder holds no web-access files: none is deleted. An
// existing station's changed password deletes both, which the device made.
TEST_P(StationsEditorLive, OnlyAStationThatHadWebAccessFilesDeletesThem)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    panel->DoNewStation();
    ASSERT_EQ(panel->currentStationID(), 3);
    ASSERT_TRUE(panel->currentStation()->webAccess() || !panel->currentStation()->userName().isEmpty()
                || !panel->currentStation()->password().isEmpty())
        << "a new station differs from nothing in its web access";
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << qPrintable(f.hooks.messages.value(0).text);
    ASSERT_TRUE(f.show.exists("stations/3/station.cfg"));
    ASSERT_TRUE(f.show.device.waitForAccessLog("/stations/3/8.button 201"));
    EXPECT_TRUE(stationWrites().filter("DELETE").isEmpty()) << Text(stationWrites());

    showStation(0);
    ASSERT_TRUE(f.show.write("stations/0/htpasswd", "made by the device"));
    ASSERT_TRUE(f.show.write("stations/0/html/.htaccess", "made by the device"));
    const qsizetype before = stationWrites().size();
    if (!panel->stationPanel()->WebAccessCheckBox()->selected())
        QTest::mouseClick(panel->stationPanel()->WebAccessCheckBox(), Qt::LeftButton);
    ASSERT_TRUE(panel->touched());
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(f.show.device.waitForAccessLog("/stations/0/htpasswd 204"));
    EXPECT_EQ(Text(stationWrites().mid(before).filter("DELETE")),
              Text(QStringList({ "DELETE 0/html/.htaccess 204", "DELETE 0/htpasswd 204" })));
    EXPECT_FALSE(f.show.exists("stations/0/htpasswd"));
}

TEST_P(StationsEditorLive, ADefinitionsNoticeReloadsTheTriggers)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(connectWebSocket());
    ASSERT_TRUE(f.show.write("stations/0/1.contact", StationsShow::Trigger(1, 1, "Front door")));
    ASSERT_TRUE(f.show.write("stations/0/1.output", "changed, not read again"));
    ASSERT_TRUE(f.show.device.send("TRGC"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return nav()->FindRowByName("0001/-1: Front door", 0) >= 0; }));
    ASSERT_TRUE(settled());
    EXPECT_GE(nav()->FindRowByName("0001/-1: Lamp", 0), 0) << "outputs are not triggers";
}

TEST_P(StationsEditorLive, AFailedPasteIsToldAndStaysToBeApplied)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/stations/0/2.contact")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    paste({ Definition(2, TriggerPropertiesPanel::Contact, "Lost contact") }, { 0 });
    ASSERT_TRUE(settled());
    ASSERT_EQ(f.hooks.messages.size(), 2) << "the question, then the failure";
    EXPECT_EQ(f.hooks.messages.last().text, "The change to Station 0 was not stored completely.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("stations/0/2.contact"));
    EXPECT_EQ(selectedText(), "0002/-1: Lost contact");
    EXPECT_EQ(nav()->rowData(nav()->selectedRow())->resCopy, nullptr) << "not stored: no saved copy";
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_TRUE(reloads().isEmpty());
}

// A move the card refuses is told by what could not go where, not by its
// answer's two paths; the steps after it are not carried out.
TEST_P(StationsEditorLive, ARefusedLayoutMoveSaysWhatCouldNotBeMovedWhere)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MOVE'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/stations/2/html/1.layout")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    showStation(2);
    clickRow("Page Settings");
    ASSERT_TRUE(panel->pagePanel());
    FormInput::Type(panel->pagePanel()->NumberField(), "7");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.first().text, "The change to Station 2 was not stored completely.");
    EXPECT_EQ(f.hooks.messages.first().explanation,
              "stations/2/html/1.layout could not be moved to stations/2/html/7.layout (error 500). The steps "
              "after it were not carried out.");
    EXPECT_TRUE(f.show.exists("stations/2/p7/0.page")) << "the page's folder moved before it";
    EXPECT_EQ(panel->currentPageID(), 7) << "the page is where its folder is";
    EXPECT_EQ(Text(stationWrites().filter("MOVE")),
              Text(QStringList({ "MOVE 2/p1/ 201", "MOVE 2/html/1.layout 500" })));
}

TEST_P(StationsEditorLive, APageWhoseFolderWasNotMadeIsNotListed)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MKCOL'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/stations/2/p3")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    showStation(2);
    panel->DoNewPage();
    ASSERT_TRUE(heardReloads(1)) << "the device is told all the same";
    ASSERT_TRUE(settled());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.last().text, "The change to Station 2 was not stored completely.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("stations/2/p3"));
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), Text(QStringList({ "1: Main", "2: Second" })));
    EXPECT_FALSE(f.show.exists("stations/2/p3")) << "nothing stored into the folder not made";
}

// The last page deleted, one of its buttons refused its move: the page's
// folder, which still holds it, is not deleted, nor is the station stored
// without pages.
TEST_P(StationsEditorLive, ARefusedButtonMoveKeepsTheLastPagesFolder)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'MOVE'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/stations/2/p1/1.button")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    showStation(2);
    optionHeld = true;
    FormInput::Choose(panel->PageMenu(), 2);
    ASSERT_TRUE(settled());
    panel->DeleteSelectedPage();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    ASSERT_EQ(panel->currentPageID(), 1);
    f.hooks.messages.clear();
    panel->DeleteSelectedPage();
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(settled());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.first().explanation.toStdString(),
              "stations/2/p1/1.button could not be moved to stations/2/1.button (error 500). The steps after it "
              "were not carried out.");
    EXPECT_TRUE(f.show.exists("stations/2/p1/1.button")) << "the button refused is not deleted with its page";
    EXPECT_TRUE(ReadStation(f.show.read("stations/2/station.cfg"))->hasPages());
    EXPECT_TRUE(stationWrites().filter("DELETE").filter("p1").isEmpty()) << Text(stationWrites());
    // The editor shows the station as the card keeps it: paged, its page there.
    ASSERT_TRUE(panel->currentStation());
    EXPECT_TRUE(panel->currentStation()->hasPages());
    EXPECT_TRUE(panel->PageMenu()->isVisibleTo(panel));
    EXPECT_EQ(Text(FormInput::Rows(panel->PageMenu())), Text(QStringList({ "1: Main" })));
    EXPECT_TRUE(std::static_pointer_cast<StationResource>(panel->StationMenu()->SelectedRowData()->resCopy)
                    ->hasPages())
        << "its saved copy too";
}

TEST_P(StationsEditorLive, LoadsTheStationsFirstThenTheRowsFromTheTop)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    ASSERT_TRUE(f.show.device.waitForAccessLog("/stations/0/1.port"));
    QStringList reads;
    for (const QString &line : f.show.device.accessLog().split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() > 1 && parts[0] == "GET" && parts[1].contains("/stations/"))
            reads << parts[1].section("/stations/", 1);
    }
    EXPECT_EQ(Text(reads),
              Text(QStringList({ "0/station.cfg", "2/station.cfg", "0/1.button", "0/2.button", "0/3.button",
                                 "0/1.contact", "0/2.contact", "0/1.output", "0/1.port" })))
        << "one file at a time: the stations' settings, then the rows from the top";
}

// A station's settings that could not be stored are no settings that could not be read.
TEST_P(StationsEditorLive, AFailedStoreOfTheSettingsIsToldOnceAndTheStationStaysValid)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/stations/0/station.cfg")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    FormInput::Type(panel->stationPanel()->NameField(), "Hall");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(settled());
    ASSERT_EQ(f.hooks.messages.size(), 1) << qPrintable(f.hooks.messages.value(0).text);
    EXPECT_EQ(f.hooks.messages.last().text, "The change to Station 0 was not stored completely.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("stations/0/station.cfg"));
    ASSERT_NE(panel->currentStation(), nullptr);
    EXPECT_TRUE(panel->touched()) << "the edit stays to be applied";
    EXPECT_EQ(panel->stationPanel()->NameField()->text(), "Hall");
}

// A "Load Page" the device did not take names the station and page.
TEST_P(StationsEditorLive, AReloadTheDeviceRefusesIsTold)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("Layout");
    page()->Answer("layoutSaved", {});
    ASSERT_TRUE(NumberedRecordListSupport::Heard(f, "Load Page 2.1", 1));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "a reload the device took is not told";

    ASSERT_TRUE(f.show.device.setHttpBehaviour("/exe.cgi", QJsonObject { { "status", 500 } }));
    page()->Answer("layoutSaved", {});
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages.last().text,
              "Page 1 of Station 2 was saved, but the device could not be told to reload it.");
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.hooks.messages.size(), 1) << "told once";
}

// A station without pages is page -1 to the layout editor, which is no page
// to the user: its refused reload names the station alone.
TEST_P(StationsEditorLive, ARefusedReloadOfAStationWithoutPagesNamesNoPage)
{
    open({}, StationsShow::WriteWithoutStationZero);
    ASSERT_TRUE(f.show.device.setHttpBehaviour("/exe.cgi", QJsonObject { { "status", 500 } }));
    showStation(3);
    clickRow("Layout");
    page()->Answer("layoutSaved", {});
    ASSERT_TRUE(NumberedRecordListSupport::Heard(f, "Load Page 3.-1", 1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages.last().text, "Station 3 was saved, but the device could not be told to reload it.");
    EXPECT_EQ(f.hooks.messages.last().explanation,
              "The device shows the page as it was until its stations are loaded again.");
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.hooks.messages.size(), 1) << "told once";
}

// A reload that cannot even start is told over the window without a loop of
// its own: the page's message handling has ended before the box is answered,
// so a window closed meanwhile leaves nothing running in a panel that went.
TEST_P(StationsEditorLive, AReloadThatCannotStartIsToldWithoutHoldingThePage)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("Layout");
    f.show.controller.externalAddress->setValue(QString());
    f.show.controller.ipAddress->setValue(QString());
    DesktopHooks::Install();
    bool answering = false;
    bool heldInside = false;
    QString shown;
    std::function<void()> answerWhenShown = [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                heldInside = answering;
                shown = box->text();
                box->buttons().value(0)->click();
                return;
            }
        }
        QTimer::singleShot(0, answerWhenShown);
    };
    QTimer::singleShot(0, answerWhenShown);
    answering = true;
    page()->Answer("layoutSaved", {});
    answering = false;
    ASSERT_TRUE(TestSupport::waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, "Page 1 of Station 2 was saved, but the device could not be told to reload it.");
    EXPECT_FALSE(heldInside);
    SystemHooks::ResetAll();
}

// A "TRGC" notice while the user types in a definition: that row keeps the
// user's text; the other rows are read again, and the edited one once the edit ends.
TEST_P(StationsEditorLive, TheRowBeingEditedKeepsTheUsersTextThroughANotice)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(connectWebSocket());
    clickRow("0002/-1: Gate");
    ASSERT_TRUE(panel->triggerPanel());
    FormInput::Type(panel->triggerPanel()->NameField(), "Mine");
    ASSERT_TRUE(panel->touched());
    ASSERT_TRUE(f.show.write("stations/0/2.contact", StationsShow::Trigger(2, 1, "Theirs")));
    ASSERT_TRUE(f.show.write("stations/0/1.contact", StationsShow::Trigger(1, 1, "Front door")));
    ASSERT_TRUE(f.show.device.send("TRGC"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return nav()->FindRowByName("0001/-1: Front door", 0) >= 0; }));
    ASSERT_TRUE(readsAnswered());
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Mine");
    EXPECT_EQ(selectedText(), "0002/-1: Mine");
    EXPECT_TRUE(panel->touched());

    // Revert ends the edit: the fresh copy is read now.
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Theirs");

    // Applied or pasted, the user's record is what the card holds and the form
    // shows, whether the notice came during the edit or while the store was out.
    // Button 1 is the first row a notice reads again: its read would start at once.
    clickRow("0001/-1: B1");
    ASSERT_TRUE(panel->triggerPanel());
    const MVResourceListRowDataRef row = nav()->rowData(nav()->selectedRow());
    const auto notice = [&] { panel->WebSocketMessage(WebSocketMessages::TRGC, std::nullopt); };
    const auto type = [&](const char *text) { FormInput::Type(panel->triggerPanel()->NameField(), text); };
    const auto apply = [&] { QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton); };
    const struct
    {
        const char *order;
        const char *text;
        std::function<void(const char *)> change;
    } cases[] = {
        { "edit, notice, Apply", "Mine again",
          [&](const char *text) {
              type(text);
              notice();
              apply();
          } },
        { "edit, Apply, notice", "Mine at last",
          [&](const char *text) {
              type(text);
              apply();
              notice();
          } },
        { "paste, notice", "Pasted",
          [&](const char *text) {
              paste({ Definition(1, TriggerPropertiesPanel::Button, text) }, { 0 });
              notice();
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        ASSERT_TRUE(f.show.write("stations/0/1.button", StationsShow::Trigger(1, 0, "Theirs")));
        // All in one turn of the loop: the store has not landed when the notice is heard.
        c.change(c.text);
        EXPECT_FALSE(row->loading) << "no read of the row races its store";
        ASSERT_TRUE(settled());
        ASSERT_TRUE(panel->triggerPanel());
        EXPECT_EQ(panel->triggerPanel()->NameField()->text(), c.text);
        EXPECT_EQ(selectedText(), std::string("0001/-1: ") + c.text);
        EXPECT_FALSE(panel->touched());
        EXPECT_TRUE(f.show.read("stations/0/1.button").contains(c.text));
    }
}

// A button listing that comes while the user types in a button row leaves that row's record alone.
TEST_P(StationsEditorLive, TheButtonBeingEditedKeepsItsRecordThroughALateListing)
{
    ASSERT_NO_FATAL_FAILURE(open());
    showStation(2);
    clickRow("Layout");
    clickRow("0001/-1: Up");
    ASSERT_TRUE(panel->triggerPanel());
    const ResourcePtr record = nav()->rowData(nav()->selectedRow())->res;
    FormInput::Type(panel->triggerPanel()->NameField(), "Mine");
    ASSERT_TRUE(panel->touched());
    // The layout page makes a button: the page's buttons are listed again.
    page()->Answer("createButtonResource", { { "buttonID", 7 } });
    ASSERT_TRUE(TestSupport::waitFor([&] { return nav()->FindRowByNameStartsWith("0007/-1", 0) >= 0; }));
    ASSERT_TRUE(readsAnswered());
    const int row = nav()->FindRowByName("0001/-1: Mine", 0);
    ASSERT_GE(row, 0) << rowsText();
    EXPECT_EQ(nav()->rowData(row)->res, record);
    EXPECT_EQ(panel->triggerPanel()->NameField()->text(), "Mine");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.read("stations/2/p1/1.button").contains("Mine"); }));
}

INSTANTIATE_TEST_SUITE_P(LiveAndOffline, StationsEditor, ::testing::Bool(), TestSupport::liveOrOffline);
INSTANTIATE_TEST_SUITE_P(Live, StationsEditorLive, ::testing::Values(true), TestSupport::liveOrOffline);
INSTANTIATE_TEST_SUITE_P(Live, StationsEditorRefusedMove, ::testing::Values(true), TestSupport::liveOrOffline);

