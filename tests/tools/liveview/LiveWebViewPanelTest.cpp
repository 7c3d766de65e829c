// The live web-view panel and the palette window, over a recording page view:
// the launch address, the reveal on the page's first real title, the touched
// state from the page's messages, Apply and Revert, LoadPath, the line for a
// page that never names itself, and the palette's background per appearance.
#include "TransfersTestSupport.h"

#include "RecordingHooks.h"
#include "RecordingWebLibPage.h"
#include "TestEditorHost.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "tools/liveview/LiveWebViewPanel.h"
#include "tools/liveview/WebLibPaletteWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace TransfersTest;

namespace {

// Puts a recording page in place of the real one for each test. Panels built in a test body ask
// the installed maker for their page, and the test then speaks for that page through view.
class LivePanel : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The maker keeps a plain pointer to this fixture and notes the page it made last, so when
        // a test opens several panels in a loop, view means the newest one's page.
        WebLibPage::SetMaker([this](QWidget *parent) {
            view = new RecordingWebLibPage(parent);
            return view;
        });
        // This is the address expected when an editor window is active and no external address is
        // set.
        controller.ipAddress->setValue(QStringLiteral("10.0.0.5"));
    }
    // The maker is global to WebLibPage and captures this fixture, so it must be cleared before
    // the fixture is destroyed, or a later page would be made through a dangling pointer.
    void TearDown() override { WebLibPage::SetMaker(nullptr); }

    // A panel opened as the editor's host opens it: device first, then embedded and shown.
    std::unique_ptr<LiveWebViewPanel> Open(const QString &route, bool buttons)
    {
        auto panel = std::make_unique<LiveWebViewPanel>(route);
        panel->setApplyRevertVisible(buttons);
        panel->setMorvantis(&controller);
        panel->resize(620, 400);
        panel->initialized = true;
        // The page has its launch address by the time Open returns, so whatever affects that
        // address, such as the controller's active window or its external address, must be set
        // before Open is called.
        panel->NotifyEmbedded();
        panel->show();
        return panel;
    }

    // As a fixture member the controller outlives the panels, which are locals of the test bodies
    // and hold a pointer to it.
    QuietController controller;
    // A QPointer turns null when its page is destroyed, so view does not dangle between one row's
    // panel and the next.
    QPointer<RecordingWebLibPage> view;
};

} // namespace

TEST_F(LivePanel, TheAddressReachesThePageOnlyFromAnActiveEditorWindow)
{
    const struct
    {
        bool window;
        bool active;
        const char *external;
        const char *launched;
    } cases[] = {
        { false, false, "", "0#stage" },
        { true, false, "", "0#stage" },
        { true, true, "", "10.0.0.5#stage" },
        { true, true, "203.0.113.9", "203.0.113.9#stage" },
    };
    for (const auto &row : cases) {
        controller.externalAddress->setValue(QString::fromUtf8(row.external));
        TestEditorHost host(&controller, QStringLiteral("shows/Gala/"));
        host.active = row.active;
        // The host lives only for this row, so the controller's pointer to it is reset before the
        // row ends and the host is destroyed.
        controller.activeEditorWindow = row.window ? static_cast<QObject *>(&host) : nullptr;
        const auto panel = Open(QStringLiteral("stage"), false);
        ASSERT_TRUE(view);
        // The whole list is compared, so a second launch would fail the row just as a wrong
        // address would.
        EXPECT_EQ(view->launches, QStringList { QString::fromUtf8(row.launched) }) << row.launched;
        EXPECT_TRUE(view->sent.isEmpty()) << row.launched;
        controller.activeEditorWindow = nullptr;
    }
}

TEST_F(LivePanel, ThePageShowsOnItsFirstRealTitle)
{
    const auto panel = Open(QStringLiteral("stage"), false);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(panel->titleTimerActive());
    // The title webLib does not count as a real one: the page stays hidden until another title
    // arrives, which also stops the title timer.
    view->Title(QStringLiteral("webLib"));
    EXPECT_FALSE(view->isVisible());
    view->Title(QStringLiteral("Stage"));
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(panel->titleTimerActive());
    // A timeout that arrives after the reveal must change nothing, so it is called by hand here,
    // with the timer already stopped.
    panel->TitleTimeout();
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(panel->FailureLabel()->isVisible());
}

// A page that never names itself is told in a line naming the page as the
// user knows it; one that fails to load or stops shows in its place, where
// the page's own notice says so and offers Load Again.
TEST_F(LivePanel, APageThatNeverNamesItselfIsToldInALineAndOneThatFailsOrStopsShows)
{
    // Two rows pass the time limit with and without an active editor window, which decides whether
    // the line names the device's address. The other two end the page early by a failed load or a
    // stop.
    const struct
    {
        const char *end; // "fails", "stops", else the 10 s pass
        bool active;
        const char *line; // empty: the page shows, no line
    } cases[] = {
        { "", true, "The Zones page of the device at 10.0.0.5 could not be shown." },
        { "", false, "The Zones page could not be shown (no live device)." },
        { "fails", true, "" },
        { "stops", true, "" },
    };
    for (const auto &row : cases) {
        TestEditorHost host(&controller, QStringLiteral("shows/Gala/"));
        controller.activeEditorWindow = row.active ? static_cast<QObject *>(&host) : nullptr;
        const auto panel = Open(QStringLiteral("zones"), false);
        // The limit is checked as a number because the test calls TitleTimeout itself instead of
        // waiting ten seconds.
        EXPECT_EQ(LiveWebViewPanel::kTitleTimeoutMs, 10000);
        EXPECT_EQ(view->pageName(), "The Zones page");
        const QString end = QString::fromUtf8(row.end);
        if (end == "fails")
            view->Fail(-1, QStringLiteral("refused"));
        else if (end == "stops")
            view->Stop();
        else
            panel->TitleTimeout();
        const bool told = *row.line != 0;
        // Exactly one of the two is visible after each ending, either the page or the line.
        EXPECT_EQ(view->isVisible(), !told) << row.end << row.line;
        EXPECT_EQ(panel->FailureLabel()->isVisible(), told) << row.end << row.line;
        if (told) {
            EXPECT_EQ(panel->FailureLabel()->text(), QString::fromUtf8(row.line));
        } else {
            EXPECT_FALSE(panel->titleTimerActive()) << row.end << ": no line over the notice 10 s later";
        }
        controller.activeEditorWindow = nullptr;
    }
}

TEST_F(LivePanel, TouchedChangedEnablesApplyAndRevert)
{
    // The rows run in order on one panel, so each starts from the state the row before left. The
    // text "1" comes after a true and must turn it off. The message type and the text true are
    // matched without regard to case, while "1", "yes" and a missing value read as false. The last
    // row sends false under another type and must leave touched on.
    const struct
    {
        const char *type;
        QJsonObject data;
        bool touched;
    } cases[] = {
        { "touchedChanged", { { "value", true } }, true },
        { "touchedChanged", { { "value", false } }, false },
        { "TOUCHEDCHANGED", { { "value", "TrUe" } }, true },
        { "touchedChanged", { { "value", "1" } }, false },
        { "touchedChanged", { { "value", "true" } }, true },
        { "touchedChanged", { { "value", "yes" } }, false },
        { "touchedChanged", { { "value", true } }, true },
        { "touchedChanged", {}, false },
        { "touchedChanged", { { "value", true } }, true },
        { "otherMessage", { { "value", false } }, true },
    };
    const auto panel = Open(QStringLiteral("layouts"), true);
    for (const auto &row : cases) {
        view->Answer(QString::fromUtf8(row.type), row.data);
        EXPECT_EQ(panel->touched(), row.touched) << row.type;
        EXPECT_EQ(panel->ApplyButton()->isEnabled(), row.touched) << row.type;
        EXPECT_EQ(panel->RevertButton()->isEnabled(), row.touched) << row.type;
    }
    // Messages sent so far are dropped, so the list below holds just those of the two clicks and
    // the LoadPath call, in that order.
    view->sent.clear();
    // A disabled button ignores clicks, so both clicks depend on the last row having left touched
    // on.
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    panel->LoadPath(QStringLiteral("stage"));
    EXPECT_EQ(view->sentTexts(), QStringList({ "saveLayout", "revertLayout", "loadPath stage" }));
    // Neither button changes touched itself: the page reports it.
    EXPECT_TRUE(panel->touched());
    // A page whose process ended holds no edits any more, and says they are lost.
    RecordingHooks hooks;
    // The route is layouts again when the page stops, and the message expected below names the
    // page as Stage Layouts.
    panel->LoadPath(QStringLiteral("layouts"));
    view->Stop();
    EXPECT_FALSE(panel->touched());
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    // The touched state and the buttons are checked right after the stop, but the message may come
    // later through the event loop, so it is waited for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages.at(0).text, "The Stage Layouts page stopped before its changes were applied.");
    EXPECT_TRUE(hooks.messages.at(0).explanation.contains("lost")) << hooks.messages.at(0).explanation.toStdString();
    // Without edits, its end tells nothing more than its notice.
    view->Stop();
    EXPECT_EQ(hooks.messages.size(), 1);
    ExpectReadable({ panel->ApplyButton(), panel->RevertButton() });
}

TEST_F(LivePanel, ButtonsHideAndTheirRoomGoesToThePage)
{
    // Built without Open, so no device is set on this panel; the layout does not need one.
    auto panel = std::make_unique<LiveWebViewPanel>(QStringLiteral("layouts"));
    // The first assignment takes effect though false is the stored value.
    panel->setApplyRevertVisible(false);
    panel->resize(620, 400);
    panel->initialized = true;
    panel->NotifyEmbedded();
    panel->show();
    // The page is revealed first, so that the heights compared below are those of a visible page.
    view->Title(QStringLiteral("Layouts"));
    EXPECT_FALSE(panel->ApplyButton()->isVisible());
    const int without = view->height();
    panel->setApplyRevertVisible(true);
    // The layout is redone some time after the property changes, so both the button and the
    // smaller page are waited for before anything is measured.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->ApplyButton()->isVisible() && view->height() < without; }));
    // The page gives up the button's height plus 12 pixels, and the next check finds those 12
    // between the button's lower edge and the panel's. With a button 24 high, the page would be 36
    // shorter.
    EXPECT_EQ(without - view->height(), panel->ApplyButton()->height() + 12);
    EXPECT_EQ(panel->height() - panel->ApplyButton()->mapTo(panel.get(), QPoint(0, panel->ApplyButton()->height())).y(),
              12);
    SaveLightAndDark(*panel, QStringLiteral("live-panel-layouts"));
    panel->setApplyRevertVisible(false);
    // The page must get back exactly its first height, with no margin left over from the hidden
    // row.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->height() == without; }));
    EXPECT_FALSE(panel->ApplyButton()->isVisible());
}

TEST_F(LivePanel, ThePaletteWindowFollowsTheAppearanceWhileOpen)
{
    Appearance &appearance = Appearance::instance();
    // The appearance is shared by the whole process, so the mode found here is put back on the
    // last line.
    const Appearance::Mode before = appearance.override();
    appearance.setOverride(Appearance::Mode::Light);
    // Nothing here deletes the window: it goes by itself after CloseWindow, which the QPointer
    // below lets the test observe.
    auto *window = new WebLibPaletteWindow(QStringLiteral("playbacks"), &controller);
    const QPointer<WebLibPaletteWindow> open(window);
    window->SetTitle(QStringLiteral("Playbacks (Stage Left)"));
    window->ShowWindow();
    ASSERT_TRUE(view);
    // The address is 0 although the controller has one, because no editor window is active in this
    // test.
    EXPECT_EQ(view->launches, QStringList { QStringLiteral("0#playbacks") });
    EXPECT_TRUE(view->sent.isEmpty());
    EXPECT_FALSE(window->panel()->ApplyButton()->isVisible());
    EXPECT_TRUE(window->listensToAppearance());
    EXPECT_TRUE(window->autoFillBackground());
    EXPECT_EQ(window->palette().color(QPalette::Window), ColorExtensions::UIColor(48));
    const QColor light = window->palette().color(QPalette::Window);
    appearance.setOverride(Appearance::Mode::Dark);
    EXPECT_NE(window->palette().color(QPalette::Window), light);
    // UIColor(48) is worked out again for the mode now set, so this compares with the dark value,
    // and the line above proves that the colour really changed.
    EXPECT_EQ(window->palette().color(QPalette::Window), ColorExtensions::UIColor(48));
    view->Title(QStringLiteral("Playbacks"));
    SaveLightAndDark(*window, QStringLiteral("palette-playbacks"));
    QStringList closed;
    window->AddClosingHandler([&](QObject *) { closed << QStringLiteral("closed"); });
    window->CloseWindow();
    EXPECT_EQ(closed, QStringList { QStringLiteral("closed") });
    // Listening ends with the close itself, before the window is deleted, so a change of
    // appearance in between does not reach a closing window.
    EXPECT_FALSE(window->listensToAppearance());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !open; }));
    appearance.setOverride(before);
}

// A page chosen by a key on the sidebar leaves the keys there.
TEST_F(LivePanel, BecomingActiveHandsTheKeysToAShownConsole)
{
    // The list holds the argument of each focus request the host received. Only a shown console,
    // with the keys not on the sidebar, gets one, and it gets exactly one, with -1.
    const struct
    {
        const char *name;
        bool shown;
        bool sidebarKeys;
        QList<int> focused;
    } cases[] = {
        { "console hidden", false, false, {} },
        { "console shown", true, false, { -1 } },
        { "console shown, chosen by a key on the sidebar", true, true, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestEditorHost host(&controller, QStringLiteral("shows/Gala/"));
        host.consoleVisible = c.shown;
        host.sidebarKeys = c.sidebarKeys;
        auto panel = Open(QStringLiteral("stage"), false);
        // The panel must know its host before it is told that it became active, since the answer
        // depends on the host's console and sidebar state.
        panel->setEditorWindow(&host);
        panel->NotifyPanelDidBecomeActive();
        EXPECT_EQ(host.consoleFocused, c.focused);
    }
}
