#include "device/controller/messages/PlaybackDataMessage.h"

// Fourteen 32-bit words at 12, then the four 16-bit effectAngle elements at 72.
QList<BinaryRecord::Field> PlaybackDataMessage::SwappedFields()
{
    QList<Field> fields;
    for (int i = 0; i < 14; ++i)
        fields.append({ 12 + 4 * i, 4 });
    for (int i = 0; i < 4; ++i)
        fields.append({ 72 + 2 * i, 2 });
    return fields;
}

PlaybackDataMessage::PlaybackDataMessage()
    : MessageRecord(Size, SwappedFields())
{ }
