/*
 * Shows an hourly schedule as one line of text on a pill and holds the list behind it.
 * CreateEditor gives the current list to a new window. A commit comes back through
 * ChangeScheduleHandler, which stores the values before it emits UserChanged, so a listener that
 * reads schedule() gets the new list.
 */
#include "pickers/dates/MVHourlyScheduleButton.h"

#include "pickers/dates/HourlySchedule.h"
#include "pickers/dates/MVHourlyScheduleWindow.h"

#include <QPainter>

namespace {
constexpr double kHue = 0.0833;
}

MVHourlyScheduleButton::MVHourlyScheduleButton(QWidget *parent) : PickerButton(Kind { true, false, true }, parent)
{
    setAccessibleName(QStringLiteral("Hourly schedule"));
}

void MVHourlyScheduleButton::setSchedule(const QList<qint16> &schedule)
{
    mSchedule = schedule;
    // QList shares its storage between copies until one is written; detaching here gives the
    // button storage of its own at once.
    mSchedule.detach();
    update();
}

MVHourlyScheduleWindow *MVHourlyScheduleButton::scheduleWindow() const
{
    return qobject_cast<MVHourlyScheduleWindow *>(editor());
}

QWidget *MVHourlyScheduleButton::CreateEditor()
{
    auto *window = new MVHourlyScheduleWindow(this, mSchedule);
    connect(window, &MVHourlyScheduleWindow::ChangeSchedule, this, &MVHourlyScheduleButton::ChangeScheduleHandler);
    return window;
}

void MVHourlyScheduleButton::ChangeScheduleHandler(const QList<qint16> &values)
{
    // setSchedule repaints but emits nothing, so the signal has to follow here.
    setSchedule(values);
    emit UserChanged();
}

void MVHourlyScheduleButton::Paint(QPainter &g)
{
    QFont font = g.font();
    font.setPointSize(12);
    font.setItalic(mSchedule.isEmpty());
    g.setFont(font);
    const QString text = mSchedule.isEmpty() ? QStringLiteral("None") : HourlySchedule::DisplayText(mSchedule);
    const double shade = mSchedule.isEmpty() ? 0.25 : 1.0;
    // An empty schedule: the same pill, paler.
    PaintFace(g, text, kHue, mSchedule.isEmpty() ? QString() : text, shade);
}

void MVHourlyScheduleButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}
