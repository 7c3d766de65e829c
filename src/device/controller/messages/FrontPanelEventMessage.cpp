#include "device/controller/messages/FrontPanelEventMessage.h"

#include "device/controller/messages/WebSocketMessages.h"

FrontPanelEventMessage::FrontPanelEventMessage()
    : MessageRecord(Size, { { 8, 2 }, { 10, 2 }, { 12, 2 } })
{ }

QByteArray FrontPanelEventMessage::Encode(qint16 event, qint16 x, qint16 y)
{
    FrontPanelEventMessage message;
    message.setMessageID(WebSocketMessages::FPEV);
    message.setLength(Size);
    message.setEvent(event);
    message.setX(x);
    message.setY(y);
    return message.StringValue(false);
}
