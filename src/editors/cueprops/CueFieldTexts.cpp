/*
 * Converts between number fields' texts and record values, accepting a typed text by a round trip.
 * Taken parses the text, scales it for its kind, formats the result again and compares the two
 * texts. The formatting there must therefore match DisplayText, or a shown value would no longer
 * be taken when typed back. No state is kept between calls.
 */
#include "editors/cueprops/CueFieldTexts.h"

#include "common/text/StringConversions.h"

#include <charconv>
#include <cmath>

namespace CueFieldTexts {

double LeadingValue(const QString &text)
{
    qsizetype end = 0;
    bool point = false;
    while (end < text.size()) {
        const QChar c = text.at(end);
        // Only the first point is accepted, so "1.2.3" reads as 1.2; a sign ends the scan at once
        // and gives 0.
        if (c == u'.' && !point)
            point = true;
        else if (!c.isDigit() || c.unicode() > 127)
            break;
        ++end;
    }
    const QByteArray digits = text.left(end).toLatin1();
    if (digits.isEmpty() || digits == ".")
        return 0;
    double value = 0;
    const char *begin = digits.constData();
    // A number too large for a double leaves value at 0, since from_chars does not write it when
    // out of range.
    std::from_chars(begin, begin + digits.size(), value, std::chars_format::fixed);
    return value;
}

QString SingleText(float value)
{
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString DoubleText(double value)
{
    // Fixed notation can need over 300 characters for very large or very small doubles, hence more
    // room than for a float.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

namespace {

// A cue number in hundredths: brought to the nearest ten-thousandth first, so
// "1.15" counts 115 although 1.15 is a little less in binary.
std::optional<qint64> Hundredths(double value)
{
    const double scaled = std::trunc(std::round(value * 10000) / 100);
    // Written as a negated <= so that NaN is refused too. The limit also keeps the later cast to
    // qint32 in range.
    if (!(scaled <= double(kLargestNumber)))
        return std::nullopt;
    return qint64(scaled);
}

// The text without the zeros before its first digit that counts ("007" is
// "7", "00.5" is "0.5").
QString Unpadded(const QString &text)
{
    qsizetype start = 0;
    while (start + 1 < text.size() && text.at(start) == u'0' && text.at(start + 1).isDigit())
        ++start;
    return text.mid(start);
}

} // namespace

QString DisplayText(Kind kind, double value)
{
    switch (kind) {
    case Kind::CueNumber:
        return StringConversions::CueNumberFromID(qint32(value));
    case Kind::PresetNumber:
        return QString::number(qint64(value));
    case Kind::Follow:
        return value == 0 ? QString() : SingleText(float(value));
    case Kind::Link:
        return value == -1 ? QString() : DoubleText(value / 100.0);
    }
    return QString();
}

std::optional<double> Taken(Kind kind, const QString &text)
{
    // Must come before parsing: an empty text would read as 0, which a cue number does not show as
    // empty and which for a link differs from -1.
    if (text.isEmpty())
        return kind == Kind::Link ? -1.0 : 0.0;
    const double value = LeadingValue(text);
    QString display;
    double taken = 0;
    switch (kind) {
    case Kind::CueNumber:
    case Kind::Link: {
        const std::optional<qint64> hundredths = Hundredths(value);
        if (!hundredths)
            return std::nullopt;
        taken = double(*hundredths);
        display = kind == Kind::CueNumber ? StringConversions::CueNumberFromID(qint32(*hundredths))
                                          : DoubleText(taken / 100.0);
        break;
    }
    case Kind::PresetNumber:
        taken = std::trunc(value);
        if (!(taken <= double(kLargestNumber)))
            return std::nullopt;
        display = QString::number(qint64(taken));
        break;
    case Kind::Follow: {
        const float seconds = float(value);
        if (!std::isfinite(seconds))
            return std::nullopt;
        taken = seconds;
        // 0 is shown as an empty field, so the text "0" is never taken.
        display = seconds == 0 ? QString() : SingleText(seconds);
        break;
    }
    }
    // A number's leading zeros read as the number means ("007" is 7).
    const bool number = kind == Kind::CueNumber || kind == Kind::PresetNumber;
    // Refuses whatever the scaling dropped: "1.239" as a link gives 123, shown as "1.23", so it is
    // not taken. Links and follow times get no leeway for leading zeros, so "02" fails there.
    if (text != display && !(number && Unpadded(text) == display))
        return std::nullopt;
    return taken;
}

bool FadeTextTaken(const QString &text)
{
    if (text.isEmpty())
        return true;
    // Parsing and formatting again refuses any spelling other than the one FadeDisplayText
    // produces.
    return text == FadeDisplayText(StringConversions::FadeTimesFromString(text));
}

QString FadeDisplayText(const FadeTimes &times)
{
    const QString text = StringConversions::FadeTimeString(times);
    return text == QLatin1String("0") ? QString() : text;
}

} // namespace CueFieldTexts
