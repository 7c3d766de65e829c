// The four-letter identifiers of the show controller's WebSocket messages and
// the 8-byte header every message starts with: identifier, then total length,
// both big-endian.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace WebSocketMessages {

// Four ASCII letters, the first in the most significant byte.
constexpr quint32 Identifier(const char (&letters)[5])
{
    return (quint32(quint8(letters[0])) << 24) | (quint32(quint8(letters[1])) << 16)
        | (quint32(quint8(letters[2])) << 8) | quint32(quint8(letters[3]));
}

// The four letters of an identifier, as Latin-1 characters.
QString IdentifierText(quint32 identifier);

constexpr int HeaderSize = 8;

// Device to program.
constexpr quint32 STAT = Identifier("STAT");
constexpr quint32 FPIN = Identifier("FPIN");
constexpr quint32 FBUF = Identifier("FBUF");
constexpr quint32 SHOW = Identifier("SHOW");
constexpr quint32 SRDA = Identifier("SRDA");
constexpr quint32 VARL = Identifier("VARL");
constexpr quint32 CTXD = Identifier("CTXD");
constexpr quint32 PSUS = Identifier("PSUS");
constexpr quint32 LOGR = Identifier("LOGR");
constexpr quint32 PLAD = Identifier("PLAD");
constexpr quint32 MODD = Identifier("MODD");
// List-changed notices: cue lists and presets, groups, macros, timers, triggers, variables.
constexpr quint32 CULC = Identifier("CULC");
constexpr quint32 PREC = Identifier("PREC");
constexpr quint32 GRLC = Identifier("GRLC");
constexpr quint32 MALC = Identifier("MALC");
constexpr quint32 TMLC = Identifier("TMLC");
constexpr quint32 TRGC = Identifier("TRGC");
constexpr quint32 VARC = Identifier("VARC");
// Program to device.
constexpr quint32 GSUB = Identifier("GSUB");
constexpr quint32 SUBL = Identifier("SUBL");
constexpr quint32 PRSM = Identifier("PRSM");
constexpr quint32 EXMV = Identifier("EXMV");
constexpr quint32 FPEV = Identifier("FPEV");
constexpr quint32 RLOG = Identifier("RLOG");

struct MessageHeader
{
    quint32 messageID = 0;
    quint32 length = 0;
};

// The header of the message at the start of data; none when fewer than 8 bytes
// are there. The length is as sent: it may be below 8 or past the data's end.
std::optional<MessageHeader> ReadHeader(const QByteArray &data);

} // namespace WebSocketMessages
