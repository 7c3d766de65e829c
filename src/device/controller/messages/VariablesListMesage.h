// "VARL": the text of the variables list (the name is spelled so).
#pragma once

#include "device/controller/messages/MessageRecord.h"

class VariablesListMesage : public MessageRecord
{
public:
    static constexpr int Size = 8208;
    static constexpr int ListTextOffset = 12;
    static constexpr int ListTextLength = Size - ListTextOffset;

    VariablesListMesage();

    // The length − 12 bytes after the header as ASCII text, never more than the
    // record holds, without trailing NUL bytes (the zero tail of a message cut
    // short): empty when length is 12 or less.
    QString listText() const;
};
