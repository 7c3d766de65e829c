// The vocabulary of Dravish, the devices' command language: the keyword
// identifiers, the ordered rows that recognise a keyword at the front of a
// text (abbreviations and symbol forms included) and the display word of
// each identifier. The rows are data; one walk reads them both ways.
#pragma once

#include <QString>
#include <QStringView>
#include <span>

namespace DravishKeywords {

constexpr quint32 kBase = 0x7FFF0000;

// Keyword number n has the identifier kBase + n.
enum Token : quint32 {
    Active = kBase + 0, All = kBase + 1, And = kBase + 2, Assert = kBase + 4, Assign = kBase + 5, At = kBase + 6,
    Audio = kBase + 7, BlockCommentKind = kBase + 8, Bootloader = kBase + 9, Break = kBase + 10, Button = kBase + 11,
    Caret = kBase + 12, Channel = kBase + 13, Clear = kBase + 14, Contact = kBase + 15, Control = kBase + 16,
    Cue = kBase + 17, Default = kBase + 18, Delete = kBase + 19, Device = kBase + 20, Disable = kBase + 21,
    Do = kBase + 22, Effect = kBase + 23, Empty = kBase + 24, Else = kBase + 25, Enable = kBase + 26,
    Endif = kBase + 27, Equal = kBase + 28, Factory = kBase + 29, Fade = kBase + 30, Filter = kBase + 31,
    Fixture = kBase + 32, Follow = kBase + 33, Go = kBase + 34, GreaterOrEqual = kBase + 35, Greater = kBase + 36,
    Group = kBase + 37, If = kBase + 38, Indicator = kBase + 39, Input = kBase + 40, Tilde = kBase + 41,
    Join = kBase + 42, Length = kBase + 43, LessOrEqual = kBase + 44, Less = kBase + 45, LineCommentKind = kBase + 46,
    Link = kBase + 47, Live = kBase + 48, Lock = kBase + 49, Load = kBase + 50, Log = kBase + 51, Merge = kBase + 52,
    Macro = kBase + 53, Minus = kBase + 54, Module = kBase + 55, Name = kBase + 56, NewlineKind = kBase + 57,
    New = kBase + 58, Next = kBase + 59, Not = kBase + 60, NotEqual = kBase + 61, Offset = kBase + 62,
    Off = kBase + 63, On = kBase + 64, Or = kBase + 65, Output = kBase + 66, Page = kBase + 67, Park = kBase + 68,
    PercentSign = kBase + 69, Playback = kBase + 70, Plus = kBase + 71, Dot = kBase + 72, Preset = kBase + 73,
    Press = kBase + 74, Previous = kBase + 75, Property = kBase + 76, Question = kBase + 77, Random = kBase + 78,
    Reboot = kBase + 79, Record = kBase + 80, Release = kBase + 85, Remainder = kBase + 86, Reset = kBase + 87,
    Return = kBase + 88, Selected = kBase + 89, Self = kBase + 90, Semicolon = kBase + 91, Set = kBase + 92,
    Slash = kBase + 93, SMPTE = kBase + 94, Stack = kBase + 95, Start = kBase + 96, Station = kBase + 97,
    Stop = kBase + 98, Stream = kBase + 99, Then = kBase + 102, Time = kBase + 103, Toggle = kBase + 104,
    Universe = kBase + 105, Unlock = kBase + 106, Unpark = kBase + 107, Update = kBase + 108, Wait = kBase + 111,
    Star = kBase + 112, Write = kBase + 113, Zone = kBase + 114,
    FL = kBase + 0x1000,
    // ParseToken's answer when no row matches; never stored in a token.
    NoKeyword = 0x7FFFFFFE,
};

struct Row
{
    const char *required;
    const char *optional; // "" for none
    quint32 id;
    const char *display;
};

// The recogniser's rows in the order they are tried: the first match wins.
std::span<const Row> Rows();

// One row's test: required (any letter case) at the front of text, then as
// much of optional as matches; the matched characters leave text.
bool IsToken(QStringView &text, const char *required, const char *optional);
// The identifier of the first row that matches, or NoKeyword with text unchanged.
quint32 ParseToken(QStringView &text);
// The display word, or "{unknown token N}" for an identifier no row produces.
QString KeywordForID(quint32 id);

} // namespace DravishKeywords
