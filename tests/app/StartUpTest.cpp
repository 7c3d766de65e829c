// What the program's own start-up (StartUp::EarlyStartup, as main runs it)
// installs for every window: a case that installed it itself would pass with
// the start-up's line gone.
#include "AppTestSupport.h"
#include "app/StartUp.h"
#include "TestSupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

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
