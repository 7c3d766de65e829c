#include "device/controller/messages/StreamRecordData.h"

StreamRecordData::StreamRecordData()
    : MessageRecord(Size, { { 8, 4 }, { 12, 4 } })
{ }
