#include "dravish/Dravish.h"

#include "common/text/StringExtensions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace DravishKeywords;

namespace {

constexpr char16_t kCR = 13;
constexpr char16_t kLF = 10;

bool StartsWith(QStringView text, char16_t c)
{
    return !text.isEmpty() && text.front() == c;
}

bool IsQuote(char16_t c)
{
    return c == u'"' || c == u'\'' || c == u'`';
}

int DigitValue(char16_t c)
{
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

bool StartsWithFL(QStringView text)
{
    QStringView probe = text;
    return IsToken(probe, "FL", "");
}

void SkipBlanks(QStringView &text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.mid(1);
}

// A decimal text as the nearest double; too large gives infinity, too small 0.
double DecimalValue(const std::string &digits)
{
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const std::size_t point = digits.find('.');
        const bool large = digits.find_first_not_of('0') < point;
        return large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

} // namespace

Dravish::Dravish(const QString &text)
{
    ReadingFlags flags;
    mFlags = &flags;
    Read(text);
    mFlags = nullptr;
}

Dravish::Dravish(QStringView text, ReadingFlags &flags, int depth)
    : mFlags(&flags), mDepth(depth)
{
    Read(text);
    mFlags = nullptr;
}

void Dravish::Read(QStringView text)
{
    qint64 line = 1;
    while (!text.isEmpty()) {
        std::optional<DravishToken> token = GetNextToken(text);
        if (!token)
            break;
        if (token->type == DravishToken::Newline) {
            ++line;
            continue;
        }
        token->line = line;
        tokens.append(std::move(*token));
    }
    unparsedStr = text.toString();
}

QList<DravishCommand> Dravish::GetCommands() const
{
    QList<DravishCommand> commands;
    DravishCutContext context;
    for (qint64 index = 0; index < tokens.size(); ++index)
        commands.append(DravishCommand(tokens, index, context));
    return commands;
}

std::optional<DravishToken> Dravish::GetNextToken(QStringView &text)
{
    text = StringExtensions::TrimmedView(text, u" \t");
    if (text.isEmpty())
        return std::nullopt;

    QString str;
    if (ParseLineComment(text, str)) {
        mImpliedStrings = 0;
        return DravishToken(str, quint32(LineCommentKind));
    }
    if (ParseBlockComment(text, str)) {
        mImpliedStrings = 0;
        return DravishToken(str, quint32(BlockCommentKind));
    }
    if (ParseNewline(text)) {
        mImpliedStrings = 0;
        return DravishToken(quint32(NewlineKind));
    }
    std::shared_ptr<const Dravish> nested;
    if (ParseNestedScript(text, nested)) {
        mImpliedStrings = 0;
        return DravishToken(std::move(nested));
    }
    QString strType;
    bool unterminated = false;
    if (mImpliedStrings != 0 ? ParseImpliedString(text, str, strType, unterminated)
                             : ParseString(text, str, strType, unterminated)) {
        DravishToken token(str, strType);
        token.setValueWarning(unterminated);
        return token;
    }
    QStringList items;
    if (ParseArray(text, items))
        return DravishToken(std::make_shared<const QStringList>(std::move(items)));
    if (ParseFL(text))
        return DravishToken(quint32(FL));
    if (mFlags->nextNumberIsFadeTime) {
        FadeTimes times;
        if (ParseFadeTimes(text, times))
            return DravishToken(times);
    } else if (mFlags->nextNumberIsDottedDecimal) {
        DottedDecimal dotted;
        if (ParseDottedDecimal(text, dotted))
            return DravishToken(dotted);
    } else {
        double value = 0;
        DravishToken::ValueType valueType = DravishToken::Plain;
        if (ParseNumber(text, value, valueType))
            return DravishToken(value, valueType);
    }

    const quint32 id = ParseToken(text);
    mFlags->nextNumberIsFadeTime = id == Fade || id == Time;
    mFlags->nextNumberIsDottedDecimal = id == Button || id == Contact || id == Indicator || id == Output;
    if (id == Delete || id == Load || id == New || id == Write)
        mImpliedStrings = 1;
    else if (id == Set && !(!tokens.isEmpty() && tokens.first().id() == Playback))
        mImpliedStrings = 1;
    if (id == NoKeyword)
        return std::nullopt;
    return DravishToken(id);
}

bool Dravish::ParseLineComment(QStringView &text, QString &comment)
{
    if (!text.startsWith(u"//"))
        return false;
    qsizetype end = 2;
    while (end < text.size() && text[end] != kCR && text[end] != kLF)
        ++end;
    comment = text.left(end).toString();
    text = text.mid(end < text.size() ? end + 1 : end);
    return true;
}

bool Dravish::ParseBlockComment(QStringView &text, QString &comment)
{
    if (!text.startsWith(u"/*"))
        return false;
    const qsizetype close = text.indexOf(u"*/", 2);
    const qsizetype end = close < 0 ? text.size() : close + 2;
    comment = text.left(end).toString();
    text = text.mid(end);
    return true;
}

bool Dravish::ParseNewline(QStringView &text)
{
    if (!StartsWith(text, kCR) && !StartsWith(text, kLF))
        return false;
    text = text.mid(1);
    return true;
}

bool Dravish::ParseNestedScript(QStringView &text, std::shared_ptr<const Dravish> &script)
{
    if (!StartsWith(text, u'(') || mDepth >= kMaxNesting)
        return false;
    qsizetype depth = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (depth == 0) {
                script.reset(new Dravish(text.sliced(1, i - 1), *mFlags, mDepth + 1));
                text = text.mid(i + 1);
                return true;
            }
            --depth;
        }
    }
    return false;
}

bool Dravish::ParseString(QStringView &text, QString &str, QString &strType, bool &unterminated)
{
    if (text.isEmpty())
        return false;
    const char16_t open = text.front().unicode();
    if (!IsQuote(open) && open != u'[')
        return false;
    strType = QString(QChar(open));
    qsizetype i = 1;
    if (IsQuote(open)) {
        for (;;) {
            if (i >= text.size()) {
                unterminated = true;
                break;
            }
            const char16_t c = text[i].unicode();
            if (c == open) {
                str += text.sliced(1, i - 1);
                text = text.mid(i + 1);
                return true;
            }
            // A backslash keeps the next character from ending the string;
            // one that ends the text leaves the string open.
            i += c == u'\\' ? 2 : 1;
        }
        str += text.sliced(1, qMin(i, text.size()) - 1);
        text = QStringView();
        return true;
    }
    qsizetype depth = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            if (depth == 0) {
                str += text.sliced(1, i - 1);
                text = text.mid(i + 1);
                return true;
            }
            --depth;
        }
    }
    unterminated = true;
    str += text.mid(1);
    text = QStringView();
    return true;
}

bool Dravish::ParseImpliedString(QStringView &text, QString &str, QString &strType, bool &unterminated)
{
    --mImpliedStrings;
    if (!text.isEmpty() && (IsQuote(text.front().unicode()) || text.front() == u'['))
        return ParseString(text, str, strType, unterminated);
    strType.clear();
    qsizetype end = 0;
    while (end < text.size() && text[end] != u' ' && text[end] != u'\t')
        ++end;
    str += text.left(end);
    text = text.mid(end);
    return !str.isEmpty();
}

bool Dravish::ParseArray(QStringView &text, QStringList &items)
{
    if (!StartsWith(text, u'{'))
        return false;
    const QStringView copy = text;
    const qsizetype itemsBefore = items.size();
    text = text.mid(1);
    auto fail = [&] {
        text = copy;
        items.resize(itemsBefore);
        return false;
    };
    for (;;) {
        SkipBlanks(text);
        if (text.isEmpty())
            return fail();
        if (text.front() == u'}') {
            text = text.mid(1);
            return true;
        }
        double value = 0;
        DravishToken::ValueType valueType = DravishToken::Plain;
        QString str, strType;
        bool unterminated = false;
        if (ParseNumber(text, value, valueType)) {
            items.append(DravishToken(value, valueType).ToStr());
        } else if (StartsWith(text, u'\'') && ParseString(text, str, strType, unterminated)) {
            items.append(QLatin1Char('\'') + str + QLatin1Char('\''));
        } else {
            return fail();
        }
        SkipBlanks(text);
        if (StartsWith(text, u','))
            text = text.mid(1);
    }
}

bool Dravish::ParseFL(QStringView &text)
{
    if (!StartsWithFL(text))
        return false;
    text = text.mid(2);
    return true;
}

bool Dravish::ParseNumber(QStringView &text, double &value, DravishToken::ValueType &valueType)
{
    value = 0;
    const QStringView copy = text;
    qsizetype i = 0;
    if (StartsWith(text, u'#')) {
        valueType = DravishToken::Absolute;
        i = 1;
    } else if (StartsWith(text, u'$')) {
        valueType = DravishToken::Hexadecimal;
        i = 1;
    } else if (StartsWithFL(text)) {
        valueType = DravishToken::Percent;
        value = 100;
        text = text.mid(2);
        return true;
    } else {
        valueType = DravishToken::Plain;
    }

    if (valueType == DravishToken::Hexadecimal) {
        const qsizetype first = i;
        for (int digit; i < text.size() && (digit = HexDigitValue(text[i].unicode())) >= 0; ++i)
            value = value * 16 + digit;
        if (i == first) {
            text = copy;
            return false;
        }
        text = text.mid(i);
        return true;
    }

    // The whole part and each fraction (a second "." starts a new one at
    // tenths, so 1.2.3 is 1 + 0.2 + 0.3) are converted from their digits, so
    // that a number reads as the double nearest to what was written.
    std::string whole = "0";
    std::string fraction;
    bool inFraction = false;
    bool read = false;
    auto closeFraction = [&] {
        if (!inFraction)
            return;
        if (whole.empty())
            value += DecimalValue("0." + fraction + "0");
        else
            value = DecimalValue(whole + "." + fraction + "0");
        whole.clear();
        fraction.clear();
    };
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (const int digit = DigitValue(c); digit >= 0) {
            (inFraction ? fraction : whole) += char('0' + digit);
            read = true;
        } else if (c == u'.') {
            closeFraction();
            inFraction = true;
            read = true;
        } else if (c == u'%' && read) {
            valueType = DravishToken::Percent;
            ++i;
            break;
        } else {
            break;
        }
    }
    if (!read) {
        text = copy;
        value = 0;
        return false;
    }
    if (inFraction)
        closeFraction();
    else
        value = DecimalValue(whole);
    text = text.mid(i);
    return true;
}

bool Dravish::ParseWholeNumber(QStringView &text, qint64 &value)
{
    value = 0;
    if (StartsWith(text, u'*')) {
        value = qint64(Star);
        text = text.mid(1);
        return true;
    }
    qsizetype i = 0;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    for (int digit; i < text.size() && (digit = DigitValue(text[i].unicode())) >= 0; ++i)
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    if (i == 0)
        return false;
    text = text.mid(i);
    return true;
}

bool Dravish::ParseDottedDecimal(QStringView &text, DottedDecimal &dotted)
{
    for (qint64 &part : dotted.parts)
        part = -1;
    if (!ParseWholeNumber(text, dotted.parts[0]))
        return false;
    for (int i = 1; i < 4; ++i) {
        if (!StartsWith(text, u'.'))
            continue;
        QStringView rest = text.mid(1);
        qint64 part = 0;
        if (ParseWholeNumber(rest, part)) {
            dotted.parts[i] = part;
            text = rest;
        }
    }
    return true;
}

bool Dravish::ParseFadeTimes(QStringView &text, FadeTimes &times)
{
    double value = 0;
    DravishToken::ValueType valueType = DravishToken::Plain;
    if (!ParseNumber(text, value, valueType))
        return false;
    times.upTime = times.downTime = float(value);
    auto partAfter = [&](char16_t mark, double &number) {
        if (!StartsWith(text, mark))
            return false;
        QStringView rest = text.mid(1);
        if (!ParseNumber(rest, number, valueType))
            return false;
        text = rest;
        return true;
    };
    if (partAfter(u'-', value)) {
        times.upDelay = times.upTime;
        times.downDelay = times.downTime;
        times.upTime = times.downTime = float(value);
    }
    if (partAfter(u'/', value)) {
        times.downTime = float(value);
        times.downDelay = 0;
    }
    if (partAfter(u'-', value)) {
        times.downDelay = times.downTime;
        times.downTime = float(value);
    }
    return true;
}
