// The Status page: its rows by model, the badges from "STAT", the view shown
// last, the sub-panel name, the kept module view, and the pop-out windows.
#include "LiveFixture.h"
#include "LiveMessages.h"
#include "TestEditorHost.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceServices.h"
#include "device/controller/MorvantisMonitorWindows.h"
#include "editor/panels/EditorPanelView.h"
#include "live/modules/IOModuleViewPanel.h"
#include "live/status/ClockViewPanel.h"
#include "live/status/CPUInfoWindow.h"
#include "live/status/LiveMonitorWindows.h"
#include "live/status/StatusEditorPanel.h"
#include "live/views/CPUInfoViewPanel.h"
#include "live/views/TimecodeViewPanel.h"

#include <QApplication>

namespace {

using DeviceServices::MonitorKind;

// Drives a StatusEditorPanel against the device double through its source list and checks which
// view it hosts, which rows carry badges and which pop-out windows open. The fixture owns the
// editor host, whose pages() record passes the last panel and sub-panel names between a test and
// the page. Names that are to decide the first view must be written there before Open. The helpers
// rows, badged and choose go through page, so a test has to assign Open's result to it first.
class StatusPageAtTheDouble : public ControllerAtTheDouble
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the wrapper ends
        // this one too, before the device is used.
        ASSERT_NO_FATAL_FAILURE(ControllerAtTheDouble::SetUp());
        // The factory is shared state outside the fixture, so TearDown puts an empty one back for
        // the tests that follow.
        DeviceServices::SetMonitorWindowFactory(LiveMonitorWindows::Make);
        host = std::make_unique<TestEditorHost>(device.get(), QStringLiteral("shows/Gala/"));
    }
    void TearDown() override
    {
        // The windows are reached through the device, so they close before the base teardown runs
        // and while the factory is still set.
        device->monitorWindows().CloseAll();
        ControllerAtTheDouble::TearDown();
        DeviceServices::SetMonitorWindowFactory({});
    }
    StatusEditorPanel *Open()
    {
        auto *panel = new StatusEditorPanel;
        // The editor window goes in before the panel is hosted, because the page reads the
        // remembered names from it when it is first shown.
        panel->setEditorWindow(host.get());
        return Host(panel, QSize(620, 500));
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < page->SourceListBox()->RowCount(); ++row)
            texts << page->SourceListBox()->CellText(row, 0);
        return texts;
    }
    bool badged(const QString &name) const
    {
        const int row = page->SourceListBox()->FindRowByName(name, 0);
        // QPixmap has no equality operator. Copies of one pixmap share a cache key, so this works
        // as long as WarningBadge hands out the same pixmap on each call.
        for (const QPixmap &badge : page->SourceListBox()->BadgeList(row))
            if (badge.cacheKey() == StatusEditorPanel::WarningBadge().cacheKey())
                return true;
        return false;
    }
    void choose(const QString &name)
    {
        page->SourceListBox()->setSelectedRow(page->SourceListBox()->FindRowByName(name, 0));
        // The handler is called directly, so the helper does not depend on the setter reporting a
        // change made in code.
        page->SourceListBox_UserChanged();
    }

    std::unique_ptr<TestEditorHost> host;
    StatusEditorPanel *page = nullptr;
};

TEST_F(StatusPageAtTheDouble, ListsTheViewsAndRemembersTheOneShownLast)
{
    page = Open();
    EXPECT_EQ(rows().size(), 10);
    EXPECT_TRUE(rows().contains(QStringLiteral("I/O Modules")));
    // With no remembered name the page starts with no row (-1) and no view.
    EXPECT_EQ(page->SourceListBox()->selectedRow(), -1);
    EXPECT_EQ(page->currentPanel(), nullptr);
    choose(QStringLiteral("System Clock"));
    EXPECT_TRUE(qobject_cast<ClockViewPanel *>(page->currentPanel()));
    EXPECT_EQ(host->pages().lastStatusPanelName, QStringLiteral("System Clock"));
    // A QPointer turns null when its view is deleted. A raw address could be reused by the new
    // view and make the two look like one object.
    const QPointer<MVEditorPanel> first = page->currentPanel();
    // Leaving and coming back shows the same view as a new object.
    page->NotifyPanelWillBecomeInactive();
    page->NotifyPanelDidBecomeActive();
    EXPECT_TRUE(qobject_cast<ClockViewPanel *>(page->currentPanel()));
    EXPECT_NE(page->currentPanel(), first.data());
    EXPECT_EQ(page->SourceListBox()->GetSelectedItemName(), QStringLiteral("System Clock"));

    // Another spelling, and a sub-panel name the next view takes once.
    host->pages().lastStatusSubpanelName = QStringLiteral("3");
    page->ShowPanelByName(QStringLiteral("cpu info"));
    EXPECT_TRUE(qobject_cast<CPUInfoViewPanel *>(page->currentPanel()));
    EXPECT_TRUE(host->pages().lastStatusSubpanelName.isEmpty());
    // A user change to no row leaves the host empty and stores the empty name.
    page->SourceListBox()->setSelectedRow(-1);
    page->SourceListBox_UserChanged();
    EXPECT_EQ(page->currentPanel(), nullptr);
    EXPECT_TRUE(host->pages().lastStatusPanelName.isEmpty());
}

TEST_F(StatusPageAtTheDouble, TheModuleViewIsKeptAndShownAgainOnTheNextVisit)
{
    page = Open();
    // The ports table's "Live/Status/I//O Modules/3" leaves the slot for the monitor.
    host->pages().lastStatusSubpanelName = QStringLiteral("3");
    choose(QStringLiteral("I/O Modules"));
    auto *modules = qobject_cast<IOModuleViewPanel *>(page->currentPanel());
    ASSERT_TRUE(modules);
    EXPECT_EQ(modules->editorWindow(), host.get());
    // The sub-panel name counts slots from one and the index from zero, so "3" gives 2.
    EXPECT_EQ(modules->selectedModuleIndex(), 2);
    EXPECT_EQ(modules->registeredMessageID(), 0x04000003u);
    // Unlike the clock view, the module view outlives the change of row, which is why the modules
    // pointer may still be used below.
    choose(QStringLiteral("Timecode"));
    EXPECT_TRUE(modules->suspended);
    // Suspended, it holds no registration; shown again, its slot's once more.
    EXPECT_EQ(modules->registeredMessageID(), 0u);
    choose(QStringLiteral("I/O Modules"));
    choose(QStringLiteral("Variables"));
    choose(QStringLiteral("I/O Modules"));
    EXPECT_EQ(page->currentPanel(), modules);
    EXPECT_EQ(modules->registeredMessageID(), 0x04000003u);
    // Asking for the view already on show must neither suspend it nor build another.
    page->ShowPanelByName(QStringLiteral("I/O Modules"));
    EXPECT_EQ(page->currentPanel(), modules);
    // The search covers hidden children as well, so a second module view left behind in the host
    // would be counted.
    EXPECT_EQ(page->EditorPanel()->findChildren<IOModuleViewPanel *>().size(), 1);
}

TEST_F(StatusPageAtTheDouble, BadgesFollowEveryStatus)
{
    page = Open();
    const struct
    {
        // The order here is expected, then running, while Status takes running first. An expected
        // mask of 0 still badges a missing bit 0: 0xFFF gives no badge, 0xFFE does. With 0x13
        // expected, 0x12 running also lacks bit 0, and extra running bits do no harm.
        quint32 expected, running;
        quint16 alerts;
        bool cpu, log;
    } cases[] = {
        { 0, 0xFFF, 0, false, false }, { 0, 0xFFE, 3, true, true },   { 0x13, 0x12, 3, true, true },
        { 0x13, 0xFFFFFFFF, 0, false, false },
    };
    for (const auto &c : cases) {
        // The repeat shows that an unchanged status neither drops a badge nor stacks a second one.
        // All cases share one page, so the last also proves that badges go away.
        for (int twice = 0; twice < 2; ++twice)
            ASSERT_TRUE(LiveMessages::Deliver(*page, WebSocketMessages::STAT,
                                              LiveMessages::Status(0x2010, c.running, c.expected, 0, c.alerts)));
        EXPECT_EQ(badged(QStringLiteral("CPU Info")), c.cpu) << c.expected << " " << c.running;
        EXPECT_EQ(badged(QStringLiteral("System Log")), c.log) << c.alerts;
        EXPECT_LE(page->SourceListBox()->BadgeList(page->SourceListBox()->FindRowByName("System Log", 0)).size(), 1);
    }
    // A list built anew shows the warnings of the next status, though they are unchanged.
    ASSERT_TRUE(LiveMessages::Deliver(*page, WebSocketMessages::STAT, LiveMessages::Status(0x2010, 0xFFE, 0, 0, 3)));
    page->BuildSourceList();
    // Without this check, badges surviving the rebuild would satisfy the expectations below.
    ASSERT_FALSE(badged(QStringLiteral("CPU Info")));
    ASSERT_TRUE(LiveMessages::Deliver(*page, WebSocketMessages::STAT, LiveMessages::Status(0x2010, 0xFFE, 0, 0, 3)));
    EXPECT_TRUE(badged(QStringLiteral("CPU Info")));
    EXPECT_TRUE(badged(QStringLiteral("System Log")));
    // Through the double as well.
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "processRunningMask", 0x0FFE }, { "logAlertCount", 1 } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return badged(QStringLiteral("CPU Info")) && badged(QStringLiteral("System Log")); }));
}

TEST_F(StatusPageAtTheDouble, APopOutOpensOneWindowPerKindAndClosingStopsTheViewFirst)
{
    page = Open();
    choose(QStringLiteral("CPU Info"));
    const int row = page->SourceListBox()->FindRowByName(QStringLiteral("Timecode"), 0);
    page->SourceListBox_ButtonAction(row);
    page->SourceListBox_ButtonAction(row);
    page->SourceListBox_ButtonAction(page->SourceListBox()->FindRowByName(QStringLiteral("CPU Info"), 0));
    page->SourceListBox_ButtonAction(page->SourceListBox()->FindRowByName(QStringLiteral("I/O Modules"), 0));
    MorvantisMonitorWindows &windows = device->monitorWindows();
    ASSERT_TRUE(windows.window(MonitorKind::Timecode));
    EXPECT_EQ(qobject_cast<QWidget *>(windows.window(MonitorKind::Timecode).data())->windowTitle(),
              QStringLiteral("Timecode (Stage)"));
    // The pop-out changes neither the selection nor the hosted view.
    EXPECT_TRUE(qobject_cast<CPUInfoViewPanel *>(page->currentPanel()));
    int open = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        open += top->isVisible() && qobject_cast<LiveMonitorWindow *>(top) != nullptr;
    // Four presses leave two windows: Timecode's second press adds none, and neither does the one
    // for I/O Modules.
    EXPECT_EQ(open, 2);

    auto *cpu = qobject_cast<CPUInfoWindow *>(windows.window(MonitorKind::CPUInfo).data());
    ASSERT_TRUE(cpu);
    EXPECT_TRUE(cpu->CPUInfoPanel()->timer()->isActive());
    bool stoppedFirst = false;
    QObject::connect(cpu, &LiveMonitorWindow::Close, [&] {
        // Runs inside close(), when the timer must already be stopped and the window still be on
        // record. If Close were never emitted, the flag would stay false and the test would fail.
        stoppedFirst = !cpu->CPUInfoPanel()->timer()->isActive() && windows.window(MonitorKind::CPUInfo);
    });
    cpu->close();
    EXPECT_TRUE(stoppedFirst);
    EXPECT_FALSE(windows.window(MonitorKind::CPUInfo));
    // Once closed, a kind can be opened again, here through the device instead of the page's
    // button.
    device->ShowCPUInfoWindow();
    EXPECT_TRUE(windows.window(MonitorKind::CPUInfo));
}

// A second-generation controller has no module row, yet a path to the
// module monitor still shows it.
class StatusPageOfASecondGeneration : public StatusPageAtTheDouble
{
protected:
    // The model is all that differs from the parent fixture, and it alone takes the list from ten
    // rows to nine.
    qint64 model() const override { return 0x0123; }
};

TEST_F(StatusPageOfASecondGeneration, NineRowsAndTheModuleViewStillReachable)
{
    host->pages().lastStatusPanelName = QStringLiteral("I/O Modules");
    host->pages().lastStatusSubpanelName = QStringLiteral("3");
    page = Open();
    EXPECT_EQ(rows().size(), 9);
    EXPECT_FALSE(rows().contains(QStringLiteral("I/O Modules")));
    EXPECT_TRUE(qobject_cast<IOModuleViewPanel *>(page->currentPanel()));
    // No selected row does not mean an empty host: a view reached by name can be showing without a
    // row of its own.
    EXPECT_EQ(page->SourceListBox()->selectedRow(), -1);
    EXPECT_TRUE(host->pages().lastStatusSubpanelName.isEmpty());
}

} // namespace
