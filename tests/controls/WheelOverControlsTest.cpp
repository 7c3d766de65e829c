// The wheel over a control that holds a choice (a menu, a level slider) scrolls
// the page that holds it; only a click or the control's keys change it.
#include "CaseNames.h"
#include "TestSupport.h"
#include "WheelNotch.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperSlider.h"
#include "controls/TabBarKeys.h"
#include "controls/containers/ScrollContainer.h"
#include "device/Touchscreen.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every kind of control the wheel reaches on a page: each class a page is built
// from that would take a notch as a choice (menus, level sliders, tab bars).
enum class Kind { BoundMenu, PlainMenu, Slider, Tabs };

struct WheelCase
{
    const char *name;
    Kind kind;
    bool focused;
};

const WheelCase kCases[] = {
    { "BoundMenu", Kind::BoundMenu, false }, { "BoundMenuFocused", Kind::BoundMenu, true },
    { "PlainMenu", Kind::PlainMenu, false }, { "PlainMenuFocused", Kind::PlainMenu, true },
    { "LevelSlider", Kind::Slider, false },  { "LevelSliderFocused", Kind::Slider, true },
    { "TabBar", Kind::Tabs, false },         { "TabBarFocused", Kind::Tabs, true },
};

void PrintTo(const WheelCase &c, std::ostream *out)
{
    *out << c.name;
}

class WheelOverAControl : public ::testing::TestWithParam<WheelCase>
{
protected:
    void SetUp() override
    {
        page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        // A field before the control, to hold the keys while the control has none.
        before = new QWidget(page);
        before->setFocusPolicy(Qt::StrongFocus);
        before->setFixedHeight(200);
        layout->addWidget(before);
        switch (GetParam().kind) {
        case Kind::BoundMenu:
        case Kind::PlainMenu: {
            auto *built = new SuperPopupMenu(page);
            for (const char *row : { "One", "Two", "Three", "Four" })
                built->AddRow(QString::fromLatin1(row));
            if (GetParam().kind == Kind::BoundMenu) {
                device.stationID->setValue(qint64(1));
                device.stationID->LinkToControl(built, nullptr);
                device.stationID->UpdateValue();
            } else {
                built->setItemIndex(1);
            }
            menu = built;
            control = built;
            value = [built] {
                return built->itemIndex();
            };
            break;
        }
        case Kind::Tabs: {
            auto *built = new QTabBar(page);
            for (const char *tab : { "Snapshot", "Stream", "Extras" })
                built->addTab(QString::fromLatin1(tab));
            built->setCurrentIndex(1);
            TabBarKeys::Install(built, page);
            control = built;
            value = [built] {
                return qint64(built->currentIndex());
            };
            break;
        }
        case Kind::Slider: {
            auto *built = new SuperSlider(Qt::Horizontal, page);
            built->setRange(0, 100);
            built->setValue(50);
            control = built;
            value = [built] {
                return qint64(built->value());
            };
            break;
        }
        }
        layout->addWidget(control);
        layout->addSpacing(1200);
        container.resize(300, 300);
        container.EmbedPanel(page, 0, 0, true);
        page->resize(300, page->sizeHint().height());
        container.setContentHeight(page->height());
        container.show();
        container.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&container, TestSupport::kProgramWaitMs));
        // The page scrolled so far that the control stands in the middle of the view.
        container.setCurrentScrollPosition(control->y() + control->height() / 2 - 150);
        ASSERT_GT(container.currentScrollPosition(), 0);
    }

    void TearDown() override
    {
        device.stationID->LinkToControl(nullptr, nullptr);
        delete page;
    }

    // One notch of a mouse wheel, towards the user (the page moves up), as
    // the window system delivers it at the control's centre.
    void notchAtControl()
    {
        QWidget *window = container.window();
        ASSERT_EQ(window->childAt(control->mapTo(window, control->rect().center())), control)
            << "the control is under the pointer";
        TestSupport::wheelNotches(control, -1);
    }

    Touchscreen device;
    ScrollContainer container;
    QWidget *page = nullptr;
    QWidget *before = nullptr;
    QWidget *control = nullptr;
    SuperPopupMenu *menu = nullptr;
    std::function<qint64()> value;
};

} // namespace

TEST_P(WheelOverAControl, ScrollsThePageAndLeavesTheValue)
{
    if (GetParam().focused) {
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
    } else {
        before->setFocus(Qt::TabFocusReason);
    }
    // Focus by the program scrolls the control into view: it stands there already.
    const qint64 scrolled = container.currentScrollPosition();
    const qint64 shown = value();
    std::unique_ptr<QSignalSpy> user, activated;
    if (menu) {
        user = std::make_unique<QSignalSpy>(menu, &SuperPopupMenu::UserChanged);
        activated = std::make_unique<QSignalSpy>(menu, &QComboBox::activated);
    }

    ASSERT_NO_FATAL_FAILURE(notchAtControl());

    EXPECT_EQ(value(), shown) << "the notch picked nothing";
    EXPECT_EQ(container.currentScrollPosition(), scrolled + 40) << "the page moved one notch";
    EXPECT_FALSE(device.stationID->changed()) << "no edit";
    if (menu) {
        EXPECT_EQ(user->count(), 0);
        EXPECT_EQ(activated->count(), 0);
    }
    if (GetParam().focused) {
        EXPECT_TRUE(control->hasFocus()) << "the keys stay where they were";
    } else {
        EXPECT_FALSE(control->hasFocus()) << "the wheel gives it no keys";
        EXPECT_TRUE(before->hasFocus());
    }

    // Its keys still change it: the rule is the wheel's alone.
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, qobject_cast<QTabBar *>(control) ? Qt::Key_Right : Qt::Key_Down);
    EXPECT_NE(value(), shown) << "the keys still choose";
}

INSTANTIATE_TEST_SUITE_P(Table, WheelOverAControl, ::testing::ValuesIn(kCases),
                         TestSupport::NamedBy<&WheelCase::name>());
