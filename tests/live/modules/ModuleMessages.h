// "MODD" messages as the controller sends them: a big-endian head with the
// port function code at byte 12, then the kind's little-endian records.
#pragma once

#include "device/controller/messages/WebSocketMessages.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace ModuleMessages {

// The records after the head, written in order.
class Body
{
public:
    Body &u8(quint8 value)
    {
        mBytes.append(char(value));
        return *this;
    }
    // Low byte first whatever the host's own order: 0x0102 is stored as 02 01. The length goes to
    // append with the buffer because a value may hold zero bytes, which would end a plain C string
    // early.
    Body &u16(quint16 value)
    {
        char b[2];
        qToLittleEndian(value, b);
        mBytes.append(b, 2);
        return *this;
    }
    Body &u32(quint32 value)
    {
        char b[4];
        qToLittleEndian(value, b);
        mBytes.append(b, 4);
        return *this;
    }
    Body &zeros(int count)
    {
        mBytes.append(QByteArray(count, '\0'));
        return *this;
    }
    Body &bytes(const QByteArray &data)
    {
        mBytes.append(data);
        return *this;
    }
    // The size counts from the start of the body, not from the last write. A body that is already
    // that long or longer stays as it is; nothing is cut.
    Body &padTo(int size)
    {
        if (mBytes.size() < size)
            mBytes.append(QByteArray(size - mBytes.size(), '\0'));
        return *this;
    }
    const QByteArray &data() const { return mBytes; }

private:
    QByteArray mBytes;
};

// The whole message: head of that function code, then the body.
inline QByteArray Message(quint8 code, const QByteArray &body = {})
{
    // The head starts as 16 zero bytes, so bytes 8 to 11 and 13 to 15 stay zero around the fields
    // set below.
    QByteArray message(16, '\0');
    qToBigEndian<quint32>(WebSocketMessages::MODD, message.data());
    // The length counts the head too: a body of 8 bytes gives 24.
    qToBigEndian<quint32>(quint32(16 + body.size()), message.data() + 4);
    message[12] = char(code);
    return message + body;
}

// A DMX port: direction, rate code, packet count, slot count and the slots (start code first).
inline QByteArray DMX(quint8 direction, quint8 rate, quint32 packets, quint16 slotCount, const QByteArray &levels,
                      quint8 code = 2)
{
    Body body;
    // The fixed fields take 12 bytes and at most 516 level bytes follow, so the padding to 528
    // always gives a body of one size. The slot count is written as given and is not checked
    // against the levels.
    body.u8(direction).u8(0).u8(rate).u8(0).u32(packets).u16(slotCount).u16(0).bytes(levels.left(516)).padTo(8 + 520);
    return Message(code, body.data());
}

struct Channel
{
    quint8 isInput = 0, outputState = 0, inputState = 0, voltage = 0;
    quint32 outputClosed = 0, outputOpened = 0, inputClosed = 0, inputOpened = 0;
};

// Makes a body of 168 bytes for any list: 8 in front, then eight channels of 4 state bytes and
// four 4-byte times.
inline QByteArray IO8(quint8 vin, const QList<Channel> &channels)
{
    Body body;
    body.u8(vin).zeros(7);
    for (int n = 0; n < 8; ++n) {
        // Past the end of the list, value() gives a default Channel, so a short list still fills
        // eight records, the rest of them zero. Entries after the eighth are not sent.
        const Channel c = channels.value(n);
        body.u8(c.isInput).u8(c.outputState).u8(c.inputState).u8(c.voltage);
        body.u32(c.outputClosed).u32(c.outputOpened).u32(c.inputClosed).u32(c.inputOpened);
    }
    return Message(20, body.data());
}

struct Relay
{
    quint8 closed = 0;
    quint32 lastOpened = 0, lastClosed = 0;
};

inline QByteArray Relays(const QList<Relay> &relays)
{
    Body body;
    body.zeros(8);
    // Four records of 12 bytes, whatever the list's length; with the 8 zero bytes in front the
    // body is 56 bytes.
    for (int i = 0; i < 4; ++i) {
        const Relay r = relays.value(i);
        body.u8(r.closed).zeros(3).u32(r.lastOpened).u32(r.lastClosed);
    }
    return Message(21, body.data());
}

struct LogEntry
{
    // The entry's place in the ring, 0 to 63, not its place in the list.
    int position = 0;
    quint32 time = 0;
    quint8 isInput = 0;
    QByteArray message;
    int length = -1; // -1: the message's size
};

// A MIDI (24) or serial (22, 23) port: counters, the shown part of the ring, its entries.
inline QByteArray Log(quint8 code, quint32 rx, quint32 tx, quint32 errors, quint16 start, quint16 count,
                      const QList<LogEntry> &entries)
{
    QByteArray ring(64 * 72, '\0');
    for (const LogEntry &e : entries) {
        Body entry;
        // These fields make 8 bytes, so 64 of text fill the 72. The length sent may differ from
        // the text stored: a 100-byte message says 100 but only its first 64 bytes follow.
        entry.u32(e.time).u8(e.isInput).u8(0).u16(quint16(e.length < 0 ? e.message.size() : e.length));
        entry.bytes(e.message.left(64)).padTo(72);
        // Position 2 covers bytes 144 to 215. Old and new pieces are both 72 bytes, so the ring
        // keeps its size and the other entries stay in place.
        ring.replace(72 * e.position, 72, entry.data());
    }
    Body body;
    body.u32(rx).u32(tx).u32(errors).u16(start).u16(count).bytes(ring);
    return Message(code, body.data());
}

struct Station
{
    int number = 1; // 1 to 64
    quint8 flags = 0x03;
    quint8 buttons = 0, lastButton = 0;
    quint16 model = 0, errors = 0;
    quint32 lastError = 0, lastPress = 0, lastSeen = 0;
    quint16 high = 0, low = 0;
};

// Gives the body without a head. Stations not in the list stay all zero, flags included, whereas a
// default Station has flags of 0x03.
inline QByteArray StationRecords(const QList<Station> &stations)
{
    QByteArray records(64 * 32, '\0');
    for (const Station &s : stations) {
        Body r;
        r.u8(s.flags).u8(s.buttons).u8(s.lastButton).u8(0).u16(s.model).u16(0).u16(s.errors).u16(0);
        r.u32(s.lastError).u32(s.lastPress).u32(s.lastSeen).u16(s.high).u16(s.low).zeros(4);
        // Stations count from 1 and records from 0, so station 3 fills bytes 64 to 95 of the
        // records. The fields above add up to exactly 32 bytes, which keeps the later records in
        // place.
        records.replace(32 * (s.number - 1), 32, r.data());
    }
    return QByteArray(8, '\0') + records;
}

inline QByteArray Stations(const QList<Station> &stations)
{
    return Message(30, StationRecords(stations));
}

} // namespace ModuleMessages
