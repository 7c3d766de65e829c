// A record that is a whole WebSocket message of the show controller: it starts
// with the message's four-letter identifier and its total length, header included.
#pragma once

#include "device/controller/messages/DeviceRecord.h"

class MessageRecord : public DeviceRecord
{
public:
    quint32 messageID() const { return u32(0); }
    void setMessageID(quint32 value) { setU32(0, value); }
    quint32 length() const { return u32(4); }
    void setLength(quint32 value) { setU32(4, value); }

protected:
    // The two header fields come first in every message's swapped fields.
    MessageRecord(int size, QList<Field> moreMultiByteFields);

private:
    static QList<Field> WithHeader(QList<Field> fields);
};
