/*
 * Packs versions, IP and MAC addresses and colours into integers and writes them back as text. The
 * parsers built on LeadingNumber take the digits they find, count missing parts as 0 and mask each
 * number to its field. MAC addresses and colours are read as hexadecimal instead: one bad digit
 * turns a whole MAC address into 0, while a bad colour pair loses only itself. No function here
 * keeps state between calls.
 */
#include "common/StringConversions.h"

#include "common/Colors.h"
#include "common/Exception.h"
#include "common/IntegerExtensions.h"

#include <QByteArray>
#include <QColor>
#include <QStringList>

namespace StringConversions {

namespace {

// The decimal number at the start of a piece of text, 0 when there is none: leading
// blanks and a sign are read as the platform's lenient number reading does. Only the
// low bits are ever kept, so the value wraps instead of overflowing.
quint64 LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + quint64(text[i].unicode() - u'0');
    // Negation wraps too: -1 becomes all ones, so a field masked with 255 reads it as 255.
    return negative ? 0 - value : value;
}

QString Hex(quint64 value, int digits)
{
    // Pads with zeros but never cuts: a value with more digits than asked for keeps them all.
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

} // namespace

// ---- Packed versions and addresses ---------------------------------------------------

quint32 VersionStringToUInt32(const QString &text)
{
    QStringView rest(text);
    bool vText = false;
    if (rest.startsWith(u'v', Qt::CaseInsensitive)) {
        vText = true;
        while (rest.startsWith(u'v', Qt::CaseInsensitive))
            rest = rest.mid(1);
    }
    const QList<QStringView> parts = rest.split(u'.');
    const quint64 major = LeadingNumber(parts.value(0));
    const quint64 minor = parts.size() > 1 ? LeadingNumber(parts.at(1)) : 0;
    quint64 patch = 0;
    quint64 kind = 3;
    quint64 build = 0;
    if (parts.size() >= 3) {
        const QStringView third = parts.at(2);
        patch = LeadingNumber(third);
        // The kind letter counts only within the first three characters of the part.
        static constexpr char16_t letters[] = { u'd', u'a', u'b' };
        // Letters are tried in the order d, a, b, and the first one found within reach wins.
        // "12b4" has its b at index 2 and counts; in "100b4" it sits at index 3, so the kind stays
        // 3 and the build 0.
        for (quint64 k = 0; k < 3; ++k) {
            const qsizetype at = third.indexOf(letters[k], 0, Qt::CaseInsensitive);
            if (at >= 0 && at < 3) {
                // A text that began with v is always kind 3, the one that is not a pre-release,
                // though its build number is still packed.
                kind = vText ? 3 : k;
                build = LeadingNumber(third.mid(at + 1));
                break;
            }
        }
    }
    // Six bits each for major, minor and patch, two for the kind, twelve for the build: "1.2.3b4"
    // gives 0x0420E004. Larger numbers wrap, so major 64 is stored as 0.
    return quint32((major & 63) << 26 | (minor & 63) << 20 | (patch & 63) << 14 | (kind & 3) << 12
                   | (build & 4095));
}

QString UInt32ToVersionString(quint32 version)
{
    QString text = QString::number(version >> 26 & 63) + u'.' + QString::number(version >> 20 & 63) + u'.'
        + QString::number(version >> 14 & 63);
    const quint32 kind = version >> 12 & 3;
    // Kind 3 has no letter, and its build number is left out of the text.
    if (kind < 3)
        text += QChar(u"dab"[kind]) + QString::number(version & 4095);
    return text;
}

QString UInt32OLDToVersionString(quint32 version)
{
    // This layout has four bits for each number and for the kind, and sixteen for the build:
    // 0x12320004 reads "1.2.3b4". A kind above 3 shows as "?".
    QString text = QString::number(version >> 28 & 15) + u'.' + QString::number(version >> 24 & 15) + u'.'
        + QString::number(version >> 20 & 15);
    const quint32 kind = version >> 16 & 15;
    if (kind != 3)
        text += QChar(kind < 3 ? u"dab"[kind] : u'?') + QString::number(version & 65535);
    return text;
}

bool VersionIsPreRelease(quint32 version)
{
    return (version >> 12 & 3) < 3;
}

quint32 StringToIP(const QString &text)
{
    const QList<QStringView> parts = QStringView(text).split(u'.');
    quint32 address = 0;
    for (int i = 0; i < 4; ++i)
        address = address << 8 | quint32(LeadingNumber(parts.value(i)) & 255);
    return address;
}

QString IPToString(quint32 address)
{
    return QString::number(address >> 24) + u'.' + QString::number(address >> 16 & 255) + u'.'
        + QString::number(address >> 8 & 255) + u'.' + QString::number(address & 255);
}

quint64 MACStringToUInt64(const QString &text)
{
    QString digits = text;
    digits.remove(u':').remove(u'-');
    digits = digits.toUpper();
    // The length is checked without separators, so their places do not matter, but a group that
    // drops its leading zero makes the text too short.
    if (digits.size() != 12)
        return 0;
    // Twelve characters that are not all hexadecimal are no MAC address either.
    quint64 address = 0;
    for (const QChar c : std::as_const(digits)) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            address = address << 4 | quint64(u - u'0');
        else if (u >= u'A' && u <= u'F')
            address = address << 4 | quint64(u - u'A' + 10);
        else
            return 0;
    }
    return address;
}

QString UInt64ToMACString(quint64 address)
{
    const QString digits = Hex(address, 12);
    QStringList pairs;
    for (int i = 0; i < 12; i += 2)
        pairs << digits.mid(i, 2);
    return pairs.join(u':');
}

QString AddressToArtNetString(quint16 address)
{
    // Seven bits, then four and four, unpadded: 0x1234 gives "12:3:4". The top bit is dropped.
    return QString::number(address >> 8 & 0x7F, 16).toUpper() + u':'
        + QString::number(address >> 4 & 0xF, 16).toUpper() + u':'
        + QString::number(address & 0xF, 16).toUpper();
}

// ---- Hexadecimal and colour texts ----------------------------------------------------

QString Hex8(quint8 value)
{
    return Hex(value, 2);
}

QString Hex16(quint16 value)
{
    return Hex(value, 4);
}

QString Hex32(quint32 value)
{
    return Hex(value, 8);
}

QString HexStr(const QString &text)
{
    return HexStr(text.toUtf8());
}

QString HexStr(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString ColorToString(const QColor &color)
{
    const quint32 stored = Colors::ColorToUInt32(color);
    // Lowest byte first: 0x00FF8040 gives "4080FF". The fourth pair is written only when it is not
    // zero, and StringToColor reads a missing pair as 0.
    QString text = Hex8(quint8(stored)) + Hex8(quint8(stored >> 8)) + Hex8(quint8(stored >> 16));
    if (stored >> 24)
        text += Hex8(quint8(stored >> 24));
    return text;
}

QColor StringToColor(const QString &text)
{
    // Pairs count characters, not UTF-16 units.
    const QList<uint> characters = text.toUcs4();
    quint32 stored = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const qsizetype at = qsizetype(channel) * 2;
        if (at >= characters.size())
            break;
        // An odd last character makes a pair of its own: "4080F" ends in 0x0F, not 0xF0.
        const QString pair
            = QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData() + at),
                                qMin<qsizetype>(2, characters.size() - at));
        quint32 value = 0;
        try {
            value = quint32(IntegerExtensions::FromHexSAFE(pair)) & 255;
        } catch (const RuntimeException &) {
            // An unreadable pair counts as 0, like a missing one.
        }
        stored |= value << (8 * channel);
    }
    return Colors::UInt32ToColor(stored);
}

} // namespace StringConversions
