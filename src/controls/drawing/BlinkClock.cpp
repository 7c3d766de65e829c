#include "controls/drawing/BlinkClock.h"

#include <QCoreApplication>

namespace {

QPointer<BlinkClock> sClock;

} // namespace

BlinkClock &BlinkClock::instance()
{
    if (!sClock)
        sClock = new BlinkClock(QCoreApplication::instance());
    return *sClock;
}

BlinkClock::BlinkClock(QObject *parent)
    : QObject(parent)
{
    mTimer.setInterval(kIntervalMs);
    connect(&mTimer, &QTimer::timeout, this, &BlinkClock::Step);
}

void BlinkClock::Listen(QObject *listener, std::function<void(int)> onStep)
{
    if (!listener)
        return;
    for (Listener &entry : mListeners) {
        if (entry.object == listener) {
            entry.onStep = std::move(onStep);
            return;
        }
    }
    mListeners.append({ listener, std::move(onStep) });
    connect(listener, &QObject::destroyed, this, [this](QObject *gone) { Unlisten(gone); });
    updateTimer();
}

void BlinkClock::Unlisten(QObject *listener)
{
    bool listed = false;
    // A destroyed listener's QPointer is already null; drop those too.
    mListeners.removeIf([listener, &listed](const Listener &entry) {
        listed = listed || (listener && entry.object == listener);
        return !entry.object || entry.object == listener;
    });
    // A steady LED unlistens at every change of its value: only one that
    // listened has a connection to undo.
    if (listed)
        disconnect(listener, &QObject::destroyed, this, nullptr);
    updateTimer();
}

void BlinkClock::setManual(bool manual)
{
    mManual = manual;
    updateTimer();
}

void BlinkClock::Step()
{
    mPhase = (mPhase + 1) % kPhases;
    // A callback may add or remove listeners: walk a copy.
    const QList<Listener> listeners = mListeners;
    for (const Listener &entry : listeners) {
        if (entry.object && entry.onStep)
            entry.onStep(mPhase);
    }
}

void BlinkClock::updateTimer()
{
    const bool wanted = !mManual && !mListeners.isEmpty();
    if (wanted && !mTimer.isActive())
        mTimer.start();
    else if (!wanted)
        mTimer.stop();
}
