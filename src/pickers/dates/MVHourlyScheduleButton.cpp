#include "pickers/dates/MVHourlyScheduleButton.h"

#include "controls/drawing/MorvantisUIHelpers.h"
#include "pickers/dates/HourlySchedule.h"
#include "pickers/dates/MVHourlyScheduleWindow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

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
    const QFontMetricsF metrics(font);
    const QString label = LayOutFace(metrics, text);
    const int w = int(preferredWidth());
    const bool enabled = isEnabled();
    // An empty schedule: the same pill, paler.
    const auto shaded = [&](int part) {
        const QColor c = MorvantisUIHelpers::GetPopupButtonColor(part, kHue, enabled, highlighted(), QString());
        return enabled ? QColor::fromHsvF(c.hsvHueF(), c.hsvSaturationF() * shade, c.valueF()) : c;
    };
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(shaded(0));
    g.drawRoundedRect(QRectF(0, 0, w, height()), 8, 8);
    g.setBrush(Qt::NoBrush);
    g.setPen(shaded(1));
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, height() - 1), 8, 8);
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(2, kHue, enabled, highlighted(),
                                                     label == QLatin1String("None") ? QString() : text));
    const int baseline = int(std::trunc(metrics.ascent() + (height() - metrics.height()) / 2));
    g.drawText(8, baseline, label);
}

void MVHourlyScheduleButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}
