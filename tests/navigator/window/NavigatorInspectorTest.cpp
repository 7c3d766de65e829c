// The window as inspector host: what the user sees of the host's choices (label,
// tabs, View menu, the embedded pane, Apply and Cancel) and what rebuilds it.
#include "LayoutFit.h"
#include "MulticastListener.h"
#include "NavigatorFixture.h"
#include "PrivateNetwork.h"
#include "ScrollBarChecks.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/ScrollContainer.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace {

class Host : public NavigatorFixture
{
protected:
    QString PaneClass() const
    {
        InspectorPane *pane = window->currentInspectorPane();
        return pane ? pane->paneClass() : QStringLiteral("-");
    }
    QStringList Tabs() const
    {
        QStringList tabs;
        QTabBar *bar = window->InspectorSelectorButton();
        for (int i = 0; i < bar->count(); ++i)
            tabs.append(bar->tabText(i) + (bar->isTabEnabled(i) ? "" : " (off)"));
        return tabs;
    }
    // "caption key" per item, "-" for a separator, "caption ✓" when checked.
    QStringList ViewItems() const
    {
        window->MenuBarSelected();
        QStringList items;
        for (QAction *action : window->ViewMenu()->actions()) {
            if (action->isSeparator()) {
                items.append("-");
                continue;
            }
            QString text = action->text();
            if (!action->shortcut().isEmpty())
                text += " " + action->shortcut().toString();
            if (action->isChecked())
                text += " ✓";
            items.append(text);
        }
        return items;
    }
    QAction *ViewItem(const QString &caption) const
    {
        for (QAction *action : window->ViewMenu()->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }
    void ClickTab(int index)
    {
        QTabBar *bar = window->InspectorSelectorButton();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    QColor DetailsColour() const { return window->DetailsLabel()->palette().color(QPalette::WindowText); }
    bool ApplyOn() const { return window->Button("InspectorApplyButton")->isEnabled(); }
    bool CancelOn() const { return window->Button("InspectorCancelButton")->isEnabled(); }
};

} // namespace

TEST_F(Host, OpensOnNothingSelected)
{
    Add<Morvantis>("Stage", Device::kStateOnline);
    Open();
    window->show();
    EXPECT_EQ(window->DetailsLabel()->text(), "Nothing Selected");
    EXPECT_EQ(DetailsColour(), ColorExtensions::UIColor(18));
    EXPECT_FALSE(window->InspectorSelectorButton()->isVisible());
    EXPECT_EQ(ViewItems(), QStringList({ "No Tabs Available", "-", "-" }));
    EXPECT_FALSE(ViewItem("No Tabs Available")->isEnabled());
    EXPECT_EQ(PaneClass(), "-");
    EXPECT_EQ(window->inspectedDevice(), nullptr);
    EXPECT_FALSE(ApplyOn());
    EXPECT_FALSE(CancelOn());
}

TEST_F(Host, EachKindShowsItsNameTabsViewMenuAndPane)
{
    struct Case
    {
        const char *name;
        std::function<Device *()> add;
        QStringList tabs;
        QStringList view;
        const char *pane;
    };
    const QStringList controllerView { "Overview Ctrl+1", "Display Ctrl+2", "Shows Ctrl+3", "Settings Ctrl+0", "-",
                                       "-" };
    const Case cases[] = {
        { "connected controller", [&] { return Add<Morvantis>("Stage", Device::kStateOnline); },
          { "Overview", "Display", "Shows", "Settings" }, controllerView, "MorvantisOverviewInspector" },
        { "controller without its WebSocket",
          [&] { return Add<Morvantis>("Stage", Device::kStateLiveConnectionClosed); },
          { "Overview", "Display (off)", "Shows (off)", "Settings" }, controllerView, "MorvantisOverviewInspector" },
        { "first-generation controller", [&] { return Add<Morvantis>("Old", Device::kStateFirstGeneration, 10); },
          { "Overview", "Display (off)", "Shows (off)", "Settings" }, controllerView, "MorvantisOverviewInspector" },
        { "node", [&] { return Add<Node>("Rack", Device::kStateOnline); },
          { "Overview", "Modules", "File", "Settings" },
          { "Overview Ctrl+1", "Modules Ctrl+2", "File Ctrl+3", "Settings Ctrl+0", "-", "-" },
          "NodeOverviewInspector" },
        { "touchscreen", [&] { return Add<Touchscreen>("Lobby", Device::kStateOffline); },
          { "Overview", "Settings" }, { "Overview Ctrl+1", "Settings Ctrl+0", "-", "-" }, "VeyraOverviewInspector" },
        { "unknown device", [&] { return Add<UnknownDevice>("Placeholder", Device::kStateOffline); },
          { "Overview" }, { "No Tabs Available", "-", "-" }, "UnknownOverviewInspector" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        manager->devices.clear();
        Device *device = c.add();
        Open();
        window->show();
        Select(device);
        EXPECT_EQ(window->inspectedDevice(), device);
        EXPECT_EQ(window->DetailsLabel()->text(), device->deviceName->value().toString());
        EXPECT_EQ(DetailsColour(), ColorExtensions::UIColor(22));
        EXPECT_TRUE(window->InspectorSelectorButton()->isVisible());
        EXPECT_EQ(Tabs(), c.tabs);
        QStringList view = c.view;
        if (view.first() != "No Tabs Available")
            view.first() += " ✓";
        EXPECT_EQ(ViewItems(), view);
        EXPECT_EQ(PaneClass(), c.pane);
        EXPECT_FALSE(ApplyOn());
    }
}

// The inspected device's name keeps its colour for the appearance in use: set
// at selection, it must follow a change of appearance made afterwards.
TEST_F(Host, TheInspectedNameFollowsTheAppearance)
{
    Device *device = Add<Morvantis>("Stage", Device::kStateOnline);
    Open();
    window->show();
    const QColor lightName = ColorExtensions::UIColor(22);
    Select(device);
    TestSupport::inEachAppearance([&](const QString &look) {
        if (look == QLatin1String("dark")) {
            ASSERT_NE(ColorExtensions::UIColor(22), lightName) << "the table has a dark twin";
        }
        EXPECT_EQ(DetailsColour(), ColorExtensions::UIColor(22)) << qPrintable(look);
    });
    List()->setSelectedRow(-1);
    TestSupport::inEachAppearance([&](const QString &look) {
        EXPECT_EQ(DetailsColour(), ColorExtensions::UIColor(18)) << qPrintable(look) << ": Nothing Selected, dimmed";
    });
}

TEST_F(Host, TabPressesAndViewItemsChooseThePaneWhichServesTheNextDeviceToo)
{
    Morvantis *a = Add<Morvantis>("Alpha", Device::kStateOnline);
    Morvantis *b = Add<Morvantis>("Bravo", Device::kStateOnline);
    Node *node = Add<Node>("Rack", Device::kStateOnline);
    Open();
    window->show();
    Select(a);
    ClickTab(2);
    EXPECT_EQ(PaneClass(), "MorvantisShowInspector");
    // The shows pane fills the inspector without a scroll bar.
    EXPECT_FALSE(window->Inspector()->scrollBarVisible());
    ViewItem("Display")->trigger();
    EXPECT_EQ(window->InspectorSelectorButton()->currentIndex(), 1);
    EXPECT_EQ(PaneClass(), "MorvantisDisplayInspector");
    EXPECT_TRUE(ViewItems().contains("Display Ctrl+2 ✓"));
    EXPECT_EQ(ViewItems().filter("✓").size(), 1);

    // Another controller on the same tab keeps the pane and binds it anew.
    QPointer<InspectorPane> pane = window->currentInspectorPane();
    Select(b);
    EXPECT_EQ(window->currentInspectorPane(), pane.data());
    EXPECT_EQ(window->InspectorSelectorButton()->currentIndex(), 1);
    EXPECT_EQ(window->DetailsLabel()->text(), "Bravo");
    EXPECT_EQ(window->inspectedDevice(), b);

    // "Settings" carries over to a node by its caption; "Display" does not.
    Select(a);
    ViewItem("Settings")->trigger();
    Select(node);
    EXPECT_EQ(window->InspectorSelectorButton()->currentIndex(), 3);
    EXPECT_EQ(PaneClass(), "NodeSettingsInspector");
    // The pane asks for a module: the ports tab opens on it.
    window->ShowInspectorForNodePort(3);
    EXPECT_EQ(PaneClass(), "NodePortsInspector");
    EXPECT_EQ(window->inspectorCore()->lastModuleIndex(), 3);
    FlushDeletes();
    EXPECT_TRUE(pane.isNull());

    // Nothing selected: the tab bar hides and the pane goes.
    List()->setSelectedRow(-1);
    EXPECT_EQ(window->DetailsLabel()->text(), "Nothing Selected");
    EXPECT_FALSE(window->InspectorSelectorButton()->isVisible());
    EXPECT_EQ(PaneClass(), "-");
}

// A pane has the scroll bar only while it does not fit the inspector; beside a
// pane that fits there is no empty bar, and the pane takes its width.
TEST_F(Host, APaneHasAScrollBarOnlyWhenItDoesNotFit)
{
    Morvantis *controller = Add<Morvantis>("Stage", Device::kStateOnline);
    Node *node = Add<Node>("Rack", Device::kStateOnline);
    Open();
    window->show();
    ScrollContainer *view = window->Inspector();
    const struct
    {
        const char *name;
        Device *device;
        int tab;
        int height;
        bool fits;
    } cases[] = {
        { "controller overview, tall", controller, 0, 1000, true },
        { "controller overview, short", controller, 0, 560, false },
        { "node overview, short", node, 0, 560, false },
        { "node overview, tall", node, 0, 1000, true },
    };
    for (const auto &c : cases) {
        // Wide enough for the overview's controls with the bar beside them.
        window->resize(1100, c.height);
        Select(c.device);
        window->ShowInspectorTab(c.tab);
        QCoreApplication::processEvents();
        QWidget *pane = view->currentPanel();
        ASSERT_TRUE(pane) << c.name;
        ASSERT_NO_FATAL_FAILURE(TestSupport::ExpectScrollBarOnlyWhenNeeded(view, pane, c.fits, c.name));
    }
}

TEST_F(Host, TheInspectedDeviceChangingStateOrLeavingTheListRebuilds)
{
    Morvantis *stage = Add<Morvantis>("Stage", Device::kStateOnline);
    Add<Touchscreen>("Lobby", Device::kStateOnline);
    Open();
    window->show();
    Select(stage);
    ClickTab(1);
    ASSERT_EQ(PaneClass(), "MorvantisDisplayInspector");

    // The WebSocket drops: Display is off, the overview takes over.
    stage->onlineState = Device::kStateLiveConnectionClosed;
    manager->NotifyDeviceChangedState(stage);
    ASSERT_TRUE(TestSupport::waitFor([&] { return PaneClass() == "MorvantisOverviewInspector"; }));
    EXPECT_EQ(Tabs(), QStringList({ "Overview", "Display (off)", "Shows (off)", "Settings" }));
    EXPECT_EQ(window->InspectorSelectorButton()->currentIndex(), 0);

    // Its row goes: nothing is selected, nothing inspected.
    manager->RemoveDevice(stage);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->DetailsLabel()->text() == "Nothing Selected"; }));
    EXPECT_EQ(PaneClass(), "-");
    EXPECT_EQ(window->inspectedDevice(), nullptr);
}

TEST_F(Host, EditStatesDriveTheButtonsAndTheQuestionComesOnLeaving)
{
    Morvantis *stage = Add<Morvantis>("Stage", Device::kStateOnline);
    Touchscreen *lobby = Add<Touchscreen>("Lobby", Device::kStateOnline);
    Open();
    window->show();
    Select(stage);
    ClickTab(3);
    ASSERT_EQ(PaneClass(), "MorvantisSettingsInspector");

    stage->deviceName->setUserValue(true, QStringLiteral("Front"));
    stage->ValueCheckTouched();
    EXPECT_TRUE(ApplyOn());
    EXPECT_TRUE(CancelOn());
    // Cancel discards through the device; the buttons follow its report.
    QTest::mouseClick(window->Button("InspectorCancelButton"), Qt::LeftButton);
    EXPECT_FALSE(stage->deviceName->changed());
    stage->ValueCheckTouched();
    EXPECT_FALSE(ApplyOn());
    EXPECT_FALSE(CancelOn());

    // Valid edits and another row: the question; Discard reverts, the new device shows.
    stage->deviceName->setUserValue(true, QStringLiteral("Front"));
    hooks.answerNextMessages({ 1 });
    Select(lobby);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->inspectedDevice() == lobby; }));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "Do you want to Apply the unsaved changes?");
    EXPECT_FALSE(stage->deviceName->changed());
    EXPECT_EQ(window->DetailsLabel()->text(), "Lobby");
    EXPECT_EQ(PaneClass(), "VeyraSettingsInspector");
}

namespace {

class HostOnTheGroup : public Host
{
protected:
    PrivateNetwork network;
};

} // namespace

TEST_F(HostOnTheGroup, ApplySendsTheTouchscreensSetDatagram)
{
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    QList<QByteArray> heard;
    MulticastListener listener([&](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            heard.append(QByteArray::fromHex(parts[2]));
    });
    ASSERT_TRUE(listener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
        << qPrintable(listener.errorString());
    ASSERT_TRUE(listener.waitForJoined()) << listener.readAllStandardError().constData();

    auto screen = std::make_shared<Touchscreen>();
    screen->UpdateFromPingString(QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4097||x|"
                                                "00:1a:2b:3c:4d:5e|192.168.1.10|5")
                                     .split(QLatin1Char('|')),
                                 QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString());
    screen->onlineState = Device::kStateOnline;
    manager->AddDevice(screen);
    Open();
    window->show();
    Select(screen.get());
    ClickTab(1);
    screen->stationID->setUserValue(true, QStringLiteral("7"));
    screen->ValueCheckTouched();
    ASSERT_TRUE(ApplyOn());
    QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
    ASSERT_TRUE(listener.waitFor([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard.first(), "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby|192.168.1.10|7");
    EXPECT_FALSE(screen->stationID->changed());
}

// Where an 800 x 600 screen has the window come up (800 x 550), every page of
// every kind keeps its controls whole and within the scrolled reach of the
// inspector, and a control the focus moves to, by the program or by Tab,
// comes wholly into view.
TEST_F(Host, AtTheSmallestWindowEveryPageReachesItsControlsAndFollowsTheFocus)
{
    Morvantis *controller = Add<Morvantis>("Stage", Device::kStateOnline);
    Morvantis *thirdGeneration = Add<Morvantis>("Rig", Device::kStateOnline, 0x2040);
    Morvantis *firstGeneration = Add<Morvantis>("Old", Device::kStateFirstGeneration, 10);
    Morvantis *locked = Add<Morvantis>("Booth", Device::kStateOnline);
    locked->hasPassword->setValue(true);
    Node *node = Add<Node>("Rack", Device::kStateOnline);
    Touchscreen *touchscreen = Add<Touchscreen>("Lobby", Device::kStateOnline);
    UnknownDevice *unknown = Add<UnknownDevice>("Placeholder", Device::kStateOnline);
    Open();
    window->show();
    window->resize(800, 550);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    ScrollContainer *view = window->Inspector();
    QWidget *canvas = view->ScrollCanvas();
    ASSERT_LT(view->width(), 536) << "the case proves nothing where the design's width fits";
    const struct
    {
        const char *page;
        Device *device;
        int tab;
        const char *pane;
    } pages[] = {
        { "controller overview", controller, 0, "MorvantisOverviewInspector" },
        { "controller display", controller, 1, "MorvantisDisplayInspector" },
        { "controller shows", controller, 2, "MorvantisShowInspector" },
        { "controller settings", controller, 3, "MorvantisSettingsInspector" },
        { "third-generation controller overview", thirdGeneration, 0, "MorvantisOverviewInspector" },
        { "third-generation controller display", thirdGeneration, 1, "MorvantisDisplayInspector" },
        { "first-generation controller overview", firstGeneration, 0, "MorvantisOverviewInspector" },
        { "locked controller's password", locked, 1, "MorvantisPasswordInspector" },
        { "node overview", node, 0, "NodeOverviewInspector" },
        { "node modules", node, 1, "NodePortsInspector" },
        { "node file", node, 2, "NodeFileInspector" },
        { "node settings", node, 3, "NodeSettingsInspector" },
        { "touchscreen overview", touchscreen, 0, "VeyraOverviewInspector" },
        { "touchscreen settings", touchscreen, 1, "VeyraSettingsInspector" },
        { "unknown device", unknown, 0, "UnknownOverviewInspector" },
    };
    const auto scrollHome = [&] {
        view->ScrollBarH()->setValue(0);
        view->setCurrentScrollPosition(0);
    };
    // Wholly in view, or, larger than the view, from its top-left.
    const auto inView = [&](QWidget *control) {
        const QRect place(control->mapTo(canvas, QPoint(0, 0)), control->size());
        const QRect shown = place & canvas->rect();
        return shown.topLeft() == place.topLeft()
            && (shown == place || shown.width() == canvas->width() || shown.height() == canvas->height());
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        Select(p.device);
        window->ShowInspectorTab(p.tab);
        // Each row that stacks asks its holders in turn, a pass each.
        for (int pass = 0; pass < 10; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(PaneClass(), p.pane);
        QWidget *pane = view->currentPanel();
        ASSERT_NE(pane, nullptr);
        // What the page shows: every control, picture and text (the widgets holding no others).
        QList<QWidget *> controls;
        for (QWidget *w : pane->findChildren<QWidget *>()) {
            const auto inside = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            const bool leaf = std::none_of(inside.begin(), inside.end(), [&](QWidget *c) { return c->isVisibleTo(pane); });
            if (w->isVisibleTo(pane) && (leaf || (w->focusPolicy() & Qt::TabFocus)))
                controls.append(w);
        }
        ASSERT_FALSE(controls.isEmpty());
        const int reachX = (view->ScrollBarH()->isVisible() ? view->ScrollBarH()->maximum() : 0) + canvas->width();
        const int reachY = (view->ScrollBarV()->isVisible() ? view->ScrollBarV()->maximum() : 0) + canvas->height();
        for (QWidget *control : controls) {
            const std::string name = control->objectName().toStdString() + " " + control->accessibleName().toStdString();
            const QRect place(control->mapTo(pane, QPoint(0, 0)), control->size());
            for (QWidget *holder = control->parentWidget(); holder != pane->parentWidget();
                 holder = holder->parentWidget())
                EXPECT_TRUE(holder->rect().contains(QRect(control->mapTo(holder, QPoint(0, 0)), control->size())))
                    << name << " cut by " << holder->objectName().toStdString();
            EXPECT_LE(place.right(), reachX - 1) << name << " beyond the reach across";
            EXPECT_LE(place.bottom(), reachY - 1) << name << " beyond the reach down";
            if (!control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
                continue;
            List()->setFocus();
            scrollHome();
            control->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            ASSERT_TRUE(control->hasFocus()) << name;
            EXPECT_TRUE(inView(control)) << name << " focused, out of view";
        }
        // By Tab from the page's first control: each one it reaches comes into view.
        scrollHome();
        QWidget *first = nullptr;
        for (QWidget *control : controls)
            if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) {
                first = control;
                break;
            }
        if (!first)
            continue;
        List()->setFocus();
        first->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < controls.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (!now || !pane->isAncestorOf(now))
                break;
            EXPECT_TRUE(inView(now)) << now->objectName().toStdString() << " reached by Tab, out of view";
        }
    }
}

// A page whose only content is a notice has no control the keyboard could
// scroll to: at the 800 x 600 screen's window, and at the least window (where
// the 800 x 600 screen at scale 2 leaves it), the sentence wraps to the
// inspector and is shown whole without scrolling. At 800 x 600 there is
// nothing to scroll across; the least window's inspector is a few pixels
// narrower than the notice's margins and its longest word.
TEST_F(Host, ANoticeAloneOnItsPageWrapsWholeIntoTheInspector)
{
    Morvantis *secondGeneration = Add<Morvantis>("Stage", Device::kStateOnline);
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    const struct
    {
        const char *window;
        QSize size;
        bool fitsAcross;
    } sizes[] = { { "800 x 600", QSize(800, 550), true }, { "least", QSize(400, 275), false } };
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.window);
        window->resize(s.size);
        Select(secondGeneration);
        window->ShowInspectorTab(1);
        QCoreApplication::processEvents();
        ASSERT_EQ(PaneClass(), "MorvantisDisplayInspector");
        ScrollContainer *view = window->Inspector();
        QWidget *canvas = view->ScrollCanvas();
        ASSERT_LT(canvas->width(), 528) << "the case proves nothing where the placed width fits";
        auto *sentence = view->currentPanel()->findChild<QLabel *>(QStringLiteral("Morvantis2Label"));
        ASSERT_NE(sentence, nullptr);
        ASSERT_TRUE(sentence->isVisibleTo(canvas));
        if (s.fitsAcross) {
            EXPECT_FALSE(view->ScrollBarH()->isVisible())
                << "nothing to scroll across: the canvas " << canvas->width() << " wide, the page asks for "
                << view->currentPanel()->minimumSizeHint().width();
        }
        const QRect place(sentence->mapTo(canvas, QPoint(0, 0)), sentence->size());
        EXPECT_TRUE(canvas->rect().contains(place)) << "the sentence at " << place.x() << "," << place.y() << " "
                                                    << place.width() << "x" << place.height() << " in a canvas "
                                                    << canvas->width() << " wide";
        // Its wrapped text fits the label: each word and every line it needs.
        const QFontMetrics metrics(sentence->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, sentence->contentsRect().width(), 10000),
                                                  Qt::TextWordWrap, sentence->text());
        EXPECT_LE(needed.width(), sentence->contentsRect().width());
        EXPECT_LE(needed.height(), sentence->contentsRect().height()) << "lines cut at the bottom";
        for (const QString &word : sentence->text().split(u' '))
            EXPECT_LE(metrics.horizontalAdvance(word), sentence->contentsRect().width()) << word.toStdString();
    }
}

// The inspector's pages at the 800 x 600 screen's window stand inside their
// pane: nothing past its right edge (the node's and the touchscreen's
// Gateway stood beyond it, the touchscreen's and the unknown device's
// Overview by their captions' column and the texts beside their pictures,
// the node's File by its explanation's fixed width, the password and the
// controller's Overview pages placed at their design's coordinates), no bar
// across. Their rows stack or wrap to the pane's width and the page grows
// down. Not here: pages whose painted views alone are wider than the pane
// (the third generation's Display, 480 of front panel; the node's module
// tiles, four of 119 side by side, on its Modules page and on an Overview
// that shows them).
TEST_F(Host, EveryFlowingPageFitsThePaneAt800x600)
{
    const struct
    {
        const char *name;
        std::function<Device *()> add;
        QList<int> tabs;
    } kinds[] = {
        { "controller", [&] { return Add<Morvantis>("Stage", Device::kStateOnline); }, { 0, 1, 2, 3 } },
        { "controller not connected",
          [&] { return Add<Morvantis>("Stage", Device::kStateLiveConnectionClosed); },
          { 0 } },
        { "third-generation controller",
          [&] { return Add<Morvantis>("Rig", Device::kStateOnline, 0x2040); },
          { 0 } },
        { "first-generation controller",
          [&] { return Add<Morvantis>("Old", Device::kStateFirstGeneration, 10); },
          { 0, 1, 2, 3 } },
        { "locked controller",
          [&] {
              Morvantis *locked = Add<Morvantis>("Booth", Device::kStateOnline);
              locked->hasPassword->setValue(true);
              return locked;
          },
          { 1 } },
        { "node", [&] { return Add<Node>("Rack", Device::kStateOnline); }, { 0, 2, 3 } },
        { "touchscreen", [&] { return Add<Touchscreen>("Lobby", Device::kStateOnline); }, { 0, 1 } },
        { "unknown device", [&] { return Add<UnknownDevice>("Placeholder", Device::kStateOnline); }, { 0 } },
        { "device added by address",
          [&] {
              UnknownDevice *added = Add<UnknownDevice>("Placeholder", Device::kStateOnline);
              added->externalAddress->setUserValue(true, QStringLiteral("stage-rack.example.com"));
              return added;
          },
          { 0 } },
    };
    for (const auto &kind : kinds) {
        window.reset();
        manager->devices.clear();
        Device *device = kind.add();
        Open();
        window->show();
        window->resize(800, 550);
        for (const int tab : kind.tabs) {
            Select(device);
            window->ShowInspectorTab(tab);
            for (int pass = 0; pass < 10; ++pass) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            ScrollContainer *view = window->Inspector();
            QWidget *canvas = view->ScrollCanvas();
            QWidget *pane = view->currentPanel();
            ASSERT_TRUE(pane) << kind.name << " tab " << tab;
            const std::string where = QStringLiteral("%1, %2: a canvas %3 wide, the page %4")
                                          .arg(QLatin1String(kind.name), PaneClass())
                                          .arg(canvas->width())
                                          .arg(pane->width())
                                          .toStdString();
            EXPECT_FALSE(view->ScrollBarH()->isVisible())
                << where << ": the page scrolls across, asking " << pane->minimumSizeHint().width();
            EXPECT_LE(pane->width(), canvas->width()) << where;
            QList<QWidget *> shown;
            for (QWidget *w : pane->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(pane))
                    continue;
                const QRect place(w->mapTo(canvas, QPoint(0, 0)), w->size());
                EXPECT_LE(place.right(), canvas->rect().right())
                    << where << ": " << LayoutFit::Describe(w).toStdString() << " at " << place.x() << ","
                    << place.y() << " " << place.width() << " x " << place.height();
                shown << w;
            }
            // Stacked or wrapped, each caption's text whole and nothing over another.
            for (QWidget *holder : shown + QList<QWidget *> { pane }) {
                QList<QWidget *> children;
                for (QWidget *child : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    if (child->isVisibleTo(pane))
                        children << child;
                for (const QString &fault : LayoutFit::Overlaps(children))
                    ADD_FAILURE() << where << ": " << fault.toStdString();
            }
            QList<QWidget *> texts;
            for (QWidget *w : shown)
                if (qobject_cast<QLabel *>(w))
                    texts << w;
            for (const QString &fault : LayoutFit::CutTexts(texts))
                ADD_FAILURE() << where << ": " << fault.toStdString();
        }
    }
}

// The controller's Settings page at the 800 x 600 screen's window and at the
// least window (where that screen at scale 2 leaves it): its rows stack to
// the inspector's width, so nothing of it stands past the pane (the address
// fields, the Location and Time menus, Set… and Gateway were out of reach
// until scrolled across), no control lies over another, the page is as high
// as its stacked rows and the view scrolls down over all of it; the keys
// still go from control to control in the page's order.
TEST_F(Host, TheControllersSettingsPageStacksItsRowsToTheInspectorsWidth)
{
    Morvantis *controller = Add<Morvantis>("Stage", Device::kStateOnline);
    controller->phyCount = 2;
    controller->interfaceCount->setValue(qint64(2));
    controller->dhcpA->setValue(qint64(0));
    controller->dhcpB->setValue(qint64(0));
    controller->ntpMode->setValue(qint64(2));
    controller->ntpSource->setValue(QStringLiteral("pool.ntp.org"));
    // Its clock read: one not known offers Set… beside Advanced.
    controller->time->setValue(QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    const QStringList order { "DeviceNameField",    "IPModeSingleButton",  "IPModeDualButton",
                              "IPLANADHCPButton",   "IPLANAStaticButton",  "IPLANAAddressField",
                              "IPLANASubnetField",  "GatewayField",        "IPLANBDHCPButton",
                              "IPLANBStaticButton", "IPLANBAddressField",  "IPLANBSubnetField",
                              "DateSetAutoButton",  "DateSetManualButton", "DateSetManualButton1",
                              "DateSourceField",    "DateIntervalMenu",    "FormatDateMenu",
                              "FormatTimeMenu",     "TimeZoneRegionMenu",  "TimeZoneLocationMenu",
                              "IGMPACheckbox",      "IGMPBCheckbox",       "GigabitACheckbox",
                              "GigabitBCheckbox" };
    const struct
    {
        const char *window;
        QSize size;
        bool narrow; // narrower than the rows side by side
    } sizes[] = { { "800 x 600", QSize(800, 550), true },
                  { "least", QSize(400, 275), true },
                  { "1,280 x 800", QSize(1280, 750), false } };
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.window);
        window->resize(s.size);
        Select(controller);
        window->ShowInspectorTab(3);
        // Each row that stacks asks its holders in turn, a pass each.
        for (int pass = 0; pass < 10; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(PaneClass(), "MorvantisSettingsInspector");
        ScrollContainer *view = window->Inspector();
        QWidget *canvas = view->ScrollCanvas();
        auto *pane = qobject_cast<MorvantisSettingsInspector *>(view->currentPanel());
        ASSERT_NE(pane, nullptr);
        const std::string where = QStringLiteral("a canvas %1 x %2, the page %3 x %4")
                                      .arg(canvas->width())
                                      .arg(canvas->height())
                                      .arg(pane->width())
                                      .arg(pane->height())
                                      .toStdString();
        if (s.narrow) {
            ASSERT_LT(canvas->width(), 488)
                << where << ": the case proves nothing where the rows fit side by side";
        }
        EXPECT_FALSE(view->ScrollBarH()->isVisible())
            << where << ": the page scrolls across, asking " << pane->minimumSizeHint().width();
        EXPECT_EQ(pane->width(), canvas->width()) << where;
        EXPECT_EQ(view->contentHeight(), pane->height())
            << where << ": the view scrolls over the page as it is";
        QList<QWidget *> shown;
        for (QWidget *w : pane->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(pane))
                continue;
            const QRect place(w->mapTo(pane, QPoint(0, 0)), w->size());
            EXPECT_TRUE(pane->rect().contains(place))
                << where << ": " << LayoutFit::Describe(w).toStdString() << " at " << place.x() << ","
                << place.y() << " " << place.width() << " x " << place.height();
            // Each one whole inside what holds it.
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                << where << ": " << LayoutFit::Describe(w).toStdString() << " cut by its holder";
            shown << w;
        }
        for (QWidget *holder : shown + QList<QWidget *> { pane }) {
            QList<QWidget *> children;
            for (QWidget *child : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (child->isVisibleTo(pane))
                    children << child;
            for (const QString &fault : LayoutFit::Overlaps(children))
                ADD_FAILURE() << where << ": " << fault.toStdString();
        }
        for (const QString &fault : LayoutFit::CutTexts(shown))
            ADD_FAILURE() << where << ": " << fault.toStdString();
        // The keys' order through the page is the page's own.
        QStringList chain;
        for (QWidget *w = pane->nextInFocusChain(); w != pane && chain.size() < 200;
             w = w->nextInFocusChain())
            if (pane->isAncestorOf(w) && w->isVisibleTo(pane) && (w->focusPolicy() & Qt::TabFocus))
                chain << w->objectName();
        EXPECT_EQ(chain, order) << where;
    }
}
