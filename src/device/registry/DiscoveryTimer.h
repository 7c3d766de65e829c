// The clock of discovery: a repeating tick whose period starts at 1000 ms and
// grows by 100 ms with every tick that ran, up to 3500 ms, and the start-up
// count that lets listeners say "no devices" from the second tick on. Manual
// timers never run by themselves: tests call Fire.
#pragma once

#include <QObject>

class QTimer;

class DiscoveryTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kInitialPeriodMs = 1000;
    static constexpr int kPeriodStepMs = 100;
    static constexpr int kLongestPeriodMs = 3500;
    static constexpr qint64 kStartupTicks = 2;

    enum class Mode { Running, Manual };
    explicit DiscoveryTimer(Mode mode = Mode::Running, QObject *parent = nullptr);

    // Repeats at the period from now on, and ticks once at once.
    void Start();
    // One tick now.
    void Fire();

    int period() const { return mPeriod; }
    qint64 startupCount() const { return mStartupCount; }
    bool isActive() const;

    // Called by a tick that ran (not one held back): counts the start-up down
    // and lengthens the period. True in the tick that brings the count to 0.
    bool CompleteTick();

signals:
    void Tick();

private:
    QTimer *mTimer = nullptr;
    int mPeriod = kInitialPeriodMs;
    qint64 mStartupCount = kStartupTicks;
};
