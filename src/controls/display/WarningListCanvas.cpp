/*
 * Keeps a list of distinct warnings and paints the one at mIndex, wrapped and centred vertically.
 * While the widget is visible the blink clock drives TimerAction, which counts steps and moves to
 * the next warning; a click moves on at once. Adding, removing and advancing all restart the
 * count.
 */
#include "controls/display/WarningListCanvas.h"

#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

WarningListCanvas::WarningListCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Warnings"));
}

WarningListCanvas::~WarningListCanvas()
{
    // The clock's callback captures this widget, so it must be gone before the widget is.
    BlinkClock::instance().Unlisten(this);
}

qsizetype WarningListCanvas::Find(const QString &text) const
{
    for (qsizetype i = 0; i < mWarnings.size(); ++i) {
        // Texts that differ only in case are one warning, both for adding and for removing.
        if (mWarnings[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void WarningListCanvas::AddWarning(const QString &text)
{
    if (Find(text) >= 0)
        return;
    // Appending leaves mIndex on the warning now displayed, which gets its full time again.
    mWarnings.append(text);
    update();
    ResetTimer();
}

void WarningListCanvas::RemoveWarning(const QString &text)
{
    const qsizetype at = Find(text);
    if (at < 0)
        return;
    mWarnings.removeAt(at);
    ResetTimer();
    // With three warnings and mIndex 2, a removal leaves 2 > 1, so the display returns to the
    // first. An emptied list gives 0 > -1 and also ends at 0.
    if (mIndex > mWarnings.size() - 1)
        mIndex = 0;
    update();
}

void WarningListCanvas::AdvanceDisplayedWarning()
{
    // Wraps from the last to the first; with one warning or none it stays at 0.
    mIndex = mIndex < mWarnings.size() - 1 ? mIndex + 1 : 0;
    update();
    ResetTimer();
}

void WarningListCanvas::ResetTimer()
{
    // Only the count restarts; the clock itself runs on.
    mSteps = 0;
}

void WarningListCanvas::TimerAction()
{
    if (++mSteps < kStepsPerWarning)
        return;
    AdvanceDisplayedWarning();
}

QString WarningListCanvas::DisplayedText() const
{
    if (mWarnings.isEmpty() || mIndex > mWarnings.size() - 1)
        return QString();
    QString text = mWarnings[mIndex];
    if (mWarnings.size() >= 2)
        text += QStringLiteral(" (%1 of %2)").arg(mIndex + 1).arg(mWarnings.size());
    return text;
}

void WarningListCanvas::mousePressEvent(QMouseEvent *event)
{
    AdvanceDisplayedWarning();
    // Ignoring the press after using it lets it travel on to the parent widget.
    event->ignore();
}

void WarningListCanvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    mRotating = true;
    // Listening lasts only while shown. Hiding keeps mIndex and mSteps, so the rotation resumes
    // where it stopped.
    BlinkClock::instance().Listen(this, [this](int) { TimerAction(); });
}

void WarningListCanvas::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    mRotating = false;
    BlinkClock::instance().Unlisten(this);
}

void WarningListCanvas::paintEvent(QPaintEvent *)
{
    const QString text = DisplayedText();
    if (text.isEmpty())
        return;
    QPainter g(this);
    const QPixmap picture = Pictures::Get(QStringLiteral("Bullet_Warning"), this);
    g.drawPixmap(QPointF(0, (height() - picture.deviceIndependentSize().height()) / 2.0), picture);
    QFont font = g.font();
    font.setBold(true);
    font.setPointSize(10);
    g.setFont(font);
    g.setPen(QColor(0xBF, 0x85, 0x34));
    // 20 pixels are set aside for the picture; the floor of 1 keeps the wrapping width positive in
    // a narrower widget.
    const int room = qMax(1, width() - 20);
    // Measured first in a very tall box to learn the wrapped height: a 26-pixel text in a 40-pixel
    // widget then starts at y = 7.
    const QRect bounds = g.fontMetrics().boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text);
    const int h = bounds.height();
    g.drawText(QRect(20, int((height() - h) / 2), room, h), Qt::TextWordWrap, text);
}
