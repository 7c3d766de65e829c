// "LOGR": the controller's answer to "RLOG", the log text written since the
// cursor sent. 8-byte header, the session (big-endian) at 8, the 256-byte
// cursor at 16 (kept whole, NUL bytes included), the text from 272 to the
// message's length.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct LogReplyMessage
{
    static constexpr int kCursorOffset = 16;
    static constexpr int kCursorSize = 256;
    static constexpr int kTextOffset = 272;

    quint32 session = 0;
    QByteArray cursor;
    QString text;

    // None for a message shorter than its fixed part; a length past the data
    // takes the text that is there, a length inside the fixed part none.
    static std::optional<LogReplyMessage> Decode(const QByteArray &message);
};
