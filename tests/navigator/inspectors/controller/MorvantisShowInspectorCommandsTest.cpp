/*
 * Drives a MorvantisShowInspector against a DeviceDouble, through clicks, keys, menu items or
 * direct callback calls, and compares the results with what the user should see. Outcomes are read
 * from several places: the commands the device received, the controller's trace, the messages
 * caught by RecordingHooks, and the pane's own model and selection. Requests complete
 * asynchronously, so a test waits for a visible effect or for the controller to be answered before
 * it asserts, above all when it asserts that nothing was sent. The fixtures start from a listed
 * pane with one active show, while the plain tests build their own devices to rebind or destroy
 * the pane during a request.
 */
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "TabWalk.h"
#include "controls/ContextMenuKeys.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceServices.h"
#include "navigator/devicelist/NewOrRenameShowWindow.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"
#include "navigator/shows/ShowListModel.h"
#include "shows/ShowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace ShowTest;

namespace {

// Starting state for the pane tests: three shows on the device, Gala active, and a trace emptied
// of the first listing. A test that counts rows, commands or listings relies on this state.
class ShowsPaneCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        // The quoted name is there for the escaping test, and also serves as an existing name that
        // a rename must not reach.
        for (const char *name : { "Gala", "Encore", "Say \"Hi\"" })
            ASSERT_TRUE(MakeShow(device, QString::fromUtf8(name)));
        controller = ControllerAt<TracedController>(device, QStringLiteral("Rack 1"));
        // The active show is given as a path, while the model reports the bare name: "shows/Gala"
        // is read back as "Gala" by activeShowName().
        controller->setActiveShowPath(QStringLiteral("shows/Gala"));
        pane.InitializeInspector(controller.get());
        // The rows arrive from the device after InitializeInspector returns, so a test that
        // selected by name before this wait could find no row.
        ASSERT_TRUE(TestSupport::waitFor([&] { return pane.showModel()->RowCount() == 3; }));
        // Binding the pane lists the shows once. Clearing the trace here lets a test expect exact
        // contents, or zero listings, for its own actions.
        controller->trace.clear();
    }
    // Handlers set on DeviceServices are not owned by the fixture, and some capture test locals or
    // the fixture itself by reference. They must be dropped after each test, before those captures
    // dangle.
    void TearDown() override { DeviceServices::ResetAll(); }

    void Select(const QString &name) { pane.ShowList()->setSelectedRow(pane.showModel()->RowOfName(name)); }
    // Types the name into the open name dialog and presses its OK button.
    void AnswerNameDialog(const QString &name)
    {
        // The dialog is looked up as a child of the pane, so it must already be open. A failed
        // assertion here leaves just this helper; the calling test goes on and fails again at its
        // next wait.
        NewOrRenameShowWindow *dialog = pane.findChild<NewOrRenameShowWindow *>();
        ASSERT_TRUE(dialog);
        dialog->NameField()->setText(name);
        ASSERT_TRUE(dialog->OKButton()->isEnabled());
        QTest::mouseClick(dialog->OKButton(), Qt::LeftButton);
    }
    void TriggerMenuItem(const QString &caption)
    {
        // The menu is built afresh and destroyed on return, after the item has been triggered. A
        // dialog opened by the item has to outlive it, because AnswerNameDialog searches for that
        // dialog afterwards. Captions are compared exactly, including the single "…" character.
        std::unique_ptr<QMenu> menu(pane.ShowList_ConstructContextualMenu());
        for (QAction *item : menu->actions())
            if (item->text() == caption)
                return item->trigger();
        ADD_FAILURE() << "no menu item " << qPrintable(caption);
    }

    // Members are destroyed in reverse order, so the pane goes first, while the controller it was
    // given as a raw pointer and the device behind that still exist. Keep pane last.
    RecordingHooks hooks;
    DeviceDouble device;
    std::shared_ptr<TracedController> controller;
    MorvantisShowInspector pane;
};

} // namespace

TEST_F(ShowsPaneCommands, NewShowIsCreatedActivatedListedAndSelected)
{
    // The folder is added after the pane took its listing, so Finale is not among the rows yet. It
    // can be selected only once the creation has led to a new listing.
    ASSERT_TRUE(MakeShow(device, QStringLiteral("Finale")));
    QTest::mouseClick(pane.NewButton(), Qt::LeftButton);
    AnswerNameDialog(QStringLiteral("Finale"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return pane.SelectedShow() == QLatin1String("Finale"); }));
    // The trace also holds the listing, which the device's command list leaves out. Together they
    // show the order: create, load, then list, so the new row appears after the show is active.
    EXPECT_EQ(controller->trace,
              QStringList({ "NEW SHOW \"Finale\"", "LOAD SHOW \"Finale\"", "LIST shows/" }));
    EXPECT_EQ(Commands(device), QStringList({ "NEW SHOW \"Finale\"", "LOAD SHOW \"Finale\"" }));
    EXPECT_EQ(pane.showModel()->activeShowName(), QStringLiteral("Finale"));
    EXPECT_EQ(pane.ActivateButton()->text(), QStringLiteral("Active"));
}

TEST_F(ShowsPaneCommands, RefusedCreationChangesNothingShown)
{
    // The device answers the command with an error text, which must end the sequence: one message,
    // and no LOAD or LIST after the NEW.
    ASSERT_TRUE(device.setKnobs(
        { { QStringLiteral("replies"), QJsonObject { { QStringLiteral("exe"), "Error: exists" } } } }));
    pane.CreateNewShowCallback(nullptr, controller.get(), QString(), QStringLiteral("Encore"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("A show with that name already exists."));
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
    EXPECT_EQ(controller->trace, QStringList({ "NEW SHOW \"Encore\"" }));
    EXPECT_EQ(pane.showModel()->activeShowName(), QStringLiteral("Gala"));
    // A name the dialog would refuse never goes out.
    pane.CreateNewShowCallback(nullptr, controller.get(), QString(), QStringLiteral("a/b"));
    EXPECT_EQ(controller->trace.size(), 1);
}

TEST_F(ShowsPaneCommands, ProposedNamesSkipTheListedOnes)
{
    // The first free name wins, not the highest number plus one: with just "Untitled Show 2"
    // listed, the plain name is still free. Comparison ignores case and outer spaces, so "
    // untitled SHOW " occupies the plain name and the proposal moves on to 2.
    const struct
    {
        QStringList listed;
        const char *proposal;
    } cases[] = {
        { {}, "Untitled Show" },
        { { "Untitled Show", "Untitled Show 2" }, "Untitled Show 3" },
        { { "Untitled Show 2" }, "Untitled Show" },
        { { " untitled SHOW " }, "Untitled Show 2" },
    };
    for (const auto &c : cases) {
        pane.showModel()->UpdateShowList(c.listed);
        EXPECT_EQ(pane.ProposedNewShowName(), QString::fromUtf8(c.proposal))
            << qPrintable(c.listed.join(u','));
    }
}

TEST_F(ShowsPaneCommands, ActivationSendsTheEscapedNameAndListsNothing)
{
    Select(QStringLiteral("Say \"Hi\""));
    pane.UpdateToolbarButtons();
    QTest::mouseClick(pane.ActivateButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForCommands(device, 1));
    // Past the C++ escaping, the device receives LOAD SHOW "Say \"Hi\"": the name's own quotes
    // carry a backslash so that they don't end the argument early.
    EXPECT_EQ(Commands(device), QStringList({ "LOAD SHOW \"Say \\\"Hi\\\"\"" }));
    // Its answer taken: a listing would have begun on it.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
    EXPECT_EQ(controller->Listings(), 0);
    // The device's "SHOW" message, not the reply, moves the badge.
    EXPECT_EQ(pane.showModel()->activeShowName(), QStringLiteral("Gala"));
}

TEST_F(ShowsPaneCommands, DeleteAsksUnlessOptionIsHeldThenListsAgain)
{
    Select(QStringLiteral("Encore"));
    pane.UpdateToolbarButtons();
    QTest::mouseClick(pane.DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages[0].title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("Are you sure you want to delete the show \"Encore\"?"));
    EXPECT_EQ(hooks.messages[0].explanation, QStringLiteral("This operation cannot be undone."));
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
    EXPECT_TRUE(Commands(device).isEmpty()) << "nobody answered: Cancel";

    // With Option reported as held, the same click deletes at once. The message count staying at
    // 1, from the earlier question, proves that no second one was asked.
    DeviceServices::SetOptionKeyQuery([] { return true; });
    QTest::mouseClick(pane.DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller->Listings() == 1; }));
    EXPECT_EQ(Commands(device), QStringList({ "DELETE SHOW \"Encore\"" }));
    EXPECT_EQ(hooks.messages.size(), 1);

    // The Delete key with no row does nothing.
    pane.ShowList()->setSelectedRow(-1);
    // Option still counts as held, so a delete for a leftover row would go out unasked and appear
    // as a second command.
    QTest::keyClick(pane.ShowList(), Qt::Key_Delete);
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
    EXPECT_EQ(Commands(device).size(), 1);
}

TEST_F(ShowsPaneCommands, RenameSelectsTheNewNameAndARefusedOneIsTold)
{
    Select(QStringLiteral("Encore"));
    TriggerMenuItem(QStringLiteral("Rename Show…"));
    AnswerNameDialog(QStringLiteral("Finale"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return pane.SelectedShow() == QLatin1String("Finale"); }));
    EXPECT_TRUE(QFileInfo(device.sdCardFolder() + QStringLiteral("/shows/Finale")).isDir());
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
    EXPECT_TRUE(Commands(device).isEmpty()) << "a rename is a move, no command";

    pane.RenameShowCallback(nullptr, controller.get(), QStringLiteral("Finale"),
                            QStringLiteral("Say \"Hi\""));
    pane.RenameShowCallback(nullptr, controller.get(), QStringLiteral("Finale"), QStringLiteral(".."));
    // Nothing should be sent, so there is no answer to wait for; a fixed pause gives a wrongly
    // sent move time to report back. Say "Hi" already exists on the card, so such a move would
    // raise a message, as the one to Gala does below.
    QTest::qWait(200);
    EXPECT_TRUE(hooks.messages.isEmpty()) << "names the dialog refuses never reach the card";
    // Gala is a valid name, so this rename passes the name check and is refused by the card
    // instead. The reason arrives in the message's explanation, and the source folder must stay in
    // place.
    pane.RenameShowCallback(nullptr, controller.get(), QStringLiteral("Finale"), QStringLiteral("Gala"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages[0].explanation, QStringLiteral("A show with that name already exists."));
    EXPECT_TRUE(QFileInfo(device.sdCardFolder() + QStringLiteral("/shows/Finale")).isDir());
}

TEST_F(ShowsPaneCommands, EditOpensTheSelectedShowOnly)
{
    QStringList opened;
    DeviceServices::SetEditorWindowInvoker([&](Morvantis *c, const QString &path) {
        opened.append(c->deviceName->value().toString() + u'|' + path);
    });
    // Starting from a count other than zero makes the final check meaningful: opening the editor
    // has to clear it.
    controller->setAuthFailCount(3);
    pane.ShowList()->setSelectedRow(-1);
    emit pane.ShowList()->DoublePressed();
    EXPECT_TRUE(opened.isEmpty()) << "no row: no \"shows//\"";
    Select(QStringLiteral("Gala"));
    QTest::mouseClick(pane.EditButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({ "Rack 1|shows/Gala/" }));
    EXPECT_EQ(controller->authFailCount(), 0);
}

// By keys alone, the pane shown with a show chosen and the list holding the keys.
class ShowsPaneKeys : public ShowsPaneCommands
{
protected:
    void SetUp() override
    {
        ShowsPaneCommands::SetUp();
        ContextMenuKeys::Install();
        DeviceServices::SetEditorWindowInvoker([this](Morvantis *c, const QString &path) {
            opened.append(c->deviceName->value().toString() + u'|' + path);
        });
        pane.show();
        pane.activateWindow();
        // A widget has keyboard focus only in the active window, so the wait must come before
        // setFocus and the hasFocus check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pane, TestSupport::kProgramWaitMs));
        Select(QStringLiteral("Encore"));
        pane.UpdateToolbarButtons();
        list = pane.ShowList();
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
    }
    QStringList opened;
    SuperListBox *list = nullptr;
};

// Return (and Enter) on a show opens it; Shift+F10 opens its menu as the Menu key does.
TEST_F(ShowsPaneKeys, ReturnOpensTheShowAndShiftF10ItsMenu)
{
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList({ "Rack 1|shows/Encore/" }));
    // The keypad's Enter is a different key code from Return, so it needs its own press.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opened.size(), 2) << "Enter opens it too";

    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    // The key press hands back no menu, so it is found as the application's active popup. Escape
    // then closes it, leaving no popup to take later keys.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "Shift+F10 opened no menu";
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Edit Show"));
    EXPECT_TRUE(menu->actions().first()->isEnabled());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Tab goes round the page: every toolbar button that is on, then the list
// again; Space on a button acts as its click.
TEST_F(ShowsPaneKeys, TabReachesEveryToolbarButtonThatIsOn)
{
    QList<QWidget *> reached;
    // The six buttons and the return to the list take seven presses. The limit of ten ends the
    // loop if focus never comes back to the list.
    for (int press = 0; press < 10; ++press) {
        QWidget *now = TestSupport::PressTab();
        if (now == list)
            break;
        reached.append(now);
    }
    QList<QWidget *> on;
    // This list is also the expected tab order, since the comparison below checks positions as
    // well as members.
    for (QToolButton *button : { pane.EditButton(), pane.ActivateButton(), pane.NewButton(), pane.DeleteButton(),
                                 pane.DownloadButton(), pane.UploadButton() })
        if (button->isEnabled())
            on.append(button);
    EXPECT_EQ(reached, on);
    // Without this count, two empty lists would compare equal and the test would pass with the
    // whole toolbar disabled.
    EXPECT_EQ(on.size(), 6);
    pane.EditButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pane.EditButton(), Qt::Key_Space);
    EXPECT_EQ(opened.size(), 1) << "Space on Edit opens the show";
    EXPECT_EQ(opened.last(), QStringLiteral("Rack 1|shows/Encore/"));
}

// Two controllers: the pane leaves the first while its creation is on the way.
TEST(ShowsPaneTwoControllers, ACompletionAfterTheRebindStaysWithItsController)
{
    RecordingHooks hooks;
    DeviceDouble first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(MakeShow(first, QStringLiteral("Gala")));
    ASSERT_TRUE(MakeShow(second, QStringLiteral("Opening")));
    // B also has a Finale, so if A's late completion selected its new show in the pane, the row
    // would exist and the wrong selection would show.
    ASSERT_TRUE(MakeShow(second, QStringLiteral("Finale")));
    // Holding back the answer to NEW keeps A's creation unfinished while the pane is bound to B.
    ASSERT_TRUE(first.setHttpBehaviour(QStringLiteral("/exe.cgi?usr=-1&cmd=NEW"),
                                       { { QStringLiteral("delay_ms"), 600 } }));
    auto a = ControllerAt<TracedController>(first, QStringLiteral("Rack A"), QStringLiteral("1001"));
    auto b = ControllerAt<TracedController>(second, QStringLiteral("Rack B"), QStringLiteral("1002"));
    a->setActiveShowPath(QStringLiteral("shows/Gala"));
    b->setActiveShowPath(QStringLiteral("shows/Opening"));

    MorvantisShowInspector pane;
    pane.InitializeInspector(a.get());
    ASSERT_TRUE(TestSupport::waitFor([&] { return pane.showModel()->RowCount() == 1; }));
    pane.CreateNewShowCallback(nullptr, a.get(), QString(), QStringLiteral("Finale"));
    pane.InitializeInspector(b.get());
    ASSERT_TRUE(TestSupport::waitFor([&] { return pane.showModel()->RowCount() == 2; }));
    // The second command is the LOAD that follows NEW: activation still goes to A, although the
    // pane has left it.
    ASSERT_TRUE(WaitForCommands(first, 2));
    // Every request of both answered, and each completion run: what either
    // double lacks now was never sent.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*a));
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*b));

    EXPECT_EQ(Commands(first), QStringList({ "NEW SHOW \"Finale\"", "LOAD SHOW \"Finale\"" }));
    EXPECT_TRUE(Commands(second).isEmpty());
    // B's rows, active show and selection are B's own.
    EXPECT_EQ(pane.showModel()->ShowNames(), QStringList({ "Finale", "Opening" }));
    EXPECT_EQ(pane.showModel()->activeShowName(), QStringLiteral("Opening"));
    // The test selects no row itself. The selection follows B's active show, even though Finale
    // comes first in the list.
    EXPECT_EQ(pane.SelectedShow(), QStringLiteral("Opening"));
    EXPECT_EQ(b->Listings(), 1);
    EXPECT_EQ(a->Listings(), 1) << "A's completion lists nothing for a pane bound to B";
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(ShowsPaneCommands, TheDeleteKeyAsksEvenForTheActiveShow)
{
    Select(QStringLiteral("Gala"));
    // Backspace counts as a delete key too, and being active does not exempt Gala from the
    // question.
    QTest::keyClick(pane.ShowList(), Qt::Key_Backspace);
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("Are you sure you want to delete the show \"Gala\"?"));
}

TEST(ShowsPaneClosed, ACompletionAfterThePaneWentTouchesNothing)
{
    RecordingHooks hooks;
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    // The delay leaves NEW unanswered when the pane is destroyed, so its completion runs with no
    // pane to update.
    ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/exe.cgi"), { { QStringLiteral("delay_ms"), 300 } }));
    auto controller = ControllerAt<TracedController>(device, QStringLiteral("Rack 1"));
    auto pane = std::make_unique<MorvantisShowInspector>();
    pane->InitializeInspector(controller.get());
    pane->CreateNewShowCallback(nullptr, controller.get(), QString(), QStringLiteral("Finale"));
    pane.reset();
    ASSERT_TRUE(WaitForCommands(device, 1));
    // Its answer taken (the completion runs on it) and any follow-up answered too.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
    // Unlike the rebind case, where LOAD still follows, a destroyed pane ends the sequence after
    // NEW, with no message.
    EXPECT_EQ(Commands(device), QStringList({ "NEW SHOW \"Finale\"" }));
    EXPECT_TRUE(hooks.messages.isEmpty());
}
