// The one blink clock of every flashing view: a 120 ms timer steps the phase
// 0, 1, ..., 7, 0, ... while at least one listener is registered, and stops
// when the last one goes. Views listen while they show something that flashes
// and paint with IndicatorCore::GetLEDFlashState(mode, BlinkClock::phase()).
//
//     BlinkClock::instance().Listen(this, [this](int) { update(); });
//     ...
//     BlinkClock::instance().Unlisten(this);   // or simply destroy this
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class BlinkClock : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 120;
    static constexpr int kPhases = 8;

    static BlinkClock &instance();
    static int phase() { return instance().mPhase; }

    // One registration per listener (a second call replaces its callback); a
    // destroyed listener is dropped on its own.
    void Listen(QObject *listener, std::function<void(int phase)> onStep);
    void Unlisten(QObject *listener);
    int listenerCount() const { return int(mListeners.size()); }
    bool isRunning() const { return mTimer.isActive(); }

    // Tests: the timer never starts; Step() advances by hand.
    void setManual(bool manual);
    void setPhase(int phase) { mPhase = phase; }
    void Step();

private:
    explicit BlinkClock(QObject *parent);
    void updateTimer();

    struct Listener
    {
        QPointer<QObject> object;
        std::function<void(int)> onStep;
    };
    QList<Listener> mListeners;
    QTimer mTimer;
    int mPhase = 0;
    bool mManual = false;
};
