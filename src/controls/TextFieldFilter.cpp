/*
 * Decides what a number field does with each edit. Apply is the way in: it upper-cases hexadecimal
 * text, has Matches judge the pattern, then has PinnedText read the value and move it to a bound
 * if it lies outside. The functions keep no state, so the caller supplies the options and the text
 * to fall back on each time.
 */
#include "controls/TextFieldFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TextFieldFilter {

namespace {

// ASCII digits only; QChar::isDigit would also let through the digits of other scripts, which
// ReadValue's arithmetic on u'0' cannot read.
bool Digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool HexDigit(QChar c)
{
    return Digit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

} // namespace

bool Matches(const Options &options, const QString &text)
{
    // Hexadecimal text has no sign or point, so the options for those play no part here.
    if (options.hexadecimal) {
        for (const QChar c : text) {
            if (!HexDigit(c))
                return false;
        }
        return true;
    }
    qsizetype i = 0;
    if (options.negatives && i < text.size() && text[i] == QLatin1Char('-'))
        ++i;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (Digit(c))
            continue;
        // Half-typed texts such as "-" or "." must pass, or the user could never type "-5" or
        // ".5".
        if (c == QLatin1Char('.') && options.decimals && !point) {
            point = true;
            continue;
        }
        return false;
    }
    if (options.finiteSingle && !options.hexadecimal) {
        const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
        const bool hasDigit = std::any_of(digits.begin(), digits.end(), Digit);
        bool ok = false;
        // The sign is gone because only the size matters, and "12." is read as "12.0". A 1
        // followed by 39 zeros exceeds the largest float, about 3.4e38, and is refused; a text
        // with no digit yet is not judged.
        const double value = (digits.endsWith(QLatin1Char('.')) ? digits + QLatin1Char('0') : digits).toDouble(&ok);
        if (hasDigit && (!ok || !std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())))
            return false;
    }
    return true;
}

qint64 ReadValue(const QString &text, bool hexadecimal)
{
    if (hexadecimal) {
        quint64 value = 0;
        for (const QChar c : text) {
            if (!HexDigit(c))
                break;
            // "FF" gives 15 * 16 + 15 = 255. Past sixteen digits the high ones drop out as the
            // unsigned value wraps, and sixteen F's read as -1.
            value = value * 16 + quint64(QString(c).toInt(nullptr, 16));
        }
        return qint64(value);
    }
    // Leading sign and digits; the fraction drops toward zero.
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    quint64 value = 0;
    bool overflow = false;
    for (; i < text.size() && Digit(text[i]); ++i) {
        const quint64 next = value * 10 + quint64(text[i].unicode() - u'0');
        if (next / 10 != value) // past 2^64: keep the largest value
            overflow = true;
        value = overflow ? std::numeric_limits<quint64>::max() : next;
    }
    if (negative) {
        // The negative side reaches one further than the positive, to 2^63, hence the + 1.
        if (value > quint64(std::numeric_limits<qint64>::max()) + 1)
            return std::numeric_limits<qint64>::min();
        // Subtracting as unsigned also works for 2^63, whose positive form does not fit a qint64.
        return qint64(0 - value);
    }
    if (value > quint64(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return qint64(value);
}

QString ValueText(qint64 value, bool hexadecimal)
{
    if (hexadecimal)
        return QString::number(quint64(value), 16).toUpper();
    return QString::number(value);
}

std::optional<QString> PinnedText(const Options &options, const QString &text)
{
    // Two zero bounds mean no bounds. With 10 to 200, "5" gives "10", "250" gives "200", and "50"
    // gives none.
    if (!options.pinDuringEntry || text.isEmpty() || (options.pinMin == 0 && options.pinMax == 0))
        return std::nullopt;
    const qint64 v = ReadValue(text, options.hexadecimal);
    if (v < options.pinMin)
        return ValueText(options.pinMin, options.hexadecimal);
    if (v > options.pinMax)
        return ValueText(options.pinMax, options.hexadecimal);
    return std::nullopt;
}

bool IsOutsideBounds(const Options &options, const QString &text)
{
    return PinnedText(options, text).has_value();
}

// Unlike PinnedText this does not look at pinDuringEntry, so the bounds hold for a value even when
// typing is not pinned.
qint64 Clamp(const Options &options, qint64 value)
{
    if (options.pinMin == 0 && options.pinMax == 0)
        return value;
    if (value < options.pinMin)
        return options.pinMin;
    if (value > options.pinMax)
        return options.pinMax;
    return value;
}

Outcome Apply(const Options &options, const QString &edited, const QString &restore)
{
    if (!options.numbersOnly)
        return { true, edited };
    const QString text = options.hexadecimal ? edited.toUpper() : edited;
    // The pattern comes first, so that pinning only ever reads a text the filter accepts.
    if (!Matches(options, text))
        return { false, restore };
    if (const std::optional<QString> pinned = PinnedText(options, text)) {
        // A bound the filter itself refuses (a negative bound without
        // allowNegatives) is no text to show: the edit is undone instead.
        return { false, Matches(options, *pinned) ? *pinned : restore };
    }
    return { true, text };
}

} // namespace TextFieldFilter
