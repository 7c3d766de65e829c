#include "live/FrameGate.h"

FrameGate::FrameGate(QObject *parent, Handler handler)
    : QObject(parent)
    , mHandler(std::move(handler))
{
    mFrame.setSingleShot(true);
    mFrame.setInterval(kFrameMs);
    connect(&mFrame, &QTimer::timeout, this, &FrameGate::FrameEnded);
}

void FrameGate::Take(quint32 identifier, const QByteArray &data)
{
    if (!mFrame.isActive()) {
        mFrame.start();
        mHandler(identifier, data);
        return;
    }
    for (auto &held : mHeld) {
        if (held.first == identifier) {
            held.second = data;
            return;
        }
    }
    mHeld.append({ identifier, data });
}

void FrameGate::FrameEnded()
{
    if (mHeld.isEmpty())
        return;
    const auto held = std::exchange(mHeld, {});
    // The next frame holds what comes meanwhile.
    mFrame.start();
    for (const auto &message : held)
        mHandler(message.first, message.second);
}
