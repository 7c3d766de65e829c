// A message that is its 8-byte header alone ("PRSM"; "RLOG" before its log cursor).
#pragma once

#include "device/controller/messages/MessageRecord.h"

class UnaryMessage : public MessageRecord
{
public:
    static constexpr int Size = 8;

    UnaryMessage();

    // The identifier and the length 8, big-endian.
    static QByteArray Encode(quint32 messageID);
};
