// E1.31 data packets as a sender writes them (ANSI E1.31 data packet layout,
// big-endian), built here independently of the record under test.
#pragma once

#include <QByteArray>

namespace E131Packets {

inline QByteArray BigEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value >> 8);
    bytes[1] = char(value);
    return bytes;
}

inline QByteArray BigEndian32(quint32 value)
{
    return BigEndian16(quint16(value >> 16)) + BigEndian16(quint16(value));
}

inline QByteArray Identifier()
{
    return QByteArray("ASC-E1.17\0\0\0", 12);
}

inline QByteArray DataPacket(quint16 universe, quint8 priority, quint8 sequence, const QByteArray &values,
                             const QByteArray &sourceName = "Test Source",
                             const QByteArray &cid = QByteArray::fromHex("00112233445566778899aabbccddeeff"))
{
    const int total = 126 + int(values.size());
    QByteArray packet;
    packet += BigEndian16(0x0010) + BigEndian16(0x0000) + Identifier();
    packet += BigEndian16(quint16(0x7000 | (total - 16))) + BigEndian32(0x00000004) + cid;
    packet += BigEndian16(quint16(0x7000 | (total - 38))) + BigEndian32(0x00000002);
    packet += sourceName.left(64) + QByteArray(64 - int(sourceName.left(64).size()), '\0');
    packet += char(priority);
    packet += QByteArray::fromHex("1234"); // reserved (synchronisation address in later editions)
    packet += char(sequence);
    packet += char(0); // options
    packet += BigEndian16(universe);
    packet += BigEndian16(quint16(0x7000 | (total - 115)));
    packet += char(0x02);
    packet += char(0xA1);
    packet += BigEndian16(0x0000) + BigEndian16(0x0001) + BigEndian16(quint16(1 + values.size()));
    packet += char(0); // start code
    packet += values;
    return packet;
}

} // namespace E131Packets
