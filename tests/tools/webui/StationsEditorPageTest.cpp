// The stations editor with its real layout page (the web engine and the
// bridge, as the program hosts them), live at the device double and over an
// offline show: a Brevond station with variable buttons opens its blank
// layout, a button added and moved is stored on Apply with the page's report
// of "not touched" before "saved", the button's definition appears in the
// navigation list, Revert drops a move, and a layout that cannot be read is
// told without being written.
#include "../../editors/FormInput.h"
#include "EditorFixture.h"
#include "StationPageSupport.h"

#include "controls/buttons/SuperPushButton.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "editors/stations/StationFolder.h"
#include "editors/stations/StationsEditorPanel.h"
#include "show/records/StationResource.h"
#include "tools/webui/WebLibViewer.h"

#include "controls/web/SuperHTMLViewer.h"

#include <QTest>

using namespace StationPage;

namespace {

// Builds a new record on each call. open() writes its text into the show and the tests work out
// the blank layout from another copy, so both sides rest on the same values; the 196 by 324 set
// here comes back in the name the page draws for the station.
std::unique_ptr<StationResource> Desk()
{
    auto desk = std::make_unique<StationResource>(1);
    desk->setName(QStringLiteral("Desk"));
    desk->setDriverID(4);
    desk->setStyle(QStringLiteral("Brevond"));
    desk->setButtons(-1);
    desk->setColorID(3);
    desk->setViewportWidth(196);
    desk->setViewportHeight(324);
    desk->setViewportScaleMode(2);
    return desk;
}

// Each test runs once for each bool in the instantiation at the end. SetUp only passes that value
// to f.start(), so a test body has to hold in both modes.
class StationsEditorPage : public ::testing::TestWithParam<bool>
{
protected:
    // The maker has to be in place before open() creates the panel, because viewer() later treats
    // the panel's page view as what this maker returned. A failed ASSERT here skips the test body,
    // but TearDown still runs.
    void SetUp() override
    {
        WebLibViewer::SetEntryPage(QUrl());
        WebLibPage::SetMaker([](QWidget *parent) { return ov_make_weblib_view(parent); });
        f.form.resize(1100, 700);
        ASSERT_TRUE(f.start(GetParam()));
        f.view->resize(1100, 700);
    }
    void TearDown() override
    {
        // Deleting a null panel does nothing, so this also serves a test that stopped before
        // open() made one. The maker is static and would reach into later tests, so it is taken
        // back here.
        delete panel;
        WebLibPage::SetMaker(nullptr);
    }

    // Writes the show's files, opens the panel on station 1 and returns once the page holds the
    // layout. An ASSERT in here leaves only this method, which is why the tests call it inside
    // ASSERT_NO_FATAL_FAILURE.
    void open(const QByteArray &layout)
    {
        // Station 0's layout is edited on the device only: the Desk is station 1.
        StationResource lobby(0);
        lobby.setName(QStringLiteral("Lobby"));
        ASSERT_TRUE(f.show.write("stations/0/station.cfg", lobby.StringValue()));
        ASSERT_TRUE(f.show.write("stations/1/station.cfg", Desk()->StringValue()));
        ASSERT_TRUE(f.show.write("stations/1/html/0.layout", layout));
        panel = new StationsEditorPanel;
        f.view->ShowPanel(panel, {});
        // Lobby and Desk make the two entries. Choosing a station starts new reads, so settled()
        // is needed again after the choice.
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->StationMenu()->count() == 2; }));
        ASSERT_TRUE(settled());
        FormInput::Choose(panel->StationMenu(), 1);
        ASSERT_TRUE(settled());
        ASSERT_EQ(panel->currentStationID(), 1);
        const int row = nav()->FindRowByName(QStringLiteral("Layout"), 0);
        ASSERT_GE(row, 0);
        // The program's page finds the show editor window as its top window; here it is told.
        viewer()->setEditorWindow(&f.host());
        // Both signals write into one list, so a test can check their order as well as their
        // arrival. With the panel as context, the connections end when TearDown deletes it, before
        // the list goes.
        QObject::connect(panel->LayoutEditor(), &LayoutEditorPanel::Touched, panel,
                         [this](bool value) { events << (value ? "touched" : "not touched"); });
        QObject::connect(panel->LayoutEditor(), &LayoutEditorPanel::LayoutSaved, panel,
                         [this] { events << "saved"; });
        // The row is selected in code, so the signal that stands for a user's choice is sent by
        // hand.
        nav()->setSelectedRow(row);
        emit nav()->UserChanged();
        ASSERT_TRUE(panel->LayoutEditor()->isVisible());
        // Three waits, each for a later state: the title shows that the right page loaded, Ready()
        // that it can be asked, and the last one that the layout has reached it.
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return viewer()->view()->title() == "Station layout"; }));
        ASSERT_TRUE(Ready(page()));
        ASSERT_TRUE(WaitFor(page(), "stationPage.layout")) << "the page opened the layout it was told";
    }
    // Every request answered, every row loaded.
    bool settled()
    {
        // One answer can lead to another request, so all the conditions must hold in the same
        // pass. Each pass only looks, with a wait of 0, and leaves the waiting to waitFor.
        return TestSupport::waitFor([&] {
            if (!f.host().waitForIdle(0) || !panel->fileQueue()->idle() || panel->buttonListingPending()
                || panel->propertiesHeld())
                return false;
            for (int row = 0; row < panel->StationMenu()->count(); ++row)
                if (panel->StationMenu()->rowData(row)->dirty)
                    return false;
            for (int row = 0; row < nav()->RowCount(); ++row) {
                const auto data = nav()->RowData(row).value<MVResourceListRowDataRef>();
                // A row without record data is passed over, as it has nothing to load.
                if (data && (data->dirty || data->loading))
                    return false;
            }
            return true;
        });
    }
    MVResourceListBox *nav() const { return panel->NavigationList(); }
    // Button rows are told by the text "0001/" at the start of column 0; other rows are not
    // counted.
    QStringList buttonRows() const
    {
        QStringList rows;
        for (int row = 0; row < nav()->RowCount(); ++row)
            if (nav()->CellText(row, 0).startsWith(QStringLiteral("0001/")))
                rows << nav()->CellText(row, 0);
        return rows;
    }
    // The cast is unchecked and relies on the maker set in SetUp.
    WebLibViewer *viewer() const { return static_cast<WebLibViewer *>(panel->LayoutEditor()->StationView()); }
    QWebEnginePage *page() const { return viewer()->view()->page(); }
    // Text that is not JSON gives an empty object here, so a damaged file fails the comparison
    // with the expected layout.
    QJsonObject stored() const
    {
        return QJsonDocument::fromJson(f.show.read("stations/1/html/0.layout")).object();
    }

    EditorFixture f;
    // Null until open() makes it; TearDown deletes it.
    StationsEditorPanel *panel = nullptr;
    QStringList events;
};

} // namespace

TEST_P(StationsEditorPage, ABrevondStationsBlankLayoutGetsAButtonStoredOnApplyAndRevertDropsAMove)
{
    // The bytes are kept as well as the parsed object: the page's layout is compared by content,
    // the file before Apply byte for byte.
    const QByteArray blank = StationFolder::BlankLayout(*Desk());
    ASSERT_NO_FATAL_FAILURE(open(blank));
    EXPECT_EQ(Layout(page()).toObject(), QJsonDocument::fromJson(blank).object());
    EXPECT_EQ(DrawnNames(page()), QJsonArray({ "Brevond station, at 16, 16, 196 by 324" }));
    EXPECT_TRUE(buttonRows().isEmpty());

    Click(page(), "Add Button");
    // The definition reaches the show without Apply, while the layout file keeps its blank bytes
    // until Apply.
    ASSERT_TRUE(TestSupport::waitFor([&] { return buttonRows().size() == 1; }))
        << "the definition of button 1 is stored and listed";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(f.show.read("stations/1/1.button") != "<missing>");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    // Child 0 is the station and child 1 the new button. The closing 0 gives the script a plain
    // result.
    Evaluate(page(), "stationPage.viewport.children[1].focus(); 0");
    // Each arrow press moves the button by 8: one to the right takes x from 16 to 24, two down
    // take y from 16 to 32.
    Key(page(), "ArrowRight");
    Key(page(), "ArrowDown");
    Key(page(), "ArrowDown");
    EXPECT_EQ(f.show.read("stations/1/html/0.layout"), blank) << "nothing is written before Apply";

    // Adding and moving the button have already been reported as touched; clearing the list leaves
    // only what Apply causes.
    events.clear();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return events.contains("saved"); }));
    EXPECT_EQ(events, QStringList({ "not touched", "saved" }));
    EXPECT_FALSE(panel->touched());
    // Arrays compare in order, so the button has to be stored after the station. The order of keys
    // within an object does not matter.
    QJsonObject expected = QJsonDocument::fromJson(blank).object();
    QJsonArray controls = expected.value("controls").toArray();
    // The station fills the viewport: the button starts at (16, 16) over it.
    controls.append(QJsonObject { { "x", 24 },
                                  { "y", 32 },
                                  { "type", "mvButton" },
                                  { "width", 96 },
                                  { "height", 48 },
                                  { "buttonID", 1 } });
    expected["controls"] = controls;
    EXPECT_EQ(stored(), expected) << f.show.read("stations/1/html/0.layout").toStdString();

    // A move reverted: the stored layout again, the file as saved.
    Evaluate(page(), "stationPage.viewport.children[1].focus(); 0");
    Key(page(), "ArrowRight");
    // The page reports the move through the bridge some time after the key, so Revert has to wait
    // for it. The move took x from 24 to 32.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->touched(); }));
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    // Both conditions are tested in one script, so the page must be untouched and back at x 24 at
    // the same moment.
    ASSERT_TRUE(WaitFor(page(), "!stationPage.touched && stationPage.layout.controls[1].x === 24"));
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(DrawnNames(page()).toArray().at(1), "Button 1, at 24, 32, 96 by 48");
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(buttonRows().size(), 1) << "a saved button keeps its definition";
}

TEST_P(StationsEditorPage, ALayoutThatCannotBeReadIsToldAndLeftAsItIs)
{
    // The text breaks off after a key, so it cannot be parsed at all.
    ASSERT_NO_FATAL_FAILURE(open("{\"background\": "));
    const QString status = Evaluate(page(), "stationPage.status.textContent").toString();
    EXPECT_TRUE(status.contains("stations/1/html/0.layout cannot be used: it is not JSON"))
        << status.toStdString();
    // The page shows the blank layout in its place. Because that does not count as an edit, Apply
    // stays disabled and the unreadable text stays in the file.
    EXPECT_EQ(Layout(page()).toObject(),
              QJsonDocument::fromJson(StationFolder::BlankLayout(*Desk())).object());
    EXPECT_FALSE(panel->touched());
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(f.show.read("stations/1/html/0.layout"), "{\"background\": ");
}

INSTANTIATE_TEST_SUITE_P(Stations, StationsEditorPage, ::testing::Values(true, false), ModeName);
