#include "device/controller/messages/ContextData.h"

ContextData::ContextData()
    : MessageRecord(Size,
                    { { 8, 2 }, { 14, 2 }, { 16, 2 }, { 18, 2 }, { 20, 4 }, { 24, 4 }, { 28, 4 }, { 32, 4 } })
{ }
