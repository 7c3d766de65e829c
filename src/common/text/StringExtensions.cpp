#include "common/text/StringExtensions.h"

#include "common/text/IntegerExtensions.h"

#include "common/text/API2Shim.h"
#include "common/Exception.h"

#include <QRegularExpression>
#include <cmath>

namespace {

QRegularExpression compiled(const QString &pattern)
{
    QRegularExpression expression(pattern);
    if (!expression.isValid())
        throw RuntimeException(QStringLiteral("Invalid regular expression \"%1\": %2 at offset %3")
                                   .arg(pattern, expression.errorString())
                                   .arg(expression.patternErrorOffset()));
    return expression;
}

bool isPairAt(QStringView text, qsizetype i)
{
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

bool isRunLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isRunDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The run of letters or digits at or after at, with at moved past it; empty at the end.
QStringView nextRun(QStringView text, qsizetype &at)
{
    while (at < text.size() && !isRunLetter(text[at]) && !isRunDigit(text[at]))
        ++at;
    const qsizetype start = at;
    if (at < text.size()) {
        const bool digits = isRunDigit(text[at]);
        while (at < text.size() && (digits ? isRunDigit(text[at]) : isRunLetter(text[at])))
            ++at;
    }
    return text.sliced(start, at - start);
}

// Digits in a form whose length orders them by value.
QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype at = 0;
    while (at + 1 < digits.size() && digits[at] == QLatin1Char('0'))
        ++at;
    return digits.sliced(at);
}

qint64 characterCount(QStringView text)
{
    qint64 count = 0;
    for (qsizetype i = 0; i < text.size(); ++count)
        i += isPairAt(text, i) ? 2 : 1;
    return count;
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isCsvBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n';
}

QStringView trimmedCsvField(QStringView field)
{
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && isCsvBlank(field[begin]))
        ++begin;
    while (end > begin && isCsvBlank(field[end - 1]))
        --end;
    return field.sliced(begin, end - begin);
}

void chopTrailingSpaces(QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text.truncate(end);
}

void chopLastCharacter(QString &text)
{
    const qsizetype n = text.size();
    text.chop(n >= 2 && text[n - 1].isLowSurrogate() && text[n - 2].isHighSurrogate() ? 2 : 1);
}

} // namespace

namespace StringExtensions {

bool ContainsChars(const QString &text, const QString &characterClass)
{
    return compiled(QStringLiteral("([") + characterClass + QStringLiteral("]+)")).match(text).hasMatch();
}

bool OnlyContainsChars(const QString &text, const QString &characterClass)
{
    // Anchored to the whole text, so a final line break is no way past the class.
    return compiled(QRegularExpression::anchoredPattern(QStringLiteral("([") + characterClass
                                                        + QStringLiteral("]*)")))
        .match(text)
        .hasMatch();
}

qint64 HexValue(const QString &text)
{
    // Unsigned, so that more than 16 digits wrap instead of overflowing.
    quint64 value = 0;
    bool any = false;
    for (const QChar c : text) {
        const int digit = IntegerExtensions::HexDigitValue(c);
        if (digit < 0)
            break;
        value = value * 16 + unsigned(digit);
        any = true;
    }
    return any ? qint64(value) : -1;
}

qint64 InStrRev(const QString &text, qint64 limit, const QString &find)
{
    if (find.isEmpty())
        return 0;
    const QString searched = limit > 0 ? API2Shim::MidShim(text, 1, limit) : text;
    // The last start of an occurrence, overlapping ones included.
    const qsizetype found = searched.lastIndexOf(find, -1, Qt::CaseInsensitive);
    return found < 0 ? 0 : characterCount(QStringView(searched).first(found)) + 1;
}

bool EqualsIgnoringCase(QStringView a, QStringView b)
{
    // Qt folds case one character at a time, so texts of other lengths differ.
    if (a.size() != b.size())
        return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    // From the end: MAC addresses and serials of one make differ in their last characters.
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80) // the Kelvin sign folds to "k", among others
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

namespace {

// Where the first ASCII capital lies: the size when there is none, -1 when a
// character outside ASCII leaves the folding to Qt.
qsizetype FirstCapital(QStringView text)
{
    qsizetype capital = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return -1;
        if (c >= u'A' && c <= u'Z' && capital == text.size())
            capital = i;
    }
    return capital;
}

QString FoldAsciiFrom(QStringView text, qsizetype from)
{
    QString folded = text.toString();
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype i = from; i < folded.size(); ++i)
        if (out[i] >= u'A' && out[i] <= u'Z')
            out[i] = char16_t(out[i] + 32);
    return folded;
}

} // namespace

QString FoldCase(const QString &text)
{
    const qsizetype capital = FirstCapital(text);
    if (capital < 0)
        return text.toCaseFolded();
    return capital == text.size() ? text : FoldAsciiFrom(text, capital);
}

QString FoldCase(QStringView text)
{
    const qsizetype capital = FirstCapital(text);
    if (capital < 0)
        return text.toString().toCaseFolded();
    return capital == text.size() ? text.toString() : FoldAsciiFrom(text, capital);
}

bool IsAnInteger(const QString &text)
{
    if (text.isEmpty() || text == u"-")
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]) && !(i == 0 && text[i] == u'-'))
            return false;
    }
    return true;
}

bool IsANumber(const QString &text)
{
    if (text == u"0")
        return true;
    // The lenient reading of the leading number: blanks, a sign, digits, a
    // fraction and an exponent. Its value is 0 exactly when its digits before
    // the exponent are all 0 (or there are none).
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool fraction = false;
    for (; i < n; ++i) {
        if (text[i] == u'.' && !fraction) {
            fraction = true;
            continue;
        }
        if (!isAsciiDigit(text[i]))
            return false;
        if (text[i] != u'0')
            return true;
    }
    return false;
}

QString MakeCSV(const QString &text)
{
    const bool needsQuotes
        = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    QString field = text;
    field.replace(u'"', QStringLiteral("\"\""));
    return needsQuotes ? u'"' + field + u'"' : field;
}

QStringList ParseCSV(const QString &line)
{
    QList<QStringView> views;
    QString unquoted;
    ParseCSV(line, views, unquoted);
    QStringList fields;
    fields.reserve(views.size());
    for (const QStringView field : std::as_const(views))
        fields.append(field.toString());
    return fields;
}

void ParseCSV(QStringView line, QList<QStringView> &fields, QString &unquoted)
{
    // Runs of ordinary characters stay views of the line; a field with quotes
    // is pieced together in unquoted, which never outgrows the line, so the
    // views into it stay valid while it fills.
    fields.resize(0);
    unquoted.resize(0);
    unquoted.reserve(line.size());
    bool quoted = false;
    qsizetype pieceStart = -1; // where the field's pieces begin in unquoted; -1: no quotes
    qsizetype run = 0;
    const auto endField = [&](qsizetype at) {
        if (pieceStart >= 0) {
            unquoted += line.sliced(run, at - run);
            fields.append(trimmedCsvField(QStringView(unquoted).sliced(pieceStart)));
            pieceStart = -1;
        } else {
            fields.append(trimmedCsvField(line.sliced(run, at - run)));
        }
    };
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            if (pieceStart < 0)
                pieceStart = unquoted.size();
            unquoted += line.sliced(run, i - run);
            if (!quoted) {
                quoted = true;
            } else if (i + 1 < n && line[i + 1] == u'"') {
                unquoted += u'"';
                ++i;
            } else {
                quoted = false;
            }
            run = i + 1;
        } else if (c == u',' && !quoted) {
            endField(i);
            run = i + 1;
        }
    }
    endField(n);
}

QByteArray PadTo4ByteAlignment(const QByteArray &data)
{
    const qsizetype remainder = data.size() % 4;
    return remainder == 0 ? data : data + QByteArray(4 - remainder, '\0');
}

QString PathCombine(const QString &a, const QString &b)
{
    const QString first = PathNormalize(a);
    const QString second = PathNormalize(b);
    QString combined = first;
    if (combined.endsWith(u'/') || combined.endsWith(u'\\'))
        combined.chop(1);
    if (!second.startsWith(u'/'))
        combined += u'/';
    return combined + second;
}

QString PathDir(const QString &path)
{
    const QString normal = PathNormalize(path);
    return normal.left(normal.lastIndexOf(u'/') + 1);
}

QString PathExtension(const QString &path)
{
    const QString file = PathFile(path);
    const qsizetype dot = file.lastIndexOf(u'.');
    return dot < 0 ? QString() : file.mid(dot + 1);
}

QString PathFile(const QString &path)
{
    const QString normal = PathNormalize(path);
    return normal.mid(normal.lastIndexOf(u'/') + 1);
}

QString PathFileNoExtension(const QString &path)
{
    const QString file = PathFile(path);
    if (PathExtension(path).isEmpty())
        return file;
    return file.left(file.lastIndexOf(u'.'));
}

QString PathForceTrailingSlash(const QString &path)
{
    const QString normal = PathNormalize(path);
    return normal.endsWith(u'/') ? normal : normal + u'/';
}

bool PathIsDirectory(const QString &path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

QString PathLeaf(const QString &path)
{
    QString normal = PathNormalize(path);
    if (normal.endsWith(u'/'))
        normal.chop(1);
    return PathFile(normal);
}

QString PathNormalize(const QString &path)
{
    return path;
}

QString PathStripTrailingSlash(const QString &path)
{
    return PathIsDirectory(path) ? path.left(path.size() - 1) : path;
}

QString PlatformPath(const QString &path)
{
    return path;
}

QStringList SplitRegEx(const QString &text, const QString &pattern)
{
    // An empty match moves the search on by one character.
    QStringList matches;
    QRegularExpressionMatchIterator it = compiled(pattern).globalMatch(text);
    while (it.hasNext())
        matches.append(it.next().captured(0));
    return matches;
}

int NaturalSort(const QString &a, const QString &b)
{
    // Scanned in place rather than split: the sidebar compares on every insertion.
    const QString left = QString(a).remove(QLatin1Char(' '));
    const QString right = QString(b).remove(QLatin1Char(' '));
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        const QStringView x = nextRun(left, i);
        const QStringView y = nextRun(right, j);
        if (x.isEmpty() || y.isEmpty())
            return x.isEmpty() == y.isEmpty() ? 0 : (x.isEmpty() ? -1 : 1);
        int order = 0;
        if (isRunDigit(x[0]) && isRunDigit(y[0])) {
            const QStringView l = withoutLeadingZeros(x);
            const QStringView r = withoutLeadingZeros(y);
            order = l.size() != r.size() ? (l.size() < r.size() ? -1 : 1) : l.compare(r);
        } else {
            order = x.compare(y, Qt::CaseInsensitive);
        }
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
}

QString Trim(const QString &text, const QString &characters)
{
    const QStringView trimmed = TrimmedView(text, characters);
    return text.mid(trimmed.data() - text.constData(), trimmed.size());
}

QStringView TrimmedView(QStringView text, QStringView characters)
{
    const auto inSet = [&](qsizetype at, qsizetype length) {
        if (length == 2)
            return characters.contains(text.sliced(at, length), Qt::CaseInsensitive);
        const QChar c = text[at];
        for (QChar member : characters) {
            if (member == c || (member.isLetter() && c.isLetter() && member.toCaseFolded() == c.toCaseFolded()))
                return true;
        }
        return false;
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        const qsizetype length = isPairAt(text, begin) ? 2 : 1;
        if (!inSet(begin, length))
            break;
        begin += length;
    }
    while (end > begin) {
        const qsizetype length
            = end - begin >= 2 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate() ? 2 : 1;
        if (!inSet(end - length, length))
            break;
        end -= length;
    }
    return text.sliced(begin, end - begin);
}

QString Truncate(const QString &text, const TextWidth &textWidth, qint64 width)
{
    if (textWidth(text) <= qreal(width))
        return text;
    const QString ellipsis(QChar(0x2026));
    // The width of "." (one of the narrowest characters) bounds the first cut,
    // and so the number of shortening steps.
    const qreal dotWidth = textWidth(QStringLiteral("."));
    const qint64 length = characterCount(text);
    qint64 keep = length;
    if (dotWidth > 0) {
        const qreal fit = std::trunc(qreal(width) / dotWidth);
        keep = fit <= 0 ? 0 : fit >= qreal(length) ? length : qint64(fit);
    }
    QString cut = API2Shim::MidShim(text, 1, keep);
    chopTrailingSpaces(cut);
    while (!cut.isEmpty() && textWidth(cut + ellipsis) > qreal(width)) {
        chopLastCharacter(cut);
        chopTrailingSpaces(cut);
    }
    return cut + ellipsis;
}

} // namespace StringExtensions
