// The older node configuration of "NC": only its layout version is read.
#pragma once

#include "transport/BinaryRecord.h"

namespace LintraDefinitions {

class LintraDeviceConfigV0 : public BinaryRecord
{
public:
    static constexpr int Size = 84;

    LintraDeviceConfigV0();

    // 0: the payload is version 0; anything else: read it as version 1.
    quint8 layoutVersion() const { return u8(13); }
    void setLayoutVersion(quint8 value) { setU8(13, value); }
};

} // namespace LintraDefinitions
