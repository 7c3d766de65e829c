// The frame decoder over random bytes: decoded whole and in pieces cut at split
// points taken from the input, it must give the same frames, and re-encoded
// frames must decode to themselves.
#include "transport/websocket/Frame.h"
#include "transport/websocket/WebSocketException.h"

#include <cstdint>
#include <cstdlib>

using WebSockets::Frame;

namespace {

bool sameFrame(const Frame &a, const Frame &b)
{
    return a.content == b.content && a.type == b.type && a.isFinal == b.isFinal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte seeds the split points; the rest is the wire.
    const unsigned seed = data[0];
    const QByteArray wire(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    QList<Frame> whole;
    bool wholeFailed = false;
    QByteArray wholeRemainder;
    try {
        whole = Frame::Decode(wire, wholeRemainder);
    } catch (const WebSockets::WebSocketException &) {
        wholeFailed = true;
    }

    QList<Frame> pieces;
    bool piecesFailed = false;
    QByteArray buffer;
    qsizetype at = 0;
    unsigned step = seed;
    while (at < wire.size() && !piecesFailed) {
        step = step * 1103515245u + 12345u;
        const qsizetype length = qMin<qsizetype>(wire.size() - at, 1 + qsizetype((step >> 16) % 97));
        buffer.append(wire.mid(at, length));
        at += length;
        try {
            pieces += Frame::Decode(buffer, buffer);
        } catch (const WebSockets::WebSocketException &) {
            piecesFailed = true;
        }
    }
    if (wholeFailed != piecesFailed)
        std::abort();
    if (!wholeFailed) {
        if (whole.size() != pieces.size() || buffer != wholeRemainder)
            std::abort();
        for (qsizetype i = 0; i < whole.size(); ++i)
            if (!sameFrame(whole[i], pieces[i]))
                std::abort();
    }
    for (const Frame &frame : pieces) {
        Frame copy = frame;
        copy.isMasked = (seed & 1) != 0;
        QByteArray remainder;
        const QList<Frame> again = Frame::Decode(copy.ToString(), remainder);
        if (again.size() != 1 || !sameFrame(again[0], frame) || !remainder.isEmpty())
            std::abort();
    }
    return 0;
}
