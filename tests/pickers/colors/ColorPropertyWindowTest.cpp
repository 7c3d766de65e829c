// The colour and flash-pattern window editing its owner's list in place: rows,
// the pattern button's state, the keys, the pattern menu and the live swatches.
#include "IndicatorColor.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/PopupPresses.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/lists/SuperListBox.h"
#include "pickers/colors/ColorPropertyPalette.h"
#include "pickers/colors/ColorPropertyWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Opens the window over a list of colours that the fixture owns and checks what each action does
// to that list. The window works on the list itself, not on a copy, so tests read results from it
// directly and may change it under an open window. Signals are written down as words in the order
// they arrive, which lets a test show that something reported once, or not at all. Rows refer to
// colours by position, so two rows can share one.
class ColorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        // The height of 20 returns in the test of the window's position, which expects it directly
        // below.
        anchor.setGeometry(100, 50, 200, 20);
        anchor.show();
        colors = { Indicator(0, 0, 255, 0), FlashPatterns::DefaultColor(), Indicator(1, 255, 0, 0) };
    }
    std::unique_ptr<ColorPropertyWindow> Open(const QStringList &names, const QList<qint64> &indices)
    {
        auto window = std::make_unique<ColorPropertyWindow>(&anchor, names, colors, indices, true, false);
        QObject::connect(window.get(), &ColorPropertyWindow::ChangeColors, [this](const QList<QColor> &list) {
            events << QStringLiteral("ChangeColors");
            // Compares addresses, not contents: an equal copy would fail, because the owner would
            // then not see the edits.
            EXPECT_EQ(&list, &colors) << "the owner's own list";
        });
        // The lambda takes the plain pointer because the local unique_ptr is gone once Open
        // returns. Noting whether the window is still visible tells a signal sent before hiding
        // from one sent after.
        QObject::connect(window.get(), &ColorPropertyWindow::WillBeClosing, [this, w = window.get()] {
            events << (w->isVisible() ? QStringLiteral("WillBeClosing while shown") : QStringLiteral("WillBeClosing"));
        });
        return window;
    }

    QWidget anchor;
    QList<QColor> colors;
    QStringList events;
    const QStringList names { "On", "Off", "User 1" };
};

TEST_F(ColorWindow, OpensBelowItsButtonAndHidesTheListForOneColour)
{
    auto window = Open(names, { 0, 1, 2 });
    const QPoint corner = anchor.mapToGlobal(QPoint(0, 0));
    // The top left corner of the window meets the bottom left of the anchor, in screen
    // coordinates.
    EXPECT_EQ(window->pos(), QPoint(corner.x(), corner.y() + 20));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Indicator Colors"));
    window->show();
    const int wide = window->width();
    EXPECT_TRUE(window->source()->isVisible());

    colors = { Indicator(0, 0, 0, 255) };
    auto single = Open({ "Indicator" }, { 0 });
    single->show();
    EXPECT_FALSE(single->source()->isVisible());
    // With one colour there is nothing to choose from, so the list is hidden, and the window must
    // shrink by more than 100 pixels and not leave a gap.
    EXPECT_LT(single->width(), wide - 100) << "the window loses the list's width";
}

TEST_F(ColorWindow, ThePatternButtonFollowsTheSelectedRow)
{
    colors = { Indicator(3, 0, 255, 0), Indicator(1, 255, 0, 0), FlashPatterns::DefaultColor() };
    auto window = Open({ "On", "OFF", "Mixed" }, { 0, 1, 2 });
    struct Case { int row; bool enabled; const char *why; };
    // The button is off for two separate reasons, the row's name and the default colour. OFF has a
    // real pattern here, so only its name can turn the button off.
    const Case cases[] = {
        { 0, true, "a colour with a pattern" },
        { 1, false, "a row named Off, whatever its case" },
        { 2, false, "the default has no pattern" },
        { 0, true, "back to On" },
    };
    for (const Case &c : cases) {
        window->SelectProperty(c.row);
        EXPECT_EQ(window->selectedIndex(), c.row) << c.why;
        EXPECT_EQ(window->flashButton()->isEnabled(), c.enabled) << c.why;
        EXPECT_EQ(window->flashButton()->icon().isNull(), !c.enabled) << c.why;
        EXPECT_EQ(window->palette()->value(), colors[c.row]) << c.why;
    }
    colors[0] = Indicator(20, 0, 255, 0);
    // The list was changed behind the window's back. Selecting another row and coming back makes
    // the window read the colour again.
    window->SelectProperty(1);
    window->SelectProperty(0);
    EXPECT_TRUE(window->flashButton()->isEnabled()) << "a byte that is no pattern";
    EXPECT_TRUE(window->flashButton()->icon().isNull());
}

TEST_F(ColorWindow, KeysStepRowsPickColoursAndClose)
{
    colors = { Indicator(1, 255, 0, 0), Indicator(0, 0, 0, 255), Indicator(0, 0, 255, 0) };
    auto window = Open(names, { 0, 1, 2 });
    window->show();
    // Starts on the last row, so the first Tab has to wrap.
    window->SelectProperty(2);
    struct Step { int key; Qt::KeyboardModifiers modifiers; qint64 selected; };
    // The steps run on from one another: 2, 0, 2, 0, 1, 0. Shift with Tab goes back whether it
    // arrives as Backtab or as Tab with the modifier.
    const Step steps[] = {
        { Qt::Key_Tab, Qt::NoModifier, 0 },       // last row wraps to row 0
        { Qt::Key_Backtab, Qt::ShiftModifier, 2 }, // Shift-Tab on row 0: the last row
        { Qt::Key_Return, Qt::NoModifier, 0 },    // Return is Tab
        { Qt::Key_Return, Qt::NoModifier, 1 },
        { Qt::Key_Tab, Qt::ShiftModifier, 0 },
    };
    for (const Step &s : steps) {
        QTest::keyClick(window->source(), Qt::Key(s.key), s.modifiers);
        EXPECT_EQ(window->selectedIndex(), s.selected) << s.key;
    }
    // Moving between rows is no change of colour, so the owner hears nothing of it.
    EXPECT_TRUE(events.isEmpty());

    QTest::keyClick(window->source(), Qt::Key_A);
    QTest::keyClick(window->source(), Qt::Key_Z);
    EXPECT_EQ(colors[0], Indicator(1, 255, 0, 0)) << "keys outside the table change nothing";
    EXPECT_TRUE(events.isEmpty());

    QTest::keyClicks(window->source(), QStringLiteral("r"));
    // The colour was red already. What changes is the pattern, from 1 to 0, and that alone counts
    // as a change to report.
    EXPECT_EQ(colors[0], Indicator(0, 255, 0, 0)) << "red by key is steady red";
    QTest::keyClicks(window->source(), QStringLiteral("5"));
    EXPECT_EQ(colors[0], Indicator(0, 0x73, 0x73, 0x73));
    QTest::keyClick(window->source(), Qt::Key_Up);
    // The grey chosen by 5 is column 6 of the bottom row, so Up leads to column 6, row 6.
    EXPECT_EQ(colors[0], ColorPropertyPalette::GetColor(6, 6)) << "arrows move in the grid";
    EXPECT_EQ(events, (QStringList { "ChangeColors", "ChangeColors", "ChangeColors" }));

    events.clear();
    QTest::keyClick(window->source(), Qt::Key_Escape);
    // The signal comes while the window is still on screen, and it comes alone: closing sends no
    // further ChangeColors.
    EXPECT_EQ(events, QStringList { "WillBeClosing while shown" });
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(colors[0], ColorPropertyPalette::GetColor(6, 6)) << "closing reverts nothing";
}

TEST_F(ColorWindow, ThePatternMenuReplacesOnlyThePattern)
{
    colors = { Indicator(0, 0, 255, 0) };
    auto window = Open({ "On" }, { 0 });
    window->SelectProperty(0);
    // The first round changes pattern 0 to 6, the second chooses 6 again. An action's place in the
    // menu is its pattern number, so action 6 stores a 6 and leaves the green as it was.
    for (const int repeat : { 1, 2 }) {
        QMenu *menu = window->FlashButton_MouseDown();
        ASSERT_EQ(menu->actions().size(), 16);
        EXPECT_EQ(menu->actions()[6]->text(), QStringLiteral("Pulse"));
        EXPECT_EQ(menu->actions()[6]->isChecked(), repeat == 2) << "the current pattern is checked";
        menu->actions()[6]->trigger();
        menu->close();
        EXPECT_EQ(colors[0], Indicator(6, 0, 255, 0));
        EXPECT_EQ(events.size(), repeat) << "choosing the checked pattern still reports";
    }
    // Carries out deletions that were put off with deleteLater, as no event loop runs afterwards
    // in this test to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A press on the pattern button while its menu is open only closes the menu,
// as a press on what opened a menu does: gone on to the button, it opened
// the menu again.
TEST_F(ColorWindow, APressOnThePatternButtonWithItsMenuOpenOnlyClosesIt)
{
    PopupPresses::Install(qApp);
    colors = { Indicator(0, 0, 255, 0) };
    auto window = Open({ "On" }, { 0 });
    window->SelectProperty(0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestSupport::kProgramWaitMs));
    QToolButton *button = window->flashButton();
    // The presses go to the window's handle, so the button's centre has to be given in the
    // window's coordinates.
    const QPoint at = button->mapTo(window.get(), button->rect().center());
    int opened = 0;
    QObject::connect(button, &QToolButton::pressed, button, [&opened] { ++opened; });
    // As the window system gives them: to the window, where an open menu takes them first.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(TestSupport::waitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }));
    ASSERT_EQ(opened, 1);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
    // Ordered after whatever the press set off: a press sent on lands first.
    bool marker = false;
    // The outer timer lets events that are already waiting go first, and the inner one queues up
    // behind whatever those set off. Only then can a menu that has not reopened be taken as proof.
    QTimer::singleShot(0, window.get(), [&marker] { QTimer::singleShot(0, qApp, [&marker] { marker = true; }); });
    ASSERT_TRUE(TestSupport::waitFor([&marker] { return marker; }));
    EXPECT_FALSE(QApplication::activePopupWidget()) << "the menu opened again";
    // The count stays at 1 because the second press never reached the button. Checking the popup
    // alone would miss a menu that opened and closed again.
    EXPECT_EQ(opened, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ColorWindow, SwatchesBlinkByIndex)
{
    // Rows 0 and 2 share colour 0, and no row uses colour 1, though the list has one there.
    // RowOfIndex gives the first match, or -1 when there is none.
    auto window = Open({ "On", "Mixed", "Off" }, { 0, 2, 0 });
    EXPECT_EQ(window->RowOfIndex(0), 0) << "a shared colour repaints its first row";
    EXPECT_EQ(window->RowOfIndex(1), -1);
    window->IndicatorUpdate(2, true);
    EXPECT_TRUE(window->blink(2));
    window->IndicatorUpdate(2, false);
    EXPECT_FALSE(window->blink(2));
    // The list has three colours, so position 7 lies beyond it. The update has to be ignored, not
    // stored or made to grow the list.
    window->IndicatorUpdate(7, true);
    EXPECT_FALSE(window->blink(7)) << "no colour at 7";
}

} // namespace
