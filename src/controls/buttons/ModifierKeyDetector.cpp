/*
 * Polls the Alt key on a timer that runs only while a listener is registered, and turns a change
 * between samples into one signal. Adding, removing or destroying a listener ends in UpdateTimer,
 * which starts or stops the polling.
 */
#include "controls/buttons/ModifierKeyDetector.h"

#include <QCoreApplication>
#include <QGuiApplication>

ModifierKeyDetector::ModifierKeyDetector(QObject *parent)
    : QObject(parent)
{
    mTimer.setInterval(kIntervalMs);
    connect(&mTimer, &QTimer::timeout, this, &ModifierKeyDetector::Tick);
}

ModifierKeyDetector &ModifierKeyDetector::instance()
{
    static QPointer<ModifierKeyDetector> detector;
    // The application owns the detector, so the QPointer reads null once the application has
    // deleted it.
    if (!detector)
        detector = new ModifierKeyDetector(QCoreApplication::instance());
    return *detector;
}

bool ModifierKeyDetector::Query() const
{
    if (mQuery)
        return mQuery();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool ModifierKeyDetector::OptionKeyDown()
{
    return instance().Query();
}

void ModifierKeyDetector::Listen(QObject *listener)
{
    if (!listener || mListeners.contains(listener))
        return;
    mListeners.append(listener);
    connect(listener, &QObject::destroyed, this, [this] { UpdateTimer(); });
    UpdateTimer();
}

void ModifierKeyDetector::Unlisten(QObject *listener)
{
    mListeners.removeAll(listener);
    UpdateTimer();
}

void ModifierKeyDetector::UpdateTimer()
{
    // A listener's QPointer is already null when destroyed is emitted, so this also drops the one
    // just dying.
    mListeners.removeAll(nullptr);
    if (mListeners.isEmpty())
        mTimer.stop();
    else if (!mTimer.isActive())
        mTimer.start();
}

void ModifierKeyDetector::Tick()
{
    if (Query() && !mOptionPressed) {
        mOptionPressed = true;
        emit OptionDown();
        return;
    }
    if (!Query() && mOptionPressed) {
        mOptionPressed = false;
        emit OptionUp();
    }
}
