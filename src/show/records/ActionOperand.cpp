/*
 * Decides how an operand is split between the header word and the text slot of a record. The other
 * functions all ask IsNumber, so HeaderWord and TextSlot agree on the kind; OutOfRange reports the
 * numbers that HeaderWord would shorten or turn into the marker.
 */
#include "show/records/ActionOperand.h"

#include "common/text/StringExtensions.h"

namespace ActionOperand {

namespace {

// The magnitude of integer text, saturated just above the 32-bit range, and its low 32 bits.
void Digits(const QByteArray &text, bool &negative, quint64 &saturated, quint32 &low)
{
    negative = text.startsWith('-');
    saturated = 0;
    low = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const unsigned digit = unsigned(text.at(i) - '0');
        // Unsigned arithmetic wraps at 2^32, so 4294967298 leaves 2.
        low = low * 10 + digit;
        // Growth stops at the first value above 2^32, so the 64-bit product cannot overflow and a
        // long digit text cannot wrap round to a small number.
        if (saturated <= 0x100000000ULL)
            saturated = saturated * 10 + digit;
    }
}

} // namespace

bool IsNumber(const RecordText &operand)
{
    return StringExtensions::IsAnInteger(operand.text());
}

qint32 HeaderWord(const RecordText &operand)
{
    if (!IsNumber(operand))
        return kTextMarker;
    bool negative = false;
    quint64 saturated = 0;
    quint32 low = 0;
    Digits(operand.bytes(), negative, saturated, low);
    // "-7" gives 0 - 7 = 4294967289 unsigned, which is -7 as a signed word.
    return qint32(negative ? 0 - low : low);
}

RecordText TextSlot(const RecordText &operand)
{
    return IsNumber(operand) ? RecordText() : operand;
}

bool OutOfRange(const RecordText &operand)
{
    if (!IsNumber(operand))
        return false;
    bool negative = false;
    quint64 saturated = 0;
    quint32 low = 0;
    Digits(operand.bytes(), negative, saturated, low);
    // -2147483648 itself marks a text operand.
    return saturated > 2147483647ULL;
}

} // namespace ActionOperand
