// Message assembly from random frames, and cutting the result into frames again.
#include "transport/websocket/Frame.h"
#include "transport/websocket/Message.h"
#include "transport/websocket/WebSocketException.h"

#include <cstdint>
#include <cstdlib>

using WebSockets::Frame;
using WebSockets::Message;

// Assembles one Message from the input's frames, then cuts it into frames twice, and aborts when a
// limit or an invariant breaks. The message is the state both halves share.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each frame: one byte of FIN and opcode, one byte of length, then that many bytes.
    Message message;
    // Bytes 81 02 41 42 give a final frame of type 1 with content "AB", and at moves on by 4.
    size_t at = 0;
    while (at + 2 <= size) {
        Frame frame;
        frame.isFinal = data[at] & 0x80;
        frame.type = Message::Types(data[at] & 0x0F);
        // The loop condition keeps size - at - 2 from wrapping; a length past the end is cut to
        // what is left.
        const size_t length = qMin<size_t>(data[at + 1], size - at - 2);
        frame.content = QByteArray(reinterpret_cast<const char *>(data + at + 2), qsizetype(length));
        at += 2 + length;
        if (!Message::IsTypeValid(qint64(frame.type)))
            continue;
        const QByteArray before = message.content();
        try {
            message.AddFrame(frame);
        } catch (const WebSockets::WebSocketException &) {
            // After a throw the content is either untouched or has the whole frame appended, never
            // a part of it.
            if (message.content() != before && message.content() != before + frame.content)
                std::abort();
        }
        if (message.content().size() > Message::MaxSize)
            std::abort();
    }

    // The range is -16 to 239, so zero and negative frame sizes are tried too.
    const qint64 frameSize = size > 0 ? qint64(data[0]) - 16 : 0;
    message.useMask = true;
    for (int pass = 0; pass < 2; ++pass) {
        QByteArray joined;
        int count = 0;
        while (const std::optional<Frame> frame = message.NextFrame(frameSize)) {
            if (frame->content.isEmpty() || frame->isFinal != message.eof() || !frame->isMasked)
                std::abort();
            // Only the first frame may carry the message's type. A message of type Continuation
            // can't show that difference, so it is exempt.
            if ((count == 0) != (frame->type == message.type) && message.type != Message::Types::Continuation)
                std::abort();
            joined += frame->content;
            ++count;
        }
        if (joined != message.content())
            std::abort();
        // Rewinds the message, so the second pass must yield the same content again.
        message.Reset();
    }
    return 0;
}
