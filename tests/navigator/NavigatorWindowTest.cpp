#include "PrivateNetwork.h"
#include "navigator/window/NavigatorWindow.h"
#include "ClosingWindows.h"
#include "ReaderListening.h"
#include "RecordingHooks.h"
#include "LayoutFit.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/values/Variant.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/TagFilterButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/FittingRow.h"
#include "controls/containers/WindowFit.h"
#include "controls/help/HelpExtensions.h"
#include "controls/help/HelpPopover.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceServices.h"
#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "device/UnknownDevice.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/window/AddRemoteWindow.h"
#include "navigator/window/IdentifyWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The contrast of a button's caption against its face in a screenshot.
double CaptionContrast(const QImage &shot, const QRect &button)
{
    return TestSupport::strongestContrast(shot, button.adjusted(4, 4, -4, -4));
}

class Navigator : public ::testing::Test
{
protected:
    // First: the registry binds its ports and joins its groups inside it.
    PrivateNetwork network;
    QTemporaryDir dir;
    RecordingHooks hooks;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<NavigatorWindow> window;

    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        PreferencesModule::Initialize(QStringLiteral("ov-navigator-test"));
        manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual, dir.path());
    }
    void TearDown() override
    {
        window.reset();
        manager.reset();
    }

    template<typename T = Touchscreen>
    T *Add(const QString &name, const QString &mac, bool connected, qint64 tag = 0)
    {
        auto device = std::make_shared<T>();
        device->deviceName->setValue(name);
        device->ipAddress->setValue(QStringLiteral("10.0.0.%1").arg(manager->devices.size() + 1));
        device->macAddress = mac;
        device->serial = QString::number(100 + manager->devices.size());
        device->tag = tag;
        device->model = 1;
        device->onlineState = connected ? Device::kStateOnline : Device::kStateOffline;
        device->lastSeen = QDateTime::currentDateTime();
        manager->AddDevice(device);
        return device.get();
    }
    void Open()
    {
        window = std::make_unique<NavigatorWindow>(manager.get(), dir.path());
        window->Open();
    }
    // The window shown and active with one group "G", its list holding the keys.
    SuperListBox *OpenWithAGroupFocused()
    {
        Open();
        window->StoreGroup(QString(), QStringLiteral("G"), QString());
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
        SuperListBox *groups = window->FilterGroupListbox();
        groups->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(groups->hasFocus());
        return groups;
    }
    QString Count(const char *name) { return window->Label(name)->text(); }
    QStringList Names()
    {
        QStringList names;
        for (Device *device : window->visibleDevices())
            names.append(device->deviceName->value().toString());
        return names;
    }
    PreferencesModule::Prefs &Prefs() { return *PreferencesModule::Preferences(); }
};

} // namespace

TEST_F(Navigator, CountLineAndLabels)
{
    Add("Lobby", "00:00:00:00:00:01", true, 4);
    Add("Foyer", "00:00:00:00:00:02", false);
    Add<UnknownDevice>("Mystery", "00:00:00:00:00:03", false);
    Open();
    EXPECT_EQ(window->windowTitle(), "Device Browser");
    EXPECT_EQ(window->DeviceCountLabel()->text(), "3 Devices");
    EXPECT_EQ(window->DeviceCountLabel()->palette().color(QPalette::WindowText),
              ColorExtensions::UIColor(22));
    EXPECT_EQ(Count("FilterTypeTouchscreenCount"), "(2)");
    EXPECT_EQ(Count("FilterTypeMorvantisCount"), "(0)");
    EXPECT_FALSE(window->Checkbox("FilterTypeMorvantisCheckbox")->isEnabled());
    EXPECT_FALSE(window->FilterTypeUnknownGroup()->isCollapsed());
    EXPECT_EQ(Count("FilterConnectedCount"), "(1)");
    EXPECT_EQ(Count("FilterNotConnectedCount"), "(2)");
    EXPECT_TRUE(window->FilterTagButton(3)->isEnabled());
    EXPECT_FALSE(window->FilterTagButton(0)->isEnabled());
    EXPECT_FALSE(window->Button("FilterClearButton")->isEnabled());

    // The user types: the count line turns the warning's orange, legible on
    // the window in both appearances; Clear Filters stays off.
    window->MainSearchField()->setText(QStringLiteral("lob"));
    EXPECT_EQ(window->DeviceCountLabel()->text(), "1 of 3 Devices");
    EXPECT_EQ(window->DeviceCountLabel()->palette().color(QPalette::WindowText),
              ColorExtensions::ToneColor(ColorExtensions::Tone::Warning));
    TestSupport::inEachAppearance([&](const QString &look) {
        EXPECT_GE(TestSupport::shownContrast(window->DeviceCountLabel()), 4.5) << qPrintable(look);
    });
    EXPECT_FALSE(window->Button("FilterClearButton")->isEnabled());
    // With only a search, the connection counts cover every device.
    EXPECT_EQ(Count("FilterNotConnectedCount"), "(2)");
    // Without the unknown device in sight its row collapses.
    EXPECT_TRUE(window->FilterTypeUnknownGroup()->isCollapsed());

    // A press on the count line clears everything.
    QTest::mouseClick(window->DeviceCountLabel(), Qt::LeftButton);
    EXPECT_EQ(window->MainSearchField()->text(), "");
    EXPECT_EQ(window->DeviceCountLabel()->text(), "3 Devices");
}

// What a screen reader hears: the values shown, the captions as they are now,
// and a toggle of a filter box that filters like a click.
TEST_F(Navigator, AssistiveToolsReadTheValuesAndToggleTheFilters)
{
    Add("Lobby", "00:00:00:00:00:01", true, 4);
    Add("Foyer", "00:00:00:00:00:02", false);
    Add<UnknownDevice>("Mystery", "00:00:00:00:00:03", false);
    Open();
    window->show();
    const auto heard = [](QWidget *widget) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
        return reader ? reader->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(heard(window->DeviceCountLabel()), "3 Devices");
    EXPECT_EQ(heard(window->Label("FilterTypeTouchscreenCount")), "(2)");
    EXPECT_EQ(heard(window->Label("DetailsLabel")), window->Label("DetailsLabel")->text());
    EXPECT_EQ(heard(window->Checkbox("FilterTypeTouchscreenCheckbox")), "Veyra");
    EXPECT_EQ(heard(window->Button("FilterClearButton")), "Clear Filters");

    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(window->Checkbox("FilterTypeTouchscreenCheckbox"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->actionInterface(), nullptr);
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Names(), QStringList({ "Lobby", "Foyer" }));
    EXPECT_EQ(heard(window->DeviceCountLabel()), "2 of 3 Devices");
    EXPECT_TRUE(window->Button("FilterClearButton")->isEnabled());
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Names().size(), 3);
}

// On a screen smaller than the window's design (the test screen is 800 x 600)
// the window, its minimum and its Apply button stay on the screen.
TEST_F(Navigator, TheWindowAndItsApplyButtonStayOnASmallScreen)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    Add("Lobby", "00:00:00:00:00:01", true);
    Open();
    window->show();
    QCoreApplication::processEvents();
    const QSize room = window->screen()->availableGeometry().size();
    EXPECT_LE(window->minimumWidth(), room.width()) << window->minimumSizeHint().width();
    EXPECT_LE(window->minimumHeight(), room.height()) << window->minimumSizeHint().height();
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height(), room.height());
    for (const char *name : { "InspectorApplyButton", "InspectorCancelButton" }) {
        QWidget *button = window->Button(name);
        ASSERT_NE(button, nullptr) << name;
        const QRect place(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(window->rect().contains(place)) << name << " at " << place.x() << "," << place.y() << " in "
                                                     << window->width() << " x " << window->height();
    }
}

// At 800 x 550, where an 800 x 600 screen has the window come up, the list
// keeps the names in view and whole, and the controls under it whole, side
// by side; the inspector takes what is left. On a wide window the inspector
// keeps its design width and the list the rest.
TEST_F(Navigator, OnASmallScreenTheNamesAndTheControlsUnderTheListStayWhole)
{
    const QStringList names = { "Main Stage Rack", "Foyer Lights North", "Lobby", "Balcony Left" };
    for (int i = 0; i < names.size(); ++i)
        Add(names[i], QStringLiteral("00:00:00:00:00:0%1").arg(i + 1), i % 2 == 0);
    Open();
    window->show();
    EXPECT_LE(window->minimumSizeHint().width(), 800);
    window->resize(800, 550);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->width(), 800);
    MVDeviceListBox *list = window->DeviceList();
    const int name = list->deviceModel()->ColumnOfID(int(DeviceListColumn::Name));
    ASSERT_GE(name, 0);
    const auto inWindow = [&](QWidget *w) {
        return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
    };
    const auto check = [&](const char *where) {
        const int left = list->columnViewportPosition(name);
        const int width = list->header()->sectionSize(name);
        EXPECT_GE(left, 0) << where;
        EXPECT_LE(left + width, list->viewport()->width()) << where << ": the Name column in view";
        const QFontMetricsF metrics(list->font());
        for (int row = 0; row < list->RowCount(); ++row) {
            const QString text = list->CellText(row, name);
            // The cell's text starts 4 in and keeps 8 free after it.
            EXPECT_LE(metrics.horizontalAdvance(text), width - 12)
                << where << ": " << text.toStdString() << " whole";
        }
        QWidget *const under[] = { window->Button("AddDeviceButton"), window->DeviceCountLabel(),
                                   window->Button("ColumnsButton") };
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(under[i], nullptr);
            const QRect place = inWindow(under[i]);
            EXPECT_GE(place.width(), under[i]->sizeHint().width())
                << where << ": " << under[i]->objectName().toStdString() << " whole";
            EXPECT_TRUE(window->rect().contains(place))
                << where << ": " << under[i]->objectName().toStdString();
            if (i > 0) {
                EXPECT_LE(inWindow(under[i - 1]).right(), place.left())
                    << where << ": " << under[i]->objectName().toStdString() << " beside the one before";
            }
        }
        EXPECT_LE(inWindow(under[2]).right(), inWindow(list).right()) << where << ": under the list";
        QWidget *inspector = window->findChild<QWidget *>("InspectorArea");
        ASSERT_NE(inspector, nullptr);
        EXPECT_TRUE(window->rect().contains(inWindow(inspector))) << where;
        EXPECT_LE(inWindow(list).right(), inWindow(inspector).left()) << where;
    };
    check("800 wide");
    // A longer count line still fits beside the buttons.
    window->DeviceCountLabel()->setText(QStringLiteral("1,234 of 5,678 Devices"));
    // The label's new size reaches the window's layout through a few posted
    // requests; on the way the footer may stack for a moment, narrower than
    // the new text until the window has laid it out again.
    auto *footer = window->findChild<FittingRow *>(QStringLiteral("DeviceListFooter"));
    ASSERT_NE(footer, nullptr);
    // Decided by the layout's end, not by time: the three stand side by side again.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        QWidget *const add = window->Button("AddDeviceButton");
        QWidget *const count = window->DeviceCountLabel();
        QWidget *const columns = window->Button("ColumnsButton");
        return count->width() >= count->sizeHint().width() && !footer->isStacked()
            && inWindow(add).right() <= inWindow(count).left() && inWindow(count).right() <= inWindow(columns).left();
    })) << "the footer lays the long count out side by side";
    check("a long count");

    window->resize(1300, 550);
    QCoreApplication::processEvents();
    QWidget *inspector = window->findChild<QWidget *>("InspectorArea");
    EXPECT_EQ(inspector->width(), 553) << "a wide window's inspector keeps its design width";
    EXPECT_GT(list->width(), 553);
    check("1300 wide");
}

// In the least window, where an 800 x 600 screen at scale 2 (ctest runs the
// case there too) leaves 400 x 300 of the window's own units, nothing is
// drawn over anything else (the list's column stood over the side bar,
// Columns… over "Not Connected (0)"): the three columns keep their least
// widths and scroll across. The controls under the list are whole, side by
// side and apart, the list shows its Name column and the inspector every
// tab, each inside the window once scrolled to (as Tab scrolls to it).
TEST_F(Navigator, InTheLeastWindowTheControlsUnderTheListAreWholeAndApart)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    Add("Lobby", "00:00:00:00:00:01", true);
    Add("Foyer", "00:00:00:00:00:02", false);
    Morvantis *stage = Add<Morvantis>("Stage", "00:00:00:00:00:03", true);
    Open();
    window->show();
    QCoreApplication::processEvents();
    window->resize(1, 1);
    QCoreApplication::processEvents();
    window->DeviceList()->setSelectedRow(window->DeviceList()->RowForDevice(stage));
    QCoreApplication::processEvents();
    const QSize room = window->screen()->availableGeometry().size();
    ASSERT_LE(window->width(), room.width());
    const QString where = QStringLiteral("in a window %1 x %2").arg(window->width()).arg(window->height());
    // The window's columns, scrolled to what is looked at where they scroll.
    auto *across = qobject_cast<QScrollArea *>(window->centralWidget());
    QWidget *inspector = window->findChild<QWidget *>(QStringLiteral("InspectorArea"));
    const QList<QWidget *> columns { window->findChild<QWidget *>(QStringLiteral("FilterScrollContainer")),
                                     window->DeviceList()->parentWidget(), inspector };
    for (const QString &fault : LayoutFit::Overlaps(columns))
        ADD_FAILURE() << where.toStdString() << ": " << fault.toStdString();

    QWidget *const footer[] = { window->Button("AddDeviceButton"), window->DeviceCountLabel(),
                                window->Button("ColumnsButton") };
    for (QWidget *control : footer)
        ASSERT_NE(control, nullptr);
    const QList<QWidget *> controls(std::begin(footer), std::end(footer));
    for (const QString &fault : LayoutFit::CutTexts(controls) + LayoutFit::Overlaps(controls))
        ADD_FAILURE() << where.toStdString() << ": " << fault.toStdString();
    const auto inView = [&](QWidget *control) {
        if (across)
            across->ensureWidgetVisible(control, 0, 0);
        QCoreApplication::processEvents();
        const QRect place(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(window->rect().contains(place))
            << where.toStdString() << ": " << LayoutFit::Describe(control).toStdString() << " at " << place.x() << ","
            << place.y() << " " << place.width() << " x " << place.height();
    };
    for (QWidget *control : controls)
        inView(control);

    // The Name column lies in the list's view from its start.
    QHeaderView *header = window->DeviceList()->header();
    int name = -1;
    for (int column = 0; column < header->count(); ++column)
        if (window->DeviceList()->model()->headerData(column, Qt::Horizontal).toString() == QLatin1String("Name"))
            name = column;
    ASSERT_GE(name, 0);
    inView(window->DeviceList());
    EXPECT_GE(header->sectionViewportPosition(name), 0);
    EXPECT_LE(header->sectionViewportPosition(name) + header->sectionSize(name), window->DeviceList()->viewport()->width())
        << where.toStdString() << ": the Name column is out of the list's view";

    // Every tab of the controller's inspector is whole on its bar.
    QTabBar *tabs = window->InspectorSelectorButton();
    ASSERT_EQ(tabs->count(), 4);
    inView(tabs);
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab)))
            << where.toStdString() << ": tab " << tabs->tabText(tab).toStdString() << " is out of view";

    // By keys: Tab brings each control it reaches into the window.
    if (across)
        across->horizontalScrollBar()->setValue(0);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    window->DeviceList()->setFocus(Qt::TabFocusReason);
    for (int press = 0; press < 12 && !tabs->hasFocus(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *keys = QApplication::focusWidget();
        ASSERT_TRUE(keys);
        const QRect place(keys->mapTo(window.get(), QPoint(0, 0)), keys->size());
        EXPECT_TRUE(window->rect().intersects(place))
            << where.toStdString() << ": Tab reached " << LayoutFit::Describe(keys).toStdString() << " out of view";
    }
    EXPECT_TRUE(tabs->hasFocus()) << "Tab reaches the inspector's tabs";
}

// The columns' scroll has bars only in a window smaller than the columns:
// in a window with room both are off (Qt's "as needed" there laid every
// column out again on each pass of the first layout), and in the least
// window the bar across shows, as needed, and scrolls the inspector into view.
TEST_F(Navigator, TheColumnsHaveTheirBarsOnlyInAWindowSmallerThanThey)
{
    Add("Lobby", "00:00:00:00:00:01", true);
    Open();
    window->show();
    auto *across = qobject_cast<QScrollArea *>(window->centralWidget());
    ASSERT_TRUE(across);
    QWidget *inspector = window->findChild<QWidget *>(QStringLiteral("InspectorArea"));
    ASSERT_TRUE(inspector);
    // Capped below the columns' least size, as a small screen caps it (WindowFit).
    window->setMinimumSize(1, 1);
    const struct
    {
        const char *name;
        QSize size;
        bool smaller;
    } windows[] = { { "with room", QSize(1280, 750), false },
                    { "smaller than its columns", QSize(400, 275), true },
                    { "with room again", QSize(1280, 750), false } };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        window->resize(w.size);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QSize least = across->widget()->minimumSizeHint();
        const QSize room = across->contentsRect().size();
        ASSERT_EQ(room.width() < least.width(), w.smaller)
            << room.width() << " for columns " << least.width();
        const Qt::ScrollBarPolicy expected = w.smaller ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        EXPECT_EQ(across->horizontalScrollBarPolicy(), expected);
        EXPECT_EQ(across->verticalScrollBarPolicy(), expected);
        EXPECT_EQ(across->horizontalScrollBar()->isVisible(), w.smaller);
        if (!w.smaller)
            continue;
        // By the bar, as a mouse takes it: its end shows the inspector's right edge.
        across->horizontalScrollBar()->setValue(across->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const QRect place(inspector->mapTo(across->viewport(), QPoint(0, 0)), inspector->size());
        EXPECT_LE(place.right(), across->viewport()->width() - 1) << "the inspector's edge out of reach";
        across->horizontalScrollBar()->setValue(0);
    }
}

TEST_F(Navigator, WideningACategoryKeepsItsCounts)
{
    Add("A", "00:00:00:00:00:01", true);
    Add("B", "00:00:00:00:00:02", true);
    Add("C", "00:00:00:00:00:03", false);
    Open();
    window->Checkbox("FilterConnectedCheckbox")->click();
    EXPECT_EQ(window->filterConnected(), 1);
    EXPECT_EQ(Names(), QStringList({ "A", "B" }));
    // The category just widened keeps its counts and its boxes.
    EXPECT_EQ(Count("FilterNotConnectedCount"), "(1)");
    EXPECT_TRUE(window->Checkbox("FilterNotConnectedCheckbox")->isEnabled());
    EXPECT_EQ(Count("FilterTypeTouchscreenCount"), "(2)");
    EXPECT_TRUE(window->Button("FilterClearButton")->isEnabled());

    window->Checkbox("FilterConnectedCheckbox")->click();
    EXPECT_EQ(window->excludeFromCounting(), -1);
    EXPECT_EQ(Names().size(), 3);

    // Writing a property's current value does not rebuild.
    const int rebuilds = window->rebuildCount();
    window->setFilterType(0);
    window->setFilterGroup(QString());
    EXPECT_EQ(window->rebuildCount(), rebuilds);
}

TEST_F(Navigator, TagButtonsAndOption)
{
    Add("Red", "00:00:00:00:00:01", true, 1);
    Add("Gray", "00:00:00:00:00:02", true, 7);
    Add("None", "00:00:00:00:00:03", true, 0);
    Open();
    QTest::mouseClick(window->FilterTagButton(6), Qt::LeftButton);
    EXPECT_EQ(window->filterTag(), 64);
    EXPECT_EQ(Names(), QStringList({ "Gray" }));
    // The tag buttons keep their enabled states while the tag filter widens.
    EXPECT_TRUE(window->FilterTagButton(0)->isEnabled());
    window->ClearFilters();
    EXPECT_EQ(window->filterTag(), 0);
    EXPECT_FALSE(window->FilterTagButton(6)->selected());

    // With Option held every button takes the pressed one's new state.
    DeviceServices::SetOptionKeyQuery([] { return true; });
    QTest::mouseClick(window->FilterTagButton(0), Qt::LeftButton);
    DeviceServices::SetOptionKeyQuery(nullptr);
    EXPECT_EQ(window->filterTag(), 127);
    EXPECT_EQ(Names().size(), 2); // the untagged device is hidden
}

TEST_F(Navigator, GroupsFilterStoreAndTheFile)
{
    Add("A", "00:00:00:00:00:01", true);
    Add("B", "00:00:00:00:00:02", true);
    Add("NoMac", "", true);
    {
        QFile file(dir.path() + "/Groups.csv");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "name,members()\r\nStage,00:00:00:00:00:01\r\nBooth,00:00:00:00:00:02,00:00:00:00:00:01\r\n");
    }
    Prefs().SetStringValue(QStringLiteral("NavigatorFilterGroups"), QStringLiteral("STAGE"));
    Open();
    SuperListBox *groups = window->FilterGroupListbox();
    ASSERT_EQ(groups->RowCount(), 2);
    EXPECT_EQ(groups->CellText(0, 1), "Booth");
    EXPECT_EQ(window->filterGroup(), "Stage");
    // The device without a MAC is in no group.
    EXPECT_EQ(Names(), QStringList({ "A" }));
    EXPECT_EQ(groups->CellTag(1, 1).toLongLong(), 1);

    // Storing keeps the check of a group that is still there, and writes the file.
    window->StoreGroup(QString(), QStringLiteral("Alpha"), QString());
    ASSERT_EQ(groups->RowCount(), 3);
    EXPECT_EQ(groups->CellText(2, 1), "Stage");
    EXPECT_EQ(groups->CellText(2, 0), "✓");
    EXPECT_EQ(window->filterGroup(), "Stage");
    EXPECT_EQ(Names(), QStringList({ "A" }));
    QFile file(dir.path() + "/Groups.csv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("name,members()\r\nAlpha,\r\nBooth,00:00:00:00:00:02,00:00:00:00:00:01\r\n"
                         "Stage,00:00:00:00:00:01\r\n"));
    file.close();

    // A deleted checked group drops out of the filter: list, rows and button agree.
    window->StoreGroup(QStringLiteral("stage"), QString(), QString());
    EXPECT_EQ(window->filterGroup(), "");
    EXPECT_EQ(Names().size(), 3);
    EXPECT_FALSE(window->Button("FilterClearButton")->isEnabled());

    // A click on a row's check cell filters by it.
    groups->handlers.CellClick(0, 0, 2, 2);
    EXPECT_EQ(window->filterGroup(), "Alpha");
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(Navigator, AFailedGroupWriteSaysSoAndKeepsTheGroups)
{
    Open();
    // A folder where the file should be: the write cannot replace it.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Groups.csv/x"));
    window->StoreGroup(QString(), QStringLiteral("Kept"), QString());
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].text.contains("Groups.csv"));
    EXPECT_EQ(window->groups().lines(), QStringList({ "Kept," }));
}

TEST_F(Navigator, EditButtonsTakeNoFocusFromAClickAndFocusLossDeselects)
{
    SuperListBox *groups = OpenWithAGroupFocused();
    ASSERT_TRUE(groups->hasFocus());
    groups->setSelectedRow(0);
    EXPECT_TRUE(window->Button("FilterGroupEditButton")->isEnabled());
    EXPECT_FALSE(window->Button("FilterGroupEditButton")->focusPolicy() & Qt::ClickFocus);
    EXPECT_FALSE(window->Button("FilterGroupNewButton")->focusPolicy() & Qt::ClickFocus);
    QString asked;
    window->groupSelector = [&](NavigatorWindow *, const QString &name, const QString &) {
        asked = name;
    };
    QCoreApplication::processEvents();
    ASSERT_FALSE(window->Button("FilterGroupEditButton")->size().isEmpty());
    QTest::mouseClick(window->Button("FilterGroupEditButton"), Qt::LeftButton);
    EXPECT_EQ(asked, "G");
    EXPECT_TRUE(groups->hasFocus());
    // Focus going elsewhere lets go of the group selection.
    window->MainSearchField()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(groups->selectedRow(), -1);
}

// Tab walks from the group list to New… and Edit…, keeping the selection
// Edit… acts on; Space on each opens the group window as a click does, and
// the focus leaving the three lets go of the selection.
TEST_F(Navigator, TabReachesTheGroupButtonsAndSpacePressesThem)
{
    SuperListBox *groups = OpenWithAGroupFocused();
    ASSERT_TRUE(groups->hasFocus());
    groups->setSelectedRow(0);
    QStringList asked;
    window->groupSelector = [&](NavigatorWindow *, const QString &name, const QString &) {
        asked << (name.isEmpty() ? QStringLiteral("<new>") : name);
    };
    for (const char *name : { "FilterGroupNewButton", "FilterGroupEditButton" }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->Button(name)) << "Tab reaches " << name;
        EXPECT_EQ(groups->selectedRow(), 0) << name;
        QTest::keyClick(window->Button(name), Qt::Key_Space);
    }
    EXPECT_EQ(asked, QStringList({ QStringLiteral("<new>"), QStringLiteral("G") }));
    window->MainSearchField()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(groups->selectedRow(), -1);
}

// Space on a group's row sets and clears its filter as a click on its mark
// does; readers hear the group by name, checkable and checked or not.
TEST_F(Navigator, SpaceOnAGroupFiltersByItAndReadersHearItsTick)
{
    Add("A", "00:00:00:00:00:01", true);
    Add("B", "00:00:00:00:00:02", true);
    SuperListBox *groups = OpenWithAGroupFocused();
    window->StoreGroup(QStringLiteral("G"), QStringLiteral("G"), QStringLiteral("00:00:00:00:00:01"));
    ASSERT_EQ(groups->RowCount(), 1);
    groups->setSelectedRow(0);
    ReaderListening reader;
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(groups)->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto heard = [&](int column) {
        QAccessibleInterface *cell = table->cellAt(0, column);
        if (!cell)
            return std::string("(no cell)");
        const QAccessible::State state = cell->state();
        return cell->text(QAccessible::Name).toStdString() + (state.checkable ? "" : " not checkable")
            + (state.checked ? " checked" : "");
    };
    EXPECT_EQ(heard(0), "G");
    EXPECT_EQ(heard(1), "G");
    // The device chosen is one the group leaves out: the list chooses again.
    window->DeviceList()->setSelectedRow(1);
    ReaderListening::clear();
    QTest::keyClick(groups, Qt::Key_Space);
    EXPECT_EQ(window->filterGroup(), "G");
    EXPECT_EQ(ReaderListening::heard(), QStringList()) << "the tick is heard as the list's device";
    EXPECT_EQ(Names(), QStringList({ "A" }));
    EXPECT_EQ(heard(1), "G checked");
    EXPECT_EQ(heard(0), "G checked");
    EXPECT_EQ(groups->CellText(0, 0), "✓");
    QTest::keyClick(groups, Qt::Key_Space);
    EXPECT_EQ(window->filterGroup(), "");
    EXPECT_EQ(Names().size(), 2);
    EXPECT_EQ(heard(1), "G");

    // End and Home choose the last and the first group, each heard once.
    window->StoreGroup(QString(), QStringLiteral("H"), QStringLiteral("00:00:00:00:00:02"));
    window->StoreGroup(QString(), QStringLiteral("I"), QStringLiteral("00:00:00:00:00:02"));
    ASSERT_EQ(groups->RowCount(), 3);
    groups->setSelectedRow(0);
    for (const auto &[key, name] : { std::pair { Qt::Key_End, "I" }, std::pair { Qt::Key_Home, "G" } }) {
        ReaderListening::clear();
        QTest::keyClick(groups, key);
        EXPECT_EQ(groups->CellText(groups->selectedRow(), 1), name);
        EXPECT_EQ(ReaderListening::heard(), QStringList({ QString::fromLatin1(name) })) << "heard once";
    }
}

// F1 opens the help of the part of the window that has the keys: the
// filters (the Search field and every placard), the device list and the
// controls under it, the inspector's tabs and page; the help page has the
// keys, and Escape gives them back.
TEST_F(Navigator, F1OpensTheHelpOfTheAreaWithTheKeys)
{
    HelpExtensions::HelpTextDatabaseInit();
    Touchscreen *lobby = Add("Lobby", "00:00:00:00:00:01", true);
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    window->DeviceList()->setSelectedRow(window->DeviceList()->RowForDevice(lobby));
    ASSERT_TRUE(window->currentInspectorPane());
    QWidget *pageField = nullptr;
    for (QWidget *control : window->currentInspectorPane()->findChildren<QWidget *>())
        if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) {
            pageField = control;
            break;
        }
    ASSERT_TRUE(pageField) << "the page has a control that takes the keys";
    const struct
    {
        const char *name;
        QWidget *keys;
        const char *topic;
    } cases[] = {
        { "Search", window->MainSearchField(), "navigator-filters" },
        { "a type box", window->Checkbox("FilterTypeTouchscreenCheckbox"), "navigator-filters" },
        { "the group list", window->FilterGroupListbox(), "navigator-filters" },
        { "the Last Seen menu", window->LastSeenMenu(), "navigator-filters" },
        { "the device list", window->DeviceList(), "navigator-devices" },
        { "Add Device…", window->Button("AddDeviceButton"), "navigator-devices" },
        { "the inspector's tabs", window->InspectorSelectorButton(), "navigator-inspector" },
        { "a field of the page", pageField, "navigator-inspector" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.keys);
        c.keys->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.keys->hasFocus(); }, TestSupport::kProgramWaitMs));
        QTest::keyClick(c.keys, Qt::Key_F1);
        HelpPopover *popover = HelpPopover::current();
        ASSERT_TRUE(popover && popover->isVisible()) << "F1 opened no help";
        EXPECT_EQ(popover->topic(), QLatin1String(c.topic));
        EXPECT_TRUE(HelpExtensions::HasTopic(QLatin1String(c.topic)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return popover->isAncestorOf(QApplication::focusWidget()); }, TestSupport::kProgramWaitMs))
            << "the help page has the keys";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(popover->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.keys->hasFocus(); }, TestSupport::kProgramWaitMs)) << "the keys are back";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A title's help icon stands 4 px after the title's text, whatever the text
// says (the inspector's device, the device count): a new text places it again.
TEST_F(Navigator, TheHelpIconsFollowTheirTitlesText)
{
    Touchscreen *shortName = Add("Lobby", "00:00:00:00:00:01", true);
    Touchscreen *longName = Add("The lobby's long screen by the doors", "00:00:00:00:00:02", true);
    Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestSupport::kProgramWaitMs));
    // Where the icon belongs: after the label's text, in the region's parent.
    const auto iconAfterText = [](QLabel *label, HelpRegionControl *help) {
        const int width = int(label->fontMetrics().horizontalAdvance(label->text()));
        const QRect area = label->contentsRect();
        const int end = label->alignment() & Qt::AlignHCenter ? area.center().x() + width / 2 : area.left() + width;
        return help->isPlaced()
            && std::abs(help->geometry().left() + help->iconRect().left() - (label->geometry().left() + end + 4)) <= 1;
    };
    QLabel *title = window->DetailsLabel();
    auto *titleHelp = window->findChild<HelpRegionControl *>(QStringLiteral("DetailsLabelHelp"));
    ASSERT_TRUE(titleHelp);
    for (Touchscreen *device : { shortName, longName, shortName }) {
        SCOPED_TRACE(device->deviceName->value().toString().toStdString());
        window->DeviceList()->setSelectedRow(window->DeviceList()->RowForDevice(device));
        ASSERT_EQ(title->text(), device->deviceName->value().toString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return iconAfterText(title, titleHelp); }, TestSupport::kProgramWaitMs));
    }
    QLabel *count = window->DeviceCountLabel();
    auto *countHelp = window->findChild<HelpRegionControl *>(QStringLiteral("DeviceCountLabelHelp"));
    ASSERT_TRUE(countHelp);
    EXPECT_TRUE(QTest::qWaitFor([&] { return iconAfterText(count, countHelp); }, TestSupport::kProgramWaitMs)) << "2 Devices";
    QTest::keyClicks(window->MainSearchField(), QStringLiteral("doors"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return count->text() == QLatin1String("1 of 2 Devices"); }, TestSupport::kProgramWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return iconAfterText(count, countHelp); }, TestSupport::kProgramWaitMs)) << "1 of 2 Devices";
}

TEST_F(Navigator, RestoreAndStoreState)
{
    Add("A", "00:00:00:00:00:01", true);
    Prefs().SetIntegerValue(QStringLiteral("NavigationFilterType"), 8);
    Prefs().SetIntegerValue(QStringLiteral("NavigatorFilterTag"), 3);
    Prefs().SetIntegerValue(QStringLiteral("NavigationFilterConnected"), 2);
    Prefs().SetIntegerValue(QStringLiteral("NavigationFilterRemote"), 1);
    Prefs().SetIntegerValue(QStringLiteral("NavigationFilterLastSeen"), 6);
    Prefs().SetIntegerValue(QStringLiteral("BrowserSortColumnID"), 0);
    Prefs().SetIntegerValue(QStringLiteral("BrowserSortDirection"), 1);
    Open();
    EXPECT_TRUE(window->Checkbox("FilterTypeTouchscreenCheckbox")->selected());
    EXPECT_TRUE(window->FilterTagButton(0)->selected());
    EXPECT_TRUE(window->FilterTagButton(1)->selected());
    EXPECT_TRUE(window->Checkbox("FilterNotConnectedCheckbox")->selected());
    EXPECT_TRUE(window->Checkbox("FilterLocalCheckbox")->selected());
    EXPECT_EQ(window->LastSeenMenu()->itemIndex(), 6);
    EXPECT_TRUE(window->Button("FilterClearButton")->isEnabled());
    // Status ascending comes back ascending.
    EXPECT_EQ(window->DeviceList()->sortedColumn(), 0);
    EXPECT_EQ(window->DeviceList()->sortOrder(), Qt::AscendingOrder);

    window->ClearFilters();
    window->DeviceList()->setSortedColumn(4); // Name in the default columns
    window->DeviceList()->setSortOrder(Qt::DescendingOrder);
    window->StoreState();
    EXPECT_EQ(Prefs().IntegerValue(QStringLiteral("NavigationFilterType"), -1), 0);
    EXPECT_EQ(Prefs().IntegerValue(QStringLiteral("NavigationFilterLastSeen"), -1), 0);
    EXPECT_EQ(Prefs().IntegerValue(QStringLiteral("BrowserSortColumnID"), 99), -2);
    EXPECT_EQ(Prefs().IntegerValue(QStringLiteral("BrowserSortDirection"), 99), -1);
    EXPECT_TRUE(QFile::exists(dir.path() + "/Groups.csv"));
}

TEST_F(Navigator, ContextMenuNamesAndActsOnThePointerRow)
{
    Add("First", "00:00:00:00:00:01", true, 0);
    Add("Second", "00:00:00:00:00:02", true, 4);
    Open();
    window->show();
    SuperListBox *list = window->DeviceList();
    list->setSelectedRow(0);
    Device *second = window->DeviceForRow(1);
    ASSERT_NE(second, nullptr);
    second->deviceName->setUserValue(false, QStringLiteral("Renamed"));
    QStringList captions;
    QString checked;
    window->contextMenuRunner = [&](QMenu *menu) -> QAction * {
        QAction *blue = nullptr;
        for (QAction *action : menu->actions()) {
            captions.append(action->text());
            if (action->isChecked())
                checked = action->text();
            if (action->text() == "Blue")
                blue = action;
        }
        return blue;
    };
    window->ShowDeviceContextMenu(list->CellRect(1, 0).center());
    // The menu names the pointer row, shows its tag, and the choice goes to it.
    EXPECT_TRUE(captions.contains("Remove \"Renamed\"…"));
    EXPECT_EQ(checked, "Green");
    EXPECT_EQ(second->tag, 5);
    EXPECT_EQ(window->DeviceForRow(0)->tag, 0);
    EXPECT_EQ(list->SelectedRows(), QList<int>({ 1 }));

    // Below the rows: only "Add New Device…", and the selection stays.
    captions.clear();
    window->contextMenuRunner = [&](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            captions.append(action->text());
        return nullptr;
    };
    window->ShowDeviceContextMenu(QPoint(5, list->viewport()->height() - 2));
    EXPECT_EQ(captions, QStringList({ "Add New Device…" }));
    EXPECT_EQ(list->SelectedRows(), QList<int>({ 1 }));
}

// Device › Remove names the device chosen, and the Tag items mark its tag,
// as the bus reads them with no menu open, after every change of the choice:
// a click on another row of the list that had the keys changed no focus, and
// Remove read "Remove "Stage"…" while its Press removed Lobby Panel.
TEST_F(Navigator, TheDeviceItemsFollowEveryChangeOfTheChoice)
{
    Add("Stage", "00:00:00:00:00:01", true, 2);
    Add("Lobby Panel", "00:00:00:00:00:02", true, 5);
    CommandChain::Install();
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    SuperListBox *list = window->DeviceList();
    QAccessibleInterface *remove = QAccessible::queryAccessibleInterface(ActionRegistry::Action("DeviceRemove"));
    ASSERT_TRUE(remove);
    for (const auto &[name, tag] : { std::pair("Stage", 2), std::pair("Lobby Panel", 5) }) {
        int row = 0;
        while (row < list->RowCount() && Variant::ToString(window->DeviceForRow(row)->deviceName->userValue()) != name)
            ++row;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 1).center());
        ASSERT_EQ(list->selectedRow(), row) << name;
        const QString read = QStringLiteral("Remove \"%1\"…").arg(QLatin1String(name));
        EXPECT_TRUE(TestSupport::waitFor([&] { return remove->text(QAccessible::Name) == read; }))
            << name << ": " << qPrintable(remove->text(QAccessible::Name));
        EXPECT_TRUE(ActionRegistry::Action("DeviceTag", tag)->isChecked()) << name;
    }
}

TEST_F(Navigator, MenuEnablingAndExport)
{
    Add("A", "00:00:00:00:00:01", true, 2);
    Add<UnknownDevice>("U", "00:00:00:00:00:02", true);
    Add("Hidden", "00:00:00:00:00:03", false);
    Open();
    window->MenuBarSelected();
    EXPECT_FALSE(ActionRegistry::Action("DeviceRemove")->isEnabled());
    EXPECT_EQ(ActionRegistry::Action("DeviceRemove")->text(), "Remove Device…");
    EXPECT_FALSE(ActionRegistry::Action("DeviceTag", 2)->isChecked());
    EXPECT_EQ(ActionRegistry::Action("DeviceExportDevices")->text(), "Export All Devices…");

    // A touchscreen online: Identify and Update Firmware only.
    window->DeviceList()->setSelectedRow(0);
    window->MenuBarSelected();
    const std::pair<const char *, bool> touchscreen[]
        = { { "DeviceRemove", true },       { "DeviceIdentify", true },       { "DeviceSetPassword", false },
            { "DeviceSendCommand", false }, { "DeviceUpdateFirmware", true }, { "DeviceReboot", false } };
    for (const auto &[name, enabled] : touchscreen)
        EXPECT_EQ(ActionRegistry::Action(name)->isEnabled(), enabled) << name;
    EXPECT_TRUE(ActionRegistry::Action("DeviceTag", 2)->isChecked());
    // Remove names the device by its pending name.
    window->DeviceForRow(0)->deviceName->setUserValue(false, QStringLiteral("Edited"));
    window->MenuBarSelected();
    EXPECT_EQ(ActionRegistry::Action("DeviceRemove")->text(), "Remove \"Edited\"…");
    ValueController::RevertAllValues(window->DeviceForRow(0));
    // An unknown device: none of the device commands.
    window->DeviceList()->setSelectedRow(1);
    window->MenuBarSelected();
    for (const char *name : { "DeviceIdentify", "DeviceSetPassword", "DeviceSendCommand",
                              "DeviceUpdateFirmware", "DeviceReboot" })
        EXPECT_FALSE(ActionRegistry::Action(name)->isEnabled()) << name;

    // The export holds exactly the visible devices.
    window->Checkbox("FilterConnectedCheckbox")->click();
    window->MenuBarSelected();
    EXPECT_EQ(ActionRegistry::Action("DeviceExportDevices")->text(), "Export Visible Devices…");
    EXPECT_TRUE(ActionRegistry::Action("DeviceExportDevices")->isEnabled());
    const QString file = dir.path() + "/export.csv";
    // Both files are asked through the question registry: a dialog of Qt's
    // own opened past it would wait here for nobody (it is turned away).
    QTimer turnAway;
    QObject::connect(&turnAway, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    turnAway.start(0);
    hooks.answerNextFiles({ file, file });
    EXPECT_TRUE(window->RunCommand("DeviceExportDevices", -1));
    ASSERT_EQ(hooks.fileChoosers.size(), 1);
    EXPECT_EQ(hooks.fileChoosers[0].kind, SystemHooks::FileChooser::Kind::Save);
    EXPECT_EQ(hooks.fileChoosers[0].suggestedName, "Devices.csv");
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray contents = exported.readAll();
    EXPECT_TRUE(contents.contains("00:00:00:00:00:01"));
    EXPECT_TRUE(contents.contains("00:00:00:00:00:02"));
    EXPECT_FALSE(contents.contains("00:00:00:00:00:03"));
    EXPECT_TRUE(hooks.messages.isEmpty());

    // Importing it tells the user the outcome and lists the devices again.
    const int rebuilds = window->rebuildCount();
    EXPECT_TRUE(window->RunCommand("DeviceImportDevices", -1));
    ASSERT_EQ(hooks.fileChoosers.size(), 2);
    EXPECT_EQ(hooks.fileChoosers[1].kind, SystemHooks::FileChooser::Kind::Open);
    EXPECT_EQ(hooks.messages.size(), 1);
    EXPECT_GT(window->rebuildCount(), rebuilds);
    EXPECT_EQ(manager->devices.size(), 3);
    hooks.messages.clear();

    // A file that cannot be written is named in a message.
    const QString bad = dir.path() + "/missing/folder/export.csv";
    hooks.answerNextFiles({ bad });
    window->RunCommand("DeviceExportDevices", -1);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].text.contains(bad));
}

TEST_F(Navigator, ReturnAndEnterOpenTheSelectedDevices)
{
    for (const char *name : { "One", "Two", "Three" }) {
        auto *screen = Add(name, QStringLiteral("00:00:00:00:00:0%1").arg(manager->devices.size() + 1), true);
        screen->targetIP->setValue(QStringLiteral("10.9.9.%1").arg(manager->devices.size()));
        screen->stationID->setValue(QStringLiteral("1"));
    }
    Open();
    MVDeviceListBox *list = window->DeviceList();
    list->setRowSelected(0, true);
    list->setRowSelected(2, true);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(hooks.openedUrls.size(), 2);
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_EQ(hooks.openedUrls.size(), 4);
    // Another key is the list's own.
    QTest::keyClick(list, Qt::Key_A);
    EXPECT_EQ(hooks.openedUrls.size(), 4);
    emit list->DoublePressed();
    EXPECT_EQ(hooks.openedUrls.size(), 6);
}

TEST_F(Navigator, DeviceNotificationsCoalesce)
{
    Add("A", "00:00:00:00:00:01", true);
    Open();
    const int rebuilds = window->rebuildCount();
    window->DeviceListUpdated();
    window->DeviceChangedState(nullptr);
    window->DeviceTimedOut(nullptr);
    EXPECT_EQ(window->rebuildCount(), rebuilds);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->rebuildCount(), rebuilds + 1);
    // A user change rebuilds at once.
    window->Checkbox("FilterConnectedCheckbox")->click();
    EXPECT_EQ(window->rebuildCount(), rebuilds + 2);
}

// Pictures to look at (TestSupport::screenshotFolder); each must be made.
TEST_F(Navigator, Screenshots)
{
    // Fitted to the screen it is shown on, as the program does.
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    const QString folder = TestSupport::screenshotFolder();
    for (int i = 0; i < 18; ++i)
        Add(QStringLiteral("Station %1").arg(i + 1),
            QStringLiteral("00:1A:00:00:00:%1").arg(i, 2, 10, QLatin1Char('0')), i % 3 != 0, i % 8);
    Add<UnknownDevice>("Added by address", "FE:00:00:00:00:01", false);
    Add<UnknownDevice>("Old box", "00:1A:00:00:01:00", true);
    Open();
    window->StoreGroup(QString(), QStringLiteral("Stage"),
                       QStringLiteral("00:1A:00:00:00:01,00:1A:00:00:00:02"));
    window->StoreGroup(QString(), QStringLiteral("Foyer"), QStringLiteral("00:1A:00:00:00:03"));
    window->show();
    QCoreApplication::processEvents();
    TestSupport::saveInEachAppearance(*window, "navigator");

    // The search field with text: its clear button at the end, in both appearances.
    SuperTextField *search = window->MainSearchField();
    search->setMText(QStringLiteral("Station"));
    QCoreApplication::processEvents();
    TestSupport::saveInEachAppearance(*search->parentWidget(), "search");
    search->setMText(QString());
    QCoreApplication::processEvents();

    // The inspector with a device, and the two sheets of the Device menu.
    window->DeviceList()->setSelectedRow(window->DeviceList()->RowForDevice(manager->devices[1].get()));
    window->ShowInspectorTab(1);
    QCoreApplication::processEvents();
    // The light picture's name has no appearance in it.
    TestSupport::inEachAppearance([&](const QString &look) {
        const QString name = look == u"dark" ? QStringLiteral("/navigator-inspector-dark.png")
                                             : QStringLiteral("/navigator-inspector.png");
        TestSupport::saveScreenshot(*window, folder + name);
    });
    window->RunCommand(QStringLiteral("DeviceAdd"), -1);
    QCoreApplication::processEvents();
    if (auto *sheet = window->findChild<AddRemoteWindow *>()) {
        TestSupport::saveScreenshot(*sheet, folder + "/add-remote.png");
        sheet->reject();
    }
    window->RunCommand(QStringLiteral("DeviceIdentify"), -1);
    QCoreApplication::processEvents();
    if (auto *sheet = window->findChild<IdentifyWindow *>()) {
        TestSupport::saveScreenshot(*sheet, folder + "/identify.png");
        sheet->accept();
    }
}

TEST_F(Navigator, DisabledButtonsLookDisabledInBothAppearances)
{
    Add("Alpha", "00:00:00:00:00:01", true);
    Open();
    window->resize(1280, 800);
    window->show();
    SuperPushButton *apply = window->Button("InspectorApplyButton");
    SuperPushButton *add = window->Button("AddDeviceButton");
    TestSupport::inEachAppearance([&](const QString &look) {
        SCOPED_TRACE(look.toStdString());
        // Nothing is selected: Apply waits for an edit, Add Device is ready.
        ASSERT_FALSE(apply->isEnabled());
        ASSERT_TRUE(add->isEnabled());
        const QImage shot = window->grab().toImage();
        const double scale = shot.devicePixelRatio();
        auto place = [&](QWidget *button) {
            const QRect r(button->mapTo(window.get(), QPoint(0, 0)), button->size());
            return QRect((QPointF(r.topLeft()) * scale).toPoint(), (QSizeF(r.size()) * scale).toSize());
        };
        const double disabled = CaptionContrast(shot, place(apply));
        const double enabled = CaptionContrast(shot, place(add));
        EXPECT_GT(enabled, 4.5);
        EXPECT_LT(disabled, enabled * 0.6) << disabled << " against " << enabled;
        EXPECT_GT(disabled, 1.3) << "the caption still reads";
    });
}

TEST_F(Navigator, AValueChangeRepaintsOnlyItsRowAndAStateChangeRecountsEverything)
{
    Device *a = Add("Alpha", "00:00:00:00:00:01", true);
    Add("Bravo", "00:00:00:00:00:02", true);
    Open();
    MVDeviceListBox *list = window->DeviceList();
    const int nameColumn = int(window->columnID().indexOf(DeviceListColumn::Name));
    ASSERT_GE(nameColumn, 0);
    const int row = list->RowForDevice(a);
    const int rebuilds = window->rebuildCount();
    a->deviceName->setValue(QStringLiteral("Renamed"));
    a->ValueUpdated(a->deviceName.get());
    EXPECT_EQ(list->CellText(row, nameColumn), "Renamed");
    // Neither this nor a value without a column rebuilds the list.
    a->editorType->setValue(QStringLiteral("x"));
    a->ValueUpdated(a->editorType.get());
    // A tag choice refreshes that row alone too.
    window->HandleSetTag(3, a);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->tag, 3);
    EXPECT_EQ(window->rebuildCount(), rebuilds);

    // Filtering by Connected skips the connection counts; a change of state
    // recounts them once and skips them again afterwards.
    window->Checkbox("FilterConnectedCheckbox")->click();
    const qint64 excluded = window->excludeFromCounting();
    ASSERT_NE(excluded, DeviceFilter::kCountAll);
    a->onlineState = Device::kStateOffline;
    window->DeviceChangedState(a);
    QCoreApplication::processEvents();
    EXPECT_EQ(Count("FilterConnectedCount"), "(1)");
    EXPECT_EQ(window->excludeFromCounting(), excluded);
}

TEST_F(Navigator, AShowRowDragsItsControllersSerialAndPath)
{
    Device *screen = Add("Alpha", "00:00:00:00:00:01", true);
    Open();
    MVDeviceListBox *list = window->DeviceList();
    const int deviceRow = list->RowForDevice(screen);
    list->InsertRow(deviceRow + 1, QStringList());
    list->rowData(deviceRow + 1)->isShow = true;
    list->rowData(deviceRow + 1)->showPath = QStringLiteral("shows/Gala/");
    QDrag drag(list);
    EXPECT_FALSE(list->handlers.DragRow(&drag, deviceRow));
    ASSERT_TRUE(list->handlers.DragRow(&drag, deviceRow + 1));
    EXPECT_EQ(drag.mimeData()->data("mv2.show"), screen->serial.toUtf8() + '\x1e' + "shows/Gala/");
}

// Closing the navigator ends the program as a quit does: every other window
// first closes as its user closes it (a show editor applies and packs there).
TEST_F(Navigator, ClosingItClosesTheOtherWindowsAsTheirUserWould)
{
    class Other : public QWidget
    {
    public:
        int closes = 0;

    protected:
        void closeEvent(QCloseEvent *event) override
        {
            ++closes;
            QWidget::closeEvent(event);
        }
    };
    Open();
    window->show();
    Other other;
    other.show();
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.closes > 0; }, TestSupport::kProgramWaitMs)) << "the other window was never closed";
    EXPECT_TRUE(other.isHidden());
}

namespace {

// The two ways a user ends the program from the navigator.
struct Ending
{
    const char *name;
    std::function<void(NavigatorWindow *)> end;
};

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.name;
}

const Ending kEndings[] = {
    { "ClosingIt", [](NavigatorWindow *w) { w->close(); } },
    { "Quit", [](NavigatorWindow *) { CommandChain::Dispatch(QStringLiteral("FileQuit"), 0); } },
};

class NavigatorEnding : public Navigator, public ::testing::WithParamInterface<Ending>
{
};

} // namespace

// Either is a quit: another window's refusal keeps the program and the
// navigator (it closes last); a deferred close makes both wait for it.
TEST_P(NavigatorEnding, WaitsForTheOtherWindowsAndKeepsTheNavigatorWhenOneRefuses)
{
    using TestSupport::ClosingWindow;
    TestSupport::RecordedEnding ending;
    Open();
    window->show();
    ClosingWindow refusing(ClosingWindow::Answer::Refuses);
    refusing.show();
    GetParam().end(window.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusing.closes > 0; }, TestSupport::kProgramWaitMs)) << "the other window was never closed";
    QCoreApplication::processEvents();
    EXPECT_EQ(ending.ends, 0) << "the program ended over a window that refused";
    EXPECT_TRUE(window->isVisible()) << "the navigator went though the program stays";
    EXPECT_TRUE(refusing.isVisible());
    refusing.hide();

    ClosingWindow deferring(ClosingWindow::Answer::Defers);
    deferring.show();
    GetParam().end(window.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return deferring.closes > 0; }, TestSupport::kProgramWaitMs)) << "the other window was never closed";
    QCoreApplication::processEvents();
    EXPECT_EQ(ending.ends, 0) << "the program ended before the deferred window closed";
    EXPECT_TRUE(window->isVisible());
    deferring.FinishStores();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ending.ends > 0; }, TestSupport::kProgramWaitMs)) << "the program never ended";
    EXPECT_TRUE(window->isHidden()) << "the navigator did not close at the end";
    EXPECT_EQ(ending.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, NavigatorEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending> &info) { return std::string(info.param.name); });
