// The number filter of SuperTextField as plain functions: which texts it
// accepts, how it reads a number and where pinning puts a typed number.
#pragma once

#include <QString>
#include <optional>

namespace TextFieldFilter {

struct Options
{
    bool numbersOnly = false;
    bool decimals = false;
    bool hexadecimal = false;
    bool negatives = false;
    bool pinDuringEntry = false;
    qint64 pinMin = 0;
    qint64 pinMax = 0;
    // Decimal numbers only as far as single precision reaches (no infinity).
    bool finiteSingle = false;
};

// Whether the whole text matches the filter's pattern (the empty text always does).
bool Matches(const Options &options, const QString &text);
// The text's value: hexadecimal digits, or a decimal number with the fraction
// dropped toward zero; what cannot be read is 0.
qint64 ReadValue(const QString &text, bool hexadecimal);
// The value as the field writes it: decimal, or upper-case hexadecimal digits
// (negative values in two's complement).
QString ValueText(qint64 value, bool hexadecimal);
// While typing: the bound's text when pinning moves the text to a bound.
std::optional<QString> PinnedText(const Options &options, const QString &text);
bool IsOutsideBounds(const Options &options, const QString &text);
// The value clamped to the bounds when either bound is set.
qint64 Clamp(const Options &options, qint64 value);

// One edit through the filter: the text the field ends with and whether the
// edit was accepted (false: the alert sounds and restore is shown).
struct Outcome
{
    bool accepted = true;
    QString text;
};
Outcome Apply(const Options &options, const QString &edited, const QString &restore);

} // namespace TextFieldFilter
