// Choosing a tab by keyboard: the keys a person presses in a field of the
// panel, which tab each chooses (round past the ends, over tabs that cannot be
// chosen), which of two nested panels takes them, and the ring a focused bar
// paints on its tab in both appearances.
#include "TestSupport.h"

#include "controls/TabBarKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A panel as the editors make one: a bar over a field, the bar's keys heard in the panel.
struct Panel
{
    Panel()
    {
        auto *layout = new QVBoxLayout(&window);
        bar = new QTabBar(&window);
        for (const char *caption : { "General", "Contents", "Capture", "Zone Settings" })
            bar->addTab(QString::fromLatin1(caption));
        field = new QLineEdit(&window);
        layout->addWidget(bar);
        layout->addWidget(field);
        TabBarKeys::Install(bar, &window);
        window.show();
        window.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs); }

    QWidget window;
    QTabBar *bar = nullptr;
    QLineEdit *field = nullptr;
};

struct KeyCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int from;
    int disabledTab; // -1: none
    int hiddenTab; // -1: none
    bool barEnabled;
    int chosen;
};

} // namespace

TEST(TabBarKeys, EachKeyFromAFieldOfThePanelChoosesTheTabItNames)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const KeyCase cases[] = {
        { "Ctrl+Tab to the next", Qt::Key_Tab, ctrl, 0, -1, -1, true, 1 },
        { "Ctrl+PageDown to the next", Qt::Key_PageDown, ctrl, 1, -1, -1, true, 2 },
        { "Ctrl+Shift+Tab (as Backtab) to the one before", Qt::Key_Backtab, ctrlShift, 2, -1, -1, true, 1 },
        { "Ctrl+Shift+Tab (as Tab) to the one before", Qt::Key_Tab, ctrlShift, 2, -1, -1, true, 1 },
        { "Ctrl+PageUp to the one before", Qt::Key_PageUp, ctrl, 1, -1, -1, true, 0 },
        { "Ctrl+Tab round from the last to the first", Qt::Key_Tab, ctrl, 3, -1, -1, true, 0 },
        { "Ctrl+PageDown round from the last to the first", Qt::Key_PageDown, ctrl, 3, -1, -1, true, 0 },
        { "Ctrl+Shift+Tab round from the first to the last", Qt::Key_Backtab, ctrlShift, 0, -1, -1, true, 3 },
        { "Ctrl+PageUp round from the first to the last", Qt::Key_PageUp, ctrl, 0, -1, -1, true, 3 },
        { "Ctrl+Tab over a disabled tab", Qt::Key_Tab, ctrl, 0, 1, -1, true, 2 },
        { "Ctrl+PageUp over a hidden tab", Qt::Key_PageUp, ctrl, 3, -1, 2, true, 1 },
        { "nothing on a disabled bar", Qt::Key_Tab, ctrl, 0, -1, -1, false, 0 },
    };
    for (const KeyCase &c : cases) {
        Panel panel;
        ASSERT_TRUE(panel.ready()) << c.name;
        panel.bar->setCurrentIndex(c.from);
        if (c.disabledTab >= 0)
            panel.bar->setTabEnabled(c.disabledTab, false);
        if (c.hiddenTab >= 0)
            panel.bar->setTabVisible(c.hiddenTab, false);
        panel.bar->setEnabled(c.barEnabled);
        panel.field->setFocus();
        QTest::keyClick(panel.field, c.key, c.modifiers);
        EXPECT_EQ(panel.bar->currentIndex(), c.chosen) << c.name;
        EXPECT_TRUE(panel.field->hasFocus()) << c.name << ": the focus stays in the field";
    }
}

TEST(TabBarKeys, TheBarIsATabStopWhoseArrowsChooseATab)
{
    Panel panel;
    ASSERT_TRUE(panel.ready());
    panel.field->setFocus();
    QTest::keyClick(panel.field, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(panel.bar->hasFocus()) << "Shift+Tab from the field reaches the bar";
    QTest::keyClick(panel.bar, Qt::Key_Right);
    EXPECT_EQ(panel.bar->currentIndex(), 1);
    QTest::keyClick(panel.bar, Qt::Key_Left);
    EXPECT_EQ(panel.bar->currentIndex(), 0);
    QTest::keyClick(panel.bar, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(panel.bar->currentIndex(), 1) << "Ctrl+Tab on the bar itself";
    EXPECT_TRUE(panel.bar->hasFocus());
}

TEST(TabBarKeys, TheInnermostPanelThatCanChooseTakesTheKey)
{
    Panel outer;
    // A tab widget of its own on the outer panel's page, as the capture tabs lie in the cue's tab.
    auto *inner = new QTabWidget(&outer.window);
    auto *innerField = new QLineEdit;
    inner->addTab(innerField, QStringLiteral("Snapshot"));
    inner->addTab(new QWidget, QStringLiteral("Stream"));
    outer.window.layout()->addWidget(inner);
    TabBarKeys::Install(inner);
    ASSERT_TRUE(outer.ready());
    struct Case
    {
        const char *name;
        bool innerEnabled;
        QWidget *focus;
        int outerChosen;
        int innerChosen;
    };
    const Case cases[] = {
        { "inside the inner tabs", true, innerField, 0, 1 },
        { "inside inner tabs that cannot choose", false, innerField, 1, 0 },
        { "in the outer panel's own field", true, outer.field, 1, 0 },
    };
    for (const Case &c : cases) {
        outer.bar->setCurrentIndex(0);
        inner->setCurrentIndex(0);
        inner->tabBar()->setEnabled(c.innerEnabled);
        c.focus->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(outer.bar->currentIndex(), c.outerChosen) << c.name;
        EXPECT_EQ(inner->currentIndex(), c.innerChosen) << c.name;
    }
}

TEST(TabBarKeys, AFocusedBarRingsItsTabAtThreeToOneInEachAppearance)
{
    // A bar of its own paints its tabs on the window; a tab widget's bar
    // paints its current tab as the face of the page under it.
    Panel panel;
    auto *pages = new QTabWidget(&panel.window);
    pages->addTab(new QLineEdit, QStringLiteral("Snapshot"));
    pages->addTab(new QLineEdit, QStringLiteral("Stream"));
    panel.window.layout()->addWidget(pages);
    TabBarKeys::Install(pages);
    ASSERT_TRUE(panel.ready());
    panel.bar->setCurrentIndex(1);
    pages->setCurrentIndex(1);
    // Reached by a key, as the style's own focus tint then shows on the tab.
    const struct
    {
        const char *name;
        QTabBar *bar;
        Qt::Key key;
    } cases[] = { { "a panel's bar", panel.bar, Qt::Key_Backtab },
                  { "a tab widget's bar", pages->tabBar(), Qt::Key_Tab } };
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const auto &c : cases) {
            const std::string where = look.toStdString() + ", " + c.name;
            panel.field->setFocus();
            const QImage plain = c.bar->grab().toImage();
            QTest::keyClick(panel.field, c.key,
                            c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_TRUE(c.bar->hasFocus()) << where;
            const QImage focused = c.bar->grab().toImage();
            TestSupport::saveScreenshot(*c.bar,
                                        TestSupport::screenshotFolder() + "/tab-bar-focused-" + look + "-"
                                            + QString::number(&c - cases) + ".png");
            const QRect tab = c.bar->tabRect(c.bar->currentIndex());
            const qreal ratio = plain.devicePixelRatio();
            int outside = 0;
            for (int y = 0; y < plain.height(); ++y)
                for (int x = 0; x < plain.width(); ++x)
                    if (plain.pixel(x, y) != focused.pixel(x, y) && !tab.contains(QPoint(x, y) / ratio))
                        ++outside;
            EXPECT_EQ(outside, 0) << where << ": the ring lies on the current tab";
            // The 2 px ring runs 3 px inside the tab.
            EXPECT_GE(TestSupport::weakestRingContrast(plain, focused, tab.adjusted(3, 3, -3, -3)), 3.0)
                << where << ": the ring against the face it is painted on and the face it encloses";
        }
    });
}

TEST(TabBarKeys, AKeyThatTakesAwayThePageWithTheFocusLeavesItOnTheBar)
{
    Panel panel;
    // Each tab's page a field of its own, shown only with its tab, as the cue's pages are.
    QLineEdit *pages[] = { new QLineEdit(&panel.window), new QLineEdit(&panel.window) };
    for (QLineEdit *page : pages)
        panel.window.layout()->addWidget(page);
    // What comes next in the window, where Qt would put the focus of a hidden page.
    auto *apply = new QLineEdit(&panel.window);
    apply->setObjectName(QStringLiteral("Apply"));
    panel.window.layout()->addWidget(apply);
    pages[1]->hide();
    QObject::connect(panel.bar, &QTabBar::currentChanged, &panel.window, [&pages](int index) {
        for (int i = 0; i < 2; ++i)
            pages[i]->setVisible(i == index);
    });
    ASSERT_TRUE(panel.ready());
    pages[0]->setFocus();
    QTest::keyClick(pages[0], Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(panel.bar->currentIndex(), 1);
    EXPECT_TRUE(panel.bar->hasFocus()) << "the focus went to "
                                       << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
    // A field that stays keeps it.
    panel.field->setFocus();
    QTest::keyClick(panel.field, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(panel.bar->currentIndex(), 0);
    EXPECT_TRUE(panel.field->hasFocus());
}
