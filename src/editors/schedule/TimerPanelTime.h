// The "Time of Day" sub-panel of the timers editor: the timer's type, its on
// and off times (a clock time, a duration or an offset from sunset or
// sunrise), the repeat interval, the hourly schedule and the two actions.
// It edits the timer it is handed in place and reports each edit with
// DataChanged; the bands of the form collapse to what the type needs, and the
// panel's height follows its layout.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "editors/schedule/ScheduleChoices.h"
#include "editors/schedule/ScheduleTexts.h"

#include <QWidget>
#include <functional>
#include <memory>

class CollapseGroup;
class HelpRegionControl;
class MVHourlyScheduleButton;
class MVRuleView;
class QLabel;
class SuperPopupMenu;
class SuperRadioButton;
class SuperRadioGroup;
class SuperTextField;
class TimerResource;

class TimerPanelTime : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    explicit TimerPanelTime(QWidget *parent = nullptr);
    ~TimerPanelTime() override;

    // The form's controls by their names. A radio group is not a widget: its
    // buttons sit in a box that is shown, hidden and enabled for it.
    struct Controls
    {
        QLabel *HeaderLabel, *TypeLabel, *Time1Label, *Time1ColonLabel1, *Time1ColonLabel2, *Time1OffsetLabel;
        QLabel *Time1FunctionLabel, *Time2Label, *Time2ColonLabel1, *Time2ColonLabel2, *Time2OffsetLabel;
        QLabel *Time2HMSLabel, *RepeatSecondsLabel, *RepeatSecondsCaption1, *RepeatSecondsCaption, *ScheduleLabel;
        QLabel *Time2FunctionLabel;
        HelpRegionControl *TypeHelpRegion, *Time1HelpRegion, *Time1FunctionHelpRegion, *Time2HelpRegion;
        HelpRegionControl *RepeatSecondsHelpRegion, *ScheduleHelpRegion, *Time2FunctionHelpRegion;
        SuperPopupMenu *TypeMenu, *Time1Menu, *Time2Menu;
        SuperTextField *Time1HourField, *Time1MinuteField, *Time1SecondField, *Time1OffsetField;
        SuperTextField *Time2HourField, *Time2MinuteField, *Time2SecondField, *Time2OffsetField;
        SuperTextField *RepeatSecondsField;
        SuperRadioGroup *Time1RadioGroup, *Time2RadioGroup;
        QWidget *Time1RadioBox, *Time2RadioBox;
        SuperRadioButton *Time1RadioAM, *Time1RadioPM, *Time2RadioAM, *Time2RadioPM;
        CollapseGroup *Time1FunctionGroup, *Time2Group, *RepeatSecondsGroup, *HourlyScheduleGroup;
        CollapseGroup *Time2FunctionGroup;
        MVHourlyScheduleButton *HourlyScheduleButton;
        MVRuleView *Time1FunctionView, *Time2FunctionView;
    };
    const Controls &controls() const { return c; }

    // ---- ResourceViewDelegate. Clearing lets go of the timer; a new timer
    // resets the hints from its own values.
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    std::shared_ptr<TimerResource> timer() const { return mTimer; }
    const ScheduleChoices::TimeHints &hints() const { return mHints; }

    // The answer to TestScript, for a host that places the panel.
    struct Handlers
    {
        std::function<bool(const QString &script)> TestScript;
    } handlers;

signals:
    // After each edit written into the timer; refresh asks the host to show
    // the timer again in all its sub-panels.
    void DataChanged(const std::shared_ptr<TimerResource> &timer, bool refresh);

protected:
    // A function view asks to test an action's script: the host's answer.
    virtual bool TestScript(const QString &script);

private:
    void BuildForm();
    void PopulateUIWithData(const std::shared_ptr<TimerResource> &timer);
    void ShowClock(bool onRow, qint64 seconds, bool locale24);
    void ShowOffset(bool onRow, qint64 offset, qint64 row);
    void SetOnCaption(bool start);
    void ShowTimeRow(bool onRow, bool clock);

    void TypeMenu_UserChanged();
    void Time1Menu_UserChanged();
    void Time2Menu_UserChanged();
    void OffsetField_TextChanged(bool onRow);
    void ClockField_TextChanged(SuperTextField *field, ScheduleTexts::ClockField kind, bool onRow);
    void RadioGroup_UserChanged(bool onRow);
    void RepeatSecondsField_TextChanged();
    void HourlyScheduleButton_UserChanged();
    void FunctionView_UserChanged(MVRuleView *view, bool flag);
    void Changed(bool refresh = true);

    Controls c {};
    std::shared_ptr<TimerResource> mTimer;
    ScheduleChoices::TimeHints mHints;
};
