#include "transport/http/InternetReachabilityChecker.h"

#include "transport/http/NetworkUtilities.h"

#include <QTimer>
#include <chrono>

InternetReachabilityChecker::InternetReachabilityChecker(QObject *parent)
    : QThread(parent)
{ }

InternetReachabilityChecker::~InternetReachabilityChecker()
{
    {
        std::lock_guard lock(mStopMutex);
        mStopping = true;
    }
    mStopCondition.notify_all();
    wait();
}

void InternetReachabilityChecker::StartChecking()
{
    DropTimer();
    mTimer = new QTimer(this);
    mTimer->setInterval(mTimerIntervalMs);
    connect(mTimer, &QTimer::timeout, this, &InternetReachabilityChecker::TimerAction);
    mTimer->start();
    start();
}

void InternetReachabilityChecker::run()
{
    {
        // The start-up of the application comes first.
        std::unique_lock lock(mStopMutex);
        if (mStopCondition.wait_for(lock, std::chrono::milliseconds(mStartDelayMs),
                                    [this] { return mStopping; }))
            return;
    }
    mResult.store(NetworkUtilities::IsInternetReachable() ? 1 : 0);
}

void InternetReachabilityChecker::TimerAction()
{
    const qint64 result = mResult.load();
    if (result == -1)
        return;
    // Stopped before the handler runs, so that the answer is given once.
    DropTimer();
    emit InternetReachable(result == 1);
}

void InternetReachabilityChecker::DropTimer()
{
    if (!mTimer)
        return;
    mTimer->stop();
    mTimer->disconnect();
    // Its action may be on the call stack.
    mTimer->deleteLater();
    mTimer = nullptr;
}
