#include "device/controller/messages/MessageRecord.h"

#include <utility>

MessageRecord::MessageRecord(int size, QList<Field> moreMultiByteFields)
    : DeviceRecord(size, WithHeader(std::move(moreMultiByteFields)))
{ }

QList<BinaryRecord::Field> MessageRecord::WithHeader(QList<Field> fields)
{
    fields.prepend({ 4, 4 });
    fields.prepend({ 0, 4 });
    return fields;
}
