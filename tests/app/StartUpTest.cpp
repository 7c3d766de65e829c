// What the program's own start-up (StartUp::EarlyStartup, as main runs it)
// installs for every window: a case that installed it itself would pass with
// the start-up's line gone.
#include "AppTestSupport.h"
#include "app/StartUp.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Shift+F10 opens the menu of the control that has the keys, as the Menu key does.
TEST_F(AppFixture, TheProgramsStartMakesShiftF10OpenTheMenuOfTheControlWithTheKeys)
{
    app.reset();
    app.reset(StartUp::EarlyStartup());
    ASSERT_TRUE(app);
    QWidget window;
    auto *control = new QWidget(&window);
    control->setFocusPolicy(Qt::StrongFocus);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    control->resize(100, 40);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    QSignalSpy menus(control, &QWidget::customContextMenuRequested);

    QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menus.size(), 1) << "Shift+F10 asked for no menu";
    QTest::keyClick(control, Qt::Key_F10);
    EXPECT_EQ(menus.size(), 1) << "F10 alone is not the menu's key";
}

// An open menu's Home and End go to its first and last item that can be
// chosen (Qt's own only scrolls with them, so End, Return ran the first).
TEST_F(AppFixture, TheProgramsStartGivesAnOpenMenusHomeAndEndItsEndItems)
{
    app.reset();
    app.reset(StartUp::EarlyStartup());
    ASSERT_TRUE(app);
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    QMenu menu(&window);
    menu.addAction(QStringLiteral("Never"))->setEnabled(false);
    QAction *first = menu.addAction(QStringLiteral("Duplicate\u2026"));
    menu.addSeparator();
    QAction *last = menu.addAction(QStringLiteral("Refresh"));
    menu.addAction(QStringLiteral("Paste"))->setEnabled(false);
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(TestSupport::waitFor([&menu] { return menu.isVisible(); }));
    QTest::keyClick(&menu, Qt::Key_End);
    EXPECT_EQ(menu.activeAction(), last) << "End";
    QTest::keyClick(&menu, Qt::Key_Home);
    EXPECT_EQ(menu.activeAction(), first) << "Home";
    menu.hide();
}

// A press that closes an open menu goes on to the row it falls on.
TEST_F(AppFixture, TheProgramsStartMakesAPressThatClosesAMenuChooseTheRowPressed)
{
    app.reset();
    app.reset(StartUp::EarlyStartup());
    ASSERT_TRUE(app);
    QWidget window;
    auto *list = new QListWidget(&window);
    for (const char *name : { "Stage", "Lobby Panel", "Foyer" })
        list->addItem(QLatin1String(name));
    list->setGeometry(0, 0, 120, 200);
    window.resize(300, 220);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    list->setCurrentRow(0);
    QMenu menu(&window);
    menu.addAction(QStringLiteral("Refresh"));
    menu.popup(window.mapToGlobal(QPoint(160, 10)));
    ASSERT_TRUE(TestSupport::waitFor([&menu] { return menu.isVisible(); }));
    // As the window system gives it: to the window, where the open menu takes it first.
    const QPoint at = list->viewport()->mapTo(&window, list->visualItemRect(list->item(2)).center());
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(TestSupport::waitFor([list] { return list->currentRow() == 2; })) << list->currentRow();
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(menu.isVisible());
}
