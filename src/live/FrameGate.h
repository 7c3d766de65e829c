// Hands a view's messages on at most once a frame: the first after a quiet
// frame at once, the ones that follow within the frame held, the newest of
// each identifier, and handed on when the frame ends. A view under heavy
// traffic so decodes and repaints at most once a frame, and ends on the last
// values.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>

class FrameLimiter;

class FrameGate : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFramesPerSecond = 60;
    using Handler = std::function<void(quint32 identifier, const QByteArray &data)>;

    FrameGate(QObject *parent, Handler handler);

    void Take(quint32 identifier, const QByteArray &data);
    // Messages held for the end of the frame.
    int held() const { return int(mHeld.size()); }
    // No frame is running: the next message is handed on at once.
    bool idle() const;

private:
    void HandOn();

    Handler mHandler;
    FrameLimiter *mFrames;
    // In the order of their first arrival in the frame.
    QList<QPair<quint32, QByteArray>> mHeld;
};
