#include "transport/lintra/LintraARPReplyMessage.h"

namespace LintraDefinitions {

LintraARPReplyMessage::LintraARPReplyMessage()
    : BinaryRecord(Size, { { 0, 2 }, { 4, 4 }, { 8, 4 }, { 12, 4 }, { 16, 4 }, { 76, 4 } })
{ }

quint8 LintraARPReplyMessage::macAddress(int index) const
{
    CheckIndex("macAddress", index, MacLength);
    return u8(20 + index);
}

void LintraARPReplyMessage::setMacAddress(int index, quint8 value)
{
    CheckIndex("macAddress", index, MacLength);
    setU8(20 + index, value);
}

quint8 LintraARPReplyMessage::moduleMap(int index) const
{
    CheckIndex("moduleMap", index, SlotCount);
    return u8(28 + index);
}

void LintraARPReplyMessage::setModuleMap(int index, quint8 value)
{
    CheckIndex("moduleMap", index, SlotCount);
    setU8(28 + index, value);
}

quint8 LintraARPReplyMessage::moduleLED(int index) const
{
    CheckIndex("moduleLED", index, SlotCount);
    return u8(44 + index);
}

void LintraARPReplyMessage::setModuleLED(int index, quint8 value)
{
    CheckIndex("moduleLED", index, SlotCount);
    setU8(44 + index, value);
}

quint8 LintraARPReplyMessage::moduleETag(int index) const
{
    CheckIndex("moduleETag", index, SlotCount);
    return u8(60 + index);
}

void LintraARPReplyMessage::setModuleETag(int index, quint8 value)
{
    CheckIndex("moduleETag", index, SlotCount);
    setU8(60 + index, value);
}

} // namespace LintraDefinitions
