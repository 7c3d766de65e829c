// The inspector's pages walked by keys alone: Tab from a page's last field
// reaches Cancel and then Apply, as the editors' pages reach Revert and Apply.
#include "NavigatorFixture.h"
#include "LayoutFit.h"
#include "TabWalk.h"
#include "TestSupport.h"
#include "controls/lists/SuperListBox.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/containers/WindowFit.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"
#include "navigator/shows/ShowListModel.h"
#include "shows/ShowTestSupport.h"
#include "navigator/inspectors/touchscreen/VeyraSettingsInspector.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTabBar>
#include <QTest>

namespace {

class InspectorKeys : public NavigatorFixture
{
protected:
    void OpenOn(Device *device, int tab)
    {
        Open();
        window->resize(1280, 800);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
        Select(device);
        ASSERT_EQ(window->inspectedDevice(), device);
        QTabBar *tabs = window->InspectorSelectorButton();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
    void Type(SuperTextField *field, const QString &text)
    {
        ASSERT_TRUE(field && field->isVisible() && field->isEnabled());
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
        ASSERT_TRUE(window->Button("InspectorApplyButton")->isEnabled()) << "the edit waits for Apply";
    }
    // From the inspector's tab bar, through the page shown, to Cancel and Apply and out.
    std::string Walk(SuperTextField *field)
    {
        return TestSupport::FormTabWalk(window->InspectorSelectorButton(), window->currentInspectorPane(),
                                        field, window->Button("InspectorCancelButton"),
                                        window->Button("InspectorApplyButton"));
    }
    template<class Pane> Pane *Shown() const { return qobject_cast<Pane *>(window->currentInspectorPane()); }
};

} // namespace

// Each page with Cancel and Apply, the page built for the device chosen
// first and one built after another device's page (a pane made later ends
// the window's chain again).
TEST_F(InspectorKeys, TabFromThePagesLastFieldReachesCancelThenApply)
{
    auto *stage = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
    auto screen = std::make_shared<Touchscreen>();
    screen->deviceName->setValue(QStringLiteral("Lobby"));
    screen->serial = QStringLiteral("07A1");
    screen->onlineState = Device::kStateOnline;
    manager->AddDevice(screen);

    ASSERT_NO_FATAL_FAILURE(OpenOn(stage, 3));
    {
        SCOPED_TRACE("controller's Settings");
        auto *pane = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(pane);
        ASSERT_NO_FATAL_FAILURE(Type(pane->nameControls().DeviceNameField, QStringLiteral("Stage P")));
        EXPECT_EQ(Walk(pane->nameControls().DeviceNameField), "");
        window->Button("InspectorCancelButton")->click();
    }
    {
        SCOPED_TRACE("touchscreen's Settings, after the controller's");
        Select(screen.get());
        QTabBar *tabs = window->InspectorSelectorButton();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        auto *pane = Shown<VeyraSettingsInspector>();
        ASSERT_TRUE(pane);
        ASSERT_NO_FATAL_FAILURE(Type(pane->StationNumberField(), QStringLiteral("7")));
        EXPECT_EQ(Walk(pane->StationNumberField()), "");
        window->Button("InspectorCancelButton")->click();
    }
    {
        SCOPED_TRACE("controller's Settings, made again");
        Select(stage);
        QTabBar *tabs = window->InspectorSelectorButton();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        auto *pane = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(pane);
        ASSERT_NO_FATAL_FAILURE(Type(pane->nameControls().DeviceNameField, QStringLiteral("Stage Q")));
        EXPECT_EQ(Walk(pane->nameControls().DeviceNameField), "");
    }
}

// A switch between two controllers keeps the page (the pane is reused) and
// need not put Cancel and Apply after it again; a row the page gained since
// (made after the window's chain was last set, so standing at its end) is
// put before them all the same.
TEST_F(InspectorKeys, ARowMadeOnAReusedPageStandsBeforeCancelAndApply)
{
    auto *stage = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
    auto *booth = Add<Morvantis>(QStringLiteral("Booth"), Device::kStateOnline);
    ASSERT_NO_FATAL_FAILURE(OpenOn(stage, 3));
    auto *pane = Shown<MorvantisSettingsInspector>();
    ASSERT_TRUE(pane);
    auto *row = new SuperTextField(pane->nameControls().DeviceNameField->parentWidget());
    row->setGeometry(pane->nameControls().DeviceNameField->geometry().translated(0, 4));
    row->show();

    Select(booth);
    ASSERT_EQ(Shown<MorvantisSettingsInspector>(), pane) << "the page was made again, not reused";
    ASSERT_NO_FATAL_FAILURE(Type(pane->nameControls().DeviceNameField, QStringLiteral("Booth P")));
    EXPECT_EQ(Walk(row), "");
}

// Return and Enter on a show in the window open it, as a double press does:
// the inspector area's Return (Apply) shortcut leaves them to the show list.
TEST_F(InspectorKeys, ReturnAndEnterOnAShowOpenIt)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    for (const char *name : { "Gala", "Encore" })
        ASSERT_TRUE(ShowTest::MakeShow(device, QString::fromLatin1(name)));
    auto controller = ShowTest::ControllerAt(device, QStringLiteral("Rack 1"));
    manager->AddDevice(controller);
    QStringList opened;
    DeviceServices::SetEditorWindowInvoker([&](Morvantis *c, const QString &path) {
        opened.append(c->deviceName->value().toString() + u'|' + path);
    });
    ASSERT_NO_FATAL_FAILURE(OpenOn(controller.get(), 2));
    auto *pane = Shown<MorvantisShowInspector>();
    ASSERT_TRUE(pane);
    ASSERT_TRUE(TestSupport::waitFor([&] { return pane->showModel()->RowCount() == 2; }));
    SuperListBox *list = pane->ShowList();
    list->setSelectedRow(pane->showModel()->RowOfName(QStringLiteral("Encore")));
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList({ "Rack 1|shows/Encore/" })) << "Return";
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opened.size(), 2) << "Enter opens it too";
}

// In the least window (an 800 x 600 screen, at scale 1 and 2) the Shows
// page's six toolbar buttons stand whole inside the inspector's view, in two
// rows where one does not fit: the row ran past the pane, its last buttons
// under a sideways scroll.
TEST_F(InspectorKeys, InTheLeastWindowTheShowsToolbarStaysInItsPane)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    auto controller = ShowTest::ControllerAt(device, QStringLiteral("Rack 1"));
    manager->AddDevice(controller);
    ASSERT_NO_FATAL_FAILURE(OpenOn(controller.get(), 2));
    // The whole screen, as a user makes the window on a small one.
    window->resize(window->screen()->availableGeometry().size());
    QCoreApplication::processEvents();
    auto *pane = Shown<MorvantisShowInspector>();
    ASSERT_TRUE(pane);
    ScrollContainer *inspector = window->Inspector();
    if (auto *across = qobject_cast<QScrollArea *>(window->centralWidget()))
        across->ensureWidgetVisible(inspector, 0, 0);
    QCoreApplication::processEvents();
    const QString where = QStringLiteral("in a window %1 x %2").arg(window->width()).arg(window->height());
    EXPECT_FALSE(inspector->ScrollBarH()->isVisible()) << where.toStdString() << ": the page scrolls sideways";
    QWidget *canvas = inspector->ScrollCanvas();
    for (QToolButton *button : { pane->EditButton(), pane->ActivateButton(), pane->NewButton(), pane->DeleteButton(),
                                 pane->DownloadButton(), pane->UploadButton() }) {
        const QRect place(button->mapTo(canvas, QPoint(0, 0)), button->size());
        EXPECT_TRUE(canvas->rect().contains(place))
            << where.toStdString() << ": " << button->text().toStdString() << " at " << place.x() << ","
            << place.y() << " " << place.width() << " x " << place.height() << " past the pane's "
            << canvas->width();
    }
}

// On an 800 x 600 screen (ctest runs the case at scale 2 too, where the free
// area is 400 x 300 of the window's units) the Shows page is lower than its
// least height: it scrolls, and its toolbar's rows, buttons and list stand
// apart, each whole (the page was squeezed and the toolbar's two rows lay over
// each other, their captions cut).
TEST_F(InspectorKeys, InTheLeastWindowTheShowsToolbarsRowsStandApart)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    auto controller = ShowTest::ControllerAt(device, QStringLiteral("Rack 1"));
    manager->AddDevice(controller);
    ASSERT_NO_FATAL_FAILURE(OpenOn(controller.get(), 2));
    const QSize screen = (QSizeF(800, 600) / window->devicePixelRatioF()).toSize();
    window->resize(screen - QSize(0, 50));
    QCoreApplication::processEvents();
    auto *pane = Shown<MorvantisShowInspector>();
    ASSERT_TRUE(pane);
    const QString where = QStringLiteral("in a window %1 x %2").arg(window->width()).arg(window->height());
    auto *toolbar = pane->findChild<QWidget *>(QStringLiteral("ShowToolbar"));
    ASSERT_TRUE(toolbar);
    QList<QWidget *> rows;
    for (QWidget *row : toolbar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        rows << row;
    QList<QWidget *> parts { toolbar, pane->findChild<QWidget *>(QStringLiteral("ShowList")) };
    EXPECT_EQ(LayoutFit::Overlaps(rows).join(u'\n').toStdString(), "") << where.toStdString();
    EXPECT_EQ(LayoutFit::Overlaps(parts).join(u'\n').toStdString(), "") << where.toStdString();
    for (QToolButton *button : { pane->EditButton(), pane->ActivateButton(), pane->NewButton(), pane->DeleteButton(),
                                 pane->DownloadButton(), pane->UploadButton() })
        EXPECT_GE(button->height(), button->minimumSizeHint().height())
            << where.toStdString() << ": " << button->text().toStdString() << " squeezed";
    ScrollContainer *inspector = window->Inspector();
    EXPECT_GE(pane->height(), pane->minimumSizeHint().height()) << where.toStdString();
    EXPECT_EQ(inspector->ScrollBarV()->isVisible(), pane->height() > inspector->ScrollCanvas()->height())
        << where.toStdString() << ": a page taller than the view scrolls";
}

// In the least window the keys walk the side bar, scrolled down, and back:
// Shift+Tab onto Search shows the field whole in the side bar's view and in
// the window's (the side bar stopped at its text cursor, the field's top out
// of view), as Tab shows every control it reaches.
TEST_F(InspectorKeys, InTheLeastWindowShiftTabBackOntoSearchShowsItWhole)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    auto *stage = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
    ASSERT_NO_FATAL_FAILURE(OpenOn(stage, 0));
    window->resize((QSizeF(800, 600) / window->devicePixelRatioF()).toSize() - QSize(0, 50));
    QCoreApplication::processEvents();
    const auto wholly = [](QWidget *control) {
        for (QWidget *up = control->parentWidget(); up; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up);
                area && !area->viewport()->rect().contains(QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size())))
                return false;
        return true;
    };
    QWidget *search = window->MainSearchField();
    QWidget *groups = window->findChild<QWidget *>(QStringLiteral("FilterGroupListbox"));
    ASSERT_TRUE(groups);
    groups->setFocus(Qt::TabFocusReason);
    // Where the walk down the side bar left it: at its foot.
    auto *side = window->findChild<QScrollArea *>(QStringLiteral("FilterScrollContainer"));
    ASSERT_TRUE(side);
    side->verticalScrollBar()->setValue(side->verticalScrollBar()->maximum());
    std::string walk = TestSupport::ControlName(QApplication::focusWidget());
    for (int press = 0; press < 20 && QApplication::focusWidget() != search; ++press) {
        QWidget *now = TestSupport::PressTab(false);
        walk += " < " + TestSupport::ControlName(now);
        EXPECT_TRUE(wholly(now)) << walk;
    }
    ASSERT_EQ(QApplication::focusWidget(), search) << walk;
}

// A letter typed into Search with an edit pending hides the inspected device
// and asks before it leaves; the question offers Cancel, as the close's does,
// and Cancel keeps the device's page and its edit, the letter in Search and
// the keys there for the next one (asked with Apply and Discard alone).
TEST_F(InspectorKeys, SearchTypedWithAnEditPendingAsksWithCancelAndKeepsTheLetter)
{
    auto *stage = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
    Add<Morvantis>(QStringLiteral("Lobby"), Device::kStateOnline);
    ASSERT_NO_FATAL_FAILURE(OpenOn(stage, 3));
    auto *page = Shown<MorvantisSettingsInspector>();
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(Type(page->nameControls().DeviceNameField, QStringLiteral("Stage 2")));
    SuperTextField *search = window->MainSearchField();
    search->setFocus(Qt::TabFocusReason);
    hooks.messages.clear();
    hooks.answerNextMessages({ 2 });
    QTest::keyClick(search, Qt::Key_L);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(hooks.messages.first().buttons, QStringList({ "Apply", "Discard", "Cancel" }));
    EXPECT_EQ(search->text(), QStringLiteral("l")) << "the letter stays";
    EXPECT_EQ(window->inspectedDevice(), stage) << "Cancel stays on the page";
    EXPECT_TRUE(stage->deviceName->changed()) << "with its edit";
    EXPECT_TRUE(window->Button("InspectorApplyButton")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_O);
    EXPECT_EQ(search->text(), QStringLiteral("lo")) << "the next letter goes on";
}

// After Cancel on the leaving question the list agrees with the inspector:
// the device whose page the user stays on keeps its row, chosen, though the
// letter kept in Search matches it no longer (the list read "No matches."
// beside Stage's page and its edit); the next letter asks nothing again.
// Once the user leaves it for another device the filters decide its row again.
TEST_F(InspectorKeys, AfterCancelTheListKeepsTheRowOfThePageTheUserStaysOn)
{
    const struct
    {
        const char *name;
        Qt::Key letter, next;
        QStringList othersListed; // by the letters alone
    } cases[] = {
        { "a letter another device matches", Qt::Key_L, Qt::Key_O, { "Lobby" } },
        { "a letter no device matches", Qt::Key_X, Qt::Key_Y, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *stage = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
        auto *lobby = Add<Morvantis>(QStringLiteral("Lobby"), Device::kStateOnline);
        ASSERT_NO_FATAL_FAILURE(OpenOn(stage, 3));
        auto *page = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(page);
        ASSERT_NO_FATAL_FAILURE(Type(page->nameControls().DeviceNameField, QStringLiteral("Stage 2")));
        SuperTextField *search = window->MainSearchField();
        search->setFocus(Qt::TabFocusReason);
        hooks.messages.clear();
        hooks.answerNextMessages({ 2 }); // Cancel
        QTest::keyClick(search, c.letter);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
        QCoreApplication::processEvents();
        ASSERT_EQ(window->inspectedDevice(), stage);
        EXPECT_TRUE(stage->deviceName->changed());
        const auto listed = [&] {
            QStringList names;
            for (Device *device : window->visibleDevices())
                names << device->deviceName->value().toString();
            names.sort();
            return names;
        };
        QStringList expected = c.othersListed + QStringList { "Stage" };
        expected.sort();
        EXPECT_EQ(listed(), expected) << "the list beside Stage's page";
        EXPECT_GE(RowOf(stage), 0);
        EXPECT_EQ(window->FirstSelectedDevice(), stage) << "its row chosen, as the inspector shows it";
        QTest::keyClick(search, c.next);
        QCoreApplication::processEvents();
        EXPECT_EQ(hooks.messages.size(), 1) << "the next letter asks nothing again";
        EXPECT_EQ(window->inspectedDevice(), stage);
        EXPECT_EQ(window->FirstSelectedDevice(), stage);
        // Leaving it for another device, its edit discarded: the letters decide its row.
        search->clear();
        QCoreApplication::processEvents();
        hooks.answerNextMessages({ 1 }); // Discard
        Select(lobby);
        ASSERT_TRUE(TestSupport::waitFor([&] { return window->inspectedDevice() == lobby; }));
        QTest::keyClick(search, c.letter);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !listed().contains("Stage"); }))
            << listed().join(", ").toStdString();
        window.reset();
        manager->RemoveDevice(stage);
        manager->RemoveDevice(lobby);
    }
}
