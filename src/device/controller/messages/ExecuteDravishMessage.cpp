#include "device/controller/messages/ExecuteDravishMessage.h"

#include "device/controller/messages/WebSocketMessages.h"

ExecuteDravishMessage::ExecuteDravishMessage()
    : MessageRecord(Size, { { 8, 2 }, { 10, 2 } })
{ }

QByteArray ExecuteDravishMessage::Encode(const QByteArray &commandText, qint64 number, bool flag)
{
    ExecuteDravishMessage header;
    header.setMessageID(WebSocketMessages::EXMV);
    header.setLength(quint32(Size + commandText.size()));
    header.setNumber(quint16(quint64(number) & 0xFFFF));
    header.setFlag(flag ? 1 : 0);
    return header.StringValue(false) + commandText;
}
