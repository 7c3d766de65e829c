/*
 * Joins received fragments into one message under a size limit, and cuts an outgoing message into
 * frames by moving a position through its bytes.
 */
#include "transport/websocket/Message.h"

#include "transport/websocket/Frame.h"
#include "transport/websocket/WebSocketException.h"

namespace WebSockets {

Message::Message(const Frame &frame)
{
    AddFrame(frame);
}

void Message::AddFrame(const Frame &frame)
{
    if (type == Types::None)
        type = frame.type;
    else if (frame.type != Types::Continuation && frame.type != type)
        throw WebSocketException(QStringLiteral("Frame type must match message type"));
    if (frame.content.size() > MaxSize - mContent.size())
        throw WebSocketException(QStringLiteral("The message is too large"));
    mContent.append(frame.content);
    isComplete = frame.isFinal;
    // Judged only once the last fragment is in, since a character may be split between two frames.
    if (isComplete && type == Types::Text && !mContent.isValidUtf8())
        throw WebSocketException(QStringLiteral("The data was not valid UTF-8"));
}

std::optional<Frame> Message::NextFrame(qint64 size)
{
    if (eof())
        return std::nullopt;
    if (type == Types::Close || type == Types::Ping || type == Types::Pong)
        size = 125;
    // The position counts from 1. Five bytes cut by 2 give starts 0, 2 and 4; the position then
    // stands at 6, past the size, which is what eof tests.
    const qint64 start = mFramePositionIndex - 1;
    const qint64 left = mContent.size() - start;
    if (size <= 0 || size > left)
        size = left;
    Frame frame;
    // Only the first frame names the type.
    frame.type = mFramePositionIndex == 1 ? type : Types::Continuation;
    frame.content = mContent.mid(start, size);
    mFramePositionIndex += size;
    frame.isFinal = eof();
    frame.isMasked = useMask;
    return frame;
}

bool Message::IsTypeValid(qint64 type)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
}

} // namespace WebSockets
