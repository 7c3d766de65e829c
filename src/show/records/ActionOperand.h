// The operand of a timer's or a station definition's function: integer text
// ("42", "-7") goes into the record header as a signed 32-bit number with an
// empty string slot; any other text follows among the strings while the header
// holds -2147483648.
#pragma once

#include "show/records/RecordText.h"

namespace ActionOperand {

constexpr qint32 kTextMarker = qint32(0x80000000);

bool IsNumber(const RecordText &operand);
// The header word: the number (its low 32 bits) or the text marker.
qint32 HeaderWord(const RecordText &operand);
// The text slot: empty for a number.
RecordText TextSlot(const RecordText &operand);
// A number the header cannot hold: outside the signed 32-bit range, or the marker.
bool OutOfRange(const RecordText &operand);

} // namespace ActionOperand
