/*
 * Editing rules for an eleven-character timecode text, working on a plain State of text, selection
 * start and length, with no widget involved. InsertKey is the core: it overwrites digits in place
 * and steps over colons, and Paste feeds it one character at a time. The remaining functions
 * convert between text, bare digits and the packed number.
 */
#include "controls/fields/TimecodeTyping.h"

namespace TimecodeTyping {

namespace {

bool IsColon(const QString &text, int index)
{
    return index >= 0 && index < text.size() && text[index] == QLatin1Char(':');
}

// Digits become 0 and colons stay, so clearing a selection never shortens the text.
void ZeroSelection(State &state)
{
    const int end = qMin(int(state.text.size()), state.selStart + state.selLength);
    for (int i = qMax(0, state.selStart); i < end; ++i) {
        if (state.text[i] != QLatin1Char(':'))
            state.text[i] = QLatin1Char('0');
    }
}

} // namespace

bool InsertKey(State &state, QChar key)
{
    const int c = qBound(0, state.selStart, int(state.text.size()));
    const int n = qMax(0, state.selLength);
    state.selStart = c;
    state.selLength = n;
    if (key == QChar(8)) {
        if (n == 0 && c >= 1) {
            // The digit before the cursor is zeroed, stepping back over a colon: with the cursor
            // at 3, "12:34:56:07" becomes "10:34:56:07" and the cursor goes to 1.
            int target = c - 1;
            if (IsColon(state.text, target))
                target = c - 2;
            if (target >= 0)
                state.text[target] = QLatin1Char('0');
            state.selStart = qMax(0, target);
        } else {
            ZeroSelection(state);
            state.selStart = c;
        }
        state.selLength = 0;
        return true;
    }
    if (key == QLatin1Char(':')) {
        // Goes to the start of the next field: 0 to 2 gives 3, 3 to 5 gives 6, 6 to 8 gives 9, and
        // beyond that the end.
        state.selStart = c < 3 ? 3 : c <= 5 ? 6 : c <= 8 ? 9 : 11;
        state.selLength = 0;
        return true;
    }
    if (key < QLatin1Char('0') || key > QLatin1Char('9'))
        return false;
    // With everything selected, a digit starts a new entry from the right, and the cursor at the
    // end makes the next digits shift in.
    if (c == 0 && n == 11) {
        state.text = QStringLiteral("00:00:00:0") + key;
        state.selStart = 11;
        state.selLength = 0;
        return true;
    }
    if (c >= 11) {
        // At the end, the first digit drops out and the new one joins on the right: "12:34:56:07"
        // and 8 give "23:45:60:78".
        QString digits = RemoveColons(state.text).right(7);
        digits = digits.rightJustified(7, QLatin1Char('0')) + key;
        state.text = AddColons(digits);
        state.selStart = 11;
        state.selLength = 0;
        return true;
    }
    ZeroSelection(state);
    // A cursor in front of a colon writes behind it: at 2, a 9 turns "12:34:56:07" into
    // "12:94:56:07" and leaves the cursor at 4.
    int target = IsColon(state.text, c) ? c + 1 : c;
    if (target < state.text.size())
        state.text[target] = key;
    else
        target = int(state.text.size()) - 1;
    state.selStart = target + 1;
    state.selLength = 0;
    return true;
}

bool PasteAcceptable(const QString &text)
{
    for (const QChar ch : text) {
        if (ch != QLatin1Char(':') && (ch < QLatin1Char('0') || ch > QLatin1Char('9')))
            return false;
    }
    return true;
}

bool Paste(State &state, const QString &text)
{
    // The whole text is checked first, so a refused paste leaves the state untouched. Empty text
    // is accepted and changes nothing.
    if (!PasteAcceptable(text))
        return false;
    // The result depends on the selection: "01:02" at the start overwrites the first two fields,
    // but over a full selection it shifts in as "00:00:01:02".
    for (const QChar ch : text)
        InsertKey(state, ch);
    return true;
}

quint32 StringToTimecode(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 4)
        return 0;
    quint32 value[4];
    for (int i = 0; i < 4; ++i) {
        // Decimal digits, the fraction dropped; what cannot be read is 0.
        quint64 v = 0;
        for (const QChar ch : parts[i]) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                break;
            // The mask keeps a long run of digits within 32 bits.
            v = (v * 10 + quint64(ch.unicode() - u'0')) & 0xFFFFFFFFu;
        }
        value[i] = quint32(v);
    }
    // One byte per field, the first highest: "01:02:03:04" gives 0x01020304.
    return quint32((value[0] << 24) + (value[1] << 16) + (value[2] << 8) + value[3]);
}

// Expects eight digits; the last pair is taken from the right end.
QString AddColons(const QString &digits)
{
    return digits.left(2) + QLatin1Char(':') + digits.mid(2, 2) + QLatin1Char(':') + digits.mid(4, 2)
        + QLatin1Char(':') + digits.right(2);
}

QString RemoveColons(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char(':'));
    return result;
}

// Positions count from 1; one outside the text returns it unchanged.
QString ReplaceChar(const QString &text, QChar replacement, int position)
{
    if (position < 1 || position > text.size())
        return text;
    QString result = text;
    result[position - 1] = replacement;
    return result;
}

QString ReplaceString(const QString &text, const QString &replacement, int start, int count)
{
    // start is the number of characters kept in front: "abcdef", "X", 2, 3 gives "abXf". At 0 or
    // below, the first count characters are replaced.
    if (start <= 0)
        return replacement + text.right(qMax(0, int(text.size()) - count));
    return text.left(start) + replacement + text.mid(start + count);
}

} // namespace TimecodeTyping
