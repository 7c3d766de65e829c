/*
 * Shows a date pattern as text and has a popover edit it. CreateEditor hands the popover's window
 * a copy of the value; when the popover closes, the window sends its value to ChangeDateCallback,
 * which stores it and raises UserChanged. dateType has to be set before the editor is created,
 * since the window copies it then.
 */
#include "pickers/dates/MVDateButton.h"

#include "controls/drawing/Popover.h"
#include "pickers/dates/DatePattern.h"
#include "pickers/dates/MVDateWindow.h"

#include <QPainter>

MVDateButton::MVDateButton(QWidget *parent) : PickerButton(Kind { true, false, false }, parent)
{
    setAccessibleName(QStringLiteral("Dates"));
}

void MVDateButton::setDate(qint64 date)
{
    mDate = date;
    update();
}

QString MVDateButton::GetDateString() const
{
    return DatePattern::DateString(dateType, mDate);
}

MVDateWindow *MVDateButton::dateWindow() const
{
    auto *popover = qobject_cast<Popover *>(editor());
    return popover ? qobject_cast<MVDateWindow *>(popover->content()) : nullptr;
}

QWidget *MVDateButton::CreateEditor()
{
    auto *popover = new Popover(this);
    auto *window = new MVDateWindow(this, dateType, quint32(quint64(mDate) & 0xFFFFFFFFu));
    popover->setContent(window);
    popover->setContentSize(window->size());
    connect(window, &MVDateWindow::ChangeDate, this, &MVDateButton::ChangeDateCallback);
    connect(popover, &Popover::closing, window, &MVDateWindow::WindowClosing);
    return popover;
}

void MVDateButton::ShowEditor(QWidget *editor)
{
    // Beside the painted face, not the whole control.
    static_cast<Popover *>(editor)->ShowAt(this, Popover::Right, QRect(0, 0, int(preferredWidth()), height()));
}

void MVDateButton::ChangeDateCallback(quint32 value)
{
    // Widening from unsigned keeps the value positive: 0xFFFFFFFF becomes 4294967295, which
    // DateString recognises as every year, while -1 would not match.
    setDate(qint64(value));
    emit UserChanged();
    update();
}

void MVDateButton::Paint(QPainter &g)
{
    const QString s = GetDateString();
    QFont font = g.font();
    // An empty text means that every element is set, so the italic placeholder stands for the full
    // pattern.
    font.setItalic(s.isEmpty());
    g.setFont(font);
    const QString shown = s.isEmpty() ? DatePattern::AnyText(dateType) : s;
    const double hue = s.startsWith(QLatin1String("Unknown")) ? 0.0 : 0.6;
    PaintFace(g, shown, hue, s);
}

void MVDateButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}
