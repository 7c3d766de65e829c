/*
 * Sets or clears the masked bits and leaves the others unchanged.
 */
#include "common/bytes/BinaryExtensions.h"

namespace BinaryExtensions {

qint64 BitmaskSet(qint64 value, qint64 mask, bool set)
{
    return set ? (value | mask) : (value & ~mask);
}

} // namespace BinaryExtensions
