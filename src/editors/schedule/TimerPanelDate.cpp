/*
 * Lets the user choose the days on which a timer is active and writes each choice straight into
 * the timer record. The constructor builds the controls for all day types at once, and
 * PopulateUIWithData shows the bands that the record's type needs. CopyToFields must hand over a
 * timer first; until then the change handlers do nothing. A handler writes the record and emits
 * DataChanged but does not redraw the panel, so the bands of a newly chosen type appear with the
 * next CopyToFields. The hints keep the values of each type while another one is chosen.
 */
#include "editors/schedule/TimerPanelDate.h"

#include "controls/MenuLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/help/HelpRegionControl.h"
#include "editors/schedule/SchedulePanelForms.h"
#include "pickers/dates/MVDateButton.h"
#include "show/records/TimerResource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

using namespace SchedulePanelForms;
using namespace ScheduleChoices;

namespace {

constexpr int kDesignHeight = 264;

// The blank row (any), a separator, then one row per value from first.
QString DateItems(bool spaceInBlank, int first, int last, int idBase)
{
    // A row is written as id, bar, caption. The id 9999 must stay equal to kAnyRow, which the row
    // and field conversions use for the blank row.
    QStringList lines { spaceInBlank ? QStringLiteral("9999| ") : QStringLiteral("9999|"), QStringLiteral("-") };
    // The id is the value less idBase: with base 1 the days 1 to 31 get 0 to 30, and with base
    // 1900 the year 2014 gets 114.
    for (int value = first; value <= last; ++value)
        lines << QStringLiteral("%1|%2").arg(value - idBase).arg(value);
    return lines.join(QLatin1Char('\r'));
}

QString MonthItems(bool spaceInBlank)
{
    static const char *const names[] = { "January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December" };
    QStringList lines { spaceInBlank ? QStringLiteral("9999| ") : QStringLiteral("9999|"), QStringLiteral("-") };
    // Month ids count from 0, so December is 11, the same number as the default end month in
    // DayHints.
    for (int month = 0; month < 12; ++month)
        lines << QStringLiteral("%1|%2").arg(month).arg(QLatin1String(names[month]));
    return lines.join(QLatin1Char('\r'));
}

// dateType tells the button what it edits; the constructor passes 0 for weekdays, 1 for months, 2
// for days and 3 for years.
MVDateButton *Picker(const char *name, qint64 dateType, QWidget *parent)
{
    auto *picker = new MVDateButton(parent);
    picker->setObjectName(QLatin1String(name));
    picker->dateType = dateType;
    return picker;
}

} // namespace

TimerPanelDate::TimerPanelDate(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TimerPanelDate"));
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    // Keeps the panel at its design height even while its bands are hidden; the stretch at the end
    // of the form takes up the free space.
    setMinimumHeight(kDesignHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    c.Label1 = Heading(QStringLiteral("Active Days"), "Label1", this);
    form->addLayout(HeadingRow(c.Label1));
    c.DaysLabel = Caption(QStringLiteral("Type:"), "DaysLabel", this);
    c.DaysHelpRegion = Help(c.DaysLabel, "timer-days-type", "DaysHelpRegion", this);
    // The ids are the values of the timer's dayType, not positions: the second row is type 2 and
    // the third type 1. Reordering the rows is harmless, but changing an id would change what is
    // stored.
    c.DaysMenu = Menu("DaysMenu", 220, QStringLiteral("0|Every Day\r2|Only Specific Days\r1|Days Between Two Dates"), this);
    c.DaysLabel->setBuddy(c.DaysMenu);
    QHBoxLayout *type = Row(form, c.DaysLabel);
    type->addWidget(c.DaysMenu);
    type->addStretch(1);

    // Start and end dates, two rows in one band.
    c.StartEndGroup = Band("StartEndGroup", this, form);
    // The band gets a vertical layout of its own because BandRow would allow just one row, and
    // both dates have to show and hide together.
    auto *dates = new QVBoxLayout(c.StartEndGroup);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(0);
    // The table holds the addresses of the members in c, so the loop below can create each widget
    // and store it where the rest of the class finds it.
    const struct
    {
        const char *label, *text, *help, *topic, *month, *day, *year;
        QLabel **caption;
        HelpRegionControl **region;
        SuperPopupMenu **months, **days, **years;
        bool spaceInBlank;
    } rows[] = {
        { "Day1Label", "Start Day:", "Day1HelpRegion", "timer-days-start", "Day1MonthMenu", "Day1DayMenu", "Day1YearMenu",
          &c.Day1Label, &c.Day1HelpRegion, &c.Day1MonthMenu, &c.Day1DayMenu, &c.Day1YearMenu, false },
        { "Day2Label", "End Day:", "Day2HelpRegion", "timer-days-end", "Day2MonthMenu", "Day2DayMenu", "Day2YearMenu",
          &c.Day2Label, &c.Day2HelpRegion, &c.Day2MonthMenu, &c.Day2DayMenu, &c.Day2YearMenu, true },
    };
    for (const auto &r : rows) {
        *r.caption = Caption(QString::fromLatin1(r.text), r.label, c.StartEndGroup);
        *r.region = Help(*r.caption, r.topic, r.help, c.StartEndGroup);
        *r.months = Menu(r.month, 100, MonthItems(r.spaceInBlank), c.StartEndGroup);
        *r.days = Menu(r.day, 58, DateItems(r.spaceInBlank, 1, 31, 1), c.StartEndGroup);
        // Only the first start menus have an empty blank row; the others a space.
        *r.years = Menu(r.year, 64, DateItems(true, 2014, 2040, 1900), c.StartEndGroup);
        (*r.caption)->setBuddy(*r.months);
        // The caption names the month menu; the day and year menus say which they are.
        const QString end = QString::fromLatin1(r.text).section(QLatin1Char(' '), 0, 0);
        // The first word of the caption text tells the two rows apart: "Start Day:" gives "Start
        // day of the month", and "End Day:" gives "End day of the month".
        MenuLabel::Name(*r.days, end + QStringLiteral(" day of the month"));
        MenuLabel::Name(*r.years, end + QStringLiteral(" year"));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(36, 5, 12, 5);
        row->setSpacing(4);
        row->addWidget(*r.caption);
        row->addWidget(*r.months);
        row->addSpacing(4);
        row->addWidget(*r.days);
        row->addSpacing(4);
        row->addWidget(*r.years);
        row->addStretch(1);
        dates->addLayout(row);
    }

    // The weekdays stand in a band of their own because two day types use them: the dates between
    // two days and the specific days.
    c.WeekdaysGroup = Band("WeekdaysGroup", this, form);
    c.DOTW_Label = Caption(QStringLiteral("Weekdays:"), "DOTW_Label", c.WeekdaysGroup);
    c.DOTW_HelpRegion = Help(c.DOTW_Label, "timer-days-weekdays", "DOTW_HelpRegion", c.WeekdaysGroup);
    c.DOTW_Picker = Picker("DOTW_Picker", 0, c.WeekdaysGroup);
    c.DOTW_Label->setBuddy(c.DOTW_Picker);
    BandRow(c.WeekdaysGroup, c.DOTW_Label)->addWidget(c.DOTW_Picker, 1);

    // These three pickers serve day type 2 alone, so they share one band and are shown or hidden
    // together.
    c.MonthDayYearGroup = Band("MonthDayYearGroup", this, form);
    auto *patterns = new QVBoxLayout(c.MonthDayYearGroup);
    patterns->setContentsMargins(0, 0, 0, 0);
    patterns->setSpacing(0);
    const struct
    {
        const char *label, *text, *help, *topic, *picker;
        qint64 dateType;
        QLabel **caption;
        HelpRegionControl **region;
        MVDateButton **button;
    } pickers[] = {
        { "Month_Label", "Months:", "Month_HelpRegion", "timer-days-months", "Month_Picker", 1, &c.Month_Label,
          &c.Month_HelpRegion, &c.Month_Picker },
        { "Day_Label", "Days:", "Day_HelpRegion", "timer-days-days", "Day_Picker", 2, &c.Day_Label, &c.Day_HelpRegion,
          &c.Day_Picker },
        { "Year_Label", "Years:", "Year_HelpRegion", "timer-days-years", "Year_Picker", 3, &c.Year_Label,
          &c.Year_HelpRegion, &c.Year_Picker },
    };
    for (const auto &p : pickers) {
        *p.caption = Caption(QString::fromLatin1(p.text), p.label, c.MonthDayYearGroup);
        *p.region = Help(*p.caption, p.topic, p.help, c.MonthDayYearGroup);
        *p.button = Picker(p.picker, p.dateType, c.MonthDayYearGroup);
        (*p.caption)->setBuddy(*p.button);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(36, 5, 12, 5);
        row->setSpacing(4);
        row->addWidget(*p.caption);
        row->addWidget(*p.button, 1);
        patterns->addLayout(row);
    }
    form->addStretch(1);

    // Follows the form from top to bottom. Controls in hidden bands can stay in the chain, since
    // Qt passes over invisible widgets when tabbing.
    TabOrder({ c.DaysMenu, c.Day1MonthMenu, c.Day1DayMenu, c.Day1YearMenu, c.Day2MonthMenu, c.Day2DayMenu,
               c.Day2YearMenu, c.DOTW_Picker, c.Month_Picker, c.Day_Picker, c.Year_Picker });

    // Connected last, when all the widgets exist. The six date menus share one handler, as do the
    // four pickers, so each lambda captures its own sender by value; the loop variable is gone by
    // the time a signal arrives.
    connect(c.DaysMenu, &SuperPopupMenu::UserChanged, this, &TimerPanelDate::DaysMenu_UserChanged);
    for (SuperPopupMenu *menu :
         { c.Day1MonthMenu, c.Day1DayMenu, c.Day1YearMenu, c.Day2MonthMenu, c.Day2DayMenu, c.Day2YearMenu })
        connect(menu, &SuperPopupMenu::UserChanged, this, [this, menu] { DateMenu_UserChanged(menu); });
    for (MVDateButton *picker : { c.DOTW_Picker, c.Month_Picker, c.Day_Picker, c.Year_Picker })
        connect(picker, &MVDateButton::UserChanged, this, [this, picker] { Picker_UserChanged(picker); });
}

TimerPanelDate::~TimerPanelDate() = default;

// The look without a valid timer: the type menu is disabled on its "Every Day" row and no band is
// left to edit.
void TimerPanelDate::ClearFields()
{
    c.DaysMenu->setEnabled(false);
    c.DaysMenu->setItemIndex(0);
    for (CollapseGroup *group : { c.StartEndGroup, c.WeekdaysGroup, c.MonthDayYearGroup })
        group->setVisible(false);
}

void TimerPanelDate::CopyFromFields(const QVariant &)
{
    // Every edit is in the timer already.
}

void TimerPanelDate::CopyToFields(const QVariant &data, bool refresh)
{
    // A refresh ignores data and keeps both the timer and the hints, so that values chosen for
    // another day type outlive a redraw. Only a new load reads the hints afresh, and it must set
    // mTimer first because they come from it.
    if (!refresh) {
        // The pointer is shared with the caller, so edits reach the same record. A resource of
        // another kind casts to null, which clears the panel.
        mTimer = std::dynamic_pointer_cast<TimerResource>(data.value<ResourcePtr>());
        mHints = mTimer ? DayHints::From(*mTimer) : DayHints();
    }
    PopulateUIWithData(mTimer);
}

void TimerPanelDate::FocusPanel()
{
}

void TimerPanelDate::PopulateUIWithData(const std::shared_ptr<TimerResource> &timer)
{
    if (!timer || !timer->valid) {
        ClearFields();
        return;
    }
    const TimerResource &t = *timer;
    c.DaysMenu->setEnabled(true);
    // The menu is set by row id, which here is the stored type itself. A type other than 1 or 2
    // ends in the last branch, with no band shown.
    c.DaysMenu->setItemIndex(t.dayType);
    if (t.dayType == 1) {
        c.StartEndGroup->setVisible(true);
        c.WeekdaysGroup->setVisible(true);
        c.MonthDayYearGroup->setVisible(false);
        c.Day1MonthMenu->setItemIndex(MonthRow(t.day1_months));
        c.Day1DayMenu->setItemIndex(DayRow(t.day1_days));
        c.Day1YearMenu->setItemIndex(YearRow(t.day1_year));
        c.Day2MonthMenu->setItemIndex(MonthRow(t.day2_months));
        c.Day2DayMenu->setItemIndex(DayRow(t.day2_days));
        c.Day2YearMenu->setItemIndex(YearRow(t.day2_year));
        c.DOTW_Picker->setDate(WeekdaysValue(t.day1_dotw, t.day1_weeks));
    } else if (t.dayType == 2) {
        // Type 2 reads the same day1 fields as type 1, but as patterns of many months, days or
        // years instead of one start date. This is why DayHints keeps day1Month and months apart,
        // and why a change of type has to rewrite the fields.
        c.StartEndGroup->setVisible(false);
        c.WeekdaysGroup->setVisible(true);
        c.MonthDayYearGroup->setVisible(true);
        c.DOTW_Picker->setDate(WeekdaysValue(t.day1_dotw, t.day1_weeks));
        // Bits 0 to 3 are dropped here, and bit 0 of the days below, the same bits that are clear
        // in the DayHints defaults: a field of 0xFFFF is shown as 0xFFF0.
        c.Month_Picker->setDate(t.day1_months & 0xFFF0);
        c.Day_Picker->setDate(t.day1_days & 0xFFFFFFFEu);
        c.Year_Picker->setDate(t.day1_year);
    } else {
        for (CollapseGroup *group : { c.StartEndGroup, c.WeekdaysGroup, c.MonthDayYearGroup })
            group->setVisible(false);
    }
}

void TimerPanelDate::DaysMenu_UserChanged()
{
    if (!mTimer)
        return;
    // The hints fill the fields of the chosen type, so going from type 1 to 2 and back brings the
    // earlier dates again.
    ChooseDayType(*mTimer, c.DaysMenu->itemIndex(), mHints);
    emit DataChanged(mTimer, true);
}

void TimerPanelDate::DateMenu_UserChanged(SuperPopupMenu *menu)
{
    if (!mTimer)
        return;
    TimerResource &t = *mTimer;
    const qint64 row = menu->itemIndex();
    // Each assignment runs from right to left: the row id is converted, stored in the timer, and
    // the stored value goes into the hint. The hint thus holds the field's form, and the blank
    // row's 9999 is converted before it reaches either.
    if (menu == c.Day1MonthMenu)
        mHints.day1Month = t.day1_months = MonthField(row);
    else if (menu == c.Day1DayMenu)
        mHints.day1Day = t.day1_days = DayField(row);
    else if (menu == c.Day1YearMenu)
        mHints.day1Year = t.day1_year = YearField(row);
    else if (menu == c.Day2MonthMenu)
        mHints.day2Month = t.day2_months = MonthField(row);
    else if (menu == c.Day2DayMenu)
        mHints.day2Day = t.day2_days = DayField(row);
    else if (menu == c.Day2YearMenu)
        mHints.day2Year = t.day2_year = YearField(row);
    emit DataChanged(mTimer, true);
}

void TimerPanelDate::Picker_UserChanged(MVDateButton *picker)
{
    if (!mTimer)
        return;
    TimerResource &t = *mTimer;
    const qint64 value = picker->date();
    // The value joins week and weekdays, and SetWeekdays splits it into the timer's two fields
    // while the hint keeps it whole. It can be negative: week -1 with mask 254 is -256 + 254 = -2.
    if (picker == c.DOTW_Picker) {
        SetWeekdays(t, value);
        mHints.weekdays = value;
    } else if (picker == c.Month_Picker) {
        // The field takes the low 16 bits, the hint the picker's full value. The hint is months,
        // not day1Month, so a start month chosen under type 1 is not lost.
        t.day1_months = quint16(value);
        mHints.months = value;
    } else if (picker == c.Day_Picker) {
        t.day1_days = quint32(value);
        mHints.days = value;
    } else if (picker == c.Year_Picker) {
        t.day1_year = quint32(value);
        mHints.years = value;
    }
    emit DataChanged(mTimer, true);
}
