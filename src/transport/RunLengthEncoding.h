// The run-length code of the byte blocks in a show controller's command-context
// message: a control byte of 0x80 or more copies the next (c & 0x7F) + 1 bytes as
// they are; a smaller one writes the next byte c + 2 times.
#pragma once

#include <QByteArray>

namespace RunLengthEncoding {

// Writes the decoded bytes into destination from offset 0; the destination is
// neither cleared nor resized. Decoding stops silently at the end of either
// buffer: a run cut short by the end of the source writes only the bytes that
// are there, and nothing is written past the end of the destination. Answers
// whether every run was whole and fitted: false means the data was cut or
// decodes to more than the destination holds.
bool RLEDecode(QByteArray &destination, const QByteArray &source);

} // namespace RunLengthEncoding
