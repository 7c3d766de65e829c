// Every panel of the program that has a tab bar, chosen by keyboard as a
// person without a pointer would: Tab reaches the bar, its arrows choose the
// tab beside, and Ctrl+Tab, Ctrl+PageDown, Ctrl+Shift+Tab and Ctrl+PageUp from
// a control inside the panel choose the next or the previous tab; each time
// the panel shows what a click on that tab shows.
#include "PrivateNetwork.h"
#include "RunningShowFixture.h"

#include "app/EditorPanels.h"
#include "app/PageWalk.h"
#include "controls/TabBarAccessible.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/lists/SuperListBox.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/registry/DeviceManager.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/window/EditorWindow.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/patch/DMXFixtureEditorPanel.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/window/NavigatorWindow.h"
#include "tools/plugins/PluginsEditorPanel.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The table of cases is built before any panel is open, so everything is a function asked anew at
// each use. A page may be replaced when the tab changes, so hold no widget from one call to the
// next. `shown` has to give equal text for equal pages, however they were reached: the walk
// compares it as a plain string.
struct PanelCase
{
    const char *name;
    std::function<QTabBar *()> bar;
    // A control inside the panel, away from the bar, as it is now.
    std::function<QWidget *()> field;
    // What the panel shows now.
    std::function<QString()> shown;
};

// The first control Tab stops at inside root, other than the bar and its own.
QWidget *FirstControl(QWidget *root, QWidget *bar)
{
    // A bar's current page can be null, and the caller then gets null to assert on. Past this line
    // `bar` is dereferenced, so it must exist whenever `root` does.
    if (!root)
        return nullptr;
    // Goes by the object tree, not by the focus chain; the callers need only some place inside the
    // panel that takes the focus.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // A widget with a focus proxy hands the focus on, so a key sent straight to it would reach
        // another widget than the one holding the focus.
        if (widget == bar || bar->isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled()
            || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
            continue;
        return widget;
    }
    return nullptr;
}

// Lists the visible names in the order of `names`, so the text does not depend on the order the
// children were made in. A name comes once for each visible child bearing it: two pages left
// showing together read "PropertiesPanel,ZonePanel" and differ from either alone.
QString Visible(QWidget *panel, const QStringList &names)
{
    QStringList shown;
    // A page left is hidden at once and deleted on a later turn.
    for (const QString &name : names)
        for (QWidget *child : panel->findChildren<QWidget *>(name))
            if (child->isVisible())
                shown << name;
    return shown.join(u',');
}

// A fatal assertion here returns from this function alone, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void ClickRow(SuperListBox *list, int row, int column)
{
    const QRect cell = list->CellRect(row, column);
    // Even an invalid rectangle has a centre, and the click would land somewhere unrelated to the
    // row.
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(list->selectedRow(), row);
}

// The tab a step from `from` chooses, over tabs that cannot be chosen; round past the ends when `round`.
int Stepped(QTabBar *bar, int from, int step, bool round)
{
    // With four tabs and tab 1 disabled, a step of 1 from 0 passes over 1 and gives 2. Without
    // `round`, a step of -1 from 0 makes the index -1, the loop is not entered and the answer is
    // 0: the bar stays where it is.
    for (int index = from + step; round ? index != from : (index >= 0 && index < bar->count()); index += step) {
        // The count is added first because the remainder of a negative number is negative in C++:
        // of four tabs, -1 becomes (-1 + 4) % 4 = 3.
        index = (index + bar->count()) % bar->count();
        // The loop's condition sees the index before it is wrapped. From tab 0 of four with the
        // others disabled it sees 4, not 0, so only this check ends the round.
        if (index == from)
            break;
        if (bar->isTabEnabled(index))
            return index;
    }
    return from;
}

// A real press on the tab instead of setCurrentIndex, so what is recorded is all that a click sets
// off in the panel.
void ClickTab(QTabBar *bar, int tab)
{
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
}

// What a person sees and hears of the bar: a name for readers (its own or
// its label's), and on its focus a ring at 3:1 on the tab it rings, in both
// appearances.
void ExpectNamedAndRinged(const PanelCase &c)
{
    // The pointer clears itself if the bar is deleted while the appearance changes; the assertion
    // in the lambda then fails instead of reading a dead widget.
    QPointer<QTabBar> bar = c.bar();
    ASSERT_TRUE(bar);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar.data());
    ASSERT_TRUE(face);
    EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << "readers hear an unnamed tab list";
    TestSupport::inEachAppearance([&](const QString &look) {
        QWidget *field = c.field();
        ASSERT_TRUE(field && bar);
        // The focus goes elsewhere first, so that `plain` shows the bar without its ring and the
        // two pictures differ by the ring.
        field->setFocus(Qt::OtherFocusReason);
        const QImage plain = bar->grab().toImage();
        bar->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(bar->hasFocus()) << qPrintable(look);
        const QImage focused = bar->grab().toImage();
        // The rectangle measured lies 3 pixels inside the current tab on each side: a tab of 100 x
        // 30 is measured at 94 x 24.
        const QRect ring = bar->tabRect(bar->currentIndex()).adjusted(3, 3, -3, -3);
        EXPECT_GE(TestSupport::weakestRingContrast(plain, focused, ring), 3.0) << qPrintable(look);
    });
}

// The panel's walk by keyboard, each step held against what a click shows.
void WalkByKeyboard(const PanelCase &c)
{
    SCOPED_TRACE(c.name);
    QPointer<QTabBar> bar = c.bar();
    ASSERT_TRUE(bar && bar->isVisible() && bar->isEnabled());
    const int count = bar->count();
    // With a single tab each step would end where it began and prove nothing.
    ASSERT_GE(count, 2);
    QStringList clicked;
    for (int tab = 0; tab < count; ++tab) {
        if (bar->isTabEnabled(tab))
            ClickTab(bar, tab);
        // Gives queued work its turn before the panel is read.
        QCoreApplication::processEvents();
        clicked << (bar->isTabEnabled(tab) ? c.shown() : QStringLiteral("(disabled)"));
    }
    // The steps below count from tab 0, so a panel whose first tab cannot be chosen fails here.
    ClickTab(bar, 0);
    ASSERT_EQ(bar->currentIndex(), 0);
    // Waits for the index and the content together: a bar that moves while its panel stays behind
    // does not pass. It polls, because a panel may fill its page on a later turn.
    const auto follows = [&](int tab) {
        return TestSupport::waitFor([&] { return bar && bar->currentIndex() == tab && c.shown() == clicked[tab]; });
    };

    QWidget *field = c.field();
    ASSERT_TRUE(field);
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field->hasFocus());
    bool reached = false;
    // The key goes to whichever widget has the focus at that press. The limit of 80 ends the walk
    // in a panel whose chain goes round without meeting the bar.
    for (int press = 0; press < 80 && !reached; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = bar->hasFocus();
    }
    EXPECT_TRUE(reached) << "Tab never reaches the bar";
    if (reached) {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(bar.data());
        ASSERT_TRUE(list && list->focusChild());
        EXPECT_EQ(list->focusChild()->text(QAccessible::Name), bar->tabText(0)) << "readers hear the focused tab";
        // Arrows are not expected to go round, hence `false`: from tab 0 this is the first enabled
        // tab to its right.
        const int right = Stepped(bar, 0, 1, false);
        QTest::keyClick(bar, Qt::Key_Right);
        EXPECT_TRUE(follows(right)) << "Right: tab " << bar->currentIndex() << " shows " << qPrintable(c.shown())
                                    << ", a click " << qPrintable(clicked[right]);
        // Relies on the accessible list having its tabs as children in the bar's own order.
        EXPECT_TRUE(list->child(right)->state().selected);
        EXPECT_TRUE(bar->hasFocus()) << "Right leaves the focus on the bar, not on "
                                     << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        // No enabled tab lies between 0 and `right`, and tab 0 was chosen above, so one press
        // leads back to it.
        QTest::keyClick(bar, Qt::Key_Left);
        EXPECT_TRUE(follows(0)) << "Left: tab " << bar->currentIndex() << " shows " << qPrintable(c.shown());
        EXPECT_TRUE(bar->hasFocus()) << "Left leaves the focus on the bar";
    }

    // The order counts, since each key starts from the tab the one before it chose. With three
    // enabled tabs the walk goes 0, 1, 2, 1, 0 and then round to 2; with two it goes 0, 1, 0, 1,
    // 0, 1.
    const struct
    {
        const char *name;
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier still set, so that row does
        // not use Key_Tab.
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    } keys[] = {
        { "Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1 },
        { "Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1 },
        { "Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1 },
        { "Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1 },
        { "Ctrl+PageUp round to the last", Qt::Key_PageUp, Qt::ControlModifier, -1 },
    };
    int tab = 0;
    for (const auto &key : keys) {
        // Asked again for each key, since the step before may have replaced the page that held the
        // last control.
        QWidget *inside = c.field();
        ASSERT_TRUE(inside) << key.name;
        inside->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(inside->hasFocus()) << key.name;
        QTest::keyClick(inside, key.key, key.modifiers);
        tab = Stepped(bar, tab, key.step, true);
        EXPECT_TRUE(follows(tab)) << key.name << " from " << qPrintable(inside->metaObject()->className())
                                  << ": tab " << (bar ? bar->currentIndex() : -1) << " shows "
                                  << qPrintable(c.shown()) << ", a click on tab " << tab << " "
                                  << qPrintable(clicked[tab]);
    }
}

} // namespace

// The cases share one show window and run in the table's order. The navigator's comes last because
// opening it hides that window, which the others need in view.
TEST_F(RunningShowFixture, EveryPanelsTabBarIsChosenByKeyboard)
{
    // First: the device double and the navigator's registry below (its ports,
    // its groups) live inside it.
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    QAccessible::setActive(true);
    ASSERT_NO_FATAL_FAILURE(open());
    window->resize(1280, 800);
    window->show();
    window->activateWindow();
    // Only widgets of the active window hold the keyboard focus; without this wait the hasFocus
    // checks could fail by timing alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kProgramWaitMs));

    // The navigator's inspector, over a node of its own device list.
    QTemporaryDir devices;
    DeviceManager manager(nullptr, DiscoveryTimer::Mode::Manual, devices.path());
    auto node = std::make_shared<Node>();
    node->deviceName->setValue(QStringLiteral("Rack"));
    node->ipAddress->setValue(QStringLiteral("10.0.0.1"));
    node->macAddress = QStringLiteral("00:1A:00:00:00:01");
    node->serial = QStringLiteral("1001");
    node->model = 200;
    node->onlineState = Device::kStateOnline;
    node->lastSeen = QDateTime::currentDateTime();
    manager.AddDevice(node);
    // Declared after the manager and the folder it is given, so that it is destroyed before them
    // even when an assertion ends the test early.
    std::unique_ptr<NavigatorWindow> navigator;

    // Null until `openCue` has run; the lambdas below capture the variable by reference and so see
    // the panel found last.
    CuesEditorPanel *cues = nullptr;
    // Waits twice: for the list to have a row to click, then for the tabs to be enabled and the
    // window's pending work to finish.
    const auto openCue = [&] {
        ASSERT_TRUE(SelectPage(window, { "RESOURCES", "Cues", "Main" }));
        cues = qobject_cast<CuesEditorPanel *>(window->currentPanel());
        ASSERT_TRUE(cues && cues->isVisible());
        ASSERT_TRUE(TestSupport::waitFor([&] { return cues->ObjectList()->RowCount() > 0; }));
        ASSERT_NO_FATAL_FAILURE(ClickRow(cues->ObjectList(), 0, 1));
        ASSERT_TRUE(TestSupport::waitFor([&] { return cues->TabButtons()->isEnabled() && window->asyncIdle(); }));
    };
    const auto cueBar = [&] { return cues ? cues->TabButtons() : nullptr; };
    // Takes the visible capture panel, because one that was left may still be a hidden child
    // awaiting deletion.
    const auto capture = [&]() -> QTabWidget * {
        for (CueCapturePanel *panel : cues ? cues->findChildren<CueCapturePanel *>() : QList<CueCapturePanel *>())
            if (panel->isVisible())
                return panel->Panel();
        return nullptr;
    };
    // Looks for the page that is really visible and does not ask for the current index, so a bar
    // that moved without its page shows up as a difference.
    const auto shownPage = [](QTabWidget *tabs) {
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->widget(i)->isVisible())
                return tabs->tabText(i);
        return QString();
    };
    const auto patch = [&] { return window->findChild<DMXFixtureEditorPanel *>(); };
    const auto plugins = [&] { return window->findChild<PluginsEditorPanel *>(); };
    // The count followed by the first two cells of each row: two rows might read
    // "2:1|Wash;2|Spot".
    const auto list = [](SuperListBox *rows) {
        QStringList texts;
        for (int row = 0; row < rows->RowCount(); ++row)
            texts << rows->CellText(row, 0) + u'|' + rows->CellText(row, 1);
        return QString::number(rows->RowCount()) + u':' + texts.join(u';');
    };

    struct Row
    {
        PanelCase panel;
        std::function<void()> open;
    };
    const Row rows[] = {
        { { "the cue's property tabs", cueBar, [&]() -> QWidget * { return cues->ObjectList(); },
            [&] { return Visible(cues, { "PropertiesPanel", "WebLibView", "CapturePanel", "ZonePanel" }); } },
          openCue },
        { { "the cue's capture tabs", [&]() -> QTabBar * { return capture() ? capture()->tabBar() : nullptr; },
            [&] { return FirstControl(capture()->currentWidget(), capture()->tabBar()); },
            [&] { return shownPage(capture()); } },
          [&] {
              // Opens the cue again, as the case before has walked its tabs, and then clicks
              // through to the tab holding the capture panel.
              ASSERT_NO_FATAL_FAILURE(openCue());
              ClickTab(cueBar(), CuesEditorPanel::kCaptureTab);
              ASSERT_TRUE(TestSupport::waitFor([&] { return capture() && capture()->isVisible(); }));
          } },
        { { "the fixture patch's views", [&] { return patch()->ViewControl(); },
            [&]() -> QWidget * { return patch()->FixtureList(); }, [&] { return list(patch()->FixtureList()); } },
          [&] {
              ASSERT_TRUE(SelectPage(window, { "SETTINGS", "DMX" }));
              SuperListBox *sections = PageWalk::SectionList(window->currentPanel());
              ASSERT_TRUE(sections);
              // Stays -1 until the page's row is listed; the list may still be filling when it is
              // first read.
              int row = -1;
              ASSERT_TRUE(TestSupport::waitFor([&] {
                  for (int r = 0; r < sections->RowCount(); ++r)
                      if (sections->CellText(r, 0).trimmed() == QStringLiteral("Fixture Patch"))
                          row = r;
                  return row >= 0;
              })) << "the DMX pages are listed";
              ASSERT_NO_FATAL_FAILURE(ClickRow(sections, row, 0));
              ASSERT_TRUE(TestSupport::waitFor([&] { return patch() && patch()->isVisible(); }));
              // The list is built once the fixture profiles are in.
              ASSERT_TRUE(TestSupport::waitFor([&] { return patch()->FixtureList()->RowCount() > 0; }));
          } },
        { { "the plug-in's tabs", [&] { return plugins()->TabButtons(); },
            [&]() -> QWidget * { return plugins()->List(); },
            [&] {
                // The class name stands for the page. Two tabs with panels of one class would read
                // alike, and only the index would tell them apart.
                MVEditorPanel *shown = plugins()->PanelView()->currentPanel();
                return shown ? QString::fromLatin1(shown->metaObject()->className()) : QString();
            } },
          [&] {
              ASSERT_TRUE(SelectPage(window, { "SETTINGS", "Plugins" }));
              ASSERT_TRUE(TestSupport::waitFor([&] { return plugins() && plugins()->List()->RowCount() > 0; }));
              ASSERT_NO_FATAL_FAILURE(ClickRow(plugins()->List(), 0, 0));
              ASSERT_TRUE(TestSupport::waitFor([&] { return plugins()->TabButtons()->isEnabled(); }));
          } },
        { { "the navigator's inspector", [&] { return navigator->InspectorSelectorButton(); },
            [&]() -> QWidget * {
                // A pane without a control of its own leaves the bar as the place inside.
                QTabBar *bar = navigator->InspectorSelectorButton();
                QWidget *control = FirstControl(navigator->Inspector(), bar);
                // With the bar as the place inside, the Ctrl keys are sent to the bar itself.
                return control ? control : bar;
            },
            [&] {
                InspectorPane *pane = navigator->currentInspectorPane();
                return pane ? pane->paneClass() : QString();
            } },
          [&] {
              window->hide();
              navigator = std::make_unique<NavigatorWindow>(&manager, devices.path());
              navigator->Open();
              navigator->show();
              navigator->activateWindow();
              ASSERT_TRUE(QTest::qWaitForWindowActive(navigator.get(), TestSupport::kProgramWaitMs));
              // The inspector's bar is waited for only after the device's row has been selected.
              navigator->DeviceList()->setSelectedRow(navigator->DeviceList()->RowForDevice(node.get()));
              ASSERT_TRUE(TestSupport::waitFor([&] { return navigator->InspectorSelectorButton()->isVisible(); }));
          } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.panel.name);
        ASSERT_NO_FATAL_FAILURE(row.open());
        // A fatal failure in either check ends that check alone, and the next case still runs; a
        // panel that fails to open ends the whole test.
        ExpectNamedAndRinged(row.panel);
        WalkByKeyboard(row.panel);
    }
    // Taken down while the manager, the node and the folder it was built on still exist.
    navigator.reset();
}
