/*
 * Builds script tokens, answers which kinds of parameter a token can stand for, and writes tokens
 * back as text. Each constructor sets the type and the fields that go with it, leaving the rest at
 * their defaults. The kind tests look at the type and, for strings, at the delimiter, since a
 * string in single quotes or backticks is a variable that passes for many kinds. ToStr goes by the
 * same type and delimiter, with the number helpers at the end giving decimal and hexadecimal text.
 */
#include "dravish/DravishToken.h"

#include "common/DebugExtensions.h"
#include "dravish/DravishKeywords.h"

#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstring>

using namespace DravishKeywords;

namespace {

// The delimiter of a String token, or 0 for none (implied strings) and longer texts.
char16_t Delimiter(const QString &strType)
{
    // The size test comes first, so front() is not reached for an empty delimiter.
    return strType.size() == 1 ? strType.front().unicode() : 0;
}

QString DottedPart(qint64 part)
{
    // The keyword id of "*" stands in for a number in a part, so it has to be caught before the
    // part is printed as one.
    return part == qint64(Star) ? QStringLiteral("*") : QString::number(part);
}

} // namespace

QByteArray DravishDottedDecimal::toBytes(bool littleEndian) const
{
    QByteArray bytes(32, '\0');
    for (int i = 0; i < 4; ++i) {
        // Converts from the byte order of the machine, so the result is the same on any host. A
        // part of 2 gives 02 and seven zero bytes, or seven zero bytes and 02 in the swapped form.
        const qint64 stored = littleEndian ? qToLittleEndian(parts[i]) : qToBigEndian(parts[i]);
        std::memcpy(bytes.data() + 8 * i, &stored, 8);
    }
    return bytes;
}

DravishToken::DravishToken(std::shared_ptr<const Dravish> inner)
    : nestedScript(std::move(inner)), type(NestedScript)
{
}

DravishToken::DravishToken(const DravishDottedDecimal &value)
    : dottedDecimal(value), type(DottedDecimal)
{
}

DravishToken::DravishToken(double number, ValueType numberType)
    : type(Number), value(number), valueType(numberType)
{
}

DravishToken::DravishToken(const FadeTimes &times)
    : fadeTimes(times), type(FadeTime)
{
}

DravishToken::DravishToken(std::shared_ptr<const QStringList> values)
    : arrayValues(std::move(values)), type(Array)
{
}

// With any other kind the text is kept, but the type stays at its default, Keyword with id 0, and
// a line is logged.
DravishToken::DravishToken(const QString &text, quint32 kind)
    : str(text)
{
    if (kind == BlockCommentKind)
        type = BlockComment;
    else if (kind == LineCommentKind)
        type = LineComment;
    else
        DebugExtensions::Log(QStringLiteral("Unknown String Token Type"));
}

DravishToken::DravishToken(const QString &text, const QString &delimiter)
    : str(text), strType(delimiter), type(String)
{
}

// A newline gets its own type and leaves keyword at 0; any other id keeps the default type
// Keyword.
DravishToken::DravishToken(quint32 keywordId)
{
    if (keywordId == NewlineKind) {
        type = Newline;
        return;
    }
    keyword = keywordId;
}

bool DravishToken::InRange(double min, double max, ValueType rangeType) const
{
    // A variable or nested script holds no number that could be compared here, so it passes any
    // range.
    if (IsVariable() || IsNestedScript())
        return true;
    double v = value;
    // Percentages are compared on a scale of 0 to 255: 50% counts as 127.5. A plain number is
    // scaled too when the range is in percent, so 100 becomes 255. Absolute and hexadecimal
    // numbers are compared as they stand.
    if (valueType == Percent || (valueType == Plain && rangeType == Percent))
        v = 255 * value / 100;
    return type == Number && min <= v && v <= max;
}

bool DravishToken::IsNestedScript() const
{
    return type == NestedScript;
}

bool DravishToken::IsVariable() const
{
    const char16_t d = Delimiter(strType);
    return type == String && (d == u'\'' || d == u'`');
}

// A string without a delimiter does not count here; IsImpliedString accepts that one as well.
bool DravishToken::IsString() const
{
    const char16_t d = Delimiter(strType);
    return (type == String && (d == u'"' || d == u'\'' || d == u'`' || d == u'[')) || IsNestedScript();
}

bool DravishToken::IsImpliedString() const
{
    return type == String || IsNestedScript();
}

bool DravishToken::IsNumber() const
{
    return type == Number || IsVariable() || IsNestedScript();
}

// Unlike IsNumber, this test and the two below accept variables but not nested scripts.
bool DravishToken::IsArray() const
{
    return type == Array || IsVariable();
}

bool DravishToken::IsDottedDecimal() const
{
    return type == DottedDecimal || IsVariable();
}

bool DravishToken::IsFadeTime() const
{
    return type == FadeTime || IsVariable();
}

QString DravishToken::ToStr() const
{
    using DravishNumbers::Str;
    switch (type) {
    case Keyword:
        return KeywordForID(keyword);
    case Number:
        switch (valueType) {
        case Absolute:
            return QLatin1Char('#') + Str(value);
        case Hexadecimal:
            return QLatin1Char('$') + DravishNumbers::Hex(value);
        case Percent:
            return Str(value) + QLatin1Char('%');
        default:
            return Str(value);
        }
    case String:
        // Just the opening delimiter is stored. A bracket needs its counterpart, giving [abc]; the
        // others close with the same text, which for an implied string is empty.
        return strType + str + (Delimiter(strType) == u'[' ? QStringLiteral("]") : strType);
    case Array:
        return QLatin1Char('{') + (arrayValues ? arrayValues->join(QLatin1Char(',')) : QString()) + QLatin1Char('}');
    case FadeTime: {
        // A delay of 0 is left out. Up delay 1 and time 2 with down delay 0 and time 3 give
        // "1-2/3"; equal halves are written once.
        auto part = [](float delay, float time) {
            return delay != 0 ? Str(delay) + QLatin1Char('-') + Str(time) : Str(time);
        };
        QString text = part(fadeTimes.upDelay, fadeTimes.upTime);
        if (fadeTimes.upTime == fadeTimes.downTime && fadeTimes.upDelay == fadeTimes.downDelay)
            return text;
        return text + QLatin1Char('/') + part(fadeTimes.downDelay, fadeTimes.downTime);
    }
    case DottedDecimal: {
        QString text = DottedPart(dottedDecimal.parts[0]);
        // The first part not written, held as -1, ends the address: 2, 14, -1, -1 gives "2.14".
        for (int i = 1; i < 4 && dottedDecimal.parts[i] != -1; ++i)
            text += QLatin1Char('.') + DottedPart(dottedDecimal.parts[i]);
        return text;
    }
    case NestedScript:
        return QStringLiteral("(Can't ToStr Nested Script Directly)");
    case Newline:
        return QStringLiteral("\n");
    case LineComment:
    case BlockComment:
        return str;
    }
    return QString();
}

namespace DravishNumbers {

namespace {

// A template so that a float keeps its own shortest digits: 0.1f gives "0.1", whereas widened to
// double first it would give a long tail of digits.
template <typename Real>
QString ShortestFixed(Real value)
{
    if (!std::isfinite(value))
        return value != value ? QStringLiteral("nan") : QStringLiteral("inf");
    // Fixed notation of a finite double is at most about 330 characters.
    char buffer[400];
    // to_chars writes no terminating zero, so the length is taken from the end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

QString Str(double value)
{
    return ShortestFixed(value);
}

QString Str(float value)
{
    return ShortestFixed(value);
}

QString Hex(double value)
{
    if (!std::isfinite(value))
        return Str(value);
    // Sign and fraction are dropped: -255.7 becomes 255 and gives "FF".
    value = std::floor(std::fabs(value));
    // The bound is 2 to the power of 64, the first value that no longer fits quint64; converting
    // it or anything larger would be undefined.
    if (value < 18446744073709551616.0)
        return QString::number(quint64(value), 16).toUpper();
    // Larger whole doubles: digit by digit; both steps are exact.
    QString digits;
    while (value > 0) {
        const int digit = int(std::fmod(value, 16));
        // The lowest digit comes out first, so each new one goes in front.
        digits.prepend(QLatin1Char("0123456789ABCDEF"[digit]));
        value = (value - digit) / 16;
    }
    return digits;
}

} // namespace DravishNumbers
