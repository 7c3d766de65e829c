// The show editor window's loader thread: started, polled and stopped by the
// patch page. It runs until its library is published on the main thread; a
// stop is cooperative and publishes nothing.
#pragma once

#include <QThread>
#include <atomic>

class GDTFThread : public QThread
{
    Q_OBJECT

public:
    explicit GDTFThread(QObject *parent = nullptr);
    ~GDTFThread() override;
    void Stop();
    // For tests: while held, a run that has read its library waits there, as
    // one still reading would, until Release() or a stop.
    void HoldBeforePublishing() { mHold.store(true); }
    void Release() { mHold.store(false); }
    bool heldBeforePublishing() const { return mHeld.load(); }

protected:
    void run() override;

private:
    std::atomic<bool> mHold { false };
    std::atomic<bool> mHeld { false };
};
