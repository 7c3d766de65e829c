// "GSUB": the general subscription request, one bit per message kind the
// program wants the controller to send.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class GeneralSubscriptionRequest : public MessageRecord
{
public:
    static constexpr int Size = 24;
    // Bits 6 and 22: always asked for.
    static constexpr quint32 FixedBits = 0x00400040;

    GeneralSubscriptionRequest();

    quint32 subscriptionBits() const { return u32(8); }
    void setSubscriptionBits(quint32 value) { setU32(8, value); }
    // The 16-bit field at offset 16; a request sets it to 1.
    quint16 options() const { return u16(16); }
    void setOptions(quint16 value) { setU16(16, value); }

    // The bit that a registration of the identifier adds; 0 for identifiers
    // that carry none (STAT, SHOW, LOGR, playback and module data ...).
    static quint32 SubscriptionBit(quint32 messageID);
    // "GSUB", 24, the bits, 0, 1, 0, 0, 0.
    static GeneralSubscriptionRequest Make(quint32 bits);
};
