/*
 * Counts, writes and reads single bits in a byte block; both indexed accesses check the range
 * before they touch a byte.
 */
#include "common/bytes/MemoryBlockExtensions.h"

#include <bit>

namespace MemoryBlockExtensions {

qint64 BitCount(const QByteArray &block)
{
    qint64 count = 0;
    for (const char byte : block)
        count += std::popcount(quint8(byte));
    return count;
}

void BitSet(QByteArray &block, qint64 n, bool set)
{
    if (n < 0 || n / 8 >= block.size())
        return;
    // Bit 10 lies in byte 1 under 0x80 >> 2, which is 0x20.
    const char mask = char(0x80 >> (n & 7));
    // The non-const access detaches block first, so copies sharing its bytes keep theirs.
    char &byte = block[qsizetype(n / 8)];
    byte = set ? char(byte | mask) : char(byte & ~mask);
}

bool BitTest(const QByteArray &block, quint16 n)
{
    if (n / 8 >= block.size())
        return false;
    return (quint8(block.at(n / 8)) & (0x80 >> (n % 8))) != 0;
}

QByteArray StringValue(const QByteArray &block)
{
    return block;
}

} // namespace MemoryBlockExtensions
