// The payload of "M?": which module slot's configuration is asked for.
#pragma once

#include "transport/BinaryRecord.h"

namespace LintraDefinitions {

class LintraModuleConfRequest : public BinaryRecord
{
public:
    static constexpr int Size = 4;

    LintraModuleConfRequest();

    quint8 moduleIndex() const { return u8(0); }
    void setModuleIndex(quint8 value) { setU8(0, value); }
};

} // namespace LintraDefinitions
