/*
 * Formats numbers for display with the user's locale. The Pattern for fractions has the C locale
 * write the digits, edits that ASCII text and puts in the locale's separator last. Locales are
 * built anew on each call from QLocale's default, so a changed default takes effect at once.
 */
#include "common/text/LocaleFormat.h"

#include <algorithm>
#include <cmath>

namespace LocaleFormat {

QLocale Current()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString Grouped(quint64 value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qulonglong(value));
}

QString DecimalSeparator()
{
    return Current().decimalPoint();
}

QString Pattern(double value, int minIntegerDigits, int minDecimals, int maxDecimals)
{
    // maxDecimals is bounded first because it is then the upper limit for minDecimals; a larger
    // minimum gives way to it.
    maxDecimals = qBound(0, maxDecimals, 17);
    minDecimals = qBound(0, minDecimals, maxDecimals);
    // Infinity and NaN have no digits to pad or trim, so they leave here.
    if (!std::isfinite(value))
        return QLocale::c().toString(value);

    // The C locale writes plain ASCII digits with "." and no group separator.
    QString text = QLocale::c().toString(value, 'f', maxDecimals);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // With minDecimals 0, "50" becomes "5" and "00" becomes empty, which also drops the separator
    // below.
    while (fraction.size() > minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole.size() < minIntegerDigits)
        whole.prepend(QString(minIntegerDigits - whole.size(), QLatin1Char('0')));

    QString result;
    // A value that rounds to zero shows no sign.
    const auto zeros = [](const QString &digits) {
        return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
    };
    // -0.004 with two decimals arrives as "-0.00" and is shown as "0.00".
    const bool allZero = zeros(whole) && zeros(fraction);
    if (negative && !allZero)
        result += QLatin1Char('-');
    result += whole;
    if (!fraction.isEmpty())
        result += DecimalSeparator() + fraction;
    return result;
}

QString Pattern(qint64 value, int minDigits)
{
    // Magnitude in unsigned arithmetic, so that the smallest value has one too.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), QLatin1Char('0')));
    // The sign goes on after the padding: -5 with two digits gives "-05".
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace LocaleFormat
