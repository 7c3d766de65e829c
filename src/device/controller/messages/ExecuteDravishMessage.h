// "EXMV": the 20-byte header of a Dravish command sent over the WebSocket; the
// command text's bytes follow it directly, not NUL-terminated.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class ExecuteDravishMessage : public MessageRecord
{
public:
    static constexpr int Size = 20;

    ExecuteDravishMessage();

    quint16 number() const { return u16(8); }
    void setNumber(quint16 value) { setU16(8, value); }
    quint8 flag() const { return u8(13); }
    void setFlag(quint8 value) { setU8(13, value); }

    // The whole message: "EXMV", length 20 + the text's bytes, the number's low
    // 16 bits and the flag as 1 or 0, big-endian, then the text unchanged.
    static QByteArray Encode(const QByteArray &commandText, qint64 number, bool flag);
};
