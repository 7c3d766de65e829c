// "SRDA": the stream recorder's data, cached and passed on byte for byte.
#pragma once

#include "device/MessageRecord.h"

class StreamRecordData : public MessageRecord
{
public:
    static constexpr int Size = 20;

    StreamRecordData();
};
