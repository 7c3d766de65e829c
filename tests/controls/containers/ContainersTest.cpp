#include "LayoutFit.h"
#include "ReaderListening.h"
#include "TestSupport.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/FocusScrollArea.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/containers/SheetKeys.h"
#include "controls/containers/WindowFit.h"
#include "controls/containers/WindowRoles.h"
#include "controls/SuperTextField.h"
#include "controls/containers/WindowShield.h"
#include "controls/fields/SuperTextArea.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ScrollContainer, StepsFollowTheCanvasHeight)
{
    struct Case
    {
        int containerHeight, page, line;
    };
    for (const Case &c : { Case { 300, 269, 27 }, Case { 72, 63, 7 }, Case { 102, 90, 9 }, Case { 2, 0, 0 } }) {
        ScrollContainer container;
        container.resize(300, c.containerHeight);
        container.show();
        EXPECT_EQ(container.ScrollBarV()->pageStep(), c.page) << c.containerHeight;
        EXPECT_EQ(container.ScrollBarV()->singleStep(), c.line) << c.containerHeight;
    }
}

TEST(ScrollContainer, EmbeddingScrollingAndFillingPanels)
{
    ScrollContainer container;
    container.show();
    EXPECT_EQ(container.ScrollCanvas()->width(), 283);

    auto *panel = new QWidget;
    panel->resize(100, 600);
    container.EmbedPanel(panel, 0, 0, true);
    EXPECT_EQ(container.contentHeight(), 600);
    EXPECT_EQ(container.ScrollBarV()->maximum(), 302);
    EXPECT_EQ(panel->width(), 283);

    // Two scrolling panels: the content reaches the lower bottom.
    auto *second = new QWidget;
    second->resize(100, 200);
    container.EmbedPanel(second, 0, 50, true);
    EXPECT_EQ(container.contentHeight(), 600);
    EXPECT_EQ(container.currentPanel(), second);
    EXPECT_EQ(panel->parentWidget(), container.ScrollCanvas());

    container.MouseWheel(120);
    EXPECT_EQ(container.currentScrollPosition(), 120);
    EXPECT_EQ(second->y(), 50 - 120);
    EXPECT_EQ(ScrollContainer::WheelPixels(QPoint(), QPoint(0, -120)), 40);
    EXPECT_EQ(ScrollContainer::WheelPixels(QPoint(0, -7), QPoint(0, -120)), 7);

    // Switching while scrolled shows the new panel at the top.
    QPointer<QWidget> old = second;
    auto *third = new QWidget;
    third->resize(100, 100);
    container.SwitchToPanel(third, true);
    EXPECT_EQ(third->y(), 0);
    EXPECT_EQ(container.currentScrollPosition(), 0);
    EXPECT_EQ(container.contentHeight(), 100);
    EXPECT_EQ(container.ScrollBarV()->maximum(), 0);
    EXPECT_TRUE(old && old->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);

    // The same panel again changes nothing.
    container.setContentHeight(500);
    container.SwitchToPanel(third, true);
    EXPECT_EQ(container.contentHeight(), 500);

    // Not scrolling: the bar goes, the panel fills the view.
    auto *filling = new QWidget;
    ScrollContainer design;
    design.EmbedPanel(filling, 0, 0, false);
    EXPECT_FALSE(design.scrollBarVisible());
    EXPECT_EQ(design.contentHeight(), 0);
    EXPECT_EQ(design.ScrollCanvas()->width(), 298);
    EXPECT_EQ(filling->size(), QSize(298, 298));
    // A content no taller than the view: the wheel leaves the position at 0.
    EXPECT_TRUE(design.MouseWheel(40));
    EXPECT_EQ(design.currentScrollPosition(), 0);
}

// As needed, a scrolling panel's bar shows only while the content is taller
// than the view, and the panel takes the bar's width while it is hidden.
TEST(ScrollContainer, AsNeededTheBarShowsOnlyForContentThatDoesNotFit)
{
    ScrollContainer container;
    container.setScrollBarAsNeeded(true);
    container.show();
    auto *panel = new QWidget;
    panel->resize(100, 600);
    container.EmbedPanel(panel, 0, 0, true);
    container.setCurrentScrollPosition(100);
    ASSERT_EQ(panel->y(), -100);
    struct Case
    {
        qint64 content;
        bool shown;
        int width;
    };
    // The canvas is 298 pixels high.
    for (const Case &c : { Case { 600, true, 283 }, Case { 299, true, 283 }, Case { 298, false, 298 },
                           Case { 120, false, 298 }, Case { 400, true, 283 } }) {
        container.setContentHeight(c.content);
        EXPECT_EQ(container.ScrollBarV()->isVisible(), c.shown) << c.content;
        EXPECT_EQ(container.ScrollCanvas()->width(), c.width) << c.content;
        EXPECT_EQ(panel->width(), c.width) << c.content;
        EXPECT_TRUE(container.scrollBarVisible()) << c.content << ": the panel still scrolls";
    }
    EXPECT_EQ(container.currentScrollPosition(), 0) << "content that fitted scrolled back to its top";
    EXPECT_EQ(panel->y(), 0);

    // A taller view makes the same content fit.
    container.resize(300, 500);
    EXPECT_FALSE(container.ScrollBarV()->isVisible());
    // A filling panel has no bar, whatever its height.
    container.EmbedPanel(new QWidget, 0, 0, false);
    EXPECT_FALSE(container.ScrollBarV()->isVisible());
    EXPECT_FALSE(container.scrollBarVisible());
}

// A filling panel is never squeezed below its layout's least height: in a
// lower view it keeps that height and scrolls (by the wheel, and to a control
// the keys reach), the bar shown; once the view has room it fills it again,
// with no bar (the Shows page at 800 x 600 and scale 2 drew its toolbar's two
// rows over each other).
TEST(ScrollContainer, AFillingPanelLowerThanItsLeastHeightScrolls)
{
    QWidget window;
    window.resize(300, 300);
    auto *container = new ScrollContainer(&window);
    container->resize(300, 300);
    auto *panel = new QWidget;
    auto *rows = new QVBoxLayout(panel);
    auto *top = new QLineEdit(panel);
    auto *tall = new QWidget(panel);
    tall->setMinimumHeight(440);
    auto *bottom = new QLineEdit(panel);
    rows->addWidget(top);
    rows->addWidget(tall);
    rows->addWidget(bottom);
    container->EmbedPanel(panel, 0, 0, false);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    QCoreApplication::processEvents();
    const int least = panel->minimumSizeHint().height();
    ASSERT_GT(least, 298) << "the case needs a panel taller than the view";

    EXPECT_EQ(panel->height(), least) << "kept at its least height";
    EXPECT_TRUE(container->ScrollBarV()->isVisible());
    EXPECT_EQ(container->ScrollBarV()->maximum(), least - 298);
    EXPECT_EQ(panel->width(), 283) << "beside the bar";
    EXPECT_EQ(LayoutFit::Overlaps({ top, tall, bottom }).join(u'\n').toStdString(), "") << "the controls stand apart";
    container->MouseWheel(40);
    EXPECT_EQ(container->currentScrollPosition(), 40) << "the wheel scrolls it";
    container->setCurrentScrollPosition(0);
    bottom->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(container->currentScrollPosition(), bottom->geometry().bottom() + 1 - 298)
        << "Tab brings its last control into view";

    container->resize(300, least + 100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(container->ScrollBarV()->isVisible()) << "with room";
    EXPECT_EQ(panel->height(), least + 98) << "it fills the view again";
    EXPECT_EQ(container->currentScrollPosition(), 0);
    EXPECT_EQ(panel->y(), 0);
}

// A panel placed at fixed coordinates scrolls across from its own minimum
// width, and the focus moving to a control (Tab, the program) scrolls the
// least that shows it whole; a press that gives the focus scrolls nothing.
TEST(ScrollContainer, TheFocusMovingByKeysBringsItsControlIntoView)
{
    QWidget window;
    window.resize(300, 300);
    auto *container = new ScrollContainer(&window);
    container->resize(300, 300);
    auto *panel = new QWidget;
    panel->setMinimumWidth(600);
    panel->resize(600, 900);
    auto *elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(0, 0, 1, 1);
    container->raise();
    container->EmbedPanel(panel, 0, 0, true);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    ASSERT_TRUE(container->ScrollBarH()->isVisible());
    // The canvas is 283 x 283: 300 less the border and either bar.
    ASSERT_EQ(container->ScrollCanvas()->size(), QSize(283, 283));
    const struct
    {
        const char *name;
        QRect control;
        QPoint from, to;
    } cases[] = {
        { "in view", { 10, 10, 80, 20 }, { 0, 0 }, { 0, 0 } },
        { "past the right edge", { 500, 10, 80, 20 }, { 0, 0 }, { 297, 0 } },
        { "below", { 10, 700, 80, 20 }, { 0, 0 }, { 0, 437 } },
        { "below and across", { 500, 700, 80, 20 }, { 0, 0 }, { 297, 437 } },
        { "before and above the scrolled view", { 10, 10, 80, 20 }, { 317, 617 }, { 10, 10 } },
        { "wider than the view: its start", { 10, 400, 400, 20 }, { 0, 0 }, { 10, 137 } },
    };
    for (const auto &c : cases) {
        auto *control = new QLineEdit(panel);
        control->setGeometry(c.control);
        control->show();
        elsewhere->setFocus();
        container->ScrollBarH()->setValue(c.from.x());
        container->setCurrentScrollPosition(c.from.y());
        control->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QPoint(container->ScrollBarH()->value(), int(container->currentScrollPosition())), c.to) << c.name;
        delete control;
    }

    auto *button = new QPushButton(panel);
    button->setGeometry(250, 10, 80, 20);
    button->show();
    elsewhere->setFocus();
    container->ScrollBarH()->setValue(0);
    container->setCurrentScrollPosition(0);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(container->ScrollBarH()->value(), 0) << "a press keeps the button under the pointer";
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    elsewhere->setFocus();
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(container->ScrollBarH()->value(), 47) << "by keys the same button comes whole";

    // Another panel opens at its left edge.
    auto *next = new QWidget;
    next->setMinimumWidth(600);
    next->resize(600, 900);
    container->SwitchToPanel(next, true);
    EXPECT_EQ(container->ScrollBarH()->value(), 0);
    EXPECT_EQ(next->pos(), QPoint(0, 0));
}

namespace {

// Whether every scrolling view around the control shows it whole.
bool WhollyShown(QWidget *control)
{
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        QWidget *view = nullptr;
        if (auto *area = qobject_cast<QScrollArea *>(up))
            view = area->viewport();
        else if (auto *container = qobject_cast<ScrollContainer *>(up))
            view = container->ScrollCanvas();
        if (view && !view->rect().contains(QRect(control->mapTo(view, QPoint(0, 0)), control->size())))
            return false;
    }
    return true;
}

} // namespace

// The focus moving to a control by Tab, by Shift+Tab or by the program shows
// it whole in every view around it, as the navigator nests them (the side
// bar's area in the columns' area, the inspector's page in it, a lone area as
// the plug-in editors have); a press that gives the focus scrolls nothing.
TEST(FocusScrollArea, TheControlWithTheKeysIsWhollyInEveryViewAroundIt)
{
    QWidget window;
    window.resize(220, 220);
    auto *outer = new FocusScrollArea(&window);
    outer->setGeometry(0, 0, 220, 220);
    auto *columns = new QWidget;
    columns->resize(900, 700);
    auto *before = new QLineEdit(columns);
    before->setObjectName(QStringLiteral("before"));
    before->setGeometry(10, 10, 100, 24);
    // The side bar: an area of its own inside, scrolled down.
    auto *side = new FocusScrollArea(columns);
    side->setGeometry(300, 300, 160, 160);
    auto *sideContent = new QWidget;
    sideContent->resize(140, 600);
    auto *search = new QLineEdit(sideContent);
    search->setObjectName(QStringLiteral("search"));
    search->setGeometry(4, 6, 130, 24);
    auto *box = new QCheckBox(QStringLiteral("Morvantis"), sideContent);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(4, 140, 130, 24);
    side->setWidget(sideContent);
    // The inspector: a page in the panel host inside.
    auto *inspector = new ScrollContainer(columns);
    inspector->setGeometry(560, 40, 300, 300);
    auto *page = new QWidget;
    page->resize(280, 900);
    auto *pageField = new QLineEdit(page);
    pageField->setObjectName(QStringLiteral("pageField"));
    pageField->setGeometry(150, 700, 100, 24);
    inspector->EmbedPanel(page, 0, 0, true);
    outer->setWidget(columns);
    QWidget::setTabOrder(before, search);
    QWidget::setTabOrder(search, box);
    QWidget::setTabOrder(box, pageField);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));

    enum class Way { Tab, ShiftTab, Program };
    const struct
    {
        const char *name;
        QWidget *from;
        QWidget *to;
        Way way;
    } cases[] = {
        { "Tab into the side bar", before, search, Way::Tab },
        { "Shift+Tab back onto Search, the side bar scrolled", box, search, Way::ShiftTab },
        { "Tab into the inspector's page", box, pageField, Way::Tab },
        { "Shift+Tab out of the page into the side bar", pageField, box, Way::ShiftTab },
        { "the program's focus", before, pageField, Way::Program },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.from->setFocus(Qt::OtherFocusReason);
        outer->horizontalScrollBar()->setValue(0);
        outer->verticalScrollBar()->setValue(0);
        side->verticalScrollBar()->setValue(side->verticalScrollBar()->maximum());
        inspector->setCurrentScrollPosition(0);
        if (c.way == Way::Program)
            c.to->setFocus(Qt::OtherFocusReason);
        else
            QTest::keyClick(c.from, Qt::Key_Tab, c.way == Way::Tab ? Qt::NoModifier : Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), c.to);
        EXPECT_TRUE(WhollyShown(c.to));
    }

    // A press keeps the control under the pointer.
    before->setFocus(Qt::OtherFocusReason);
    outer->horizontalScrollBar()->setValue(280);
    outer->verticalScrollBar()->setValue(280);
    QTest::mousePress(search, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(search->hasFocus());
    EXPECT_EQ(QPoint(outer->horizontalScrollBar()->value(), outer->verticalScrollBar()->value()), QPoint(280, 280));
    QTest::mouseRelease(search, Qt::LeftButton, {}, QPoint(5, 5));
}

// A sheet that closes, however it closes, gives its window the keys back on
// the control that opened it, and the window is the active one again, also
// where the desktop leaves no window active then (X without a window manager:
// none had the keys); an opener gone meanwhile leaves the keys where the
// window keeps them.
TEST(SheetKeys, AClosedSheetGivesItsWindowTheKeysBackOnItsOpener)
{
    SheetKeys::Install();
    const auto uninstall = qScopeGuard(SheetKeys::Uninstall);
    QWidget window;
    auto *rows = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *opener = new QPushButton(QStringLiteral("Set…"), &window);
    rows->addWidget(field);
    rows->addWidget(opener);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    enum class Close { Accept, Reject, Escape, CloseButton };
    const struct
    {
        const char *name;
        Close how;
        bool openerHidden;
    } cases[] = {
        { "accepted", Close::Accept, false },
        { "rejected", Close::Reject, false },
        { "Escape", Close::Escape, false },
        { "closed", Close::CloseButton, false },
        { "its opener hidden meanwhile", Close::Accept, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        opener->show();
        opener->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(opener->hasFocus());
        auto *sheet = new QDialog(&window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        auto *ok = new QPushButton(QStringLiteral("OK"), sheet);
        (new QVBoxLayout(sheet))->addWidget(ok);
        QPointer<QDialog> open = sheet;
        sheet->open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, TestSupport::kProgramWaitMs));
        if (c.openerHidden) {
            field->setFocus(Qt::OtherFocusReason);
            opener->hide();
        }
        switch (c.how) {
        case Close::Accept: sheet->accept(); break;
        case Close::Reject: sheet->reject(); break;
        case Close::Escape: QTest::keyClick(ok, Qt::Key_Escape); break;
        case Close::CloseButton: sheet->close(); break;
        }
        ASSERT_FALSE(open && open->isVisible());
        TestSupport::NoWindowActive();
        ASSERT_FALSE(window.isActiveWindow()) << "the case needs a desktop that gives no window the keys";
        // Given back once Qt has closed it (a deferred call), and the activation that follows.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        TestSupport::waitFor([&] { return window.isActiveWindow(); });
        EXPECT_TRUE(window.isActiveWindow()) << "the window has the keys again";
        EXPECT_EQ(QApplication::focusWidget(), c.openerHidden ? static_cast<QWidget *>(field) : opener);
    }
}

// A closed sheet leaves the keys to a window its answer opened: that window
// is the active one and keeps them (the sheet's window took them back, over
// the window the user was sent to).
TEST(SheetKeys, AClosedSheetLeavesTheKeysToAWindowItsAnswerOpened)
{
    SheetKeys::Install();
    const auto uninstall = qScopeGuard(SheetKeys::Uninstall);
    QWidget window;
    auto *opener = new QPushButton(QStringLiteral("Set…"), &window);
    (new QVBoxLayout(&window))->addWidget(opener);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    opener->setFocus(Qt::TabFocusReason);
    QWidget answer;
    auto *field = new QLineEdit(&answer);
    (new QVBoxLayout(&answer))->addWidget(field);
    auto *sheet = new QDialog(&window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto *ok = new QPushButton(QStringLiteral("OK"), sheet);
    (new QVBoxLayout(sheet))->addWidget(ok);
    QObject::connect(sheet, &QDialog::accepted, &answer, [&answer, field] {
        answer.show();
        answer.activateWindow();
        // Active before the sheet's hand-back runs, as a desktop has it by then.
        TestSupport::WindowActiveNow(&answer);
        field->setFocus(Qt::OtherFocusReason);
    });
    sheet->open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, TestSupport::kProgramWaitMs));
    sheet->accept();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&answer, TestSupport::kProgramWaitMs));
    // Past the sheet's own deferred hand-back and the activations it could make.
    for (int pass = 0; pass < 5; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(answer.isActiveWindow()) << "the window the answer opened keeps the keys";
    EXPECT_FALSE(window.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST(CollapseGroup, HidingTheBandClosesTheGap)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *above = new QLineEdit(&form);
    auto *group = new CollapseGroup(&form);
    auto *inside = new QLineEdit(group);
    (void)inside;
    auto *below = new QLineEdit(&form);
    layout->addWidget(above);
    layout->addWidget(group);
    layout->addWidget(below);
    layout->addStretch(1);
    group->SetHeight(52);
    form.resize(200, 300);
    form.show();
    QSignalSpy changes(group, &CollapseGroup::HeightChanged);
    const int before = below->y();

    group->Collapse(true);
    group->Collapse(true);
    layout->activate();
    EXPECT_EQ(below->y(), before - 52);
    group->setVisible(true);
    layout->activate();
    EXPECT_EQ(below->y(), before);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toLongLong(), -52);
    EXPECT_EQ(changes[1][0].toLongLong(), 52);

    group->Collapse(true);
    group->SetHeight(60);
    EXPECT_EQ(changes.count(), 3);
    group->Collapse(false);
    EXPECT_EQ(changes.last()[0].toLongLong(), 60);
    group->SetHeight(60);
    EXPECT_EQ(changes.count(), 4);
}

TEST(CollapseGroup, AnExpandedBandShowsWithItsForm)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *group = new CollapseGroup(&form);
    auto *inside = new QLineEdit(group);
    layout->addWidget(group);
    QSignalSpy changes(group, &CollapseGroup::HeightChanged);
    form.show();
    EXPECT_TRUE(group->isVisible());
    EXPECT_TRUE(inside->isVisible());
    EXPECT_EQ(changes.count(), 0);

    // A collapsed band stays folded when its form is shown again.
    group->Collapse(true);
    form.hide();
    form.show();
    EXPECT_FALSE(group->isVisible());
    EXPECT_TRUE(group->isCollapsed());
}

TEST(CollapseGroup, AHeightEqualToTheShownOneIsStillKept)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *group = new CollapseGroup(&form);
    layout->addWidget(group, 1);
    QSignalSpy changes(group, &CollapseGroup::HeightChanged);
    group->SetHeight(group->bandHeight());
    form.resize(200, 400);
    form.show();
    layout->activate();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(group->bandHeight(), group->height());
    EXPECT_EQ(group->height(), group->minimumHeight()) << "the band keeps the height it was given";
}

TEST(CollapseGroup, ABandHiddenBySetVisibleStaysCollapsedWhenItsFormShowsAgain)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *group = new CollapseGroup(&form);
    auto *inside = new QLineEdit(group);
    layout->addWidget(group);
    QSignalSpy changes(group, &CollapseGroup::HeightChanged);
    form.show();
    EXPECT_TRUE(group->isVisible());
    EXPECT_TRUE(inside->isVisible());
    group->setVisible(false);
    form.hide();
    form.show();
    EXPECT_FALSE(group->isVisible()); // a collapsed band stays collapsed
    EXPECT_EQ(changes.count(), 1);
}

TEST(CenteredControlHelper, ControlsStayCentred)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    CenteredControlHelper helper(row);
    auto *control = new QWidget(&window);
    control->setFixedSize(100, 20);
    helper.Add(control);
    helper.Add(control);
    helper.Add(nullptr);
    window.resize(600, 40);
    window.show();
    helper.MoveAll(&window);
    EXPECT_EQ(control->x(), 250);
    window.resize(800, 40);
    helper.MoveAll(&window);
    EXPECT_EQ(control->x(), 350);
}

TEST(WindowShield, BoxGeometry)
{
    EXPECT_EQ(WindowShield::BoxRect(QSize(600, 400), 200, 22), QRect(182, 110, 236, 46));
    // An empty message still has a box.
    EXPECT_EQ(WindowShield::BoxRect(QSize(600, 400), 0, 22).width(), 36);
}

TEST(WindowShield, SwallowsInputButLeavesADialogItsFocus)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 10, 200, 24);
    window.resize(400, 300);
    auto *shield = new WindowShield(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    field->setFocus();

    shield->Show(QStringLiteral("Waiting for the device"), &window);
    EXPECT_EQ(shield->size(), window.size());
    EXPECT_TRUE(shield->hasFocus());
    QTest::keyClicks(shield, QStringLiteral("abc"));
    QTest::keyClick(shield, Qt::Key_Tab);
    EXPECT_TRUE(shield->hasFocus());
    QTest::mouseClick(shield, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(field->hasFocus());
    window.resize(500, 350);
    EXPECT_EQ(shield->size(), QSize(500, 350));

    QDialog dialog(&window);
    auto *dialogField = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestSupport::kProgramWaitMs));
    dialogField->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialogField);
    QTest::keyClicks(dialogField, QStringLiteral("ok"));
    EXPECT_EQ(dialogField->text(), QStringLiteral("ok"));

    shield->Hide();
    EXPECT_FALSE(shield->isVisible());
    EXPECT_EQ(shield->message, QStringLiteral("Waiting for the device"));
}

// A reader hears the shield by its message when it takes the keys, and they
// go back to the control that had them when it hides, however it is hidden,
// not to the control after the shield in the window's chain.
TEST(WindowShield, IsHeardByItsMessageAndGivesTheKeysBackWhenItHides)
{
    const struct
    {
        const char *name;
        void (*show)(WindowShield *shield, QWidget *window);
        void (*hide)(WindowShield *shield);
    } cases[] = {
        { "Show and Hide",
          [](WindowShield *shield, QWidget *window) {
              shield->Show(QStringLiteral("Device Offline"), window);
          },
          [](WindowShield *shield) {
              shield->Hide();
          } },
        { "made visible and invisible",
          [](WindowShield *shield, QWidget *) {
              shield->message = QStringLiteral("Device Offline");
              shield->setVisible(true);
          },
          [](WindowShield *shield) {
              shield->setVisible(false);
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        auto *typed = new QLineEdit(&window);
        typed->setObjectName(QStringLiteral("typed"));
        layout->addWidget(first);
        layout->addWidget(typed);
        auto *shield = new WindowShield(&window);
        // After the shield in the chain: where Qt would send the keys.
        auto *after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(after);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
        typed->setFocus();
        const ReaderListening reader;
        c.show(shield, &window);
        EXPECT_TRUE(shield->hasFocus());
        EXPECT_EQ(ReaderListening::last().toStdString(), "Device Offline");
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(shield);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Device Offline");
        c.hide(shield);
        EXPECT_EQ(QApplication::focusWidget(), typed)
            << "the keys are on "
            << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                      : QStringLiteral("nothing"));
    }
}

namespace {

// Where a field's caret stands: its text, the selection's anchor and the caret.
struct Caret
{
    QString text;
    int anchor = 0;
    int position = 0;
    bool operator==(const Caret &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Caret &caret)
{
    return out << '"' << caret.text.toStdString() << "\" anchor " << caret.anchor << " caret " << caret.position;
}

// The line edit that shows a field's text: its own, a spin box's, a combo's.
QLineEdit *LineOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return field->findChild<QLineEdit *>();
}

Caret CaretOf(QWidget *field)
{
    if (auto *area = qobject_cast<QPlainTextEdit *>(field)) {
        const QTextCursor cursor = area->textCursor();
        return { area->toPlainText(), cursor.anchor(), cursor.position() };
    }
    QLineEdit *line = LineOf(field);
    if (!line)
        return {};
    const int position = line->cursorPosition();
    int anchor = position;
    if (line->hasSelectedText())
        anchor = position == line->selectionStart() ? line->selectionEnd() : line->selectionStart();
    return { line->text(), anchor, position };
}

void PutCaret(QWidget *field, int anchor, int position)
{
    if (auto *area = qobject_cast<QPlainTextEdit *>(field)) {
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        return;
    }
    QLineEdit *line = LineOf(field);
    ASSERT_TRUE(line);
    line->setCursorPosition(anchor);
    line->cursorForward(true, position - anchor);
}

} // namespace

// The shield only borrows the keys: every kind of field it hides gets them
// back with its text, caret and selection as they were, an open cell editor
// still open, so the next key goes where the user left off.
TEST(WindowShield, GivesEveryFieldBackItsCaretAndSelection)
{
    const struct
    {
        const char *name;
        // Builds the field; a table's first cell is then edited.
        QWidget *(*build)(QWidget *window);
        int anchor, position;
        const char *typed;
        const char *result;
    } cases[] = {
        { "a name field that selects all on focus, the caret at the end",
          [](QWidget *window) -> QWidget * {
              auto *field = new SuperTextField(window);
              field->selectAllOnFocus = true;
              field->setText(QStringLiteral("Morning"));
              return field;
          },
          7, 7, "cd", "Morningcd" },
        { "a name field, part of its text selected",
          [](QWidget *window) -> QWidget * {
              auto *field = new SuperTextField(window);
              field->selectAllOnFocus = true;
              field->setText(QStringLiteral("Morning"));
              return field;
          },
          4, 2, "cd", "Mocding" },
        { "a number field, the caret inside",
          [](QWidget *window) -> QWidget * {
              auto *field = new SuperTextField(window);
              field->allowNumbersOnly = true;
              field->selectAllOnFocus = true;
              field->setText(QStringLiteral("25"));
              return field;
          },
          1, 1, "9", "295" },
        { "a spin box, a digit selected",
          [](QWidget *window) -> QWidget * {
              auto *field = new QSpinBox(window);
              field->setRange(0, 9999);
              field->setValue(42);
              return field;
          },
          0, 1, "1", "12" },
        { "a text area",
          [](QWidget *window) -> QWidget * {
              auto *field = new SuperTextArea(window);
              field->setPlainText(QStringLiteral("Two\nlines"));
              return field;
          },
          3, 3, "cd", "Twocd\nlines" },
        { "an editable combo box, a word begun selected",
          [](QWidget *window) -> QWidget * {
              auto *field = new QComboBox(window);
              field->setEditable(true);
              field->addItem(QStringLiteral("Morning"));
              return field;
          },
          0, 3, "cd", "cdning" },
        { "a table's cell editor",
          [](QWidget *window) -> QWidget * {
              auto *table = new QTableWidget(1, 1, window);
              table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Morning")));
              return table;
          },
          7, 7, "cd", "Morningcd" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        QWidget *built = c.build(&window);
        layout->addWidget(built);
        auto *shield = new WindowShield(&window);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
        built->setFocus(Qt::TabFocusReason);
        if (auto *table = qobject_cast<QTableWidget *>(built))
            table->editItem(table->item(0, 0));
        const QPointer<QWidget> field = QApplication::focusWidget();
        ASSERT_TRUE(field);
        ASSERT_TRUE(field == built || built->isAncestorOf(field));
        ASSERT_NO_FATAL_FAILURE(PutCaret(field, c.anchor, c.position));
        const Caret before = CaretOf(field);
        ASSERT_EQ(before.anchor, c.anchor);
        ASSERT_EQ(before.position, c.position);

        shield->Show(QStringLiteral("Device Offline"), &window);
        ASSERT_TRUE(shield->hasFocus());
        shield->Hide();
        ASSERT_TRUE(field) << "the field is still open";
        ASSERT_EQ(QApplication::focusWidget(), field.data());
        EXPECT_EQ(CaretOf(field), before);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(CaretOf(field).text.toStdString(), c.result);
    }
}

// A field whose keys went on elsewhere while the shield was up hears that it
// lost them when the shield hides, once, as it would have without the shield.
TEST(WindowShield, AFieldWhoseKeysWentOnHearsItLostThem)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new SuperTextField(&window);
    field->setText(QStringLiteral("Morning"));
    auto *other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    auto *shield = new WindowShield(&window);
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    field->setFocus();
    QSignalSpy lost(field, &SuperTextField::FocusLost);
    shield->Show(QStringLiteral("Device Offline"), &window);
    EXPECT_EQ(lost.count(), 0) << "the shield only borrows the keys";
    other->setFocus();
    shield->Hide();
    EXPECT_EQ(QApplication::focusWidget(), other) << "the keys stay where they went";
    EXPECT_EQ(lost.count(), 1) << "told once the shield is gone";
    field->setFocus();
    other->setFocus();
    EXPECT_EQ(lost.count(), 2) << "the shield is out of the way afterwards";
}

// A window never asks for more than its screen's free area: a minimum set or
// given by the layout is capped, a size beyond the screen is made to fit, a
// window that fits is left alone.
TEST(WindowFit, WindowsWithAMinimumSizeStayOnTheScreen)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Case
    {
        const char *name;
        QSize contentMinimum; // of the layout's one child
        QSize explicitMinimum; // empty: none
        QSize opened;
        QSize expectedMinimumAtMost;
    };
    const Case cases[] = {
        { "layout wider than the screen", QSize(room.width() + 300, 100), QSize(), QSize(400, 300), room },
        { "set minimum taller than the screen", QSize(50, 50), QSize(200, room.height() + 200), QSize(400, 300), room },
        { "opened larger than the screen", QSize(50, 50), QSize(), room + QSize(200, 200), room },
        { "fits", QSize(300, 200), QSize(), QSize(400, 300), QSize(300, 200) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *content = new QPushButton(QStringLiteral("Apply"), &window);
        content->setMinimumSize(c.contentMinimum);
        layout->addWidget(content);
        if (!c.explicitMinimum.isEmpty())
            window.setMinimumSize(c.explicitMinimum);
        window.resize(c.opened);
        window.show();
        EXPECT_LE(window.minimumWidth(), c.expectedMinimumAtMost.width());
        EXPECT_LE(window.minimumHeight(), c.expectedMinimumAtMost.height());
        EXPECT_LE(window.width(), room.width());
        EXPECT_LE(window.height(), room.height());
        if (QByteArray(c.name) == "fits") {
            EXPECT_EQ(window.minimumSize(), c.contentMinimum);
            EXPECT_EQ(window.size(), c.opened);
        }
    }
}

// A window whose least size grows past its screen after it was shown (the
// navigator's inspector tabs, once a device is chosen) stays within the
// screen's free area: its minimum is capped again (at 1280 x 800 and scale 2
// the navigator grew past the right edge).
TEST(WindowFit, AWindowWhoseLeastSizeGrowsAfterItShowsStaysOnTheScreen)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *content = new QPushButton(QStringLiteral("Apply"), &window);
    content->setMinimumSize(room.width() / 2, 50);
    layout->addWidget(content);
    window.resize(room.width() / 2 + 40, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    for (const QSize grown : { QSize(room.width() + 300, 50), QSize(50, room.height() + 300) }) {
        SCOPED_TRACE(grown.width() > room.width() ? "wider" : "taller");
        content->setMinimumSize(grown);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_LE(window.frameGeometry().width(), room.width());
        EXPECT_LE(window.frameGeometry().height(), room.height());
    }
}

// A window shown before its frame is known (a window manager frames a window
// only once it is on screen; here one shown full screen, frameless, then made
// normal) is fitted again once its frame is known: the title bar pushed the
// foot of a window fitted to the screen (the editor's Revert and Apply) off it.
TEST(WindowFit, AWindowShownBeforeItsFrameIsKnownIsFittedAgainOnceItIs)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *foot = new QPushButton(QStringLiteral("Apply"), &window);
    layout->addStretch(1);
    layout->addWidget(foot);
    // As large as the free area, which leaves nothing for a frame; full
    // screen when it shows again, so that it shows with no frame known.
    window.setGeometry(area);
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    ASSERT_EQ(window.frameGeometry().size(), window.geometry().size())
        << "the case needs a window shown without its frame";
    // The desktop's full screen ended (shown again, the widget reads normal): the frame comes.
    window.showFullScreen();
    QCoreApplication::processEvents();
    window.showNormal();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return window.frameGeometry().size() != window.geometry().size();
    })) << "the case needs the frame known once the window is normal";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << "the frame " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << " x " << window.frameGeometry().height() << " in "
        << area.width() << " x " << area.height();
    const QRect footAt(foot->mapTo(&window, QPoint(0, 0)) + window.geometry().topLeft(), foot->size());
    EXPECT_TRUE(area.contains(footAt)) << "the window's foot is on the screen";
}

// A window the user (or the program) sized past its screen on purpose keeps
// that size: only a least size grown past the screen is fitted again, not a
// window whose least size fits.
TEST(WindowFit, AWindowSizedPastTheScreenOnPurposeKeepsItsSize)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Apply"), &window));
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    const QSize past = room + QSize(300, 200);
    window.resize(past);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), past) << "fitted again though its least size fits";
}

// Its place too: a window opened partly off the screen's free area is moved in,
// one that lies inside stays where it is.
TEST(WindowFit, WindowsArePlacedInsideTheScreen)
{
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *name;
        QSize size;
        QPoint at;
        QPoint expected; // unused when againstEdges
        bool againstEdges = false;
    } cases[] = {
        { "as wide as the screen, 10 px in", QSize(area.width(), 300), area.topLeft() + QPoint(10, 20),
          area.topLeft() + QPoint(0, 20) },
        { "past the right and bottom edges", QSize(400, 300), area.bottomRight() - QPoint(100, 100), QPoint(), true },
        { "above and left of the screen", QSize(400, 300), area.topLeft() - QPoint(50, 60), area.topLeft() },
        { "inside", QSize(400, 300), area.topLeft() + QPoint(30, 40), area.topLeft() + QPoint(30, 40) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(c.size);
        window.move(c.at);
        window.show();
        if (c.againstEdges) { // against the edges it passed, the frame's own margins inside too
            EXPECT_EQ(window.frameGeometry().right(), area.right());
            EXPECT_EQ(window.frameGeometry().bottom(), area.bottom());
        } else {
            EXPECT_EQ(window.frameGeometry().topLeft(), c.expected);
        }
        EXPECT_TRUE(area.contains(window.frameGeometry())) << "the whole frame, its right edge included";
    }
}

// A window is announced as a window: plain-widget windows get the role of
// their window type; Qt's own classes and child widgets keep theirs.
TEST(WindowRoles, EveryTopLevelWindowHasTheRoleOfAWindow)
{
    WindowRoles::Install();
    QWidget plain;
    QWidget tool(nullptr, Qt::Tool);
    QWidget frameless(nullptr, Qt::Window | Qt::FramelessWindowHint);
    QWidget dialogWindow(nullptr, Qt::Dialog);
    QDialog dialog;
    QMainWindow main;
    QLabel label(QStringLiteral("Note"));
    QMenu menu;
    QWidget child(&plain);
    const struct
    {
        QWidget *widget;
        QAccessible::Role role;
        const char *what;
    } cases[] = {
        { &plain, QAccessible::Window, "plain window" },
        { &tool, QAccessible::Window, "tool window" },
        { &frameless, QAccessible::Window, "frameless window" },
        { &dialogWindow, QAccessible::Dialog, "plain widget as a dialog" },
        { &dialog, QAccessible::Dialog, "QDialog" },
        { &main, QAccessible::Window, "QMainWindow" },
        { &label, QAccessible::StaticText, "label as a window" },
        { &menu, QAccessible::PopupMenu, "menu" },
        { &child, QAccessible::Client, "child widget" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->role(), c.role);
    }
}
