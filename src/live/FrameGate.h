// Hands a view's messages on once a frame: a frame starts with the first
// message after a quiet one, every message of the frame is held (the newest
// of each identifier) and handed on when the frame ends. A view under heavy
// traffic so decodes and repaints once a frame, only the last values (five
// touchscreen pictures in a frame are one decode), and ends on them.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QVarLengthArray>
#include <functional>

class FrameLimiter;

class FrameGate : public QObject
{
    Q_OBJECT

public:
    // Thirty: an indicator, a counter or a mirrored touchscreen (which a
    // device sends up to 20 times a second) looks no different at sixty, and
    // under a stream a repaint pass of a window costs more than the frame's
    // handling. A lone message is handed on two frames (66 ms) after it
    // came and shows once its paint is done, a few milliseconds later.
    static constexpr int kFramesPerSecond = 30;
    using Handler = std::function<void(quint32 identifier, const QByteArray &data)>;

    FrameGate(QObject *parent, Handler handler);

    void Take(quint32 identifier, const QByteArray &data);
    // Messages held for the end of the frame.
    int held() const { return int(mHeld.size()); }
    // No frame is running and a frame has passed since the last was handed on.
    bool idle() const;

private:
    void HandOn();

    Handler mHandler;
    FrameLimiter *mFrames;
    // In the order of their first arrival in the frame; a view hears a few
    // kinds, held without an allocation at each frame.
    QVarLengthArray<QPair<quint32, QByteArray>, 4> mHeld;
};
