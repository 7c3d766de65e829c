/*
 * Take files each message in mHeld and asks the limiter for a frame end, where HandOn empties the
 * list and calls the handler once per held message.
 */
#include "live/FrameGate.h"

#include "controls/drawing/FrameLimiter.h"

#include <utility>

FrameGate::FrameGate(QObject *parent, Handler handler)
    : QObject(parent)
    , mHandler(std::move(handler))
    , mFrames(new FrameLimiter(kFramesPerSecond, [this] { HandOn(); }, this))
{
}

bool FrameGate::idle() const
{
    return mFrames->idle();
}

void FrameGate::Take(quint32 identifier, const QByteArray &data)
{
    bool replaced = false;
    for (auto &held : mHeld) {
        if (held.first == identifier) {
            // Overwriting in place keeps the identifier's position from its first arrival.
            held.second = data;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        mHeld.append({ identifier, data });
    mFrames->RequestAtFrameEnd();
}

void FrameGate::HandOn()
{
    // A handler may take new messages: they wait for the next frame.
    const auto held = std::exchange(mHeld, {});
    // An empty handler would make std::function throw here.
    for (const auto &message : held)
        mHandler(message.first, message.second);
}
