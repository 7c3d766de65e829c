// A WebSocket message: received fragments put together, or an outgoing message
// cut into frames.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace WebSockets {

class Frame;

class Message
{
public:
    // The RFC 6455 opcodes, plus None: no type yet.
    enum class Types : qint64 {
        None = -1,
        Continuation = 0,
        Text = 1,
        Binary = 2,
        Close = 8,
        Ping = 9,
        Pong = 10,
    };

    // The largest message (and frame payload) accepted or assembled.
    static constexpr qint64 MaxSize = 16 * 1024 * 1024;

    Message() = default;
    explicit Message(const Frame &frame);

    bool isComplete = false;
    Types type = Types::None;
    bool useMask = false;

    const QByteArray &content() const { return mContent; }
    void setContent(const QByteArray &content) { mContent = content; }
    // True once every byte has been cut into frames; an empty message from the start.
    bool eof() const { return mContent.size() < mFramePositionIndex; }

    // Appends a received frame; raises WebSocketException.
    void AddFrame(const Frame &frame);
    // The next frame to send, at most size payload bytes (size <= 0: the rest).
    std::optional<Frame> NextFrame(qint64 size);
    void Reset() { mFramePositionIndex = 1; }

    static bool IsTypeValid(qint64 type);

private:
    QByteArray mContent;
    qint64 mFramePositionIndex = 1;
};

} // namespace WebSockets
