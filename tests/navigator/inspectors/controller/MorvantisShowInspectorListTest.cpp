/*
 * Checks what the show pane displays: its rows, the active badge, the notice, the buttons, the
 * context menu and the accessible names. The fixture tests bind the pane to a traced controller
 * talking to a device double, wait for the listing to arrive, then change something (a message, a
 * password, the folder, the server) and look at the pane again. The plain tests need no device:
 * they fill the model directly, and after changing model or selection they call
 * UpdateToolbarButtons themselves before reading the buttons.
 */
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "controls/lists/SuperListBox.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"
#include "navigator/shows/ShowListModel.h"
#include "shows/ShowTestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace ShowTest;

namespace {

// The pane bound to a controller whose card holds shows, a hidden folder, a
// plain file, the active-show marker and a name with quotes.
class ShowsPaneAtController : public ::testing::Test
{
protected:
    // The card is filled before a test binds the pane, so the first listing already finds
    // everything. A failed assertion in here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        // The rows are expected back as Encore, Gala, notes.txt, Say "Hi", which is neither this
        // order nor plain byte order, where the lower-case n would come last.
        for (const char *name : { "Gala", "Encore", "Say \"Hi\"", ".hidden" })
            ASSERT_TRUE(MakeShow(device, QString::fromUtf8(name)));
        ASSERT_TRUE(WriteFile(device.sdCardFolder() + QStringLiteral("/shows/notes.txt")));
        // A name with a leading dot, so it must not become a row. Of the six entries under shows,
        // .hidden and .activeshow drop out, which leaves the four rows the tests wait for.
        ASSERT_TRUE(WriteFile(device.sdCardFolder() + QStringLiteral("/shows/.activeshow"), "shows/Gala"));
        controller = ControllerAt<TracedController>(device, QStringLiteral("Rack 1"));
        // Differs from the folder name Gala in case and by a trailing slash. Row 1 must still
        // count as active, so the match has to disregard both.
        controller->setActiveShowPath(QStringLiteral("shows/gala/"));
    }

    QStringList Rows() const { return pane.showModel()->ShowNames(); }
    // The count alone is not enough after a failed listing; the notice has to be gone too.
    // isHidden is asked rather than isVisible because the pane itself is never shown in these
    // tests, and a child of an unshown window is not visible either way.
    bool WaitForRows(qsizetype count)
    {
        return TestSupport::waitFor([&] { return Rows().size() == count && pane.NoticeLabel()->isHidden(); });
    }
    // Reads the badge from the model's data, not from the painted row. Once the rows are listed, 0
    // is Encore and 1 is Gala.
    bool Active(int row) const
    {
        return pane.showModel()->data(pane.showModel()->index(row, 0), ShowListModel::ActiveRole).toBool();
    }

    RecordingHooks hooks;
    DeviceDouble device;
    std::shared_ptr<TracedController> controller;
    // Declared last and so destroyed first, while the controller it was bound to by plain pointer
    // and the device still exist.
    MorvantisShowInspector pane;
};

} // namespace

TEST_F(ShowsPaneAtController, ListsTheShowsAndSelectsTheActiveOne)
{
    pane.InitializeInspector(controller.get());
    ASSERT_TRUE(WaitForRows(4));
    // Hidden entries are left out; a plain file is listed like a show.
    EXPECT_EQ(Rows(), QStringList({ "Encore", "Gala", "notes.txt", "Say \"Hi\"" }));
    // The trace must match as a whole, so binding sends this one request and no other.
    EXPECT_EQ(controller->trace, QStringList({ "LIST shows/" }));
    // The test has selected nothing yet: the pane itself picks the active show's row when the
    // listing arrives.
    EXPECT_EQ(pane.SelectedShow(), QStringLiteral("Gala"));
    EXPECT_TRUE(Active(1));
    EXPECT_FALSE(Active(0));
    // Selected and active are the same show here, so there is nothing to activate, and the active
    // show may not be deleted. Editing and downloading it remain possible.
    EXPECT_EQ(pane.ActivateButton()->text(), QStringLiteral("Active"));
    EXPECT_FALSE(pane.ActivateButton()->isEnabled());
    EXPECT_FALSE(pane.DeleteButton()->isEnabled());
    EXPECT_TRUE(pane.EditButton()->isEnabled());
    EXPECT_TRUE(pane.DownloadButton()->isEnabled());

    // Binding the same controller again lists nothing and keeps the selection.
    pane.ShowList()->setSelectedRow(0);
    pane.InitializeInspector(controller.get());
    // A second listing would arrive later, if at all. Without this pause the checks below could
    // pass before it had a chance to show.
    QTest::qWait(100);
    EXPECT_EQ(controller->Listings(), 1);
    EXPECT_EQ(pane.SelectedShow(), QStringLiteral("Encore"));
}

TEST_F(ShowsPaneAtController, AShowMessageMovesTheBadgeWithoutListingAgain)
{
    pane.InitializeInspector(controller.get());
    ASSERT_TRUE(WaitForRows(4));
    controller->WebSocketEstablish();
    // The message below travels over the socket, so it may only be sent once the connection
    // stands.
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller->isWebSocketConnected(); }));
    // The device names the show by an absolute path on its card, which has to be reduced to the
    // bare name Encore before it can match a row.
    ASSERT_TRUE(
        device.send(QStringLiteral("SHOW"), { { QStringLiteral("showPath"), "/mnt/card/shows/Encore" } }));
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return pane.showModel()->activeShowName() == QLatin1String("Encore"); }));
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    // Still the one listing from binding: the badge moves within the rows already there.
    EXPECT_EQ(controller->Listings(), 1);
    // Gala stays selected and may now be activated.
    EXPECT_EQ(pane.SelectedShow(), QStringLiteral("Gala"));
    EXPECT_EQ(pane.ActivateButton()->text(), QStringLiteral("Activate"));
    EXPECT_TRUE(pane.ActivateButton()->isEnabled());
}

// Goes through a refused password, a missing folder and a stopped device in turn. Four rows are
// listed before each failure, so empty rows afterwards show that the failure cleared them.
TEST_F(ShowsPaneAtController, FailedListingsEmptyTheRowsAndSayWhy)
{
    pane.InitializeInspector(controller.get());
    ASSERT_TRUE(WaitForRows(4));

    controller->setHttpAuthCache(Credentials(QStringLiteral("wrong")));
    pane.RequestShowListing();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !pane.NoticeLabel()->isHidden(); }));
    EXPECT_EQ(pane.NoticeLabel()->text(), QStringLiteral("Password required"));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(pane.EditButton()->isEnabled());
    // A new show needs no selected row, so this button stays on while the list is empty.
    EXPECT_TRUE(pane.NewButton()->isEnabled());

    // The next complete listing clears the notice.
    controller->setHttpAuthCache(Credentials(QStringLiteral("secret")));
    pane.RequestShowListing();
    ASSERT_TRUE(WaitForRows(4));
    EXPECT_TRUE(pane.NoticeLabel()->text().isEmpty());

    // With the folder renamed the device still answers, but has nothing at shows/. That gives an
    // error number, in contrast to the stopped device further down, which gives no answer at all.
    ASSERT_TRUE(QDir(device.sdCardFolder()).rename(QStringLiteral("shows"), QStringLiteral("elsewhere")));
    pane.RequestShowListing();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !pane.NoticeLabel()->isHidden(); }));
    EXPECT_EQ(pane.NoticeLabel()->text(), QStringLiteral("Error 404"));
    EXPECT_TRUE(Rows().isEmpty());
    ASSERT_TRUE(QDir(device.sdCardFolder()).rename(QStringLiteral("elsewhere"), QStringLiteral("shows")));
    pane.RequestShowListing();
    ASSERT_TRUE(WaitForRows(4));

    // Unreachable: nothing listens at the address any more.
    device.stop();
    pane.RequestShowListing();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !pane.NoticeLabel()->isHidden(); }));
    // Only the start of the text is fixed here; the whole text is printed when the check fails.
    EXPECT_TRUE(pane.NoticeLabel()->text().startsWith(QStringLiteral("Error ")))
        << qPrintable(pane.NoticeLabel()->text());
    EXPECT_TRUE(Rows().isEmpty());
}

// Download and Edit need a selected row. Activate, Delete and Rename need one that is not the
// active show. With shows/Gala active, selecting Encore turns on all five, while selecting Gala
// turns on only Download and Edit. New and Upload are on in every case.
TEST(ShowsPane, EnablingRulesOfTheButtonsAndTheMenu)
{
    struct Case
    {
        const char *active; // the device's active show path
        const char *selected; // "" for no row
        const char *caption;
        bool activate, remove, download, edit, rename;
    };
    // The caption follows whether the selected and the active name match, so the first case reads
    // "Active" although nothing is selected: both names are empty. The fourth case repeats the
    // third with other case and a trailing slash and must give the same result.
    const Case cases[] = {
        { "", "", "Active", false, false, false, false, false },
        { "shows/Gala", "", "Activate", false, false, false, false, false },
        { "shows/Gala", "Gala", "Active", false, false, true, true, false },
        { "shows/GALA/", "Gala", "Active", false, false, true, true, false },
        { "shows/Gala", "Encore", "Activate", true, true, true, true, true },
        { "", "Encore", "Activate", true, true, true, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.active) + " / " + c.selected);
        MorvantisShowInspector pane;
        pane.showModel()->UpdateShowList({ QStringLiteral("Gala"), QStringLiteral("Encore") });
        pane.showModel()->setActiveShowPath(QString::fromUtf8(c.active));
        // An empty name matches no row, so the cases with "" run without a selection.
        pane.ShowList()->setSelectedRow(pane.showModel()->RowOfName(QString::fromUtf8(c.selected)));
        pane.UpdateToolbarButtons();
        EXPECT_EQ(pane.ActivateButton()->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(pane.ActivateButton()->isEnabled(), c.activate);
        EXPECT_EQ(pane.DeleteButton()->isEnabled(), c.remove);
        EXPECT_EQ(pane.DownloadButton()->isEnabled(), c.download);
        EXPECT_EQ(pane.EditButton()->isEnabled(), c.edit);
        EXPECT_TRUE(pane.NewButton()->isEnabled());
        EXPECT_TRUE(pane.UploadButton()->isEnabled());

        // The caller owns the menu it gets, and a fresh one is built for each case after the state
        // is set.
        std::unique_ptr<QMenu> menu(pane.ShowList_ConstructContextualMenu());
        // The menu is flattened into strings, so one comparison covers order, separators, enabled
        // state and check mark. An entry that is on and checked would read "Set Active Show on
        // checked".
        QStringList items;
        for (QAction *item : menu->actions()) {
            if (item->isSeparator()) {
                items.append(QStringLiteral("-"));
                continue;
            }
            items.append(item->text() + (item->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"))
                         + (item->isChecked() ? QStringLiteral(" checked") : QString()));
        }
        auto on = [](bool enabled) {
            return enabled ? QStringLiteral(" on") : QStringLiteral(" off");
        };
        // The check mark goes with the caption, not with the enabled state. The first case
        // therefore expects "Set Active Show off checked".
        const QString checked = QString::fromUtf8(c.caption) == QLatin1String("Active")
            ? QStringLiteral(" checked")
            : QString();
        EXPECT_EQ(
            items,
            QStringList({ QStringLiteral("Edit Show") + on(c.edit),
                          QStringLiteral("Set Active Show") + on(c.activate) + checked, QStringLiteral("-"),
                          QStringLiteral("New Show… on"), QStringLiteral("Rename Show…") + on(c.rename),
                          QStringLiteral("Delete Show…") + on(c.remove), QStringLiteral("-"),
                          QStringLiteral("Download Show…") + on(c.download),
                          QStringLiteral("Upload Show… on"), QStringLiteral("Upload Show Folder… on") }));
    }
}

TEST(ShowsPane, ControlsCarryNames)
{
    MorvantisShowInspector pane;
    // Announced by their captions; what they do is their description.
    const struct
    {
        QToolButton *button;
        const char *name;
        const char *description;
    } buttons[] = { { pane.DownloadButton(), "Download", "Download a Show File from this Morvantis" },
                    { pane.UploadButton(), "Upload", "Upload a Show File to this Morvantis" } };
    for (const auto &b : buttons) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(b.button);
        EXPECT_EQ(face->text(QAccessible::Name), b.name);
        EXPECT_EQ(face->text(QAccessible::Description), b.description);
    }
    for (QWidget *control : pane.findChildren<QWidget *>()) {
        // Tool buttons are checked even when they take no focus, since they can still be clicked.
        // Other widgets without focus, such as plain containers, need no name.
        if (control->focusPolicy() != Qt::NoFocus || qobject_cast<QToolButton *>(control)) {
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
                << control->metaObject()->className();
        }
    }
    EXPECT_EQ(pane.ShowList()->listModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Show Name"));
}

// Pictures for a person to look at (TestSupport::screenshotFolder); each must be made.
TEST(ShowsPane, Screenshots)
{
    const QString folder = TestSupport::screenshotFolder();
    // Part of the file names, so that runs at different scales do not overwrite each other's
    // pictures.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    MorvantisShowInspector listed;
    listed.resize(536, 468);
    listed.showModel()->UpdateShowList(
        { QStringLiteral("Gala Night"), QStringLiteral("Encore"), QStringLiteral("Say \"Hi\""),
          QStringLiteral("Rehearsal 2"),
          QStringLiteral("A very long show name that goes on and on and on") });
    listed.showModel()->setActiveShowPath(QStringLiteral("shows/Gala Night/"));
    listed.ShowList()->setSelectedRow(listed.showModel()->RowOfName(QStringLiteral("Encore")));
    listed.UpdateToolbarButtons();
    MorvantisShowInspector failed;
    failed.resize(536, 468);
    // Puts the model into its failed state without a device; 401 is the HTTP status for missing or
    // wrong credentials.
    failed.showModel()->ListingFailed(401);
    failed.UpdateToolbarButtons();
    listed.show();
    failed.show();
    QCoreApplication::processEvents();
    TestSupport::inEachAppearance([&](const QString &look) {
        // The selection is not set back afterwards, so an appearance coming after dark would show
        // Gala Night selected as well.
        if (look == u"dark") {
            // Selecting the active row shows the badge's lighter fill.
            listed.ShowList()->setSelectedRow(listed.showModel()->RowOfName(QStringLiteral("Gala Night")));
            listed.UpdateToolbarButtons();
        }
        QCoreApplication::processEvents();
        TestSupport::saveScreenshot(listed, folder + QStringLiteral("/shows-%1-x%2.png").arg(look, scale));
        TestSupport::saveScreenshot(failed,
                                    folder + QStringLiteral("/shows-notice-%1-x%2.png").arg(look, scale));
    });
}
