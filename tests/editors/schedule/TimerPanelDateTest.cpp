/*
 * Drives the date sub-panel as a user would and checks both what it shows and what it writes into
 * the timer. A test hands a timer over with show(), makes a choice in a menu or picker, and then
 * reads the timer's fields directly, since the panel edits the shared object itself. DataChanged
 * reports the edit, and the fixture answers it by having the panel show the same timer again. The
 * tests also cover the choices the panel remembers between day types, and the state without a
 * timer.
 */
#include "RecordingHooks.h"
#include "ScheduleTestSupport.h"

#include "controls/SuperPopupMenu.h"
#include "controls/containers/CollapseGroup.h"
#include "editors/schedule/TimerPanelDate.h"
#include "pickers/dates/MVDateButton.h"
#include "show/records/TimerResource.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ScheduleTestSupport;

namespace {

class DatePanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The panel starts shown and cleared, so a test has no timer in the panel until it calls
        // show().
        panel.resize(580, 264);
        panel.show();
        panel.ClearFields();
        // The host's answer: the timer shown again.
        QObject::connect(&panel, &TimerPanelDate::DataChanged, &panel,
                         [this](const std::shared_ptr<TimerResource> &, bool) { panel.CopyToFields(QVariant(), true); });
    }

    const TimerPanelDate::Controls &c() const { return panel.controls(); }

    void show(const std::shared_ptr<TimerResource> &timer)
    {
        // Goes through the same CopyToFields as the refresh, but with a timer in the variant. The
        // empty variant used elsewhere means the timer already held.
        panel.CopyToFields(QVariant::fromValue(ResourcePtr(timer)), false);
        // Signals sent while the timer is being shown are dropped, so counts cover what the test
        // does afterwards.
        changes.clear();
    }

    // True means expanded, in the order start and end, weekdays, then month, day and year.
    std::array<bool, 3> bands() const
    {
        return { !c().StartEndGroup->isCollapsed(), !c().WeekdaysGroup->isCollapsed(),
                 !c().MonthDayYearGroup->isCollapsed() };
    }

    // Five values of the first day, then the same five of the second, widened to qint64 so that
    // signed and unsigned fields compare in one array.
    static std::array<qint64, 10> days(const TimerResource &t)
    {
        return { t.day1_dotw, t.day1_weeks, t.day1_months, t.day1_days, t.day1_year,
                 t.day2_dotw, t.day2_weeks, t.day2_months, t.day2_days, t.day2_year };
    }

    RecordingHooks hooks;
    TimerPanelDate panel;
    // Built from panel's address, so it has to stay declared after panel.
    QSignalSpy changes { &panel, &TimerPanelDate::DataChanged };
};

TEST_F(DatePanel, PaintsNoBackgroundOfItsOwn)
{
    // What lies behind the panel shows through in either appearance: no fixed grey.
    QWidget behind;
    // The colour is set on the parent alone; the panel's corner can only show it if the panel
    // leaves that pixel unpainted.
    QPalette palette = behind.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x30, 0x40));
    behind.setPalette(palette);
    behind.setAutoFillBackground(true);
    behind.resize(580, 264);
    // Owned by behind, which deletes it, and created before behind is shown so that it appears
    // along with it.
    auto *inner = new TimerPanelDate(&behind);
    inner->resize(580, 264);
    behind.show();
    // The top right corner holds no control.
    EXPECT_EQ(behind.grab().toImage().pixelColor(570, 3), QColor(0x20, 0x30, 0x40));
}

TEST_F(DatePanel, EachDayTypeShowsItsRows)
{
    // Day type 3 has no menu row: the menu then shows no choice (-1) and the three bands stay
    // collapsed.
    const std::pair<qint64, std::array<bool, 3>> cases[] = {
        { 0, { false, false, false } },
        { 1, { true, true, false } },
        { 2, { false, true, true } },
        { 3, { false, false, false } },
    };
    for (const auto &[dayType, shown] : cases) {
        auto timer = MakeTimer();
        timer->dayType = dayType;
        show(timer);
        EXPECT_EQ(bands(), shown) << dayType;
        EXPECT_EQ(c().DaysMenu->itemIndex(), dayType == 3 ? -1 : dayType);
        EXPECT_TRUE(c().DaysMenu->isEnabled());
    }
    EXPECT_EQ(changes.count(), 0);
    auto unreadable = MakeTimer();
    unreadable->valid = false;
    // A day type that would expand two bands, so the collapsed bands below must come from valid
    // being false.
    unreadable->dayType = 2;
    show(unreadable);
    EXPECT_FALSE(c().DaysMenu->isEnabled());
    EXPECT_EQ(c().DaysMenu->itemIndex(), 0);
    EXPECT_EQ(bands(), (std::array<bool, 3> { false, false, false }));
}

TEST_F(DatePanel, ChoosingADayTypeWritesItsFieldsAndBringsBackTheLastChoice)
{
    auto timer = MakeTimer();
    show(timer);
    ChooseTag(c().DaysMenu, 1);
    EXPECT_EQ(timer->dayType, 1);
    // Months and days count from 0: 11 shows as December and 30 as the 31st.
    EXPECT_EQ(days(*timer), (std::array<qint64, 10> { 254, 0, 0, 0, 4294967295, 0, 0, 11, 30, 4294967295 }));
    EXPECT_EQ(bands(), (std::array<bool, 3> { true, true, false }));
    EXPECT_EQ(c().Day2MonthMenu->currentText(), "December");
    EXPECT_EQ(c().Day2DayMenu->currentText(), "31");
    EXPECT_EQ(c().Day1YearMenu->itemIndex(), ScheduleChoices::kAnyRow);
    EXPECT_EQ(c().DOTW_Picker->date(), 254);

    ChooseTag(c().Day1MonthMenu, 2);
    ChooseTag(c().Day1YearMenu, 120);
    EXPECT_EQ(timer->day1_months, 2);
    EXPECT_EQ(timer->day1_year, 120u);
    // Day type 0 zeroes the ten fields in the timer, so the month and year that return with type 1
    // must come from the panel's own memory.
    ChooseTag(c().DaysMenu, 0);
    EXPECT_EQ(days(*timer), (std::array<qint64, 10> {}));
    ChooseTag(c().DaysMenu, 1);
    EXPECT_EQ(timer->day1_months, 2);
    EXPECT_EQ(timer->day1_year, 120u);

    ChooseTag(c().DaysMenu, 2);
    // Type 2 reads the same fields as masks. It starts from its own values and does not take over
    // the month 2 chosen for type 1.
    EXPECT_EQ(days(*timer), (std::array<qint64, 10> { 254, 0, 65520, 4294967294, 4294967295, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(bands(), (std::array<bool, 3> { false, true, true }));
    // Six choices, one report each; the refresh that answers a report must not cause another.
    EXPECT_EQ(changes.count(), 6);
}

TEST_F(DatePanel, BlankRowsStandForAnyAndPickersWriteTheirMasks)
{
    auto timer = MakeTimer();
    timer->dayType = 1;
    timer->day1_months = 65535;
    timer->day1_days = 4294967295u;
    timer->day1_year = 4294967295u;
    timer->day2_year = 150;  // a year no menu row carries
    timer->day1_dotw = 4 | 1;
    timer->day1_weeks = -1;
    show(timer);
    for (SuperPopupMenu *menu : { c().Day1MonthMenu, c().Day1DayMenu, c().Day1YearMenu })
        EXPECT_EQ(menu->itemIndex(), ScheduleChoices::kAnyRow) << menu->objectName().toStdString();
    EXPECT_EQ(c().Day1MonthMenu->currentText(), "");
    EXPECT_EQ(c().Day2YearMenu->itemIndex(), -1);
    // Showing a value without a menu row must not overwrite it in the timer.
    EXPECT_EQ(timer->day2_year, 150u);
    // The last Friday: a negative picker value, bit 0 dropped on display.
    EXPECT_EQ(c().DOTW_Picker->date(), -256 + 4);
    // Moves off the blank row first, so that choosing it again has a different value to replace.
    ChooseTag(c().Day1DayMenu, 5);
    ChooseTag(c().Day1DayMenu, ScheduleChoices::kAnyRow);
    EXPECT_EQ(timer->day1_days, 4294967295u);

    // The picker packs both fields into one number, weeks * 256 plus the weekday bits. -512 + 64 +
    // 1 therefore splits into weeks -2 and weekdays 64, with bit 0 dropped.
    c().DOTW_Picker->setDate(-512 + 64 + 1);
    emit c().DOTW_Picker->UserChanged();
    EXPECT_EQ(timer->day1_dotw, 64);
    EXPECT_EQ(timer->day1_weeks, -2);

    // The weekday band serves types 1 and 2 alike, so its choice survives the switch.
    ChooseTag(c().DaysMenu, 2);
    EXPECT_EQ(timer->day1_dotw, 64);
    EXPECT_EQ(timer->day1_weeks, -2);
    timer->day1_months = 0xFFFF;
    timer->day1_days = 0xFFFFFFFF;
    // The fields above were set behind the panel's back, so it has to be told to read its timer
    // again. The pickers then show the masks without their unused low bits: four for months, one
    // for days.
    panel.CopyToFields(QVariant(), true);
    EXPECT_EQ(c().Month_Picker->date(), 0xFFF0);
    EXPECT_EQ(c().Day_Picker->date(), 0xFFFFFFFE);
    const std::pair<MVDateButton *, qint64> picks[] = { { c().Month_Picker, 0xAAA0 }, { c().Day_Picker, 0x80000000 },
                                                        { c().Year_Picker, 0x40000000 } };
    for (const auto &[picker, value] : picks) {
        // The value is set first because the handler of UserChanged reads it from the picker.
        picker->setDate(value);
        emit picker->UserChanged();
    }
    EXPECT_EQ(timer->day1_months, 0xAAA0);
    EXPECT_EQ(timer->day1_days, 0x80000000u);
    EXPECT_EQ(timer->day1_year, 0x40000000u);
    // The mask is also remembered in the hints.
    EXPECT_EQ(panel.hints().years, 0x40000000);
}

TEST_F(DatePanel, ClearedOrWithoutATimerNothingIsWritten)
{
    TimerPanelDate fresh;
    QSignalSpy none(&fresh, &TimerPanelDate::DataChanged);
    fresh.show();
    // No timer was ever given to this panel, so the choice has nothing to write and reports
    // nothing.
    ChooseTag(fresh.controls().DaysMenu, 2);
    EXPECT_EQ(none.count(), 0);

    auto timer = MakeTimer();
    show(timer);
    ChooseTag(c().DaysMenu, 2);
    ASSERT_EQ(timer->dayType, 2);
    changes.clear();
    // Resetting the menus must not pass for a choice: the timer keeps day type 2 and no report is
    // sent.
    panel.ClearFields();
    EXPECT_EQ(timer->dayType, 2);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(c().DaysMenu->isEnabled());
    EXPECT_EQ(bands(), (std::array<bool, 3> { false, false, false }));
}

} // namespace
