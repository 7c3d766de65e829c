/*
 * Turns packed versions, addresses, colours, channel sets, levels, times and sizes into display
 * text, and reads several of these texts back. The functions keep no state between calls and share
 * only constant tables. Reading is lenient: a missing or unreadable number mostly counts as 0, and
 * no error reaches the caller. Packed forms rest on shifts and masks that a writer and its reader
 * must share, so a changed field has to change in both. Fade times and cue numbers are written
 * with "." in every locale, while FloatString and TimecodeString take the separator from
 * LocaleFormat.
 */
#include "common/text/StringConversions.h"

#include "common/values/Colors.h"
#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/text/IntegerExtensions.h"
#include "common/text/LocaleFormat.h"
#include "common/bytes/ResourceExtensions.h"
#include "common/text/StringExtensions.h"

#include <QByteArray>
#include <QColor>
#include <QStringList>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>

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
    // The negation wraps as well: "-1" gives a value with all bits set, of which a caller's mask
    // of 63 keeps 63.
    return negative ? 0 - value : value;
}

QString Hex(quint64 value, int digits)
{
    // digits is a minimum width: a shorter number is padded with zeros, a longer one is kept
    // whole.
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

} // namespace

// ---- Packed versions and addresses ---------------------------------------------------

quint32 VersionStringToUInt32(const QString &text)
{
    // From the top, the result holds six bits each of major, minor and patch, two of kind (0 d, 1
    // a, 2 b, 3 for none) and twelve of build. "1.2.3b4" becomes 0x0420E004.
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
    // Kind 3 is the highest, so as an integer a plain version compares greater than the d, a and b
    // versions with the same three numbers.
    quint64 kind = 3;
    quint64 build = 0;
    if (parts.size() >= 3) {
        const QStringView third = parts.at(2);
        patch = LeadingNumber(third);
        // The kind letter counts only within the first three characters of the part.
        static constexpr char16_t letters[] = { u'd', u'a', u'b' };
        // Letters are tried in the order d, a, b, and the first one within reach decides, wherever
        // the others stand. In "1.0.10b2" the "b" is at index 2 and counts; in "1.0.100b2" it is
        // at index 3, so the version stays kind 3 with build 0.
        for (quint64 k = 0; k < 3; ++k) {
            const qsizetype at = third.indexOf(letters[k], 0, Qt::CaseInsensitive);
            if (at >= 0 && at < 3) {
                // After a leading "v" the kind stays 3, though the number behind the letter is
                // still stored as the build.
                kind = vText ? 3 : k;
                build = LeadingNumber(third.mid(at + 1));
                break;
            }
        }
    }
    // The masks keep a large number out of its neighbour's bits: a minor of 64 becomes 0 instead
    // of adding 1 to the major.
    return quint32((major & 63) << 26 | (minor & 63) << 20 | (patch & 63) << 14 | (kind & 3) << 12
                   | (build & 4095));
}

QString UInt32ToVersionString(quint32 version)
{
    // Reverse of VersionStringToUInt32: 0x0420E004 gives "1.2.3b4". With kind 3 the build is not
    // shown, even if its bits are set.
    QString text = QString::number(version >> 26 & 63) + u'.' + QString::number(version >> 20 & 63) + u'.'
        + QString::number(version >> 14 & 63);
    const quint32 kind = version >> 12 & 3;
    if (kind < 3)
        text += QChar(u"dab"[kind]) + QString::number(version & 4095);
    return text;
}

QString UInt32OLDToVersionString(quint32 version)
{
    // This layout differs from the one above: four bits each for major, minor, patch and kind,
    // then sixteen for the build. 0x12320004 gives "1.2.3b4"; a kind above 3 shows "?" as its
    // letter.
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
    // Part by part without a list of parts: the device list reads every address.
    const QStringView all(text);
    quint32 address = 0;
    qsizetype start = 0;
    for (int i = 0; i < 4; ++i) {
        QStringView part;
        if (start <= all.size()) {
            qsizetype end = all.indexOf(u'.', start);
            if (end < 0)
                end = all.size();
            part = all.mid(start, end - start);
            // After the last part, start lies beyond the text's size, so the remaining rounds see
            // an empty part. It equals the size only behind a closing ".", where the part is empty
            // as well.
            start = end + 1;
        }
        address = address << 8 | quint32(LeadingNumber(part) & 255);
    }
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
    // Separators are dropped wherever they stand, and only the twelve digits count. A result of 0
    // means either an unreadable text or the address of twelve zeros; the caller cannot tell them
    // apart.
    digits.remove(u':').remove(u'-');
    digits = digits.toUpper();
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
    // The top bit is left out and the rest is shown as fields of 7, 4 and 4 bits without padding:
    // 0x1234 becomes "12:3:4".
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
    // The digits are those of the UTF-8 bytes, so one character can give several pairs: U+00E9
    // becomes "C3A9".
    return HexStr(text.toUtf8());
}

QString HexStr(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString ColorToString(const QColor &color)
{
    // The lowest byte is written first: a stored 0x00030201 becomes "010203". The top byte follows
    // as a fourth pair only when it is not 0; StringToColor reads a missing pair as 0, so nothing
    // is lost.
    const quint32 stored = Colors::ColorToUInt32(color);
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
    // Pair by pair, the bytes are filled from the lowest up, in the order ColorToString writes
    // them. An odd length ends in a pair of one digit: "01F" gives 0x0F01. Characters after the
    // eighth are ignored.
    for (int channel = 0; channel < 4; ++channel) {
        const qsizetype at = qsizetype(channel) * 2;
        if (at >= characters.size())
            break;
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

namespace {

// ---- Fade-time numbers: always ".", whatever the locale

QString FadeNumberString(float value)
{
    // The shortest fixed form that reads back to the same single: no exponent, whose
    // "-" would split the text.
    char buffer[128];
    // No float needs more than about fifty characters in this form, so the buffer is large enough
    // and the error code is not looked at.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

float FadeNumber(const QString &piece)
{
    const QByteArray bytes = piece.toLatin1();
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    // Only a decimal number counts: not the "inf" or "nan" that from_chars also reads.
    if (begin == end || !((*begin >= '0' && *begin <= '9') || *begin == '.'))
        return 0;
    float value = 0;
    // from_chars ignores the locale and stops at the first character that does not fit, so "2.5s"
    // reads as 2.5. A number outside a float's range gives 0.
    if (std::from_chars(begin, end, value, std::chars_format::fixed).ec != std::errc())
        return 0;
    return value;
}

// One pair: a time alone, or delay "-" time.
QString FadePart(float time, float delay)
{
    return delay == 0 ? FadeNumberString(time)
                      : FadeNumberString(delay) + QLatin1Char('-') + FadeNumberString(time);
}

// Reverse of FadePart: "3" is a time of 3 with no delay, "1.5-3" a delay of 1.5 and a time of 3.
// An empty piece counts as 0, and pieces after the second are ignored.
void ReadFadePart(const QString &part, float &time, float &delay)
{
    const QStringList pieces = part.split(QLatin1Char('-'));
    if (pieces.size() == 1) {
        time = FadeNumber(pieces.at(0));
        delay = 0;
    } else {
        delay = FadeNumber(pieces.at(0));
        time = FadeNumber(pieces.at(1));
    }
}

// ---- Channel sets

constexpr qsizetype kGroupBytes = 2048;
// Equals kGroupBytes * 8. The two must change together: GroupFromString checks numbers only
// against this limit before it writes into a block of that size.
constexpr int kHighestChannel = 16384;

// The bit layout of MemoryBlockExtensions (bit n is byte n / 8, mask 128 >> n % 8), on raw
// bytes for the loops over whole 2048-byte blocks.
void BlockBitSet(uchar *block, qint64 bit)
{
    block[bit / 8] |= uchar(0x80 >> (bit % 8));
}

// Sets bits first to last of a block large enough for both, whole bytes between the
// two ends, so that a long range costs little.
void BlockSetRange(uchar *block, qint64 first, qint64 last)
{
    // Bits 3 to 20, for example, are set as single bits 3 to 7, the whole byte 1, and single bits
    // 16 to 20. Nothing is set when first is above last.
    for (; first <= last && first % 8 != 0; ++first)
        BlockBitSet(block, first);
    for (; first + 7 <= last; first += 8)
        block[first / 8] = 0xFF;
    for (; first <= last; ++first)
        BlockBitSet(block, first);
}

// ---- Percent texts of DMX levels

// Entry n: n * 100 / 255 rounded, except 1 shows "1", 254 "99" and 255 "FL".
constexpr std::array<char, 512> MakePercentTable()
{
    std::array<char, 512> table {};
    for (int level = 0; level < 256; ++level) {
        // Adding half the divisor rounds in whole numbers: level 128 gives 25855 / 510 = 50. Level
        // 1 would come out as 0 and look like an unlit channel, and 254 as 100, which needs three
        // characters; hence the two exceptions.
        int percent = (level * 200 + 255) / 510;
        if (level == 1)
            percent = 1;
        else if (level == 254)
            percent = 99;
        char high = percent >= 10 ? char('0' + percent / 10) : ' ';
        char low = char('0' + percent % 10);
        // Level 255 computes to 100, which two characters cannot hold, so both are replaced.
        if (level == 255) {
            high = 'F';
            low = 'L';
        }
        table[2 * level] = high;
        table[2 * level + 1] = low;
    }
    return table;
}

// Built at compile time; level n has its two characters at 2 * n.
constexpr std::array<char, 512> kPercentTable = MakePercentTable();

// ---- Durations

struct SplitSeconds
{
    qint64 days;
    qint64 hours;
    qint64 minutes;
    qint64 seconds;
};

SplitSeconds Split(qint64 total)
{
    // Each unit is taken from what the larger ones leave: 93784 seconds are 1 day, 2 hours, 3
    // minutes and 4 seconds.
    SplitSeconds split;
    split.days = total / 86400;
    qint64 rest = total - split.days * 86400;
    split.hours = rest / 3600;
    rest -= split.hours * 3600;
    split.minutes = rest / 60;
    split.seconds = rest - split.minutes * 60;
    return split;
}

} // namespace

// ---- Fade times, cue numbers, levels and channel sets

QString FadeTimeString(const FadeTimes &times)
{
    // One part is enough when time and delay both agree, because FadeTimesFromString copies a
    // single part to both directions. An up time of 3 delayed by 1 with a down time of 5 gives
    // "1-3/5".
    if (times.upTime == times.downTime && times.upDelay == times.downDelay)
        return FadePart(times.upTime, times.upDelay);
    return FadePart(times.upTime, times.upDelay) + QLatin1Char('/')
        + FadePart(times.downTime, times.downDelay);
}

FadeTimes FadeTimesFromString(const QString &text)
{
    FadeTimes times;
    // split gives at least one part even for an empty text, so at(0) is valid. Parts after a
    // second "/" are ignored.
    const QStringList parts = text.split(QLatin1Char('/'));
    ReadFadePart(parts.at(0), times.upTime, times.upDelay);
    if (parts.size() == 1) {
        times.downTime = times.upTime;
        times.downDelay = times.upDelay;
    } else {
        ReadFadePart(parts.at(1), times.downTime, times.downDelay);
    }
    return times;
}

QString CueNumberFromID(qint32 id)
{
    // An id counts hundredths of a cue number. The negative ids are markers and must be handled
    // before the division.
    if (id == -1)
        return QStringLiteral("-");
    if (id == -2)
        return QStringLiteral("Active Channels");
    if (id < 0)
        return QStringLiteral("Unknown");
    if (id % 100 == 0)
        return QString::number(id / 100);
    // Up to two decimals, trailing zeros dropped, always with ".".
    char buffer[32];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, id / 100.0, std::chars_format::fixed, 2);
    qsizetype length = result.ptr - buffer;
    // Multiples of 100 have returned already, so a digit other than 0 follows the "." and ends the
    // loop in time: 1250 gives "12.50", then "12.5". A whole number would be left with a bare ".".
    while (buffer[length - 1] == '0')
        --length;
    return QString::fromLatin1(buffer, length);
}

QString ValueToPercent(quint8 level)
{
    // Trimming removes the blank that fills the tens place of a one-digit percentage.
    return QString::fromLatin1(kPercentTable.data() + 2 * level, 2).trimmed();
}

QByteArray GroupFromString(const QString &text)
{
    // Channel n is bit n - 1, so "1-3, 10" sets bits 0 to 2 and 9 and returns the bytes E0 40. The
    // block starts at full size, so that every accepted channel has its place, and is cut at the
    // end.
    QByteArray block(kGroupBytes, '\0');
    uchar *bits = reinterpret_cast<uchar *>(block.data());
    qint64 highestBit = 0;
    int previous = 0; // 0: no previous number
    bool rangeMark = false;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == ' ' || c == '\t')
            continue;
        if (c >= '0' && c <= '9') {
            // Long digit runs saturate above the highest channel, so they are ignored.
            int number = 0;
            for (; i < length && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9'; ++i)
                number = qMin(number * 10 + (text.at(i).unicode() - '0'), kHighestChannel + 1);
            // The inner loop stops on the character behind the number; stepping back lets the
            // outer ++i reach it, or the "-" of "1-3" would be skipped.
            --i;
            if (number == 0 || number > kHighestChannel)
                continue;
            // The mark lasts until a "," or "+", so "1-3 7" goes on from 3 and fills 1 to 7. A
            // range with no number before it starts at 1, and a backward one adds nothing: "5-3"
            // sets only channel 5.
            if (rangeMark) {
                const int first = previous == 0 ? 1 : previous;
                if (first <= number)
                    BlockSetRange(bits, first - 1, number - 1);
            } else {
                BlockSetRange(bits, number - 1, number - 1);
            }
            highestBit = qMax<qint64>(highestBit, number - 1);
            previous = number;
        } else if (c == ',' || c == '+') {
            rangeMark = false;
        } else if (c == '-' || c == '>') {
            rangeMark = true;
        } else {
            // Any other character ends the reading; the channels found up to here are kept.
            break;
        }
    }
    // At least one byte remains, even for a text without channels.
    block.truncate(qsizetype(highestBit / 8 + 1));
    return block;
}

QString GroupString(const QByteArray &block, qint64 bitZeroNumber)
{
    const uchar *bytes = reinterpret_cast<const uchar *>(block.constData());
    const qsizetype size = block.size();
    const qint64 bitCount = qint64(size) * 8;
    // The first bit from bit on that is set (or clear), else bitCount. Runs are
    // found a byte at a time, not by a test per bit: scattered members made
    // every bit test a mispredicted branch.
    const auto next = [bytes, size, bitCount](qint64 bit, bool set) {
        // A byte with this value holds no bit of the wanted kind and can be skipped whole.
        const uchar other = set ? 0x00 : 0xFF;
        while (bit < bitCount) {
            qsizetype byte = qsizetype(bit / 8);
            if (bit % 8 == 0) {
                while (byte < size && bytes[byte] == other)
                    ++byte;
                if (byte == size)
                    return bitCount;
                bit = qint64(byte) * 8;
            }
            // Inverting the byte turns a search for a clear bit into one for a set bit. The shift
            // then drops the bits before the current one: from bit 3, 0x90 becomes 0x80, whose
            // zero leading zeros mean that bit 3 itself matches.
            const uchar wanted = set ? bytes[byte] : uchar(~bytes[byte]);
            // Bit n of a byte is mask 128 >> n: the bits from bit on, first one highest.
            const uchar from = uchar(wanted << (bit % 8));
            if (from)
                return bit + std::countl_zero(from);
            bit = (qint64(byte) + 1) * 8;
        }
        return bitCount;
    };
    // Written as ASCII first, straight into place: a full block has thousands of items.
    constexpr size_t kMostPerRun = 2 + 20 + 1 + 20; // ", ", a number, "-", a number
    // The extra kMostPerRun keeps the text from being empty, so that doubling it below always
    // gains room for at least one more run.
    std::string text(size_t(size) * 8 + kMostPerRun, '\0');
    char *out = text.data();
    for (qint64 start = next(0, true); start < bitCount;) {
        // end is one past the last set bit. With bitZeroNumber 1, the bytes E0 40 give the runs 0
        // to 3 and 9 to 10, written as "1-3, 10".
        const qint64 end = next(start + 1, false);
        if (size_t(text.data() + text.size() - out) < kMostPerRun) {
            // resize may move the characters, so the write position is kept as an offset and limit
            // is taken only afterwards.
            const size_t used = size_t(out - text.data());
            text.resize(text.size() * 2);
            out = text.data() + used;
        }
        char *const limit = text.data() + text.size();
        if (out != text.data()) {
            *out++ = ',';
            *out++ = ' ';
        }
        out = std::to_chars(out, limit, start + bitZeroNumber).ptr;
        if (end - start >= 2) {
            *out++ = '-';
            out = std::to_chars(out, limit, end - 1 + bitZeroNumber).ptr;
        }
        start = next(end, true);
    }
    return QString::fromLatin1(text.data(), qsizetype(out - text.data()));
}

QString MakeRangeString(quint32 value, const QString &names, int count, int firstBit)
{
    // Line i of names belongs to bit firstBit + i. With the names A, B, C, D and firstBit 0, the
    // value 0xD0000000 has bits 0, 1 and 3 set and gives "A-B, D".
    const QStringList list = names.split(QLatin1Char('\n'));
    QString text;
    // Kept apart from text, because a bit without a name adds nothing to it, and text could then
    // still be empty after a run.
    bool wroteAny = false;
    int runStart = -1;
    // The extra round at i == count always sees a clear bit, which closes a run that reaches the
    // last name.
    for (int i = 0; i <= count; ++i) {
        const qint64 bit = qint64(firstBit) + i;
        // Bits are numbered from the most significant of 32; others count as clear.
        const bool set = i < count && bit >= 0 && bit < 32 && (value & (0x80000000u >> bit));
        if (set && runStart < 0) {
            if (wroteAny)
                text += QLatin1String(", ");
            text += list.value(i);
            wroteAny = true;
            runStart = i;
        } else if (!set && runStart >= 0) {
            if (i - runStart >= 2)
                text += QLatin1Char('-') + list.value(i - 1);
            runStart = -1;
        }
    }
    if (!wroteAny)
        return QStringLiteral("Unknown (") + QString::number(value) + QLatin1Char(')');
    return text;
}

QString FloatString(double value, int decimals, bool fixed)
{
    // fixed keeps trailing zeros: 1.5 with two decimals is "1.50" when it is true and "1.5" when
    // it is false.
    if (decimals >= 0 && decimals <= 5)
        return LocaleFormat::Pattern(value, 1, fixed ? decimals : 0, decimals);
    DebugExtensions::Log(QStringLiteral("FloatStr: Format not defined"));
    // Any other count of decimals is logged and shows the shortest form that reads back to the
    // same value, possibly with an exponent.
    QString general = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    return general.replace(QLatin1Char('.'), LocaleFormat::DecimalSeparator());
}

// ---- Durations, clock times, timecode, sizes and file kinds

QString SecondsToDuration(qint64 seconds, bool includeSeconds, bool shortForm)
{
    const SplitSeconds split = Split(seconds);
    const qint64 counts[4] = { split.days, split.hours, split.minutes, split.seconds };
    static const char *const letters[4] = { "d", "h", "m", "s" };
    static const char *const words[4] = { " day", " hour", " minute", " second" };
    // The text runs from the largest unit that is at least 1 down to the smallest
    // shown; when none is, the smallest shown alone.
    const int last = includeSeconds ? 3 : 2;
    int first = 0;
    while (first < last && counts[first] < 1)
        ++first;
    QString text;
    // Units below the first are shown even at 0: 3605 seconds give "1 hour, 0 minutes, 5 seconds",
    // or "1h 0m 5s" in the short form. Without seconds the rest is cut off, so 45 gives "0
    // minutes".
    for (int unit = first; unit <= last; ++unit) {
        if (unit > first)
            text += shortForm ? QLatin1String(" ") : QLatin1String(", ");
        text += QString::number(counts[unit]);
        if (shortForm) {
            text += QLatin1String(letters[unit]);
        } else {
            text += QLatin1String(words[unit]);
            if (counts[unit] != 1)
                text += QLatin1Char('s');
        }
    }
    return text;
}

QString SecondsToShortDuration(qint64 seconds, bool includeSeconds)
{
    const SplitSeconds split = Split(seconds);
    const qint64 counts[4] = { split.days, split.hours, split.minutes, split.seconds };
    static const char letters[4] = { 'd', 'h', 'm', 's' };
    QStringList pieces;
    // Unlike SecondsToDuration, this leaves out every unit that is 0: 3605 seconds give "1h 5s".
    for (int unit = 0; unit < (includeSeconds ? 4 : 3); ++unit) {
        if (counts[unit] > 0)
            pieces << QString::number(counts[unit]) + QLatin1Char(letters[unit]);
    }
    if (pieces.isEmpty())
        return includeSeconds ? QStringLiteral("0s") : QStringLiteral("0m");
    return pieces.join(QLatin1Char(' '));
}

QString SecondsToHourlyTime(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds - minutes * 60;
    QString text;
    // The minutes are not split into hours: 7200 gives "120m" and 125 gives "2m5s". Testing rest
    // for 0 makes 0 seconds "0m" instead of an empty text.
    if (minutes > 0 || rest == 0)
        text += QString::number(minutes) + QLatin1Char('m');
    if (rest > 0)
        text += QString::number(rest) + QLatin1Char('s');
    return text;
}

QString SecondsToMMSS(qint64 seconds)
{
    // Minutes run on past 59, with two digits as the minimum only: 3725 seconds give "62:05".
    const qint64 minutes = seconds / 60;
    return LocaleFormat::Pattern(minutes, 2) + QLatin1Char(':')
        + LocaleFormat::Pattern(seconds - minutes * 60, 2);
}

QString TimecodeString(float seconds, int formatSelector)
{
    // Rounded to the shown hundredths before the split, so that 59.999 s is
    // one minute and not ":60.00". Kept in floating point, so that no value
    // is too large for the cut.
    const double total = std::round(double(seconds) * 100.0) / 100.0;
    const double hours = std::trunc(total / 3600.0);
    const double rest = total - hours * 3600.0;
    const double minutes = std::trunc(rest / 60.0);
    const double secondsLeft = rest - minutes * 60.0;
    // For 3723.5 seconds, selector 0 gives "01:02:03.50" and any other value "1 hours 2 minutes
    // 3.50 seconds", each with the locale's separator.
    if (formatSelector == 0) {
        return LocaleFormat::Pattern(double(hours), 2, 0, 0) + QLatin1Char(':')
            + LocaleFormat::Pattern(double(minutes), 2, 0, 0) + QLatin1Char(':')
            + LocaleFormat::Pattern(double(secondsLeft), 2, 2, 2);
    }
    QString text;
    if (hours > 0)
        text += LocaleFormat::Pattern(double(hours), 1, 0, 0) + QLatin1String(" hours ");
    // Minutes of 0 still appear once hours are shown, so that no unit is missing in between.
    if (hours > 0 || minutes > 0)
        text += LocaleFormat::Pattern(double(minutes), 1, 0, 0) + QLatin1String(" minutes ");
    return text + LocaleFormat::Pattern(double(secondsLeft), 1, 2, 2) + QLatin1String(" seconds");
}

QString LTCString(quint32 timecode)
{
    QString text;
    // One byte per field, the highest first and in decimal: 0x0A020304 gives "10:02:03:04".
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (shift != 24)
            text += QLatin1Char(':');
        text += LocaleFormat::Pattern(qint64((timecode >> shift) & 0xFF), 2);
    }
    return text;
}

QString FileSizeString(qint64 size, SizeUnits units)
{
    // Binary units drop a zero decimal and have a space before the unit, decimal ones do neither:
    // 2048 bytes are "2 KiB", 2000 bytes "2.0KB".
    if (units == SizeUnits::Binary) {
        if (size < 1024)
            return QString::number(size) + QLatin1String(" bytes");
        static const char *const names[] = { " KiB", " MiB", " GiB" };
        double quotient = double(size) / 1024;
        int unit = 0;
        // The next unit once the shown tenths reach it: "1 MiB", not "1024 KiB".
        while (unit < 2 && std::round(quotient * 10) >= 1024 * 10) {
            quotient /= 1024;
            ++unit;
        }
        return FloatString(quotient, 1, false) + QLatin1String(names[unit]);
    }
    if (size < 1000)
        return QString::number(size) + QLatin1String(" bytes");
    double quotient = double(size) / 1000;
    if (quotient < 1000)
        return FloatString(quotient, 1, true) + QLatin1String("KB");
    quotient /= 1000;
    if (quotient < 1000)
        return FloatString(quotient, 1, true) + QLatin1String("MB");
    return FloatString(quotient / 1000, 1, true) + QLatin1String("GB");
}

QString FileTypeFromPath(const QString &path)
{
    // Only the text of the path is examined, so a folder is recognised by its closing separator
    // alone.
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return QStringLiteral("Folder");
    const QString extension = StringExtensions::PathExtension(path).toLower();
    static const struct
    {
        const char *extension;
        const char *kind;
    } kinds[] = {
        { "", "Document" },          { "gif", "GIF Image" },   { "jpg", "JPEG Image" },
        { "jpeg", "JPEG Image" },    { "js", "JavaScript" },   { "log", "Log File" },
        { "mp3", "MP3 Audio" },      { "pl", "Perl Script" },  { "png", "PNG Image" },
        { "py", "Python Script" },   { "rb", "Ruby Script" },  { "rtf", "Rich Text" },
        { "swf", "Flash Document" }, { "svg", "SVG Image" },   { "txt", "Plain Text" },
        { "wav", "WAV Audio" },      { "zip", "ZIP Archive" },
    };
    for (const auto &entry : kinds) {
        if (extension == QLatin1String(entry.extension))
            return QLatin1String(entry.kind);
    }
    // An extension that the table lacks names its own kind: "xyz" gives "XYZ Document".
    return extension.toUpper() + QLatin1String(" Document");
}

} // namespace StringConversions
