// Finds out on a background thread whether the internet is reachable and reports
// it once, on the main thread, through InternetReachable.
#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>

class QTimer;

class InternetReachabilityChecker : public QThread
{
    Q_OBJECT

public:
    static constexpr int kStartDelayMs = 2500;
    static constexpr int kTimerIntervalMs = 500;

    explicit InternetReachabilityChecker(QObject *parent = nullptr);
    // Waits for the thread; a checker that goes during its start delay ends at once.
    ~InternetReachabilityChecker() override;

    // Returns at once. Call once, after connecting InternetReachable.
    virtual void StartChecking();

    // -1 while no answer is known, 0 when not reachable, 1 when reachable.
    qint64 result() const { return mResult.load(); }
    // The publishing timer exists from StartChecking until the answer is out.
    bool hasTimer() const { return mTimer != nullptr; }

    // Tests shorten the wait before the pings and the timer's period.
    void setStartDelay(int ms) { mStartDelayMs = ms; }
    void setTimerInterval(int ms) { mTimerIntervalMs = ms; }
    int startDelay() const { return mStartDelayMs; }
    int timerInterval() const { return mTimerIntervalMs; }

signals:
    void InternetReachable(bool reachable);

protected:
    void run() override;
    virtual void TimerAction();

private:
    void DropTimer();

    std::atomic<qint64> mResult { -1 };
    QTimer *mTimer = nullptr;
    int mStartDelayMs = kStartDelayMs;
    int mTimerIntervalMs = kTimerIntervalMs;

    std::mutex mStopMutex;
    std::condition_variable mStopCondition;
    bool mStopping = false;
};
