// The web assets panel over the show's "web/" folder: its caption and Delete
// button follow the selection, Refresh, and the "Open in Browser" address.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "editor/lists/MVFileBrowserListBox.h"
#include "editor/webassets/WebEditorPanel.h"

#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Each test runs with both values of the bool given to the fixture's start(). Files are written
// straight into the show, open() puts a panel into the editor's view, and the hooks record beeps,
// opened addresses and messages instead of carrying them out.
class WebPanelTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(GetParam())); }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }
    WebEditorPanel *open()
    {
        auto *panel = new WebEditorPanel;
        // Watched before the panel is shown, because showing it starts the first listing. When
        // open() returns, the rows are there.
        QSignalSpy updated(panel->ObjectList(), &MVFileBrowserListBox::DirectoryUpdated);
        // The view gets the panel; the test keeps a plain pointer to use while the panel is shown.
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitForSignal(updated));
        return panel;
    }
    EditorFixture f;
};

TEST_P(WebPanelTest, CaptionAndDeleteFollowTheSelection)
{
    WebEditorPanel *panel = open();
    EXPECT_EQ(panel->ObjectList()->RowCount(), 0);
    EXPECT_EQ(panel->ListCaption()->Text(), "no selection");
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());

    // Written behind the panel's back, so the row appears only after the Refresh command has
    // listed the folder again.
    ASSERT_TRUE(f.show.write("web/page.html", "x"));
    QSignalSpy updated(panel->ObjectList(), &MVFileBrowserListBox::DirectoryUpdated);
    panel->SettingsButton_MenuAction("REFRESH");
    ASSERT_TRUE(TestSupport::waitForSignal(updated));
    panel->ObjectList()->setSelectedRow(0);
    // Asks for the caption at once instead of waiting for the list to send it after the change of
    // selection.
    panel->ObjectList()->SendListCaption();
    // The caption is the path within the show with "/show/" in front: "web/page.html" reads
    // "/show/web/page.html".
    EXPECT_EQ(panel->ListCaption()->Text(), "/show/web/page.html");
    EXPECT_TRUE(panel->DeleteButton()->isEnabled());
    QMenu menu;
    panel->ObjectList_ConstructContextualMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().first()->text(), "Open in Browser");
    EXPECT_TRUE(menu.actions().first()->isEnabled());

    // Taking the selection away must undo caption, button and menu item alike, or Delete would
    // stay open with nothing to delete.
    panel->ObjectList()->setSelectedRow(-1);
    panel->ObjectList()->SendListCaption();
    EXPECT_EQ(panel->ListCaption()->Text(), "no selection");
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    EXPECT_FALSE(panel->MenuEnableOpenInBrowser());
    // The caller owns the menu that was built, so it is held in a unique_ptr.
    std::unique_ptr<QMenu> extras(panel->SettingsButton_BuildMenu());
    EXPECT_EQ(extras->title(), "Extras");
    EXPECT_EQ(extras->actions().first()->text(), "Refresh");
}

TEST_P(WebPanelTest, OpenInBrowserBuildsTheAddressFromTheDevicesIPv4Address)
{
    // "#" and "?" are allowed in a file name but start the fragment and the query in an address,
    // so they have to be encoded.
    ASSERT_TRUE(f.show.write("web/a#b?.html", "x"));
    WebEditorPanel *panel = open();
    ASSERT_EQ(panel->ObjectList()->RowCount(), 1);
    panel->ObjectList()->setSelectedRow(0);
    if (!f.show.live()) {
        // True means the command was recognised, even though all it does offline is beep.
        EXPECT_TRUE(panel->ObjectList_ContextualMenuItemSelected(WebEditorPanel::kOpenInBrowser));
        EXPECT_EQ(f.hooks.beeps, 1) << "an offline show has no device to open";
        EXPECT_TRUE(f.hooks.openedUrls.isEmpty());
        return;
    }
    f.show.controller.ipAddress->setValue(QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(panel->ObjectList_ContextualMenuItemSelected(WebEditorPanel::kOpenInBrowser));
    ASSERT_EQ(f.hooks.openedUrls.size(), 1);
    // The "web/" in front is dropped, as that folder is the root of the served pages, and the name
    // is encoded: "a#b?.html" becomes "a%23b%3F.html".
    EXPECT_EQ(f.hooks.openedUrls.first().toString(QUrl::FullyEncoded), "http://127.0.0.1/a%23b%3F.html");
    EXPECT_EQ(panel->AddressOf("web/a#b?.html").toString(QUrl::FullyEncoded), "http://127.0.0.1/a%23b%3F.html")
        << "the name's \"#\" and \"?\" stay in the path";
    // A folder keeps its closing slash.
    EXPECT_EQ(panel->AddressOf("web/css/").toString(), "http://127.0.0.1/css/");
    // A command the panel does not know is reported as not handled.
    EXPECT_FALSE(panel->ObjectList_ContextualMenuItemSelected(7));
}

TEST_P(WebPanelTest, OpenInBrowserOpensOneSelectedRowPerTurnOfTheEventLoop)
{
    ASSERT_TRUE(f.show.write("web/a.html", "x"));
    ASSERT_TRUE(f.show.write("web/b.html", "x"));
    WebEditorPanel *panel = open();
    ASSERT_EQ(panel->ObjectList()->RowCount(), 2);
    // The list must accept several rows, so that the command has two files to open.
    panel->ObjectList()->setSelectionMode(QAbstractItemView::MultiSelection);
    panel->ObjectList()->selectAll();
    if (!f.show.live()) {
        panel->ObjectList_ContextualMenuItemSelected(WebEditorPanel::kOpenInBrowser);
        // If a second row were still queued, it would run here and beep again.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.hooks.beeps, 1) << "one beep for the whole selection";
        EXPECT_TRUE(f.hooks.openedUrls.isEmpty());
        return;
    }
    f.show.controller.ipAddress->setValue(QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(panel->ObjectList_ContextualMenuItemSelected(WebEditorPanel::kOpenInBrowser));
    // The first address is opened within the call itself, the other one later and in row order.
    ASSERT_EQ(f.hooks.openedUrls.size(), 1) << "the next row waits for a turn of the event loop";
    EXPECT_EQ(f.hooks.openedUrls.first().toString(), "http://127.0.0.1/a.html");
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.openedUrls.size() == 2; }));
    EXPECT_EQ(f.hooks.openedUrls.last().toString(), "http://127.0.0.1/b.html");
}

// Opening the page on a show without "web/" makes nothing (live no MKCOL,
// offline the show stays unchanged); the first file added makes the folder
// with its store.
TEST_P(WebPanelTest, TheFolderIsMadeByTheFirstFileStoredNotByOpening)
{
    ASSERT_FALSE(f.show.exists("web"));
    WebEditorPanel *panel = open();
    // Opening also starts a listing. Waiting for it and running the event loop lets a folder made
    // late show up before the checks.
    ASSERT_TRUE(f.host().waitForIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->ObjectList()->RowCount(), 0);
    EXPECT_FALSE(f.show.exists("web")) << "opening made the folder";
    EXPECT_EQ(f.host().changedMarks, 0) << "opening changed the show";

    QTemporaryDir local;
    const QString chosen = local.filePath("bell.wav");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("ring") == 4);
    // Closed before the file is chosen, so that all four bytes are on disk when the panel reads
    // it.
    file.close();
    // Stands in for the file dialog that DoNew would show; it must be set before that call.
    f.hooks.answerNextFiles({ chosen });
    QSignalSpy updated(panel->ObjectList(), &MVFileBrowserListBox::DirectoryUpdated);
    panel->ObjectList()->DoNew();
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("web/bell.wav"); }));
    EXPECT_EQ(f.show.read("web/bell.wav"), "ring");
    // The stored file and its row come at different times, so each has its own wait.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->ObjectList()->RowWithPath("web/bell.wav") >= 0; }));
    EXPECT_TRUE(f.hooks.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, WebPanelTest, ::testing::Bool(), ModeName);

} // namespace
