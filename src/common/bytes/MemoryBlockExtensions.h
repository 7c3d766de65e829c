// Helpers on byte blocks. As a bit set, a block is numbered from the most significant
// bit of byte 0: bit n lies in byte n / 8 under the mask 128 >> (n % 8). Bits beyond the
// end of the block read as clear and are never written.
#pragma once

#include <QByteArray>

namespace MemoryBlockExtensions {

// Number of set bits in the whole block; 0 for an empty block.
qint64 BitCount(const QByteArray &block);

// Sets or clears bit n; a bit beyond the block, or a negative n, changes nothing.
void BitSet(QByteArray &block, qint64 n, bool set);

// Whether bit n is set; false beyond the block.
bool BitTest(const QByteArray &block, quint16 n);

// All of the block's bytes, in order, NULs included: the text that is sent or stored.
QByteArray StringValue(const QByteArray &block);

} // namespace MemoryBlockExtensions
