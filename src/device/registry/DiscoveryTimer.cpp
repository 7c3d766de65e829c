/*
 * Emits Tick from a QTimer in Running mode; in Manual mode mTimer stays null and ticks come from
 * Start and Fire alone. The period grows only when a tick's receiver calls CompleteTick.
 */
#include "device/registry/DiscoveryTimer.h"

#include <QTimer>
#include <algorithm>

DiscoveryTimer::DiscoveryTimer(Mode mode, QObject *parent)
    : QObject(parent)
{
    if (mode == Mode::Running) {
        mTimer = new QTimer(this);
        mTimer->setInterval(mPeriod);
        connect(mTimer, &QTimer::timeout, this, &DiscoveryTimer::Fire);
    }
}

void DiscoveryTimer::Start()
{
    if (mTimer)
        mTimer->start(mPeriod);
    Fire();
}

void DiscoveryTimer::Fire()
{
    emit Tick();
}

bool DiscoveryTimer::isActive() const
{
    return mTimer && mTimer->isActive();
}

bool DiscoveryTimer::CompleteTick()
{
    bool startupEnded = false;
    if (mStartupCount > 0) {
        --mStartupCount;
        startupEnded = mStartupCount == 0;
    }
    // From 1000 ms, 25 completed ticks reach 3500 ms.
    mPeriod = std::min(mPeriod + kPeriodStepMs, kLongestPeriodMs);
    if (mTimer && mTimer->interval() != mPeriod)
        mTimer->setInterval(mPeriod);
    return startupEnded;
}
