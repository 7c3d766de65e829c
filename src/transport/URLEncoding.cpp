#include "transport/URLEncoding.h"

#include "common/IntegerExtensions.h"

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

// A code point above 255 spelled as UTF-8 escapes starting at index, and how
// many escapes it takes; 0 when the run is anything else.
int utf8RunAt(const QString &text, qsizetype index, char32_t &code)
{
    const int lead = escapeAt(text, index);
    int count;
    char32_t value;
    char32_t minimum;
    if (lead >= 0xC4 && lead <= 0xDF) {
        count = 2, value = char32_t(lead & 0x1F), minimum = 0x100;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3, value = char32_t(lead & 0x0F), minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4, value = char32_t(lead & 0x07), minimum = 0x10000;
    } else {
        return 0;
    }
    for (int i = 1; i < count; ++i) {
        const int next = escapeAt(text, index + 3 * i);
        if (next < 0x80 || next > 0xBF)
            return 0;
        value = (value << 6) | char32_t(next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    code = value;
    return count;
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
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('+')) {
            out += QLatin1Char(' ');
            ++i;
        } else if (c == QLatin1Char('%')) {
            char32_t code = 0;
            if (const int run = utf8RunAt(text, i, code)) {
                out += QString::fromUcs4(&code, 1);
                i += 3 * run;
            } else if (const int byte = escapeAt(text, i); byte >= 0) {
                out += QChar(char16_t(byte));
                i += 3;
            } else {
                // Malformed: the "%" and up to two characters, as written.
                const qsizetype taken = qMin<qsizetype>(3, text.size() - i);
                out += text.mid(i, taken);
                i += taken;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace URLEncoding
