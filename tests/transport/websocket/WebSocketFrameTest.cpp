/*
 * Checks the frame codec and the message layer against byte sequences written out by hand and
 * against each other. Frames built here go through ToString to bytes and through Frame::Decode
 * back to frames, with an unfinished tail handed out as the remainder for the next call. Message
 * works a level higher: NextFrame cuts content into frames, and AddFrame joins fragments until a
 * final one completes the message. Malformed input has to raise WebSocketException and leave the
 * caller's state as it was.
 */
#include "ByteLiterals.h"
#include "transport/websocket/Frame.h"
#include "transport/websocket/Message.h"
#include "transport/websocket/WebSocketException.h"

#include <gtest/gtest.h>

using WebSockets::Frame;
using WebSockets::Message;
using Types = WebSockets::Message::Types;

namespace {

using TestSupport::bytes;

// Sets the mask flag but no key, so a masked frame in these tests depends on ToString to supply
// one.
Frame frame(Types type, const QByteArray &content, bool isFinal = true, bool isMasked = false)
{
    Frame f;
    f.type = type;
    f.content = content;
    f.isFinal = isFinal;
    f.isMasked = isMasked;
    return f;
}

// Returns the message of the exception, or an empty string when the buffer decodes without one.
// The remainder starts with a marker value, so a decoder that writes to it before throwing is
// caught as well.
QString decodeError(const QByteArray &buffer)
{
    QByteArray remainder = "kept";
    try {
        Frame::Decode(buffer, remainder);
    } catch (const WebSockets::WebSocketException &e) {
        EXPECT_EQ(remainder, QByteArray("kept")) << "the remainder changed on an error";
        return e.message();
    }
    return {};
}

} // namespace

TEST(WebSocketFrame, DecodesAcrossEverySplitPoint)
{
    // A short unmasked text frame, a masked 300-byte binary frame (16-bit length),
    // a masked empty Pong (key and no payload) and an unfinished masked text fragment.
    QByteArray payload(300, Qt::Uninitialized);
    // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a payload that is
    // shifted or unmasked with the wrong key byte can't compare equal.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    const QByteArray wire = frame(Types::Text, "hé").ToString()
        + frame(Types::Binary, payload, true, true).ToString() + frame(Types::Pong, {}, true, true).ToString()
        + frame(Types::Text, "ab", false, true).ToString();
    // "hé" is three bytes in UTF-8, so the frames end at 5, 313 and 319. The last one adds 2 + 4 +
    // 2 bytes, which makes 327 in all.
    const qsizetype firstEnd = 2 + 3;
    const qsizetype secondEnd = firstEnd + 4 + 4 + 300;
    const qsizetype thirdEnd = secondEnd + 2 + 4;

    for (qsizetype split = 0; split <= wire.size(); ++split) {
        QByteArray remainder;
        QList<Frame> frames = Frame::Decode(wire.left(split), remainder);
        // The end of the last frame that fits wholly before the split. With a split at 100 only
        // the first frame is complete: the boundary is 5 and the remainder must be the 95 bytes
        // after it.
        const qsizetype boundary = split >= wire.size() ? wire.size()
            : split >= thirdEnd                         ? thirdEnd
            : split >= secondEnd                        ? secondEnd
            : split >= firstEnd                         ? firstEnd
                                                        : 0;
        ASSERT_EQ(remainder, wire.mid(boundary, split - boundary)) << "split " << split;
        QByteArray buffer = remainder + wire.mid(split);
        // The same object is input and remainder here, so Decode must not overwrite the remainder
        // while it still reads from the buffer.
        frames += Frame::Decode(buffer, buffer);
        EXPECT_TRUE(buffer.isEmpty());
        ASSERT_EQ(frames.size(), 4) << "split " << split;
        EXPECT_EQ(frames[0].content, QByteArray("hé"));
        EXPECT_FALSE(frames[0].isMasked);
        EXPECT_EQ(frames[1].type, Types::Binary);
        EXPECT_EQ(frames[1].content, payload);
        EXPECT_TRUE(frames[1].isMasked);
        EXPECT_EQ(frames[2].type, Types::Pong);
        EXPECT_TRUE(frames[2].content.isEmpty());
        EXPECT_TRUE(frames[2].isMasked);
        EXPECT_FALSE(frames[3].isFinal);
        EXPECT_EQ(frames[3].content, QByteArray("ab"));
    }
}

TEST(WebSocketFrame, RefusesMalformedFrames)
{
    struct Case
    {
        const char *name;
        QByteArray wire;
        QString error;
    };
    const QString badType = QStringLiteral("Packet type is invalid");
    const QString badLength = QStringLiteral("Packet length is invalid");
    const QString tooLarge = QStringLiteral("The message is too large");
    const QString badText = QStringLiteral("The data was not valid UTF-8");
    // A bad first byte is refused before any length arrives, as the single byte 0x83 shows. A bad
    // frame also fails the whole call when a good one precedes it. For lengths, a set top bit
    // makes the 64-bit value negative and counts as invalid, while 0x01000001 is 16 MiB plus one
    // byte and counts as too large. Both are refused from the header alone, with no payload
    // present.
    const Case cases[] = {
        { "opcode 3 alone", bytes({ 0x83 }), badType },
        { "opcode 11 after a good frame", bytes({ 0x89, 0x00, 0x8B, 0x00 }), badType },
        { "reserved bit 1", bytes({ 0xC2, 0x00 }), badType },
        { "reserved bit 2", bytes({ 0xA2, 0x00 }), badType },
        { "reserved bit 3", bytes({ 0x92, 0x00 }), badType },
        { "negative 64-bit length", bytes({ 0x82, 0x7F, 0x80, 0, 0, 0, 0, 0, 0, 1 }), badLength },
        { "largest 64-bit length", bytes({ 0x82, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }),
          badLength },
        { "length above 16 MiB", bytes({ 0x82, 0x7F, 0, 0, 0, 0, 0x01, 0, 0, 0x01 }), tooLarge },
        { "invalid UTF-8 in a final text frame", bytes({ 0x81, 0x02, 0xC3, 0x28 }), badText },
        { "surrogate in a final text frame", bytes({ 0x81, 0x03, 0xED, 0xA0, 0x80 }), badText },
        { "overlong masked text", bytes({ 0x81, 0x82, 0, 0, 0, 0, 0xC0, 0x80 }), badText },
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeError(c.wire), c.error) << c.name;
}

TEST(WebSocketFrame, AcceptsWhatTheDecoderLeavesToTheConnection)
{
    // A ping with FIN clear, a 200-byte close, an unfinished text fragment with
    // broken UTF-8 and a 16 MiB length that is still arriving.
    QByteArray wire = bytes({ 0x09, 0x00 }) + bytes({ 0x88, 0x7E, 0x00, 0xC8 }) + QByteArray(200, 'x')
        + bytes({ 0x01, 0x01, 0xC3 }) + bytes({ 0x82, 0x7F, 0, 0, 0, 0, 0x01, 0, 0, 0 });
    // Three frames are complete. The fourth has only its header, 2 + 8 bytes, and stays in the
    // remainder: a length of exactly 16 MiB is still allowed, so the decoder waits for the payload
    // instead of throwing.
    QByteArray remainder;
    const QList<Frame> frames = Frame::Decode(wire, remainder);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_FALSE(frames[0].isFinal);
    EXPECT_EQ(frames[0].type, Types::Ping);
    EXPECT_EQ(frames[1].content.size(), 200);
    // The lone lead byte passes because the frame isn't final; its character may continue in the
    // next fragment.
    EXPECT_EQ(frames[2].content, QByteArray("\xC3"));
    EXPECT_EQ(remainder.size(), 10);
    EXPECT_EQ(decodeError(bytes({ 0x81, 0x00 })), QString());
}

TEST(WebSocketFrame, WritesLengthFormsAndMasks)
{
    struct Case
    {
        int size;
        QByteArray header;
    };
    // The sizes sit on both sides of each change of form: up to 125 the length is in the second
    // byte itself, 126 to 65535 follow the marker 126 in two bytes, and from 65536 on the marker
    // 127 is followed by eight. All are big-endian, so 126 is written as 0x00 0x7E.
    const Case cases[] = {
        { 0, bytes({ 0x82, 0x00 }) },
        { 125, bytes({ 0x82, 125 }) },
        { 126, bytes({ 0x82, 126, 0x00, 0x7E }) },
        { 65535, bytes({ 0x82, 126, 0xFF, 0xFF }) },
        { 65536, bytes({ 0x82, 127, 0, 0, 0, 0, 0, 0x01, 0, 0 }) },
    };
    for (const Case &c : cases) {
        const QByteArray content(c.size, 'a');
        const QByteArray wire = frame(Types::Binary, content).ToString();
        EXPECT_EQ(wire, c.header + content) << c.size;

        const QByteArray masked = frame(Types::Binary, content, true, true).ToString();
        ASSERT_EQ(masked.size(), c.header.size() + 4 + c.size);
        // The mask bit shares its byte with the length or marker: 125 becomes 0xFD and 126 becomes
        // 0xFE. The masked payload has no fixed expected bytes, so it's checked by decoding it
        // again.
        EXPECT_EQ(uchar(masked[1]), uchar(c.header[1]) | 0x80) << c.size;
        QByteArray remainder;
        const QList<Frame> back = Frame::Decode(masked, remainder);
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back[0].content, content);
    }
    EXPECT_EQ(frame(Types::Pong, {}).ToString(), bytes({ 0x8A, 0x00 }));
    EXPECT_EQ(frame(Types::Ping, "x", false).ToString(), bytes({ 0x09, 0x01, 'x' }));
    // The client masks every frame, an empty Close or Pong too.
    const QByteArray close = frame(Types::Close, {}, true, true).ToString();
    ASSERT_EQ(close.size(), 6);
    EXPECT_EQ(close.left(2), bytes({ 0x88, 0x80 }));

    const Frame twice = frame(Types::Text, "same content", true, true);
    // Type, length and content are equal, so the two results can differ only through the key. The
    // content check after it shows that masking doesn't alter the frame itself.
    EXPECT_NE(twice.ToString(), twice.ToString());
    EXPECT_EQ(twice.content, QByteArray("same content"));
    EXPECT_EQ(QByteArray(twice).size(), 2 + 4 + 12);
}

TEST(WebSocketMessage, CutsMessagesIntoFrames)
{
    struct Case
    {
        Types type;
        int size;
        qint64 frameSize;
        QList<int> sizes;
    };
    // 70000 is 2 * 32767 + 4466. A frame size of zero or below means no cutting, and an empty
    // message yields no frame at all. Control types ignore a larger or smaller frame size and are
    // cut at 125 bytes: a 300-byte Ping gives 125, 125 and 50, a 125-byte Close stays whole even
    // with a size of 1.
    const Case cases[] = {
        { Types::Binary, 70000, 32767, { 32767, 32767, 4466 } },
        { Types::Text, 10, 0, { 10 } },
        { Types::Binary, 10, -5, { 10 } },
        { Types::Binary, 0, 32767, {} },
        { Types::Ping, 300, 32767, { 125, 125, 50 } },
        { Types::Close, 125, 1, { 125 } },
    };
    for (const Case &c : cases) {
        Message message;
        message.type = c.type;
        message.useMask = true;
        message.setContent(QByteArray(c.size, 'm'));
        EXPECT_EQ(message.eof(), c.size == 0);
        // The second pass must give the same frames, which shows that Reset rewinds the message
        // without losing its content.
        for (int pass = 0; pass < 2; ++pass) {
            QList<int> sizes;
            QByteArray joined;
            while (const std::optional<Frame> f = message.NextFrame(c.frameSize)) {
                // The sizes list is still empty for the first frame, which alone carries the
                // message type; the later ones are continuations.
                EXPECT_EQ(f->type, sizes.isEmpty() ? c.type : Types::Continuation);
                // NextFrame has already moved past this frame, so eof() is true here exactly when
                // it was the last one.
                EXPECT_EQ(f->isFinal, message.eof());
                EXPECT_TRUE(f->isMasked);
                sizes << int(f->content.size());
                joined += f->content;
            }
            EXPECT_EQ(sizes, c.sizes) << int(c.type) << " " << c.size;
            EXPECT_EQ(joined, message.content());
            EXPECT_FALSE(message.NextFrame(c.frameSize).has_value());
            message.Reset();
        }
    }
}

TEST(WebSocketMessage, AssemblesFragments)
{
    // A character split across fragments is whole once the last one is added.
    Message text(frame(Types::Text, "a\xE2\x82", false));
    EXPECT_FALSE(text.isComplete);
    text.AddFrame(frame(Types::Continuation, "\xAC", false));
    // A later fragment may repeat the message's own type instead of using Continuation.
    text.AddFrame(frame(Types::Text, "!", true));
    EXPECT_TRUE(text.isComplete);
    EXPECT_EQ(text.content(), QByteArray("a\xE2\x82\xAC!"));

    Message broken(frame(Types::Text, "\xE2\x82", false));
    // The "x" is final and completes the message, and only then is the joined text checked: 0xE2
    // 0x82 needs a third continuation byte, which "x" is not.
    EXPECT_THROW(broken.AddFrame(frame(Types::Continuation, "x")), WebSockets::WebSocketException);

    Message binary(frame(Types::Binary, "1", false));
    binary.AddFrame(frame(Types::Continuation, "2", false));
    binary.AddFrame(frame(Types::Binary, "3", false));
    try {
        binary.AddFrame(frame(Types::Text, "4"));
        ADD_FAILURE() << "a text frame joined a binary message";
    } catch (const WebSockets::WebSocketException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Frame type must match message type"));
        EXPECT_EQ(e.errorNumber(), 0);
    }
    // The refused frame was final, yet it neither added its content nor completed the message.
    EXPECT_EQ(binary.content(), QByteArray("123"));
    EXPECT_FALSE(binary.isComplete);

    // One byte below the limit, two more bytes go one past it and are refused. The single byte
    // added afterwards fits exactly, so the refused frame can't have left anything behind.
    Message big(frame(Types::Binary, QByteArray(Message::MaxSize - 1, 'b'), false));
    try {
        big.AddFrame(frame(Types::Continuation, "cd"));
        ADD_FAILURE() << "a message grew past its bound";
    } catch (const WebSockets::WebSocketException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The message is too large"));
    }
    big.AddFrame(frame(Types::Continuation, "c"));
    EXPECT_TRUE(big.isComplete);
}

TEST(WebSocketMessage, KnowsTheValidTypes)
{
    QList<qint64> valid;
    // Starts below zero and runs past the four-bit opcode range, so negative and oversized values
    // are covered besides the unused opcodes.
    for (qint64 t = -2; t < 0x80; ++t)
        if (Message::IsTypeValid(t))
            valid << t;
    EXPECT_EQ(valid, (QList<qint64> { 0, 1, 2, 8, 9, 10 }));
}
