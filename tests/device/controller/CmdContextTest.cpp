/*
 * Checks how CmdContext::DecodeContextData turns a "CTXD" message into playback fields, run-length
 * packed bit sets and a filter name. FixedPart, Section and Message build the input, and Previous
 * fills the context beforehand, so that a field left alone can be told from one that was cleared.
 * The mask and filter buffers are read by their offsets in the record's bytes. A fault up to the
 * station section makes the call return false with the earlier fields already changed, while a
 * fault in the filter or its name still returns true.
 */
#include "controller/MessageBytes.h"

#include "device/controller/messages/CmdContext.h"
#include "device/controller/messages/ContextData.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The 68-byte fixed part of a "CTXD" message.
MessageBytes FixedPart(quint8 playback = 3)
{
    // The length field stays 0 although the messages are longer, and decoding still succeeds, so
    // these tests hold the decoder to the bytes received and not to that number. The parts add up
    // to 68: 8 for the header, 12 for the small fields, 16 for the floats and 32 for the two
    // names.
    MessageBytes bytes;
    bytes.letters("CTXD")
        .be32(0)
        .zeros(2)
        .u8(playback)
        .u8(5)
        .u8(8)
        .u8(0x03)
        .be16(quint16(-2))
        .be16(quint16(-1))
        .zeros(2)
        .beFloat(1.5f)
        .beFloat(0.25f)
        .beFloat(2.0f)
        .beFloat(0.0f)
        .text(QStringLiteral("Main"), 16)
        .text(QStringLiteral("Stage"), 16);
    return bytes;
}

// The 16-bit count is that of the packed bytes, not of what they unpack to: 05 ff is sent as 00 02
// 05 ff and gives seven bytes. An empty run list becomes just 00 00.
MessageBytes &Section(MessageBytes &bytes, const QByteArray &runs)
{
    return bytes.be16(quint16(runs.size())).raw(runs);
}

// A message with the given run-length sections after the fixed part, then the
// filter name's bytes as given.
QByteArray Message(const QList<QByteArray> &sections, const QByteArray &tail = {}, quint8 playback = 3)
{
    MessageBytes bytes = FixedPart(playback);
    for (const QByteArray &runs : sections)
        Section(bytes, runs);
    // The tail gets no length of its own, so it can also stand for a broken section: 00 0a 01 02
    // claims ten packed bytes and brings two.
    return bytes.raw(tail).bytes();
}

QByteArray Filled(int count, char value)
{
    return QByteArray(count, value);
}

// A context whose every buffer and text holds something, to see what a
// decoding changes.
CmdContext Previous()
{
    CmdContext context;
    context.setPlaybackIndex(40);
    context.setStackName(QStringLiteral("Old"));
    context.setSelectBuf(Filled(3, '\x11'));
    context.setFixtureBuf(Filled(3, '\x22'));
    context.setMaskBuf(Filled(3, '\x33'));
    context.setStationBuf(Filled(3, '\x44'));
    context.setFilterBuf(Filled(3, '\x55'));
    context.setFilterStr(QStringLiteral("old filter"));
    return context;
}

QByteArray MaskBuf(const CmdContext &context)
{
    // The mask buffer spans bytes 4152 to 6199, the 128 station bytes follow, and the filter
    // buffer starts at 6328. A field added to the record before them moves both slices.
    return context.StringValue(true).mid(4152, CmdContext::BufferLength);
}

// Up to its last non-zero byte, as the other bit sets read.
QByteArray FilterBuf(const CmdContext &context)
{
    QByteArray buffer = context.StringValue(true).mid(6328, CmdContext::BufferLength);
    while (buffer.endsWith('\0'))
        buffer.chop(1);
    return buffer;
}

} // namespace

TEST(CmdContextDecoding, DecodesTheFixedPartAndEverySection)
{
    // A packed run starts with a count byte. With its high bit clear, the next byte is repeated
    // count + 2 times, so 05 ff gives seven ff bytes. With it set, the low seven bits + 1 bytes
    // follow as they are, so 81 12 34 gives 12 34.
    const QByteArray message = Message({ QByteArray::fromHex("05ff"),
                                         QByteArray::fromHex("811234"),
                                         {},
                                         QByteArray::fromHex("00aa"),
                                         QByteArray::fromHex("82010203") },
                                       QByteArray("Warm\0", 5));
    CmdContext context = Previous();
    ASSERT_TRUE(context.DecodeContextData(message));
    EXPECT_EQ(context.playbackIndex(), 2);
    EXPECT_EQ(context.targetKind(), 5);
    EXPECT_EQ(context.playbackCount(), 8);
    EXPECT_EQ(context.contextFlag(), 1) << "bit 0 of the flags only";
    EXPECT_EQ(context.page(), -2);
    EXPECT_EQ(context.stationAt(), -1);
    EXPECT_EQ(context.fadeTimes().upTime, 1.5f);
    EXPECT_EQ(context.fadeTimes().upDelay, 0.25f);
    EXPECT_EQ(context.fadeTimes().downTime, 2.0f);
    EXPECT_EQ(context.stackName(), "Main");
    EXPECT_EQ(context.zoneName(), "Stage");
    EXPECT_EQ(Hex(context.selectBuf()), Hex(Filled(7, '\xff'))) << "the first 56 bits set";
    EXPECT_EQ(Hex(context.fixtureBuf()), Hex(QByteArray::fromHex("1234")));
    EXPECT_EQ(MaskBuf(context), Filled(CmdContext::BufferLength, '\0'))
        << "an empty section decodes to nothing";
    EXPECT_EQ(Hex(context.stationBuf()), Hex(QByteArray::fromHex("aaaa")));
    EXPECT_EQ(Hex(FilterBuf(context)), Hex(QByteArray::fromHex("010203")));
    EXPECT_EQ(context.filterStr(), "Warm");
}

TEST(CmdContextDecoding, PlaybackIndexCountsFromZeroModulo256)
{
    // The index is the sent number less one in eight bits, so a sent 0 wraps to 255 instead of
    // going negative.
    const struct
    {
        quint8 playback, index;
    } cases[] = { { 1, 0 }, { 0, 255 }, { 255, 254 }, { 9, 8 } };
    for (const auto &c : cases) {
        CmdContext context;
        ASSERT_TRUE(context.DecodeContextData(Message({ {}, {}, {}, {} }, {}, c.playback)));
        EXPECT_EQ(context.playbackIndex(), c.index) << int(c.playback);
    }
}

// The filter section and its name may be missing; a bad filter section is
// passed over and the filter kept.
TEST(CmdContextDecoding, MissingOrBadFilterKeepsTheFilter)
{
    const QList<QByteArray> four = { QByteArray::fromHex("0001"), {}, {}, {} };
    // Just the bit set can survive here; the name never stays "old filter" but becomes empty or
    // the new text. A name counts once its NUL has arrived and is then cut to 16 bytes. The
    // overflowing case packs 16 runs of 129 zeros, 2064 bytes for a buffer of 2048, and must leave
    // the old bits untouched.
    const struct
    {
        const char *name;
        QByteArray message;
        QByteArray filterBuf;
        QString filterStr;
    } cases[] = {
        { "ends after the station section", Message(four), Filled(3, '\x55'), "" },
        { "filter length cut", Message(four, QByteArray::fromHex("00")), Filled(3, '\x55'), "" },
        { "filter past the end", Message(four, QByteArray::fromHex("00050102")), Filled(3, '\x55'), "" },
        { "filter without a name", Message(four + QList<QByteArray> { QByteArray::fromHex("0066") }),
          Filled(2, '\x66'), "" },
        { "name without its NUL", Message(four + QList<QByteArray> { {} }, "Warm"), QByteArray(), "" },
        { "name longer than its field",
          Message(four + QList<QByteArray> { {} }, QByteArray("A very long filter name\0", 24)), QByteArray(),
          "A very long filt" },
        { "filter overflows its buffer",
          Message(four + QList<QByteArray> { QByteArray::fromHex("7f00").repeated(16) }, QByteArray("\0", 1)),
          Filled(3, '\x55'), "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CmdContext context = Previous();
        ASSERT_TRUE(context.DecodeContextData(c.message));
        EXPECT_EQ(Hex(FilterBuf(context)), Hex(c.filterBuf));
        EXPECT_EQ(context.filterStr(), c.filterStr);
        EXPECT_EQ(Hex(context.selectBuf()), Hex(QByteArray::fromHex("0101")))
            << "the sections before are decoded";
    }
}

// A failing section ends the decoding: the fields before it are updated, it
// and the later ones keep what they held.
TEST(CmdContextDecoding, ABadSectionStopsTheDecodingThere)
{
    // The order matters: the checks below compare with >=, so a stage means that its part and
    // those before it were decoded.
    enum Stage { Nothing, FixedOnly, Select, Fixture, Mask };
    // 2048 bytes exactly: fifteen runs of 129 and one of 113.
    QByteArray fullBuffer;
    for (int i = 0; i < 15; ++i)
        fullBuffer += QByteArray::fromHex("7fff");
    fullBuffer += QByteArray::fromHex("6fff");
    const QByteArray ok = QByteArray::fromHex("0001");
    const QByteArray fixedOnly = FixedPart().bytes();
    // The limits apply to unpacked bytes: 80 00 adds a single zero as byte 2049 and fails the
    // selection, and 7f 01 gives 129 bytes for a station buffer of 128.
    const struct
    {
        const char *name;
        QByteArray message;
        Stage decoded;
    } cases[] = {
        { "shorter than the fixed part", fixedOnly.left(67), Nothing },
        { "no selection length", fixedOnly, FixedOnly },
        { "selection length cut", fixedOnly + QByteArray(1, '\0'), FixedOnly },
        { "selection length past the end", fixedOnly + QByteArray::fromHex("ffff0102"), FixedOnly },
        { "literal run past its section", Message({ QByteArray::fromHex("830102"), ok, ok, ok }), FixedOnly },
        { "repeat byte missing", Message({ QByteArray::fromHex("05"), ok, ok, ok }), FixedOnly },
        { "selection one byte too long", Message({ fullBuffer + QByteArray::fromHex("8000"), ok, ok, ok }),
          FixedOnly },
        { "cut inside the mask section", Message({ ok, ok }, QByteArray::fromHex("000a0102")), Fixture },
        { "station decodes to 129 bytes", Message({ ok, ok, ok, QByteArray::fromHex("7f01") }), Mask },
        { "station one run too long",
          Message({ ok, ok, ok, fullBuffer.left(2) + QByteArray::fromHex("0001") }), Mask },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CmdContext context = Previous();
        EXPECT_FALSE(context.DecodeContextData(c.message));
        EXPECT_EQ(context.playbackIndex(), c.decoded >= FixedOnly ? 2 : 40);
        EXPECT_EQ(context.stackName(), c.decoded >= FixedOnly ? "Main" : "Old");
        EXPECT_EQ(Hex(context.selectBuf()),
                  Hex(c.decoded >= Select ? QByteArray::fromHex("0101") : Filled(3, '\x11')));
        EXPECT_EQ(Hex(context.fixtureBuf()),
                  Hex(c.decoded >= Fixture ? QByteArray::fromHex("0101") : Filled(3, '\x22')));
        // The third byte was 33 before, so 01 01 00 shows that a decoded section also clears what
        // lay behind its own bytes.
        EXPECT_EQ(Hex(MaskBuf(context).left(3)),
                  Hex(c.decoded >= Mask ? QByteArray::fromHex("010100") : Filled(3, '\x33')));
        // In these cases nothing from the station section on is decoded, so the old values must
        // remain.
        EXPECT_EQ(Hex(context.stationBuf()), Hex(Filled(3, '\x44')));
        EXPECT_EQ(Hex(FilterBuf(context)), Hex(Filled(3, '\x55')));
        EXPECT_EQ(context.filterStr(), "old filter");
    }

    // The counterpart to the overflows: 7e ff gives 126 + 2 = 128 bytes and just fills the station
    // buffer.
    CmdContext full;
    ASSERT_TRUE(full.DecodeContextData(Message({ fullBuffer, {}, {}, QByteArray::fromHex("7eff") })));
    EXPECT_EQ(full.selectBuf(), Filled(CmdContext::BufferLength, '\xff'))
        << "a run may end on the buffer's last byte";
    EXPECT_EQ(full.stationBuf(), Filled(CmdContext::StationBufferLength, '\xff'));
}
