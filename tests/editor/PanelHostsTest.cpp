// The two panel hosts drive every panel's life cycle in one order; each case
// is a sequence of ShowPanel calls and the log the panels wrote.
#include "CaseNames.h"
#include "RecordingPanel.h"
#include "TestEditorHost.h"
#include "TestSupport.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelView.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Puts recording panels into a view or a scroll container on one form and compares the text they
// append to a shared list with the text expected. A table of cases runs through one parameterised
// body, which replays each case's steps and checks the last step's log and the panel left in the
// host. The other tests use the same fixture for placement, links, forwarded calls and deletion.
// Since the panels of a test share one log, it also shows the order between two panels.
enum class Host { View, Scroll };

struct Step
{
    const char *panel; // "A", "B" or nullptr for none
    QVariant data;
};

struct HostCase
{
    // Also becomes the gtest case name through NamedBy, so it has to be unique and made of
    // letters, digits and underscores.
    const char *name;
    Host host;
    bool aSuspends;
    std::vector<Step> steps;
    // The log of the last step only.
    QStringList lastLog;
    const char *currentAfter; // "A", "B" or nullptr
};

// gtest finds this overload by argument lookup, so it must stay in the namespace of HostCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const HostCase &c, std::ostream *out)
{
    *out << c.name;
}

// Serves the TEST_P body and the TEST_F tests alike, so nothing in it may call GetParam, which
// gtest permits only in a parameterised test.
class Hosts : public ::testing::TestWithParam<HostCase>
{
protected:
    void SetUp() override
    {
        device.isRealDevice = false;
        window = std::make_unique<TestEditorHost>(&device, QStringLiteral("/tmp/none/"));
        form.resize(640, 480);
        view = new EditorPanelView(&form);
        view->setGeometry(10, 20, 300, 200);
        view->setMorvantis(&device);
        view->setEditorWindow(window.get());
        scroll = new EditorPanelScrollContainer(&form);
        scroll->setGeometry(320, 20, 300, 300);
        scroll->setMorvantis(&device);
        scroll->setEditorWindow(window.get());
        // Child widgets receive show events only while their window is visible, so the form has to
        // be up before a test can see a panel being shown.
        form.show();
    }

    void show(Host host, MVEditorPanel *panel, const QVariant &data)
    {
        if (host == Host::View)
            view->ShowPanel(panel, data);
        else
            scroll->ShowPanel(panel, data, 0, 0);
    }
    MVEditorPanel *current(Host host) const
    {
        return host == Host::View ? view->currentPanel() : scroll->currentPanel();
    }

    Morvantis device;
    std::unique_ptr<TestEditorHost> window;
    // Declared after device and window, so it is destroyed before them, and with it the two hosts,
    // which were given pointers to both.
    QWidget form;
    EditorPanelView *view = nullptr;
    EditorPanelScrollContainer *scroll = nullptr;
    QStringList log;
};

} // namespace

TEST_P(Hosts, DriveThePanelsInOrder)
{
    const HostCase &c = GetParam();
    // Guarded pointers, because a step may close A and a closed panel is deleted later; the
    // pointer then reads as null instead of dangling.
    QPointer<RecordingPanel> a = new RecordingPanel("A", log, c.aSuspends);
    QPointer<RecordingPanel> b = new RecordingPanel("B", log, true);
    for (const Step &step : c.steps) {
        // Cleared before each step, so the log ends with what the last call caused: in
        // SwitchClosesThenOpens the opening of A is dropped, and the closing of A and opening of B
        // remain.
        log.clear();
        MVEditorPanel *panel = !step.panel ? nullptr : QByteArray(step.panel) == "A" ? a.data() : b.data();
        show(c.host, panel, step.data);
    }
    EXPECT_EQ(log, c.lastLog);
    MVEditorPanel *expected = !c.currentAfter ? nullptr : QByteArray(c.currentAfter) == "A" ? a.data() : b.data();
    EXPECT_EQ(current(c.host), expected);
    // A panel that no step has shown has no parent to delete it, and a panel already gone gives
    // null, which delete accepts.
    delete a.data();
    delete b.data();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Hosts, ::testing::Values(
    HostCase { "NothingOnAnEmptyHost", Host::View, false, { { nullptr, 5 } }, {}, nullptr },
    // The view gives the device before the opening, the window after it.
    HostCase { "FirstShowInAView", Host::View, false, { { "A", 7 } },
               { "A:opening device=1 window=0", "A:shown", "A:active 7", "A:copyTo 7 false" }, "A" },
    // The scroll container gives every link before it embeds (and so shows) the panel.
    HostCase { "FirstShowInAScrollContainer", Host::Scroll, false, { { "A", 7 } },
               { "A:opening device=1 window=1", "A:shown", "A:active 7", "A:copyTo 7 false" }, "A" },
    HostCase { "SamePanelEqualDataDoesNothing", Host::View, false, { { "A", 7 }, { "A", qint64(7) } }, {}, "A" },
    HostCase { "SamePanelTextDataIgnoresCase", Host::Scroll, false,
               { { "A", QStringLiteral("Intro") }, { "A", QStringLiteral("INTRO") } }, {}, "A" },
    // Other data: the panel leaves and comes back resumed, its old data kept.
    HostCase { "SamePanelOtherDataSuspends", Host::View, true, { { "A", 7 }, { "A", 8 } },
               { "A:suspend yes", "A:hidden", "A:shown", "A:resume 7" }, "A" },
    // A panel that will not be suspended is closed, and a closed panel is never shown again.
    HostCase { "SamePanelOtherDataClosedLeavesTheHostEmpty", Host::Scroll, false, { { "A", 7 }, { "A", 8 } },
               { "A:suspend no", "A:hidden", "A:inactive" }, nullptr },
    HostCase { "NoneSuspendsTheCurrent", Host::View, true, { { "A", 7 }, { nullptr, 8 } },
               { "A:suspend yes", "A:hidden" }, nullptr },
    HostCase { "NoneClosesTheCurrent", Host::Scroll, false, { { "A", 7 }, { nullptr, 8 } },
               { "A:suspend no", "A:hidden", "A:inactive" }, nullptr },
    HostCase { "SwitchClosesThenOpens", Host::View, false, { { "A", 7 }, { "B", 8 } },
               { "A:suspend no", "A:hidden", "A:inactive", "B:opening device=1 window=0", "B:shown", "B:active 8",
                 "B:copyTo 8 false" }, "B" },
    // A suspended panel shown again, in any host and with any data, is only resumed.
    HostCase { "SuspendedComesBackResumed", Host::Scroll, true, { { "A", 7 }, { "B", 8 }, { "A", 9 } },
               { "B:suspend yes", "B:hidden", "A:shown", "A:resume 7" }, "A" }),
    TestSupport::NamedBy<&HostCase::name>());
// clang-format on

TEST_F(Hosts, ViewPlacesThePanelOverItselfInsetByItsBorder)
{
    // Expected rectangles are in the form's coordinates. The border takes one pixel from each
    // side, so 10, 20, 300 x 200 becomes 11, 21, 298 x 198.
    struct Row
    {
        bool border;
        QRect expected;
    };
    for (const Row &row : { Row { false, QRect(10, 20, 300, 200) }, Row { true, QRect(11, 21, 298, 198) } }) {
        auto *panel = new RecordingPanel("A", log, false);
        view->setShowBorder(row.border);
        view->ShowPanel(panel, 1);
        EXPECT_EQ(QRect(panel->mapTo(&form, QPoint()), panel->size()), row.expected) << row.border;
        view->setGeometry(10, 20, 400, 250);
        EXPECT_EQ(panel->size(), row.expected.size() + QSize(100, 50)) << "all four edges follow the view";
        view->setGeometry(10, 20, 300, 200);
        view->ShowPanel(nullptr, {});
    }
}

TEST_F(Hosts, LinksThePanelHasStayAndTheViewGivesItsDeviceOnlyOnTheFirstShow)
{
    TestEditorHost other(&device, QStringLiteral("/tmp/other/"));
    Morvantis otherDevice;
    auto *owner = new RecordingPanel("Owner", log, true);
    view->parentPanel = owner;
    auto *panel = new RecordingPanel("A", log, true);
    panel->setEditorWindow(&other);
    panel->setMorvantis(&otherDevice);
    view->ShowPanel(panel, 1);
    EXPECT_EQ(panel->morvantis(), &device) << "the first show in a view gives the device unconditionally";
    EXPECT_EQ(panel->editorWindow(), &other);
    EXPECT_EQ(panel->parentPanel, owner);
    // Suspends the panel, so the next show is a resume and leaves the other device in place.
    view->ShowPanel(nullptr, {});
    panel->setMorvantis(&otherDevice);
    view->ShowPanel(panel, 1);
    EXPECT_EQ(panel->morvantis(), &otherDevice);
    scroll->parentPanel = owner;
    auto *page = new RecordingPanel("P", log, false);
    scroll->ShowPanel(page, {}, 0, 0);
    EXPECT_EQ(page->parentPanel, owner);
    EXPECT_EQ(page->editorWindow(), window.get());
    // The panel still points to other and otherDevice, locals that end with this test, so it has
    // to go before them.
    delete panel;
    delete owner;
}

// The first panel makes the content 800 high, and the 500 high one after it must not lower that.
// The second panel's width does follow the canvas.
TEST_F(Hosts, ScrollContentOnlyGrows)
{
    auto *tall = new RecordingPanel("A", log, false);
    tall->resize(300, 800);
    scroll->ShowPanel(tall, {}, 0, 0);
    auto *shorter = new RecordingPanel("B", log, false);
    shorter->resize(300, 500);
    scroll->ShowPanel(shorter, {}, 0, 0);
    EXPECT_EQ(scroll->contentHeight(), 800);
    EXPECT_EQ(shorter->width(), scroll->ScrollCanvas()->width());
}

// Calls on an empty view must do nothing. With a panel shown, the activation reports the data 1
// kept from ShowPanel, while the copy reports the 3 passed in.
TEST_F(Hosts, ForwardsReachOnlyTheCurrentPanel)
{
    view->NotifyPanelDidBecomeActive();
    view->NotifyCopyToFields(3, true);
    EXPECT_TRUE(log.isEmpty());
    auto *panel = new RecordingPanel("A", log, false);
    view->ShowPanel(panel, 1);
    log.clear();
    view->NotifyPanelDidBecomeActive();
    view->NotifyCopyToFields(3, true);
    view->NotifyPanelWillBecomeInactive();
    EXPECT_EQ(log, QStringList({ "A:active 1", "A:copyTo 3 true", "A:inactive" })) << "nothing is shown or hidden";
    EXPECT_FALSE(panel->isHidden());
}

TEST_F(Hosts, APanelMayChangeItsHostsPanelFromItsOwnButton)
{
    QPointer<RecordingPanel> first = new RecordingPanel("A", log, false);
    auto *button = new QPushButton(QStringLiteral("Next"), first);
    auto *second = new RecordingPanel("B", log, false);
    // The click replaces the panel while the button, a child of that panel, is still emitting its
    // signal; deleting the panel at once would destroy the sender during the emission.
    QObject::connect(button, &QPushButton::clicked, first, [&] { view->ShowPanel(second, 2); });
    view->ShowPanel(first, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(view->currentPanel(), second);
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(first.isNull()) << "closed later, never inside its own signal";
    // No event loop runs in the test, so the posted deletion has to be delivered by hand before
    // the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST_F(Hosts, AClosedPanelPassedAgainLeavesTheHostEmpty)
{
    QPointer<RecordingPanel> panel = new RecordingPanel("A", log, false);
    view->ShowPanel(panel, 1);
    view->ShowPanel(nullptr, {});
    ASSERT_TRUE(panel->closed());
    log.clear();
    view->ShowPanel(panel, 1);
    EXPECT_EQ(view->currentPanel(), nullptr);
    EXPECT_TRUE(log.isEmpty()) << "no event reaches a closed panel";
}

TEST_F(Hosts, TouchedAndVisibilityChangeOnlyOnAChange)
{
    RecordingPanel panel("A", log, false);
    // A new panel starts untouched, so this first call is no change; the second setTouched(true)
    // is none either, which leaves two entries from four calls.
    panel.setTouched(false);
    panel.setTouched(true);
    panel.setTouched(true);
    panel.setTouched(false);
    panel.setVisible(false);
    EXPECT_EQ(log, QStringList({ "A:touched", "A:untouched" }));
}

TEST_F(Hosts, DeviceAndWindowReachTheControlsButNotNestedPanels)
{
    RecordingPanel panel("A", log, false);
    auto *group = new QWidget(&panel);
    auto *control = new RecordingController(group);
    auto *nested = new RecordingPanel("N", log, false, &panel);
    auto *inner = new RecordingController(nested);
    panel.setMorvantis(&device);
    panel.setEditorWindow(window.get());
    panel.setMorvantis(&device);
    // Two device calls and one window call make 3, and they get through the plain group widget.
    // The control below the nested panel gets none, as the passing on stops at that panel.
    EXPECT_EQ(control->given, 3) << "the same value is passed on again";
    EXPECT_EQ(control->morvantis(), &device);
    EXPECT_EQ(control->editorWindow(), window.get());
    EXPECT_EQ(inner->given, 0);
}

TEST_F(Hosts, EmptyViewPaintsThePictureOfItsAppearance)
{
    form.resize(640, 480);
    TestSupport::saveScreenshot(*view, TestSupport::screenshotFolder() + QStringLiteral("/EmptyPanelView.png"));
}
