#include "transport/URLEncoding.h"

#include "common/text/IntegerExtensions.h"

#include <algorithm>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

bool isKeptByBoth(char32_t code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')
        || code == '-' || code == '.' || code == '_' || code == '~';
}

void appendEscape(QString &out, unsigned byte)
{
    out += QLatin1Char('%');
    out += QLatin1Char(kHexDigits[(byte >> 4) & 0xF]);
    out += QLatin1Char(kHexDigits[byte & 0xF]);
}

void appendEscaped(QString &out, char32_t code)
{
    if (code <= 0xFF) {
        appendEscape(out, unsigned(code));
        return;
    }
    const QByteArray utf8 = QString::fromUcs4(&code, 1).toUtf8();
    for (char byte : utf8)
        appendEscape(out, unsigned(uchar(byte)));
}

template<typename Keep, typename Space> QString encode(const QString &text, Keep keep, Space space)
{
    QString out;
    out.reserve(text.size() * 3 / 2);
    for (char32_t code : text.toUcs4()) {
        if (keep(code))
            out += QChar(char16_t(code));
        else if (code == ' ')
            space(out);
        else
            appendEscaped(out, code);
    }
    return out;
}

// The byte of a well-formed escape at index, or -1.
int escapeAt(const QString &text, qsizetype index)
{
    if (index + 2 >= text.size() || text.at(index) != QLatin1Char('%'))
        return -1;
    const int high = IntegerExtensions::HexDigitValue(text.at(index + 1));
    const int low = IntegerExtensions::HexDigitValue(text.at(index + 2));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace

namespace URLEncoding {

QString URLEncodeString(const QString &text)
{
    return encode(
        text, [](char32_t code) { return isKeptByBoth(code); },
        [](QString &out) { out += QLatin1Char('+'); });
}

QString URLEncodePath(const QString &path)
{
    return encode(
        path, [](char32_t code) { return isKeptByBoth(code) || code == '/' || code == '\''; },
        [](QString &out) { out += QLatin1String("%20"); });
}

QString URLDecode(const QString &text)
{
    const qsizetype size = text.size();
    const QChar *in = text.constData();
    qsizetype i = 0;
    while (i < size && in[i] != QLatin1Char('+') && in[i] != QLatin1Char('%'))
        ++i;
    // Nothing to decode: the text itself, shared.
    if (i == size)
        return text;
    // Decoding never lengthens a text: written in place, then cut to length.
    QString out(size, Qt::Uninitialized);
    QChar *o = out.data();
    std::copy(in, in + i, o);
    o += i;
    while (i < size) {
        const QChar c = in[i];
        if (c == QLatin1Char('+')) {
            *o++ = QLatin1Char(' ');
            ++i;
        } else if (c == QLatin1Char('%')) {
            // One escape is one character of code 0-255, even where a run of
            // them would read as UTF-8: that keeps every such text decodable.
            if (const int byte = escapeAt(text, i); byte >= 0) {
                *o++ = QChar(char16_t(byte));
                i += 3;
            } else {
                // Malformed: the "%" and up to two characters, as written.
                const qsizetype taken = qMin<qsizetype>(3, size - i);
                o = std::copy(in + i, in + i + taken, o);
                i += taken;
            }
        } else {
            *o++ = c;
            ++i;
        }
    }
    out.truncate(o - out.constData());
    return out;
}

} // namespace URLEncoding
