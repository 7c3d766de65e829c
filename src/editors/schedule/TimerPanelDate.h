// The "Active Days" sub-panel of the timers editor: every day, the days
// between two dates (narrowed to weekdays and weeks of the month), or only
// chosen weekdays, months, days and years. It edits the timer it is handed in
// place and reports each edit with DataChanged; the host's answer shows the
// timer again, which is how the rows follow a new day type.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "editors/schedule/ScheduleChoices.h"

#include <QWidget>
#include <memory>

class CollapseGroup;
class HelpRegionControl;
class MVDateButton;
class QLabel;
class SuperPopupMenu;
class TimerResource;

class TimerPanelDate : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    explicit TimerPanelDate(QWidget *parent = nullptr);
    ~TimerPanelDate() override;

    struct Controls
    {
        QLabel *Label1, *DaysLabel, *Day1Label, *Day2Label, *DOTW_Label, *Month_Label, *Day_Label, *Year_Label;
        HelpRegionControl *DaysHelpRegion, *Day1HelpRegion, *Day2HelpRegion, *DOTW_HelpRegion, *Month_HelpRegion;
        HelpRegionControl *Day_HelpRegion, *Year_HelpRegion;
        SuperPopupMenu *DaysMenu, *Day1MonthMenu, *Day1DayMenu, *Day1YearMenu, *Day2MonthMenu, *Day2DayMenu;
        SuperPopupMenu *Day2YearMenu;
        CollapseGroup *StartEndGroup, *WeekdaysGroup, *MonthDayYearGroup;
        MVDateButton *DOTW_Picker, *Month_Picker, *Day_Picker, *Year_Picker;
    };
    const Controls &controls() const { return c; }

    // ---- ResourceViewDelegate. Clearing keeps the timer and the hints.
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    std::shared_ptr<TimerResource> timer() const { return mTimer; }
    const ScheduleChoices::DayHints &hints() const { return mHints; }

signals:
    void DataChanged(const std::shared_ptr<TimerResource> &timer, bool refresh);

private:
    void PopulateUIWithData(const std::shared_ptr<TimerResource> &timer);
    void DaysMenu_UserChanged();
    void DateMenu_UserChanged(SuperPopupMenu *menu);
    void Picker_UserChanged(MVDateButton *picker);

    Controls c {};
    std::shared_ptr<TimerResource> mTimer;
    ScheduleChoices::DayHints mHints;
};
