// The WebDAV reply assembler (head, lengths, chunked coding, status handling)
// fed through random split points. Byte 0 picks the request, byte 1 seeds the
// splits, the rest is the reply.
#include "WebDAVFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    // Exactly two bytes still run: the reply is empty, no fragment is made, and the request meets
    // only the closed connection.
    if (size < 2)
        return 0;
    const int request = data[0] % 7;
    // Unsigned arithmetic wraps, so the same input repeats the same splits and a failure can be
    // replayed.
    uint32_t state = data[1] * 2654435761u + 1;
    const QByteArray reply(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    QList<QByteArray> fragments;
    for (qsizetype at = 0; at < reply.size();) {
        state = state * 1103515245u + 12345u;
        // The length is 1 to 64, never 0, or the loop would not advance. With byte 1 at 0, state
        // goes from 1 to 1103527590, whose upper half is 16838, giving 7 bytes.
        const qsizetype length = 1 + qsizetype((state >> 16) % 64);
        // mid() stops at the end of the reply, so the last fragment may be shorter than length.
        fragments << reply.mid(at, length);
        at += length;
    }
    WebDAVFuzz::Converse(
        QStringLiteral("shows/Demo/"),
        [request](MVWebDAVSocket &socket, MVWebDAVListener *listener) {
            switch (request) {
            case 0:
                socket.GetDirectoryListingFromPath(QStringLiteral("timers/"), listener, 1);
                break;
            case 1:
                socket.GetDataForObjectAtPath(QStringLiteral("a.cue"), {}, listener, 1);
                break;
            case 2:
                socket.PutDataAtPath(QStringLiteral("a.cue"), "x", listener, 1);
                break;
            case 3:
                socket.DeleteFileAtPath(QStringLiteral("a.cue"), listener, 1);
                break;
            case 4:
                socket.CreateDirectory(QStringLiteral("a/"), listener, 1);
                break;
            case 5:
                socket.MoveFile(QStringLiteral("a.cue"), QStringLiteral("b.cue"), listener, 1);
                break;
            // Takes remainder 6, the only one left.
            default:
                socket.CopyFile(QStringLiteral("a.cue"), QStringLiteral("b.cue"), listener, 1, true);
                break;
            }
        },
        fragments);
    return 0;
}
