#include "transport/lintra/LintraEndpointConfStreamStruct.h"

namespace LintraDefinitions {

LintraEndpointConfStreamStruct::LintraEndpointConfStreamStruct()
    : BinaryRecord(Size,
                   { { 2, 2 },
                     { 4, 2 },
                     { 6, 2 },
                     { 8, 4 },
                     { 12, 2 },
                     { 16, 2 },
                     { 18, 2 },
                     { 20, 2 },
                     { 22, 2 },
                     { 24, 2 },
                     { 26, 2 },
                     { 28, 2 },
                     { 30, 2 } })
{ }

quint16 LintraEndpointConfStreamStruct::patch(int index) const
{
    CheckIndex("patch", index, PatchCount);
    return u16(16 + 2 * index);
}

void LintraEndpointConfStreamStruct::setPatch(int index, quint16 value)
{
    CheckIndex("patch", index, PatchCount);
    setU16(16 + 2 * index, value);
}

} // namespace LintraDefinitions
