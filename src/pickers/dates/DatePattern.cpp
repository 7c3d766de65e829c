/*
 * Turns date masks into text and menu data and back, as functions without state over two constant
 * tables. The kind picks the element names, the first mask bit, the full value and the menu lines,
 * and these must agree with each other. Presets joins the menu lines with the named values, and
 * both tag lookups search its result. DateString tries the full value first, then the named
 * values, and only then has the elements written out as ranges.
 */
#include "pickers/dates/DatePattern.h"

#include "common/text/StringConversions.h"

#include <QLocale>

namespace DatePattern {

namespace {

QString Ordinal(int n)
{
    const int tens = n % 100;
    const int ones = n % 10;
    const char *suffix = "th";
    // 11, 12 and 13 keep "th" although they end in 1, 2 and 3; 21 lies outside that span and
    // becomes "21st".
    if (tens < 11 || tens > 13) {
        if (ones == 1)
            suffix = "st";
        else if (ones == 2)
            suffix = "nd";
        else if (ones == 3)
            suffix = "rd";
    }
    return QString::number(n) + QLatin1String(suffix);
}

struct Named
{
    qint64 kind;
    quint32 value;
    const char *name;
};
// Elements count down from the top bit of their field: Sunday is 0x80 and Monday 0x40, so Monday
// to Friday add up to 0x7C. The names must match the menu lines letter for letter, because Presets
// finds each tag by looking the name up there.
constexpr Named kNamed[] = {
    { 0, 0x7C, "Weekdays" },           { 0, 0x82, "Weekends" },          { 1, 0xAAA0, "Odd Months" },
    { 1, 0x5550, "Even Months" },      { 1, 0xE000, "1st Quarter" },     { 1, 0x1C00, "2nd Quarter" },
    { 1, 0x0380, "3rd Quarter" },      { 1, 0x0070, "4th Quarter" },     { 2, 0xAAAAAAAA, "Odd Days" },
    { 2, 0x55555554, "Even Days" },    { 3, 0x55555555, "Odd Years" },   { 3, 0xAAAAAAAA, "Even Years" },
    { 3, 0x22222222, "Leap Years" },   { 3, 0xDDDDDDDD, "Non-Leap Years" },
};

struct Frequency
{
    quint8 byte;
    const char *name;
};
// Weeks counted from the end are negative numbers wrapped into a byte: 255 is -1 and 251 is -5.
constexpr Frequency kFrequencies[] = {
    { 0, "Any" },   { 1, "1st" },   { 2, "2nd" },   { 3, "3rd" },           { 4, "4th" },           { 5, "5th" },
    { 255, "Last" }, { 254, "2nd from Last" }, { 253, "3rd from Last" }, { 252, "4th from Last" }, { 251, "5th from Last" },
};

} // namespace

QStringList ElementNames(qint64 kind)
{
    QStringList names;
    switch (kind) {
    case 0:
        return { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
    case 1:
        // The C locale keeps the month names English whatever the user's settings.
        for (int month = 1; month <= 12; ++month)
            names << QLocale::c().standaloneMonthName(month);
        return names;
    case 2:
        for (int day = 1; day <= 31; ++day)
            names << Ordinal(day);
        return names;
    case 3:
        for (int year = 2014; year <= 2045; ++year)
            names << QString::number(year);
        return names;
    default:
        return names;
    }
}

int FirstBit(qint64 kind)
{
    // January is therefore 0x80000000 >> 16 = 0x8000 and December, at bit 27, is 0x10. Days of the
    // month and years start at the top bit.
    return kind == 0 ? 24 : kind == 1 ? 16 : 0;
}

quint32 FullValue(qint64 kind)
{
    switch (kind) {
    case 0: return 0xFE;
    case 1: return 0xFFF0;
    case 2: return 0xFFFFFFFE;
    case 3: return 0xFFFFFFFF;
    default: return 0;
    }
}

QStringList MenuLines(qint64 kind)
{
    switch (kind) {
    case 0: return { "Every Day of the Week", "-", "Weekdays", "Weekends", "-", "None" };
    case 1:
        return { "Every Month", "-", "Odd Months", "Even Months", "-", "1st Quarter", "2nd Quarter", "3rd Quarter",
                 "4th Quarter", "-", "None" };
    case 2: return { "Every Day", "-", "Odd Days", "Even Days", "-", "None" };
    case 3: return { "Every Year", "-", "Odd Years", "Even Years", "-", "Leap Years", "Non-Leap Years", "-", "None" };
    default: return {};
    }
}

QList<Preset> Presets(qint64 kind)
{
    if (kind < 0 || kind > 3)
        return {};
    // Tag 0 is every element, the named values follow their menu lines.
    QList<Preset> presets { { 0, FullValue(kind) } };
    // A tag is the position of a line with the separators counted, so "Weekends" is tag 3. "None"
    // gets no preset; ValueForTag reaches its 0 through the fallback.
    const QStringList lines = MenuLines(kind);
    for (const Named &named : kNamed)
        if (named.kind == kind)
            presets.append({ lines.indexOf(QString::fromLatin1(named.name)), named.value });
    return presets;
}

quint32 ValueForTag(qint64 kind, qint64 tag)
{
    for (const Preset &preset : Presets(kind))
        if (preset.tag == tag)
            return preset.value;
    return 0;
}

qint64 TagForValue(qint64 kind, quint32 value)
{
    for (const Preset &preset : Presets(kind))
        if (preset.value == value)
            return preset.tag;
    return -1;
}

bool BitTest(quint32 value, qint64 bit)
{
    // The range is checked first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return bit >= 0 && bit < 32 && (value & (0x80000000u >> bit));
}

void BitSet(quint32 &value, qint64 bit, bool on)
{
    if (bit < 0 || bit >= 32)
        return;
    const quint32 mask = 0x80000000u >> bit;
    value = on ? (value | mask) : (value & ~mask);
}

QString FrequencyName(quint8 frequency)
{
    // Byte 0 is in the table for the menu's sake but yields no name here, so the code that builds
    // the menu supplies "Any" itself.
    for (const Frequency &f : kFrequencies)
        if (f.byte == frequency && frequency != 0)
            return QString::fromLatin1(f.name);
    return {};
}

QList<quint8> FrequencyBytes()
{
    QList<quint8> bytes;
    for (const Frequency &f : kFrequencies)
        bytes << f.byte;
    return bytes;
}

QString DateString(qint64 kind, qint64 value)
{
    const quint32 low = quint32(quint64(value) & 0xFFFFFFFFu);
    if (kind < 0 || kind > 3)
        return QStringLiteral("Unknown Type (") + QString::number(kind) + QLatin1Char(')');
    // The whole value is compared: a frequency or stray bits are no full value.
    if (value == qint64(FullValue(kind)))
        return {};
    QString text;
    // With a week of the month set, 0x017C no longer equals Weekdays, so its days go through the
    // range text below.
    for (const Named &named : kNamed)
        if (named.kind == kind && value == qint64(named.value))
            text = QString::fromLatin1(named.name);
    const QStringList names = ElementNames(kind);
    if (text.isEmpty())
        text = StringConversions::MakeRangeString(low, names.join(QLatin1Char('\n')), int(names.size()), FirstBit(kind));
    if (kind != 0)
        return text;
    const quint8 frequency = FrequencyByte(value);
    if (frequency == 0)
        return text;
    const QString prefix = FrequencyName(frequency);
    // A byte that is not in the table, such as 9, shows as "?" in place of the week.
    return (prefix.isEmpty() ? QStringLiteral("?") : prefix) + QLatin1Char(' ') + text + QStringLiteral(" of the Month");
}

QString AnyText(qint64 kind)
{
    switch (kind) {
    case 0: return QStringLiteral("Any Day of the Week");
    case 1: return QStringLiteral("Any Month");
    case 2: return QStringLiteral("Any Day");
    case 3: return QStringLiteral("Any Year");
    default: return {};
    }
}

} // namespace DatePattern
