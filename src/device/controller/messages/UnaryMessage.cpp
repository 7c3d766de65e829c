#include "device/controller/messages/UnaryMessage.h"

UnaryMessage::UnaryMessage()
    : MessageRecord(Size, {})
{ }

QByteArray UnaryMessage::Encode(quint32 messageID)
{
    UnaryMessage message;
    message.setMessageID(messageID);
    message.setLength(Size);
    return message.StringValue(false);
}
