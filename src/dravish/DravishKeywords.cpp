/*
 * Recognises a keyword at the front of a text and turns identifiers back into display words, both
 * from one ordered table. ParseToken uses the first character to jump to the earliest row that
 * could match, then tries the rows in order through IsToken, which removes the matched characters
 * from the caller's view. When no row matches, the view stays as it was and NoKeyword is returned.
 * The table is constant and the jump index is built once, so calls share no changing state.
 */
#include "dravish/DravishKeywords.h"

#include <array>

namespace DravishKeywords {

namespace {

// Order decides the meaning: a row whose required part begins another row's required part must
// come after it. "CONTR" and "CO" stand before "C", or "contact" would be read as Channel with
// "ontact" left over; likewise "!=" stands before "!". Rows that share an identifier must carry
// the same display word, since KeywordForID returns the first one it finds.
constexpr Row kRows[] = {
    { "ACT", "IVE", Active, "Active" },
    { "ALL", "", All, "All" },
    { "AND", "", And, "And" },
    { "AS", "SERT", Assert, "Assert" },
    { "AUDIO", "", Audio, "Audio" },
    { "A", "T", At, "At" },
    { "BOOTLOADER", "", Bootloader, "Bootloader" },
    { "BR", "EAK", Break, "Break" },
    { "B", "UTTON", Button, "Button" },
    { "CL", "EAR", Clear, "Clear" },
    { "CONTR", "OL", Control, "Control" },
    { "CO", "NTACT", Contact, "Contact" },
    { "CTRL", "", Control, "Control" },
    { "CU", "E", Cue, "Cue" },
    { "C", "HANNEL", Channel, "Channel" },
    { "DEF", "AULT", Default, "Default" },
    { "DELETE", "", Delete, "Delete" },
    { "DEV", "ICE", Device, "Device" },
    { "DIS", "ABLE", Disable, "Disable" },
    { "DO", "", Do, "Do" },
    { "EF", "FECT", Effect, "Effect" },
    { "ELSE", "", Else, "Else" },
    { "EMPTY", "", Empty, "Empty" },
    { "ENA", "BLE", Enable, "Enable" },
    { "ENDIF", "", Endif, "Endif" },
    { "FACTORY", "", Factory, "Factory" },
    { "FA", "DE", Fade, "Fade" },
    { "FIL", "TER", Filter, "Filter" },
    { "FL", "", FL, "FL" },
    { "FO", "LLOW", Follow, "Follow" },
    { "F", "IXTURE", Fixture, "Fixture" },
    { "GR", "OUP", Group, "Group" },
    { "G", "O", Go, "Go" },
    { "IF", "", If, "If" },
    { "IND", "ICATOR", Indicator, "Indicator" },
    { "IN", "PUT", Input, "Input" },
    { "JOIN", "", Join, "Join" },
    { "K", "", Control, "Control" },
    { "LOAD", "", Load, "Load" },
    { "LOCK", "", Lock, "Lock" },
    { "LOG", "", Log, "Log" },
    { "LEN", "GTH", Length, "Length" },
    { "LIN", "K", Link, "Link" },
    { "L", "IVE", Live, "Live" },
    { "ME", "RGE", Merge, "Merge" },
    { "MOD", "ULE", Module, "Module" },
    { "M", "ACRO", Macro, "Macro" },
    { "NA", "ME", Name, "Name" },
    { "NEW", "", New, "New" },
    { "NEXT", "", Next, "Next" },
    { "OFFSET", "", Offset, "Offset" },
    { "OFF", "", Off, "Off" },
    { "ON", "", On, "On" },
    { "OR", "", Or, "Or" },
    { "O", "UTPUT", Output, "Output" },
    { "PARK", "", Park, "Park" },
    { "PA", "GE", Page, "Page" },
    { "PRESS", "", Press, "Press" },
    { "PREV", "IOUS", Previous, "Previous" },
    { "PRO", "PERTY", Property, "Property" },
    { "PR", "ESET", Preset, "Preset" },
    { "P", "LAYBACK", Playback, "Playback" },
    { "Q", "", Cue, "Cue" },
    { "RAND", "OM", Random, "Random" },
    { "REBOOT", "", Reboot, "Reboot" },
    { "REM", "AINDER", Remainder, "Remainder" },
    { "RESET", "", Reset, "Reset" },
    { "REL", "EASE", Release, "Release" },
    { "RET", "URN", Return, "Return" },
    { "R", "ECORD", Record, "Record" },
    { "SELF", "", Self, "Self" },
    { "SEL", "ECTED", Selected, "Selected" },
    { "SET", "", Set, "Set" },
    { "SMPTE", "", SMPTE, "SMPTE" },
    { "STACK", "", Stack, "Stack" },
    { "STAT", "ION", Station, "Station" },
    { "STA", "RT", Start, "Start" },
    { "STO", "P", Stop, "Stop" },
    { "STR", "EAM", Stream, "Stream" },
    { "THEN", "", Then, "Then" },
    { "TOG", "GLE", Toggle, "Toggle" },
    { "T", "IME", Time, "Time" },
    { "UNIV", "ERSE", Universe, "Universe" },
    { "UNLOCK", "", Unlock, "Unlock" },
    { "UNPARK", "", Unpark, "Unpark" },
    { "UP", "DATE", Update, "Update" },
    { "U", "", Group, "Group" },
    { "WR", "ITE", Write, "Write" },
    { "W", "AIT", Wait, "Wait" },
    { "ZO", "NE", Zone, "Zone" },
    { "Z", "", Release, "Release" },
    { "!=", "", NotEqual, "!=" },
    { "!", "", Not, "!" },
    { "%", "", PercentSign, "%" },
    { "*", "", Star, "*" },
    { "++", "", Next, "Next" },
    { "+", "", Plus, "+" },
    { "--", "", Previous, "Previous" },
    { "-", "", Minus, "-" },
    { ".", "", Dot, "." },
    { ";", "", Semicolon, ";" },
    { "==", "", Equal, "==" },
    { "=", "", Assign, "=" },
    { ">=", "", GreaterOrEqual, ">=" },
    { ">", "", Greater, ">" },
    { "<=", "", LessOrEqual, "<=" },
    { "<", "", Less, "<" },
    { "@", "", At, "At" },
    { "~", "", Tilde, "~" },
    { "^", "", Caret, "^" },
    { "?", "", Question, "?" },
    { "/", "", Slash, "/" },
};

// The rows are ASCII; a letter matches in either case, nothing else is folded.
bool SameCharacter(QChar c, char row)
{
    // Folding works from the row's side, so letters in the table must be upper case: a lower-case
    // letter there would match only lower-case text.
    const char16_t u = c.unicode();
    if (u == char16_t(row))
        return true;
    return row >= 'A' && row <= 'Z' && u == char16_t(row - 'A' + 'a');
}

} // namespace

std::span<const Row> Rows()
{
    return kRows;
}

// Works on a prefix and does not look for a word boundary. With "C" and "HANNEL", "chan 5" leaves
// " 5", and "chx" matches "ch" and leaves "x". The view is shortened only after the whole required
// part has matched, so a failed row leaves it intact for the next one.
bool IsToken(QStringView &text, const char *required, const char *optional)
{
    qsizetype r = 0;
    for (; required[r]; ++r) {
        if (r >= text.size() || !SameCharacter(text[r], required[r]))
            return false;
    }
    qsizetype o = 0;
    while (optional[o] && r + o < text.size() && SameCharacter(text[r + o], optional[o]))
        ++o;
    text = text.mid(r + o);
    return true;
}

quint32 ParseToken(QStringView &text)
{
    if (text.isEmpty())
        return NoKeyword;
    // Every row is ASCII. The walk starts at the first row with the text's
    // initial: the rows before it cannot match, so the order is kept.
    const char16_t first = text.front().unicode();
    // Keeps the lookup in the 128-entry index below within bounds.
    if (first >= 128)
        return NoKeyword;
    // Maps a first character to its earliest row. Characters that begin no row keep the table
    // size, so the walk below does not run for them.
    static const std::array<int, 128> start = [] {
        std::array<int, 128> rows;
        rows.fill(int(std::size(kRows)));
        // Goes backwards so that the earliest row with an initial is written last and stays.
        for (int i = int(std::size(kRows)) - 1; i >= 0; --i) {
            const char initial = kRows[i].required[0];
            rows[size_t(initial)] = i;
            if (initial >= 'A' && initial <= 'Z')
                rows[size_t(initial - 'A' + 'a')] = i;
        }
        return rows;
    }();
    // For "chan" the walk starts at the "CL" row, fails there and on "CONTR", "CO", "CTRL" and
    // "CU", and ends at "C" with Channel. Testing the initial first only saves calls to IsToken.
    for (size_t i = size_t(start[first]); i < std::size(kRows); ++i) {
        const Row &row = kRows[i];
        if (SameCharacter(QChar(first), row.required[0]) && IsToken(text, row.required, row.optional))
            return row.id;
    }
    return NoKeyword;
}

// Abbreviations and symbols come back as the full word: what was read from "K" or "Ctrl" shows as
// "Control", and "++" as "Next". Identifiers without a row, such as NewlineKind, get the
// placeholder.
QString KeywordForID(quint32 id)
{
    for (const Row &row : kRows) {
        if (row.id == id)
            return QString::fromLatin1(row.display);
    }
    return QStringLiteral("{unknown token %1}").arg(id);
}

} // namespace DravishKeywords
