// The shared controls editor in the test window, live at the device double
// (its SD card Apache's WebDAV folder) and offline: listing with an unreadable
// record, the definitions' panel hosted, storing with "LOAD STATIONS", new and
// revert, the form held read-only until the fresh copy arrives, the paste that
// takes shared controls only, and the play button's press and release.
#include "../NumberedRecordListSupport.h"
#include "EditorFixture.h"

#include "common/values/Colors.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/display/ListControlFillerBar.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/ResourceBundle.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/sharedcontrols/ControlsEditorPanel.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QMimeData>
#include <QTest>

namespace {

// Builds a valid record in memory. Type 2 makes it a shared control, and the paste test passes 0
// to get a button instead. The zone is "-", the same text the editor stores for new and pasted
// controls, so the files written here look like its own.
std::shared_ptr<TriggerResource> Control(qint64 id, const QString &name, qint64 type = 2)
{
    auto control = std::make_shared<TriggerResource>(id);
    control->valid = true;
    control->resType = type;
    control->name = name;
    control->zone = QStringLiteral("-");
    return control;
}

// Parses a file's bytes with the record's own reader, so the tests compare fields such as name and
// zone and do not depend on how the text is laid out.
std::shared_ptr<TriggerResource> ReadControl(const QByteArray &bytes)
{
    auto control = std::make_shared<TriggerResource>(-1);
    control->setStringValue(bytes);
    return control;
}

class ControlsEditor : public NumberedRecordListSupport::EditorTest<ControlsEditorPanel>
{
protected:
    ControlsEditor()
        : EditorTest("LOAD STATIONS")
    { }

    // Controls 3 ("Go") and 5 ("Stop"), 9 that is no record, and a file that is none.
    void open(const DeviceDoubleOptions &options = {})
    {
        ASSERT_TRUE(f.start(live(), options));
        started = true;
        // The files go onto the card before show() opens the panel, so its first listing already
        // finds them.
        ASSERT_TRUE(f.show.mkpath("controls"));
        ASSERT_TRUE(f.show.write("controls/3.control", Control(3, "Go")->StringValue()));
        ASSERT_TRUE(f.show.write("controls/5.control", Control(5, "Stop")->StringValue()));
        // This file still gets a row, and its number still counts: 9 is the highest number here,
        // which is why a new or duplicated control becomes 10. The readme gets no row at all.
        ASSERT_TRUE(f.show.write("controls/9.control", "not a control"));
        ASSERT_TRUE(f.show.write("controls/readme.txt", "no control"));
        ASSERT_NO_FATAL_FAILURE(show());
    }
    TriggerPropertiesPanel *properties() const { return panel->propertiesPanel(); }
    // Selecting a row starts a fetch of the fresh copy, and until it arrives the form takes no
    // input. Waiting for the hold to end lets callers type at once; a test of the hold itself has
    // to click the row instead.
    void select(int row)
    {
        ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), row));
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    }
    // Reads the name back from the card and not from the panel, so it shows what was really
    // stored.
    QString nameIn(const QString &file) const { return QString(ReadControl(f.show.read(file))->name); }
};

TEST_P(ControlsEditor, ListsHostsTheDefinitionAndStores)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Three rows from four files, in the order of their numbers. The columns checked here and
    // below are number, name and details.
    EXPECT_EQ(cells(1), QStringList({ "00000003/-1", "00000005/-1", "00000009/-1" }));
    EXPECT_EQ(cells(2), QStringList({ "Go", "Stop", "" }));
    EXPECT_EQ(cells(3), QStringList({ "", "", "" })) << "a shared control has no details";
    EXPECT_FALSE(list()->rowData(2)->res->valid) << "the unparsable record is passed over";
    EXPECT_EQ(panel->ListCaption()->Text(), "3 controls");

    select(0);
    ASSERT_TRUE(properties());
    EXPECT_TRUE(properties()->NumberGroup()->isVisibleTo(properties())) << "a shared control can be renumbered";
    EXPECT_EQ(properties()->NumberField()->text(), "3");
    EXPECT_EQ(properties()->NameField()->text(), "Go");
    type(properties()->NameField(), "Start");
    EXPECT_TRUE(panel->touched());
    apply();
    // The reload follows the store, so once it is heard the file can be read. The count runs over
    // the whole test, so the second save below waits for 2.
    ASSERT_TRUE(heardReloads(1));
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(nameIn("controls/3.control"), "Start");

    // Revert puts the saved copy back.
    ASSERT_TRUE(loaded());
    // The save was followed by a reload, so the test first waits for loaded(); the edit then lands
    // on the freshly loaded record, whose saved name is now "Start".
    type(properties()->NameField(), "Oops");
    ASSERT_TRUE(panel->touched());
    ASSERT_TRUE(panel->RevertButton()->isEnabled());
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(properties()->NameField()->text(), "Start");

    // New is stored only by Save, as a shared control numbered after the highest.
    panel->DoNewRecord(false);
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
    EXPECT_EQ(panel->RevertButton()->text(), "Cancel");
    EXPECT_EQ(properties()->NameField()->text(), "Untitled Control");
    // The number is already settled as 9 + 1 = 10, but no file may exist until Save is pressed.
    EXPECT_FALSE(f.show.exists("controls/10.control"));
    apply();
    ASSERT_TRUE(heardReloads(2));
    const auto made = ReadControl(f.show.read("controls/10.control"));
    EXPECT_EQ(QString(made->name), "Untitled Control");
    EXPECT_EQ(QString(made->zone), "-");
}

// Follows one control through the hold: clicked, typed at in vain, released with the card's newer
// text, then edited and stored.
TEST_P(ControlsEditor, TheFormWaitsForTheFreshCopy)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The card's copy changed since the listing.
    ASSERT_TRUE(f.show.write("controls/3.control", Control(3, "Fresh")->StringValue()));
    // Click() is used because select() waits until the hold is over, and the held state checked
    // next would be missed.
    ASSERT_TRUE(NumberedRecordListSupport::Click(list(), 0));
    EXPECT_TRUE(panel->propertiesHeld());
    EXPECT_FALSE(panel->ScrollView()->isEnabled());
    // The keys go straight to the field. The form is disabled, so they must neither change the
    // field nor mark the record as touched.
    QTest::keyClicks(properties()->NameField(), "typed");
    EXPECT_FALSE(panel->touched()) << "nothing typed reaches the record while it is on its way";
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    EXPECT_TRUE(panel->ScrollView()->isEnabled());
    // The listing still had "Go", so "Fresh" can only come from the copy fetched after the click.
    EXPECT_EQ(properties()->NameField()->text(), "Fresh");
    type(properties()->NameField(), "Mine");
    EXPECT_TRUE(panel->touched());
    apply();
    ASSERT_TRUE(heardReloads(1));
    EXPECT_EQ(nameIn("controls/3.control"), "Mine");
}

// Puts one good control among three records to be refused, pastes them together, then pastes a
// bundle that breaks off early.
TEST_P(ControlsEditor, PasteTakesSharedControlsOnly)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ResourceBundle bundle;
    const auto pasted = Control(7, "Pasted");
    // The keycap and the zone are set to values a shared control does not keep, so the checks
    // below can see them dropped: "K" becomes empty and "Stage" becomes "-".
    pasted->keycapStr = QStringLiteral("K");
    pasted->zone = QStringLiteral("Stage");
    bundle.AddResource(pasted, 7, 2);
    // Outside input: a button, a control without a number and a station record are skipped.
    bundle.AddResource(Control(8, "Button", 0), 8, 0);
    bundle.AddResource(Control(-1, "Unnumbered"), -1, 2);
    bundle.AddResource(std::make_shared<StationResource>(4), 4, 0);
    bundle.CopyToClipboard();
    // Only the difference counts, so beeps made while the panel was opening do not matter. Three
    // records are skipped, which gives three beeps.
    const int beeps = f.hooks.beeps;
    EXPECT_TRUE(list()->MenuEditPaste());
    ASSERT_TRUE(heardReloads(1)) << "the pasted control's store is followed by the reload";
    ASSERT_TRUE(loaded());
    EXPECT_EQ(f.hooks.beeps - beeps, 3);
    const auto stored = ReadControl(f.show.read("controls/7.control"));
    EXPECT_EQ(QString(stored->name), "Pasted");
    EXPECT_EQ(QString(stored->zone), "-");
    EXPECT_EQ(QString(stored->keycapStr), "");
    EXPECT_FALSE(f.show.exists("controls/8.control"));
    EXPECT_FALSE(f.show.exists("controls/-1.control"));
    // Control 7 takes its place by number, between 5 and the unreadable 9.
    EXPECT_EQ(cells(2), QStringList({ "Go", "Stop", "Pasted", "" }));

    // A bundle cut in its record's numbers pastes nothing.
    QByteArray bytes = [&] {
        // A real copy through the clipboard supplies the bytes, so the cut bundle below starts
        // from the format the program itself writes.
        ResourceBundle one;
        one.AddResource(Control(11, "Cut"), 11, 2);
        one.CopyToClipboard();
        return QGuiApplication::clipboard()->mimeData()->data(ResourceBundle::kMimeType);
    }();
    // It has no parent and is not deleted here, because the clipboard takes ownership of it in
    // setMimeData().
    auto *cut = new QMimeData;
    // Makes sure the cut falls where it is meant to. The first 20 bytes end right after the type
    // 2, so the comma that closes the numbers and everything behind it are gone.
    ASSERT_TRUE(bytes.startsWith("TriggerResource,11,2,"));
    cut->setData(ResourceBundle::kMimeType, bytes.left(int(qstrlen("TriggerResource,11,2"))));
    QGuiApplication::clipboard()->setMimeData(cut);
    const int rows = list()->RowCount();
    list()->MenuEditPaste();
    EXPECT_EQ(list()->RowCount(), rows) << "nothing is taken";
    // A store started by mistake would still be running when the paste returns. Waiting for the
    // host to go idle gives it time to finish, so the missing file proves something.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_FALSE(f.show.exists("controls/11.control"));
}

// A shared control is a trigger of kind 2: renumbering onto control 5 asks
// before it writes over it, and Duplicate finds the control it copies.
TEST_P(ControlsEditor, RenumberingAsksAboutATakenNumberAndDuplicateStores)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Row 0 is control 3, and the number 5 typed next is already taken by "Stop".
    select(0);
    type(properties()->NumberField(), "5");
    // The save runs inside the callback because it is what raises the question. Answer 1 is
    // Cancel, and the call returns the text that was asked.
    EXPECT_EQ(answerNextQuestion(1, [&] { apply(); }),
              "Are you sure you want to change the number of Control 3 to Control 5 which will overwrite the "
              "existing Control 5?");
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(nameIn("controls/5.control"), "Stop") << "Cancel keeps control 5";
    EXPECT_TRUE(f.show.exists("controls/3.control"));
    EXPECT_TRUE(panel->touched()) << "the new number is still pending";
    // Drops the pending 5, so the duplicate is made from control 3 as it is stored, under the name
    // "Go".
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);

    panel->DuplicateShowDialog();
    DuplicateWindow *dialog = DuplicateWindow::Instance(panel->window());
    ASSERT_TRUE(TestSupport::waitFor([&] { return dialog->isVisible(); }));
    // The event is sent directly, so the dialog gets it whether or not the platform activates the
    // window in a test run. The suggested number is read after it.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(dialog, &activate);
    // One above the highest number listed. The unreadable record 9 counts here too, otherwise the
    // suggestion would be 6.
    EXPECT_EQ(dialog->NumberField()->text(), "10");
    QTest::mouseClick(dialog->DuplicateButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("controls/10.control"); }));
    EXPECT_EQ(nameIn("controls/10.control"), "Go");
}

// Runs each test above twice, once with the parameter false and once with true.
INSTANTIATE_TEST_SUITE_P(Shows, ControlsEditor, ::testing::Bool(), ModeName);

// A suite of its own, so that it can be instantiated with true alone. Tests belong to the suite
// they are declared in, so the ones above are not run again through this class.
class ControlsEditorLive : public ControlsEditor
{ };

// The press and the release must reach the device as two commands, each at its own moment, or a
// control could not be held down.
TEST_P(ControlsEditorLive, PlayHoldsTheControlDown)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(connectWebSocket());
    ASSERT_TRUE(panel->liveColumnVisible());
    // Row 1 is control 5, and column 0 holds the play button.
    const QPoint play = list()->CellRect(1, 0).center();
    QTest::mouseMove(list()->viewport(), play);
    QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, play);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("CONTROL 5 PRESS"); }));
    // A release sent early would be under way or answered, so recorded, by now.
    ASSERT_TRUE(f.show.answered());
    EXPECT_FALSE(f.commands().contains("CONTROL 5 RELEASE")) << "held while the mouse button is";
    QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, play);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("CONTROL 5 RELEASE"); }));
    // Finds the first of each command, so a release sent ahead of the press would fail here.
    EXPECT_LT(f.commands().indexOf("CONTROL 5 PRESS"), f.commands().indexOf("CONTROL 5 RELEASE"));
    EXPECT_EQ(list()->selectedRow(), -1) << "the play button does not select";
}

// A colour previewed on the device goes back when the edit is thrown away:
// Revert of a stored control, Cancel of a new one.
TEST_P(ControlsEditorLive, RevertSendsThePreviewedColoursBack)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Gives the stored control a known colour in slot 4, so the request sent on Revert can be
    // compared exactly.
    auto go = Control(3, "Go");
    go->colors[4] = Colors::UInt32ToColor(0xFF00FF00); // on: green
    // Written after the listing, so the green reaches the form only through the fresh copy that
    // select(0) waits for.
    ASSERT_TRUE(f.show.write("controls/3.control", go->StringValue()));
    // Goes through the whole HTTP record on each call and keeps the colour requests without their
    // "/set.cgi?" start. The list only grows, so the waits below count 1, 2, 3 and 4.
    const auto colorRequests = [&] {
        QStringList sent;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("target").toString().startsWith("/set.cgi?dst=stcol"))
                sent << entry.value("target").toString().mid(QStringLiteral("/set.cgi?").size());
        return sent;
    };
    // Sets the colour and emits the signal by hand, as if a person had picked it. Writing the
    // array alone would tell the panel nothing.
    const auto pick = [&](qint64 slot, quint32 color) {
        properties()->IndicatorColors()->propertyColors[slot] = Colors::UInt32ToColor(color);
        emit properties()->IndicatorColors()->UserChanged();
    };
    select(0);
    pick(4, 0xFFFF0000);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 1; }));
    // The request spells the four bytes of the value in reverse order: 0xFFFF0000 goes out as
    // 0000FFFF, and the stored 0xFF00FF00 as 00FF00FF.
    EXPECT_EQ(colorRequests().last(), "dst=stcol&station=0&button=3&on=0000FFFF");
    ASSERT_TRUE(panel->touched());
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 2; }));
    EXPECT_EQ(colorRequests().last(), "dst=stcol&station=0&button=3&on=00FF00FF") << "the stored colour is back";
    EXPECT_FALSE(panel->touched());

    // An unsaved control already previews under the number it would get, so its requests name
    // button 10 although no such file exists.
    panel->DoNewRecord(false);
    ASSERT_EQ(panel->RevertButton()->text(), "Cancel");
    pick(4, 0xFFFF0000);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 3; }));
    EXPECT_EQ(colorRequests().last(), "dst=stcol&station=0&button=10&on=0000FFFF");
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 4; }));
    // A new control has no stored colour to return to. The test asks only that one more request
    // for button 10 goes out and that it differs from the previewed colour.
    EXPECT_TRUE(colorRequests().last().startsWith("dst=stcol&station=0&button=10&on="));
    EXPECT_NE(colorRequests().last(), "dst=stcol&station=0&button=10&on=0000FFFF");
    EXPECT_FALSE(f.show.exists("controls/10.control"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ControlsEditorLive, ::testing::Values(true), ModeName);

} // namespace
