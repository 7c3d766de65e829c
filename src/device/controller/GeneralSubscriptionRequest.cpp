#include "device/controller/GeneralSubscriptionRequest.h"

#include "device/controller/messages/WebSocketMessages.h"

GeneralSubscriptionRequest::GeneralSubscriptionRequest()
    : MessageRecord(Size, { { 8, 4 }, { 12, 4 }, { 16, 2 }, { 18, 2 }, { 20, 2 }, { 22, 2 } })
{ }

quint32 GeneralSubscriptionRequest::SubscriptionBit(quint32 messageID)
{
    using namespace WebSocketMessages;
    switch (messageID) {
    case CTXD:
        return 0x00000010;
    case FPIN:
        return 0x00000080;
    case CULC:
        return 0x00000100;
    case MALC:
        return 0x00000200;
    case GRLC:
        return 0x00000400;
    case VARC:
        return 0x00000800;
    case PREC:
        return 0x00001000;
    case TRGC:
        return 0x00002000;
    case TMLC:
        return 0x00004000;
    case SRDA:
        return 0x00100000;
    case FBUF:
        return 0x00800000;
    case VARL:
        return 0x08000000;
    default:
        return 0;
    }
}

GeneralSubscriptionRequest GeneralSubscriptionRequest::Make(quint32 bits)
{
    GeneralSubscriptionRequest request;
    request.setMessageID(WebSocketMessages::GSUB);
    request.setLength(Size);
    request.setSubscriptionBits(bits);
    request.setOptions(1);
    return request;
}
