// A timer's hourly schedule as one line on an orange pill ("0m, 1m30s"); a
// click opens the schedule window under it. Each commit from the window
// raises UserChanged.
#pragma once

#include "pickers/PickerButton.h"

#include <QList>

class MVHourlyScheduleWindow;
class QPainter;

class MVHourlyScheduleButton : public PickerButton
{
    Q_OBJECT

public:
    explicit MVHourlyScheduleButton(QWidget *parent = nullptr);

    const QList<qint16> &schedule() const { return mSchedule; }
    // Copies the values; raises nothing.
    void setSchedule(const QList<qint16> &schedule);

    MVHourlyScheduleWindow *scheduleWindow() const;
    void Paint(QPainter &g);

protected:
    QWidget *CreateEditor() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ChangeScheduleHandler(const QList<qint16> &values);

    QList<qint16> mSchedule;
};
