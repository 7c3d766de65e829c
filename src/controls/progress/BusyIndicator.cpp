/*
 * Turns a wheel of spokes by one of two clocks: a timer that adds a step at each tick, or the time
 * since showing, read when the owner calls TurnToNow. Both move mStep, from which paintEvent works
 * out each spoke's fade. Hiding stops both clocks but keeps the step, so the wheel goes on from
 * there.
 */
#include "controls/progress/BusyIndicator.h"

#include <QPainter>
#include <QTimerEvent>
#include <QtMath>

BusyIndicator::BusyIndicator(QWidget *parent, bool paced)
    : QProgressBar(parent)
    , mPaced(paced)
{
    // An empty range is what makes a QProgressBar busy.
    setRange(0, 0);
    setTextVisible(false);
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    QProgressBar::showEvent(event);
    if (mPaced) {
        mTurn.start(1000 / kStepsPerSecond, this);
    } else {
        mShown.start();
        mStepShown = mStep;
    }
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    QProgressBar::hideEvent(event);
    mTurn.stop();
    mShown.invalidate();
}

void BusyIndicator::TurnToNow()
{
    if (mPaced || !mShown.isValid())
        return;
    // Shown at step 10, after 350 ms: 10 + 3 = 13, which wraps to 1.
    const int step = int((mStepShown + mShown.elapsed() / (1000 / kStepsPerSecond)) % kSpokes);
    if (step != mStep) {
        mStep = step;
        update();
    }
}

void BusyIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != mTurn.timerId()) {
        QProgressBar::timerEvent(event);
        return;
    }
    mStep = (mStep + 1) % kSpokes;
    update();
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal radius = qMin(width(), height()) / 2.0;
    g.translate(width() / 2.0, height() / 2.0);
    QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    QPen pen(ink, qMax(1.5, radius / 5.0), Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The newest spoke darkest, the others fading behind it.
        const int age = (mStep - spoke + kSpokes) % kSpokes;
        // Age 0 is opaque; age 11, the oldest, has an alpha of 0.25.
        ink.setAlphaF(1.0 - 0.75 * age / (kSpokes - 1));
        pen.setColor(ink);
        g.setPen(pen);
        const qreal angle = 2 * M_PI * spoke / kSpokes;
        const QPointF direction(qSin(angle), -qCos(angle));
        g.drawLine(direction * radius * 0.45, direction * radius * 0.85);
    }
}
