// "SRDA": the stream recorder's data, cached and passed on byte for byte.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class StreamRecordData : public MessageRecord
{
public:
    static constexpr int Size = 20;

    StreamRecordData();
};
