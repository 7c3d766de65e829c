/*
 * Builds a fixture library away from the main thread and hands it to the App through a queued
 * call. The run ends when the main thread has executed that call, or soon after an interruption is
 * requested.
 */
#include "app/GDTFThread.h"

#include "app/App.h"
#include "common/DebugExtensions.h"
#include "show/gdtf/FixtureLibrary.h"

#include <QPointer>
#include <QSemaphore>
#include <atomic>

GDTFThread::GDTFThread(QObject *parent)
    : QThread(parent)
{
    setObjectName(QStringLiteral("GDTFThread"));
}

GDTFThread::~GDTFThread()
{
    // Without the request, wait() on the main thread would block the very thread that has to run
    // the queued call.
    Stop();
    wait();
}

void GDTFThread::Stop()
{
    requestInterruption();
}

void GDTFThread::run()
{
    DebugExtensions::AtTop("GDTFThread", [this] {
        App *starting = App::instance();
        // Read before the build: if the App's number has changed by the time the queued call runs,
        // this library is dropped.
        const quint64 generation = starting ? starting->fixtureLibraryGeneration() : 0;
        std::shared_ptr<FixtureLibrary> library = FixtureLibrary::Build([this] { return isInterruptionRequested(); });
        if (mHold.load()) {
            mHeld.store(true);
            while (mHold.load() && !isInterruptionRequested())
                QThread::msleep(20);
            mHeld.store(false);
        }
        if (isInterruptionRequested())
            return;
        // Published on the main thread; the thread runs until that happened,
        // or until it is stopped, which publishes nothing.
        auto published = std::make_shared<QSemaphore>();
        // Shared with the queued call, which may still run after this function has returned.
        auto stopped = std::make_shared<std::atomic<bool>>(false);
        App *app = App::instance();
        if (!app)
            return;
        QPointer<App> target(app);
        QMetaObject::invokeMethod(app, [target, library, published, stopped, generation] {
            // A rebuild begun on the main thread after this one started is newer.
            if (target && !stopped->load() && target->fixtureLibraryGeneration() == generation)
                target->PublishFixtureLibrary(library);
            published->release();
        }, Qt::QueuedConnection);
        while (!published->tryAcquire(1, 20)) {
            if (isInterruptionRequested()) {
                stopped->store(true);
                return;
            }
        }
    });
}
